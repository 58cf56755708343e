#pragma once
// Shows the session's form on the window's widgets and brings the user's
// actions back to it.
//
// Every change of a form control reaches its widget at once (the form
// tells the binding as it changes); what the user does to a widget (types,
// picks an item, clicks) is taken into its control before the form's
// handlers of that event run. The binding is also the form's host: the
// keyboard focus and the tone table dialogs are the window's.

#include "ViewForm.h"

#include <QObject>

#include <unordered_map>

class QWidget;

namespace nq {

class TForm1;

class ViewBinding final : public QObject, public view::Observer, public ViewHost {
public:
    // Pairs every control of view with the widget of the same name under
    // form; the form's controls must all have one.
    ViewBinding(TForm1& form, ViewForm& view);
    ~ViewBinding() override;

    // Makes the widgets run the form's handlers of their controls' events.
    // Call once the form's editors are attached.
    void ConnectEvents();

    QWidget* WidgetOf(const view::Control* c) const;
    view::Control* ControlOf(const QWidget* w) const;

    // view::Observer
    void Changed(view::Control& control, view::Change what) override;

    // ViewHost
    void FocusSink() override;
    void ReturnFocus(view::Control& control) override;
    bool ReturnPending() const override;
    bool HasFocus(const view::Control& control) const override;
    void SetFocus(view::Control& control) override;
    void UserFocus(view::Control& control) override;
    int CursorPosition(const view::Edit& edit) const override;
    void SetCursorPosition(view::Edit& edit, int position) override;
    void ToneTableRequested(ToneTable table) override;
    std::optional<int> PickTone(ToneTable table) override;

private:
    void TakeFromWidget(QWidget* w, view::Control* c);

    TForm1& form_;
    ViewForm& view_;
    std::unordered_map<const view::Control*, QWidget*> widgetOf_;
    std::unordered_map<const QWidget*, view::Control*> controlOf_;
    // True while a control's change is shown: the widget's own signals of
    // that change are not taken back into the control.
    bool showing_ = false;
};

} // namespace nq
