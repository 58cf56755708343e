/*
 * Opens, saves and restores the working pager image as .tbl files for the window. TblFileCommands
 * holds references to the working and factory images and to the message and dialog sinks. Through
 * hooks it asks the window to refresh from the image, set its caption, show or hide the firmware
 * label and timing unit, and read or reset One Channel and the switch settings. Each chosen path
 * is made absolute and its folder becomes the current folder, so the bare default file name
 * resolves there. saveName_ records where SaveTbl writes: the Save As path, or the default name
 * after a restore.
 */
#include "TblFileCommands.h"

#include "Bookkeeping.h"
#include "ImageLayout.h"
#include "ProgramIdentity.h"
#include "TblFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace nq {

namespace {

const QString kFileErrorCaption = QStringLiteral("File Error");
const QString kOpenErrorText =
    QStringLiteral("Can't perform one of the following file operations: Open, Seek, Read, Close.");
const QString kSaveErrorText =
    QStringLiteral("Can't perform one of the following file operations: Create, Write, Close.");
const QString kNoSaveNameText =
    QStringLiteral("There is no file name to save to. Use \"Save As ...\" to choose a file.");
const QString kDefaultFileQuestion = QStringLiteral(
    "Click OK will save all changes to the default file.\n"
    "This will change all the default values and automatically loaded up by NQ310Pro programming software in the future.");
const QString kRestoreQuestion = QStringLiteral(
    "It will restore all the settings to the factory-default settings and your setting will be lost.");

// Bytes 352..355 (modes of SW-A..SW-D) of a restored image.
constexpr std::array<uint8_t, 4> kOneChannelSwitchFunctions{0x40, 0x20, 0x21, 0x21};
// Switch mode bytes written by a restore when One Channel is off.
constexpr std::array<uint8_t, 4> kMultiChannelSwitchFunctions{0x52, 0x22, 0x21, 0x25};
// Value written to both One Channel flag bytes; kOneChannelOff is the value used when it is off.
constexpr uint8_t kOneChannelOn = 254;
constexpr uint8_t kOneChannelOff = 255;

QString WindowTitle() { return QString::fromStdString(ProgramTitle()); }

} // namespace

// The title and the path are separated by two spaces, with the path in brackets.
QString CaptionWithFile(const QString& title, const QString& path)
{
    return QStringLiteral("%1  [%2]").arg(title, path);
}

TblFileCommands::TblFileCommands(PagerImage& image, PagerImage& factoryImage, MessageSink& messages,
                                 FileDialogs& dialogs, QString startupFolder, TblFileHooks hooks)
    : image_(image)
    , factory_(factoryImage)
    , messages_(messages)
    , dialogs_(dialogs)
    , startupFolder_(std::move(startupFolder))
    , hooks_(std::move(hooks))
{
    // Every hook except fileUsed must be set; fileUsed is optional and is checked at each use.
    Q_ASSERT(hooks_.refreshFromImage && hooks_.setCaption && hooks_.showFirmwareLabel
             && hooks_.hideFirmwareLabel && hooks_.showTimingUnit && hooks_.isOneChannel
             && hooks_.resetChannelStepsF1F2 && hooks_.setRememberedSwitchModes);
}

// Shows a dialog; a confirmed choice makes its folder the current folder, as
// the user's platform dialogs do, because bare names (the default file, the
// backup) are resolved against it. Returns the absolute path or empty.
QString TblFileCommands::AskPath(bool save)
{
    return TakePath(save ? dialogs_.AskSavePath(startupFolder_) : dialogs_.AskOpenPath(startupFolder_));
}

QString TblFileCommands::TakePath(const QString& chosen)
{
    // A cancelled dialog yields empty text and leaves the current folder unchanged.
    if (chosen.isEmpty())
        return {};
    const QFileInfo info(chosen);
    const QString absolute = info.absoluteFilePath(); // before the current folder moves
    QDir::setCurrent(info.absolutePath());
    return absolute;
}

bool TblFileCommands::LoadInto(const QString& path)
{
    // Unlike ShowOpened, this copies the bytes as read and runs no display hooks; the caller
    // refreshes.
    const auto bytes = ReadTblFile(path);
    if (!bytes)
        return false;
    image_.CopyFrom(std::span(reinterpret_cast<const uint8_t*>(bytes->constData()), size_t(bytes->size())));
    return true;
}

void TblFileCommands::Used(const QString& path)
{
    if (hooks_.fileUsed)
        hooks_.fileUsed(QFileInfo(path).absoluteFilePath());
}

bool TblFileCommands::OpenTbl()
{
    const QString path = AskPath(false);
    // Short-circuits, so a cancelled dialog never reaches OpenTblFile.
    return !path.isEmpty() && OpenTblFile(path);
}

bool TblFileCommands::OpenTblFile(const QString& chosen)
{
    const QString path = TakePath(chosen);
    if (path.isEmpty())
        return false;
    const auto bytes = ReadTblFile(path);
    if (!bytes) {
        messages_.AskOkCancel(kOpenErrorText, kFileErrorCaption); // the answer changes nothing
        return false;
    }
    // The window is refreshed before fileUsed reports the path.
    ShowOpened(*bytes, path);
    Used(path);
    return true;
}

