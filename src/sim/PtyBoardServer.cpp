/*
 * Serves a BoardSimulator on a pseudo-terminal. Open creates the master side and keeps the slave
 * open in raw 9600-baud mode. A socket notifier on the master calls OnReadable, which passes each
 * chunk to the board and queues any reply on the pacer. SendDue writes whatever bytes are due and
 * rearms a single-shot timer for the rest. Close undoes all of this and runs in the destructor, at
 * the start of Open and on every failure inside Open.
 */
#include "PtyBoardServer.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace nq {

PtyBoardServer::PtyBoardServer(BoardSimulator& board, QObject* parent) : QObject(parent), board_(board)
{
    // Single-shot because SendDue restarts it only while bytes remain queued.
    sendTimer_.setSingleShot(true);
    sendTimer_.setTimerType(Qt::PreciseTimer);
    connect(&sendTimer_, &QTimer::timeout, this, &PtyBoardServer::SendDue);
}

PtyBoardServer::~PtyBoardServer()
{
    Close();
}

bool PtyBoardServer::Open(QString* error)
{
    // The message is built from errno before Close runs, because the close calls inside it could
    // change errno. A failed Open therefore leaves the server fully closed.
    auto fail = [&](const char* what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        Close();
        return false;
    };
    // Reopening drops the previous terminal and any reply still queued for it.
    Close();
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        return fail("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0)
        return fail("grantpt/unlockpt");
    char name[128] = {};
    if (ptsname_r(master_, name, sizeof(name)) != 0)
        return fail("ptsname");
    slavePath_ = QString::fromLocal8Bit(name);
    // While this descriptor holds the slave, reads on the master do not hit end-of-file when no
    // client has the device open.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slaveKeeper_ < 0)
        return fail("open slave");
    termios tio{};
    if (tcgetattr(slaveKeeper_, &tio) != 0)
        return fail("tcgetattr");
    // Raw mode stops the terminal from echoing or translating bytes, so frames pass through
    // unchanged in both directions.
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    if (tcsetattr(slaveKeeper_, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PtyBoardServer::OnReadable);
    return true;
}

void PtyBoardServer::Close()
{
    sendTimer_.stop();
    // The notifier goes before the master is closed, so it never watches a closed descriptor.
    notifier_.reset();
    pacer_.Clear();
    if (slaveKeeper_ >= 0)
        ::close(slaveKeeper_);
    if (master_ >= 0)
        ::close(master_);
    slaveKeeper_ = -1;
    master_ = -1;
}

void PtyBoardServer::OnReadable()
{
    char buf[512];
    // At most 512 bytes per wakeup; anything left makes the notifier fire again.
    const ssize_t n = ::read(master_, buf, sizeof(buf));
    if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // Cannot happen while the keeper holds the slave; stop rather than spin.
        notifier_->setEnabled(false);
        return;
    }
    received_ += n;
    const QByteArray in(buf, static_cast<qsizetype>(n));
    if (logger_)
        logger_(QStringLiteral("<-"), in);
    // The board keeps a partial frame between calls, so how the bytes are split across reads does
    // not matter.
    const auto reply = board_.Feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(buf), static_cast<size_t>(n)));
    if (reply.empty())
        return;
    // The reply is timed as following the n bytes just read, and behind any reply still on the
    // line.
    pacer_.Schedule(MonotonicNowNs(), static_cast<int>(n), reply);
    // Sends at once whatever is already due (all of it when pacing is off), then arms the timer
    // for the rest.
    SendDue();
}

void PtyBoardServer::SendDue()
{
    if (master_ < 0)
        return;
    const qint64 now = MonotonicNowNs();
    const auto due = pacer_.TakeDue(now);
    if (!due.empty()) {
        const ssize_t w = ::write(master_, due.data(), due.size());
        if (w > 0) {
            sent_ += w;
            if (logger_)
                logger_(QStringLiteral("->"), QByteArray(reinterpret_cast<const char*>(due.data()), static_cast<qsizetype>(w)));
        }
    }
    if (!pacer_.Empty()) {
        const qint64 waitNs = std::max<qint64>(0, pacer_.NextDueNs() - MonotonicNowNs());
        // Rounds up to whole milliseconds so the timer never fires before the byte is due. For
        // example, a wait of 1041666 ns becomes 2 ms.
        sendTimer_.start(static_cast<int>((waitNs + 999999) / 1000000));
    }
}

} // namespace nq
