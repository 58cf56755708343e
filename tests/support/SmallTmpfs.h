#pragma once
// A small tmpfs mounted for one test, to make a full disk on purpose. Needs
// root (CI and the development machines run the tests as root); elsewhere
// the test is skipped with the reason. The mount goes away with the object,
// whatever the test's outcome.
//
//   SmallTmpfs disk;
//   if (!disk.ok()) GTEST_SKIP() << disk.why();
//   disk.Fill(4096); // leave one page free

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace nq {

class SmallTmpfs {
public:
    explicit SmallTmpfs(int kib = 64)
    {
        if (::geteuid() != 0) {
            why_ = "a full disk is made with a tmpfs mount, which needs root";
            return;
        }
        char pattern[] = "/tmp/nq-full-XXXXXX";
        if (!::mkdtemp(pattern)) {
            why_ = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        path_ = pattern;
        const std::string options = "size=" + std::to_string(kib) + "k";
        if (::mount("tmpfs", pattern, "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            ::rmdir(pattern);
            path_.clear();
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty())
            ::rmdir(path_.c_str());
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool ok() const { return mounted_; }
    const std::string& why() const { return why_; }
    QString path() const { return QString::fromStdString(path_); }
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }

    // Fills the disk with a filler file until only `spare` bytes (whole
    // pages) are left.
    void Fill(qint64 spare = 0)
    {
        QFile keep(filePath(QStringLiteral(".spare")));
        if (spare > 0 && keep.open(QIODevice::WriteOnly)) {
            keep.write(QByteArray(static_cast<qsizetype>(spare), 's'));
            keep.close();
        }
        QFile filler(filePath(QStringLiteral(".filler")));
        if (filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            const QByteArray page(4096, 'f');
            while (filler.write(page) == page.size()) {
            }
            const QByteArray byte(1, 'f');
            while (filler.write(byte) == 1) {
            }
        }
        keep.remove();
    }

private:
    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

} // namespace nq
