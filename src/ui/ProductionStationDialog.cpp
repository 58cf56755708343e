/*
 * Builds the multi-board station window and drives one ProductionStation through it. The ticked
 * port list feeds StartStation, which creates the station, applies the setup callback, adds one
 * table row per chosen port and connects the station's per-row signals to that row's cells and
 * gauge. The slots use the row number a signal carries as the table row, so rows follow the order
 * of the chosen ports. Enter in the serial box hands the text to ScanSerial, which passes it to
 * the station with a fresh Session. StopStation only cancels; the station's allDone signal hands
 * the station to deleteLater and restores the controls, so station_ becomes null only at that
 * point.
 */
#include "ProductionStationDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nq {

// base and setup are stored as given and either may be empty; StartStation and ScanSerial check
// them before calling.
ProductionStationDialog::ProductionStationDialog(QString logFolder, std::function<Session()> base,
                                                 std::function<void(ProductionStation&)> setup, QWidget* parent)
    : QDialog(parent), logFolder_(std::move(logFolder)), base_(std::move(base)), setup_(std::move(setup))
{
    setObjectName(QStringLiteral("ProductionStationDialog"));
    setWindowTitle(QStringLiteral("Production Station"));

    auto* portsBox = new QGroupBox(QStringLiteral("Boards"), this);
    ports_ = new QListWidget(portsBox);
    ports_->setObjectName(QStringLiteral("lstStationPorts"));
    typedPort_ = new QLineEdit(portsBox);
    typedPort_->setObjectName(QStringLiteral("edtStationPort"));
    typedPort_->setPlaceholderText(QStringLiteral("device path, e.g. /dev/ttyUSB1"));
    addPort_ = new QPushButton(QStringLiteral("&Add"), portsBox);
    addPort_->setObjectName(QStringLiteral("btnStationAddPort"));
    auto* portsLayout = new QGridLayout(portsBox);
    portsLayout->addWidget(ports_, 0, 0, 1, 2);
    portsLayout->addWidget(typedPort_, 1, 0);
    portsLayout->addWidget(addPort_, 1, 1);

    start_ = new QPushButton(QStringLiteral("&Start"), this);
    start_->setObjectName(QStringLiteral("btnStationStart"));
    stop_ = new QPushButton(QStringLiteral("S&top"), this);
    stop_->setObjectName(QStringLiteral("btnStationStop"));

    boards_ = new QTableWidget(0, 5, this);
    boards_->setObjectName(QStringLiteral("grdStationBoards"));
    boards_->setHorizontalHeaderLabels(
        {QStringLiteral("Port"), QStringLiteral("Serial No."), QStringLiteral("State"), QStringLiteral("Progress"),
         QStringLiteral("Last result")});
    boards_->verticalHeader()->hide();
    boards_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    boards_->setSelectionMode(QAbstractItemView::NoSelection);
    // Only the result column stretches and the other four get fixed widths below, so a wider
    // window widens only the last result text.
    boards_->horizontalHeader()->setSectionResizeMode(kColResult, QHeaderView::Stretch);
    boards_->setColumnWidth(kColPort, 120);
    boards_->setColumnWidth(kColSerial, 130);
    boards_->setColumnWidth(kColState, 170);
    boards_->setColumnWidth(kColGauge, 120);

    auto* serialLabel = new QLabel(QStringLiteral("S&erial No.:"), this);
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("edtStationSerial"));
    serial_->setMaxLength(ProductionStation::kMaxSerial + 16); // what a scanner sends, blanks and all
    // The ampersand in the label text together with the buddy lets Alt+E move the focus to the
    // serial box.
    serialLabel->setBuddy(serial_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblStationSummary"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(stop_);
    buttons->addStretch();
    auto* scan = new QHBoxLayout;
    scan->addWidget(serialLabel);
    scan->addWidget(serial_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(portsBox);
    layout->addLayout(buttons);
    layout->addWidget(boards_, 1);
    layout->addLayout(scan);
    layout->addWidget(summary_);
    resize(880, 460);

    connect(addPort_, &QPushButton::clicked, this, &ProductionStationDialog::AddTypedPort);
    connect(typedPort_, &QLineEdit::returnPressed, this, &ProductionStationDialog::AddTypedPort);
    connect(start_, &QPushButton::clicked, this, [this] { StartStation(); });
    connect(stop_, &QPushButton::clicked, this, &ProductionStationDialog::StopStation);
    // The text is read and the box cleared before the scan, so the box is empty for the next
    // barcode even when ScanSerial returns early.
    connect(serial_, &QLineEdit::returnPressed, this, [this] {
        const QString text = serial_->text();
        serial_->clear();
        ScanSerial(text);
    });
    // The window opens in the stopped state: ports editable, Stop and the serial box disabled.
    ShowRunning(false);
}

ProductionStationDialog::~ProductionStationDialog() = default;

// Rebuilds the list from ports and re-ticks only names that were ticked and are still offered. A
// ticked name missing from ports is dropped, including one added by hand. For example, ticked {A,
// B} with new choices {B, C} leaves only B ticked.
void ProductionStationDialog::SetPortChoices(const QStringList& ports)
{
    QStringList ticked;
    for (int i = 0; i < ports_->count(); ++i)
        if (ports_->item(i)->checkState() == Qt::Checked)
            ticked << ports_->item(i)->text();
    ports_->clear();
    for (const QString& name : ports) {
        auto* item = new QListWidgetItem(name, ports_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

// A device path the port list does not show (pseudo-terminals, udev links).
void ProductionStationDialog::AddTypedPort()
{
    // Blank or whitespace-only text is ignored and left in the box.
    const QString name = typedPort_->text().trimmed();
    if (name.isEmpty())
        return;
    typedPort_->clear();
    // A name already listed is ticked rather than added a second time.
    if (!ports_->findItems(name, Qt::MatchExactly).isEmpty()) {
        ports_->findItems(name, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        return;
    }
    auto* item = new QListWidgetItem(name, ports_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
}

// Port choices and Start are usable only while stopped; Stop and the serial box only while
// running.
void ProductionStationDialog::ShowRunning(bool running)
{
    ports_->setEnabled(!running);
    typedPort_->setEnabled(!running);
    addPort_->setEnabled(!running);
    start_->setEnabled(!running);
    stop_->setEnabled(running);
    serial_->setEnabled(running);
}

bool ProductionStationDialog::StartStation()
{
    // station_ stays set until allDone, so this also refuses a start while the previous station is
    // still stopping.
    if (station_)
        return false;
    QStringList chosen;
    for (int i = 0; i < ports_->count(); ++i)
        if (ports_->item(i)->checkState() == Qt::Checked)
            chosen << ports_->item(i)->text();
    // With nothing ticked no station is made, and the reason goes to the summary line.
    if (chosen.isEmpty()) {
        summary_->setText(QStringLiteral("Tick the ports of the boards to use."));
        return false;
    }

    station_ = std::make_unique<ProductionStation>(chosen, logFolder_);
    // setup runs before any signal is connected and before Start.
    if (setup_)
        setup_(*station_);
    // Resetting to zero first drops the previous run's items and gauges before the new rows are
    // filled.
    boards_->setRowCount(0);
    boards_->setRowCount(int(chosen.size()));
    for (int row = 0; row < chosen.size(); ++row) {
        boards_->setItem(row, kColPort, new QTableWidgetItem(chosen[row]));
        boards_->setItem(row, kColSerial, new QTableWidgetItem);
        boards_->setItem(row, kColState, new QTableWidgetItem(QStringLiteral("Idle")));
        boards_->setItem(row, kColResult, new QTableWidgetItem);
        auto* gauge = new QProgressBar(boards_);
        gauge->setTextVisible(false);
        gauge->setValue(0);
        boards_->setCellWidget(row, kColGauge, gauge);
    }
    // The gauge is looked up in the table each time it is needed, because each row's progress bar
    // is a cell widget owned by the table.
    auto gaugeOf = [this](int row) { return static_cast<QProgressBar*>(boards_->cellWidget(row, kColGauge)); };

    ProductionStation* s = station_.get();
    connect(s, &ProductionStation::boardStarted, this, [this, gaugeOf](int row, const QString& serial) {
        boards_->item(row, kColSerial)->setText(serial);
        boards_->item(row, kColState)->setText(QStringLiteral("Started"));
        gaugeOf(row)->setValue(0);
    });
    connect(s, &ProductionStation::boardState, this,
            [this](int row, const QString& text) { boards_->item(row, kColState)->setText(text.trimmed()); });
    connect(s, &ProductionStation::boardGaugeRange, this, [gaugeOf](int row, int lo, int hi) {
        // hi is raised to at least lo+1. For example, (0,0), which would turn the bar into a busy
        // indicator, becomes 0..1.
        gaugeOf(row)->setRange(lo, std::max(lo + 1, hi));
    });
    connect(s, &ProductionStation::boardGauge, this, [gaugeOf](int row, int position) {
        QProgressBar* g = gaugeOf(row);
        g->setValue(qBound(g->minimum(), position, g->maximum())); // beyond the range: a full bar
    });
    connect(s, &ProductionStation::boardMessage, this, [this](int row, const QString& text) {
        // Only the first line, trimmed, goes into the state cell; the full message stays available
        // as its tooltip.
        boards_->item(row, kColState)->setText(text.section(QLatin1Char('\n'), 0, 0).trimmed());
        boards_->item(row, kColState)->setToolTip(text);
    });
    connect(s, &ProductionStation::pagerFinished, this, &ProductionStationDialog::OnFinished);
    connect(s, &ProductionStation::scanRefused, this, [this](const QString& serial, const QString& reason) {
        // A refusal is kept as the note appended to the summary until the next scan or start
        // clears it.
        lastNote_ = QStringLiteral("%1 refused: %2").arg(serial, reason);
        UpdateSummary();
    });
    connect(s, &ProductionStation::allDone, this, [this] {
        // Stopped: the workers end with the station.
        station_.release()->deleteLater();
        ShowRunning(false);
        for (int row = 0; row < boards_->rowCount(); ++row)
            boards_->item(row, kColState)->setText(QStringLiteral("Stopped"));
    });
    // Start is called only after every connection is made, so the rows are ready for the station's
    // first signals.
    station_->Start();
    lastNote_.clear();
    ShowRunning(true);
    UpdateSummary();
    // The focus goes to the serial box so the first scan lands there without a click.
    serial_->setFocus(Qt::OtherFocusReason);
    return true;
}

void ProductionStationDialog::StopStation()
{
    if (!station_)
        return;
    // The port controls stay locked here; the allDone handler unlocks them once the workers have
    // ended.
    station_->CancelAll();
    station_->EndOfInput();
    serial_->setEnabled(false);
    stop_->setEnabled(false);
}

void ProductionStationDialog::ScanSerial(const QString& serial)
{
    // Ignored while stopped and for blank text. The untrimmed text is what reaches the station.
    if (!station_ || serial.trimmed().isEmpty())
        return;
    lastNote_.clear();
    // Each scan takes a fresh configuration from base_, or a Session on the log folder when base_
    // is empty, so the main window's current settings apply to the next board.
    station_->Scan(serial, base_ ? base_() : Session(logFolder_));
    UpdateSummary();
}

void ProductionStationDialog::OnFinished(const PagerOutcome& o)
{
    const int row = o.board;
    boards_->item(row, kColSerial)->setText(QString());
    boards_->item(row, kColState)->setText(QStringLiteral("Idle"));
    // The result reads time, serial, text and seconds to one decimal; for example, elapsedMs 12345
    // gives "12.3 s".
    boards_->item(row, kColResult)->setText(QStringLiteral("%1  %2  %3  %4 s")
                                                .arg(o.run.finishedAt.toString(QStringLiteral("HH:mm:ss")), o.run.serial,
                                                     o.run.text)
                                                .arg(double(o.run.elapsedMs) / 1000.0, 0, 'f', 1));
    // A success is set back to the palette's text colour, so red from an earlier failure on the
    // row does not stick.
    boards_->item(row, kColResult)->setForeground(o.succeeded() ? palette().text() : QBrush(Qt::red));
    static_cast<QProgressBar*>(boards_->cellWidget(row, kColGauge))->setValue(0);
    UpdateSummary();
}

void ProductionStationDialog::UpdateSummary()
{
    // While stopped, the summary keeps its last text, such as the prompt from StartStation.
    if (!station_)
        return;
    QString text = station_->SummaryText();
    // The waiting count is added only when it is positive.
    if (station_->Waiting() > 0)
        text += QStringLiteral(", %1 waiting").arg(station_->Waiting());
    if (!lastNote_.isEmpty())
        text += QStringLiteral(" — ") + lastNote_;
    summary_->setText(text);
}

void ProductionStationDialog::closeEvent(QCloseEvent* event)
{
    // Closing the window stops the station; the pagers in progress are
    // cancelled (and reported failed, to be scanned again).
    StopStation();
    // The event is not ignored, so the window closes while the station winds down and allDone
    // cleans up.
    QDialog::closeEvent(event);
}

} // namespace nq
