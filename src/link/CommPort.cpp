#include "CommPort.h"

namespace nq {

CharFormat CharFormatFromArg(int format)
{
    if (format == 0)
        return {7, CharFormat::Parity::Even, 2};
    return {8, CharFormat::Parity::None, format == 1 ? 1 : 2};
}

void CommPort::SetupPort(int baud, const QString& name, int format)
{
    SetCharFormat(CharFormatFromArg(format));
    CloseCommPort();
    SetBaudRate(baud);
    SetCommPort(name);
    OpenCommPort();
}

std::optional<ECommError> OpenLinkPort(CommPort& port, const QString& name)
{
    try {
        port.SetupPort(kLinkBaudRate, name, kLinkFormat);
        port.PurgeCommPort();
        return std::nullopt;
    } catch (const ECommError& error) {
        try {
            port.CloseCommPort();
        } catch (const ECommError&) {
            // The port is unusable either way; the first error is the one to report.
        }
        return error;
    }
}

} // namespace nq
