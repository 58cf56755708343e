// One programmer per user and title: the first start claims, a later one
// reaches it and asks it to come to the front and to open its files; a lock
// left by a start that died does not keep the next one out; the user's
// name and temporary folder in the environment do not make a second user.

#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <QUuid>

#include <unistd.h>

using namespace nq;

class SingleInstanceTest : public QObject {
    Q_OBJECT

    static QString UniqueKey() { return SingleInstance::KeyFor(QUuid::createUuid().toString(QUuid::WithoutBraces)); }

private slots:
    void laterStartRaisesTheRunningOne()
    {
        const QString key = UniqueKey();
        SingleInstance running(key);
        QVERIFY(running.Claim());
        QSignalSpy raised(&running, &SingleInstance::raiseRequested);

        SingleInstance later(key);
        QVERIFY(!later.Claim());
        QVERIFY(later.RaiseRunning());
        QVERIFY(raised.wait(5000));
        QCOMPARE(raised.size(), 1);
    }

    void laterStartHandsOverItsFilesInOrder()
    {
        const QString key = UniqueKey();
        SingleInstance running(key);
        QVERIFY(running.Claim());
        QSignalSpy opened(&running, &SingleInstance::openRequested);
        QSignalSpy raised(&running, &SingleInstance::raiseRequested);

        // Blanks, a line break, a percent sign and letters beyond ASCII
        // arrive as they were sent.
        const QStringList files{QStringLiteral("/home/tech/site 4/pager%20a.tbl"),
                                QStringLiteral("/tmp/two\nlines.tbl"),
                                QStringLiteral("/home/tech/Zürich — Süd.tbl")};
        SingleInstance later(key);
        QVERIFY(!later.Claim());
        QVERIFY(later.RaiseRunning(files));
        QVERIFY(QTest::qWaitFor([&] { return raised.size() == 1; }, 5000));
        QCOMPARE(opened.size(), files.size());
        for (int i = 0; i < files.size(); ++i)
            QCOMPARE(opened[i][0].toString(), files[i]);
    }

    void anotherUserNameOrTempFolderIsTheSameUser()
    {
        const QString title = QUuid::createUuid().toString(QUuid::WithoutBraces);
        SingleInstance running(SingleInstance::KeyFor(title));
        QVERIFY(running.Claim());
        QSignalSpy raised(&running, &SingleInstance::raiseRequested);

        // A start from another shell: su without -, sudo, a terminal that
        // set its own temporary folder.
        QTemporaryDir otherTemp;
        QVERIFY(otherTemp.isValid());
        const QByteArray user = qgetenv("USER"), tmp = qgetenv("TMPDIR");
        qputenv("USER", "someone-else");
        qputenv("TMPDIR", QFile::encodeName(otherTemp.path()));
        SingleInstance later(SingleInstance::KeyFor(title));
        const bool claimed = later.Claim();
        const bool reached = !claimed && later.RaiseRunning();
        qputenv("USER", user);
        if (tmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmp);
        QVERIFY(!claimed);
        QVERIFY(reached);
        QVERIFY(raised.wait(5000));
    }

    void runtimeFolderIsPrivateToTheUser()
    {
        const QString folder = SingleInstance::RuntimeFolder();
        QVERIFY(!folder.isEmpty());
        const QFileInfo info(folder);
        QVERIFY(info.isDir());
        QCOMPARE(info.ownerId(), uint(::getuid()));
        QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QVERIFY(SingleInstance::LockPath(QStringLiteral("k")).startsWith(folder + QLatin1Char('/')));
        QVERIFY(SingleInstance::SocketPath(QStringLiteral("k")).startsWith(folder + QLatin1Char('/')));
    }

    void anotherTitleIsAnotherProgram()
    {
        SingleInstance a(UniqueKey());
        SingleInstance b(UniqueKey());
        QVERIFY(a.Claim());
        QVERIFY(b.Claim());
    }

    void nobodyToRaiseWhenNothingRuns()
    {
        SingleInstance alone(UniqueKey());
        QVERIFY(!alone.RaiseRunning());
    }

    void claimIsFreeAgainAfterTheRunningOneEnds()
    {
        const QString key = UniqueKey();
        {
            SingleInstance first(key);
            QVERIFY(first.Claim());
        }
        SingleInstance next(key);
        QVERIFY(next.Claim());
    }

    void lockOfAStartThatDiedDoesNotKeepTheNextOut()
    {
        const QString key = UniqueKey();
        QFile lock(SingleInstance::LockPath(key));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // A process number far above any running one, this host, an old name.
        lock.write(QStringLiteral("4194303\nnq310prog\n%1\n").arg(QSysInfo::machineHostName()).toUtf8());
        lock.close();
        SingleInstance next(key);
        QVERIFY(next.Claim());
    }

    void keyIsSafeAsAFileName()
    {
        const QString key = SingleInstance::KeyFor(QStringLiteral("NQ310_5C V2.4.6"));
        QCOMPARE(key, QStringLiteral("NQ310_5C_V2.4.6-uid%1").arg(::getuid()));
        QVERIFY(!key.contains(QLatin1Char('/')) && !key.contains(QLatin1Char(' ')));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
