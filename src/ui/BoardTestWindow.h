#pragma once
// The small borderless window shown in front while the start-up board test
// looks for the programmer board.

#include <QWidget>

class QLabel;

namespace nq {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
};

} // namespace nq
