// The eight function switches SW-A..SW-H of the Setting page: mode, alert
// type, push to listen and the two scan channels.

#include "FunctionSwitches.h"
#include "ViewForm.h"
#include "UnitSettingEditors.h"


namespace nq {

namespace {

// Copies std::string items into a QStringList for a combo box, keeping their order.
QStringList ToQt(const std::vector<std::string>& items)
{
    QStringList out;
    for (const auto& s : items)
        out << QString::fromStdString(s);
    return out;
}

// Reads a combo box's item texts in order, so the show logic can search the list as it currently
// stands.
std::vector<std::string> ItemsOf(const view::Combo* c)
{
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i)
        out.push_back(c->itemText(i).toStdString());
    return out;
}

} // namespace

// ForEachControl hands the switch number as its third argument. Each handler uses it to index the
// control arrays and the switch's image byte.
void UnitSettingEditors::AttachFunctionSwitches()
{
    const auto& a = form_.arrays();
    ForEachControl(a.cboC5FunMode, [this](view::Combo* c, int, int s) {
        form_.events().OnActivated(c, [this, s] { cboC5FunMode0Click(s); });
    });
    ForEachControl(a.cboC1FunMode, [this](view::Combo* c, int, int s) {
        form_.events().OnActivated(c, [this, s] { cboC1FunMode0Click(s); });
    });
    ForEachControl(a.cboFunAType, [this](view::Combo* c, int, int s) {
        form_.events().OnActivated(c, [this, s] { cboFunAType0Click(s); });
    });
    ForEachControl(a.chkFunPTListen, [this](view::Check* b, int, int s) {
        form_.events().OnClicked(b, [this, s] { chkFunPTListen0Click(s); });
    });
    ForEachControl(a.cboScanC1, [this](view::Combo* c, int, int s) {
        form_.events().OnActivated(c, [this, s] { cboScanC10Click(s); });
    });
    ForEachControl(a.cboScanC2, [this](view::Combo* c, int, int s) {
        form_.events().OnActivated(c, [this, s] { cboScanC20Click(s); });
    });
}

void UnitSettingEditors::ApplySwitchModeEffect(int s, const SwitchModeEffect& e)
{
    // The controls are updated before the switch's byte is written to its offset.
    ShowSwitchModeEffect(s, e);
    form_.image().setByte(layout::FunctionSwitchOffset(s), e.byte);
}

void UnitSettingEditors::ShowSwitchModeEffect(int s, const SwitchModeEffect& e)
{
    const auto& a = form_.arrays();
    view::Check* ptl = a.chkFunPTListen[size_t(s)];
    if (e.pushToListenCleared) {
        // The box's own click has been folded into e.byte: bit 7 cleared and
        // the alert type unlocked.
        ptl->setChecked(false);
        a.cboFunAType[size_t(s)]->setEnabled(e.alertTypeEnabled);
    }
    // The push-to-listen box's enabled state is set on every call, whether or not it was cleared.
    ptl->setEnabled(e.pushToListenEnabled);
}

void UnitSettingEditors::cboC5FunMode0Click(int s)
{
    const auto& a = form_.arrays();
    const int item = a.cboC5FunMode[size_t(s)]->currentIndex();
    // The effect is computed even for an out-of-range item. In that case only its byte is stored,
    // and the other controls and scan lists stay as they were.
    const SwitchModeEffect e = SwitchModeClick(form_.image().byte(layout::FunctionSwitchOffset(s)), item);
    if (item < 0 || item >= int(kSwitchModeItems.size())) {
        form_.image().setByte(layout::FunctionSwitchOffset(s), e.byte);
        return;
    }
    ApplySwitchModeEffect(s, e);
    // The two scan-channel lists are shown or hidden according to the chosen mode.
    a.cboScanC1[size_t(s)]->setVisible(e.firstChannelVisible);
    a.cboScanC2[size_t(s)]->setVisible(e.secondChannelVisible);
}

void UnitSettingEditors::cboC1FunMode0Click(int s)
{
    const int item = form_.arrays().cboC1FunMode[size_t(s)]->currentIndex();
    // Unlike the five-channel list, an out-of-range item here changes nothing at all.
    if (item < 0 || item >= int(kOneChannelModeItems.size()))
        return;
    ApplySwitchModeEffect(s, OneChannelModeClick(form_.image().byte(layout::FunctionSwitchOffset(s)), item));
    // Only SW-A..SW-D (switches 0 to 3) have a remembered one-channel mode in the session.
    if (s < 4)
        form_.session().OneChannelModes[size_t(s)] = item;
}

