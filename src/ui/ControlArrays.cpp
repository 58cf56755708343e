#include "ControlArrays.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>

#include <functional>
#include <vector>

namespace nq {

int TagOf(const QWidget* w)
{
    return w ? w->property("Tag").toInt() : 0;
}

namespace {

// One prefix of the table and where its widgets go. store() returns an
// error text, empty on success.
struct PrefixEntry {
    QString prefix;
    std::function<QString(QWidget*, int)> store;
};

template <class T, std::size_t N>
std::function<QString(QWidget*, int)> Into(Family<T, N>& family)
{
    return [&family](QWidget* w, int tag) -> QString {
        T* typed = qobject_cast<T*>(w);
        if (!typed)
            return QStringLiteral("is not of the family's kind");
        if (tag < 0 || tag >= static_cast<int>(N))
            return QStringLiteral("has Tag %1 outside 0..%2").arg(tag).arg(N - 1);
        if (family[static_cast<std::size_t>(tag)])
            return QStringLiteral("has Tag %1, already taken by %2").arg(tag).arg(family[static_cast<std::size_t>(tag)]->objectName());
        family[static_cast<std::size_t>(tag)] = typed;
        return {};
    };
}

std::vector<PrefixEntry> PrefixTable(ControlArrays& a)
{
    std::vector<PrefixEntry> t;
    t.reserve(5 * 40 + 20);
    for (int c = 0; c < kChannelCount; ++c) {
        const QString f = QStringLiteral("F%1").arg(c + 1);
        auto add = [&](const char* role, const QString& rest, auto&& store) {
            t.push_back({QLatin1String(role) + f + rest, store});
        };
        add("chk", QStringLiteral("Call"), Into(a.chkCall[c]));
        add("chk", QStringLiteral("GCall"), Into(a.chkGCall[c]));
        add("pan", QStringLiteral("Call"), Into(a.panCall[c]));
        add("pan", QStringLiteral("GCall"), Into(a.panGCall[c]));
        add("edt", QStringLiteral("T1"), Into(a.edtT1[c]));
        add("edt", QStringLiteral("T2"), Into(a.edtT2[c]));
        add("edt", QStringLiteral("GT"), Into(a.edtGT[c]));
        add("cbo", QStringLiteral("TType"), Into(a.cboTType[c]));
        add("cbo", QStringLiteral("GTType"), Into(a.cboGTType[c]));
        add("edt", QStringLiteral("Patten"), Into(a.edtPatten[c]));
        add("edt", QStringLiteral("GPatten"), Into(a.edtGPatten[c]));
        add("cbo", QStringLiteral("ATime"), Into(a.cboATime[c]));
        add("cbo", QStringLiteral("GATime"), Into(a.cboGATime[c]));
        add("edt", QStringLiteral("ATime"), Into(a.edtATime[c]));
        add("edt", QStringLiteral("GATime"), Into(a.edtGATime[c]));
        add("lbl", QStringLiteral("ATsec"), Into(a.lblATsec[c]));
        add("lbl", QStringLiteral("GATsec"), Into(a.lblGATsec[c]));
        add("chk", QStringLiteral("Priority"), Into(a.chkPriority[c]));
        add("chk", QStringLiteral("GPriority"), Into(a.chkGPriority[c]));
        add("pan", QStringLiteral("Duty"), Into(a.panDuty[c]));
        add("pan", QStringLiteral("GDuty"), Into(a.panGDuty[c]));
        add("chk", QStringLiteral("Duty"), Into(a.chkDuty[c]));
        for (int s = 0; s < kSwitchCount; ++s) {
            const QChar letter(QLatin1Char(char('A' + s)));
            add("chk", QStringLiteral("S") + letter, Into(a.chkS[c][s]));
            add("chk", QStringLiteral("GS") + letter, Into(a.chkGS[c][s]));
        }
    }
    auto add = [&](const char* prefix, auto&& store) { t.push_back({QLatin1String(prefix), store}); };
    add("chkSys", Into(a.chkSys));
    add("edtTonality", Into(a.edtTonality));
    add("cboFunMode", Into(a.cboFunMode));
    add("cboC1FunMode", Into(a.cboC1FunMode));
    add("cboC5FunMode", Into(a.cboC5FunMode));
    add("cboFunAType", Into(a.cboFunAType));
    add("chkFunPTListen", Into(a.chkFunPTListen));
    add("cboScanC1", Into(a.cboScanC1));
    add("cboScanC2", Into(a.cboScanC2));
    add("edtToneDur", Into(a.edtToneDur));
    add("edtToneLimit", Into(a.edtToneLimit));
    add("radToneSystem", Into(a.radToneSystem));
    add("cboBat", Into(a.cboBat));
    add("edtSquLevel", Into(a.edtSquLevel));
    add("edtNBSquLevel", Into(a.edtNBSquLevel));
    add("lbl100MS", Into(a.lbl100MS));
    add("lbl50MS", Into(a.lbl50MS));
    return t;
}

} // namespace

QStringList BuildControlArrays(QWidget* root, ControlArrays& arrays)
{
    arrays = ControlArrays{};
    const auto table = PrefixTable(arrays);
    QStringList problems;
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        for (const auto& entry : table) {
            if (!name.startsWith(entry.prefix, Qt::CaseSensitive))
                continue;
            const QString error = entry.store(w, TagOf(w));
            if (!error.isEmpty())
                problems << name + QLatin1Char(' ') + error;
            break;
        }
    }
    return problems;
}

} // namespace nq
