#pragma once
// Every setting the window shows, declared once: a stable dotted name, the
// page and the control that show it, its unit, whether a user can change it,
// and the image bytes it stands for. The bytes that no setting stands for
// are listed with the reason (checksum, stamps, unused, ...), so that every
// one of the 1440 bytes is accounted for.
//
// Names: <page>.<item>[.<sub>]
//   f1..f5            a channel page: f1.frequency, f1.step, f1.pllr,
//                     f1.call3.tone1, f1.call3.switch_b, f1.group2.pattern,
//                     f1.switch_c.enabled (the duty header SW-C)
//   setting           the Setting page: setting.reset_control,
//                     setting.switch_a.mode, setting.tonality_b, ...
//   system            the System page: system.wb_rssi, system.tone1_limit, ...
//   advance           the Advance Setting page: advance.decoder_bandwidth,
//                     advance.wb_squelch.level2.speaker_off, ...
//   tone_system       the tone-system buttons above the pages
//   serial_number     the serial-number box
// Calls, group calls, levels and switches count from 1 (or a..h) as the
// window's captions do.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace nq {

enum class ControlKind {
    Edit,   // edit box: its text
    List,   // drop-down list: its current item's text
    Check,  // check box: "checked" or "unchecked"
    Radio,  // a group of radio buttons: the caption of the checked one
    Label,  // read-only text
};

struct ByteSpan {
    int offset = 0;
    int count = 1;
};

struct SettingDef {
    QString name;
    QString page;          // the page's caption ("Channel F1", "Setting", ...)
    QStringList controls;  // object name; a radio group lists its buttons
    ControlKind kind = ControlKind::Edit;
    QString unit;          // empty when the value carries none
    bool editable = true;  // shown to the user and changeable by him
    int applyRank = 0;     // import order: lower ranks first
    std::vector<ByteSpan> bytes;
    // Settings whose values open this one's control (a row's enable box,
    // a duty header), as name and value. An import whose value for this
    // setting lands on a closed control opens it for the moment and closes
    // it again, as a user would.
    std::vector<std::pair<QString, QString>> openedBy;
};

struct ReservedSpan {
    ByteSpan bytes;
    QString reason;        // "checksum", "not used", ...
};

// The table, grouped by page in the window's page order.
const std::vector<SettingDef>& Settings();
// nullptr when no setting has that name.
const SettingDef* FindSetting(const QString& name);
// The bytes no setting stands for.
const std::vector<ReservedSpan>& ReservedBytes();
// The pages in the window's order.
QStringList SettingPages();
// The value text of a check box.
QString CheckText(bool checked);

} // namespace nq
