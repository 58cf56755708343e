// The File menu commands run against a working image, a recording message
// sink and scripted dialogs, in a temporary folder of their own.

#include "Bookkeeping.h"
#include "FactoryImage.h"
#include "ImageLayout.h"
#include "ProgramIdentity.h"
#include "QtFileDialogs.h"
#include "RecordingMessageSink.h"
#include "ScriptedFileDialogs.h"
#include "SmallTmpfs.h"
#include "TblFile.h"
#include "TblFileCommands.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

using namespace nq;

namespace {

const QString kTitle = QStringLiteral("NQ310_5C V2.4.6");
// The yes/no text is compared word for word, so any change to the wording asked before saving to
// the bare default name must be made here too.
const QString kDefaultQuestion = QStringLiteral(
    "Click OK will save all changes to the default file.\n"
    "This will change all the default values and automatically loaded up by NQ310Pro programming software in the future.");
// The yes/no text RestoreFactorySettings asks before overwriting the image, also compared word for
// word.
const QString kRestoreQuestion = QStringLiteral(
    "It will restore all the settings to the factory-default settings and your setting will be lost.");

// A file that cannot be opened reads as the text "<missing>" rather than as nothing, so a missing
// file never compares equal to an empty or absent expected content.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// QVERIFY and QCOMPARE return only from this helper, so a failed write records a test failure
// while the calling test goes on with its next step.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Copies exactly kImageSize bytes from the image, the same length a saved file is expected to
// have.
QByteArray BytesOf(const PagerImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), kImageSize);
}

// A file of n bytes, byte i = (i * 7 + 3) mod 256, unlike any image content.
QByteArray Pattern(int n)
{
    QByteArray b(n, '\0');
    // Worked bytes: index 0 gives 3, index 1 gives 10, index 36 gives 255, and index 37 gives 262
    // & 0xFF = 6. The sequence keeps cycling through the byte values.
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + 3) & 0xFF);
    return b;
}

// The window side of the commands, as recorded calls.
struct WindowRecorder {
    // Counts refreshFromImage calls; the commands are expected to refresh once per successful
    // load.
    int refreshes = 0;
    // Each setCaption call in order, so a test can check both how many captions were set and their
    // text.
    QStringList captions;
    // Holds the last text shown. hideFirmwareLabel empties it, so has_value() tells whether the
    // label is visible.
    std::optional<QString> firmwareLabel; // shown text, nullopt = hidden
    // One entry per showTimingUnit call; timingUnitByFirmware expects exactly one entry per open.
    QList<TimingUnit> timingUnits;
    // The answer isOneChannel gives. A test sets it before a command that asks.
    bool oneChannel = false;
    int stepResets = 0;
    // One pair per setRememberedSwitchModes call: which set was chosen, and the selections stored
    // for it.
    QList<QPair<SwitchModeSet, SwitchModeSelections>> switchModes;

    TblFileHooks Hooks()
    {
        TblFileHooks h;
        h.refreshFromImage = [this] { ++refreshes; };
        h.setCaption = [this](const QString& c) { captions << c; };
        h.showFirmwareLabel = [this](const QString& t) { firmwareLabel = t; };
        h.hideFirmwareLabel = [this] { firmwareLabel.reset(); };
        h.showTimingUnit = [this](TimingUnit u) { timingUnits << u; };
        h.isOneChannel = [this] { return oneChannel; };
        h.resetChannelStepsF1F2 = [this] { ++stepResets; };
        h.setRememberedSwitchModes = [this](SwitchModeSet s, const SwitchModeSelections& m) { switchModes.append({s, m}); };
        return h;
    }
};

} // namespace

// QtTest runs init before and cleanup after every private slot, so each test starts with a fresh
// folder, images, sink, dialogs and command object.
class TblFileCommandsTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that each test gets a new temporary folder and cleanup can remove it at a
    // chosen point.
    std::unique_ptr<QTemporaryDir> dir_;
    // The current folder from before the test, put back in cleanup because the commands and
    // several tests move it.
    QString oldCwd_;
    // The working image the commands act on. Tests read command results straight out of this
    // member.
    PagerImage image_;
    // The image the command object is given as its factory source. factoryRestoreAnsweredNo checks
    // that a refused restore leaves it untouched.
    PagerImage factory_;
    RecordingMessageSink messages_;
    ScriptedFileDialogs dialogs_;
    WindowRecorder window_;
    // Rebuilt in init after all its collaborators have been reset, and destroyed first in cleanup.
    std::unique_ptr<TblFileCommands> files_;

    // Builds paths under the temporary folder's root, not under the current folder. Tests rely on
    // this while the current folder moves.
    QString path(const QString& name) const { return dir_->filePath(name); }

