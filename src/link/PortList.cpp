/*
 * Builds the list of serial port names offered to the user. On Windows it lists the present
 * devices of the Ports class, keeps those whose friendly name holds "COM" and whose service names
 * a serial driver, and sorts their COM numbers from 1 to 256 in ascending order. Elsewhere it
 * takes the port names Qt reports, drops repeated base names and sorts them by kind, then by
 * number. An empty result falls back to a fixed list of likely names.
 */
#include "PortList.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#ifdef Q_OS_WIN
#include <windows.h>
#include <setupapi.h>
#else
#include <QSerialPortInfo>
#endif

namespace nq {

// COM1 to COM16, used when no Windows device qualifies.
QStringList WindowsFallbackPorts()
{
    QStringList ports;
    for (int n = 1; n <= 16; ++n)
        ports << QStringLiteral("COM%1").arg(n);
    return ports;
}

// ttyUSB0..7 followed by ttyACM0..7.
QStringList UnixFallbackPorts()
{
    QStringList ports;
    for (const char* kind : {"ttyUSB", "ttyACM"})
        for (int n = 0; n < 8; ++n)
            ports << QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(n);
    return ports;
}

QStringList PortTableFromWindowsDevices(const QList<WindowsPortDevice>& devices)
{
    constexpr int kSlots = 256;
    std::array<bool, kSlots> present{};
    for (const auto& d : devices) {
        // Devices without a service, or whose service contains neither "Serial" nor "Ser2pl", are
        // skipped.
        if (!d.friendlyName.contains(QLatin1String("COM")) || !d.service)
            continue;
        if (!d.service->contains(QLatin1String("Serial")) && !d.service->contains(QLatin1String("Ser2pl")))
            continue;
        // "USB Serial Port (COM12)": the digits right after "COM", up to the ")".
        const int at = d.friendlyName.indexOf(QLatin1String("COM"));
        QString cut = d.friendlyName.mid(at + 3);
        const int close = cut.indexOf(QLatin1Char(')'));
        if (close >= 0)
            cut.truncate(close);
        // At most four digits are taken; a name like "(COMx)" gives none, so toInt yields 0 and no
        // slot is set.
        int digits = 0;
        while (digits < cut.size() && cut.at(digits).isDigit() && digits < 4)
            ++digits;
        const int n = cut.left(digits).toInt();
        // A slot per number keeps each COM port once and sorts the list numerically, so COM2 comes
        // before COM12.
        if (n >= 1 && n <= kSlots)
            present[n - 1] = true;
    }
    QStringList ports;
    for (int i = 0; i < kSlots; ++i)
        if (present[i])
            ports << QStringLiteral("COM%1").arg(i + 1);
    // A kept device whose name held no usable number adds no entry; the list
    // and its count stay the same thing, and an empty list gets the fallback.
    return ports.isEmpty() ? WindowsFallbackPorts() : ports;
}

QStringList PortTableFromUnixDevices(const QStringList& deviceNames)
{
    // The lazy prefix with trailing \d+ splits "ttyUSB10" into "ttyUSB" and 10, so ttyUSB2 sorts
    // before ttyUSB10. A name without trailing digits gets number -1 and sorts before the numbered
    // ones of its kind.
    static const QRegularExpression split(QStringLiteral("^(.*?)(\\d+)$"));
    auto kindRank = [](const QString& kind) {
        if (kind == QLatin1String("ttyUSB"))
            return 0;
        if (kind == QLatin1String("ttyACM"))
            return 1;
        if (kind == QLatin1String("ttyS"))
            return 2;
        return 3;
    };
    // key: rank, kind, number (-1 without one), full name
    std::map<std::tuple<int, QString, qint64, QString>, QString> sorted;
    // Duplicates are judged by base name, so "/dev/ttyUSB0" after "ttyUSB0" is dropped and the
    // first form given is the one kept.
    QStringList seen;
    for (const QString& given : deviceNames) {
        const QString base = given.section(QLatin1Char('/'), -1);
        if (base.isEmpty() || seen.contains(base))
            continue;
        seen << base;
        const auto m = split.match(base);
        const QString kind = m.hasMatch() ? m.captured(1) : base;
        const qint64 number = m.hasMatch() ? m.captured(2).toLongLong() : -1;
        sorted.emplace(std::make_tuple(kindRank(kind), kind, number, base), given);
    }
    QStringList ports;
    for (const auto& [key, name] : sorted)
        ports << name;
    return ports.isEmpty() ? UnixFallbackPorts() : ports;
}

#ifdef Q_OS_WIN

namespace {

// The Ports device class, {4D36E978-E325-11CE-BFC1-08002BE10318}.
const GUID kPortsClass = {0x4D36E978, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

std::optional<QString> RegistryText(HDEVINFO set, SP_DEVINFO_DATA* info, DWORD property)
{
    // One byte is held back from the size passed in, so the zeroed last byte always ends the text.
    char buffer[261] = {};
    if (!SetupDiGetDeviceRegistryPropertyA(set, info, property, nullptr, reinterpret_cast<PBYTE>(buffer),
                                           sizeof(buffer) - 1, nullptr))
        return std::nullopt;
    return QString::fromLocal8Bit(buffer);
}

} // namespace

QStringList BuildPortList()
{
    QList<WindowsPortDevice> devices;
    HDEVINFO set = SetupDiGetClassDevsA(&kPortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (set != INVALID_HANDLE_VALUE) {
        SP_DEVINFO_DATA info;
        info.cbSize = sizeof(info);
        // Enumeration stops at the end of the set or after 258 devices.
        for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &info) && devices.size() < 258; ++i) {
            WindowsPortDevice d;
            // A device without a friendly name gets an empty one, which then fails the "COM" test.
            d.friendlyName = RegistryText(set, &info, SPDRP_FRIENDLYNAME).value_or(QString());
            d.service = RegistryText(set, &info, SPDRP_SERVICE);
            devices << d;
        }
        SetupDiDestroyDeviceInfoList(set);
    }
    return PortTableFromWindowsDevices(devices);
}

#else

QStringList BuildPortList()
{
    QStringList names;
    // Only the port names are passed on; the sorting and fallback are shared with the tests
    // through PortTableFromUnixDevices.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return PortTableFromUnixDevices(names);
}

#endif

} // namespace nq
