#pragma once
// "Tone Table": the fourteen standard tone groups, one per column, tones 0..9
// down the rows, with the group names as a fixed heading row and the tone
// numbers as a fixed first column (15 x 11 cells in all).

#include "ToneGridDialog.h"

namespace nq {

class TForm2 : public ToneGridDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // (column, row) with column 0 and row 0 the fixed cells.
    QString CellText(int column, int row) const override;

protected:
    QPoint GridCellOf(int column, int row) const override;
    QPoint UserCellOf(int gridColumn, int gridRow) const override;
};

} // namespace nq
