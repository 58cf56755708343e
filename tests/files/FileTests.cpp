// The input reader and the whole-file writer on what users hand them: plain
// files of every length, pipes, FIFOs with and without a writer, folders,
// endless devices, and a full disk.

#include "InputFile.h"
#include "SmallTmpfs.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

using namespace nq;

namespace {

// Fills n bytes with i*7+3 cut to a char, so neighbouring bytes differ (3, 10, 17, ...) and a
// dropped, doubled or shifted byte shows up; Pattern(n).left(k) equals Pattern(k), which the
// length test relies on.
QByteArray Pattern(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that cannot be opened yields the marker "<missing>", so it never compares equal to
// expected contents, empty contents included.
QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The first field caps the bytes kept: a file longer than 1440 bytes keeps only its first 1440.
const InputLimits kImageLimits{1440, 1 << 20, 300};

TEST(ReadInput, PlainFilesOfEveryLength)
{
    QTemporaryDir dir;
    struct Case {
        int size;
        int kept;
    };
    // Sizes sit on both sides of the 1440 cap. At or under it every byte is kept; over it only the
    // first 1440 are kept, while total still reports the whole length, e.g. 100000 read with 1440
    // kept. An empty file reads as success with no bytes.
    for (const Case c : {Case{0, 0}, Case{100, 100}, Case{1439, 1439}, Case{1440, 1440}, Case{1441, 1440},
                         Case{1536, 1440}, Case{100000, 1440}}) {
        const QString path = dir.filePath(QString::number(c.size));
        Put(path, Pattern(c.size));
        const InputRead r = ReadInput(path, kImageLimits);
        EXPECT_TRUE(r.ok) << c.size << ": " << r.error.toStdString();
        EXPECT_EQ(r.total, c.size);
        EXPECT_EQ(r.bytes, Pattern(c.size).left(c.kept)) << c.size;
    }
}

TEST(ReadInput, RefusesWhatIsNoFileOfBytes)
{
    QTemporaryDir dir;
    // This FIFO never gets a writer, so the read has to give up within the third limit of 300 and
    // report "no data".
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    // The second field is lowered to 64 KiB, so reading the endless /dev/zero stops with an error
    // naming 65536 instead of running on.
    const InputLimits endless{1440, 64 * 1024, 300};
    struct Case {
        QString path;
        InputLimits limits;
        const char* reason;
    };
    for (const Case& c : {Case{dir.path(), kImageLimits, "folder"}, Case{dir.filePath("missing"), kImageLimits, "No such file"},
                          Case{dir.filePath("fifo"), kImageLimits, "no data"}, Case{"/dev/zero", endless, "more than 65536"}}) {
        const InputRead r = ReadInput(c.path, c.limits);
        EXPECT_FALSE(r.ok) << c.path.toStdString();
        // A refused input returns no bytes at all, not a partial read.
        EXPECT_TRUE(r.bytes.isEmpty());
        EXPECT_TRUE(r.error.contains(QLatin1String(c.reason))) << r.error.toStdString();
    }
}

// A pipe's size is 0 whatever comes through it.
TEST(ReadInput, PipesAndFifosAreReadToTheirEnd)
{
    // The writer sends 1440 bytes in 100-byte pieces 5 ms apart, the last piece 40 bytes, then
    // closes its end; only reading until that close gets all the data.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const QByteArray data = Pattern(1440);
    std::thread writer([&] {
        for (int at = 0; at < data.size(); at += 100) {
            ASSERT_EQ(::write(fds[1], data.constData() + at, size_t(std::min(100, int(data.size()) - at))),
                      std::min(100, int(data.size()) - at));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(fds[1]);
    });
    // The read end is reached through its /dev/fd path. The writer is joined only after the read
    // returns, and the read end is closed after both.
    const InputRead piped = ReadInput(QStringLiteral("/dev/fd/%1").arg(fds[0]), kImageLimits);
    writer.join();
    ::close(fds[0]);
    EXPECT_TRUE(piped.ok) << piped.error.toStdString();
    EXPECT_EQ(piped.bytes, data);

    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening the FIFO for writing blocks until ReadInput opens it to read; 700 bytes go through,
    // and the writer closes when QFile goes out of scope, which ends the read.
    std::thread fifoWriter([&] {
        QFile w(fifo);
        if (w.open(QIODevice::WriteOnly)) // waits for the reader
            w.write(data.left(700));
    });
    // The third limit is raised to 5000, far above the 300 under which the FIFO without a writer
    // gave up.
    const InputRead fromFifo = ReadInput(fifo, InputLimits{1440, 1 << 20, 5000});
    fifoWriter.join();
    EXPECT_TRUE(fromFifo.ok) << fromFifo.error.toStdString();
    EXPECT_EQ(fromFifo.bytes, data.left(700));
}

TEST(WriteWholeFile, ReplacesTheTargetOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    Put(path, "old");
    // A complete write replaces the earlier "old" contents with all 1440 bytes.
    EXPECT_TRUE(WriteWholeFile(path, Pattern(1440)).ok);
    EXPECT_EQ(Contents(path), Pattern(1440));

    // The step before the replacement can stop it.
    const WholeFileResult stopped = WriteWholeFile(path, "new", [](QString* error) {
        *error = QStringLiteral("not now");
        return false;
    });
    // The callback runs before the replacement; returning false fails the write with the text it
    // put into error.
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.error, QStringLiteral("not now"));
    // The unchanged contents and the folder's single file show that a stopped write leaves neither
    // a partial target nor a temporary file behind.
    EXPECT_EQ(Contents(path), Pattern(1440));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});

    // A missing parent folder and an empty path both fail.
    EXPECT_FALSE(WriteWholeFile(dir.filePath("no/such/folder.bin"), "x").ok);
    EXPECT_FALSE(WriteWholeFile(QString(), "x").ok);
}

TEST(WriteWholeFile, FullDiskLeavesTheOldFile)
{
    // When the small disk cannot be set up, the test is skipped with its reason rather than
    // failed.
    SmallTmpfs disk;
    if (!disk.ok())
        GTEST_SKIP() << disk.why();
    const QString path = disk.filePath("a.bin");
    Put(path, "old contents");
    // The disk is filled only after the old file exists, so the new 1440 bytes cannot be stored.
    disk.Fill();
    const WholeFileResult r = WriteWholeFile(path, Pattern(1440));
    EXPECT_FALSE(r.ok);
    // The failure must carry a message, and the old contents must survive it.
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"a.bin"}); // no temporary left
}

} // namespace
