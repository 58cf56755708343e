// nq310prog, interim: lists the serial ports found, or with --simulate talks
// to the in-process simulated board through the link layer and prints what
// it read.

#include "FrameLink.h"
#include "PortList.h"
#include "RoutedCommPort.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <vector>

using namespace nq;

namespace {

QString Hex(const std::vector<uint8_t>& bytes)
{
    QString s;
    for (uint8_t b : bytes)
        s += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return s.trimmed();
}

int RunSimulated(QTextStream& out)
{
    auto port = MakeApplicationPort(true);
    FrameLink link(*port);
    link.SetSelectedPort(kSimulatedPortName);
    out << "port: " << link.SelectedPort() << Qt::endl;
    try {
        if (!link.CheckBoard()) {
            out << "The board is not responding." << Qt::endl;
            return 1;
        }
        out << "board answers" << Qt::endl;
        struct Block {
            const char* what;
            int address;
            int count;
        };
        for (const Block& b : {Block{"header", 0, 16}, Block{"serial number", 416, 16}, Block{"block", 0, 128},
                               Block{"block", 128, 128}}) {
            std::vector<uint8_t> data(static_cast<size_t>(b.count));
            if (!link.ReadMemory(frame::kMemoryCommand, data.data(), b.address, b.count)) {
                out << "read of " << b.what << " at " << b.address << " failed" << Qt::endl;
                port->CloseCommPort();
                return 1;
            }
            out << b.what << " @" << b.address << ": " << Hex(data) << Qt::endl;
        }
        port->CloseCommPort();
    } catch (const ECommError& e) {
        out << CommErrorDescription(e) << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (app.arguments().contains(QStringLiteral("--simulate")))
        return RunSimulated(out);
    for (const QString& name : BuildPortList())
        out << name << Qt::endl;
    return 0;
}
