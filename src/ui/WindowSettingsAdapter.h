#pragma once
// The settings' door to the controls, opened on the window's own widgets:
// what a control shows is read from the widget, and a value is applied by
// driving the widget as a user does (enter, type, leave; pick a list item;
// click), so the window's handlers decide and store exactly as they do for
// a user. Everything that knows widgets for the named settings is in this
// file and its .cpp.

#include "ControlAccess.h"
#include "MessageSink.h"
#include "PagerImage.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <memory>

class QWidget;

namespace nq {

class TForm1;
class RecordingSink;

// Reads and drives the controls of a window by object name. Editing needs
// the window shown and active (focus moves only happen there).
class WindowControls final : public SettingEditor {
public:
    // messages: where the window's messages of an action are taken from
    // (nullptr: actions report none).
    explicit WindowControls(TForm1& form, RecordingSink* messages = nullptr);
    ControlState State(const QString& control) const override;
    EditOutcome EnterText(const QString& control, const QString& text) override;
    EditOutcome PickItem(const QString& control, const QString& item) override;
    EditOutcome Click(const QString& control) override;

    QWidget* Widget(const QString& control) const;

private:
    EditOutcome Done();

    TForm1& form_;
    RecordingSink* messages_;
    QHash<QString, QWidget*> widgets_;
};

// Messages and questions of a window no user sees: messages are kept;
// questions are answered Yes / OK, the answer of a user who asked for the
// value being applied; a question about unsaved edits is answered Cancel
// (this window keeps no file and is never closed by anyone).
class RecordingSink final : public MessageSink {
public:
    void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    bool AskOkCancel(const QString& text, const QString& caption) override;
    SaveChoice AskSaveDiscardCancel(const QString& text, const QString& caption) override;
    QStringList Take();

private:
    QStringList messages_;
};

// A window of its own, never shown to anyone, that an image is loaded into
// as File > Open loads a file's bytes; its controls then show that image.
class HiddenSettingsWindow {
public:
    HiddenSettingsWindow();
    ~HiddenSettingsWindow();
    HiddenSettingsWindow(const HiddenSettingsWindow&) = delete;
    HiddenSettingsWindow& operator=(const HiddenSettingsWindow&) = delete;

    // Replaces the image and sets every control from it (timing units by the
    // image's firmware version, then the refresh). Returns the messages the
    // window gave meanwhile.
    QStringList Load(const PagerImage& image);
    // Shows the window (on the platform in use; the tool runs "offscreen")
    // and makes it active, as editing needs. False when it did not become
    // active.
    bool PrepareForEditing();

    WindowControls& controls() { return *controls_; }
    PagerImage& image();
    TForm1& form() { return *form_; }

private:
    RecordingSink sink_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<WindowControls> controls_;
};

} // namespace nq
