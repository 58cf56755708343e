#pragma once
// The control families of the programmer's form: per family, typed pointers
// indexed by the control's Tag (and by channel 0..4 for the families that
// exist once per channel page). The editors reach a control of channel c
// and index i only through these arrays, never by looking a name up.
//
// The same arrays serve the form without widgets (the session's controls)
// and the window's widgets: Types names the class of each kind of control.

#include "ImageLayout.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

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

template <class Types>
struct BasicControlArrays {
    using Edit = typename Types::Edit;
    using Combo = typename Types::Combo;
    using Check = typename Types::Check;
    using Label = typename Types::Label;
    using Frame = typename Types::Frame;
    using Radio = typename Types::Radio;

    // ---- one family per channel page --------------------------------------
    ChannelFamily<Check, kCallCount> chkCall{};      // "CALL #1".."CALL #10"
    ChannelFamily<Check, kGroupCallCount> chkGCall{}; // "Group Call #1".."#5"
    ChannelFamily<Frame, kCallCount> panCall{};         // row panels
    ChannelFamily<Frame, kGroupCallCount> panGCall{};
    ChannelFamily<Edit, kCallCount> edtT1{};        // tone 1 boxes
    ChannelFamily<Edit, kCallCount> edtT2{};        // tone 2 boxes
    ChannelFamily<Edit, kGroupCallCount> edtGT{};   // group tone boxes
    ChannelFamily<Combo, kCallCount> cboTType{};
    ChannelFamily<Combo, kGroupCallCount> cboGTType{};
    ChannelFamily<Edit, kCallCount> edtPatten{};
    ChannelFamily<Edit, kGroupCallCount> edtGPatten{};
    ChannelFamily<Combo, kCallCount> cboATime{};
    ChannelFamily<Combo, kGroupCallCount> cboGATime{};
    ChannelFamily<Edit, kCallCount> edtATime{};
    ChannelFamily<Edit, kGroupCallCount> edtGATime{};
    ChannelFamily<Label, kCallCount> lblATsec{};
    ChannelFamily<Label, kGroupCallCount> lblGATsec{};
    ChannelFamily<Check, kCallCount> chkPriority{};
    ChannelFamily<Check, kGroupCallCount> chkGPriority{};
    // Duty panels: call k has panels k (SW-A~SW-D) and k + 10 (SW-E~SW-H);
    // group call g has panels g and g + 5.
    ChannelFamily<Frame, 2 * kCallCount> panDuty{};
    ChannelFamily<Frame, 2 * kGroupCallCount> panGDuty{};
    ChannelFamily<Check, kSwitchCount> chkDuty{};    // header boxes SW-A..SW-H
    DutyFamily<Check, kCallCount> chkS{};            // chkF1SA0 .. chkF5SH9
    DutyFamily<Check, kGroupCallCount> chkGS{};      // chkF1GSA0 .. chkF5GSH4

    // ---- window-wide families -----------------------------------------------
    Family<Check, 8> chkSys{};          // Tags 0..4, 6, 7 (5 stays empty)
    Family<Edit, 4> edtTonality{};
    Family<Combo, kSwitchCount> cboFunMode{};   // two-channel mode lists (never in front)
    Family<Combo, kSwitchCount> cboC1FunMode{}; // one-channel mode lists
    Family<Combo, kSwitchCount> cboC5FunMode{}; // five-channel mode lists (in front)
    Family<Combo, kSwitchCount> cboFunAType{};
    Family<Check, kSwitchCount> chkFunPTListen{};
    Family<Combo, kSwitchCount> cboScanC1{};
    Family<Combo, kSwitchCount> cboScanC2{};
    Family<Edit, 3> edtToneDur{};
    Family<Edit, 2> edtToneLimit{};
    Family<Radio, 3> radToneSystem{};
    Family<Combo, 4> cboBat{};          // Tags 1 low, 2 medium, 3 high (0 stays empty)
    Family<Edit, 10> edtSquLevel{};
    Family<Edit, 10> edtNBSquLevel{};
    Family<Label, 6> lbl100MS{};
    Family<Label, 6> lbl50MS{};
};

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

