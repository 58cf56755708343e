/*
 * Reads setting values from control states, compares two sets of values with their images, applies
 * named values through a SettingEditor, and writes listings, comparisons and exports as text, JSON
 * or CSV, reading JSON or CSV back into named values. Every values vector is indexed like
 * Settings(), one entry per table row in table order, as ReadAllSettings produces it.
 * ApplySettings checks every name before it touches a control, then applies values in applyRank
 * order over a few rounds, opening closed controls for the moment through openedBy. CSV export and
 * parsing share the column lists and CallSettingName, so a column maps to the same setting name
 * both ways.
 */
#include "SettingValues.h"

#include "ImageLayout.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <array>

namespace nq {

namespace {

constexpr int kFormatVersion = 1;
const QString kFormatName = QStringLiteral("nq310-settings");

QByteArray JsonString(const QString& s)
{
    // The string is encoded as the one element of an array and the brackets are cut off, leaving a
    // quoted, escaped JSON string: a"b gives ["a\"b"], then "a\"b".
    QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

QString CsvField(const QString& s)
{
    // A field is quoted when it holds a comma, a quote or a newline, or starts or ends with white
    // space: x, y gives "x, y"; say "hi" gives "say ""hi""".
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))
        && s.trimmed() == s)
        return s;
    QString q = s;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QByteArray CsvLine(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << CsvField(f);
    return out.join(QLatin1Char(',')).toUtf8() + "\n";
}

// Rows of fields; nullopt on an unterminated quote.
std::optional<std::vector<QStringList>> ParseCsv(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    // any marks a row as started even when its fields are empty, so a line holding only a comma
    // gives two empty fields, while a blank line gives no row.
    bool quoted = false, any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote is one literal quote.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote in mid-field also starts quoting; the text around it joins the same field.
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one line end, a lone CR as one too.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            // Blank lines are skipped: "a,b\n\nc" gives the rows [a, b] and [c].
            if (any || !field.isEmpty()) {
                row << field;
                rows.push_back(row);
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted)
        return std::nullopt;
    // A last line without a line end is still kept.
    if (any || !field.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

const QStringList& CallColumns()
{
    static const QStringList c = [] {
        // Eight fixed columns, then one per switch lettered from a: switch_a, switch_b and on.
        QStringList l{"enable", "tone1", "tone2", "tone_type", "pattern", "alert_time_mode", "alert_time", "priority"};
        for (int sw = 0; sw < kSwitchCount; ++sw)
            l << QStringLiteral("switch_%1").arg(QChar('a' + sw));
        return l;
    }();
    return c;
}

const QStringList& ChannelColumns()
{
    static const QStringList c = [] {
        QStringList l{"step", "frequency"};
        // One column per switch, named switch_a.enabled, switch_b.enabled and on.
        for (int sw = 0; sw < kSwitchCount; ++sw)
            l << QStringLiteral("switch_%1.enabled").arg(QChar('a' + sw));
        return l;
    }();
    return c;
}

QString RowPrefix(int ch, CallRef c)
{
    // Numbers are shown from one: channel 0, call index 2 gives "f1.call3.".
    return c.group ? QStringLiteral("f%1.group%2.").arg(ch + 1).arg(c.index + 1)
                   : QStringLiteral("f%1.call%2.").arg(ch + 1).arg(c.index + 1);
}

// The setting behind a call-table column (a group call has one tone).
QString CallSettingName(int ch, CallRef c, const QString& column)
{
    // An empty name means the column has no setting for this row; a group's tone1 becomes tone, so
    // channel 1, group 0 gives "f2.group1.tone".
    if (c.group && column == QLatin1String("tone2"))
        return {};
    return RowPrefix(ch, c) + (c.group && column == QLatin1String("tone1") ? QStringLiteral("tone") : column);
}

int IndexOf(const SettingDef* s)
{
    // The index comes from pointer distance, so s must point into the Settings() table; nullptr
    // gives -1.
    return s ? int(s - Settings().data()) : -1;
}

} // namespace

QString ReadSetting(const ControlStateSource& source, const SettingDef& s)
{
    switch (s.kind) {
    case ControlKind::Check:
        // A check setting reads its first control and turns the checked state into CheckText's
        // wording.
        return CheckText(source.State(s.controls.front()).checked);
    case ControlKind::Radio:
        // A radio setting is the text of the first checked button among its controls; with none
        // checked it is empty.
        for (const QString& c : s.controls) {
            const ControlState st = source.State(c);
            if (st.checked)
                return st.text;
        }
        return {};
    default:
        // Edit boxes, lists and labels give the text of their first control.
        return source.State(s.controls.front()).text;
    }
}

std::vector<QString> ReadAllSettings(const ControlStateSource& source)
{
    std::vector<QString> values;
    values.reserve(Settings().size());
    for (const SettingDef& s : Settings())
        values.push_back(ReadSetting(source, s));
    return values;
}

Comparison Compare(const std::vector<QString>& valuesA, const PagerImage& bytesA, const std::vector<QString>& valuesB,
                   const PagerImage& bytesB)
{
    Comparison c;
    // explained marks the bytes of a setting whose values differ; owners gathers every setting
    // name and reserved reason covering a byte, used as the byte's reason.
    std::array<bool, kImageSize> explained{};
    std::array<QStringList, kImageSize> owners;
    const auto& table = Settings();
    for (size_t i = 0; i < table.size(); ++i) {
        // Both value vectors must have one entry per table row.
        const bool differs = valuesA[i] != valuesB[i];
        if (differs)
            c.settings.push_back({&table[i], valuesA[i], valuesB[i]});
        for (const ByteSpan& span : table[i].bytes)
            for (int o = span.offset; o < span.offset + span.count; ++o) {
                // A byte is explained once any of its owners differs, even if its other owners are
                // equal.
                explained[size_t(o)] = explained[size_t(o)] || differs;
                owners[size_t(o)] << table[i].name;
            }
    }
    for (const ReservedSpan& r : ReservedBytes())
        for (int o = r.bytes.offset; o < r.bytes.offset + r.bytes.count; ++o)
            owners[size_t(o)] << r.reason;
    // Only differing bytes that no differing setting explains are listed, such as reserved bytes,
    // bytes of settings whose values match, or bytes no one owns, whose reason is then empty.
    for (int o = 0; o < kImageSize; ++o)
        if (bytesA.byte(o) != bytesB.byte(o) && !explained[size_t(o)])
            c.bytes.push_back({o, bytesA.byte(o), bytesB.byte(o), owners[size_t(o)].join(QStringLiteral(", "))});
    return c;
}

std::vector<Refusal> ApplySettings(SettingEditor& editor, const NamedValues& values)
{
    std::vector<Refusal> refused;
    struct Pending {
        const SettingDef* s;
        QString value;
    };
    std::vector<Pending> pending;
    QSet<QString> seen;
    for (const auto& [name, value] : values) {
        const SettingDef* s = FindSetting(name);
        if (!s) {
            refused.push_back({name, value, QStringLiteral("no setting has this name")});
            continue;
        }
        if (!s->editable) {
            refused.push_back({name, value, QStringLiteral("this setting cannot be changed")});
            continue;
        }
        // The first value of a repeated name stays pending and each later one is refused; since
        // any refusal stops the call below, nothing is applied then.
        if (seen.contains(name)) {
            refused.push_back({name, value, QStringLiteral("given more than once")});
            continue;
        }
        seen.insert(name);
        pending.push_back({s, value});
    }
    // Any refusal here returns before a single control is touched.
    if (!refused.empty())
        return refused;
    // stable_sort keeps the given order among values of the same rank.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.s->applyRank < b.s->applyRank; });

    // Whether the user can reach the control that takes this value.
    auto open = [&editor](const Pending& p, QString* control) {
        // A radio value is reached through the button whose text equals it.
        if (p.s->kind == ControlKind::Radio) {
            for (const QString& c : p.s->controls) {
                const ControlState st = editor.State(c);
                if (st.text == p.value) {
                    *control = c;
                    return st.enabled && st.visible;
                }
            }
            *control = QString();
            // No button shows this text: the empty control makes act refuse with "no such choice".
            return true; // no such button: refused below
        }
        *control = p.s->controls.front();
        const ControlState st = editor.State(*control);
        // A single-control setting must exist as well as be enabled and visible.
        return st.exists && st.enabled && st.visible;
    };

    // One value through its control; the window's messages refuse it.
    auto act = [&editor](const SettingDef& s, const QString& value, const QString& control) -> std::optional<QString> {
        EditOutcome out;
        switch (s.kind) {
        case ControlKind::Edit:
            out = editor.EnterText(control, value);
            break;
        case ControlKind::List:
            out = editor.PickItem(control, value);
            break;
        case ControlKind::Check:
            // Click toggles, and act is only reached while the shown value differs, so one click
            // gives the wanted state.
            if (value != CheckText(true) && value != CheckText(false))
                return QStringLiteral("wants \"checked\" or \"unchecked\"");
            out = editor.Click(control);
            break;
        case ControlKind::Radio:
            if (control.isEmpty())
                return QStringLiteral("no such choice");
            out = editor.Click(control);
            break;
        case ControlKind::Label:
            break;
        }
        // Any message from the window counts as a refusal, even when the action was carried out.
        if (!out.messages.isEmpty())
            return out.messages.join(QStringLiteral(" / "));
        // Not done: no such box or item, or the box took no focus.
        if (!out.done)
            return QStringLiteral("the window offers no such value");
        return std::nullopt;
    };

    // A value may change what another control shows (a tone system, a step):
    // a few rounds settle it; what still differs afterwards was not kept.
    for (int round = 0; round < 3; ++round) {
        // Each round starts from the values the window does not yet show.
        std::vector<Pending> todo;
        for (const Pending& p : pending)
            if (ReadSetting(editor, *p.s) != p.value)
                todo.push_back(p);
        bool progress = true;
        // Reachable values are applied and the rest are kept for the next pass; passes repeat
        // while one applies something, since a value may open another control.
        while (!todo.empty() && progress) {
            progress = false;
            std::vector<Pending> later;
            for (const Pending& p : todo) {
                // An earlier value in this pass may already have brought this one.
                if (ReadSetting(editor, *p.s) == p.value) {
                    progress = true;
                    continue;
                }
                QString control;
                if (!open(p, &control)) {
                    later.push_back(p);
                    continue;
                }
                // The first refusal ends the whole call; values applied before it stay applied.
                progress = true;
                if (const auto message = act(*p.s, p.value, control)) {
                    refused.push_back({p.s->name, p.value, *message});
                    return refused;
                }
            }
            todo = std::move(later);
        }
        // What stays closed for good (a disabled row keeping its own values):
        // opened for the moment, as a user would, then closed again.
        for (const Pending& p : todo) {
            std::vector<std::pair<const SettingDef*, QString>> undo;
            // openedBy lists pairs of setting name and value that open this setting's control.
            for (const auto& [name, value] : p.s->openedBy) {
                const SettingDef* opener = FindSetting(name);
                const QString was = opener ? ReadSetting(editor, *opener) : QString();
                // Unknown openers and openers already at their value are skipped and not undone
                // later.
                if (!opener || was == value)
                    continue;
                QString control;
                // Opening stops at the first opener that cannot be reached or is refused; the
                // value itself is still tried if its control is open.
                if (!open({opener, value}, &control) || act(*opener, value, control))
                    break;
                undo.emplace_back(opener, was);
            }
            QString control;
            std::optional<QString> message;
            if (ReadSetting(editor, *p.s) != p.value && open(p, &control))
                message = act(*p.s, p.value, control);
            // Openers are restored in reverse order; their outcomes are ignored.
            for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
                QString back;
                if (open({it->first, it->second}, &back))
                    act(*it->first, it->second, back);
            }
            // A refusal is reported only after the openers are back.
            if (message) {
                refused.push_back({p.s->name, p.value, *message});
                return refused;
            }
        }
    }
    // After the rounds, each value the window still does not show is refused, telling a reachable
    // control from a hidden or disabled one.
    for (const Pending& p : pending) {
        const QString shown = ReadSetting(editor, *p.s);
        if (shown == p.value)
            continue;
        QString control;
        const bool reachable = open(p, &control);
        refused.push_back({p.s->name, p.value,
                           reachable ? QStringLiteral("not kept: the window shows \"%1\"").arg(shown)
                                     : QStringLiteral("the control is hidden or disabled: the window shows \"%1\"").arg(shown)});
    }
    return refused;
}

QByteArray ListingText(const std::vector<QString>& values, ListingFormat format)
{
    const auto& table = Settings();
    QByteArray out;
    if (format == ListingFormat::Json) {
        // The JSON is written by hand so the settings keep table order.
        out += "{\n  \"format\": " + JsonString(kFormatName) + ",\n  \"version\": " + QByteArray::number(kFormatVersion)
               + ",\n  \"settings\": [\n";
        for (size_t i = 0; i < table.size(); ++i) {
            const SettingDef& s = table[i];
            out += "    {\"name\": " + JsonString(s.name) + ", \"page\": " + JsonString(s.page)
                   + ", \"value\": " + JsonString(values[i]) + ", \"unit\": " + JsonString(s.unit)
                   + ", \"editable\": " + (s.editable ? "true" : "false") + "}" + (i + 1 < table.size() ? ",\n" : "\n");
        }
        out += "  ]\n}\n";
        return out;
    }
    if (format == ListingFormat::Csv) {
        out += CsvLine({"page", "name", "value", "unit", "editable"});
        for (size_t i = 0; i < table.size(); ++i)
            out += CsvLine({table[i].page, table[i].name, values[i], table[i].unit,
                            table[i].editable ? QStringLiteral("yes") : QStringLiteral("no")});
        return out;
    }
    // Text listing: names are padded to the longest name plus two, so a width of 10 pads "f1.step"
    // to 12 characters before the quoted value.
    int width = 0;
    for (const SettingDef& s : table)
        width = std::max(width, int(s.name.size()));
    QString page;
    for (size_t i = 0; i < table.size(); ++i) {
        const SettingDef& s = table[i];
        // A heading is written at each change of page, with a blank line before all but the first;
        // a page that comes back later gets its heading again.
        if (s.page != page) {
            page = s.page;
            out += (i ? "\n[" : "[") + page.toUtf8() + "]\n";
        }
        QString line = s.name.leftJustified(width + 2) + QLatin1Char('"') + values[i] + QLatin1Char('"');
        if (!s.unit.isEmpty())
            line += QLatin1Char(' ') + s.unit;
        if (!s.editable)
            line += QStringLiteral("  (read-only)");
        out += line.toUtf8() + "\n";
    }
    return out;
}

QByteArray ComparisonText(const Comparison& c, bool json)
{
    QByteArray out;
    if (json) {
        out += "{\n  \"equal\": " + QByteArray(c.equal() ? "true" : "false") + ",\n  \"settings\": [";
        for (size_t i = 0; i < c.settings.size(); ++i) {
            const SettingDifference& d = c.settings[i];
            out += QByteArray(i ? ",\n" : "\n") + "    {\"name\": " + JsonString(d.setting->name)
                   + ", \"page\": " + JsonString(d.setting->page) + ", \"a\": " + JsonString(d.a)
                   + ", \"b\": " + JsonString(d.b) + "}";
        }
        // An empty list closes on the same line as "["; otherwise the closing bracket gets its own
        // line.
        out += QByteArray(c.settings.empty() ? "" : "\n  ") + "],\n  \"bytes\": [";
        for (size_t i = 0; i < c.bytes.size(); ++i) {
            const ByteDifference& d = c.bytes[i];
            out += QByteArray(i ? ",\n" : "\n") + "    {\"offset\": " + QByteArray::number(d.offset)
                   + ", \"a\": " + QByteArray::number(d.a) + ", \"b\": " + QByteArray::number(d.b)
                   + ", \"reason\": " + JsonString(d.reason) + "}";
        }
        out += QByteArray(c.bytes.empty() ? "" : "\n  ") + "]\n}\n";
        return out;
    }
    int width = 0;
    for (const SettingDifference& d : c.settings)
        width = std::max(width, int(d.setting->name.size()));
    // One line per differing setting: padded name, then the two values quoted.
    for (const SettingDifference& d : c.settings)
        out += QStringLiteral("%1\"%2\"  \"%3\"\n").arg(d.setting->name.leftJustified(width + 2), d.a, d.b).toUtf8();
    // Two uppercase hex digits: 10 gives "0A".
    auto hex = [](uint8_t v) { return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0')); };
    // The offset is right-aligned in four places, then both bytes and the reason.
    for (const ByteDifference& d : c.bytes)
        out += QStringLiteral("byte %1  %2  %3  (%4)\n").arg(d.offset, 4).arg(hex(d.a), hex(d.b), d.reason).toUtf8();
    return out;
}

// Only editable settings are exported, as an object keyed by name, the shape ParseConfiguration
// reads back.
QByteArray ExportJson(const std::vector<QString>& values)
{
    const auto& table = Settings();
    QByteArray out = "{\n  \"format\": " + JsonString(kFormatName) + ",\n  \"version\": "
                     + QByteArray::number(kFormatVersion) + ",\n  \"settings\": {\n";
    QByteArrayList lines;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].editable)
            lines << "    " + JsonString(table[i].name) + ": " + JsonString(values[i]);
    out += lines.join(",\n") + "\n  }\n}\n";
    return out;
}

