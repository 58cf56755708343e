#pragma once
// The progress window of the programming operations: a state text and a
// gauge. While it is shown the main window is disabled, so that no second
// operation can start; hiding, closing or destroying it always enables the
// main window again.

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

namespace nq {

class TForm4 : public QWidget {
    Q_OBJECT
public:
    // mainWindow: the window disabled while this one is shown and the one it
    // is centred on. The progress window is a top-level window of its own
    // (not a child of mainWindow, which would disable it too); its owner
    // deletes it.
    explicit TForm4(QWidget* mainWindow);
    ~TForm4() override;

    void SetState(const QString& text);
    QString State() const;
    void SetGaugeMin(int value);
    void SetGaugeMax(int value);
    void SetGaugePosition(int value);
    int GaugePosition() const;
    void SetGaugeVisible(bool visible);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ReleaseMainWindow();

    QPointer<QWidget> mainWindow_;
    QFrame* Panel1;
    QLabel* lblState;
    QProgressBar* CGauge1;
};

// Shows the progress window for the life of the guard and closes it on every
// way out of the scope, an early return or an exception included.
class ProgressWindowGuard {
public:
    explicit ProgressWindowGuard(TForm4& form);
    ~ProgressWindowGuard();
    ProgressWindowGuard(const ProgressWindowGuard&) = delete;
    ProgressWindowGuard& operator=(const ProgressWindowGuard&) = delete;

    TForm4& form() { return *form_; }

private:
    QPointer<TForm4> form_;
};

} // namespace nq
