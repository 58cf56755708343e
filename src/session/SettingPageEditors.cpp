// The Setting page's model options (option boxes, reset control and delay,
// reminder, record sections, carrier-off delay), the alert tonalities, the
// hidden One Channel option and "Enable Fixed Alert Time".

#include "Battery.h"
#include "DecoderTiming.h"
#include "ViewForm.h"
#include "SettingPage.h"
#include "UnitSettingEditors.h"


namespace nq {

// Connects each Setting page control to its handler and installs links.showOneChannel, through
// which other code ticks One Channel and shows switch effects it has already computed.
void UnitSettingEditors::AttachSettingPage()
{
    // Every chkSys box shares one handler; the box's tag picks the option it changes.
    ForEachControl(form_.arrays().chkSys, [this](view::Check* b, int, int) {
        form_.events().OnClicked(b, [this, b] { chkSysPrivacyClick(b); });
    });
    // The three function option boxes share one handler and are told apart by their tags.
    for (view::Check* b : {form_.chkFunAnnounce, form_.chkFunVibrAlert, form_.chkFunPriorityScanMonitor})
        form_.events().OnClicked(b, [this, b] { chkFunAnnounceClick(b); });
    form_.events().OnClicked(form_.chkSpeedUp, [this] { chkSpeedUpClick(); });
    form_.events().OnClicked(form_.chkSQLRec, [this] { chkSQLRecClick(); });
    form_.events().OnActivated(form_.cboResetCon, [this] { cboResetConClick(); });
    form_.events().OnActivated(form_.cboReminder, [this] { cboReminderClick(); });
    form_.events().OnActivated(form_.cboRecordMax, [this] { cboRecordMaxClick(); });
    form_.events().OnClicked(form_.chkOneChannel, [this] { chkOneChannelClick(); });
    form_.events().OnClicked(form_.chkEnableAlertTime, [this] { chkEnableAlertTimeClick(); });

    view::Edit* delay = form_.edtDelay;
    form_.events().OnExit(delay, [this] { edtDelayExit(); });
    // Keys typed into the delay edit pass through DelayKeyPress; the value reaches the image only
    // when the edit is left.
    form_.events().OnKeyPress(delay, [this, delay](const KeyPress& e) { return FilterKey(delay, e, DelayKeyPress); });

    MakeIntegerEdit(form_.edtSquelch);
    // The carrier-off delay is stored on leaving, as one count byte at layout::kCarrierOffDelay
    // (see ByteCountExit).
    form_.events().OnExit(form_.edtSquelch, [this] { edtSquelchExit(); });

    const auto& tonality = form_.arrays().edtTonality;
    // Entering a tonality edit empties it so a fresh value is typed; one leave handler serves all
    // of them and finds the tonality by the edit's tag.
    form_.events().OnEnterFamily(tonality, [](view::Edit* e, int, int) { e->clear(); });
    form_.events().OnExitFamily(tonality, [this](view::Edit* e, int, int) { edtTonality0Exit(e); });
    form_.events().OnKeyPressFamily(tonality, [this](view::Edit* e, int, int, const KeyPress& key) {
        return FilterKey(e, key, TonalityKeyPress);
    });

    // Sets the box directly and shows the effects the caller passes, rather than switching the
    // session again here.
    form_.links.showOneChannel = [this](const OneChannelEffects& effects) {
        form_.chkOneChannel->setChecked(true);
        ShowOneChannel(true, effects);
    };
}

// ---- option boxes ------------------------------------------------------------------

void UnitSettingEditors::chkSysPrivacyClick(view::Check* box)
{
    // The image as it stands and the box's new state yield the writes, which Apply stores.
    Apply({SystemOptionClick(form_.image(), TagOf(box), box->isChecked())});
}

void UnitSettingEditors::chkFunAnnounceClick(view::Check* box)
{
    Apply({FunctionOptionClick(form_.image(), TagOf(box), box->isChecked())});
}

void UnitSettingEditors::chkSpeedUpClick()
{
    Apply({SpeedUpClick(form_.image(), form_.chkSpeedUp->isChecked())});
}

void UnitSettingEditors::chkSQLRecClick()
{
    Apply({SquelchRecordClick(form_.image(), form_.chkSQLRec->isChecked())});
}

void UnitSettingEditors::ShowUnitOptions()
{
    // The hidden box of bit 7 keeps what it shows.
    ForEachControl(form_.arrays().chkSys, [this](view::Check* b, int, int tag) {
        if (tag != 7)
            b->setChecked(SystemOptionChecked(form_.image(), tag));
    });
}

void UnitSettingEditors::ShowFunctionOptions()
{
    for (view::Check* b : {form_.chkFunAnnounce, form_.chkFunVibrAlert, form_.chkFunPriorityScanMonitor})
        b->setChecked(FunctionOptionChecked(form_.image(), TagOf(b)));
    form_.chkSpeedUp->setChecked(SpeedUpChecked(form_.image()));
    form_.chkLowPowSleep->setChecked(ShutdownModeChecked(form_.image()));
}

// ---- reset control, delay, reminder, record sections --------------------------------------

void UnitSettingEditors::cboResetConClick()
{
    // When ResetModeClick gives no choice, nothing is written and the delay controls keep their
    // visibility.
    const auto choice = ResetModeClick(form_.image(), form_.cboResetCon->currentIndex());
    if (!choice)
        return;
    Apply(choice->writes);
    // The delay label, edit and seconds label appear or hide together, as the chosen mode decides.
    form_.lblDelayTime->setVisible(choice->delayVisible);
    form_.edtDelay->setVisible(choice->delayVisible);
    form_.lblDelaySec->setVisible(choice->delayVisible);
}

void UnitSettingEditors::ShowResetControl()
{
    // A code the list has no item for leaves the list empty, rather than
    // showing the mode of the image loaded before, and the bytes as they are.
    if (const auto item = ResetModeItem(form_.image())) {
        form_.cboResetCon->setCurrentIndex(*item);
        // Running the click handler also writes that mode's bytes back and sets the delay
        // controls' visibility.
        cboResetConClick();
    } else {
        form_.cboResetCon->setCurrentIndex(-1);
    }
}

void UnitSettingEditors::ShowResetOptions()
{
    // The reset control comes first, because it decides whether the delay edit filled next is
    // visible.
    ShowResetControl();
    form_.edtDelay->setText(QString::fromStdString(DelayText(form_.image())));
    // A reminder code with no item leaves the list on its previous selection, while the record
    // sections list is cleared to -1.
    if (const auto item = ReminderItem(form_.image()))
        form_.cboReminder->setCurrentIndex(*item);
    form_.cboRecordMax->setCurrentIndex(RecordSectionsItem(form_.image()).value_or(-1));
}

void UnitSettingEditors::edtDelayExit()
{
    // DelayExit checks and converts the text against the image; the edit is passed along with the
    // decision it returns.
    Apply(form_.edtDelay, DelayExit(form_.image(), form_.edtDelay->text().toStdString()));
}

void UnitSettingEditors::cboReminderClick()
{
    // Only an index that ReminderClick maps to a write changes the image.
    if (const auto w = ReminderClick(form_.cboReminder->currentIndex()))
        Apply({*w});
}

void UnitSettingEditors::cboRecordMaxClick()
{
    if (const auto w = RecordSectionsClick(form_.cboRecordMax->currentIndex()))
        Apply({*w});
}

void UnitSettingEditors::edtSquelchExit()
{
    ByteCountExit(form_.edtSquelch, layout::kCarrierOffDelay);
}

void UnitSettingEditors::ByteCountExit(view::Edit* edit, int offset)
{
    // The rule gets the image, the byte's offset and the raw text, so any edit that holds a
    // one-byte count can reuse this.
    Apply(edit, OneByteCountExit(form_.image(), offset, edit->text().toStdString()));
}

// ---- alert tonalities -------------------------------------------------------------------

void UnitSettingEditors::ComputeTonalities()
{
    // The computation can itself produce writes; these are stored before the texts are shown.
    const TonalityView view = nq::ComputeTonalities(form_.image());
    Apply(view.writes);
    // Each edit's tag k indexes view.texts.
    ForEachControl(form_.arrays().edtTonality, [&view](view::Edit* e, int, int k) {
        e->setText(QString::fromStdString(view.texts[size_t(k)]));
    });
}

void UnitSettingEditors::edtTonality0Exit(view::Edit* edit)
{
    // Only the edit's tag and text decide the outcome; when the decision asks for it, all tonality
    // texts are recomputed from the updated image.
    const TonalityDecision d = TonalityExit(TagOf(edit), edit->text().toStdString());
    Apply(edit, d);
    if (d.recompute)
        ComputeTonalities();
}

// ---- One Channel, Fixed Alert Time ------------------------------------------------------

void UnitSettingEditors::chkOneChannelClick()
{
    const bool one = form_.chkOneChannel->isChecked();
    // The session changes the image first, and what it returns is then shown.
    ShowOneChannel(one, form_.session().SwitchOneChannel(one));
}

void UnitSettingEditors::ShowOneChannel(bool one, const OneChannelEffects& effects)
{
    // A one-channel pager has no second channel to edit.
    const ChannelPageControls& f2 = form_.channelPages[1];
    // Channel page 1 is F2: its tab, its frequency and call tone groups and the F2 bandwidth list
    // are disabled while One Channel is on.
    f2.tab->setEnabled(!one);
    f2.grpFrequency->setEnabled(!one);
    f2.grpCallTone->setEnabled(!one);
    form_.cboF2Bandwitdth->setEnabled(!one);

    // SW-A..SW-D choose between the one-channel modes instead.
    const auto& arrays = form_.arrays();
    for (int s = 0; s < 4; ++s) {
        // Each switch has two lists in the same place; only the list for the current mode is
        // visible and raised.
        view::Combo* five = arrays.cboC5FunMode[size_t(s)];
        view::Combo* single = arrays.cboC1FunMode[size_t(s)];
        five->setVisible(!one);
        single->setVisible(one);
        if (one) {
            single->raise();
            // The one-channel list shows the remembered selection; an effect is present only for
            // the switches SwitchOneChannel actually changed.
            single->setCurrentIndex(form_.session().OneChannelModes[size_t(s)]);
            if (effects[size_t(s)])
                ShowSwitchModeEffect(s, *effects[size_t(s)]);
        } else {
            five->raise();
        }
    }
}

void UnitSettingEditors::chkEnableAlertTimeClick()
{
    const bool ticked = form_.chkEnableAlertTime->isChecked();
    // The question is asked only when ticking; unticking goes to the rule with confirmed false.
    const bool confirmed = ticked && form_.messages().AskOkCancel(QString::fromUtf8(kFixedAlertTimeQuestion.data(),
                                                                                    int(kFixedAlertTimeQuestion.size())));
    const FixedAlertTimeChoice c = FixedAlertTimeClick(ticked, confirmed);
    // The box is set from the rule's verdict rather than left as it was clicked.
    form_.chkEnableAlertTime->setChecked(c.checked);
    Apply(c.writes);
    // refreshAlertTimes is optional; with no link installed, the alert times are not redrawn here.
    if (c.refreshAlertTimes && form_.links.refreshAlertTimes)
        form_.links.refreshAlertTimes();
}

} // namespace nq