QByteArray ExportCsv(const std::vector<QString>& values, CsvTable table)
{
    auto value = [&values](const QString& name) {
        const int i = IndexOf(FindSetting(name));
        // A name without a setting gives an empty cell.
        return i < 0 ? QString() : values[size_t(i)];
    };
    QByteArray out;
    if (table == CsvTable::Channels) {
        out += CsvLine(QStringList{"channel"} + ChannelColumns());
        for (int ch = 0; ch < kChannelCount; ++ch) {
            QStringList row{QStringLiteral("F%1").arg(ch + 1)};
            for (const QString& col : ChannelColumns())
                row << value(QStringLiteral("f%1.").arg(ch + 1) + col);
            out += CsvLine(row);
        }
        return out;
    }
    out += CsvLine(QStringList{"channel", "call"} + CallColumns());
    for (int ch = 0; ch < kChannelCount; ++ch)
        for (int i = 0; i < kCallCount + kGroupCallCount; ++i) {
            // Each channel lists its calls first, then its group calls.
            const CallRef c = i < kCallCount ? CallRef::Call(i) : CallRef::Group(i - kCallCount);
            QStringList row{QStringLiteral("F%1").arg(ch + 1),
                            c.group ? QStringLiteral("group%1").arg(c.index + 1) : QStringLiteral("call%1").arg(c.index + 1)};
            for (const QString& col : CallColumns()) {
                const QString name = CallSettingName(ch, c, col);
                // A group call's tone2 cell stays empty.
                row << (name.isEmpty() ? QString() : value(name));
            }
            out += CsvLine(row);
        }
    return out;
}

