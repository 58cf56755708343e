#pragma once
// Reading every setting through a control-state source, comparing two
// configurations, applying values through a setting editor, and the text,
// JSON and CSV forms of all of it.

#include "ControlAccess.h"
#include "PagerImage.h"
#include "SettingsTable.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace nq {

// The value text of one setting as its control shows it.
QString ReadSetting(const ControlStateSource& source, const SettingDef& s);
// Every setting, in table order (parallel to Settings()).
std::vector<QString> ReadAllSettings(const ControlStateSource& source);

struct SettingDifference {
    const SettingDef* setting = nullptr;
    QString a, b;
};
struct ByteDifference {
    int offset = 0;
    uint8_t a = 0, b = 0;
    QString reason; // reserved reason, or the settings whose text stayed the same
};
struct Comparison {
    std::vector<SettingDifference> settings;
    std::vector<ByteDifference> bytes; // only those no differing setting explains
    bool equal() const { return settings.empty() && bytes.empty(); }
};
Comparison Compare(const std::vector<QString>& valuesA, const PagerImage& bytesA, const std::vector<QString>& valuesB,
                   const PagerImage& bytesB);

using NamedValues = std::vector<std::pair<QString, QString>>;

struct Refusal {
    QString name;
    QString value;
    QString message;
};
// Applies each value as a user would, in import order; a control that is not
// open yet (hidden, disabled) is taken again after the others, as long as
// that helps. Values equal to what the control shows are left alone. Every
// value the window refused or did not keep is returned.
std::vector<Refusal> ApplySettings(SettingEditor& editor, const NamedValues& values);

// ---- forms --------------------------------------------------------------------
enum class ListingFormat { Text, Json, Csv };
QByteArray ListingText(const std::vector<QString>& values, ListingFormat format);
QByteArray ComparisonText(const Comparison& c, bool json);

// The export: every editable setting by name, one a line, table order.
QByteArray ExportJson(const std::vector<QString>& values);
// The channel table (one row per channel) and the call table (one row per
// call and group call) for spreadsheets.
enum class CsvTable { Channels, Calls };
QByteArray ExportCsv(const std::vector<QString>& values, CsvTable table);

// Parses an export (JSON, or either CSV table by its header line) into
// named values; nullopt with error set when it cannot be read.
std::optional<NamedValues> ParseConfiguration(const QByteArray& data, QString* error);

} // namespace nq
