#pragma once
// The programmer window inside the command-line tool: built, never shown,
// with no port attached. A file is opened in it exactly as File > Open does,
// so the working image carries every change the window's refresh makes
// (step codes, synthesizer words, squelch selection, switch modes, duty
// headers, ...), and the operations then run on that image with the
// window's own receiver presets and "One Channel" switch.
//
// Needs a QApplication; the tool makes one on the "offscreen" platform.

#include "CliView.h"
#include "MessageSink.h"
#include "PagerImage.h"
#include "Session.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace nq {

class TForm1;

// The window's messages and questions as lines of the tool's view. Nobody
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

class CliWindow {
public:
    // The window's messages go to view; view must outlive this object.
    explicit CliWindow(CliView& view);
    ~CliWindow();
    CliWindow(const CliWindow&) = delete;
    CliWindow& operator=(const CliWindow&) = delete;

    // Shows the bytes read from path as the window's File > Open does once
    // it has read a file (its first 1440 bytes replace the image, firmware
    // label, timing units, refresh, caption).
    void Open(const QByteArray& bytes, const QString& path);

    // The window's session: its working image and run-time values.
    Session& session();
    // The window's display of the receiver presets and its "One Channel"
    // handler, for CliView::SetWindowSteps.
    CliWindowSteps Steps();

private:
    CliMessageSink sink_;
    std::unique_ptr<TForm1> form_;
};

} // namespace nq
