#pragma once
// A ".tbl" file dragged from a file manager and dropped anywhere on the
// window (its edit boxes included, which would otherwise take the path as
// text) is handed to one function, which opens it.

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace nq {

// The local ".tbl" file a drag carries, or empty: exactly one file, with the
// extension in any letter case.
QString DroppedTblPath(const QMimeData* mime);

class TblDropTarget : public QObject {
    Q_OBJECT
public:
    // Watches every widget inside window; open runs after the drop has
    // ended, so that a question it asks does not hold the drag source.
    TblDropTarget(QWidget& window, std::function<void(const QString&)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void(const QString&)> open_;
};

} // namespace nq
