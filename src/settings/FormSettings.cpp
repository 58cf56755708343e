/*
 * FormControls reads what a form's control shows and acts on controls as a user would: it brings
 * the control's page to the front, focuses the box, types key by key or picks or clicks, and fires
 * the form's own events so the form's handlers decide what is kept. After each action that is
 * carried out, Done takes the messages the recording sink gathered meanwhile. SettingsForm owns
 * the sink, the session, the form and its controls; Load clears old messages, replaces the image,
 * sets the timing units, refreshes, and returns only the messages given during the load.
 */
#include "FormSettings.h"

#include "DecoderTiming.h"

namespace nq {

namespace {

// The page a control sits on, or nullptr when it sits on none.
const view::Control* PageOf(const view::Control* c)
{
    // Starts at the control itself, so a page is its own page.
    for (const view::Control* p = c; p; p = p->parent())
        if (p->kind() == view::Kind::Page)
            return p;
    return nullptr;
}

} // namespace

FormControls::FormControls(ViewForm& form, RecordingSink* messages) : form_(form), messages_(messages) {}

ControlState FormControls::State(const QString& control) const
{
    ControlState st;
    const view::Control* c = form_.Find(control);
    if (!c)
        return st;
    st.exists = true;
    switch (c->kind()) {
    case view::Kind::Edit: st.text = static_cast<const view::Edit*>(c)->text(); break;
    case view::Kind::Combo: st.text = static_cast<const view::Combo*>(c)->currentText(); break;
    case view::Kind::Check:
    case view::Kind::Radio:
        st.text = static_cast<const view::Check*>(c)->text();
        st.checked = static_cast<const view::Check*>(c)->isChecked();
        break;
    case view::Kind::Label: st.text = static_cast<const view::Label*>(c)->text(); break;
    case view::Kind::Page:
    case view::Kind::Group:
    case view::Kind::Frame: break;
    }
    st.enabled = c->isEnabled();
    const view::Control* page = PageOf(c);
    // A page counts as visible; any other control is judged against its page, so a page in the
    // back does not hide it.
    st.visible = page == c || c->isVisibleTo(page);
    return st;
}

// Each outcome carries only the messages since the previous Take.
EditOutcome FormControls::Done()
{
    EditOutcome out;
    out.done = true;
    if (messages_)
        out.messages = messages_->Take();
    return out;
}

EditOutcome FormControls::EnterText(const QString& control, const QString& text)
{
    EditOutcome out;
    view::Edit* box = view::As<view::Edit>(form_.Find(control));
    if (!box)
        return out;
    // Its page in front, as a user would have it to reach the box.
    const view::Control* page = PageOf(box);
    // The page is activated only when it is not already the current one.
    if (page && form_.CurrentPage() != page)
        form_.PageActivated(page);
    // A box the user cannot reach takes no focus.
    if (!box->isEnabled() || !box->isVisibleTo(nullptr))
        return out;
    form_.UserFocus(box);
    // A focus handler may keep the focus away; the action is then not done.
    if (!form_.host().HasFocus(*box))
        return out;
    // Most boxes empty themselves on entering; what one still shows is
    // selected and deleted, as a user replacing a value does.
    if (!box->text().isEmpty()) {
        box->TakeText(QString());
        // The edit event for the emptied text lets the form's handlers see the deletion before the
        // typing.
        form_.events().TextEdited(box, QString());
    }
    for (const QChar c : text) {
        // Each character is first offered as a key press; a key the form takes is not inserted.
        if (form_.events().Key(box, KeyPress{0, Qt::NoModifier, QString(c)}))
            continue;
        // Characters past the box's maximum length are dropped, as a full box drops them.
        if (box->text().size() >= box->maxLength())
            continue;
        const QString typed = box->text() + c;
        box->TakeText(typed);
        form_.events().TextEdited(box, typed);
    }
    // Moving the focus away is the leaving of the box.
    form_.FocusSink();
    return Done();
}

EditOutcome FormControls::PickItem(const QString& control, const QString& item)
{
    EditOutcome out;
    view::Combo* list = view::As<view::Combo>(form_.Find(control));
    if (!list)
        return out;
    // Only an item with exactly this text is found; otherwise no event fires.
    const int index = int(list->items().indexOf(item));
    if (index < 0)
        return out;
    list->setCurrentIndex(index);
    form_.events().Activated(list, index);
    return Done();
}

EditOutcome FormControls::Click(const QString& control)
{
    EditOutcome out;
    view::Check* button = view::As<view::Check>(form_.Find(control));
    if (!button)
        return out;
    // A button the user cannot reach does not take the click.
    if (button->isEnabled()) {
        // Clicking a radio button checks it even when it already is; a check box toggles. A
        // disabled button is left as it is, yet the outcome still says done.
        if (button->kind() == view::Kind::Radio)
            button->setChecked(true);
        else
            button->setChecked(!button->isChecked());
        form_.events().Clicked(button);
    }
    return Done();
}

void RecordingSink::ShowMessage(const QString& text, const QString&, MessageIcon)
{
    messages_ << text;
}

bool RecordingSink::AskYesNo(const QString&, const QString&)
{
    // Every question is answered yes.
    return true;
}

bool RecordingSink::AskOkCancel(const QString&, const QString&)
{
    return true;
}

SaveChoice RecordingSink::AskSaveDiscardCancel(const QString&, const QString&)
{
    // A question about unsaved edits is answered Cancel.
    return SaveChoice::Cancel;
}

QStringList RecordingSink::Take()
{
    // Hands out the kept messages and leaves none behind.
    return std::exchange(messages_, {});
}

// sink_ and session_ are declared before form_, so they exist when the form is built on them.
SettingsForm::SettingsForm() : form_(std::make_unique<ViewForm>(session_, sink_))
{
    form_->Start();
    controls_ = std::make_unique<FormControls>(*form_, &sink_);
}

SettingsForm::~SettingsForm() = default;

QStringList SettingsForm::Load(const PagerImage& image)
{
    // Drops earlier messages so that only the load's messages are returned.
    sink_.Take();
    session_.image() = image;
    // The timing units are set before the refresh fills the controls.
    form_->BringTimingUnitsToFront(TimeUnitForImage(session_.image()));
    form_->RefreshFromImage();
    return sink_.Take();
}

void SettingsForm::PrepareForEditing()
{
    form_->ShowAdvancePage();
    // The messages from opening the page are dropped.
    sink_.Take();
}

} // namespace nq