void TblFileCommands::ShowOpened(const QByteArray& bytes, const QString& path)
{
    // At most kImageSize bytes of the file are copied.
    image_.CopyFrom(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                              std::min(size_t(bytes.size()), size_t(kImageSize))));
    // The firmware label and the timing unit are set from the newly copied image before the full
    // refresh.
    hooks_.showFirmwareLabel(QString::fromStdString(FirmwareVersionText(image_.bytes())));
    hooks_.showTimingUnit(TimeUnitForImage(image_));
    hooks_.refreshFromImage();
    hooks_.setCaption(CaptionWithFile(WindowTitle(), QDir::toNativeSeparators(path)));
}

// Brings the checksum and the stamp up to date in the image (they stay so,
// whether or not the file can be written), then writes the file.
bool TblFileCommands::WriteTo(const QString& path)
{
    ComputeImageChecksum(image_);
    StampProgrammerVersion(image_);
    // An empty name, as saveName_ is after a cancelled Save As, brings a warning and writes
    // nothing.
    if (path.isEmpty()) {
        messages_.ShowMessage(kNoSaveNameText, kDefaultCaption, MessageIcon::Warning);
        return false;
    }
    const TblWriteResult result = WriteTblFile(path, image_);
    if (!result.ok) {
        // The message gives the path in native separators and, when present, the writer's own
        // error text.
        QString text = kSaveErrorText + QLatin1Char('\n') + QDir::toNativeSeparators(path);
        if (!result.error.isEmpty())
            text += QLatin1Char('\n') + result.error;
        messages_.ShowMessage(text, kFileErrorCaption, MessageIcon::Warning);
        return false;
    }
    Used(path);
    return true;
}

bool TblFileCommands::SaveTbl()
{
    // Only the bare name asks: a full path that happens to end in the same
    // name is an ordinary file.
    if (saveName_ == kDefaultTblName && !messages_.AskYesNo(kDefaultFileQuestion, kDefaultCaption))
        return false;
    // Reached only when the name is not the bare default name or the user answered Yes.
    return WriteTo(saveName_);
}

bool TblFileCommands::SaveTblAs()
{
    // Cleared first, so a cancelled dialog leaves SaveTbl with no name to write to.
    saveName_.clear();
    const QString path = AskPath(true);
    if (path.isEmpty())
        return false;
    // The name is kept even if the write fails, so the next SaveTbl tries this path again.
    saveName_ = path;
    if (!WriteTo(path))
        return false; // the caption keeps naming the file the image last came from or went to
    hooks_.setCaption(CaptionWithFile(WindowTitle(), QDir::toNativeSeparators(path)));
    return true;
}

bool TblFileCommands::LoadDefaultTbl()
{
    // A missing or unreadable default file leaves the image untouched and the window not
    // refreshed.
    if (!QFileInfo::exists(kDefaultTblName) || !LoadInto(kDefaultTblName))
        return false;
    hooks_.refreshFromImage();
    return true;
}

bool TblFileCommands::RestoreFactorySettings()
{
    if (!messages_.AskYesNo(kRestoreQuestion, kDefaultCaption))
        return false;

    ComputeImageChecksum(factory_);
    // SaveTbl now targets the default file, behind its Yes/No question.
    saveName_ = kDefaultTblName;
    hooks_.setCaption(WindowTitle());
    hooks_.resetChannelStepsF1F2();

    // Keep the unit's One Channel choice in the restored image.
    const bool oneChannel = hooks_.isOneChannel();
    // Both flag bytes get the same value: 254 when One Channel is on, 255 when off.
    const uint8_t flag = oneChannel ? kOneChannelOn : kOneChannelOff;
    factory_.setByte(layout::kOneChannelFlag, flag);
    factory_.setByte(layout::kOneChannelFlagCopy, flag);
    const auto& functions = oneChannel ? kOneChannelSwitchFunctions : kMultiChannelSwitchFunctions;
    for (int sw = 0; sw < 4; ++sw)
        factory_.setByte(layout::FunctionSwitchOffset(sw), functions[size_t(sw)]);
    // Only the set that matches the current mode gets its factory selections back; the other set
    // keeps what it remembered.
    if (oneChannel)
        hooks_.setRememberedSwitchModes(SwitchModeSet::OneChannel, kFactoryOneChannelModes);
    else
        hooks_.setRememberedSwitchModes(SwitchModeSet::MultiChannel, kFactoryMultiChannelModes);
    // Recomputed after the flag and switch bytes change, so the restored checksum covers them.
    ComputeImageChecksum(factory_);

    // The working image becomes a copy of the adapted factory image, and factory_ keeps those
    // changes as well.
    image_ = factory_;
    // The timing unit is shown as Ms50 and the firmware label is hidden, whatever the restored
    // bytes hold.
    hooks_.showTimingUnit(TimingUnit::Ms50);
    hooks_.refreshFromImage();
    hooks_.hideFirmwareLabel();
    return true;
}

} // namespace nq
