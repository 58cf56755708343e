#include "ProductionLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace nq {

namespace {

#ifdef Q_OS_UNIX
// A lock on the file beside the log, held while the log is started. The
// lock file stays: removing it would let a waiting run and a new one lock
// two different files.
class LogStartLock {
public:
    explicit LogStartLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~LogStartLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    LogStartLock(const LogStartLock&) = delete;
    LogStartLock& operator=(const LogStartLock&) = delete;

private:
    int fd_;
};
#else
class LogStartLock {
public:
    explicit LogStartLock(const QString& path) : lock_(path) { lock_.tryLock(ProductionLog::kLockWaitMs); }

private:
    QLockFile lock_;
};
#endif

} // namespace

const QByteArray ProductionLog::kBanner("-------  NQ310 Programming (Barcode) Start ------- \r\n");

QString ProductionLog::FileName(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

ProductionLog::OpenResult ProductionLog::Open(const QString& folder, const QDate& day)
{
    Close();
    const QString path = QDir(folder).filePath(FileName(day));
    file_.setFileName(path);
    // Unbuffered: every write goes to the file at once, as one write on a
    // descriptor opened for appending.
    constexpr QIODevice::OpenMode kMode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;

    // An empty log (one whose start failed half-way) starts again with its
    // banner.
    auto started = [&path] {
        const QFileInfo info(path);
        return info.exists() && !(info.isFile() && info.size() == 0);
    };
    if (started())
        return file_.open(kMode) ? OpenResult::Opened : OpenResult::NotOpened;

    // Whoever holds the lock starts the log; the others wait for its banner
    // and find the log started. Where no lock file can be made (a folder
    // without write access), no log can be started either, and going on
    // without the lock fails as it should.
    const LogStartLock lock(path + QStringLiteral(".lock"));
    if (started())
        return file_.open(kMode) ? OpenResult::Opened : OpenResult::NotOpened;

    if (!file_.open(kMode) || file_.write(kBanner) != kBanner.size()) {
        file_.close();
        // It held nothing before; a file left empty or with half a banner
        // would be taken for a started log by the next run.
        QFile::remove(path);
        return OpenResult::NotCreated;
    }
    return OpenResult::Opened;
}

bool ProductionLog::AppendLine(const QByteArray& line)
{
    return file_.isOpen() && file_.write(line) == line.size();
}

} // namespace nq
