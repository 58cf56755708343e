#pragma once
// "Plectron Tone Table": the 59 Plectron format tones in ten columns of six,
// running down each column; the sixtieth cell is blank, grey and cannot be
// selected. Esc cancels only while the grid has the focus.

#include "ToneGridDialog.h"

namespace nq {

class TfrmPlectronTbl : public ToneGridDialog {
    Q_OBJECT
public:
    explicit TfrmPlectronTbl(QWidget* parent = nullptr);

    QString CellText(int column, int row) const override;

protected:
    QPoint GridCellOf(int column, int row) const override;
    QPoint UserCellOf(int gridColumn, int gridRow) const override;
};

} // namespace nq
