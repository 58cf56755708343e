#pragma once
// The production station window (Pager > Production station...): several
// programmer boards at once. The user ticks the ports of the boards to use
// and starts the station; each scanned serial number (typed into the serial
// box and ended with Enter, as a barcode scanner does) goes to the next idle
// board, which programs it on its own thread with a copy of the window's
// working configuration. One row per board shows the number in progress,
// the state, the gauge and the last result.
//
// The main window stays usable meanwhile; its own production scan on the
// selected port is a separate thing and stays as it is.

#include "ProductionStation.h"
#include "Session.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace nq {

class ProductionStationDialog final : public QDialog {
    Q_OBJECT
public:
    // base: the configuration to program, taken at each scan. setup: applied
    // to each station before it starts (port and clock factories); may be empty.
    ProductionStationDialog(QString logFolder, std::function<Session()> base,
                            std::function<void(ProductionStation&)> setup, QWidget* parent = nullptr);
    ~ProductionStationDialog() override;

    // The ports offered; ticks of names still offered are kept.
    void SetPortChoices(const QStringList& ports);

    // Starts the station on the ticked ports; false when none is ticked or
    // it already runs.
    bool StartStation();
    // Cancels the running pagers; the station ends once they have stopped.
    void StopStation();
    // A scanned serial number, as Enter in the serial box hands it over.
    void ScanSerial(const QString& serial);

    // Null while stopped.
    ProductionStation* Station() { return station_.get(); }

    static constexpr int kColPort = 0, kColSerial = 1, kColState = 2, kColGauge = 3, kColResult = 4;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddTypedPort();
    void ShowRunning(bool running);
    void OnFinished(const PagerOutcome& outcome);
    void UpdateSummary();

    QString logFolder_;
    std::function<Session()> base_;
    std::function<void(ProductionStation&)> setup_;
    std::unique_ptr<ProductionStation> station_;
    QString lastNote_;

    QListWidget* ports_;
    QLineEdit* typedPort_;
    QPushButton* addPort_;
    QPushButton* start_;
    QPushButton* stop_;
    QTableWidget* boards_;
    QLineEdit* serial_;
    QLabel* summary_;
};

} // namespace nq
