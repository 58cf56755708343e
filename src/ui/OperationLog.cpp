/*
 * Formats operation records as text and shows them in a dock that holds a six-column tree list.
 * Add keeps each record in records_ and adds a row. A failed record also fills the step and block
 * columns and turns its result dark red. showEvent places the dock only once, on the first showing
 * while it floats, just below the main window.
 */
#include "OperationLog.h"

#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

namespace nq {

namespace {
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString BlockText(int address, int length)
{
    // The address is printed in hex, padded to four digits. For example, address 640 with length
    // 128 gives "0x0280 (128 bytes)".
    return QStringLiteral("0x%1 (%2 bytes)").arg(address, 4, 16, QLatin1Char('0')).arg(length);
}

QString OperationRecordText(const OperationRecord& r)
{
    QString text = QStringLiteral("%1  %2  %3  %4").arg(r.time.toString(kTimeFormat), r.operation, r.port, r.result);
    // Step and block are added only for a failed record, so a success never shows them, even when
    // they are set.
    if (!r.success && !r.step.isEmpty())
        text += QStringLiteral("  step: %1").arg(r.step);
    // The test is on the optional holding a value, so a block at address 0 is still printed.
    if (!r.success && r.blockAddress)
        text += QStringLiteral("  block: %1").arg(BlockText(*r.blockAddress, r.blockLength));
    return text;
}

OperationLogDock::OperationLogDock(QWidget* parent)
    : QDockWidget(QStringLiteral("Operation Log"), parent), list_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("OperationLog"));
    list_->setObjectName(QStringLiteral("lstOperationLog"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Operation"), QStringLiteral("Port"),
                            QStringLiteral("Result"), QStringLiteral("Step"), QStringLiteral("Block")});
    list_->header()->setStretchLastSection(true);
    setWidget(list_);
    resize(760, 220);
}

// The first time it floats into view it sits just below the main window,
// moved up as far as needed to stay on the screen.
void OperationLogDock::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // placed_ is set only by a floating showing that has a parent, so showings while docked do not
    // use up the one-time placement.
    if (placed_ || !isFloating() || !parentWidget())
        return;
    placed_ = true;
    const QRect main = parentWidget()->window()->frameGeometry();
    // The dock starts at the left edge of the main window's frame, one pixel below its bottom
    // edge.
    QRect r(QPoint(main.left(), main.bottom() + 1), size());
    if (const QScreen* screen = parentWidget()->screen())
        r.moveBottom(std::min(r.bottom(), screen->availableGeometry().bottom()));
    move(r.topLeft());
}

void OperationLogDock::Add(const OperationRecord& r)
{
    records_.push_back(r);
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, r.time.toString(kTimeFormat));
    item->setText(1, r.operation);
    item->setText(2, r.port);
    item->setText(3, r.result);
    if (!r.success) {
        item->setText(4, r.step);
        if (r.blockAddress)
            item->setText(5, BlockText(*r.blockAddress, r.blockLength));
        item->setForeground(3, QBrush(Qt::darkRed));
    }
    // Every column except the last is fitted to its contents; the last one stretches to fill the
    // rest.
    for (int c = 0; c < list_->columnCount() - 1; ++c)
        list_->resizeColumnToContents(c);
    list_->scrollToItem(item);
}

} // namespace nq
