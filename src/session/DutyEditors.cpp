// The function-switch duty boxes of the five channel pages: the header box
// of each switch and the box of each switch for each call and group call.

#include "CallEditors.h"

#include "ViewForm.h"
#include "SwitchDuty.h"


namespace nq {

namespace {

view::Check* DutyBox(const ViewArrays& a, int ch, int sw, CallRef call)
{
    return call.group ? a.chkGS[ch][sw][call.index] : a.chkS[ch][sw][call.index];
}

template <class Fn>
void ForEachCallAndGroup(Fn&& fn)
{
    for (int k = 0; k < kCallCount; ++k)
        fn(CallRef::Call(k));
    for (int g = 0; g < kGroupCallCount; ++g)
        fn(CallRef::Group(g));
}

} // namespace

void CallEditors::AttachDutyEditors()
{
    const ViewArrays& a = form_.arrays();
    for (int ch = 0; ch < kChannelCount; ++ch)
        for (int sw = 0; sw < kSwitchCount; ++sw) {
            form_.events().OnClicked(a.chkDuty[ch][sw], [this, ch, sw] { DutyHeaderClick(ch, sw); });
            ForEachCallAndGroup([&](CallRef call) {
                form_.events().OnClicked(DutyBox(a, ch, sw, call), [this, ch, sw, call] { DutyClick(ch, sw, call); });
            });
        }
}

void CallEditors::DutyHeaderClick(int channel, int sw)
{
    const ViewArrays& a = form_.arrays();
    const bool checked = a.chkDuty[channel][sw]->isChecked();
    SetDutyHeader(form_.image(), channel, sw, checked);
    // The boxes follow the header and their call's enable box; their own
    // bits are kept either way.
    ForEachCallAndGroup([&](CallRef call) {
        view::Check* enable = call.group ? a.chkGCall[channel][call.index] : a.chkCall[channel][call.index];
        DutyBox(a, channel, sw, call)->setEnabled(checked && enable->isChecked());
    });
}

void CallEditors::DutyClick(int channel, int sw, CallRef call)
{
    SetDuty(form_.image(), channel, sw, call, DutyBox(form_.arrays(), channel, sw, call)->isChecked());
}

void CallEditors::RefreshDuties(int channel)
{
    const ViewArrays& a = form_.arrays();
    for (int sw = 0; sw < kSwitchCount; ++sw) {
        a.chkDuty[channel][sw]->setChecked(DutyHeaderChecked(form_.image(), channel, sw));
        DutyHeaderClick(channel, sw);
    }
    for (int sw = 0; sw < kSwitchCount; ++sw)
        ForEachCallAndGroup([&](CallRef call) {
            view::Check* box = DutyBox(a, channel, sw, call);
            const bool want = DutyChecked(form_.image(), channel, sw, call);
            if (box->isChecked() != want) {
                box->setChecked(want);
                DutyClick(channel, sw, call);
            }
        });
}

} // namespace nq
