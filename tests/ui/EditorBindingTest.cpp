// The window as the view of the session's form: what the user does on a
// widget reaches the form's editors (typed keys through their filters, a
// list pick, a click, the mouse over a bare area), what the form changes
// shows on the widgets, a refused entry gets the real keyboard focus back,
// and the tone table dialogs open on F9 or a double-click and their pick
// lands in the box. The rules themselves are tested on the form alone
// (tests/session).

#include "CallEditorsFixture.h"

#include "FactoryImage.h"
#include "ImageLayout.h"
#include "ToneCodec.h"
#include "ViewForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>

using namespace nq;

namespace {

const QString kNumeric = QStringLiteral("Please insert a numeric  !");

// The controls whose widget shows something else than the control holds:
// text, list items and current item, check state, own enabled and hidden
// flags (pages excepted: a page's tab is the tab widget's business).
QStringList Disagreements(TForm1& form)
{
    QStringList out;
    for (const auto& owned : form.view().controls()) {
        const view::Control* c = owned.get();
        QWidget* w = form.findChild<QWidget*>(c->objectName());
        if (!w) {
            out << c->objectName() + QStringLiteral(": no widget");
            continue;
        }
        auto differ = [&](const char* what, const QString& widget, const QString& control) {
            if (widget != control)
                out << QStringLiteral("%1 %2: widget [%3], control [%4]")
                           .arg(c->objectName(), QLatin1String(what), widget, control);
        };
        view::Control* mc = owned.get();
        if (auto* e = view::As<view::Edit>(mc))
            differ("text", qobject_cast<QLineEdit*>(w)->text(), e->text());
        if (auto* l = view::As<view::Label>(mc))
            differ("text", qobject_cast<QLabel*>(w)->text(), l->text());
        if (auto* list = view::As<view::Combo>(mc)) {
            auto* box = qobject_cast<QComboBox*>(w);
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            differ("items", items.join(u'|'), list->items().join(u'|'));
            differ("item", QString::number(box->currentIndex()), QString::number(list->currentIndex()));
        }
        if (auto* b = view::As<view::Check>(mc))
            differ("checked", QString::number(qobject_cast<QAbstractButton*>(w)->isChecked()),
                   QString::number(b->isChecked()));
        if (c->kind() == view::Kind::Page)
            continue;
        differ("enabled", QString::number(w->isEnabled()), QString::number(c->isEnabled()));
        differ("hidden", QString::number(w->isHidden()), QString::number(c->isHidden()));
    }
    return out;
}

void SetBit(PagerImage& im, int offset, int bit, bool on)
{
    const uint8_t mask = uint8_t(1u << bit);
    im.setByte(offset, on ? uint8_t(im.byte(offset) | mask) : uint8_t(im.byte(offset) & ~mask));
}

} // namespace

