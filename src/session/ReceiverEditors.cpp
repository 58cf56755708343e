/*
 * Builds the receiver editors on the window form. The constructor attaches the frequency,
 * calibration and refresh handlers and fills the receiver-presets link. ApplyKey turns a rule's
 * key verdict into a notice, a focus move or an exit run. The refresh steps, registered under
 * refresh_step keys, re-show the synthesizer labels and re-step images with the old reference
 * word. They also reload the frequencies, step lists, System and Advance values, and the
 * bandwidth, AUX DB and squelch-record controls from the image.
 */
#include "ReceiverEditors.h"

#include "EditorKeys.h"

#include "DecoderTiming.h"
#include "ImageLayout.h"
#include "ViewForm.h"
#include "SettingPage.h"
#include "Synthesizer.h"


namespace nq {

ReceiverEditors::ReceiverEditors(ViewForm& form) : form_(form)
{
    AttachFrequencyGroup();
    AttachCalibration();
    AttachRefresh();
    // Read and Write after the serial number, and the production run.
    form_.links.showReceiverPresets = [this](bool narrowBandWritten) { ShowReceiverPresets(narrowBandWritten); };
}

// ---- shared pieces ------------------------------------------------------------------

void ReceiverEditors::Show(const Notice& notice)
{
    ShowNotice(form_.messages(), notice);
}

// Returns true when the key is consumed and false to let the edit handle it. EnterToSink moves
// focus to the form's sink, and EnterRunsExit calls the given exit action.
bool ReceiverEditors::ApplyKey(view::Control* w, const KeyDecision& d, const std::function<void()>& runExit)
{
    switch (d.verdict) {
    case KeyVerdict::Pass:
        return false;
    case KeyVerdict::Swallow:
        if (d.notice)
            Show(*d.notice);
        if (d.focusBack)
            form_.events().ReturnFocus(w);
        return true;
    case KeyVerdict::EnterToSink:
        form_.FocusSink();
        return true;
    case KeyVerdict::EnterRunsExit:
        runExit();
        return true;
    }
    // Reached only for a verdict outside the listed cases, which lets the key pass to the edit.
    return false;
}

// ---- refresh from the image ------------------------------------------------------------

void ReceiverEditors::AttachRefresh()
{
    form_.AddRefreshStep(refresh_step::kSynthLabels, [this] { ShowSynthesizerWords(); });
    form_.AddRefreshStep(refresh_step::kStepOverride, [this] {
        // Images made with the old 2.5 kHz reference word: their channels
        // are re-stepped by the "Auto" search of the check that follows.
        for (int ch = 0; ch < kChannelCount; ++ch)
            if (const auto w = LegacyPllrOverride(form_.image(), ch)) {
                form_.session().ChannelStepHz[size_t(ch)] = *StepHzForItem(0); // 2500 Hz
                form_.image().setByte(w->offset, w->value);
            }
    });
    form_.AddRefreshStep(refresh_step::kFrequencies, [this] { LoadFrequencies(); });
    // Each list is set to the item for the stored step code. StepClick then stores the step and
    // re-runs that channel's frequency leave check.
    form_.AddRefreshStep(refresh_step::kStepLists, [this] {
        for (int ch = 0; ch < kChannelCount; ++ch) {
            view::Combo* list = form_.channelPages[size_t(ch)].cboCSpace;
            {
                list->setCurrentIndex(StepItemForCode(form_.image().byte(layout::RfStepOffset(ch))));
            }
            StepClick(ch);
        }
    });
    form_.AddRefreshStep(refresh_step::kSystemValues, [this] { ShowCalibrationValues(); });
    form_.AddRefreshStep(refresh_step::kBandwidthAuxSquelch, [this] {
        view::Combo* lists[2] = {form_.cboF1Bandwitdth, form_.cboF2Bandwitdth};
        // Only F1 and F2 have bandwidth lists; BandwidthClick writes each one's selection back
        // into the image.
        for (int ch = 0; ch < 2; ++ch) {
            {
                lists[ch]->setCurrentIndex(ChannelBandwidthItem(form_.image(), ch));
            }
            BandwidthClick(ch);
        }
        {
            form_.cboAUXDB->setCurrentIndex(AuxDbItem(form_.image()));
        }
        form_.chkSQLRec->setChecked(SquelchRecordChecked(form_.image()));
    });
}

// The System and Advance values in the order the window has always set them;
// the decoder timing and battery-save fields are plain displays here, their
// editors are attached elsewhere.
void ReceiverEditors::ShowCalibrationValues()
{
    const PagerImage& image = form_.image();
    auto show = [](view::Edit* e, const std::string& text) { e->setText(QString::fromStdString(text)); };
    show(form_.edtDecorderReset, HalfSecondText(image.byte(layout::kDecoderReset)));
    show(form_.edtSquelch, ByteCountText(image, layout::kCarrierOffDelay));
    show(form_.edtRFDelay, ByteCountText(image, layout::kRfDelay));
    show(form_.edtRSSI, ThresholdText(image, SquelchBand::Wide, ThresholdField::Rssi));
    show(form_.edtNB_RSSI, ThresholdText(image, SquelchBand::Narrow, ThresholdField::Rssi));
    for (SquelchBand band : {SquelchBand::Wide, SquelchBand::Narrow})
        for (int tag = 0; tag < 2 * layout::kSquelchLevels; ++tag)
            show(TableEdit(band, tag), SquelchEntryText(image, band, tag));

    // The level view may carry image writes, which are applied before the lists are set; a missing
    // item leaves its list unselected (-1).
    const SquelchLevelView levels = ShowSquelchLevels(image);
    ApplyWrites(form_.image(), levels.writes);
    for (SquelchBand band : {SquelchBand::Wide, SquelchBand::Narrow}) {
        const auto& item = band == SquelchBand::Wide ? levels.wideItem : levels.narrowItem;
        LevelList(band)->setCurrentIndex(item.value_or(-1));
    }
    // Each band's level handler runs only after both lists are set, as if the user had chosen the
    // level.
    SquelchLevelClick(SquelchBand::Wide);
    SquelchLevelClick(SquelchBand::Narrow);

    show(form_.edtSSI, ThresholdText(image, SquelchBand::Wide, ThresholdField::SpeakerOn));
    show(form_.edtRSSI2, ThresholdText(image, SquelchBand::Wide, ThresholdField::SpeakerOff));
    show(form_.edtNB_SSI, ThresholdText(image, SquelchBand::Narrow, ThresholdField::SpeakerOn));
    show(form_.edtNB_RSSI2, ThresholdText(image, SquelchBand::Narrow, ThresholdField::SpeakerOff));
    show(form_.edtBS_Period0, ByteCountText(image, layout::kBatterySave1));
    show(form_.edtBS_Period1, ByteCountText(image, layout::kBatterySave2));
    show(form_.edtGapMax, ByteCountText(image, layout::kGapMax));
    show(form_.edtNoiseLimit, ByteCountText(image, layout::kNoiseLimit));
    show(form_.edtPriorityScanF1, ByteCountText(image, layout::kPriorityScanCount));
}

} // namespace nq
