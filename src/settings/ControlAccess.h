#pragma once
// The two doors through which the settings reach the controls, so that the
// listing, the comparison and the import never depend on who keeps the
// controls' state (today the window's widgets).

#include <QString>
#include <QStringList>

namespace nq {

// What a control shows, by the control's object name ("edtF1Freq").
struct ControlState {
    bool exists = false;
    QString text;          // edit box or label text; a list's current item text
    bool checked = false;  // check boxes and radio buttons
    bool enabled = false;  // the user can reach it: enabled itself and in its parents
    bool visible = false;  // shown on its page (the page itself may be in the back)
};

class ControlStateSource {
public:
    virtual ~ControlStateSource() = default;
    virtual ControlState State(const QString& control) const = 0;
};

// The outcome of one user action.
struct EditOutcome {
    bool done = false;     // the action could be carried out at all
    QStringList messages;  // what the window said meanwhile (refusals)
};

// Acts on a control the way a user does.
class SettingEditor : public ControlStateSource {
public:
    // Enter the edit box, type text, leave it.
    virtual EditOutcome EnterText(const QString& control, const QString& text) = 0;
    // Pick the list item whose text is item.
    virtual EditOutcome PickItem(const QString& control, const QString& item) = 0;
    // Click a check box or a radio button.
    virtual EditOutcome Click(const QString& control) = 0;
};

} // namespace nq
