#pragma once
// The control arrays of the main window: per control family, typed pointers
// indexed by the control's Tag (and by channel 0..4 for the families that
// exist once per channel page). Editors reach a control of channel c and
// index i only through these arrays, never by looking a name up.

#include "ImageLayout.h"

#include <array>
#include <cstddef>

#include <QString>
#include <QStringList>

class QWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace nq {

// One element per Tag; positions no control fills stay nullptr.
template <class T, std::size_t N>
using Family = std::array<T*, N>;
// [channel 0..4][Tag]
template <class T, std::size_t N>
using ChannelFamily = std::array<Family<T, N>, kChannelCount>;
// [channel 0..4][switch 0..7 = SW-A..SW-H][Tag]
template <class T, std::size_t N>
using DutyFamily = std::array<std::array<Family<T, N>, kSwitchCount>, kChannelCount>;

struct ControlArrays {
    // ---- one family per channel page --------------------------------------
    ChannelFamily<QCheckBox, kCallCount> chkCall{};      // "CALL #1".."CALL #10"
    ChannelFamily<QCheckBox, kGroupCallCount> chkGCall{}; // "Group Call #1".."#5"
    ChannelFamily<QFrame, kCallCount> panCall{};         // row panels
    ChannelFamily<QFrame, kGroupCallCount> panGCall{};
    ChannelFamily<QLineEdit, kCallCount> edtT1{};        // tone 1 boxes
    ChannelFamily<QLineEdit, kCallCount> edtT2{};        // tone 2 boxes
    ChannelFamily<QLineEdit, kGroupCallCount> edtGT{};   // group tone boxes
    ChannelFamily<QComboBox, kCallCount> cboTType{};
    ChannelFamily<QComboBox, kGroupCallCount> cboGTType{};
    ChannelFamily<QLineEdit, kCallCount> edtPatten{};
    ChannelFamily<QLineEdit, kGroupCallCount> edtGPatten{};
    ChannelFamily<QComboBox, kCallCount> cboATime{};
    ChannelFamily<QComboBox, kGroupCallCount> cboGATime{};
    ChannelFamily<QLineEdit, kCallCount> edtATime{};
    ChannelFamily<QLineEdit, kGroupCallCount> edtGATime{};
    ChannelFamily<QLabel, kCallCount> lblATsec{};
    ChannelFamily<QLabel, kGroupCallCount> lblGATsec{};
    ChannelFamily<QCheckBox, kCallCount> chkPriority{};
    ChannelFamily<QCheckBox, kGroupCallCount> chkGPriority{};
    // Duty panels: call k has panels k (SW-A~SW-D) and k + 10 (SW-E~SW-H);
    // group call g has panels g and g + 5.
    ChannelFamily<QFrame, 2 * kCallCount> panDuty{};
    ChannelFamily<QFrame, 2 * kGroupCallCount> panGDuty{};
    ChannelFamily<QCheckBox, kSwitchCount> chkDuty{};    // header boxes SW-A..SW-H
    DutyFamily<QCheckBox, kCallCount> chkS{};            // chkF1SA0 .. chkF5SH9
    DutyFamily<QCheckBox, kGroupCallCount> chkGS{};      // chkF1GSA0 .. chkF5GSH4

    // ---- window-wide families -----------------------------------------------
    Family<QCheckBox, 8> chkSys{};          // Tags 0..4, 6, 7 (5 stays empty)
    Family<QLineEdit, 4> edtTonality{};
    Family<QComboBox, kSwitchCount> cboFunMode{};   // two-channel mode lists (never in front)
    Family<QComboBox, kSwitchCount> cboC1FunMode{}; // one-channel mode lists
    Family<QComboBox, kSwitchCount> cboC5FunMode{}; // five-channel mode lists (in front)
    Family<QComboBox, kSwitchCount> cboFunAType{};
    Family<QCheckBox, kSwitchCount> chkFunPTListen{};
    Family<QComboBox, kSwitchCount> cboScanC1{};
    Family<QComboBox, kSwitchCount> cboScanC2{};
    Family<QLineEdit, 3> edtToneDur{};
    Family<QLineEdit, 2> edtToneLimit{};
    Family<QRadioButton, 3> radToneSystem{};
    Family<QComboBox, 4> cboBat{};          // Tags 1 low, 2 medium, 3 high (0 stays empty)
    Family<QLineEdit, 10> edtSquLevel{};
    Family<QLineEdit, 10> edtNBSquLevel{};
    Family<QLabel, 6> lbl100MS{};
    Family<QLabel, 6> lbl50MS{};
};

// Fills every array from the widgets under root, by name prefix and Tag:
// each widget's name is compared with the prefixes in a fixed order, the
// first prefix that starts the name takes the widget at the position of its
// Tag, and widgets that match no prefix are skipped. Returns one line per
// widget that matched a prefix but could not be stored (wrong kind, Tag out
// of range, position already taken), so a mistake in the form shows up.
QStringList BuildControlArrays(QWidget* root, ControlArrays& arrays);

// Calls fn(control, channel, tag) for every filled position of a family;
// window-wide families pass channel -1.
template <class T, std::size_t N, class Fn>
void ForEachControl(const Family<T, N>& family, Fn&& fn)
{
    for (std::size_t i = 0; i < N; ++i)
        if (family[i])
            fn(family[i], -1, static_cast<int>(i));
}

template <class T, std::size_t N, class Fn>
void ForEachControl(const ChannelFamily<T, N>& family, Fn&& fn)
{
    for (int c = 0; c < kChannelCount; ++c)
        for (std::size_t i = 0; i < N; ++i)
            if (family[c][i])
                fn(family[c][i], c, static_cast<int>(i));
}

// Duty boxes: fn(box, channel, switch, tag).
template <class T, std::size_t N, class Fn>
void ForEachDutyBox(const DutyFamily<T, N>& family, Fn&& fn)
{
    for (int c = 0; c < kChannelCount; ++c)
        for (int s = 0; s < kSwitchCount; ++s)
            for (std::size_t i = 0; i < N; ++i)
                if (family[c][s][i])
                    fn(family[c][s][i], c, s, static_cast<int>(i));
}

// The Tag a control carries (0 when it has none).
int TagOf(const QWidget* w);

} // namespace nq
