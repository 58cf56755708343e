#pragma once
// One running programmer per user and title: a second start brings the
// running window to the front and ends. The lock file says whether an
// instance runs (a lock left by a crashed one is taken over); the local
// socket carries the second start's request to the running one.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace nq {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // key: what makes two starts "the same program" (user and title).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when this is the only instance; it then listens for later starts.
    bool Claim();
    // From a later start: asks the running instance to come to the front.
    // False if it could not be reached.
    bool RaiseRunning();

    // A key from the user's name and the window title, safe as a file name.
    static QString KeyFor(const QString& title);

signals:
    // A later start asked this instance to show itself.
    void raiseRequested();

private:
    QString key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

} // namespace nq
