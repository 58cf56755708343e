#pragma once
// "Compare with file..." and "Compare with pager": the settings in which the
// window differs from another image, grouped by page, with the bytes no
// control shows; a double-click takes the user to the control.

#include "PagerImage.h"
#include "SettingValues.h"

#include <QDialog>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace nq {

class TForm1;

class CompareDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CompareDialog(TForm1& form);

    // Compares what the window shows with what a window opening other would
    // show; otherLabel names the other side (a file, "Pager").
    void CompareWith(const PagerImage& other, const QString& otherLabel);

    int DifferenceCount() const { return int(comparison_.settings.size()); }
    const Comparison& comparison() const { return comparison_; }
    QTreeWidget* list() const { return list_; }
    QLabel* summary() const { return summary_; }
    // Brings the page of the setting to the front and focuses its control.
    void GoTo(const QString& settingName);

private:
    void Fill(const QString& otherLabel);

    TForm1& form_;
    Comparison comparison_;
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

// Opens the compare dialog of the window on other (not modal; it closes
// itself when closed). Used by the compare commands and after a failed
// Verify, on the image read from the pager.
CompareDialog* ShowCompareDialog(TForm1& form, const PagerImage& other, const QString& otherLabel);

// File > "Compare with file..." and Pager > "Compare with pager".
void AttachCompareCommands(TForm1& form);

} // namespace nq