class EditorBindingTest : public QObject {
    Q_OBJECT

private slots:
    // Real key events go through the form's key filters: a dropped key is
    // not in the box and its message is given; Enter ends the edit for the
    // window's focus sink, and the entry is stored.
    void typedKeysReachTheFormsFilters()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        f.form.PageControl1->setCurrentWidget(f.form.channelPages[3].tab);
        QLineEdit* edit = f.form.channelPages[3].edtFreq;
        QVERIFY(f.type(edit, QStringLiteral("16a25000")));
        QCOMPARE(edit->text(), QStringLiteral("1625000"));
        QCOMPARE(f.form.view().channelPages[3].edtFreq->text(), QStringLiteral("1625000"));
        QCOMPARE(f.sink.texts(), QStringList{kNumeric});
        QCOMPARE(f.sink.entries.first().caption, QStringLiteral("Warning!"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, '0');
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.form.edtNull);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(int(f.image().byte(layout::RfFrequencyOffset(3) + i)), QStringLiteral("1625000")[i].digitValue());
        QCOMPARE(f.sink.entries.size(), 1);
        QVERIFY(f.strayModals.isEmpty());
    }

    // A list item the user picks and a box he clicks reach the editors; what
    // they change shows on the widgets.
    void picksAndClicksReachTheForm()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        const auto r = CallRowControlsOf(f.a(), 0, CallRef::Call(2)); // call #3 of F1
        QVERIFY(!r.panel->isEnabled());
        r.enable->click();
        QCOMPARE(f.image().byte(88) & 0x04, 0x04);
        QVERIFY(r.panel->isEnabled() && r.toneType->isEnabled() && !r.pattern->isEnabled());

        CallEditorsFixture::choose(r.toneType, 2); // "User define"
        QCOMPARE(f.image().byte(layout::AttributeOffset(0, CallRef::Call(2))) & 0x03, 2);
        QVERIFY(r.pattern->isEnabled());
        QVERIFY2(Disagreements(f.form).isEmpty(), qPrintable(Disagreements(f.form).join(u'\n')));
        QVERIFY(f.sink.entries.isEmpty());
        QVERIFY(f.strayModals.isEmpty());
    }

    // After a load and after user actions every widget shows what its
    // control holds: list items refilled, items current, boxes checked,
    // controls enabled and hidden.
    void formChangesReachTheWidgets()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        QVERIFY2(Disagreements(f.form).isEmpty(), qPrintable(Disagreements(f.form).join(u'\n')));

        PagerImage im = FactoryImage();
        im.setByte(layout::kToneSystem, 254);
        im.setByte(layout::kFixedAlertTime, 0x00);
        im.setByte(layout::kResetCondition, 1);
        im.setByte(layout::kDecoderBandWidth, 16); // no item: the list shows none
        SetBit(im, layout::kFunctionOptions, 4, false);
        im.setByte(layout::FunctionSwitchOffset(5), 0x32); // SW-F priority scan
        im.setByte(kChannelBases[2].calls + 40, 0x0F);
        f.image() = im;
        f.refresh();
        QVERIFY(f.form.radToneSystem1->isChecked());
        QCOMPARE(f.form.cboBandWidth->currentIndex(), -1);
        QVERIFY2(Disagreements(f.form).isEmpty(), qPrintable(Disagreements(f.form).join(u'\n')));

        // The second channel list refilled by a pick in the first.
        f.form.PageControl1->setCurrentWidget(f.form.tabSetting);
        CallEditorsFixture::choose(f.a().cboScanC1[1], 2); // F3
        QStringList items;
        for (int i = 0; i < f.a().cboScanC2[1]->count(); ++i)
            items << f.a().cboScanC2[1]->itemText(i);
        QCOMPARE(items, (QStringList{"F1", "F2", "F4", "F5"}));
        f.form.chkOneChannel->click();
        QVERIFY(!f.form.channelPages[1].tab->isEnabled());
        QVERIFY2(Disagreements(f.form).isEmpty(), qPrintable(Disagreements(f.form).join(u'\n')));
        QVERIFY(f.sink.entries.isEmpty());
        QVERIFY(f.strayModals.isEmpty());
    }

    // A refused entry gets the keyboard focus back: an edit left for
    // another, an edit ended by Enter, a list pick.
    void aRefusalMovesTheRealFocusBack()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        f.form.PageControl1->setCurrentWidget(f.form.tabSystem);
        QVERIFY(f.commit(f.form.edtRSSI, QStringLiteral("2.6")));
        QCOMPARE(f.sink.texts(), QStringList{"Please insert a number between 0 to 2.55"});
        QCOMPARE(QApplication::focusWidget(), f.form.edtRSSI);
        QCOMPARE(f.form.edtRSSI->text(), QStringLiteral("2.60"));
        QCOMPARE(int(f.image().byte(387)), 81);
        // Corrected in place (the focus never left), it is taken.
        f.sink.clear();
        f.form.edtRSSI->selectAll();
        QTest::keyClick(f.form.edtRSSI, Qt::Key_Delete);
        QVERIFY(f.commit(f.form.edtRSSI, QStringLiteral("1")));
        QVERIFY2(f.sink.entries.isEmpty(), qPrintable(f.sink.texts().join(u'\n')));
        QCOMPARE(QApplication::focusWidget(), f.form.edtNull);
        QCOMPARE(int(f.image().byte(387)), 85);

        // Enter on a refused alert time: one message, the focus stays.
        f.image().setByte(layout::kFixedAlertTime, 254);
        f.refresh();
        f.form.PageControl1->setCurrentWidget(f.form.channelPages[0].tab);
        const auto r = CallRowControlsOf(f.a(), 0, CallRef::Call(0));
        CallEditorsFixture::choose(r.alertTime, 1);
        QVERIFY(f.type(r.seconds, QStringLiteral("0.4")));
        QTest::keyClick(r.seconds, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.sink.texts(), QStringList{"Please insert a number between 0.5 to 120.0"});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(r.seconds));
        QCOMPARE(r.seconds->text(), QStringLiteral("0.4"));
        f.sink.clear();
        r.seconds->clear();
        f.leave();

        // A refused list pick shows the stored item again and takes the focus.
        f.form.ShowAdvancePage();
        f.form.PageControl1->setCurrentWidget(f.form.tabAdvance);
        const int item = f.form.cboBatMed->findText(QStringLiteral("3.95V"));
        QVERIFY(item >= 0);
        CallEditorsFixture::choose(f.form.cboBatMed, item);
        QCoreApplication::processEvents();
        QCOMPARE(f.sink.texts(), QStringList{"You must let Level-High > Level-Med > Level-Low !"});
        QCOMPARE(f.form.cboBatMed->currentText(), QStringLiteral("3.75V"));
        QCOMPARE(QApplication::focusWidget(), f.form.cboBatMed);
        QVERIFY(f.strayModals.isEmpty());
    }

    // The mouse over a bare area of these frames ends the edit in progress.
    void mouseOverCommitsTheEdit_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("offset");
        QTest::newRow("System group") << "tabSystem" << "edtRFDelay" << "grpSystem" << 386;
        QTest::newRow("Model Options panel") << "tabSetting" << "edtSquelch" << "panModelLists" << 358;
        QTest::newRow("Advance Setting page") << "tabAdvance" << "edtGapMax" << "tabAdvance" << 382;
    }
    void mouseOverCommitsTheEdit()
    {
        QFETCH(QString, page);
        QFETCH(QString, edit);
        QFETCH(QString, area);
        QFETCH(int, offset);
        CallEditorsFixture f;
        QVERIFY(f.show());
        if (page == QLatin1String("tabAdvance"))
            f.form.ShowAdvancePage();
        f.form.PageControl1->setCurrentWidget(f.form.findChild<QWidget*>(page));
        auto* e = f.form.findChild<QLineEdit*>(edit);
        auto* w = f.form.findChild<QWidget*>(area);
        QVERIFY(f.enter(e));
        e->clear();
        QTest::keyClicks(e, "17");
        const QPoint bare(w->width() - 3, w->height() - 3);
        QVERIFY(!w->childAt(bare));
        QMouseEvent move(QEvent::MouseMove, bare, w->mapToGlobal(bare), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QCOMPARE(QApplication::focusWidget(), f.form.edtNull);
        QCOMPARE(int(f.image().byte(offset)), 17);
        QVERIFY(f.strayModals.isEmpty());
    }

    // ---- tone tables ---------------------------------------------------------------

    void standardTablePickAndCancelOnChannelF3()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        f.form.PageControl1->setCurrentWidget(f.form.channelPages[2].tab);
        QCOMPARE(f.form.session().ActivePageCode, 5);
        f.a().chkCall[2][3]->click(); // call #4 on F3
        QLineEdit* box = f.a().edtT2[2][3];
        const ToneSlotRef slot = ToneSlotRef::Tone2(2, 3);

        f.dialogAction = [](ToneGridDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Tone Table"));
            QVERIFY(d->SelectCell(3, 1)); // "Mot 3", tone 0
            d->Pick();
        };
        QVERIFY(f.enter(box));
        QTest::mouseDClick(box, Qt::LeftButton);
        QTRY_COMPARE(f.dialogsHandled, 1);
        QTRY_COMPARE(box->text(), QStringLiteral("1092.4"));
        QCOMPARE(int(f.u16(slot.tenthsOffset())), 10924);
        QCOMPARE(int(f.u16(slot.codeOffset())), 0x9207);
        QCOMPARE(f.form.session().CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));

        // Cancel (F9, Exit): the emptied box shows its stored tone again; the
        // table still has the cell picked last.
        f.leave();
        const PagerImage before = f.image();
        QPoint cell;
        f.dialogAction = [&](ToneGridDialog* d) {
            cell = d->CurrentCell();
            d->reject();
        };
        QVERIFY(f.enter(box));
        QCOMPARE(box->text(), QString());
        QTest::keyClick(f.form.windowHandle(), Qt::Key_F9);
        QTRY_COMPARE(f.dialogsHandled, 2);
        QTRY_COMPARE(box->text(), QStringLiteral("1092.4"));
        QCOMPARE(cell, QPoint(3, 1));
        QVERIFY(f.image() == before);
        QCOMPARE(f.form.session().CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));
        QVERIFY(f.sink.entries.isEmpty());
        QVERIFY(f.strayModals.isEmpty());
    }

    void plectronTablePicksOnF1AndOnF3()
    {
        CallEditorsFixture f;
        QVERIFY(f.show());
        f.form.radToneSystem2->click();
        QLineEdit* box = f.a().edtT1[0][0];
        f.dialogAction = [](ToneGridDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Plectron Tone Table"));
            QVERIFY(d->SelectCell(9, 4));
            d->Pick();
        };
        QVERIFY(f.enter(box));
        QTest::keyClick(f.form.windowHandle(), Qt::Key_F9);
        QTRY_COMPARE(f.dialogsHandled, 1);
        QTRY_COMPARE(int(f.u16(ToneSlotRef::Tone1(0, 0).tenthsOffset())), 34870);
        QCOMPARE(int(f.u16(ToneSlotRef::Tone1(0, 0).codeOffset())), 0xB987);
        QCOMPARE(box->text(), QStringLiteral("3487.0"));
        f.leave();

        // A pick on F3..F5 fills the box as on F1 and F2.
        f.form.PageControl1->setCurrentWidget(f.form.channelPages[2].tab);
        QLineEdit* f3 = f.a().edtT1[2][0];
        f.dialogAction = [](ToneGridDialog* d) {
            QVERIFY(d->SelectCell(0, 0));
            d->Pick();
        };
        QVERIFY(f.enter(f3));
        QTest::keyClick(f.form.windowHandle(), Qt::Key_F9);
        QTRY_COMPARE(f.dialogsHandled, 2);
        QTRY_COMPARE(int(f.u16(ToneSlotRef::Tone1(2, 0).tenthsOffset())), 2822);
        QCOMPARE(int(f.u16(ToneSlotRef::Tone1(2, 0).codeOffset())), 0x84A7);
        QCOMPARE(f3->text(), QStringLiteral("282.2"));
        QCOMPARE(f.form.session().CurrentToneSlot, (std::array<int, 3>{-1, -1, -1}));
        f.leave();
        QVERIFY(f.strayModals.isEmpty());
    }
};

QTEST_MAIN(EditorBindingTest)
#include "EditorBindingTest.moc"
