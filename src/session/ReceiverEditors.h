#pragma once
// The receiver editors of the main window: the "Frequency" group of each
// channel page (frequency edit, step list, synthesizer labels), the F1/F2
// bandwidth lists, the squelch thresholds of the System page, the two
// squelch tables of the Advance Setting page and the squelch level lists of
// the Setting page. The rules live in Synthesizer.h and Calibration.h; the
// handlers here read the widgets, call a rule and apply its decision.

#include "Calibration.h"
#include "EditorKeys.h"
#include "RadioDecision.h"
#include "ViewForm.h"

#include <QString>

#include <functional>
#include <optional>


namespace nq {

class ViewForm;
struct SynthesizerResult;

class ReceiverEditors {
public:
    // Registers the handlers, the refresh steps and links.showReceiverPresets.
    explicit ReceiverEditors(ViewForm& form);

    // ---- frequency group, channel 0..4 --------------------------------------
    void FreqExit(int channel);          // edtF1FreqExit .. edtF5FreqExit
    void StepClick(int channel);         // cboCSpaceF1Click .. cboCSpaceF5Click
    void BandwidthClick(int channel);    // cboF1BandwitdthClick, cboF2BandwitdthClick (0, 1)
    // Computes the channel from its edit text and ChannelStepHz: words,
    // labels, CurrentBandClass / CurrentMultiplier, F1/F2 bandwidth lock and
    // coupling.
    void ComputeSynthesizer(int channel);
    void ShowSynthesizerWords();
    // All five edits from the image, then ComputeSynthesizer F1..F5.
    void LoadFrequencies();

    // ---- squelch calibration ------------------------------------------------
    // The leave handlers return whether the edit ended settled (no refusal).
    bool ThresholdExit(SquelchBand band, ThresholdField field); // edtRSSIExit .. edtNB_SSIExit
    bool SquelchEntryExit(SquelchBand band, int tag);           // edtSquLevel0Exit .. edtNBSquLevel1Exit
    void SquelchLevelClick(SquelchBand band);                   // cboWBSquelchlevelClick, cboNBSquelchlevelClick
    // Presets for the given band class and the window's KnownSerialGroup,
    // shown at once.
    void ApplyReceiverPresets(int bandClass);
    // Shows the squelch values the presets wrote (the narrow band's only
    // when they were written).
    void ShowReceiverPresets(bool narrowBandWritten);

    view::Edit* ThresholdEdit(SquelchBand band, ThresholdField field) const;
    view::Combo* LevelList(SquelchBand band) const;
    view::Edit* TableEdit(SquelchBand band, int tag) const;

private:
    void AttachFrequencyGroup();
    void AttachCalibration();
    void AttachRefresh();
    // The voltage edits: enter empties, Enter runs the leave handler at once.
    void WatchVoltageEdit(view::Edit* edit, std::function<bool()> exit);
    void ApplySynthesizer(int channel, const SynthesizerResult& result);
    void ShowCalibrationValues();

    void Show(const Notice& notice);
    // The character a key press types (Enter and Backspace as their codes);
    // none for keys that type nothing and for shortcuts.
    // Applies a key filter's verdict; true drops the key.
    bool ApplyKey(view::Control* w, const KeyDecision& d, const std::function<void()>& runExit);

    ViewForm& form_;
    // Leave handlers running now: moving the focus from inside one must not
    // start it again.
    QList<view::Control*> exiting_;
    // A voltage edit whose leave handler Enter has just run, with the text it
    // left: leaving the edit with that text unchanged stores nothing again.
    view::Control* enterCommitted_ = nullptr;
    QString committedText_;
};

} // namespace nq
