#pragma once
// A serial port that exists but may not be opened by this user: on Linux the
// device belongs to a group (dialout, uucp, tty, ...) and only its members may
// use it. The user is told so, with the group the device actually has and
// what to do about it, instead of "Port already in use?".

#include "ECommError.h"

#include <QString>

namespace nq {

// The facts behind the advice, looked up for one device.
struct DeviceAccess {
    QString path;              // /dev/ttyUSB0
    QString group;             // the device's group; empty when it has none worth joining (root)
    QString user;              // this user's login name
    bool groupGrantsReadWrite = false; // the group may read and write the device
    bool memberInDatabase = false;     // the group database lists the user as a member
    bool memberNow = false;            // this process runs with the group
};

// True when error says the device was refused for lack of permission.
bool IsPermissionDenied(const ECommError& error);
// The device path of a port name: "ttyUSB0" -> "/dev/ttyUSB0"; a path stays.
QString PortDevicePath(const QString& portName);
// The facts of the device at path and of this process's user.
DeviceAccess LookUpDeviceAccess(const QString& path);
// What the user is told: that permission was refused, and the fix that
// applies (join the group, log in again, or have the device's rights fixed).
QString PermissionDeniedText(const DeviceAccess& access);

// The message for a port that cannot be opened: OpenPortFailureMessage(error),
// or for a refused permission "Error opening comm port." followed by
// PermissionDeniedText for the port's device.
QString OpenPortFailureMessage(const ECommError& error, const QString& portName);

} // namespace nq
