#pragma once
// The About box: program name and version line.

#include <QDialog>

class QLabel;
class QPushButton;

namespace nq {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // parent: the main window, which the box is centred on.
    explicit TAboutBox(QWidget* parent = nullptr);

private:
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QPushButton* OKButton;
};

} // namespace nq
