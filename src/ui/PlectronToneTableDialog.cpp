/*
 * Fills the ten-by-six grid of the tone-grid base dialog with PlectronToneList, running down each
 * column in turn; cells past the end of the list get a blank item. The grid sits under a bold
 * heading inside a sunken panel, with the base dialog's Enter and Exit buttons on a row below it.
 * Grid positions and user positions are the same here, so the two mapping overrides only check the
 * range.
 */
#include "PlectronToneTableDialog.h"

#include "ToneCodec.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nq {

namespace {
constexpr int kColumns = 10;
constexpr int kRows = 6;
} // namespace

TfrmPlectronTbl::TfrmPlectronTbl(QWidget* parent)
    : ToneGridDialog(parent, kColumns, kRows)
{
    setObjectName(QStringLiteral("TfrmPlectronTbl"));
    setWindowTitle(QStringLiteral("Plectron Tone Table"));
    SetEscapeOnlyInGrid(true);

    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    for (int j = 0; j < kColumns; ++j)
        for (int k = 0; k < kRows; ++k) {
            // For example, column 2, row 3 takes entry 6·2+3 = 15, so the list fills a column from
            // top to bottom before moving to the next.
            const size_t n = static_cast<size_t>(kRows * j + k);
            grid_->setItem(k, j, n < PlectronToneList.size() ? MakeToneItem(PlectronToneList[n]) : MakeBlankItem());
        }
    grid_->setCurrentCell(0, 0);
    // Each column is 55 px wide and each row 24 px high, plus 4 px. The fixed size keeps the grid
    // from stretching with the panel, and the hidden headers leave the whole area to the cells.
    grid_->setFixedSize(kColumns * 55 + 4, kRows * 24 + 4);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* label = new QLabel(QStringLiteral("Plectron Format Tones"), panel);
    label->setObjectName(QStringLiteral("Label1"));
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(16);
    labelFont.setBold(true);
    label->setFont(labelFont);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(label);
    panelLayout->addWidget(grid_);
    panelLayout->setContentsMargins(6, 4, 6, 6);
    panelLayout->setSpacing(4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEnter_);
    buttons->addWidget(btnExit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    resize(575, 223);
}

QString TfrmPlectronTbl::CellText(int column, int row) const
{
    // QTableWidget::item takes the row first, so the method's column and row arguments are swapped
    // here. An empty cell gives an empty string.
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

QPoint TfrmPlectronTbl::GridCellOf(int column, int row) const
{
    // Any position outside the 10×6 grid maps to (-1, -1); any position inside maps to itself.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return {-1, -1};
    return {column, row};
}

QPoint TfrmPlectronTbl::UserCellOf(int gridColumn, int gridRow) const
{
    return {gridColumn, gridRow};
}

} // namespace nq
