#pragma once
// The help window of the Setting page's reset control: what the seven reset
// methods do.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace nq {

class TfrmHelp : public QDialog {
    Q_OBJECT
public:
    // parent: the main window, which the help window is centred on.
    explicit TfrmHelp(QWidget* parent = nullptr);

private:
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
};

} // namespace nq
