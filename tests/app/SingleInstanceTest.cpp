// One programmer per user and title: the first start claims, a later one
// reaches it and asks it to come to the front; a lock left by a start that
// died does not keep the next one out.

#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtTest>
#include <QUuid>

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
        QFile lock(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(key + ".lock"));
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
        QVERIFY(key.startsWith(QStringLiteral("NQ310_5C_V2.4.6-")));
        QVERIFY(!key.contains(QLatin1Char('/')) && !key.contains(QLatin1Char(' ')));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
