#pragma once
// The File menu's commands on the working image: Open, Save, Save As, the
// default file loaded at start-up and the factory restore. The window owns
// the images and the widgets; it hands them in here by reference and through
// the hooks below, so the commands can be run and tested without the window.

#include "FileDialogs.h"
#include "MessageSink.h"
#include "PagerImage.h"

#include <QString>

#include <array>
#include <cstdint>
#include "Session.h"

#include <functional>

namespace nq {

// "<title>  [<path>]"
QString CaptionWithFile(const QString& title, const QString& path);

inline const QString kDefaultTblName = QStringLiteral("default.tbl");

// What the commands need from the main window. Every hook must be set.
struct TblFileHooks {
    std::function<void()> refreshFromImage;                 // RefreshFromImage
    std::function<void(const QString&)> setCaption;          // window caption
    std::function<void(const QString&)> showFirmwareLabel;   // lblVersion shown with this text
    std::function<void()> hideFirmwareLabel;                 // lblVersion hidden
    std::function<void(TimingUnit)> showTimingUnit;          // lbl100MS or lbl50MS to the front
    std::function<bool()> isOneChannel;                      // chkOneChannel checked
    std::function<void()> resetChannelStepsF1F2;             // ChannelStepHz of F1 and F2 := 12500
    // Sets the remembered selections of one set of SW-A..SW-D mode lists.
    std::function<void(SwitchModeSet, const SwitchModeSelections&)> setRememberedSwitchModes;
    // Optional: a file was opened or written (its absolute path).
    std::function<void(const QString&)> fileUsed;
};

class TblFileCommands {
public:
    // image: the working image; factoryImage: the built-in factory image (the
    // restore adapts it in place, and the changes stay for later restores);
    // startupFolder: where both dialogs start.
    TblFileCommands(PagerImage& image, PagerImage& factoryImage, MessageSink& messages,
                    FileDialogs& dialogs, QString startupFolder, TblFileHooks hooks);

    // "&Open": asks for a file and loads it. True when a file was loaded.
    bool OpenTbl();
    // Open without the dialog, for a file chosen another way (dropped on the
    // window, picked from the recent files): the file's folder becomes the
    // current folder, as a choice in the dialog makes it.
    bool OpenTblFile(const QString& path);
    // What Open does once the file's bytes are read (at most the image's
    // size of them): they replace the leading image bytes, then the firmware
    // label, the timing units, the refresh and the caption naming path.
    void ShowOpened(const QByteArray& bytes, const QString& path);
    // "&Save": writes to the remembered name, asking first when that is the
    // bare default file name. True when the file was written.
    bool SaveTbl();
    // "Save As ...": asks for a file, writes it, remembers it. True when written.
    bool SaveTblAs();
    // Start-up: loads "default.tbl" from the current folder if it is there
    // and readable, then refreshes. True when loaded; silent otherwise.
    bool LoadDefaultTbl();
    // "Restore all factory settings": after a Yes, the factory image adapted
    // to the One Channel choice becomes the working image. True when restored.
    bool RestoreFactorySettings();

    // The name Save writes to: "default.tbl" at start and after a restore,
    // empty during and after a cancelled Save As, else the chosen full path.
    const QString& SaveName() const { return saveName_; }

private:
    QString AskPath(bool save);
    static QString TakePath(const QString& chosen);
    void Used(const QString& path);
    bool LoadInto(const QString& path);
    bool WriteTo(const QString& path);

    PagerImage& image_;
    PagerImage& factory_;
    MessageSink& messages_;
    FileDialogs& dialogs_;
    QString startupFolder_;
    TblFileHooks hooks_;
    QString saveName_ = kDefaultTblName;
};

} // namespace nq
