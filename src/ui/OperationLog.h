#pragma once
// The operation log: every programming operation of this run with its time,
// port and result, and for a failure the step it stopped in and the block it
// stopped at. Shown in a dock window that is hidden until the user opens it
// from the Pager menu.

#include <QDateTime>
#include <QDockWidget>
#include <QString>

#include <optional>
#include <vector>

class QTreeWidget;

namespace nq {

struct OperationRecord {
    QDateTime time;
    QString operation;  // "Write", "Read", "Verify", "Production S/N ..."
    QString port;
    bool success = false;
    QString result;     // the program's own result text ("Verify Fail !")
    QString step;       // failures: the step that was running ("Verify Now")
    std::optional<int> blockAddress; // failures in a memory frame: its block
    int blockLength = 0;
};

// "0x0280 (128 bytes)"
QString BlockText(int address, int length);
// One line: time, operation, port, result, and for a failure its step and block.
QString OperationRecordText(const OperationRecord& record);

class OperationLogDock : public QDockWidget {
    Q_OBJECT
public:
    explicit OperationLogDock(QWidget* parent);

    void Add(const OperationRecord& record);
    const std::vector<OperationRecord>& Records() const { return records_; }
    QTreeWidget* List() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidget* list_;
    bool placed_ = false;
    std::vector<OperationRecord> records_;
};

} // namespace nq