std::optional<NamedValues> ParseConfiguration(const QByteArray& data, QString* error)
{
    // Trimming only decides the format; the untrimmed data is parsed.
    const QByteArray trimmed = data.trimmed();
    if (trimmed.startsWith('{')) {
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(data, &pe);
        if (doc.isNull()) {
            *error = QStringLiteral("not valid JSON: %1 at offset %2").arg(pe.errorString()).arg(pe.offset);
            return std::nullopt;
        }
        const QJsonObject root = doc.object();
        if (root.value(QStringLiteral("format")).toString() != kFormatName) {
            *error = QStringLiteral("not an export of this program (\"format\" is not \"%1\")").arg(kFormatName);
            return std::nullopt;
        }
        // toInt(-1) gives -1 for a missing or non-integer version, so it never matches.
        if (root.value(QStringLiteral("version")).toInt(-1) != kFormatVersion) {
            *error = QStringLiteral("format version %1 is not known (this program reads version %2)")
                         .arg(root.value(QStringLiteral("version")).toVariant().toString())
                         .arg(kFormatVersion);
            return std::nullopt;
        }
        const QJsonValue settings = root.value(QStringLiteral("settings"));
        if (!settings.isObject()) {
            *error = QStringLiteral("\"settings\" is missing or not an object");
            return std::nullopt;
        }
        NamedValues values;
        const QJsonObject obj = settings.toObject();
        // QJsonObject iterates its keys sorted, so the file's order is not kept; ApplySettings
        // orders by applyRank anyway.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (!it.value().isString()) {
                *error = QStringLiteral("%1: the value must be a text").arg(it.key());
                return std::nullopt;
            }
            values.emplace_back(it.key(), it.value().toString());
        }
        return values;
    }
    const auto rows = ParseCsv(QString::fromUtf8(data));
    // Empty input has no rows and is refused here.
    if (!rows || rows->empty()) {
        *error = QStringLiteral("neither JSON nor a CSV table");
        return std::nullopt;
    }
    const QStringList header = rows->front();
    // A second column "call" makes the call table; otherwise "channel" alone makes the channel
    // table.
    const bool calls = header.value(0) == QLatin1String("channel") && header.value(1) == QLatin1String("call");
    const bool channels = !calls && header.value(0) == QLatin1String("channel");
    if (!calls && !channels) {
        *error = QStringLiteral("a CSV table starts with the column \"channel\"");
        return std::nullopt;
    }
    const int keys = calls ? 2 : 1;
    const QStringList& known = calls ? CallColumns() : ChannelColumns();
    // Columns after the key columns must be known; a header with no other column yields no values.
    for (int i = keys; i < header.size(); ++i)
        if (!known.contains(header[i])) {
            *error = QStringLiteral("unknown column \"%1\"").arg(header[i]);
            return std::nullopt;
        }
    NamedValues values;
    for (size_t r = 1; r < rows->size(); ++r) {
        const QStringList& row = (*rows)[r];
        // Every row must have as many fields as the header.
        if (row.size() != header.size()) {
            *error = QStringLiteral("line %1 has %2 fields, the header %3").arg(r + 1).arg(row.size()).arg(header.size());
            return std::nullopt;
        }
        const QString ch = row[0].trimmed();
        if (ch.size() != 2 || ch[0].toUpper() != QLatin1Char('F') || ch[1] < QLatin1Char('1') || ch[1] > QLatin1Char('5')) {
            *error = QStringLiteral("line %1: no channel \"%2\" (F1 .. F5)").arg(r + 1).arg(ch);
            return std::nullopt;
        }
        const int channel = ch[1].digitValue() - 1;
        QString prefix = QStringLiteral("f%1.").arg(channel + 1);
        std::optional<CallRef> call;
        if (calls) {
            const QString c = row[1].trimmed();
            bool ok = false;
            const bool group = c.startsWith(QLatin1String("group"));
            // "group" has five letters and "call" four; "group3" gives n 3 and then Group(2),
            // while "callx" fails toInt.
            const int n = c.mid(group ? 5 : 4).toInt(&ok);
            if (!ok || (!group && !c.startsWith(QLatin1String("call"))) || n < 1 || n > (group ? kGroupCallCount : kCallCount)) {
                *error = QStringLiteral("line %1: no call \"%2\" (call1 .. call10, group1 .. group5)").arg(r + 1).arg(c);
                return std::nullopt;
            }
            call = group ? CallRef::Group(n - 1) : CallRef::Call(n - 1);
        }
        for (int i = keys; i < header.size(); ++i) {
            // A channel-table cell is named from the channel prefix, so F2 and switch_b.enabled
            // give "f2.switch_b.enabled".
            const QString name = call ? CallSettingName(channel, *call, header[i]) : prefix + header[i];
            if (name.isEmpty()) {
                if (!row[i].isEmpty()) {
                    *error = QStringLiteral("line %1: a group call has one tone; \"%2\" must stay empty").arg(r + 1).arg(header[i]);
                    return std::nullopt;
                }
                continue;
            }
            // Names are not checked against the table here; ApplySettings refuses unknown ones.
            // Values are kept untrimmed.
            values.emplace_back(name, row[i]);
        }
    }
    return values;
}

} // namespace nq
