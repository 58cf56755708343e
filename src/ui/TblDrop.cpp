/*
 * Claims drags that carry one local .tbl file for a single window. An application-wide event
 * filter sees drag-enter, drag-move and drop events for every widget, keeps only those aimed at
 * the window or its descendants, and accepts them as copies. On the drop, the path reaches the
 * stored callback through a zero-delay timer.
 */
#include "TblDrop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace nq {

QString DroppedTblPath(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    return QFileInfo(path).suffix().compare(QLatin1String("tbl"), Qt::CaseInsensitive) == 0 ? path : QString();
}

TblDropTarget::TblDropTarget(QWidget& window, std::function<void(const QString&)> open)
    : QObject(&window), window_(window), open_(std::move(open))
{
    window_.setAcceptDrops(true);
    QCoreApplication::instance()->installEventFilter(this);
}

bool TblDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != &window_ && !window_.isAncestorOf(widget)))
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DroppedTblPath(drop->mimeData());
    if (path.isEmpty())
        return false; // not ours: text dragged into a box stays the box's business
    // Accepting the enter event is what lets Qt deliver the later move and drop events to that
    // widget.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path] { open_(path); });
    return true;
}

} // namespace nq
