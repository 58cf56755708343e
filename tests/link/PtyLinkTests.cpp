// TCommPort over real pseudo-terminals: the simulated board served on a pty
// (board check, read, write then verify, every fault), raw replies written
// by the test into a pty of its own (wrong sum, garbage, short reply), and
// the port errors: a missing device, a device held by another opener, a
// rename while open, I/O while closed, and a device that vanishes mid-wait.
// No system serial port is ever opened.

#include "FactoryImage.h"
#include "FrameLink.h"
#include "PtyBoardServer.h"
#include "TCommPort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace nq;

namespace {

int CodeOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ECommError& e) {
        return e.code();
    }
    return 0;
}

class PtyBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.Open(&error)) << error.toStdString();
        link.SetSelectedPort(server.SlavePath());
    }
    void TearDown() override { port.CloseCommPort(); }

    BoardSimulator board;
    PtyBoardServer server{board};
    TCommPort port;
    // Real time up to 300 ms per wait: enough for bytes on their way through
    // a pty on a busy machine, short enough for silent-board cases.
    FastForwardClock clock{300};
    FrameLink link{port, &clock};
};

TEST_F(PtyBoard, CheckReadWriteVerify)
{
    ASSERT_TRUE(link.CheckBoard());
    EXPECT_TRUE(port.GetConnected());
    uint8_t header[16];
    ASSERT_TRUE(link.ReadMemory(0x33, header, 0, 16));
    EXPECT_TRUE(std::equal(header, header + 16, board.Memory().begin()));

    PagerImage image = FactoryImage();
    for (int i = 0; i < 64; ++i)
        image.setByte(496 + i, static_cast<uint8_t>(0xA0 + i));
    ASSERT_TRUE(link.WriteMemory(image, 496, 64));
    EXPECT_TRUE(link.VerifyMemory(image, 496, 64));
    EXPECT_EQ(board.Memory()[496 + 63], 0xA0 + 63);

    uint8_t block[128];
    ASSERT_TRUE(link.ReadMemory(0x33, block, 1408, 128)) << "the pager's memory goes on past the image";
}

TEST_F(PtyBoard, EachFaultFailsTheExchangeWithEmptyQueues)
{
    struct Case {
        const char* what;
        BoardFaults faults;
        bool write;
    };
    const Case cases[] = {
        {"silent board", {.silent = true}, false},
        {"reply stops halfway", {.truncatedReply = 1}, false},
        {"corrupted data byte", {.corruptedReply = 1}, false},
        {"wrong acknowledgement", {.wrongAckWrite = 1}, true},
    };
    ASSERT_TRUE(link.CheckBoard());
    const PagerImage image = FactoryImage();
    uint8_t buf[64];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board.ResetCounters();
        board.SetFaults(c.faults);
        QElapsedTimer real;
        real.start();
        EXPECT_FALSE(c.write ? link.WriteMemory(image, 64, 32) : link.ReadMemory(0x33, buf, 0, 64));
        EXPECT_LT(real.elapsed(), 5000) << "the injected clock keeps silence short";
        EXPECT_EQ(port.BytesAvailable(), 0);
        board.SetFaults({});
        EXPECT_TRUE(link.ReadMemory(0x33, buf, 0, 64)) << "usable again";
    }
    // Write acknowledged but not stored: only the verify can tell.
    PagerImage changed = image;
    changed.setByte(70, 0x5C);
    board.ResetCounters();
    board.SetFaults({.unstoredWrite = 1});
    EXPECT_TRUE(link.WriteMemory(changed, 64, 32));
    EXPECT_FALSE(link.VerifyMemory(changed, 64, 32));
    EXPECT_EQ(port.BytesAvailable(), 0);
}

TEST_F(PtyBoard, TypedPathAndSymlinkOpenLikeAListedPort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link_ = dir.filePath("nq310-board");
    ASSERT_TRUE(QFile::link(server.SlavePath(), link_));
    link.SetSelectedPort(link_);
    EXPECT_TRUE(link.CheckBoard());
}

TEST_F(PtyBoard, SecondOpenerGetsPortInUse)
{
    ASSERT_TRUE(link.CheckBoard());
    TCommPort other;
    other.SetCommPort(server.SlavePath());
    EXPECT_EQ(CodeOf([&] { other.OpenCommPort(); }), commerr::kOpenFailed);
    EXPECT_FALSE(other.GetConnected());
    const auto error = OpenLinkPort(other, server.SlavePath());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(OpenPortFailureMessage(*error), "Error opening comm port. Port already in use?");
    // Once the first one lets go, the second one gets it.
    port.CloseCommPort();
    EXPECT_FALSE(OpenLinkPort(other, server.SlavePath()).has_value());
    EXPECT_TRUE(other.GetConnected());
}

TEST_F(PtyBoard, PortRulesOnOpenAndClosedPorts)
{
    EXPECT_EQ(port.GetCommPort(), "COM1");
    EXPECT_EQ(CodeOf([&] { port.BytesAvailable(); }), 7);
    EXPECT_EQ(CodeOf([&] { port.ReadByte(); }), 7);
    EXPECT_EQ(CodeOf([&] { port.PurgeCommPort(); }), 7);
    EXPECT_EQ(CodeOf([&] { port.WriteBuffer(nullptr, 0); }), 7);
    EXPECT_NO_THROW(port.CloseCommPort());

    port.SetupPort(9600, server.SlavePath(), 1);
    ASSERT_TRUE(port.GetConnected()) << "modem-control lines a pty lacks are no error";
    EXPECT_EQ(port.GetCharFormat(), CharFormatFromArg(1));
    EXPECT_EQ(CodeOf([&] { port.SetCommPort("ttyUSB9"); }), 6);
    EXPECT_EQ(port.GetCommPort(), server.SlavePath());
    const uint8_t b = 0x55;
    EXPECT_EQ(CodeOf([&] { port.WriteBuffer(&b, 0); }), 0);
    port.OpenCommPort(); // already open: nothing happens
    EXPECT_TRUE(port.GetConnected());
    EXPECT_TRUE(board.ReceivedFrames().empty());
}

