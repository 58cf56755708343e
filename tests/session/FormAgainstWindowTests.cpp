// The session's form alone, with no window and no QApplication, opening the
// images of the recorded window states (tests/ui/golden/open-*.txt, made by
// the window): every control the form holds shows what the window's widget
// of that name showed (text, list item, check state, own enabled and hidden
// flags), the same messages come in the same order, the focus ends on the
// same control, and the image holds the same 1440 bytes.

#include "FileDialogs.h"
#include "GoldenImages.h"
#include "RecordingMessageSink.h"
#include "Session.h"
#include "TblFileCommands.h"
#include "ViewForm.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace nq;

namespace {

struct Record {
    QStringList messages;
    QString focus;
    QMap<QString, QString> controls;
    QStringList image;
};

QStringList Lines(const QString& name)
{
    QFile f(QStringLiteral(NQ_GOLDEN_DIR "/%1.txt").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// The record of one opened image; the controls of an image other than the
// factory image are recorded as changes to the factory image's.
Record Read(const QString& name, const Record* factory)
{
    Record r;
    if (factory)
        r.controls = factory->controls;
    enum { None, Messages, Controls, Image } part = None;
    for (const QString& line : Lines(name)) {
        if (line == QLatin1String("messages:"))
            part = Messages;
        else if (line.startsWith(QLatin1String("controls")))
            part = Controls;
        else if (line == QLatin1String("image:"))
            part = Image;
        else if (line.startsWith(QLatin1String("focus: ")))
            r.focus = line.mid(7);
        else if (!line.startsWith(QLatin1String("  ")))
            part = part == Messages ? None : part;
        else if (part == Messages)
            r.messages << line.mid(2);
        else if (part == Image)
            r.image << line;
        else if (part == Controls) {
            const qsizetype eq = line.indexOf(QLatin1String(" = "));
            const QString key = line.mid(2, eq - 2);
            const QString value = line.mid(eq + 3);
            if (value == QLatin1String("<none>"))
                r.controls.remove(key);
            else
                r.controls.insert(key, value);
        }
    }
    return r;
}

QString Escaped(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return s;
}

// A control as the window's record describes its widget (hints and class
// names left out: the form has neither).
QString Described(const view::Control& c)
{
    QString v;
    switch (c.kind()) {
    case view::Kind::Edit: v = QStringLiteral("text=[%1] ").arg(Escaped(static_cast<const view::Edit&>(c).text())); break;
    case view::Kind::Label: v = QStringLiteral("text=[%1] ").arg(Escaped(static_cast<const view::Label&>(c).text())); break;
    case view::Kind::Combo: {
        const auto& list = static_cast<const view::Combo&>(c);
        v = QStringLiteral("item=%1/%2 [%3] ").arg(list.currentIndex()).arg(list.count()).arg(Escaped(list.currentText()));
        break;
    }
    case view::Kind::Check:
    case view::Kind::Radio: {
        const auto& box = static_cast<const view::Check&>(c);
        v = QStringLiteral("checked=%1 [%2] ").arg(box.isChecked()).arg(Escaped(box.text()));
        break;
    }
    case view::Kind::Page:
    case view::Kind::Group:
    case view::Kind::Frame: break;
    }
    // A page's hidden flag is its tab's, recorded with the page control
    // (a page widget itself is hidden whenever another page is in front).
    if (c.kind() == view::Kind::Page)
        return v + QStringLiteral("enabled=%1").arg(c.isEnabledSelf());
    return v + QStringLiteral("enabled=%1 hidden=%2").arg(c.isEnabledSelf()).arg(c.isHidden());
}

// The same fields out of a recorded line.
QString Recorded(const QString& line, bool page)
{
    static const QRegularExpression hint(QStringLiteral(" hint=\\[.*\\]$"));
    static const QRegularExpression tabs(QStringLiteral("page=\\d+ tabs=\\d* "));
    static const QRegularExpression hidden(QStringLiteral(" hidden=\\d$"));
    QString v = line;
    v.remove(hint);
    v.remove(tabs);
    if (page)
        v.remove(hidden);
    return v.mid(v.indexOf(QLatin1Char(' ')) + 1); // after the class name
}

class NoDialogs final : public FileDialogs {
public:
    QString AskOpenPath(const QString&) override { return {}; }
    QString AskSavePath(const QString&) override { return {}; }
};

// A just-started programmer without a window, and File > Open of bytes.
struct Headless {
    RecordingMessageSink sink;
    Session session;
    ViewForm form{session, sink};
    NoDialogs dialogs;

    Headless() { form.Start(); }

    void Open(const PagerImage& image)
    {
        TblFileCommands files(session.image(), session.factoryImage(), sink, dialogs, QString(), form.FileHooks());
        const auto bytes = image.bytes();
        files.ShowOpened(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
                         QStringLiteral("opened.tbl"));
    }

    QString Focus()
    {
        for (const auto& c : form.controls())
            if (form.host().HasFocus(*c))
                return c->objectName();
        return QStringLiteral("edtNull");
    }
};

} // namespace

TEST(FormAgainstWindow, OpenedImagesShowWhatTheWindowShowed)
{
    const Record factory = Read(QStringLiteral("open-factory"), nullptr);
    ASSERT_FALSE(factory.controls.isEmpty()) << "no record of the factory image under " NQ_GOLDEN_DIR;
    static const QStringList pages{"tabChannelF1", "tabChannelF2", "tabChannelF3", "tabChannelF4", "tabChannelF5",
                                   "tabSetting",   "tabSystem",    "TabSheet5",    "tabAdvance"};
    for (const golden::ImageCase& c : golden::ImageCases()) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        const Record want = name == QLatin1String("factory") ? factory : Read(QStringLiteral("open-") + name, &factory);
        ASSERT_FALSE(want.image.isEmpty()) << "no record open-" << c.name;

        Headless h;
        h.Open(c.make());

        QStringList messages;
        for (const auto& e : h.sink.entries)
            messages << QStringLiteral("%1 [%2] %3").arg(e.kind, Escaped(e.caption), Escaped(e.text));
        EXPECT_EQ(messages, want.messages);
        EXPECT_EQ(h.Focus(), want.focus);
        EXPECT_EQ(golden::ImageLines(h.session.image()), want.image);

        const QString tabs = want.controls.value(QStringLiteral("PageControl1")).section(QStringLiteral("tabs="), 1).left(9);
        int differing = 0;
        for (const auto& control : h.form.controls()) {
            const QString key = control->objectName();
            ASSERT_TRUE(want.controls.contains(key)) << "the window has no control " << key.toStdString();
            const QString have = Described(*control);
            const QString had = Recorded(want.controls.value(key), control->kind() == view::Kind::Page);
            if (have != had && differing++ < 10)
                ADD_FAILURE() << key.toStdString() << "\n  form:   " << have.toStdString() << "\n  window: " << had.toStdString();
            if (control->kind() == view::Kind::Page) {
                const qsizetype i = pages.indexOf(key);
                ASSERT_GE(i, 0) << key.toStdString();
                EXPECT_EQ(control->isHidden(), tabs.at(i) == QLatin1Char('0')) << key.toStdString();
            }
        }
        EXPECT_EQ(differing, 0);
    }
}
