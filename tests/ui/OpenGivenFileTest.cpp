// Files named on the command line or handed over by a later start of the
// program: each is opened as File > Open opens the file chosen in its
// dialog, after the window's first showing (so default.tbl does not replace
// it), never under an operation or a modal window, and in the order given.

#include "FactoryImage.h"
#include "WindowOnBoards.h"

#include <QDialog>
#include <QFile>
#include <QLabel>

using namespace nq;

namespace {

// A configuration whose firmware bytes say which file it is.
bool WriteTbl(const QString& path, uint8_t major, uint8_t minor, uint8_t patch)
{
    PagerImage image = FactoryImage();
    image.bytes()[12] = major;
    image.bytes()[13] = minor;
    image.bytes()[14] = patch;
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
           && f.write(reinterpret_cast<const char*>(image.data()), kImageSize) == kImageSize;
}

QString Firmware(WindowOnBoards& w)
{
    return w.form->lblVersion->isHidden() ? QString() : w.form->lblVersion->text();
}

} // namespace

class OpenGivenFileTest : public QObject {
    Q_OBJECT

private slots:
    void fileGivenAtStartIsOpenedAfterTheDefaultFile()
    {
        WindowOnBoards w;
        QVERIFY(WriteTbl(w.folder.filePath(QStringLiteral("default.tbl")), 1, 1, 1));
        QVERIFY(QDir().mkdir(w.folder.filePath(QStringLiteral("site"))));
        const QString given = w.folder.filePath(QStringLiteral("site/site4.tbl"));
        QVERIFY(WriteTbl(given, 3, 1, 7));

        w.ops->OpenFileWhenIdle(given);
        QCOMPARE(Firmware(w), QString()); // nothing before the window is up
        QVERIFY(w.Show());
        QTRY_COMPARE(Firmware(w), QStringLiteral("FirmVer. 3.1.7"));
        QCOMPARE(w.form->image().bytes()[12], 3);
        QCOMPARE(w.form->Caption(), QStringLiteral("NQ310_5C V2.4.6  [%1]").arg(QDir::toNativeSeparators(given)));
        // As a file chosen in the dialog: its folder is now the current one.
        QCOMPARE(QDir::currentPath(), QFileInfo(given).absolutePath());
        QVERIFY(w.dialogs.startFolders.isEmpty());
        QVERIFY(w.sink.entries.isEmpty());

        // The menu's own dialog is back in place afterwards.
        w.dialogs.openAnswers << w.folder.filePath(QStringLiteral("default.tbl"));
        w.form->Open1->trigger();
        QCOMPARE(w.dialogs.startFolders.size(), 1);
        QCOMPARE(Firmware(w), QStringLiteral("FirmVer. 1.1.1"));
    }

    void unreadableFileGetsTheOpenMessage()
    {
        WindowOnBoards w;
        QVERIFY(w.Show());
        const QByteArray before(reinterpret_cast<const char*>(w.form->image().data()), kImageSize);
        const QString title = w.form->Caption();
        w.ops->OpenFileWhenIdle(w.folder.filePath(QStringLiteral("missing.tbl")));
        QTRY_COMPARE(w.sink.entries.size(), 1);
        QCOMPARE(w.sink.entries[0].kind, QStringLiteral("okcancel"));
        QCOMPARE(w.sink.entries[0].caption, QStringLiteral("File Error"));
        QCOMPARE(w.sink.entries[0].text,
                 QStringLiteral("Can't perform one of the following file operations: Open, Seek, Read, Close."));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(w.form->image().data()), kImageSize), before);
        QCOMPARE(w.form->Caption(), title);
    }

    void waitsWhileTheWindowIsBusy_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("operation running (window disabled)") << QStringLiteral("disabled");
        QTest::newRow("modal window open") << QStringLiteral("modal");
    }

    void waitsWhileTheWindowIsBusy()
    {
        QFETCH(QString, blocker);
        WindowOnBoards w;
        QVERIFY(w.Show());
        const QString first = w.folder.filePath(QStringLiteral("first.tbl"));
        const QString second = w.folder.filePath(QStringLiteral("second.tbl"));
        QVERIFY(WriteTbl(first, 4, 0, 1));
        QVERIFY(WriteTbl(second, 4, 0, 2));

        const QByteArray before(reinterpret_cast<const char*>(w.form->image().data()), kImageSize);
        QDialog modal(w.form.get());
        if (blocker == QLatin1String("disabled")) {
            w.form->setEnabled(false);
        } else {
            modal.setModal(true);
            modal.show();
            QTRY_VERIFY(QApplication::activeModalWidget() == &modal);
        }
        w.ops->OpenFileWhenIdle(first);
        w.ops->OpenFileWhenIdle(second);
        QTest::qWait(800);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(w.form->image().data()), kImageSize), before);

        w.form->setEnabled(true);
        modal.hide();
        QTRY_COMPARE(Firmware(w), QStringLiteral("FirmVer. 4.0.2"));
        QCOMPARE(w.form->Caption(), QStringLiteral("NQ310_5C V2.4.6  [%1]").arg(QDir::toNativeSeparators(second)));
        QVERIFY(w.sink.entries.isEmpty());
    }
};

QTEST_MAIN(OpenGivenFileTest)
#include "OpenGivenFileTest.moc"
