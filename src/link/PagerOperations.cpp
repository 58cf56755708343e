/*
 * Runs the Write, Read, Verify and production operations as straight sequences of blocking link
 * calls, reporting every step through the view. Each operation works on the session's image in
 * place: it checks the board, opens the progress window, reads the pager's header and serial area,
 * then moves memory in blocks. Every exit closes the port and the progress window. Port errors are
 * caught and routed through EndOnCommError. counter_, gauge_ and progressOpen_ are shared by the
 * helpers, so each operation resets counter_ before its block loop and clears progressOpen_
 * wherever it closes the window.
 */
#include "PagerOperations.h"

#include "Battery.h"
#include "Bookkeeping.h"
#include "DecoderTiming.h"
#include "ImageLayout.h"
#include "ProductionLog.h"
#include "SerialNumber.h"
#include "WholeFile.h"

#include <QDir>

#include <algorithm>

namespace nq {

namespace {

const QString kStatusReadVersion = QStringLiteral("  Read Version ......");
const QString kStateReadVersion = QStringLiteral("Read Version ...");

// First address after the serial-number area; Write resumes sending here after skipping that area.
constexpr int kSecondPassStart = layout::kSerialArea + layout::kSerialAreaSize; // 432
constexpr int kWriteGaugeMax = 4628;

} // namespace

// Each enumerator has its own case; the names are lower-case phrases for logs and the command
// line.
QString ResultName(OperationResult result)
{
    switch (result) {
    case OperationResult::Success: return QStringLiteral("success");
    case OperationResult::BoardNotResponding: return QStringLiteral("board not responding");
    case OperationResult::SoftwareVersionReadFailed: return QStringLiteral("software version read failed");
    case OperationResult::FirmwareVersionReadFailed: return QStringLiteral("firmware version read failed");
    case OperationResult::SerialReadFailed: return QStringLiteral("serial number read failed");
    case OperationResult::SerialChecksumError: return QStringLiteral("serial number checksum error");
    case OperationResult::WriteFailed: return QStringLiteral("write failed");
    case OperationResult::VerifyFailed: return QStringLiteral("verify failed");
    case OperationResult::ReadFailed: return QStringLiteral("read failed");
    case OperationResult::ImageChecksumError: return QStringLiteral("image checksum error");
    case OperationResult::PortError: return QStringLiteral("port error");
    case OperationResult::LogNotCreated: return QStringLiteral("log not created");
    case OperationResult::ModelRefused: return QStringLiteral("single-channel pager refused");
    }
    // Reached only for a value outside the enumerators, which then has an empty name.
    return QString();
}

// A failure with a message uses that message's first line, so "The Board is not responding !
// \nPlease check ..." gives "The Board is not responding !". Success ignores any message and uses
// the last state text, so " Write Success !" gives "Write Success !". When the chosen text is
// blank, the short name is used instead.
QString ResultText(OperationResult result, const QString& firstMessage, const QString& lastState)
{
    const QString text = result != OperationResult::Success && !firstMessage.isEmpty()
                             ? firstMessage.section(QLatin1Char('\n'), 0, 0).trimmed()
                             : lastState.trimmed();
    return text.isEmpty() ? ResultName(result) : text;
}

QString PortErrorMessage(const ECommError& error)
{
    // The system error is appended only when non-zero, so code 10 with system error 0 ends right
    // after the code's text and a full stop.
    QString text = QStringLiteral("Serial port error %1: %2").arg(error.code()).arg(CommErrorText(error.code()));
    if (error.systemError() != 0)
        text += QStringLiteral(" (system error %1)").arg(error.systemError());
    return text + QLatin1Char('.');
}

// image_ is bound once to the session's image; every operation reads and rewrites that same
// object, not a copy.
PagerOperations::PagerOperations(ProgrammerLink& link, OperationView& view, Session& session)
    : link_(link), view_(view), session_(session), image_(session.image())
{
}

void PagerOperations::ApplyReceiverPresets()
{
    // The session writes the presets itself; the form, if set, only learns whether the narrow-band
    // ones were written.
    const ReceiverPresetResult written = session_.ApplyReceiverPresets();
    if (form_)
        form_->ReceiverPresetsWritten(written.narrowBandWritten);
}

// ---- frames with the progress counter ----------------------------------------

void PagerOperations::SetGauge(int position)
{
    gauge_ = position;
    view_.SetGaugePosition(position);
}

// Adds the frame's address, not its length, so the counter grows quickly. In Read it starts at
// 128, so the block at 0 makes it 128 and the block at 128 makes it 256.
void PagerOperations::Count(int address)
{
    counter_ += address;
    SetGauge(counter_);
}

// The counter advances before the frame is sent, so a failed read still counts.
bool PagerOperations::Read(std::span<uint8_t> out, int address, int count)
{
    Count(address);
    return link_.ReadMemory(out, address, count);
}

bool PagerOperations::WriteBlock(int address, int count)
{
    Count(address);
    return link_.WriteMemory(image_, address, count);
}

bool PagerOperations::VerifyBlock(int address, int count)
{
    Count(address);
    return link_.VerifyMemory(image_, address, count);
}

// ---- steps shared by the operations -------------------------------------------

bool PagerOperations::BoardCheck(const QString& readyText, bool portToldBefore)
{
    // The window stays disabled when the check succeeds; each operation enables it again on its
    // own exits.
    view_.SetMainWindowEnabled(false);
    view_.SetStatusText(optext::kBoardTesting);
    if (link_.CheckBoard())
        return true;
    // The port is closed before the messages, so it is free while the modal boxes wait.
    link_.ClosePort();
    // A port this user may not open is not a silent board: say so first.
    if (const QString refusal = link_.PortRefusalText(); !refusal.isEmpty() && !portToldBefore)
        view_.ShowMessage(refusal);
    // The silent-board message is shown whether or not a refusal was shown before it.
    view_.ShowMessage(optext::kSilentBoard);
    view_.SetStatusText(readyText);
    view_.SetMainWindowEnabled(true);
    return false;
}

// The failure exit of the header and serial-number steps.
void PagerOperations::FailEarly(const QString& message)
{
    link_.ClosePort();
    view_.ShowMessage(message);
    view_.SetStatusText(optext::kReady5);
    // Closing the progress window also enables the main window, so this exit needs no separate
    // SetMainWindowEnabled.
    progressOpen_ = false;
    view_.CloseProgressWindow();
}

void PagerOperations::OpenProgress()
{
    // Recorded so that EndOnCommError closes the window only when an operation actually opened it.
    progressOpen_ = true;
    view_.OpenProgressWindow();
}

// lblVersion from the header just read.
void PagerOperations::ShowFirmwareVersion()
{
    view_.SetVersionText(QString::fromStdString(FirmwareVersionText(header_)));
    view_.SetVersionVisible(true);
}

// Shows "Read Version ..." and reads 16 header bytes; a failure ends the
// operation with failMessage.
bool PagerOperations::ReadHeader(int address, const QString& failMessage)
{
    view_.SetStateText(kStateReadVersion);
    view_.SetStatusText(kStatusReadVersion);
    if (Read(header_, address, 16))
        return true;
    // A failed header read leaves no stale firmware label behind.
    view_.SetVersionVisible(false);
    view_.SetVersionText(QString());
    FailEarly(failMessage);
    return false;
}

// Success means: go on with the operation.
OperationResult PagerOperations::SerialNumberStep()
{
    view_.SetStateText(QStringLiteral("Read Serial No. ..."));
    view_.SetStatusText(QStringLiteral("  Read Serial No. ......"));
    // Cleared first so that nothing from an earlier operation survives a partial read.
    pagerSerial_.fill(0xFF);
    if (!Read(pagerSerial_, layout::kSerialArea, layout::kSerialAreaSize)) {
        FailEarly(QStringLiteral("Read Serial No. Fail !"));
        return OperationResult::SerialReadFailed;
    }
    // pagerSerial_ keeps the blank bytes just read; Write later uses them to compute the checksum.
    if (SerialAreaIsBlank(pagerSerial_))
        return OperationResult::Success; // no serial number: the image keeps its own area
    if (!SerialSumMatches(pagerSerial_)) {
        FailEarly(QStringLiteral("Serial No. Checksum Error !"));
        return OperationResult::SerialChecksumError;
    }
    // Only a valid area reaches the session, the serial box and the receiver presets.
    session_.TakePagerSerialArea(pagerSerial_);
    view_.SetSerialNumberText(SerialNumberText(pagerSerial_));
    ApplyReceiverPresets();
    return OperationResult::Success;
}

// A port error ends the operation the way its failure exits do, so that the
// window is usable again and the port is free.
OperationResult PagerOperations::EndOnCommError(const ECommError& error)
{
    // The close is tried before the message, and a second error from it is swallowed.
    try {
        link_.ClosePort();
    } catch (const ECommError&) {
        // The port is already in trouble; the message below reports the first error.
    }
    view_.ShowMessage(PortErrorMessage(error));
    view_.SetStatusText(optext::kReady6);
    // The progress window is closed only when it is open, because a port error can come before
    // OpenProgress.
    if (progressOpen_) {
        progressOpen_ = false;
        view_.CloseProgressWindow();
    }
    view_.SetMainWindowEnabled(true);
    return OperationResult::PortError;
}

// ---- Write --------------------------------------------------------------------

OperationResult PagerOperations::Write()
{
    try {
        // The stamp is applied before anything is sent, including on runs that later fail.
        StampProgrammerVersion(image_);
        if (!link_.Connected())
            link_.OpenSelectedPort();
        // Passes true because this operation opened the port before the check, unlike Read and
        // Verify.
        if (!BoardCheck(optext::kReady6, true))
            return OperationResult::BoardNotResponding;

        view_.SetVersionText(QString());
        OpenProgress();
        // The pager's checksum, model string and stamp: only its answer counts.
        if (!ReadHeader(layout::kChecksum, QStringLiteral("Read Software Version Fail !")))
            return OperationResult::SoftwareVersionReadFailed;

        // This read overwrites header_, so only the bytes from address 0 go on to the label and
        // the image.
        if (!ReadHeader(layout::kHeader, QStringLiteral("Read Firmware Version Fail !")))
            return OperationResult::FirmwareVersionReadFailed;
        ShowFirmwareVersion();
        image_.CopyFrom(header_); // the image always goes back with the pager's own header
        SetGauge(0);

        if (const OperationResult serial = SerialNumberStep(); serial != OperationResult::Success)
            return serial;

        view_.SetGaugeRange(0, kWriteGaugeMax);
        SetGauge(0);
        view_.SetGaugeVisible(true);
        view_.SetStateText(QStringLiteral("Write Now ......"));
        view_.SetStatusText(QStringLiteral("  Write Now ......"));

        // The serial-number area is never sent, so the checksum must cover
        // what the pager will hold there: its own area, which differs from
        // the image's when the pager has no serial number.
        PagerImage asHeld = image_;
        StoreSerialArea(asHeld, pagerSerial_);
        // The checksum goes into the image itself, with the image's own serial area left
        // unchanged.
        image_.setU16(layout::kChecksum, ImageChecksumOf(asHeld.bytes()));

        link_.PurgePort();
        // With 32-byte blocks the counter runs 32, 64 for the block at 32, then 160 and 224 for
        // the block at 64, while the gauge is set between frames to gauge_ plus the block length.
        counter_ = 32;
        OperationResult result = OperationResult::Success;
        // Writes and then verifies each block; the first failure records its result and ends the
        // pass.
        auto pass = [&](int first, int end, int blockMax) {
            for (int address = first; address < end; address += blockMax) {
                const int length = std::min(blockMax, end - address);
                if (!WriteBlock(address, length)) {
                    result = OperationResult::WriteFailed;
                    return false;
                }
                if (!VerifyBlock(address, length)) {
                    result = OperationResult::VerifyFailed;
                    return false;
                }
                SetGauge(gauge_ + length);
            }
            return true;
        };
        // The first pass covers 0..415 in 13 blocks of 32. The second runs only if the first
        // succeeded, covering 432..1439 in 64-byte blocks, with the last block 1392..1439 only 48
        // bytes. The serial area 416..431 is never sent.
        if (pass(0, layout::kSerialArea, 32))
            pass(kSecondPassStart, kImageSize, 64);

        view_.SetStateText(result == OperationResult::Success       ? QStringLiteral(" Write Success !")
                           : result == OperationResult::WriteFailed ? QStringLiteral(" Write Fail !")
                                                                    : QStringLiteral(" Verify Fail !"));
        // Keeps the result text on screen for 600 ms, with events still processed, before the
        // window closes.
        link_.PauseWithMessages(kWritePauseMs);
        link_.ClosePort();
        SetGauge(0);
        progressOpen_ = false;
        view_.CloseProgressWindow();
        view_.SetMainWindowEnabled(true);
        view_.SetStatusText(optext::kReady6);
        return result;
    } catch (const ECommError& error) {
        return EndOnCommError(error);
    }
}

// ---- Read ---------------------------------------------------------------------

OperationResult PagerOperations::Read()
{
    // Cleared at the start so that FileLost reflects only this Read.
    fileLost_ = false;
    try {
        view_.SetVersionText(QString());
        view_.SetVersionVisible(false);
        // Unlike Write, the board is checked before the port is opened here, so a refused port is
        // reported from inside BoardCheck.
        if (!BoardCheck(optext::kReady5))
            return OperationResult::BoardNotResponding;
        if (!link_.Connected())
            link_.OpenSelectedPort();

        OpenProgress();
        if (!ReadHeader(layout::kHeader, QStringLiteral("Read Firmware Version Fail !")))
            return OperationResult::FirmwareVersionReadFailed;
        image_.CopyFrom(header_);
        ShowFirmwareVersion();
        SetGauge(0);

        if (const OperationResult serial = SerialNumberStep(); serial != OperationResult::Success)
            return serial;

        SetGauge(0);
        view_.SetGaugeVisible(true);
        view_.SetGaugeRange(0, kImageSize);
        view_.SetStatusText(QStringLiteral("  Read Now ......"));
        view_.SetStateText(QStringLiteral(" Read Now ......"));

        // The buffer covers the full 1536 bytes because 128-byte reads from 0 while below 1440 end
        // with the block 1408..1535, twelve reads in all.
        std::array<uint8_t, kPagerMemorySize> buffer{};
        link_.PurgePort();
        counter_ = 128;
        OperationResult result = OperationResult::Success;
        for (int address = 0; address < kImageSize; address += 128) {
            if (!Read(std::span(buffer).subspan(address, 128), address, 128)) {
                result = OperationResult::ReadFailed;
                break;
            }
            // The gauge is set to the block's address plus 130, so after the last block at 1408 it
            // reads 1538, beyond the 0..1440 range, which shows a full bar.
            SetGauge(address + 130);
        }

        if (result == OperationResult::ReadFailed) {
            view_.SetStateText(QStringLiteral("  Read Fail !"));
        } else if (ImageChecksumPasses(buffer)) {
            view_.SetStateText(QStringLiteral(" Read Success !"));
        } else {
            result = OperationResult::ImageChecksumError;
            view_.SetGaugeVisible(false);
            SetGauge(0);
            view_.SetStateText(QStringLiteral("Checksum Error !"));
        }

        // The pause comes before the port is closed and the window hidden, so the result stays
        // readable.
        link_.PauseWithMessages(kReadVerifyPauseMs);
        link_.ClosePort();
        SetGauge(0);
        progressOpen_ = false;
        view_.CloseProgressWindow();

        // A failed read leaves both the image and the dump untouched; only a bad checksum dumps,
        // and only a full success replaces the image.
        if (result == OperationResult::ImageChecksumError) {
            WriteErrorDump(buffer);
        } else if (result == OperationResult::Success) {
            FillUnsetToneDurations(buffer);
            // Only the first 1440 bytes become the working image; the rest of the buffer is
            // dropped.
            image_.CopyFrom(std::span(buffer).first(kImageSize));
            if (form_)
                form_->ImageReplaced();
        }
        view_.SetMainWindowEnabled(true);
        view_.SetStatusText(optext::kReady6);
        return result;
    } catch (const ECommError& error) {
        return EndOnCommError(error);
    }
}

// The whole 1536 bytes as received, so that a bad pager can be examined;
// written whole or not at all (an earlier dump then stays as it was).
void PagerOperations::WriteErrorDump(std::span<const uint8_t> buffer)
{
    // The dump goes to the folder that was current at start-up, not to the present working folder.
    const QString path = QDir(view_.StartupFolder()).filePath(QString::fromLatin1(kErrorDumpName));
    const WholeFileResult written =
        WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size())));
    // A failed write is reported once and marked in fileLost_; the operation's result stays the
    // checksum error.
    if (!written.ok) {
        fileLost_ = true;
        view_.ShowMessage(QStringLiteral("Can't write the file %1.\n%2").arg(QDir::toNativeSeparators(path), written.error));
    }
}

