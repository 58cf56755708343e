#pragma once
// The programmer's session inside the command-line tool: the form of a
// just-started programmer, with no window. A file is opened in it exactly
// as File > Open does, so the working image carries every change the
// form's refresh makes (step codes, synthesizer words, squelch selection,
// switch modes, duty headers, ...), and the operations then run on that
// image with the form's own receiver presets and "One Channel" switch.

#include "CliView.h"
#include "MessageSink.h"
#include "Session.h"
#include "ViewForm.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace nq {

// The form's messages and questions as lines of the tool's view. Nobody
// can answer a question here: it is printed and taken as No / Cancel, the
// answer that changes nothing.
class CliMessageSink final : public MessageSink {
public:
    explicit CliMessageSink(CliView& view) : view_(view) {}
    void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    bool AskOkCancel(const QString& text, const QString& caption) override;
    SaveChoice AskSaveDiscardCancel(const QString& text, const QString& caption) override;

private:
    CliView& view_;
};

class CliSession {
public:
    // The form's messages go to view; view must outlive this object.
    explicit CliSession(CliView& view);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Shows the bytes read from path as File > Open does once it has read a
    // file (its first 1440 bytes replace the image, firmware label, timing
    // units, refresh, caption).
    void Open(const QByteArray& bytes, const QString& path);

    // The working image and run-time values.
    Session& session() { return session_; }
    ViewForm& form() { return *form_; }
private:
    CliMessageSink sink_;
    Session session_;
    std::unique_ptr<ViewForm> form_;
};

} // namespace nq
