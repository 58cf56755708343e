#pragma once
// The day's production log: one text file per day, "yyyy-MM-dd.log", in one
// folder, shared by every production run that uses the folder: several
// boards in one process, or several programs at once.
//
// A line goes to the file in a single write on a file opened for appending,
// so lines of concurrent runs never cut into each other, and it is on its
// way to the disk before the run reports its result. A new (or empty) log
// starts with its banner; the banner is written under a lock on a file
// beside the log ("yyyy-MM-dd.log.lock", left in place), so that two runs
// that start the day at the same moment write it once.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

namespace nq {

class ProductionLog {
public:
    enum class OpenResult {
        Opened,     // ready for its line
        NotCreated, // the log did not exist and could not be started: nothing is left behind
        NotOpened,  // the log exists but cannot be written: the run goes on, its line is lost
    };

    static const QByteArray kBanner;
    // "2026-12-08.log"
    static QString FileName(const QDate& day);

    // Opens the day's log in folder for appending, starting it with the
    // banner when it does not exist or is empty.
    OpenResult Open(const QString& folder, const QDate& day);
    bool IsOpen() const { return file_.isOpen(); }
    QString Path() const { return file_.fileName(); }

    // The whole line in one write; false when it did not all reach the file.
    bool AppendLine(const QByteArray& line);
    void Close() { file_.close(); }

    // How long a run waits for another one that is starting the log.
    static constexpr int kLockWaitMs = 10000;

private:
    QFile file_;
};

} // namespace nq
