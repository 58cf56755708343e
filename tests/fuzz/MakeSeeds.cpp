// Writes the seed corpus of the fuzz targets into the folder given: the
// factory image and cut or lengthened copies of it (open file), the board
// simulator's replies to each exchange with the selector bytes in front
// (frame reply), and typical and odd box texts (pasted text). The corpus in
// the repository was made with it; rerun it when the input formats change.

#include "BoardSimulator.h"
#include "CommandFrame.h"
#include "FactoryImage.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>
#include <vector>

using namespace nq;

namespace {

bool Put(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Bytes(std::span<const uint8_t> s)
{
    return QByteArray(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    const PagerImage factory = FactoryImage();
    const QByteArray image = Bytes(factory.bytes());
    const QString open = root.filePath(QStringLiteral("FuzzOpenFile"));
    ok &= Put(open, QStringLiteral("factory-1440"), image);
    ok &= Put(open, QStringLiteral("empty"), QByteArray());
    ok &= Put(open, QStringLiteral("short-100"), image.left(100));
    ok &= Put(open, QStringLiteral("long-1441"), image + QByteArray(1, '\xFF'));
    ok &= Put(open, QStringLiteral("dump-1536"), image + QByteArray(96, '\xFF'));
    ok &= Put(open, QStringLiteral("ff-1440"), QByteArray(kImageSize, '\xFF'));

    // Selector bytes (exchange, count, gap, chunk) and the board's reply.
    BoardSimulator board;
    board.FixImageChecksum();
    const QString reply = root.filePath(QStringLiteral("FuzzFrameReply"));
    struct Exchange {
        const char* name;
        uint8_t op, count;
        CommandFrame frame;
    };
    const std::vector<Exchange> exchanges{
        {"read-16-at-0", 0, 16, CommandFrame::Read(0, 16)},
        {"read-128-at-128", 0, 128, CommandFrame::Read(128, 128)},
        {"write-32-at-0", 1, 32, CommandFrame::Write(0, factory.bytes().first(32))},
        {"verify-16-at-0", 2, 16, CommandFrame::Read(0, 16)},
        {"check-board", 3, 0, CommandFrame::Read(0, 0)},
    };
    for (const Exchange& e : exchanges) {
        const std::vector<uint8_t> answer =
            board.Feed(std::span<const uint8_t>(e.frame.data(), size_t(e.frame.size())));
        QByteArray input;
        input.append(char(e.op)).append(char(e.count)).append(char(0)).append(char(7));
        ok &= Put(reply, QString::fromLatin1(e.name), input + Bytes(answer));
        input[2] = char(20); // 2 s between chunks of one byte
        input[3] = char(0);
        ok &= Put(reply, QString::fromLatin1(e.name) + QStringLiteral("-trickle"), input + Bytes(answer));
    }

    const QString text = root.filePath(QStringLiteral("FuzzPastedText"));
    const std::vector<std::pair<const char*, std::string>> texts{
        {"tone", std::string("\x00\x00", 2) + "1000.5"},
        {"tone-user", std::string("\x07\x01", 2) + " 288.5 "},
        {"pattern", std::string("\x03\x80", 2) + "ABCD-abc"},
        {"seconds", std::string("\x02\x80", 2) + "2.45"},
        {"frequency", std::string("\x01\x02", 2) + "152.4625" + std::string(1, '\0') + "153.0000"},
        {"volts", std::string("\x04\x00", 2) + "1.25" + std::string(1, '\0') + "2.00"},
        {"exponent", std::string("\x09\x01", 2) + "1e5"},
        {"huge", std::string("\x00\x00", 2) + std::string(40, '9')},
        {"negative", std::string("\x00\x00", 2) + "-0.5"},
        {"utf8", std::string("\x00\x00", 2) + "\xC3\xA9\xE2\x82\xAC" + "12"},
    };
    for (const auto& [name, bytes] : texts)
        ok &= Put(text, QString::fromLatin1(name), QByteArray(bytes.data(), qsizetype(bytes.size())));

    if (!ok) {
        std::fprintf(stderr, "could not write the corpus under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
