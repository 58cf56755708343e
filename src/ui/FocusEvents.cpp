#include "FocusEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace nq {

bool IsEnterKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

FocusEvents::FocusEvents(QObject* parent) : QObject(parent) {}

FocusEvents::Watch& FocusEvents::WatchOf(QWidget* w)
{
    auto it = watched_.find(w);
    if (it == watched_.end()) {
        it = watched_.emplace(w, Watch{}).first;
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this](QObject* o) { watched_.erase(o); });
    }
    return it->second;
}

void FocusEvents::OnEnter(QWidget* w, Handler h) { WatchOf(w).enter.push_back(std::move(h)); }
void FocusEvents::OnExit(QWidget* w, Handler h) { WatchOf(w).exit.push_back(std::move(h)); }
void FocusEvents::OnKeyPress(QWidget* w, KeyFilter f) { WatchOf(w).keys.push_back(std::move(f)); }
void FocusEvents::OnDoubleClick(QWidget* w, Handler h) { WatchOf(w).doubleClick.push_back(std::move(h)); }

void FocusEvents::ReturnFocus(QWidget* w)
{
    // One handler may refuse several controls in a row (a re-check over
    // many tone boxes): the latest refusal takes over, and the focus ends in
    // the control refused last instead of in none of them.
    returning_ = w;
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(w)] {
        if (!target || returning_ != target)
            return; // superseded; the later return clears the way
        target->setFocus(Qt::OtherFocusReason);
        returning_ = nullptr;
    });
}

void FocusEvents::Run(const std::vector<Handler>& handlers)
{
    if (handlers.empty())
        return;
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    // Copy: a handler may register further handlers for its own control.
    const auto copy = handlers;
    for (const auto& h : copy)
        h();
}

bool FocusEvents::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress
        && type != QEvent::MouseButtonDblClick)
        return false;
    auto it = watched_.find(watched);
    if (it == watched_.end())
        return false;

    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto filters = it->second.keys;
        for (const auto& f : filters)
            if (f(key))
                return true;
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        if (!running_)
            Run(it->second.doubleClick);
        return false;
    }

    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    if (returning_) {
        // The focus is on its way back to a refused control: nothing that
        // happens on the way is an enter or an exit.
        if (type == QEvent::FocusIn && watched == returning_)
            returning_ = nullptr;
        return false;
    }
    if (running_)
        return false;
    Run(type == QEvent::FocusIn ? it->second.enter : it->second.exit);
    return false;
}

} // namespace nq
