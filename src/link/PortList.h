#pragma once
// The list of ports the user chooses from. Each platform describes its
// present serial devices; a pure rule turns the descriptions into the port
// table: sorted by number (or kind and number), no duplicates, and a
// fallback list when nothing usable was found.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nq {

// A device of the Windows Ports class, as the device registry describes it.
struct WindowsPortDevice {
    QString friendlyName;           // e.g. "Communications Port (COM3)"
    std::optional<QString> service; // the driver service; nullopt when unreadable
};

// Keeps devices whose friendly name contains "COM" and whose service
// contains "Serial" or "Ser2pl" (case-sensitive), takes the number after
// "COM" (1..256) and gives COMn sorted by number, each once. Empty result:
// COM1 .. COM16.
QStringList PortTableFromWindowsDevices(const QList<WindowsPortDevice>& devices);

// Unix device names ("ttyUSB0" or "/dev/ttyUSB0"): USB adapters first
// (ttyUSB, then ttyACM), then on-board ports (ttyS), then any other kind by
// name; within a kind by number; each once; names keep the form given.
// Empty result: ttyUSB0..7 and ttyACM0..7, the adapters most likely to be
// plugged in later (on-board ttyS ports are left out of the guess because
// ttyS0 is often the system console).
QStringList PortTableFromUnixDevices(const QStringList& deviceNames);

// The fallback lists on their own.
QStringList WindowsFallbackPorts();
QStringList UnixFallbackPorts();

// The ports present on this machine, through the pure rule of the platform.
QStringList BuildPortList();

} // namespace nq