void UnitSettingEditors::cboFunAType0Click(int s)
{
    const int item = form_.arrays().cboFunAType[size_t(s)]->currentIndex();
    if (item < 0)
        return;
    const int at = layout::FunctionSwitchOffset(s);
    // AlertTypeClick builds the new byte from the stored byte and the chosen item.
    form_.image().setByte(at, AlertTypeClick(form_.image().byte(at), item));
}

void UnitSettingEditors::chkFunPTListen0Click(int s)
{
    const auto& a = form_.arrays();
    const int at = layout::FunctionSwitchOffset(s);
    const PushToListenEffect e = PushToListenClick(form_.image().byte(at), a.chkFunPTListen[size_t(s)]->isChecked());
    form_.image().setByte(at, e.byte);
    view::Combo* alert = a.cboFunAType[size_t(s)];
    // The alert item is set only when the effect names one; the list's enabled state is updated
    // every time.
    if (e.alertItem)
        alert->setCurrentIndex(*e.alertItem);
    alert->setEnabled(e.alertTypeEnabled);
}

void UnitSettingEditors::cboScanC10Click(int s)
{
    const auto& a = form_.arrays();
    // The chosen first channel decides the second list, which is rebuilt from secondItems with
    // secondItem selected. An empty choice changes neither the image nor the list.
    const auto choice = ScanFirstChannelClick(s, a.cboScanC1[size_t(s)]->currentText().toStdString());
    if (!choice)
        return;
    Apply(choice->writes);
    view::Combo* second = a.cboScanC2[size_t(s)];
    second->clear();
    second->addItems(ToQt(choice->secondItems));
    second->setCurrentIndex(choice->secondItem);
}

void UnitSettingEditors::cboScanC20Click(int s)
{
    if (const auto w = ScanSecondChannelClick(s, form_.arrays().cboScanC2[size_t(s)]->currentText().toStdString()))
        Apply({*w});
}

void UnitSettingEditors::ShowFunctionSwitches()
{
    const auto& a = form_.arrays();
    const bool oneChannel = IsOneChannel();
    for (int s = 0; s < kSwitchCount; ++s) {
        const int at = layout::FunctionSwitchOffset(s);
        const uint8_t stored = form_.image().byte(at);
        // The current mode selection goes in with the stored byte. The returned byte is written
        // back even when unchanged, so the image may be corrected by showing it.
        const SwitchView v = ShowFunctionSwitch(stored, a.cboC5FunMode[size_t(s)]->currentIndex());
        form_.image().setByte(at, v.byte);
        view::Check* ptl = a.chkFunPTListen[size_t(s)];
        ptl->setChecked(v.pushToListen);
        // Optional view fields are applied only when set; an unset one leaves its control as it
        // was.
        if (v.pushToListenEnabled)
            ptl->setEnabled(*v.pushToListenEnabled);
        view::Combo* alert = a.cboFunAType[size_t(s)];
        alert->setEnabled(v.alertTypeEnabled);
        if (v.modeItem)
            a.cboC5FunMode[size_t(s)]->setCurrentIndex(*v.modeItem);
        if (v.alertItem)
            alert->setCurrentIndex(*v.alertItem);
        if (v.firstChannelVisible)
            a.cboScanC1[size_t(s)]->setVisible(*v.firstChannelVisible);
        if (v.secondChannelVisible)
            a.cboScanC2[size_t(s)]->setVisible(*v.secondChannelVisible);
        // The one-channel list in front shows the loaded mode, not the one
        // chosen before the load.
        const int cls = stored & 3;
        if (oneChannel && s < 4 && cls <= 1) {
            a.cboC1FunMode[size_t(s)]->setCurrentIndex(cls);
            form_.session().OneChannelModes[size_t(s)] = cls;
        }
    }
}

void UnitSettingEditors::ShowScanChannels()
{
    const auto& a = form_.arrays();
    for (int s = 0; s < kSwitchCount; ++s) {
        view::Combo* first = a.cboScanC1[size_t(s)];
        view::Combo* second = a.cboScanC2[size_t(s)];
        ScanChannelView v = nq::ShowScanChannels(form_.image(), s, ItemsOf(second));
        // A stored second channel of 1..kChannelCount that the current list cannot show triggers
        // the rebuild. For example, a stored 3 after an earlier first-channel choice removed 3
        // from the list.
        const int stored = form_.image().byte(layout::SwitchSecondChannelOffset(s));
        if (!v.secondItem && stored >= 1 && stored <= kChannelCount) {
            // An earlier first-channel choice left the second list without
            // the loaded channel: show all five again rather than a channel
            // that is not the stored one.
            second->clear();
            second->addItems(ToQt(kScanChannelItems));
            v = nq::ShowScanChannels(form_.image(), s, kScanChannelItems);
        }
        if (v.firstItem)
            first->setCurrentIndex(*v.firstItem);
        if (v.secondItem)
            second->setCurrentIndex(*v.secondItem);
    }
}

} // namespace nq
