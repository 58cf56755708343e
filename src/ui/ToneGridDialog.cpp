/*
 * Shows tones in a table of read-only cells: a tone cell stores its value in tenths under a user
 * role, and a blank cell is neither enabled nor selectable. Double-click, the Enter button and the
 * Return or Enter key all lead to Pick, which records the tenths in picked_ and accepts, or
 * rejects when the current cell holds no tone. PickTenths runs the dialog modally and returns that
 * value, while Open shows it without blocking. CurrentCell and SelectCell convert between caller
 * and grid coordinates through UserCellOf and GridCellOf.
 */
#include "ToneGridDialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace nq {

namespace {

// Holds a tone cell's value in tenths; blank cells never set it, so Pick reads an invalid QVariant
// there.
constexpr int kTenthsRole = Qt::UserRole;

// Every cell on one line, centred both ways; a cell that cannot be selected
// is painted in the button colour.
class CenteredCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Blank cells have no flags at all, so they skip the base painting, with its selection and
        // focus drawing, and show their text in button colours.
        if (!(index.flags() & Qt::ItemIsEnabled)) {
            painter->fillRect(option.rect, option.palette.button());
            painter->setPen(option.palette.color(QPalette::ButtonText));
            painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data().toString());
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Applies only to enabled cells, the only ones handed to the base paint.
        option->displayAlignment = Qt::AlignCenter;
        option->features &= ~QStyleOptionViewItem::WrapText;
    }
};

QFont ButtonFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(15);
    f.setBold(true);
    return f;
}

} // namespace

ToneGridDialog::ToneGridDialog(QWidget* parent, int columns, int rows)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    grid_ = new QTableWidget(rows, columns, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    QFont gridFont(QStringLiteral("Courier New"));
    gridFont.setPixelSize(13);
    grid_->setFont(gridFont);
    grid_->horizontalHeader()->setFont(gridFont);
    grid_->verticalHeader()->setFont(gridFont);
    grid_->horizontalHeader()->setDefaultSectionSize(55);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Headings are not cells to pick: clicking them selects nothing.
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setSectionsClickable(false);
    grid_->setCornerButtonEnabled(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A block of cells can be highlighted, but Pick reads only the current item.
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setWordWrap(false);
    grid_->setItemDelegate(new CenteredCellDelegate(grid_));
    // The dialog sees the grid's key presses before the grid does, so Return, Enter and Esc act on
    // the dialog instead of on the table.
    grid_->installEventFilter(this);
    // A double-click has already made the clicked cell current, and that is the item Pick reads.
    connect(grid_, &QTableWidget::doubleClicked, this, &ToneGridDialog::Pick);

    btnEnter_ = new QPushButton(QStringLiteral("Enter"), this);
    btnEnter_->setObjectName(QStringLiteral("btnEnter"));
    btnExit_ = new QPushButton(QStringLiteral("Exit"), this);
    btnExit_->setObjectName(QStringLiteral("btnExit"));
    btnEnter_->setFont(ButtonFont());
    btnExit_->setFont(ButtonFont());
    connect(btnEnter_, &QPushButton::clicked, this, &ToneGridDialog::Pick);
    connect(btnExit_, &QPushButton::clicked, this, &ToneGridDialog::reject);
}

QTableWidgetItem* ToneGridDialog::MakeToneItem(int tenths) const
{
    auto* item = new QTableWidgetItem(ToneTableText(tenths));
    item->setData(kTenthsRole, tenths);
    // Enabled and selectable, but without ItemIsEditable it is never edited in place.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem* ToneGridDialog::MakeBlankItem() const
{
    auto* item = new QTableWidgetItem(QString());
    item->setFlags(Qt::NoItemFlags);
    return item;
}

std::optional<int> ToneGridDialog::PickTenths()
{
    // Cleared first so that a pick from an earlier run is not returned after a cancel; exec blocks
    // until Pick accepts or reject runs.
    picked_.reset();
    grid_->setFocus();
    exec();
    return picked_;
}

void ToneGridDialog::Open()
{
    // Returns at once and only clears the old pick; Pick sets the result later.
    picked_.reset();
    show();
    grid_->setFocus();
}

QPoint ToneGridDialog::CurrentCell() const
{
    const QModelIndex i = grid_->currentIndex();
    // Reports (-1, -1) when the grid has no current cell; otherwise the grid position is converted
    // back through UserCellOf.
    return i.isValid() ? UserCellOf(i.column(), i.row()) : QPoint(-1, -1);
}

bool ToneGridDialog::SelectCell(int column, int row)
{
    const QPoint g = GridCellOf(column, row);
    // A negative x from GridCellOf means the cell lies outside the grid. Blank items fail the
    // selectable test, so the current cell is never moved onto them.
    const QTableWidgetItem* item = g.x() < 0 ? nullptr : grid_->item(g.y(), g.x());
    if (!item || !(item->flags() & Qt::ItemIsSelectable))
        return false;
    grid_->setCurrentCell(g.y(), g.x());
    return true;
}

void ToneGridDialog::Pick()
{
    const QTableWidgetItem* item = grid_->currentItem();
    const QVariant tenths = item ? item->data(kTenthsRole) : QVariant();
    if (!tenths.isValid()) {
        // No tone under the cursor: the box gets nothing, as on a cancel.
        reject();
        return;
    }
    picked_ = tenths.toInt();
    accept();
}

void ToneGridDialog::reject()
{
    // Every way out without a tone (Exit, Esc, and Pick on a blank or missing cell) passes through
    // here and clears picked_.
    picked_.reset();
    QDialog::reject();
}

bool ToneGridDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Pick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ToneGridDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc outside the grid reaches the dialog here.
    if (event->key() == Qt::Key_Escape && escOnlyInGrid_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace nq
