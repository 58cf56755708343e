/*
 * Exercises the Standard and Plectron tone table dialogs with Google Test, driving their grids
 * with real mouse and key events. Each dialog is opened with Open, and a cell is chosen by
 * SelectCell, a click, a double-click or keys. The pick is read back through Picked as tenths of a
 * hertz and tests false after a cancel; PickTenths does the same as a modal call. Cells are given
 * as the user sees them. The Standard table's heading row and number column lie outside its grid,
 * so the helpers shift its coordinates by one, while the Plectron table is all grid. Both dialogs
 * keep their selected cell from one opening to the next.
 */
#include "PlectronToneTableDialog.h"
#include "ToneTableDialog.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nq;

namespace {

// Grid index of a cell given as the user sees it.
QModelIndex IndexOf(ToneGridDialog& d, int column, int row, bool fixedHeadings)
{
    // With fixed headings, user cell (3,1) maps to grid row 0, column 2.
    const int off = fixedHeadings ? 1 : 0;
    return d.grid()->model()->index(row - off, column - off);
}

void DoubleClickCell(ToneGridDialog& d, int column, int row, bool fixedHeadings)
{
    // A real double-click: press and release, then the second press that
    // arrives as a double-click, and its release.
    const QRect r = d.grid()->visualRect(IndexOf(d, column, row, fixedHeadings));
    QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(d.grid()->viewport(), Qt::LeftButton, {}, r.center());
}

void ClickCell(ToneGridDialog& d, int column, int row, bool fixedHeadings)
{
    // Clicks the centre of the cell's rectangle on the viewport, where the grid takes its mouse
    // input.
    const QRect r = d.grid()->visualRect(IndexOf(d, column, row, fixedHeadings));
    QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, {}, r.center());
}

