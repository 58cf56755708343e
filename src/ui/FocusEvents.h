#pragma once
// Enter / Exit / key-press / double-click events of the window's editors.
//
// An editor "enters" when it takes the keyboard focus and "exits" when it
// loses it to another control of the window. Focus moves that are not the
// user leaving the control do not count: the window losing activation to a
// message box or dialog (ActiveWindowFocusReason) and a popup or menu opening
// (PopupFocusReason). While an enter or exit handler runs, focus changes
// that it causes (setting the focus elsewhere, a nested event loop) do not
// start further enter or exit handlers.
//
// Handlers are registered per control or, in one call, for a whole control
// family (all channels, all Tags): the handler then gets the control, its
// channel (0..4, -1 for window-wide families) and its Tag.

#include "ControlArrays.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <unordered_map>
#include <vector>

class QKeyEvent;
class QWidget;

namespace nq {

class FocusEvents : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    // Returns true to drop the key (the control never sees it).
    using KeyFilter = std::function<bool(QKeyEvent*)>;

    explicit FocusEvents(QObject* parent = nullptr);

    // Single controls. Several handlers of one kind run in registration order;
    // several key filters run in order until one drops the key.
    void OnEnter(QWidget* w, Handler h);
    void OnExit(QWidget* w, Handler h);
    void OnKeyPress(QWidget* w, KeyFilter f);
    void OnDoubleClick(QWidget* w, Handler h);

    // Whole families: fn(control, channel, tag) for enter / exit / double-click,
    // fn(control, channel, tag, keyEvent) -> bool for key filters.
    template <class Arr, class Fn>
    void OnEnterFamily(const Arr& family, Fn fn)
    {
        ForEachControl(family, [&](auto* w, int ch, int tag) { OnEnter(w, [fn, w, ch, tag] { fn(w, ch, tag); }); });
    }
    template <class Arr, class Fn>
    void OnExitFamily(const Arr& family, Fn fn)
    {
        ForEachControl(family, [&](auto* w, int ch, int tag) { OnExit(w, [fn, w, ch, tag] { fn(w, ch, tag); }); });
    }
    template <class Arr, class Fn>
    void OnDoubleClickFamily(const Arr& family, Fn fn)
    {
        ForEachControl(family, [&](auto* w, int ch, int tag) { OnDoubleClick(w, [fn, w, ch, tag] { fn(w, ch, tag); }); });
    }
    template <class Arr, class Fn>
    void OnKeyPressFamily(const Arr& family, Fn fn)
    {
        ForEachControl(family, [&](auto* w, int ch, int tag) {
            OnKeyPress(w, [fn, w, ch, tag](QKeyEvent* e) { return fn(w, ch, tag, e); });
        });
    }

    // Gives the focus back to w after the current event has been handled
    // (the way an exit handler refuses an entry). Neither the control that
    // had taken the focus meanwhile nor w runs an enter or exit handler on
    // the way back: for the user, the focus never left w. Of several returns
    // asked before the first has run, the last one wins.
    void ReturnFocus(QWidget* w);

    // True while the focus is on its way back to a refused control.
    bool ReturnPending() const { return !returning_.isNull(); }

    // True while an enter or exit handler runs.
    bool InHandler() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watch {
        std::vector<Handler> enter, exit, doubleClick;
        std::vector<KeyFilter> keys;
    };
    Watch& WatchOf(QWidget* w);
    void Run(const std::vector<Handler>& handlers);

    std::unordered_map<QObject*, Watch> watched_;
    bool running_ = false;
    QPointer<QWidget> returning_;
};

// True for the Enter and Return keys.
bool IsEnterKey(const QKeyEvent* e);

} // namespace nq
