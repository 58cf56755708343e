#pragma once
// Write, Read and Verify of the working image, run synchronously against a
// ProgrammerLink and shown through an OperationView. The object lives as
// long as the window: the progress counter carries over between operations.

#include "ECommError.h"
#include "FormUpdates.h"
#include "OperationView.h"
#include "PagerImage.h"
#include "ProgrammerLink.h"
#include "Session.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace nq {

class ProductionLog;

enum class OperationResult {
    Success,
    BoardNotResponding,        // no answer to the board check
    SoftwareVersionReadFailed, // Write: header read at 496
    FirmwareVersionReadFailed, // header read at 0
    SerialReadFailed,
    SerialChecksumError,
    WriteFailed,               // a block write was not acknowledged
    VerifyFailed,              // a block read back differs (Write and Verify)
    ReadFailed,                // Read: a block read failed
    ImageChecksumError,        // Read: the image read fails its checksum
    PortError,                 // a port error ended the operation
    LogNotCreated,             // production run: the day's log could not be created
    ModelRefused,              // production run: single-channel pager, two-channel image
};

// Short name of a result, for logs and the command line.
QString ResultName(OperationResult result);

// How an operation ended, in the program's own words: the progress
// window's last text, or the first line of the message that ended it early;
// the result's short name when neither was shown.
QString ResultText(OperationResult result, const QString& firstMessage, const QString& lastState);

// The message shown when a port error ends an operation or a device test:
// "Serial port error 10: read from the port failed (system error 5)."
QString PortErrorMessage(const ECommError& error);

namespace optext {
inline const QString kReady6 = QStringLiteral("  Ready ......");
inline const QString kReady5 = QStringLiteral("  Ready .....");
inline const QString kBoardTesting = QStringLiteral("  Target board testing ......");
inline const QString kSilentBoard = QStringLiteral(
    "The Board is not responding ! \nPlease check your programer ready \nand COM port connect properly !");
} // namespace optext

class PagerOperations {
public:
    static constexpr int kWritePauseMs = 600;
    static constexpr int kReadVerifyPauseMs = 800;

    // The operations move the session's working image and keep its serial
    // group; the view shows what happens.
    PagerOperations(ProgrammerLink& link, OperationView& view, Session& session);
    // The session's form, told when a Read replaced the image, the receiver
    // presets were written or the session switched to one channel (nullptr:
    // no form; the session changes all the same).
    void SetForm(FormUpdates* form) { form_ = form; }

    // Stamps the version, takes the pager's header and valid serial number,
    // and sends the image in write-and-verify blocks (0..415, 432..1439).
    OperationResult Write();
    // Reads pager addresses 0..1535 and, if the image checksum passes, loads
    // 0..1439 into the working image. A failed checksum dumps the 1536 bytes
    // to "errtbl.tbl" in the startup folder.
    OperationResult Read();
    // Compares the pager's 0..1439 with the working image.
    OperationResult Verify();

    // The production run of a scanned serial number (at most 14 characters,
    // surrounding blanks removed): stores it at 416..431, writes and checks
    // the whole image including the serial-number area, and appends one line
    // to the day's log "yyyy-mm-dd.log" in the startup folder.
    OperationResult ProgramWithSerial(const QString& serialNumber);
    static constexpr int kProductionPauseMs = 500;
    // Local date and time for the log (the system's by default).
    void SetLocalClock(std::function<QDateTime()> now) { now_ = std::move(now); }

    // The running counter that the memory frames add their address to; the
    // gauge follows it before every frame.
    int ProgressCounter() const { return counter_; }

    // True when the last Read or production run could not write a file it
    // had to (the "errtbl.tbl" dump, the log line); the user has been told.
    bool FileLost() const { return fileLost_; }

    // Name of the dump a failed Read checksum produces.
    static constexpr const char* kErrorDumpName = "errtbl.tbl";

private:
    // portToldBefore: the operation opened the port itself first, and a
    // refused port has been reported then.
    bool BoardCheck(const QString& readyText, bool portToldBefore = false);
    bool ReadHeader(int address, const QString& failMessage);
    void OpenProgress();
    void ShowFirmwareVersion();
    OperationResult SerialNumberStep();
    void ApplyReceiverPresets();
    void FailEarly(const QString& message);
    OperationResult EndOnCommError(const ECommError& error);

    bool Read(std::span<uint8_t> out, int address, int count);
    bool WriteBlock(int address, int count);
    bool VerifyBlock(int address, int count);
    void Count(int address);
    void SetGauge(int position);

    void WriteErrorDump(std::span<const uint8_t> buffer);
    OperationResult RunProduction(const QString& serialNumber, ProductionLog& log);

    ProgrammerLink& link_;
    OperationView& view_;
    Session& session_;
    FormUpdates* form_ = nullptr;
    PagerImage& image_;
    std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTime(); };
    int counter_ = 0;
    int gauge_ = 0;
    bool progressOpen_ = false;
    bool fileLost_ = false;
    std::array<uint8_t, 16> header_{};
    std::array<uint8_t, 16> pagerSerial_{};
};

} // namespace nq