private slots:
    void init()
    {
        // Saved before anything else so cleanup can go back even if a later QVERIFY stops init
        // early.
        oldCwd_ = QDir::currentPath();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QDir(dir_->path()).mkpath(QStringLiteral("start"));
        QVERIFY(QDir::setCurrent(path(QStringLiteral("start")))); // the start-up folder
        factory_ = FactoryImage();
        image_ = factory_;
        // The stamps make image_ differ from factory_, so a restore can be told apart from leaving
        // the image alone.
        StampModelTag(image_);
        StampProgrammerVersion(image_);
        // The sink, dialogs and recorder are members of one test object reused across slots.
        // Reassigning them clears answers and records left by the previous test.
        messages_ = RecordingMessageSink();
        dialogs_ = ScriptedFileDialogs();
        window_ = WindowRecorder();
        files_ = std::make_unique<TblFileCommands>(image_, factory_, messages_, dialogs_,
                                                   QDir::currentPath(), window_.Hooks());
    }

    void cleanup()
    {
        // The command object goes first, because it refers to the members reset below.
        files_.reset();
        // The current folder is moved out of the temporary folder before that folder is removed,
        // so the folder being deleted is not the current one.
        QDir::setCurrent(oldCwd_);
        dir_.reset();
    }

    void saveAsThenOpenRoundTrip()
    {
        image_.setByte(100, 0x5A);
        image_.setByte(1439, 0x11);
        // Zeroing the checksum shows that saving computes it afresh instead of writing whatever
        // the image held.
        image_.setU16(layout::kChecksum, 0x0000); // stale: saving must bring it up to date
        QDir(dir_->path()).mkpath(QStringLiteral("tables"));
        const QString site4 = path(QStringLiteral("tables/site4.tbl"));
        dialogs_.saveAnswers << site4;

        QVERIFY(files_->SaveTblAs());
        QVERIFY(messages_.entries.isEmpty());
        // Only one dialog was shown, and it started in the folder passed at construction.
        QCOMPARE(dialogs_.startFolders, QStringList{path(QStringLiteral("start"))});
        QCOMPARE(files_->SaveName(), site4);
        // A successful Save As moves the current folder to the folder of the saved file.
        QCOMPARE(QDir::currentPath(), path(QStringLiteral("tables")));
        QCOMPARE(window_.captions, QStringList{kTitle + QStringLiteral("  [") + QDir::toNativeSeparators(site4) + QStringLiteral("]")});

        const QByteArray saved = ReadAll(site4);
        QCOMPARE(saved.size(), kImageSize);
        // The file matches image_ after the save, so the checksum and the bytes at 510 and 511 are
        // stamped into the image in memory before it is written.
        QVERIFY(ImageChecksumPasses(image_));
        QCOMPARE(image_.byte(510), uint8_t(0x02));
        QCOMPARE(image_.byte(511), uint8_t(0x46));
        QCOMPARE(saved, BytesOf(image_));

        // Open into a different image: the file comes back byte for byte.
        const PagerImage written = image_;
        // A factory image in place of the written one means only the open can bring the saved
        // bytes back.
        image_ = FactoryImage();
        dialogs_.openAnswers << site4;
        QVERIFY(files_->OpenTbl());
        QVERIFY(image_ == written);
        QCOMPARE(window_.refreshes, 1);
        // The label is derived from the bytes just opened, through the same FirmwareVersionText
        // the commands use.
        QCOMPARE(window_.firmwareLabel.value_or(QString()),
                 QString::fromStdString(FirmwareVersionText(written.bytes())));
        QCOMPARE(window_.captions.size(), 2);
        // Open sets a caption again; it names the same file, so the text is identical to the Save
        // As caption.
        QCOMPARE(window_.captions.last(), window_.captions.first());
        QCOMPARE(files_->SaveName(), site4); // Open does not move Save
    }

    // Three saves to one name: the backup keeps the first contents, because
    // the third save finds the backup name taken.
    void backupRuleOverThreeSaves()
    {
        const QString a = path(QStringLiteral("a.tbl"));
        const QString bak = path(QStringLiteral("a.BAK"));
        dialogs_.saveAnswers << a;
        image_.setByte(300, 1);
        QVERIFY(files_->SaveTblAs());
        const QByteArray first = ReadAll(a);
        // No backup on the first save, because there was no file of that name to keep.
        QVERIFY(!QFile::exists(bak));

        image_.setByte(300, 2);
        QVERIFY(files_->SaveTbl());
        const QByteArray second = ReadAll(a);
        // The second save keeps the previous contents under the same base name with the suffix
        // .BAK.
        QCOMPARE(ReadAll(bak), first);
        QVERIFY(second != first);

        image_.setByte(300, 3);
        QVERIFY(files_->SaveTbl());
        // The third save finds a.BAK already present and leaves it holding the first contents.
        QCOMPARE(ReadAll(bak), first);
        QCOMPARE(ReadAll(a), BytesOf(image_));
        QVERIFY(messages_.entries.isEmpty()); // a full path is saved without a question
        // Hidden entries are listed too, so a hidden temporary left by the save would also fail
        // this count of two.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no stray temporaries
    }

    // The backup goes beside the file it keeps, wherever the current folder is.
    void backupGoesBesideItsFile()
    {
        QDir(dir_->path()).mkpath(QStringLiteral("other"));
        const QString a = path(QStringLiteral("site4.v2.tbl"));
        dialogs_.saveAnswers << a;
        QVERIFY(files_->SaveTblAs());
        const QByteArray first = ReadAll(a);
        dialogs_.openAnswers << a;
        QVERIFY(files_->OpenTbl());
        // The current folder is moved after the open, which itself moves it to the file's folder.
        // This checks that the backup follows the file, not the current folder.
        QVERIFY(QDir::setCurrent(path(QStringLiteral("other")))); // as if the last dialog was there
        QVERIFY(files_->SaveTbl());
        QCOMPARE(ReadAll(path(QStringLiteral("site4.v2.BAK"))), first);
        QVERIFY(!QFile::exists(path(QStringLiteral("other/site4.v2.BAK"))));
    }

    void openFilesOfOtherLengths_data()
    {
        // Lengths to open: empty, shorter than an image, exactly 1440 bytes (the row called image
        // size), and longer.
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << 0;
        QTest::newRow("100 bytes") << 100;
        QTest::newRow("image size") << 1440;
        QTest::newRow("read dump") << 1536;
    }

    void openFilesOfOtherLengths()
    {
        QFETCH(int, length);
        const QString f = path(QStringLiteral("odd.tbl"));
        const QByteArray content = Pattern(length);
        WriteAll(f, content);
        const QByteArray before = BytesOf(image_);

        dialogs_.openAnswers << f;
        QVERIFY(files_->OpenTbl());
        // Only the first kImageSize bytes of a longer file are used. For 1536 bytes, 1440 are
        // taken and the last 96 ignored; for 100 bytes, only bytes 0 to 99 change.
        const int taken = qMin(length, kImageSize);
        const QByteArray after = BytesOf(image_);
        QCOMPARE(after.left(taken), content.left(taken));
        // Bytes past the file's end keep what image_ held before; the open does not zero them.
        QCOMPARE(after.mid(taken), before.mid(taken));
        // Even an empty file counts as opened.
        QVERIFY(window_.firmwareLabel.has_value());
        QCOMPARE(window_.refreshes, 1);
        // One caption per open, ending in the opened file's native path and the closing bracket.
        QCOMPARE(window_.captions.size(), 1);
        QVERIFY(window_.captions.first().endsWith(QDir::toNativeSeparators(f) + QStringLiteral("]")));
    }

    void openFailureChangesNothing()
    {
        // The file is never created, so the dialog's answer names a file the read cannot find.
        const QString gone = path(QStringLiteral("gone.tbl")); // removed between dialog and read
        dialogs_.openAnswers << gone;
        const PagerImage before = image_;
        QVERIFY(!files_->OpenTbl());
        QVERIFY(image_ == before);
        QCOMPARE(messages_.entries.size(), 1);
        // The failure is reported as an OK/Cancel question with a fixed text, not as a plain
        // message.
        QCOMPARE(messages_.entries[0].kind, QStringLiteral("okcancel"));
        QCOMPARE(messages_.entries[0].caption, QStringLiteral("File Error"));
        QCOMPARE(messages_.entries[0].text,
                 QStringLiteral("Can't perform one of the following file operations: Open, Seek, Read, Close."));
        // A failed open must not touch the label, timing unit, caption or refresh, so the window
        // still matches the unchanged image.
        QVERIFY(!window_.firmwareLabel.has_value());
        QVERIFY(window_.timingUnits.isEmpty());
        QVERIFY(window_.captions.isEmpty());
        QCOMPARE(window_.refreshes, 0);

        // A cancelled dialog does not even ask.
        messages_.clear();
        // No open answer is left, so the scripted dialogs answer Cancel. A cancel is expected to
        // fail without any message.
        QVERIFY(!files_->OpenTbl());
        QVERIFY(messages_.entries.isEmpty());
    }

    void timingUnitByFirmware_data()
    {
        // Rows give the three version bytes and whether the 100 ms unit is expected. For example
        // 5.2.0 expects 100 ms while 5.2.1 expects 50 ms, and 1.2.0 expects 100 ms while 1.2.1
        // expects 50 ms.
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("hundredMs");
        QTest::newRow("1.2.0") << 1 << 2 << 0 << true;
        QTest::newRow("1.2.1") << 1 << 2 << 1 << false;
        QTest::newRow("4.9.9") << 4 << 9 << 9 << false;
        QTest::newRow("5.0.0") << 5 << 0 << 0 << true;
        QTest::newRow("5.1.0") << 5 << 1 << 0 << true;
        QTest::newRow("5.2.0") << 5 << 2 << 0 << true;
        QTest::newRow("5.2.1") << 5 << 2 << 1 << false;
    }

    void timingUnitByFirmware()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(bool, hundredMs);
        // A 16-byte file is enough. Bytes 12, 13 and 14 carry the firmware version; the rest come
        // from Pattern.
        QByteArray content = Pattern(16);
        content[12] = char(major);
        content[13] = char(minor);
        content[14] = char(patch);
        const QString f = path(QStringLiteral("fw.tbl"));
        WriteAll(f, content);
        dialogs_.openAnswers << f;
        QVERIFY(files_->OpenTbl());
        // Exactly one timing unit is shown per open.
        QCOMPARE(window_.timingUnits, QList<TimingUnit>{hundredMs ? TimingUnit::Ms100 : TimingUnit::Ms50});
        // The label is "FirmVer. " followed by the three bytes as decimal numbers joined by dots,
        // such as "FirmVer. 5.2.1".
        QCOMPARE(window_.firmwareLabel.value_or(QString()),
                 QStringLiteral("FirmVer. %1.%2.%3").arg(major).arg(minor).arg(patch));
    }

    // Only the bare remembered name "default.tbl" asks; No leaves everything.
    void defaultFileQuestion()
    {
        image_.setU16(layout::kChecksum, 0);
        const PagerImage unstamped = image_;
        // The scripted No answers the question that SaveTbl asks about the remembered bare name.
        messages_.answers << false;
        QVERIFY(!files_->SaveTbl());
        QCOMPARE(messages_.entries.size(), 1);
        QCOMPARE(messages_.entries[0].kind, QStringLiteral("yesno"));
        QCOMPARE(messages_.entries[0].caption, QStringLiteral("NQ310_5C"));
        QCOMPARE(messages_.entries[0].text, kDefaultQuestion);
        QVERIFY(image_ == unstamped);
        // The file would land in the current start folder, which is why its absence is checked
        // there.
        QVERIFY(!QFile::exists(path(QStringLiteral("start/default.tbl"))));

        messages_.clear();
        QVERIFY(files_->SaveTbl()); // Yes
        QCOMPARE(messages_.texts(), QStringList{kDefaultQuestion});
        // After Yes, the file is written into the current folder with the image as it stands after
        // the save.
        QCOMPARE(ReadAll(path(QStringLiteral("start/default.tbl"))), BytesOf(image_));
        // Unlike Save As, a plain Save sets no caption.
        QVERIFY(window_.captions.isEmpty()); // Save leaves the caption

        // A full path that ends in default.tbl is an ordinary file.
        messages_.clear();
        // After Save As to a full path ending in default.tbl, the remembered name is that path, so
        // the next Save asks nothing.
        dialogs_.saveAnswers << path(QStringLiteral("default.tbl"));
        QVERIFY(files_->SaveTblAs());
        QVERIFY(files_->SaveTbl());
        QVERIFY(messages_.entries.isEmpty());
    }

    // Opening a file moves the current folder; Save then asks and writes
    // "default.tbl" beside the opened file.
    void defaultFileFollowsTheOpenedFolder()
    {
        QDir(dir_->path()).mkpath(QStringLiteral("site"));
        const QString site4 = path(QStringLiteral("site/site4.tbl"));
        // Any readable file will do; its content only has to open.
        WriteAll(site4, Pattern(kImageSize));
        dialogs_.openAnswers << site4;
        QVERIFY(files_->OpenTbl());
        // Open does not change the remembered save name, so Save still uses the bare default name
        // and asks the question.
        QVERIFY(files_->SaveTbl());
        QCOMPARE(messages_.texts(), QStringList{kDefaultQuestion});
        // The bare name is taken relative to the folder the open moved to, not the start-up
        // folder.
        QCOMPARE(ReadAll(path(QStringLiteral("site/default.tbl"))), BytesOf(image_));
        QVERIFY(!QFile::exists(path(QStringLiteral("start/default.tbl"))));
    }

    void saveAfterCancelledSaveAs()
    {
        // An empty answer is how the scripted dialogs express Cancel.
        dialogs_.saveAnswers << QString(); // Cancel
        image_.setU16(layout::kChecksum, 0);
        image_.setU16(layout::kVersionStamp, 0);
        const PagerImage before = image_;
        QVERIFY(!files_->SaveTblAs());
        // A cancelled Save As empties the remembered name, so the later Save does not ask the
        // default-file question.
        QVERIFY(files_->SaveName().isEmpty());
        QVERIFY(image_ == before);
        QVERIFY(window_.captions.isEmpty());
        // Cancel leaves the current folder where it was.
        QCOMPARE(QDir::currentPath(), path(QStringLiteral("start")));

        QVERIFY(!files_->SaveTbl());
        QVERIFY(ImageChecksumPasses(image_));
        QCOMPARE(image_.byte(510), uint8_t(0x02));
        QCOMPARE(image_.byte(511), uint8_t(0x46));
        // Both the temporary root and the start folder stay empty, hidden entries included.
        QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir(path(QStringLiteral("start"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // No question (the name is not the default file), but the user is told
        // that nothing was saved.
        QCOMPARE(messages_.entries.size(), 1);
        // Nothing to save is reported as a plain message, not as a question.
        QCOMPARE(messages_.entries[0].kind, QStringLiteral("message"));
    }

    void saveIntoAFolderThatCannotExist()
    {
        // A regular file named blocker makes blocker/x.tbl a path whose parent is not a folder.
        WriteAll(path(QStringLiteral("blocker")), "not a folder");
        const QString target = path(QStringLiteral("blocker/x.tbl"));
        dialogs_.saveAnswers << target;
        QVERIFY(!files_->SaveTblAs());
        QCOMPARE(messages_.entries.size(), 1);
        QCOMPARE(messages_.entries[0].caption, QStringLiteral("File Error"));
        // The first line names the failed operations; the path appears in native form somewhere in
        // the text.
        QVERIFY(messages_.entries[0].text.startsWith(
            QStringLiteral("Can't perform one of the following file operations: Create, Write, Close.\n")));
        QVERIFY(messages_.entries[0].text.contains(QDir::toNativeSeparators(target)));
        QVERIFY(window_.captions.isEmpty());
        // The failed name is still remembered, so a later Save tries the same file again.
        QCOMPARE(files_->SaveName(), target); // a later Save tries the same file again
        // The failed save must not write into or replace the file that blocks the path.
        QCOMPARE(ReadAll(path(QStringLiteral("blocker"))), QByteArray("not a folder"));
    }

#ifdef Q_OS_UNIX
    // The disk fills up while the new file is written: the old file keeps its
    // contents, no backup is left behind, no temporary either.
    void failedWriteKeepsTheOldFile()
    {
        const QString a = path(QStringLiteral("a.tbl"));
        dialogs_.saveAnswers << a;
        QVERIFY(files_->SaveTblAs());
        const QByteArray old = ReadAll(a);
        image_.setByte(300, 0x77);

        struct rlimit saved {};
        // The current file size limit is saved so it can be put back exactly.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, writing past the limit makes the write fail with an error instead
        // of ending the test process.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // 1000 bytes lets the write begin but not finish.
        small.rlim_cur = 1000; // smaller than an image
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool ok = files_->SaveTbl();
        // The limit and signal handler are restored before any check, so a failing QVERIFY cannot
        // return with them still in force.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!ok);
        QCOMPARE(messages_.entries.size(), 1);
        QCOMPARE(messages_.entries[0].caption, QStringLiteral("File Error"));
        QCOMPARE(ReadAll(a), old);
        // The old file keeps its contents, and no backup or temporary is left beside it.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.tbl")});
    }
#endif

    // Save onto an existing file with room for the new file but none for the
    // backup: the save stops with a message, the old file stays as it was.
    void backupThatCannotBeMadeStopsTheSave()
    {
        SmallTmpfs disk;
        // Without a small disk the test is skipped, and the reason is printed.
        if (!disk.ok())
            QSKIP(disk.why().c_str());
        QVERIFY(QDir::setCurrent(disk.path())); // where the bare backup name lands
        const QString a = disk.filePath(QStringLiteral("a.tbl"));
        dialogs_.saveAnswers << a;
        QVERIFY(files_->SaveTblAs());
        const QByteArray old = ReadAll(a);
        // After this fill, only a new file can fit; the backup cannot.
        disk.Fill(4096); // one page: the new file fits, its backup does not
        image_.setByte(300, 0x77);

        const bool saved = files_->SaveTbl();
        // The start folder is set again before any check, so a failed check cannot leave the
        // current folder on the small disk when it goes away.
        QDir::setCurrent(path(QStringLiteral("start")));
        QVERIFY(!saved);
        QCOMPARE(ReadAll(a), old);
        QCOMPARE(messages_.entries.size(), 1);
        QCOMPARE(messages_.entries[0].caption, QStringLiteral("File Error"));
        // On failure, QVERIFY2 prints the actual message text to show which name it gave.
        QVERIFY2(messages_.entries[0].text.contains(QStringLiteral("a.BAK")), qPrintable(messages_.entries[0].text));
        // The save left neither a backup nor a temporary on the small disk.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.tbl")});
    }

    // Open reads what it is given to its end, whatever size it claims; what
    // gives no bytes at all (a folder, a FIFO nobody writes to) is an open
    // failure, not an empty file.
    void openReadsPipesAndRefusesFolders()
    {
        int fds[2];
        // The pipe's read end is opened through its /dev/fd name, like any path the dialog could
        // return.
        QCOMPARE(::pipe(fds), 0);
        const QByteArray data = Pattern(kImageSize);
        // The writer closes its end after writing, which gives the reader an end of file. Without
        // that, reading to the end would not finish.
        std::thread writer([&] {
            (void)!::write(fds[1], data.constData(), size_t(data.size()));
            ::close(fds[1]);
        });
        dialogs_.openAnswers << QStringLiteral("/dev/fd/%1").arg(fds[0]);
        const bool opened = files_->OpenTbl();
        // The writer is joined before the read end is closed.
        writer.join();
        ::close(fds[0]);
        // The open moved the current folder to /dev/fd, so the start folder is set again.
        QDir::setCurrent(path(QStringLiteral("start")));
        QVERIFY(opened);
        QCOMPARE(BytesOf(image_), data);

        const QString fifo = path(QStringLiteral("fifo.tbl"));
        // A FIFO that nobody writes to, to be opened in the loop below.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Both a folder and the idle FIFO must fail with a File Error and leave image_ holding the
        // pipe's data.
        for (const QString& nothing : {dir_->path(), fifo}) {
            messages_.clear();
            dialogs_.openAnswers << nothing;
            QVERIFY(!files_->OpenTbl());
            QVERIFY(BytesOf(image_) == data);
            QCOMPARE(messages_.entries.size(), 1);
            QCOMPARE(messages_.entries[0].caption, QStringLiteral("File Error"));
        }
    }

    // At start-up only the current folder is searched; a missing or unreadable
    // file is silent and leaves the image and the window alone.
    void loadDefaultTbl()
    {
        const PagerImage before = image_;
        // This file sits in the temporary root, while the current folder is start, so the start-up
        // load must not find it.
        WriteAll(path(QStringLiteral("default.tbl")), Pattern(kImageSize)); // not the current folder
        QVERIFY(!files_->LoadDefaultTbl());
        QVERIFY(image_ == before);
        QCOMPARE(window_.refreshes, 0);

        // A folder named default.tbl stands where the file would be and cannot be read as one.
        QDir(dir_->path()).mkpath(QStringLiteral("start/default.tbl")); // a folder, unreadable as a file
        QVERIFY(!files_->LoadDefaultTbl());
        QVERIFY(image_ == before);
        QVERIFY(QDir(path(QStringLiteral("start"))).rmdir(QStringLiteral("default.tbl")));

        WriteAll(path(QStringLiteral("start/default.tbl")), Pattern(100));
        QVERIFY(files_->LoadDefaultTbl());
        QCOMPARE(BytesOf(image_).left(100), Pattern(100));
        // As with Open, bytes past a short file's end keep their previous values.
        QCOMPARE(BytesOf(image_).mid(100), BytesOf(before).mid(100));
        // The load refreshes the window once but sets no caption, label or timing unit and shows
        // no message, unlike OpenTbl.
        QCOMPARE(window_.refreshes, 1);
        QVERIFY(messages_.entries.isEmpty());
        QVERIFY(window_.captions.isEmpty());
        QVERIFY(!window_.firmwareLabel.has_value());
        QVERIFY(window_.timingUnits.isEmpty());
    }

    void factoryRestore_data()
    {
        // Runs the restore once for each answer isOneChannel can give.
        QTest::addColumn<bool>("oneChannel");
        QTest::newRow("One Channel") << true;
        QTest::newRow("multi-channel") << false;
    }

    void factoryRestore()
    {
        QFETCH(bool, oneChannel);
        window_.oneChannel = oneChannel;
        // Save As first gives a remembered name, which the restore is expected to reset.
        dialogs_.saveAnswers << path(QStringLiteral("site.tbl"));
        QVERIFY(files_->SaveTblAs());
        window_.firmwareLabel = QStringLiteral("FirmVer. 1.2.0");
        // The Save As caption is cleared so only the restore's caption is counted.
        window_.captions.clear();
        image_.setByte(200, 0x42);

        // No answer is scripted for the restore question, and the restore is expected to go ahead.
        QVERIFY(files_->RestoreFactorySettings());
        QCOMPARE(messages_.entries.size(), 1);
        QCOMPARE(messages_.entries[0].kind, QStringLiteral("yesno"));
        QCOMPARE(messages_.entries[0].caption, QStringLiteral("NQ310_5C"));
        QCOMPARE(messages_.entries[0].text, kRestoreQuestion);

        // The one-channel answer selects 254 and the multi-channel answer selects 255. The same
        // value goes to bytes 11 and 397.
        const uint8_t flag = oneChannel ? 254 : 255;
        QCOMPARE(image_.byte(11), flag);
        QCOMPARE(image_.byte(397), flag);
        // The four bytes at 352 depend on the channel answer.
        const QByteArray functions = oneChannel ? QByteArray("\x40\x20\x21\x21") : QByteArray("\x52\x22\x21\x25");
        QCOMPARE(BytesOf(image_).mid(352, 4), functions);
        QVERIFY(ImageChecksumPasses(image_));
        QCOMPARE(QString::fromStdString(ModelTagOf(image_)), QStringLiteral("NQ310ProV229"));
        QCOMPARE(image_.byte(510), uint8_t(0x02));
        QCOMPARE(image_.byte(511), uint8_t(0x28));
        // Apart from those bytes the image is the built-in one.
        PagerImage expected = FactoryImage();
        expected.setByte(11, flag);
        expected.setByte(397, flag);
        for (int i = 0; i < 4; ++i)
            expected.setByte(352 + i, uint8_t(functions[i]));
        ComputeImageChecksum(expected);
        QVERIFY(image_ == expected);

        // The restore sets the remembered name back to the bare default name.
        QCOMPARE(files_->SaveName(), QStringLiteral("default.tbl"));
        // Restored with no file behind it, the caption is the bare title.
        QCOMPARE(window_.captions, QStringList{kTitle});
        QCOMPARE(window_.timingUnits.last(), TimingUnit::Ms50);
        QVERIFY(!window_.firmwareLabel.has_value());
        QCOMPARE(window_.refreshes, 1);
        QCOMPARE(window_.stepResets, 1);
        QCOMPARE(window_.switchModes.size(), 1);
        // Exactly one set of switch modes is remembered, and which set and selections depend on
        // the channel answer.
        QCOMPARE(window_.switchModes[0].first, oneChannel ? SwitchModeSet::OneChannel : SwitchModeSet::MultiChannel);
        QCOMPARE(window_.switchModes[0].second,
                 oneChannel ? (SwitchModeSelections{0, 0, 1, 1}) : (SwitchModeSelections{5, 4, 2, 3}));

        // A second restore gives the same image.
        const PagerImage first = image_;
        // A changed byte before the second restore shows the result does not depend on what the
        // image held.
        image_.setByte(200, 0x43);
        QVERIFY(files_->RestoreFactorySettings());
        QVERIFY(image_ == first);

        // Save then asks the default-file question and writes the current folder's default.tbl.
        messages_.clear();
        // The bare default name makes Save ask. The file lands in the temporary root, because the
        // earlier Save As of site.tbl moved the current folder there.
        QVERIFY(files_->SaveTbl());
        QCOMPARE(messages_.texts(), QStringList{kDefaultQuestion});
        QVERIFY(QFile::exists(path(QStringLiteral("default.tbl"))));
    }

    void factoryRestoreAnsweredNo()
    {
        dialogs_.saveAnswers << path(QStringLiteral("site.tbl"));
        QVERIFY(files_->SaveTblAs());
        // The fresh recorder still receives calls, because the hooks captured the member's
        // address, not its old contents.
        window_ = WindowRecorder();
        const PagerImage image = image_, factory = factory_;
        // The scripted No answers the restore question.
        messages_.answers << false;
        QVERIFY(!files_->RestoreFactorySettings());
        QVERIFY(image_ == image);
        QVERIFY(factory_ == factory);
        QCOMPARE(files_->SaveName(), path(QStringLiteral("site.tbl")));
        // The sum is zero only if there was no refresh, step reset, caption or switch-mode call.
        QCOMPARE(window_.refreshes + window_.stepResets + int(window_.captions.size()) + int(window_.switchModes.size()), 0);
    }

    // The real dialogs: one filter, the "tbl" extension for a typed name,
    // start folder as given, no overwrite warning on saving.
    void qtDialogs()
    {
        WriteAll(path(QStringLiteral("have.tbl")), Pattern(10));
        QtFileDialogs qt;
        QStringList seen;
        // The dialog calls block in a modal loop, so each answer is scheduled on a zero timer that
        // fires inside that loop.
        auto answer = [&](const QString& file) {
            // The file is captured by value because the timer fires after answer has returned;
            // seen is captured by reference.
            QTimer::singleShot(0, [&, file] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                // When no file dialog is the active modal widget, any other modal widget is closed
                // so the blocking call returns instead of hanging.
                if (!d) {
                    seen << QStringLiteral("no dialog");
                    if (QWidget* w = QApplication::activeModalWidget())
                        w->close();
                    return;
                }
                seen << d->nameFilters().join(QLatin1Char('|')) << d->defaultSuffix()
                     << d->directory().absolutePath()
                     << QString::number(d->testOption(QFileDialog::DontConfirmOverwrite))
                     << QString::number(int(d->fileMode()));
                d->selectFile(file);
                // The dialog is accepted through the meta-object system, the same way as pressing
                // its accept button.
                QMetaObject::invokeMethod(d, "accept");
            });
        };

        answer(path(QStringLiteral("site4")));
        // A typed name without a suffix comes back with the tbl suffix added.
        QCOMPARE(qt.AskSavePath(dir_->path()), path(QStringLiteral("site4.tbl")));
        QCOMPARE(seen, (QStringList{QStringLiteral("Table files (*.tbl)"), QStringLiteral("tbl"), dir_->path(),
                                    QStringLiteral("1"), QString::number(int(QFileDialog::AnyFile))}));
        seen.clear();
        answer(path(QStringLiteral("have.tbl")));
        QCOMPARE(qt.AskOpenPath(dir_->path()), path(QStringLiteral("have.tbl")));
        // value() gives an empty string for a missing index, so a "no dialog" record fails the
        // comparison instead of reading past the list.
        QCOMPARE(seen.value(0), QStringLiteral("Table files (*.tbl)"));
        QCOMPARE(seen.value(4), QString::number(int(QFileDialog::ExistingFile)));
    }

    void defaultSuffixForTypedNames()
    {
        QCOMPARE(WithTblSuffix(QStringLiteral("/t/site4")), QStringLiteral("/t/site4.tbl"));
        QCOMPARE(WithTblSuffix(QStringLiteral("/t/site4.tbl")), QStringLiteral("/t/site4.tbl"));
        // A dot in a folder name does not count as a suffix, so tbl is still added.
        QCOMPARE(WithTblSuffix(QStringLiteral("/t.d/site4")), QStringLiteral("/t.d/site4.tbl"));
    }
};

// The macro builds the application object the widget dialogs need and runs each private slot
// between init and cleanup.
QTEST_MAIN(TblFileCommandsTest)
#include "TblFileCommandsTest.moc"
