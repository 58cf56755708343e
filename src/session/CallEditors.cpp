/*
 * Wires the call-tone editors of a form: the constructor attaches the tone, call-row and duty
 * handlers, registers three refresh steps and fills two form links so other code can recheck tones
 * or redraw alert times. TypedChar turns a key press into the single character the key filters
 * judge.
 */
#include "CallEditors.h"

#include "ViewForm.h"
#include "ToneCodec.h"


namespace nq {

std::optional<QChar> TypedChar(const KeyPress& e)
{
    if (IsEnterKey(e))
        return kEnterKey;
    if (e.key == Qt::Key_Backspace)
        return kBackspaceKey;
    const QString text = e.text;
    if (text.isEmpty())
        return std::nullopt;
    // Only the first character of a multi-character text is judged; Enter is checked before
    // Backspace, and both before the text.
    return text.front();
}

CallEditors::CallEditors(ViewForm& form) : form_(form)
{
    AttachToneEditors();
    AttachCallRowEditors();
    AttachDutyEditors();
    RegisterRefresh();

    // The lambdas capture this, so these links stay valid only while this object lives; the form
    // owns it.
    form.links.recheckTones = [this] { RecheckTones(); };
    form.links.refreshAlertTimes = [this] { FixedAlertTimeSwitched(); };
}

void CallEditors::RegisterRefresh()
{
    form_.AddRefreshStep(refresh_step::kToneSystem, [this] {
        // Only the button follows the byte; an unknown value shows
        // "Standard" and stays as it is until a button is clicked.
        const ToneSystem system = ToneSystemFromByte(form_.image().byte(layout::kToneSystem));
        // The byte maps to a radio button index, so each ToneSystem value must fall inside the
        // three-element radToneSystem family.
        form_.arrays().radToneSystem[static_cast<int>(system)]->setChecked(true);
    });
    form_.AddRefreshStep(refresh_step::kCallRows, [this] {
        // Each channel's rows are redrawn in turn, 0 up to kChannelCount - 1.
        for (int ch = 0; ch < kChannelCount; ++ch)
            RefreshCallRows(ch);
    });
    form_.AddRefreshStep(refresh_step::kSwitchDuties, [this] {
        for (int ch = 0; ch < kChannelCount; ++ch)
            RefreshDuties(ch);
    });
}

} // namespace nq
