#pragma once
// The settings' door to the controls, opened on the session's form: what a
// control shows is read from the form's control, and a value is applied the
// way a user applies it (enter the box, type, leave it; pick a list item;
// click), so the form's editors decide and store exactly as they do in the
// window.

#include "ControlAccess.h"
#include "MessageSink.h"
#include "PagerImage.h"
#include "Session.h"
#include "ViewForm.h"

#include <QStringList>

#include <memory>

namespace nq {

class RecordingSink;

class FormControls final : public SettingEditor {
public:
    // messages: where the form's messages of an action are taken from
    // (nullptr: actions report none).
    explicit FormControls(ViewForm& form, RecordingSink* messages = nullptr);

    ControlState State(const QString& control) const override;
    EditOutcome EnterText(const QString& control, const QString& text) override;
    EditOutcome PickItem(const QString& control, const QString& item) override;
    EditOutcome Click(const QString& control) override;

private:
    EditOutcome Done();

    ViewForm& form_;
    RecordingSink* messages_;
};

// Messages and questions no user sees: messages are kept; questions are
// answered Yes / OK, the answer of a user who asked for the value being
// applied; a question about unsaved edits is answered Cancel.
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

// A form of its own, as a just-started programmer holds it, that an image is
// loaded into as File > Open loads a file's bytes; its controls then show
// that image.
class SettingsForm {
public:
    SettingsForm();
    ~SettingsForm();
    SettingsForm(const SettingsForm&) = delete;
    SettingsForm& operator=(const SettingsForm&) = delete;

    // Replaces the image and sets every control from it (timing units by the
    // image's firmware version, then the refresh). Returns the messages the
    // form gave meanwhile.
    QStringList Load(const PagerImage& image);
    // Opens the "Advance Setting" page, as editing its values needs.
    void PrepareForEditing();
    FormControls& controls() { return *controls_; }
    PagerImage& image() { return session_.image(); }
    ViewForm& form() { return *form_; }

private:
    RecordingSink sink_;
    Session session_;
    std::unique_ptr<ViewForm> form_;
    std::unique_ptr<FormControls> controls_;
};

} // namespace nq