// ---- Verify -------------------------------------------------------------------

OperationResult PagerOperations::Verify()
{
    try {
        if (!BoardCheck(optext::kReady6))
            return OperationResult::BoardNotResponding;
        if (!link_.Connected())
            link_.OpenSelectedPort();

        // Verify reads no header and no serial area; it compares the working image as it stands.
        view_.SetGaugeRange(0, kImageSize);
        SetGauge(0);
        OpenProgress();
        view_.SetStateText(QStringLiteral("Verify Now ......"));
        view_.SetStatusText(QStringLiteral("  Verify Now ......"));

        counter_ = 128;
        link_.PurgePort();
        OperationResult result = OperationResult::Success;
        for (int address = 0; address < kImageSize; address += 128) {
            // The last block is cut to the image end: address 1408 compares only 32 bytes, so
            // 1440..1535 are never checked.
            if (!VerifyBlock(address, std::min(128, kImageSize - address))) {
                result = OperationResult::VerifyFailed;
                break;
            }
            SetGauge(address + 130);
        }

        if (result == OperationResult::Success) {
            view_.SetStateText(QStringLiteral(" Verify Success !"));
        } else {
            SetGauge(0);
            view_.SetGaugeVisible(false);
            view_.SetStateText(QStringLiteral("  Verify Fail !"));
        }

        link_.PauseWithMessages(kReadVerifyPauseMs);
        link_.ClosePort();
        // The gauge hidden by a failure is made visible again before the window is reset.
        view_.SetGaugeVisible(true);
        SetGauge(0);
        progressOpen_ = false;
        view_.CloseProgressWindow();
        view_.SetMainWindowEnabled(true);
        view_.SetStatusText(optext::kReady6);
        return result;
    } catch (const ECommError& error) {
        return EndOnCommError(error);
    }
}

