/*
 * Turns a port open that was refused for lack of permission into advice for the user.
 * OpenPortFailureMessage decides whether the error is such a refusal, maps the port name to its
 * device path, gathers the device's group and rights and the user's memberships through
 * LookUpDeviceAccess, and lets PermissionDeniedText pick the advice. Any other error goes to the
 * one-argument OpenPortFailureMessage. On Windows the lookup fills in only the path, so the advice
 * there is always the one about the device's rights.
 */
#include "PortPermission.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <vector>

#ifndef Q_OS_WIN
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nq {

bool IsPermissionDenied(const ECommError& error)
{
    // Only an open failure counts; EACCES or EPERM from any later step, such as applying line
    // settings, is reported as an ordinary failure.
    return error.code() == commerr::kOpenFailed
           && (error.systemError() == EACCES || error.systemError() == EPERM);
}

QString PortDevicePath(const QString& portName)
{
#ifdef Q_OS_WIN
    return portName;
#else
    // On Windows the name is used as it stands, for example "COM3".
    return portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
#endif
}

DeviceAccess LookUpDeviceAccess(const QString& path)
{
    DeviceAccess access;
    access.path = path;
#ifndef Q_OS_WIN
    const uid_t uid = ::getuid();
    const passwd* pw = ::getpwuid(uid);
    // When the user has no passwd entry, the user shows as the numeric uid and the group-database
    // check below is skipped.
    const gid_t primary = pw ? pw->pw_gid : ::getgid();
    access.user = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);

    struct stat st {};
    // If stat fails, only path and user are filled; group stays empty, so the advice becomes the
    // one about the device's rights.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return access;
    // Both group bits must be set: a mode such as 0640 gives read only and counts as false.
    access.groupGrantsReadWrite = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    // The group stays empty here, which also selects the device-rights advice.
    if (st.st_gid == 0)
        return access; // nobody is to be put in root's group for a serial port
    if (const group* gr = ::getgrgid(st.st_gid))
        access.group = QString::fromLocal8Bit(gr->gr_name);
    else
        access.group = QString::number(st.st_gid);

    // Membership as the group database has it now ...
    if (pw) {
        int count = 64;
        std::vector<gid_t> groups(static_cast<size_t>(count));
        // getgrouplist returns -1 when the buffer is too small and puts the needed size in count;
        // for a user in 70 groups, the retry runs with 70 entries.
        if (::getgrouplist(pw->pw_name, primary, groups.data(), &count) < 0) {
            groups.resize(size_t(count));
            ::getgrouplist(pw->pw_name, primary, groups.data(), &count);
        }
        // Trims to the count actually filled in; a negative count leaves no groups.
        groups.resize(size_t(std::max(count, 0)));
        for (gid_t g : groups)
            access.memberInDatabase = access.memberInDatabase || g == st.st_gid;
    }
    // ... and as this process got it at login.
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> own(static_cast<size_t>(std::max(n, 0)));
    // getgroups(0, nullptr) only reports how many groups there are; the list is used only if the
    // second call fills in exactly that many.
    if (n > 0 && ::getgroups(n, own.data()) == n)
        for (gid_t g : own)
            access.memberNow = access.memberNow || g == st.st_gid;
    // The effective group also counts, because the supplementary list need not include it.
    access.memberNow = access.memberNow || ::getegid() == st.st_gid;
#endif
    return access;
}

QString PermissionDeniedText(const DeviceAccess& a)
{
    QString text = QStringLiteral("Permission denied: this user (%1) may not open %2.").arg(a.user, a.path);
    // The checks run from the device outwards: rights first, then the running process's
    // membership, then the database's, and only then the usermod command.
    if (a.group.isEmpty() || !a.groupGrantsReadWrite) {
        // Joining a group would not help: the device's own rights are too narrow.
        return text + QStringLiteral("\nThe device gives no group read and write access. Ask the administrator "
                                     "to give it a group such as \"dialout\" with read and write access (a udev "
                                     "rule), and to make this user a member of that group.");
    }
    text += QStringLiteral("\nThe port belongs to the group \"%1\".").arg(a.group);
    if (a.memberNow) {
        return text + QStringLiteral(" This user is a member of it and is still refused: ask the administrator to "
                                     "check the rights of the device.");
    }
    if (a.memberInDatabase) {
        return text + QStringLiteral(" This user has been made a member of it, but that takes effect only at the "
                                     "next login: log out and log in again (or restart the computer).");
    }
    return text + QStringLiteral(" Make this user a member of that group:\n"
                                 "    sudo usermod -aG %1 %2\n"
                                 "then log out and log in again.")
                      .arg(a.group, a.user);
}

QString OpenPortFailureMessage(const ECommError& error, const QString& portName)
{
    if (!IsPermissionDenied(error))
        return OpenPortFailureMessage(error);
    // The device is looked up only for a refused permission, and at the moment the message is
    // built.
    return QStringLiteral("Error opening comm port.\n") + PermissionDeniedText(LookUpDeviceAccess(PortDevicePath(portName)));
}

} // namespace nq