QPushButton* Button(QDialog& d, const char* name)
{
    // Buttons are found by object name, and the result is nullptr when no child has that name.
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Horizontal extent of the dark (text) pixels inside a cell of a grab.
std::pair<int, int> InkSpan(const QImage& img, const QRect& cell, QRgb background)
{
    // The start values are crossed, so the first ink pixel replaces both. The scan stays three
    // pixels inside each edge of the cell. The result is the gap from the cell's left edge to the
    // first ink and from the last ink to its right edge, so centred text gives two close numbers.
    int left = cell.right(), right = cell.left();
    for (int y = cell.top() + 3; y < cell.bottom() - 2; ++y)
        for (int x = cell.left() + 3; x < cell.right() - 2; ++x)
            if (img.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left - cell.left(), cell.right() - right};
}

TEST(ToneTable, ContentsAndLayout)
{
    TForm2 d;
    EXPECT_EQ(d.windowTitle(), "Tone Table");
    EXPECT_EQ(d.size(), QSize(862, 322));
    EXPECT_EQ(d.grid()->objectName(), "StringGrid1");
    // The grid has one column and one row fewer than the user sees: 14 tone columns and 10 tone
    // rows, without the headings.
    EXPECT_EQ(d.grid()->columnCount() + 1, 15);
    EXPECT_EQ(d.grid()->rowCount() + 1, 11);
    ASSERT_TRUE(Button(d, "btnEnter"));
    EXPECT_EQ(Button(d, "btnEnter")->text(), "Enter");
    EXPECT_EQ(Button(d, "btnExit")->text(), "Exit");

    // CellText takes user coordinates, headings included; the trailing spaces of the GE names are
    // part of the expected text.
    struct Case { int column, row; const char* text; };
    const Case cases[] = {
        {0, 0, ""},       {1, 0, "Mot 1"},   {9, 0, "Mot Z"},  {12, 0, "GE A' "}, {14, 0, "GE C' "},
        {0, 1, "0"},      {0, 10, "9"},      {1, 1, "330.5"},  {3, 1, "1092.4"},  {12, 1, "682.5"},
        {3, 2, "288.5"},  {11, 10, "2468.2"}, {2, 9, "879.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.CellText(c.column, c.row), QString::fromLatin1(c.text)) << c.column << "," << c.row;
    // Columns are 55 pixels wide, and the number column can still be resized by the user.
    EXPECT_EQ(d.grid()->horizontalHeader()->defaultSectionSize(), 55);
    EXPECT_EQ(d.grid()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST(ToneTable, PickByDoubleClickEnterKeyOrButton)
{
    TForm2 d;
    d.Open();
    DoubleClickCell(d, 3, 1, true); // 1092.4, "Mot 3" tone 0
    // Picked gives the tone in tenths, and the dialog hides after a pick.
    EXPECT_EQ(d.Picked(), 10924);
    EXPECT_FALSE(d.isVisible());

    d.Open();
    // SelectCell takes user coordinates, and Return in the grid picks as a double-click does.
    ASSERT_TRUE(d.SelectCell(6, 6)); // 1285.8
    QTest::keyClick(d.grid(), Qt::Key_Return);
    EXPECT_EQ(d.Picked(), 12858);
    EXPECT_FALSE(d.isVisible());

    d.Open();
    ClickCell(d, 14, 10, true); // 622.5
    QTest::mouseClick(Button(d, "btnEnter"), Qt::LeftButton);
    EXPECT_EQ(d.Picked(), 6225);
    EXPECT_FALSE(d.isVisible());
}

TEST(ToneTable, CancelByExitEscOrClose)
{
    TForm2 d;
    // Each way of cancelling runs after a cell has been selected, to show that a cancel returns no
    // tone even then.
    const std::function<void()> cancels[] = {
        [&] { QTest::mouseClick(Button(d, "btnExit"), Qt::LeftButton); },
        [&] { QTest::keyClick(d.grid(), Qt::Key_Escape); },
        [&] { QTest::keyClick(Button(d, "btnEnter"), Qt::Key_Escape); }, // Esc anywhere in the dialog
        [&] { d.close(); },                                              // title-bar close
    };
    int i = 0;
    for (const auto& cancel : cancels) {
        // SCOPED_TRACE labels any failure with the index of the cancel.
        SCOPED_TRACE(i++);
        d.Open();
        ASSERT_TRUE(d.SelectCell(2, 2));
        cancel();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.Picked());
    }
}

TEST(ToneTable, HeadingRowAndNumberColumnCannotBeSelected)
{
    TForm2 d;
    d.Open();
    // SelectCell refuses heading cells and leaves the current cell. A click on a heading section
    // and Up from the first tone row leave it as well.
    ASSERT_TRUE(d.SelectCell(4, 1));
    EXPECT_FALSE(d.SelectCell(4, 0));
    EXPECT_FALSE(d.SelectCell(0, 3));
    EXPECT_EQ(d.CurrentCell(), QPoint(4, 1));

    QHeaderView* heading = d.grid()->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(3) + 10, heading->height() / 2));
    EXPECT_EQ(d.CurrentCell(), QPoint(4, 1));
    QTest::keyClick(d.grid(), Qt::Key_Up);
    EXPECT_EQ(d.CurrentCell(), QPoint(4, 1));

    // so a pick never hands back a group name
    QTest::keyClick(d.grid(), Qt::Key_Return);
    EXPECT_EQ(d.Picked(), 3217); // "Mot 4" tone 0
}

TEST(ToneTable, KeepsItsSelectedCellBetweenOpenings)
{
    TForm2 d;
    d.Open();
    // The cell survives a pick and a cancel; reopening and pressing Enter picks the same 4898
    // again.
    DoubleClickCell(d, 7, 4, true);
    ASSERT_EQ(d.Picked(), 4898);
    d.Open();
    EXPECT_EQ(d.CurrentCell(), QPoint(7, 4));
    QTest::mouseClick(Button(d, "btnEnter"), Qt::LeftButton);
    EXPECT_EQ(d.Picked(), 4898);
    // a cancel keeps the cell too
    d.Open();
    d.SelectCell(8, 8);
    d.reject();
    d.Open();
    EXPECT_EQ(d.CurrentCell(), QPoint(8, 8));
    d.reject();
}

TEST(ToneTable, ModalPickReturnsTheTone)
{
    TForm2 d;
    // PickTenths runs the dialog modally, so the selection and key are queued with a zero timer to
    // run inside its event loop. Enter picks (2,9), 879.0, and Escape gives no value.
    QTimer::singleShot(0, &d, [&] {
        d.SelectCell(2, 9);
        QTest::keyClick(d.grid(), Qt::Key_Enter);
    });
    EXPECT_EQ(d.PickTenths(), 8790);
    QTimer::singleShot(0, &d, [&] { QTest::keyClick(d.grid(), Qt::Key_Escape); });
    EXPECT_EQ(d.PickTenths(), std::nullopt);
}

TEST(ToneTable, CellsAreDrawnCentred)
{
    TForm2 d;
    d.Open();
    // The selection moves to another cell so the cell under test keeps the Base background;
    // qWait(0) lets the grid paint before the grab.
    d.SelectCell(1, 1);
    QTest::qWait(0);
    const QImage img = d.grid()->viewport()->grab().toImage();
    const QRgb base = d.grid()->palette().color(QPalette::Base).rgb();
    const QRect cell = d.grid()->visualRect(IndexOf(d, 3, 5, true)); // "304.7"
    const auto [left, right] = InkSpan(img, cell, base);
    if (left >= cell.width())
        GTEST_SKIP() << "no font rendered on this platform";
    EXPECT_NEAR(left, right, 3);
    d.reject();
}

TEST(PlectronTable, ContentsRunDownTheColumns)
{
    // The Plectron table has no heading cells and lists its tones top to bottom, then column by
    // column, in 10 columns of 6 rows; its last cell is blank.
    TfrmPlectronTbl d;
    EXPECT_EQ(d.windowTitle(), "Plectron Tone Table");
    EXPECT_EQ(d.grid()->columnCount(), 10);
    EXPECT_EQ(d.grid()->rowCount(), 6);
    const char* column0[] = {"282.2", "294.7", "307.8", "321.4", "335.6", "350.5"};
    const char* column5[] = {"1036.0", "1082.0", "1130.0", "1180.0", "1232.0", "1287.0"};
    const char* column9[] = {"2932.0", "3062.0", "3197.0", "3339.0", "3487.0", ""};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(d.CellText(0, k), column0[k]);
        EXPECT_EQ(d.CellText(5, k), column5[k]);
        EXPECT_EQ(d.CellText(9, k), column9[k]);
    }
    QLabel* label = d.findChild<QLabel*>("Label1");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Plectron Format Tones");
}

TEST(PlectronTable, PickAndCancel)
{
    TfrmPlectronTbl d;
    d.Open();
    // Without fixed headings the user coordinates are the grid's own; Exit, Escape in the grid and
    // close each cancel.
    DoubleClickCell(d, 9, 4, false);
    EXPECT_EQ(d.Picked(), 34870);
    EXPECT_FALSE(d.isVisible());

    d.Open();
    d.SelectCell(5, 0);
    QTest::keyClick(d.grid(), Qt::Key_Return);
    EXPECT_EQ(d.Picked(), 10360);

    d.Open();
    QTest::mouseClick(Button(d, "btnExit"), Qt::LeftButton);
    EXPECT_FALSE(d.Picked());
    EXPECT_FALSE(d.isVisible());

    d.Open();
    QTest::keyClick(d.grid(), Qt::Key_Escape);
    EXPECT_FALSE(d.Picked());
    EXPECT_FALSE(d.isVisible());

    d.Open();
    d.close();
    EXPECT_FALSE(d.Picked());
    EXPECT_FALSE(d.isVisible());
}

TEST(PlectronTable, EscapeActsOnlyInTheGrid)
{
    TfrmPlectronTbl d;
    d.Open();
    // Unlike the Standard table, Escape on the Enter button leaves this dialog open.
    QTest::keyClick(Button(d, "btnEnter"), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(d.grid(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

TEST(PlectronTable, BlankCellIsGreyAndCannotBeSelected)
{
    TfrmPlectronTbl d;
    d.Open();
    // The blank cell (9,5) is refused by SelectCell, by a click and by Down from the cell above
    // it, and Right from its left neighbour does not reach it either.
    ASSERT_TRUE(d.SelectCell(9, 4));
    EXPECT_FALSE(d.SelectCell(9, 5));
    ClickCell(d, 9, 5, false);
    EXPECT_EQ(d.CurrentCell(), QPoint(9, 4));
    QTest::keyClick(d.grid(), Qt::Key_Down);
    EXPECT_EQ(d.CurrentCell(), QPoint(9, 4));
    d.SelectCell(8, 5);
    QTest::keyClick(d.grid(), Qt::Key_Right);
    EXPECT_NE(d.CurrentCell(), QPoint(9, 5));

    QTest::qWait(0);
    const QImage img = d.grid()->viewport()->grab().toImage();
    const QRect blank = d.grid()->visualRect(IndexOf(d, 9, 5, false));
    // The blank cell is painted in the Button colour while a tone cell keeps Base; the plain cell
    // is sampled near its corner, away from its text.
    EXPECT_EQ(img.pixel(blank.center()), d.grid()->palette().color(QPalette::Button).rgb());
    const QRect plain = d.grid()->visualRect(IndexOf(d, 3, 3, false));
    EXPECT_EQ(img.pixel(plain.topLeft() + QPoint(3, 3)), d.grid()->palette().color(QPalette::Base).rgb());
    d.reject();
}

TEST(PlectronTable, KeepsItsSelectedCellBetweenOpenings)
{
    TfrmPlectronTbl d;
    d.Open();
    DoubleClickCell(d, 6, 2, false);
    // Cell (6,2) holds 1465.0.
    ASSERT_EQ(d.Picked(), 14650);
    d.Open();
    EXPECT_EQ(d.CurrentCell(), QPoint(6, 2));
    d.reject();
}

} // namespace
