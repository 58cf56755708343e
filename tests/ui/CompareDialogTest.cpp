// The compare window: File > "Compare with file..." and Pager > "Compare
// with pager" list the settings that differ, page by page, leave the
// working image alone, and a double-click takes the user to the control.

#include "CompareDialog.h"
#include "ImageLayout.h"
#include "TblFile.h"
#include "WindowOnBoards.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace nq;

namespace {

// Events are processed first so that a queued opening can run. If several dialogs exist, the last
// one is returned; if there are none, the result is nullptr.
CompareDialog* OpenDialog(TForm1& form)
{
    QCoreApplication::processEvents();
    const auto dialogs = form.findChildren<CompareDialog*>();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

// "page (n)" headings and the setting names under them.
QStringList Rows(const CompareDialog& d)
{
    // Each heading is followed by its children, formatted as name, the column 2 value and the
    // column 3 value.
    QStringList rows;
    for (int i = 0; i < d.list()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = d.list()->topLevelItem(i);
        rows << group->text(0);
        for (int j = 0; j < group->childCount(); ++j)
            rows << QStringLiteral("  %1: %2 | %3").arg(group->child(j)->text(0), group->child(j)->text(2),
                                                       group->child(j)->text(3));
    }
    return rows;
}

} // namespace

class CompareDialogTest : public QObject {
    Q_OBJECT
private slots:
    void compareWithFileListsTheDifferencesByPage()
    {
        WindowOnBoards b;
        QVERIFY(b.Show());
        const PagerImage before = b.form->image();
        PagerImage other = before;
        // Four bytes differ from the working image. Three of them map to settings and one to no
        // control.
        other.setByte(layout::kRfDelay, 99);                                         // System
        other.setByte(layout::kReminder, 120);                                       // Setting
        SetImageBits(other, layout::EnableBit(2, CallRef::Call(3)).offset, 3, 1);    // Channel F3
        other.setByte(1340, 0x12);                                                   // no control
        const QString path = b.folder.filePath(QStringLiteral("other.tbl"));
        QVERIFY(WriteTblFile(path, other).ok);
        // The queued answer supplies the file that the open dialog returns.
        b.dialogs.openAnswers << path;

        b.form->CompareFile1->trigger();

        CompareDialog* d = OpenDialog(*b.form);
        QVERIFY(d);
        // Only the three settings are counted; the byte with no control is listed but not counted.
        QCOMPARE(d->DifferenceCount(), 3);
        const QString reminder = b.form->cboReminder->currentText();
        const QString delay = b.form->edtRFDelay->text();
        QCOMPARE(Rows(*d), (QStringList{
                               "Channel F3 (1)", "  f3.call4.enable: unchecked | checked",
                               "Setting (1)", QStringLiteral("  setting.reminder: %1 | 60  Second").arg(reminder),
                               "System (1)", QStringLiteral("  system.rf_delay: %1 | 99").arg(delay),
                               "Bytes no control shows (1)", "  byte 1340: FF | 12"}));
        // Comparing must leave the working image untouched.
        QCOMPARE(b.form->image(), before);
        QVERIFY(d->summary()->text().startsWith(QStringLiteral("3 setting(s) differ")));
        d->close();
    }

    void compareWithPagerReadsAsideAndGoesToTheControl()
    {
        WindowOnBoards b;
        QVERIFY(b.Show());
        BoardSimulator& board = b.board();
        std::vector<uint8_t> memory(board.Memory().begin(), board.Memory().end());
        // The board memory starts as a copy of the working image, so only the two edited bytes
        // differ.
        std::copy(b.form->image().bytes().begin(), b.form->image().bytes().end(), memory.begin());
        memory[layout::kDecoderBandWidth] = 9;
        memory[layout::RfFrequencyOffset(1) + 2] = 3; // F2 152.3 MHz -> 162.3
        board.LoadMemory(memory);
        // The checksum is fixed after loading so that the read is accepted.
        board.FixImageChecksum();
        const PagerImage before = b.form->image();
        const QString version = b.form->lblVersion->text();

        b.form->ComparePager1->trigger();

        QCOMPARE(b.state(), QStringLiteral(" Read Success !"));
        QCOMPARE(b.form->image(), before);
        // A compare read must not update the image or the version label.
        QCOMPARE(b.form->lblVersion->text(), version);
        CompareDialog* d = OpenDialog(*b.form);
        QVERIFY(d);
        QStringList names;
        for (const SettingDifference& s : d->comparison().settings)
            names << s.setting->name;
        QVERIFY2(names.contains("advance.decoder_bandwidth") && names.contains("f2.frequency"),
                 qPrintable(names.join(", ")));
        // Column 3 is headed "Pager" when the comparison is with the pager.
        QCOMPARE(d->list()->headerItem()->text(3), QStringLiteral("Pager"));

        // Double-click on the frequency row: Channel F2 in front, its box focused.
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < d->list()->topLevelItemCount(); ++i)
            for (int j = 0; j < d->list()->topLevelItem(i)->childCount(); ++j)
                if (d->list()->topLevelItem(i)->child(j)->text(0) == QLatin1String("f2.frequency"))
                    row = d->list()->topLevelItem(i)->child(j);
        QVERIFY(row);
        // Emitting the signal acts as a double-click on the row. QTRY_COMPARE then waits for focus
        // to move to the F2 frequency box.
        emit d->list()->itemDoubleClicked(row, 0);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b.form->channelPages[1].edtFreq));
        QCOMPARE(b.form->PageControl1->currentWidget(), b.form->channelPages[1].tab);
        d->close();
    }
};

QTEST_MAIN(CompareDialogTest)
#include "CompareDialogTest.moc"