// The window hands its port to the thread an operation runs on and takes
// it back after: the exchange works on either side, open or closed, and Qt
// has nothing to complain about (a notifier used from a thread it does not
// belong to is reported as a warning).
TEST_F(PtyBoard, HandedToAnotherThreadAndBack)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings << text;
    });
    QThread worker;
    QObject context;
    context.moveToThread(&worker);
    worker.start();
    QThread* const home = QThread::currentThread();
    // Runs fn on the worker with the port, while this thread serves the board.
    auto onWorker = [&](const std::function<void()>& fn) {
        QEventLoop loop;
        port.MoveToThread(&worker);
        QMetaObject::invokeMethod(&context, [&] {
            fn();
            port.MoveToThread(home);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        loop.exec();
    };

    uint8_t header[16];
    ASSERT_TRUE(link.CheckBoard()); // opened here
    bool read = false;
    onWorker([&] { read = link.ReadMemory(0x33, header, 0, 16); }); // used open over there
    EXPECT_TRUE(read);
    EXPECT_TRUE(link.ReadMemory(0x33, header, 0, 16)); // and here again
    port.CloseCommPort();
    onWorker([&] { read = link.CheckBoard() && link.ReadMemory(0x33, header, 0, 16); port.CloseCommPort(); });
    EXPECT_TRUE(read) << "opened and closed over there";
    EXPECT_TRUE(link.CheckBoard());
    EXPECT_TRUE(std::equal(header, header + 16, board.Memory().begin()));

    worker.quit();
    worker.wait();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST(PtyPort, MissingDeviceCannotBeOpened)
{
    TCommPort port;
    const auto error = OpenLinkPort(port, "/dev/nq310-no-such-port");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), commerr::kOpenFailed);
    EXPECT_FALSE(port.GetConnected());
}

TEST_F(PtyBoard, DeviceVanishingMidWaitEndsTheExchange)
{
    ASSERT_TRUE(link.CheckBoard());
    board.SetFaults({.silent = true});
    // Real clock: the wait must end because the device went, not by time-out.
    link.SetClock(nullptr);
    QTimer::singleShot(100, [&] { server.Close(); });
    QElapsedTimer real;
    real.start();
    uint8_t buf[16];
    const int code = CodeOf([&] { link.ReadMemory(0x33, buf, 0, 16); });
    EXPECT_TRUE(code == commerr::kStatusFailed || code == commerr::kReadFailed) << code;
    EXPECT_LT(real.elapsed(), FrameLink::ByteBudgetMs(5));
    EXPECT_FALSE(port.GetConnected());
    EXPECT_EQ(CodeOf([&] { port.BytesAvailable(); }), 7) << "the loss is reported once";

    // A new device comes up: the same port object serves it.
    QString error;
    ASSERT_TRUE(server.Open(&error)) << error.toStdString();
    board.SetFaults({});
    link.SetSelectedPort(server.SlavePath());
    EXPECT_TRUE(link.CheckBoard());
}

// A pty of the test's own, so that it can put any bytes on the line.
class RawPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        char name[128];
        ASSERT_EQ(ptsname_r(master, name, sizeof(name)), 0);
        ASSERT_FALSE(OpenLinkPort(port, QString::fromLocal8Bit(name)).has_value());
    }
    void TearDown() override
    {
        port.CloseCommPort();
        ::close(master);
    }
    void Put(std::vector<uint8_t> bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    static std::vector<uint8_t> Reply(std::initializer_list<uint8_t> data)
    {
        std::vector<uint8_t> r(frame::kHeader.begin(), frame::kHeader.end());
        r.push_back(0x33);
        r.push_back(0x52);
        r.push_back(static_cast<uint8_t>(data.size()));
        r.insert(r.end(), data);
        uint16_t sum = 0;
        for (size_t i = 10; i < r.size(); ++i)
            sum = static_cast<uint16_t>(sum + r[i]);
        r.push_back(static_cast<uint8_t>(sum >> 8));
        r.push_back(static_cast<uint8_t>(sum & 0xFF));
        return r;
    }
    bool Read2()
    {
        uint8_t buf[2];
        return link.ReadMemory(0x33, buf, 0, 2);
    }

    int master = -1;
    TCommPort port;
    FastForwardClock clock{300};
    FrameLink link{port, &clock};
};

TEST_F(RawPty, BadRepliesFailAndTheNextGoodOneIsRead)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto wrongSum = Reply({0x12, 0x34});
    wrongSum.back() ^= 0x01;
    auto garbageFirst = Reply({0x12, 0x34});
    garbageFirst.insert(garbageFirst.begin(), {0x00, 0xFF, 0x13});
    auto shortReply = Reply({0x12, 0x34});
    shortReply.resize(9);
    const Case cases[] = {
        {"wrong sum", wrongSum},
        {"garbage before the reply", garbageFirst},
        {"pure garbage", std::vector<uint8_t>(40, 0xA5)},
        {"short reply", shortReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.bytes);
        EXPECT_FALSE(Read2());
        EXPECT_EQ(port.BytesAvailable(), 0);
        Put(Reply({0x12, 0x34}));
        uint8_t buf[2] = {};
        EXPECT_TRUE(link.ReadMemory(0x33, buf, 0, 2));
        EXPECT_EQ(buf[0], 0x12);
        EXPECT_EQ(buf[1], 0x34);
    }
}

} // namespace
