#pragma once
// One running programmer per user and title: a second start brings the
// running window to the front, hands it the file it was given, and ends.
// The lock file says whether an instance runs (a lock left by a crashed one
// is taken over); the local socket carries the second start's requests to
// the running one. Both live in the user's runtime folder and are named by
// the user id, so the environment of a start ($USER, $TMPDIR) does not
// decide whether it is the same user's second window.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace nq {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // key: what makes two starts "the same program" (user and title).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when this is the only instance; it then listens for later starts.
    bool Claim();
    // From a later start: asks the running instance to come to the front
    // and to open the given files (absolute paths), in order. False if it
    // could not be reached.
    bool RaiseRunning(const QStringList& files = {});

    // A key from the user id and the window title, safe as a file name.
    static QString KeyFor(const QString& title);
    // Where the lock and the socket live: the runtime folder the login made
    // for this user id, else $XDG_RUNTIME_DIR, else a private folder in /tmp
    // named by the user id. Each is used only when it is a folder of this
    // user closed to everyone else. Empty when none is.
    static QString RuntimeFolder();
    // The lock file and the socket of a key.
    static QString LockPath(const QString& key);
    static QString SocketPath(const QString& key);

signals:
    // A later start asked this instance to show itself.
    void raiseRequested();
    // A later start was given this file to open.
    void openRequested(const QString& path);

private:
    void ReadRequests(class QLocalSocket* socket);

    QString key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

} // namespace nq
