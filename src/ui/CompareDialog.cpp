/*
 * Shows, in a dialog that is not modal, the settings in which the window's controls differ from
 * those another image would produce, grouped by page, plus differing bytes that no control shows.
 * CompareWith reads every setting from the window, loads the other image into a separate
 * SettingsForm and reads it the same way, and Compare turns both into a Comparison. Fill then
 * rebuilds the tree from it. A double-click passes a row's stored setting name to GoTo, which
 * brings up its page and focuses its control. The two menu commands build the other image as a
 * copy of the window's image overwritten by file bytes or by a pager read.
 */
#include "CompareDialog.h"

#include "MainWindow.h"
#include "TblFile.h"
#include "WindowOperations.h"
#include "FormSettings.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace nq {

CompareDialog::CompareDialog(TForm1& form) : QDialog(&form), form_(form)
{
    setObjectName(QStringLiteral("CompareDialog"));
    resize(720, 480);
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblCompareSummary"));
    layout->addWidget(summary_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lstCompare"));
    list_->setColumnCount(4);
    list_->setHeaderLabels({QStringLiteral("Page / Setting"), QStringLiteral("Control"), QStringLiteral("This window"),
                            QStringLiteral("Other side")});
    // Long texts (a byte shared by several settings) are cut in the column
    // and told in full by the tooltip.
    list_->header()->setSectionResizeMode(QHeaderView::Interactive);
    list_->setColumnWidth(0, 260);
    list_->setColumnWidth(1, 180);
    list_->setColumnWidth(2, 120);
    list_->setTextElideMode(Qt::ElideRight);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only setting rows store a name. Double-clicking a page heading or a byte row does
        // nothing.
        const QString name = item->data(0, Qt::UserRole).toString();
        if (!name.isEmpty())
            GoTo(name);
    });
}

void CompareDialog::CompareWith(const PagerImage& other, const QString& otherLabel)
{
    FormControls mine(form_.view());
    const auto values = ReadAllSettings(mine);
    SettingsForm theirs;
    // Both sides are read through ReadAllSettings on controls, so each is compared as a window
    // would show it.
    theirs.Load(other);
    comparison_ = Compare(values, form_.image(), ReadAllSettings(theirs.controls()), other);
    Fill(otherLabel);
}

void CompareDialog::Fill(const QString& otherLabel)
{
    setWindowTitle(QStringLiteral("Compare with %1").arg(otherLabel));
    list_->clear();
    list_->headerItem()->setText(3, otherLabel);
    const int n = DifferenceCount();
    // "No differences." appears only when no setting and no byte differs; otherwise both counts
    // are given, either of which may be 0.
    summary_->setText(n == 0 && comparison_.bytes.empty()
                          ? QStringLiteral("No differences.")
                          : QStringLiteral("%1 setting(s) differ; %2 byte(s) that no control shows differ.")
                                .arg(n)
                                .arg(comparison_.bytes.size()));
    // Page groups follow SettingPages order. A group is created at its page's first difference, so
    // pages without differences do not appear. Its heading gets the count, as in "<page> (3)".
    for (const QString& page : SettingPages()) {
        QTreeWidgetItem* group = nullptr;
        int count = 0;
        for (const SettingDifference& d : comparison_.settings) {
            if (d.setting->page != page)
                continue;
            if (!group)
                group = new QTreeWidgetItem(list_);
            // The control column shows only the setting's first control.
            auto* row = new QTreeWidgetItem(group, {d.setting->name, d.setting->controls.front(), d.a, d.b});
            row->setData(0, Qt::UserRole, d.setting->name);
            // Every column's tooltip carries its full text, since the columns cut long texts.
            for (int c = 0; c < 4; ++c)
                row->setToolTip(c, row->text(c));
            ++count;
        }
        if (group) {
            group->setText(0, QStringLiteral("%1 (%2)").arg(page).arg(count));
            group->setExpanded(true);
        }
    }
    if (!comparison_.bytes.empty()) {
        auto* group = new QTreeWidgetItem(list_, {QStringLiteral("Bytes no control shows (%1)").arg(comparison_.bytes.size())});
        // Pads to two uppercase digits: 0x0a becomes "0A".
        auto hex = [](uint8_t v) { return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0')); };
        for (const ByteDifference& b : comparison_.bytes) {
            // The offset is shown in decimal, as in "byte 410".
            auto* row = new QTreeWidgetItem(group, {QStringLiteral("byte %1").arg(b.offset), b.reason, hex(b.a), hex(b.b)});
            row->setToolTip(1, b.reason);
        }
        group->setExpanded(true);
    }
}

void CompareDialog::GoTo(const QString& settingName)
{
    const SettingDef* s = FindSetting(settingName);
    if (!s)
        return;
    const FormControls controls(form_.view());
    QString name = s->controls.front();
    // For a radio setting the checked button is focused; if none is checked, the first control is.
    if (s->kind == ControlKind::Radio)
        for (const QString& c : s->controls)
            if (controls.State(c).checked)
                name = c;
    // Looks up the control by object name under the window and gives up if there is none.
    QWidget* w = form_.findChild<QWidget*>(name);
    if (!w)
        return;
    // Switches to the tab holding the control only if that tab is visible. Focus is requested
    // either way.
    for (int i = 0; i < form_.PageControl1->count(); ++i)
        if (form_.PageControl1->widget(i)->isAncestorOf(w)) {
            if (form_.PageControl1->isTabVisible(i))
                form_.PageControl1->setCurrentIndex(i);
            break;
        }
    // Activates the main window so focus can move there from the dialog.
    form_.activateWindow();
    w->setFocus(Qt::OtherFocusReason);
}

CompareDialog* ShowCompareDialog(TForm1& form, const PagerImage& other, const QString& otherLabel)
{
    auto* dialog = new CompareDialog(form);
    // The dialog deletes itself when closed, so the returned pointer must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Filled before show so the first paint already has the results.
    dialog->CompareWith(other, otherLabel);
    dialog->show();
    return dialog;
}

void AttachCompareCommands(TForm1& form)
{
    QObject::connect(form.CompareFile1, &QAction::triggered, &form, [&form] {
        WindowOperations* ops = WindowOperations::Of(form);
        // Without WindowOperations on the window the command does nothing, as it does on a
        // cancelled path.
        if (!ops)
            return;
        const QString path = ops->Dialogs().AskOpenPath(form.session().StartupFolder());
        if (path.isEmpty())
            return;
        const auto bytes = ReadTblFile(path);
        if (!bytes) {
            form.messages().ShowMessage(QStringLiteral("Cannot read %1.").arg(path));
            return;
        }
        // Starts from a copy of the window's image, and CopyFrom then writes the file's bytes over
        // it.
        PagerImage other = form.image();
        other.CopyFrom(std::span(reinterpret_cast<const uint8_t*>(bytes->constData()), size_t(bytes->size())));
        ShowCompareDialog(form, other, QFileInfo(path).fileName());
    });
    QObject::connect(form.ComparePager1, &QAction::triggered, &form, [&form] {
        WindowOperations* ops = WindowOperations::Of(form);
        // Needs both WindowOperations and a Link; otherwise the command does nothing. If ReadInto
        // fails, no dialog opens.
        if (!ops || !ops->Link())
            return;
        PagerImage other = form.image();
        if (ops->ReadInto(other))
            ShowCompareDialog(form, other, QStringLiteral("Pager"));
    });
}

} // namespace nq
