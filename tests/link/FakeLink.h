#pragma once
// A link that answers memory frames from a 1536-byte board memory, with
// faults that tests switch on: a silent board, reads, writes or verifies that
// fail at given addresses, and a port error on the n-th frame. It records
// every call in order.

#include "ECommError.h"
#include "ProgrammerLink.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

namespace nq {

class FakeLink : public ProgrammerLink {
public:
    FakeLink() { memory.fill(0xFF); }

    bool Connected() const override { return open; }
    bool OpenSelectedPort() override
    {
        calls << "openSelected";
        open = openable;
        return open;
    }
    void SelectPort(const QString& name) override
    {
        calls << "select " + name;
        selected = name;
    }
    void ClosePort() override
    {
        calls << "close";
        open = false;
    }
    void PurgePort() override
    {
        calls << "purge";
        Frame();
    }
    bool CheckBoard() override
    {
        calls << "check " + selected;
        open = openable;
        return open && (answeringPorts.isEmpty() ? boardAnswers : answeringPorts.contains(selected));
    }
    bool ReadMemory(std::span<uint8_t> out, int address, int count) override
    {
        calls << QStringLiteral("R %1 %2").arg(address).arg(count);
        Frame();
        if (!open || failReadAt.contains(address))
            return false;
        std::copy_n(memory.begin() + address, count, out.begin());
        return true;
    }
    bool WriteMemory(const PagerImage& image, int address, int count) override
    {
        calls << QStringLiteral("W %1 %2").arg(address).arg(count);
        Frame();
        if (!open || failWriteAt.contains(address))
            return false;
        std::copy_n(image.data() + address, count, memory.begin() + address);
        return true;
    }
    bool VerifyMemory(const PagerImage& image, int address, int count) override
    {
        calls << QStringLiteral("V %1 %2").arg(address).arg(count);
        Frame();
        if (!open || failVerifyAt.contains(address))
            return false;
        return std::equal(memory.begin() + address, memory.begin() + address + count, image.data() + address);
    }
    void SendTestCommand(uint8_t sub, uint8_t op1, uint8_t op2, uint8_t op3) override
    {
        calls << QStringLiteral("T %1 %2 %3 %4").arg(sub).arg(op1).arg(op2).arg(op3);
        Frame();
    }
    void SendBoardReset() override
    {
        calls << "reset";
        Frame();
    }
    void PauseWithMessages(int ms) override { calls << QStringLiteral("pause %1").arg(ms); }

    // Calls whose text starts with the prefix.
    QStringList CallsStartingWith(const QString& prefix) const
    {
        QStringList out;
        for (const QString& c : calls)
            if (c.startsWith(prefix))
                out << c;
        return out;
    }

    std::array<uint8_t, 1536> memory;
    QStringList calls;
    QString selected = "P0";
    bool open = false;
    bool openable = true;
    bool boardAnswers = true;
    QSet<QString> answeringPorts; // when not empty, only these answer
    QSet<int> failReadAt, failWriteAt, failVerifyAt;
    int throwOnFrame = 0; // 1-based frame (purge included) that raises a port error; 0 = never

private:
    void Frame()
    {
        if (throwOnFrame > 0 && ++frames_ == throwOnFrame)
            throw ECommError(10, 5);
    }
    int frames_ = 0;
};

} // namespace nq
