#pragma once
// The password dialog in front of the "Advance Setting" page, whose decoder
// and calibration values can make a pager deaf when set wrongly.

#include "MessageSink.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nq {

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    static inline const QString kAdvancePassword = QStringLiteral("HM418");
    static constexpr int kTriesPerRound = 3;

    // unlockAdvance: makes the main window's tabAdvance visible; called on the
    // right password (also when the page is already visible).
    TPasswordDlg(MessageSink& messages, std::function<void()> unlockAdvance, QWidget* parent = nullptr);

    // Wrong passwords since the last right one or the last forced close; kept
    // across openings for the whole run.
    int FailureCount() const { return failures_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOKClick();

    MessageSink& messages_;
    std::function<void()> unlockAdvance_;
    int failures_ = 0;
    QLabel* Label1;
    QLineEdit* edtPwd;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

} // namespace nq
