#include "ToneTableDialog.h"

#include "ToneCodec.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nq {

TForm2::TForm2(QWidget* parent)
    : ToneGridDialog(parent, static_cast<int>(StandardToneGroups.size()), 10)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Tone Table"));

    // The fixed heading row and first column are the grid's headers, which
    // cannot be selected.
    QStringList headings;
    for (const ToneGroup& g : StandardToneGroups)
        headings << QString::fromLatin1(g.heading);
    grid_->setHorizontalHeaderLabels(headings);
    QStringList numbers;
    for (int r = 0; r < 10; ++r)
        numbers << QString::number(r);
    grid_->setVerticalHeaderLabels(numbers);
    grid_->verticalHeader()->setFixedWidth(55);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < grid_->columnCount(); ++c)
        for (int r = 0; r < 10; ++r)
            grid_->setItem(r, c, MakeToneItem(StandardToneGroups[c].tenths[r]));
    grid_->setCurrentCell(0, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEnter_);
    buttons->addWidget(btnExit_);
    // All fifteen columns and eleven rows in the dialog's 862 x 322 pixels,
    // with no scroll bar: 55-pixel columns, rows as high as the 13-pixel
    // font needs, narrow margins.
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->horizontalHeader()->setFixedHeight(24);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    setFixedSize(862, 322);
}

QString TForm2::CellText(int column, int row) const
{
    if (column == 0 && row == 0)
        return {};
    if (row == 0)
        return grid_->horizontalHeaderItem(column - 1)->text();
    if (column == 0)
        return grid_->verticalHeaderItem(row - 1)->text();
    const QTableWidgetItem* item = grid_->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

QPoint TForm2::GridCellOf(int column, int row) const
{
    if (column < 1 || row < 1)
        return {-1, -1};
    return {column - 1, row - 1};
}

QPoint TForm2::UserCellOf(int gridColumn, int gridRow) const
{
    return {gridColumn + 1, gridRow + 1};
}

} // namespace nq