namespace detail {

// One prefix of the table and where its controls go. store() returns an
// error text, empty on success.
template <class Node>
struct PrefixEntry {
    QString prefix;
    std::function<QString(Node*, int)> store;
};

template <class Types, class T, std::size_t N>
std::function<QString(typename Types::Node*, int)> Into(Family<T, N>& family)
{
    return [&family](typename Types::Node* node, int tag) -> QString {
        T* typed = Types::template Cast<T>(node);
        if (!typed)
            return QStringLiteral("is not of the family's kind");
        if (tag < 0 || tag >= static_cast<int>(N))
            return QStringLiteral("has Tag %1 outside 0..%2").arg(tag).arg(N - 1);
        if (family[static_cast<std::size_t>(tag)])
            return QStringLiteral("has Tag %1, already taken by %2").arg(tag).arg(Types::Name(family[static_cast<std::size_t>(tag)]));
        family[static_cast<std::size_t>(tag)] = typed;
        return {};
    };
}

template <class Types>
std::vector<PrefixEntry<typename Types::Node>> PrefixTable(BasicControlArrays<Types>& a)
{
    using Node = typename Types::Node;
    std::vector<PrefixEntry<Node>> t;
    t.reserve(5 * 40 + 20);
    for (int c = 0; c < kChannelCount; ++c) {
        const QString f = QStringLiteral("F%1").arg(c + 1);
        auto add = [&](const char* role, const QString& rest, auto&& store) {
            t.push_back({QLatin1String(role) + f + rest, store});
        };
        add("chk", QStringLiteral("Call"), Into<Types>(a.chkCall[c]));
        add("chk", QStringLiteral("GCall"), Into<Types>(a.chkGCall[c]));
        add("pan", QStringLiteral("Call"), Into<Types>(a.panCall[c]));
        add("pan", QStringLiteral("GCall"), Into<Types>(a.panGCall[c]));
        add("edt", QStringLiteral("T1"), Into<Types>(a.edtT1[c]));
        add("edt", QStringLiteral("T2"), Into<Types>(a.edtT2[c]));
        add("edt", QStringLiteral("GT"), Into<Types>(a.edtGT[c]));
        add("cbo", QStringLiteral("TType"), Into<Types>(a.cboTType[c]));
        add("cbo", QStringLiteral("GTType"), Into<Types>(a.cboGTType[c]));
        add("edt", QStringLiteral("Patten"), Into<Types>(a.edtPatten[c]));
        add("edt", QStringLiteral("GPatten"), Into<Types>(a.edtGPatten[c]));
        add("cbo", QStringLiteral("ATime"), Into<Types>(a.cboATime[c]));
        add("cbo", QStringLiteral("GATime"), Into<Types>(a.cboGATime[c]));
        add("edt", QStringLiteral("ATime"), Into<Types>(a.edtATime[c]));
        add("edt", QStringLiteral("GATime"), Into<Types>(a.edtGATime[c]));
        add("lbl", QStringLiteral("ATsec"), Into<Types>(a.lblATsec[c]));
        add("lbl", QStringLiteral("GATsec"), Into<Types>(a.lblGATsec[c]));
        add("chk", QStringLiteral("Priority"), Into<Types>(a.chkPriority[c]));
        add("chk", QStringLiteral("GPriority"), Into<Types>(a.chkGPriority[c]));
        add("pan", QStringLiteral("Duty"), Into<Types>(a.panDuty[c]));
        add("pan", QStringLiteral("GDuty"), Into<Types>(a.panGDuty[c]));
        add("chk", QStringLiteral("Duty"), Into<Types>(a.chkDuty[c]));
        for (int s = 0; s < kSwitchCount; ++s) {
            const QChar letter(QLatin1Char(char('A' + s)));
            add("chk", QStringLiteral("S") + letter, Into<Types>(a.chkS[c][s]));
            add("chk", QStringLiteral("GS") + letter, Into<Types>(a.chkGS[c][s]));
        }
    }
    auto add = [&](const char* prefix, auto&& store) { t.push_back({QLatin1String(prefix), store}); };
    add("chkSys", Into<Types>(a.chkSys));
    add("edtTonality", Into<Types>(a.edtTonality));
    add("cboFunMode", Into<Types>(a.cboFunMode));
    add("cboC1FunMode", Into<Types>(a.cboC1FunMode));
    add("cboC5FunMode", Into<Types>(a.cboC5FunMode));
    add("cboFunAType", Into<Types>(a.cboFunAType));
    add("chkFunPTListen", Into<Types>(a.chkFunPTListen));
    add("cboScanC1", Into<Types>(a.cboScanC1));
    add("cboScanC2", Into<Types>(a.cboScanC2));
    add("edtToneDur", Into<Types>(a.edtToneDur));
    add("edtToneLimit", Into<Types>(a.edtToneLimit));
    add("radToneSystem", Into<Types>(a.radToneSystem));
    add("cboBat", Into<Types>(a.cboBat));
    add("edtSquLevel", Into<Types>(a.edtSquLevel));
    add("edtNBSquLevel", Into<Types>(a.edtNBSquLevel));
    add("lbl100MS", Into<Types>(a.lbl100MS));
    add("lbl50MS", Into<Types>(a.lbl50MS));
    return t;
}

} // namespace detail

// Fills every array from the controls, by name prefix and Tag: each name is
// compared with the prefixes in a fixed order, the first prefix that starts
// the name takes the control at the position of its Tag, and controls that
// match no prefix are skipped. Returns one line per control that matched a
// prefix but could not be stored (wrong kind, Tag out of range, position
// already taken), so a mistake in the form shows up.
template <class Types, class Nodes>
QStringList FillControlArrays(const Nodes& nodes, BasicControlArrays<Types>& arrays)
{
    arrays = BasicControlArrays<Types>{};
    const auto table = detail::PrefixTable(arrays);
    QStringList problems;
    for (typename Types::Node* node : nodes) {
        const QString name = Types::Name(node);
        if (name.isEmpty())
            continue;
        for (const auto& entry : table) {
            if (!name.startsWith(entry.prefix, Qt::CaseSensitive))
                continue;
            const QString error = entry.store(node, Types::Tag(node));
            if (!error.isEmpty())
                problems << name + QLatin1Char(' ') + error;
            break;
        }
    }
    return problems;
}

} // namespace nq
