// nq310-cli show, diff, export and import as a user runs them: listings,
// exit codes, files written only when every value was accepted, and the
// pager as a source through nq310-board-sim on a pseudo-terminal.

#include "FactoryImage.h"
#include "ImageLayout.h"
#include "SettingsTable.h"
#include "TblFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BoardSimProcess.h"

using namespace nq;

namespace {

// out stays raw bytes because listings are compared byte for byte with stored text and with other
// runs.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// DISPLAY is removed while the xcb platform is requested, so the run has no display to connect to;
// the tool has to finish without one.
CliRun Cli(const QStringList& args, const QString& workDir)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")); // the tool must not need it
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(NQ310_CLI), args);
    // Waits up to 60 s; an abnormal exit gives exitCode -1.
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here returns from Put only; the test goes on and gtest records the failure.
void Put(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// Each test gets a fresh temporary folder holding factory.tbl written from FactoryImage(), and the
// tool runs in that folder, so bare names in arguments refer to files there.
class SettingsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WriteTblFile(path("factory.tbl"), FactoryImage()).ok);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    CliRun cli(const QStringList& args) const { return Cli(args, dir.path()); }
    // A JSON export of factory.tbl with some values replaced.
    QByteArray exportWith(const QList<QPair<QString, QString>>& changes)
    {
        // Exports factory.tbl, then edits the JSON text: for each change it finds the first
        // "name": " and replaces everything up to the value's closing quote. The key's closing
        // quote keeps "f1.step" from matching "f1.stepp". Example: {"system.rf_delay", "12"} turns
        // the factory "35" into "12".
        EXPECT_EQ(cli({"export", "factory.tbl", "--out", "factory.json"}).exitCode, 0);
        QByteArray json = Bytes(path("factory.json"));
        for (const auto& [name, value] : changes) {
            const QByteArray key = "\"" + name.toUtf8() + "\": \"";
            const qsizetype at = json.indexOf(key);
            EXPECT_GE(at, 0) << name.toStdString();
            const qsizetype start = at + key.size();
            json.replace(start, json.indexOf('"', start) - start, value.toUtf8());
        }
        return json;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SettingsCli, ShowOfTheFactoryImageIsTheStoredListing)
{
    const CliRun text = cli({"show", "factory.tbl"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // The expected listing is stored with the test sources; an empty read stops the test before a
    // meaningless comparison.
    const QByteArray expected = Bytes(QStringLiteral(NQ310_TEST_SOURCE_DIR "/factory-show.txt"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(QString::fromUtf8(text.out).toStdString(), QString::fromUtf8(expected).toStdString());

    const CliRun json = cli({"show", "factory.tbl", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonArray settings = QJsonDocument::fromJson(json.out).object().value("settings").toArray();
    // The JSON form holds one entry per setting in Settings().
    ASSERT_EQ(settings.size(), qsizetype(Settings().size()));
    EXPECT_EQ(settings[1].toObject().value("name").toString(), QStringLiteral("f1.step"));
    EXPECT_EQ(settings[1].toObject().value("value").toString(), QStringLiteral("12.5 K"));

    const CliRun csv = cli({"show", "factory.tbl", "--format=csv"});
    ASSERT_EQ(csv.exitCode, 0);
    // One header line plus one line per setting, each ending in '\n'.
    EXPECT_EQ(csv.out.count('\n'), qsizetype(Settings().size()) + 1);
    EXPECT_TRUE(csv.out.contains("Setting,setting.record_section,16 sections (30 second),,yes\n"));
}

TEST_F(SettingsCli, DiffSaysWhatDiffersAndExitsByIt)
{
    // Two changes: a named setting, and byte 1340, which belongs to no setting; diff reports the
    // first by name with both values quoted, the second by offset in hex marked "(not used)".
    PagerImage changed = FactoryImage();
    changed.setByte(layout::kRfDelay, 99);
    changed.setByte(1340, 0x12);
    ASSERT_TRUE(WriteTblFile(path("changed.tbl"), changed).ok);

    // Exit codes: 0 when equal with nothing printed, 1 when different, 2 when a file is missing or
    // only one source is given.
    const CliRun same = cli({"diff", "factory.tbl", "factory.tbl"});
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_TRUE(same.out.isEmpty());

    const CliRun differ = cli({"diff", "factory.tbl", "changed.tbl"});
    EXPECT_EQ(differ.exitCode, 1);
    EXPECT_EQ(differ.out, QByteArray("system.rf_delay  \"35\"  \"99\"\n"
                                     "byte 1340  FF  12  (not used)\n"));

    const CliRun json = cli({"diff", "factory.tbl", "changed.tbl", "--format", "json"});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    // The default true makes a missing "equal" key fail the check.
    EXPECT_FALSE(o.value("equal").toBool(true));
    EXPECT_EQ(o.value("settings").toArray().at(0).toObject().value("b").toString(), QStringLiteral("99"));
    EXPECT_EQ(o.value("bytes").toArray().at(0).toObject().value("offset").toInt(), 1340);

    EXPECT_EQ(cli({"diff", "factory.tbl", "missing.tbl"}).exitCode, 2);
    EXPECT_EQ(cli({"diff", "factory.tbl"}).exitCode, 2);
}

// export then import: onto the same base the same bytes; onto the factory
// image the changed values, and nothing else.
TEST_F(SettingsCli, ExportThenImportGivesTheSameImage)
{
    Put(path("plan.json"), exportWith({{"tone_system", "User"},
                                       {"f1.frequency", "1530000"},
                                       {"f2.call1.tone1", "1234.5"},
                                       {"f3.call2.enable", "checked"},
                                       {"f3.call2.tone_type", "User define"},
                                       {"f3.call2.pattern", "ABBCCDDA"},
                                       {"f4.call7.switch_b", "unchecked"},
                                       {"setting.reset_control", "Auto Reset"},
                                       {"setting.tonality_b", "2.500"},
                                       {"system.rf_delay", "12"},
                                       {"advance.decoder_bandwidth", "2.1"}}));
    const CliRun imported = cli({"import", "plan.json", "--base", "factory.tbl", "--out", "plan.tbl"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();

    const CliRun d = cli({"diff", "factory.tbl", "plan.tbl"});
    EXPECT_EQ(d.exitCode, 1);
    // A name counts as reported when it starts a line and is followed by a space; the second test
    // allows it on the first line, where no '\n' precedes it.
    for (const char* line : {"tone_system", "f1.frequency", "f2.call1.tone1", "f3.call2.enable", "f3.call2.pattern",
                             "f4.call7.switch_b", "setting.reset_control", "setting.tonality_b", "system.rf_delay",
                             "advance.decoder_bandwidth"})
        EXPECT_TRUE(d.out.contains(QByteArray("\n") + line + " ") || d.out.startsWith(QByteArray(line) + " ")) << line;

    // Exported again: one setting a line, the values as imported.
    ASSERT_EQ(cli({"export", "plan.tbl", "--out", "again.json"}).exitCode, 0);
    const QByteArray again = Bytes(path("again.json"));
    // The export writes one setting a line, indented four spaces, with the imported values as
    // text.
    EXPECT_TRUE(again.contains("\n    \"f3.call2.pattern\": \"ABBCCDDA\",\n"));
    EXPECT_TRUE(again.contains("\n    \"advance.decoder_bandwidth\": \"2.1\",\n"));
    // Importing the export onto plan.tbl must leave it unchanged byte for byte, and onto
    // factory.tbl must rebuild the same image, so the export carries every changed value.
    const CliRun back = cli({"import", "again.json", "--base", "plan.tbl", "--out", "back.tbl"});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    EXPECT_EQ(Bytes(path("back.tbl")), Bytes(path("plan.tbl")));
    // And onto the factory image: the same image once more.
    ASSERT_EQ(cli({"import", "again.json", "--base", "factory.tbl", "--out", "rebuilt.tbl"}).exitCode, 0);
    EXPECT_EQ(Bytes(path("rebuilt.tbl")), Bytes(path("plan.tbl")));
}

// Each kind of refusal once: told with the setting's name, nothing written.
TEST_F(SettingsCli, ARefusedValueWritesNothing)
{
    // what names the case in the trace, config is the file content, exitCode is 1 for a refused
    // value and 2 for a file that cannot be read as a config, told is text expected on stderr.
    struct Case {
        const char* what;
        QByteArray config;
        int exitCode;
        const char* told;
    };
    // Cases built from exportWith({}) are a valid factory export with one entry rewritten in
    // place, so the refusal comes from that entry alone.
    const std::vector<Case> cases{
        {"the window's own message", exportWith({{"f1.frequency", "9999999"}}), 1, "f1.frequency = \"9999999\": "},
        {"a value the window changes", exportWith({{"f2.call1.tone1", "1500.0"}}), 1,
         "f2.call1.tone1 = \"1500.0\": not kept: the window shows \"1513.5\""},
        {"no such list item", exportWith({{"setting.reminder", "45 Second"}}), 1,
         "setting.reminder = \"45 Second\": the window offers no such value"},
        {"a check box wants checked or unchecked", exportWith({{"setting.privacy", "yes"}}), 1,
         "setting.privacy = \"yes\": wants \"checked\" or \"unchecked\""},
        {"an unknown name", exportWith({}).replace("\"f1.step\"", "\"f1.stepp\""), 1,
         "f1.stepp = \"12.5 K\": no setting has this name"},
        {"a read-only setting", exportWith({}).replace("\"f1.step\": \"12.5 K\"", "\"f1.pllr\": \"0001A311\""), 1,
         "f1.pllr = \"0001A311\": this setting cannot be changed"},
        {"no JSON", QByteArray("{\"format\": \"nq310-settings\", "), 2, "not valid JSON"},
        {"another version", exportWith({}).replace("\"version\": 1", "\"version\": 7"), 2, "format version 7"},
        {"a CSV row of no call", QByteArray("channel,call,enable\nF1,call11,checked\n"), 2, "no call \"call11\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file type follows the content: a config starting with "channel" is a CSV header,
        // anything else goes to bad.json.
        const QString config = path(c.config.startsWith("channel") ? "bad.csv" : "bad.json");
        Put(config, c.config);
        const CliRun r = cli({"import", config, "--base", "factory.tbl", "--out", "new.tbl"});
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.told))) << r.err.toStdString();
        // new.tbl is shared by all cases and never removed, so a file written by one case fails
        // this check for it and for every later case.
        EXPECT_FALSE(QFile::exists(path("new.tbl")));
    }
}

TEST_F(SettingsCli, CsvTablesRoundTrip)
{
    // Changes spread over both tables: channel values of F1, call values of f3.call2 and
    // f5.group4.
    Put(path("plan.json"), exportWith({{"f1.frequency", "1530000"},
                                       {"f1.switch_c.enabled", "unchecked"},
                                       {"f3.call2.enable", "checked"},
                                       {"f3.call2.tone2", "1185.2"},
                                       {"f5.group4.pattern", "AAAABBBB"},
                                       {"f5.group4.tone_type", "Continuous"}}));
    ASSERT_EQ(cli({"import", "plan.json", "--base", "factory.tbl", "--out", "plan.tbl"}).exitCode, 0);
    ASSERT_EQ(cli({"export", "plan.tbl", "--out", "calls.csv", "--table", "calls"}).exitCode, 0);
    ASSERT_EQ(cli({"export", "plan.tbl", "--out", "channels.csv", "--table", "channels"}).exitCode, 0);
    const QByteArray calls = Bytes(path("calls.csv"));
    // One header plus 5 × 15 = 75 rows of channel and call.
    EXPECT_EQ(calls.count('\n'), 1 + 5 * 15);
    EXPECT_TRUE(calls.startsWith("channel,call,enable,tone1,tone2,tone_type,pattern,"));
    EXPECT_TRUE(calls.contains("\nF5,group4,unchecked,1285.8,,Continuous,AAAABBBB,"));
    EXPECT_TRUE(Bytes(path("channels.csv")).contains("\nF1,12.5 K,1530000,checked,checked,unchecked,"));

    // Channels are imported first, then calls onto that result; together the two tables must
    // rebuild plan.tbl byte for byte.
    ASSERT_EQ(cli({"import", "channels.csv", "--base", "factory.tbl", "--out", "step1.tbl"}).exitCode, 0);
    const CliRun second = cli({"import", "calls.csv", "--base", "step1.tbl", "--out", "step2.tbl"});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(Bytes(path("step2.tbl")), Bytes(path("plan.tbl")));
}


TEST_F(SettingsCli, ThePagerIsASourceLikeAFile)
{
    if (QStringLiteral(NQ310_BOARD_SIM).isEmpty())
        GTEST_SKIP() << "no pseudo-terminals here";
    Put(path("plan.json"), exportWith({{"system.rf_delay", "12"}}));
    ASSERT_EQ(cli({"import", "plan.json", "--base", "factory.tbl", "--out", "plan.tbl"}).exitCode, 0);
    // The simulator serves plan.tbl's image, so reading the port should give the same listing as
    // showing the file.
    BoardSim board({"--image", path("plan.tbl")});
    ASSERT_FALSE(board.path().isEmpty());

    const CliRun shown = cli({"show", "--port", board.path()});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    // The read's success message goes to stderr, leaving stdout equal to the file's listing.
    EXPECT_TRUE(shown.err.contains("Read Success !"));
    EXPECT_EQ(shown.out, cli({"show", "plan.tbl"}).out);

    const CliRun againstFile = cli({"diff", "plan.tbl", "--port", board.path()});
    // The diff still ends with 1, yet no line under system. appears, since rf_delay reads back as
    // imported.
    EXPECT_EQ(againstFile.exitCode, 1) << againstFile.err.toStdString();
    EXPECT_FALSE(againstFile.out.contains("system.")); // the settings agree
    const CliRun againstFactory = cli({"diff", "--port", board.path(), "factory.tbl"});
    EXPECT_EQ(againstFactory.exitCode, 1);
    // Columns follow argument order: the port, given first, supplies "12" and factory.tbl the
    // "35".
    EXPECT_TRUE(againstFactory.out.startsWith("system.rf_delay  \"12\"  \"35\"\n")) << againstFactory.out.toStdString();

    // A port that cannot be opened ends with 2, as a missing file does.
    EXPECT_EQ(cli({"show", "--port", "/nonexistent/port"}).exitCode, 2);
}
