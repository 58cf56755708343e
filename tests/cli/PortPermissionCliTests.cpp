// nq310-cli on a serial device the user may not open: the message says so,
// names the device's group and the fix, and the exit status is 1. The device
// is a pseudo-terminal of the test's own; root may open any device, so as
// root the tool runs as the user "nobody".

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(CliPortPermission, RefusedPortTellsTheGroupAndExitsOne)
{
    if (QStringLiteral(NQ310_CLI).isEmpty())
        GTEST_SKIP() << "no pseudo-terminals here";
    const bool root = ::getuid() == 0;
    const passwd* nobody = ::getpwnam("nobody");
    const group* dialout = ::getgrnam("dialout");
    if (root && (!nobody || !dialout || QFile::exists(QStringLiteral("/usr/bin/setpriv")) == false))
        GTEST_SKIP() << "as root this needs the user nobody, the group dialout and setpriv";

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString device = QString::fromLocal8Bit(::ptsname(master));
    const QByteArray devicePath = QFile::encodeName(device);
    if (root) {
        // A serial adapter as Debian's udev sets it up.
        ASSERT_EQ(::chown(devicePath.constData(), 0, dialout->gr_gid), 0);
        ASSERT_EQ(::chmod(devicePath.constData(), 0660), 0);
    } else {
        // The owner's own rights taken away: the owner may not open it.
        ASSERT_EQ(::chmod(devicePath.constData(), 0060), 0);
    }
    const QString group = QFileInfo(device).group();

    QTemporaryDir dir; // the output is prepared before the port is opened
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    QStringList args{QStringLiteral("read"), QStringLiteral("--port"), device, QStringLiteral("--out"),
                     dir.filePath(QStringLiteral("pager.tbl"))};
    QString program = QStringLiteral(NQ310_CLI);
    if (root) {
        args.prepend(program);
        args = QStringList{QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                           QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"),
                           QStringLiteral("--")}
               + args;
        program = QStringLiteral("/usr/bin/setpriv");
    }
    QProcess p;
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    ::close(master);

    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Error opening comm port.\nPermission denied: this user ("))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("may not open %1.").arg(device))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("group \"%1\"").arg(group))) << err.toStdString();
    if (root)
        EXPECT_TRUE(err.contains(QStringLiteral("sudo usermod -aG dialout nobody"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Port already in use?"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pager.tbl"))));
}

} // namespace