// ---- Production run -------------------------------------------------------------

OperationResult PagerOperations::ProgramWithSerial(const QString& serialNumber)
{
    // Surrounding blanks are removed before the serial is stored and logged. The Latin-1 bytes
    // become the image's serial area before the log or port is touched.
    const QString serial = serialNumber.trimmed();
    StoreSerialArea(image_, SerialAreaFromText(serial.toLatin1()));

    fileLost_ = false;
    ProductionLog log;
    // The log is opened first, so a day's log that cannot be created stops the run before the port
    // is used.
    switch (log.Open(view_.StartupFolder(), now_().date())) {
    case ProductionLog::OpenResult::NotCreated:
        view_.ShowMessage(QStringLiteral("Save Error!"));
        return OperationResult::LogNotCreated;
    case ProductionLog::OpenResult::NotOpened:
        // A log that cannot be opened does not stop production; the line
        // is reported as lost when it is due.
    case ProductionLog::OpenResult::Opened:
        break;
    }
    try {
        // The log stays open through the run; RunProduction appends its line and closes it.
        return RunProduction(serial, log);
    } catch (const ECommError& error) {
        return EndOnCommError(error);
    }
}

OperationResult PagerOperations::RunProduction(const QString& serial, ProductionLog& log)
{
    // Production checks the board itself rather than through BoardCheck: a failure shows no
    // port-refusal text and returns the focus to the serial box.
    StampProgrammerVersion(image_);
    view_.SetMainWindowEnabled(false);
    view_.SetStatusText(optext::kBoardTesting);
    if (!link_.Connected())
        link_.OpenSelectedPort();
    if (!link_.CheckBoard()) {
        link_.ClosePort();
        view_.ShowMessage(optext::kSilentBoard);
        view_.SetStatusText(optext::kReady6);
        view_.SetMainWindowEnabled(true);
        view_.FocusSerialNumber();
        return OperationResult::BoardNotResponding;
    }

    view_.SetVersionText(QString());
    OpenProgress();
    if (!ReadHeader(layout::kChecksum, QStringLiteral("Read Software Version Fail !")))
        return OperationResult::SoftwareVersionReadFailed;
    // The version stamp is taken from the first header read, at its offset within the 16 bytes
    // read from the checksum address, before the next read overwrites header_.
    UpgradeBatteryGaugeForStamp(image_, header_[layout::kVersionStamp - layout::kChecksum],
                                header_[layout::kVersionStamp - layout::kChecksum + 1]);

    // The gauge is hidden while the 16 firmware bytes are read.
    view_.SetGaugeRange(0, 16);
    view_.SetGaugeVisible(false);
    if (!ReadHeader(layout::kHeader, QStringLiteral("Read Firmware Version Fail !"))) {
        view_.FocusSerialNumber();
        return OperationResult::FirmwareVersionReadFailed;
    }
    ShowFirmwareVersion();

    // A pager counts as single-channel when its flag byte is 0xFE or its firmware number is 500 or
    // more.
    const bool singleChannelPager = header_[layout::kOneChannelFlag] == 0xFE || FirmwareVersionNumber(header_) >= 500;
    // The run is refused only when such a pager meets an image whose one-channel copy byte is
    // 0xFF. The session is then switched to one channel so that the next scan can go ahead.
    if (singleChannelPager && image_.byte(layout::kOneChannelFlagCopy) == 0xFF) {
        link_.ClosePort();
        view_.ShowMessage(QStringLiteral("You cannot turn your single channel pager into a 2-channel scan-capable model!"));
        view_.SetStatusText(optext::kReady5);
        progressOpen_ = false;
        view_.CloseProgressWindow();
        const OneChannelEffects effects = session_.SwitchOneChannel(true);
        if (form_)
            form_->OneChannelSwitched(effects);
        view_.FocusSerialNumber();
        return OperationResult::ModelRefused;
    }

    // The pager's header goes into the image only after the model check has passed.
    image_.CopyFrom(header_);
    view_.SetGaugeRange(0, kWriteGaugeMax);
    SetGauge(0);
    view_.SetGaugeVisible(true);
    view_.SetStateText(QStringLiteral("Write Now ......"));
    view_.SetStatusText(QStringLiteral("  Write Now ......"));

    // Production always programs the presets of an unlisted serial number.
    session_.KnownSerialGroup = false;
    ApplyReceiverPresets();
    // The serial sum and the image checksum are stored after the presets, so they count any bytes
    // the presets changed.
    StoreSerialSum(image_);
    ComputeImageChecksum(image_);

    link_.PurgePort();
    // A single pass sends everything 0..1439, including the serial area, in 128-byte blocks; the
    // last block, at 1408, is 32 bytes.
    counter_ = 128;
    OperationResult result = OperationResult::Success;
    for (int address = 0; address < kImageSize; address += 128) {
        const int length = std::min(128, kImageSize - address);
        if (!WriteBlock(address, length)) {
            result = OperationResult::WriteFailed;
            break;
        }
        if (!VerifyBlock(address, length)) {
            result = OperationResult::VerifyFailed;
            break;
        }
        // The gauge always moves by 128, even for the short last block.
        SetGauge(gauge_ + 128);
    }
    const QString resultText = result == OperationResult::Success       ? QStringLiteral(" Write Success !")
                               : result == OperationResult::WriteFailed ? QStringLiteral(" Write Fail !")
                                                                        : QStringLiteral(" Verify Fail !");
    view_.SetStateText(resultText);

    // One write per line, on the disk's way before the run reports its
    // result, so a line is either in the log whole or reported lost.
    const QDateTime at = now_();
    // Gives for example "2024-05-01 09:30:00  Serial No. = 12345  Write Success !" followed by CR
    // LF, with the result text's leading blank trimmed.
    const QByteArray line = QStringLiteral("%1  Serial No. = %2  %3\r\n")
                                .arg(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), serial, resultText.trimmed())
                                .toLatin1();
    const bool logged = log.AppendLine(line);
    // The log is closed right after its one line, whether or not the append worked.
    log.Close();
    if (!logged) {
        fileLost_ = true;
        view_.ShowMessage(QStringLiteral("The line for serial No. %1 could not be written to the log %2.")
                              .arg(serial, QDir::toNativeSeparators(log.Path())));
    }

    // The pause of 500 ms keeps the result visible before the port is closed.
    link_.PauseWithMessages(kProductionPauseMs);
    link_.ClosePort();
    progressOpen_ = false;
    view_.CloseProgressWindow();
    // The focus returns to the serial box so the next serial number can be scanned at once.
    view_.FocusSerialNumber();
    view_.SetStatusText(optext::kReady6);
    return result;
}

} // namespace nq
