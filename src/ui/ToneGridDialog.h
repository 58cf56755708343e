#pragma once
// What the two tone table dialogs share: a grid of tones, "Enter" and "Exit"
// buttons, a pick that hands the chosen tone back, a cancel, and centred
// cells. The dialog does not touch the tone boxes: the caller writes the
// picked tone into the current box and runs its leave processing, or runs it
// on the box as it stands after a cancel.

#include <QDialog>
#include <QPoint>

#include <optional>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

#include "ToneCodec.h"

namespace nq {

class ToneGridDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally; the picked tone in tenths of a hertz, or
    // nullopt when the dialog was left without a pick.
    std::optional<int> PickTenths();

    // Shows the dialog without a modal loop (for tests and for callers with
    // their own loop); Picked() tells the outcome once it is hidden again.
    void Open();
    std::optional<int> Picked() const { return picked_; }

    // Cells by (column, row) as the user sees the table, fixed cells included.
    virtual QString CellText(int column, int row) const = 0;
    QPoint CurrentCell() const;
    // Makes a cell current, as a click would; false (and nothing changes) for
    // a cell that cannot be selected.
    bool SelectCell(int column, int row);

    QTableWidget* grid() const { return grid_; }

public slots:
    void Pick();    // the current cell's tone
    void reject() override; // cancel: Exit, Esc, close button

protected:
    ToneGridDialog(QWidget* parent, int columns, int rows);
    // A data cell holding a tone; the text is its "%0.1f" form.
    QTableWidgetItem* MakeToneItem(int tenths) const;
    // A cell that shows in the button colour and cannot be selected.
    QTableWidgetItem* MakeBlankItem() const;
    // Maps the user's (column, row) to the grid widget's (row, column).
    virtual QPoint GridCellOf(int column, int row) const = 0; // x = grid column, y = grid row; (-1,-1) if fixed
    virtual QPoint UserCellOf(int gridColumn, int gridRow) const = 0;
    // Whether Esc cancels from anywhere in the dialog or only from the grid.
    void SetEscapeOnlyInGrid(bool onlyInGrid) { escOnlyInGrid_ = onlyInGrid; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QTableWidget* grid_;
    QPushButton* btnEnter_;
    QPushButton* btnExit_;

private:
    std::optional<int> picked_;
    bool escOnlyInGrid_ = false;
};

} // namespace nq
