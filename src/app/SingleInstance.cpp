#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace nq {

namespace {

// One request a line: "raise", or "open " and a percent-encoded path (a
// file name may hold a line break).
const QByteArray kRaise("raise");
const QByteArray kOpen("open ");
constexpr int kConnectWaitMs = 3000;

// A folder of this user that nobody else may enter, and not a link
// someone else could have planted.
bool IsPrivateFolderOfUser(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key)
{
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequests(socket); });
        }
    });
}

void SingleInstance::ReadRequests(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine().trimmed();
        if (line == kRaise)
            emit raiseRequested();
        else if (line.startsWith(kOpen))
            emit openRequested(QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kOpen.size()))));
    }
}

QString SingleInstance::KeyFor(const QString& title)
{
    QString key = QStringLiteral("%1-uid%2").arg(title).arg(::getuid());
    key.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return key;
}

QString SingleInstance::RuntimeFolder()
{
    const QString login = QStringLiteral("/run/user/%1").arg(::getuid());
    if (IsPrivateFolderOfUser(login))
        return login;
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivateFolderOfUser(xdg))
        return xdg;
    // Not $TMPDIR: it may differ between two starts of the same user.
    const QString own = QStringLiteral("/tmp/nq310prog-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return IsPrivateFolderOfUser(own) ? own : QString();
}

QString SingleInstance::LockPath(const QString& key)
{
    return QDir(RuntimeFolder()).filePath(key + QStringLiteral(".lock"));
}

QString SingleInstance::SocketPath(const QString& key)
{
    return QDir(RuntimeFolder()).filePath(key + QStringLiteral(".socket"));
}

bool SingleInstance::Claim()
{
    if (RuntimeFolder().isEmpty()) {
        // Better two windows than none.
        qWarning("single instance: no private runtime folder for this user; not checking for a running window");
        return true;
    }
    lock_ = std::make_unique<QLockFile>(LockPath(key_));
    lock_->setStaleLockTime(0); // only a lock whose process is gone is stale
    if (!lock_->tryLock(0))
        return false;
    // A socket left behind by an instance that crashed would keep listen from working.
    const QString socket = SocketPath(key_);
    QLocalServer::removeServer(socket);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socket))
        qWarning("single instance: cannot listen on %s: %s", qPrintable(socket), qPrintable(server_.errorString()));
    return true;
}

bool SingleInstance::RaiseRunning(const QStringList& files)
{
    if (RuntimeFolder().isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(SocketPath(key_));
    if (!socket.waitForConnected(kConnectWaitMs))
        return false;
    QByteArray requests;
    for (const QString& file : files)
        requests += kOpen + file.toUtf8().toPercentEncoding() + '\n';
    requests += kRaise + '\n';
    socket.write(requests);
    bool sent = true;
    while (sent && socket.bytesToWrite() > 0)
        sent = socket.waitForBytesWritten(kConnectWaitMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace nq
