// The "Frequency" group of the channel pages and the F1/F2 bandwidth lists.

#include "ReceiverEditors.h"
#include "EditorKeys.h"

#include "ImageLayout.h"
#include "ViewForm.h"
#include "Synthesizer.h"


namespace nq {

namespace {
// Index of the wide-band item in the F1/F2 bandwidth lists; it is selected when a computation
// locks the bandwidth.
constexpr int kWideBandItem = 1; // "WB"
}

// Wires each channel page's frequency edit and step list, then the two F1/F2 bandwidth lists,
// capturing the channel index by value in every handler.
void ReceiverEditors::AttachFrequencyGroup()
{
    for (int ch = 0; ch < kChannelCount; ++ch) {
        ChannelPageControls& page = form_.channelPages[size_t(ch)];
        view::Edit* edit = page.edtFreq;
        // Entering the edit empties it, so a frequency is typed afresh rather than edited in
        // place.
        form_.events().OnEnter(edit, [edit] { edit->clear(); }); // edtF1FreqEnter
        form_.events().OnKeyPress(edit, [this, edit](const KeyPress& e) {
            const auto key = TypedKeyChar(e);
            // Returns true when the key is consumed. The empty exit action means an EnterRunsExit
            // verdict only swallows the key, because the frequency is handled when the edit is
            // left.
            return key && ApplyKey(edit, FrequencyKeyPress(*key), [] {});
        });
        form_.events().OnExit(edit, [this, ch] { FreqExit(ch); });
        form_.events().OnActivated(page.cboCSpace, [this, ch] { StepClick(ch); });
    }
    form_.events().OnActivated(form_.cboF1Bandwitdth, [this] { BandwidthClick(0); });
    form_.events().OnActivated(form_.cboF2Bandwitdth, [this] { BandwidthClick(1); });
}

void ReceiverEditors::FreqExit(int channel)
{
    ChannelPageControls& page = form_.channelPages[size_t(channel)];
    // Channels 0 and 1 (F1 and F2) are checked against each other's text; any other channel passes
    // an empty other text.
    const bool coupled = channel == 0 || channel == 1;
    const std::string text = page.edtFreq->text().toStdString();
    const std::string other = coupled ? form_.channelPages[size_t(1 - channel)].edtFreq->text().toStdString()
                                      : std::string();
    FrequencyEntry entry;
    entry.channel = channel;
    entry.text = text;
    entry.stepItem = page.cboCSpace->currentIndex();
    entry.stepHz = form_.session().ChannelStepHz[size_t(channel)];
    entry.otherText = other;
    const FrequencyExitDecision d = nq::FrequencyExit(entry);

    switch (d.kind) {
    // ReloadAll applies nothing of this edit: every edit is refilled from the image and every
    // synthesizer recomputed.
    case FrequencyExitDecision::Kind::ReloadAll:
        LoadFrequencies();
        return;
    case FrequencyExitDecision::Kind::Refused:
        // The edit keeps the refused text until the user mends or empties it.
        if (d.notice)
            Show(*d.notice);
        form_.events().ReturnFocus(page.edtFreq);
        return;
    case FrequencyExitDecision::Kind::Accepted:
        break;
    }
    // The step is stored before the synthesizer result is applied. ApplySynthesizer may run
    // FreqExit on the coupled channel, so all labels are re-read from the image afterwards.
    form_.session().ChannelStepHz[size_t(channel)] = d.stepHz;
    page.edtFreq->setText(QString::fromStdString(d.show));
    ApplyWrites(form_.image(), d.writes);
    ApplySynthesizer(channel, d.synth);
    ShowSynthesizerWords();
    if (d.applyReceiverPresets)
        ApplyReceiverPresets(form_.session().CurrentBandClass);
}

void ReceiverEditors::StepClick(int channel)
{
    // The chosen step may change the session's step and image bytes. The frequency is then run
    // through FreqExit, so it is re-checked and its synthesizer words recomputed at the new step.
    const StepChoice choice = StepComboClick(channel, form_.channelPages[size_t(channel)].cboCSpace->currentIndex());
    if (choice.stepHz)
        form_.session().ChannelStepHz[size_t(channel)] = *choice.stepHz;
    ApplyWrites(form_.image(), choice.writes);
    FreqExit(channel);
}

void ReceiverEditors::BandwidthClick(int channel)
{
    view::Combo* list = channel == 0 ? form_.cboF1Bandwitdth : form_.cboF2Bandwitdth;
    // With no selection (-1) nothing is written.
    if (list->currentIndex() < 0)
        return;
    const ByteWrite w = ChannelBandwidthClick(form_.image(), channel, list->currentIndex());
    form_.image().setByte(w.offset, w.value);
}

// Recomputes one channel's synthesizer from its edit's text without the leave checks, notices or
// focus handling of FreqExit.
void ReceiverEditors::ComputeSynthesizer(int channel)
{
    const bool coupled = channel == 0 || channel == 1;
    const std::string text = form_.channelPages[size_t(channel)].edtFreq->text().toStdString();
    const std::string other = coupled ? form_.channelPages[size_t(1 - channel)].edtFreq->text().toStdString()
                                      : std::string();
    const auto r = nq::ComputeSynthesizer(channel, text, form_.session().ChannelStepHz[size_t(channel)], other);
    if (!r)
        return; // no frequency in the edit: the stored words stay
    ApplyWrites(form_.image(), r->writes);
    ApplySynthesizer(channel, *r);
}

// Everything of a computation but its image writes, which the caller has
// applied: run-time values, labels, the bandwidth lock and, last, the F1/F2
// coupling (which runs the other channel's leave handler).
void ReceiverEditors::ApplySynthesizer(int channel, const SynthesizerResult& r)
{
    form_.session().CurrentBandClass = r.bandClass;
    form_.session().CurrentMultiplier = int(r.multiplier);
    ChannelPageControls& page = form_.channelPages[size_t(channel)];
    page.lblPLLR->setText(QString::fromStdString(SynthWordText(r.pllr)));
    page.lblPLLN->setText(QString::fromStdString(SynthWordText(r.plln)));
    // Every page listed in mutlChannels gets the same multiplier text, not just this channel's
    // page.
    for (int c : r.mutlChannels)
        form_.channelPages[size_t(c)].lblMUTL->setText(QString::fromStdString(MultiplierText(r.multiplier)));
    // An empty bandwidthLocked leaves the list alone. True selects the wide-band item and false
    // keeps the current selection; in both cases the enabled state comes from
    // ChannelBandwidthEnabled and the One Channel box.
    if (r.bandwidthLocked) {
        view::Combo* list = channel == 0 ? form_.cboF1Bandwitdth : form_.cboF2Bandwitdth;
        if (*r.bandwidthLocked) {
            list->setCurrentIndex(kWideBandItem);
        }
        list->setEnabled(ChannelBandwidthEnabled(channel, *r.bandwidthLocked, form_.chkOneChannel->isChecked()));
    }
    // Coupling runs the other channel's full leave handler, which can call ApplySynthesizer for
    // that channel in turn; the chain ends at a result without coupleOtherText.
    if (r.coupleOtherText) {
        const int other = 1 - channel;
        form_.channelPages[size_t(other)].edtFreq->setText(QString::fromStdString(*r.coupleOtherText));
        FreqExit(other);
    }
}

void ReceiverEditors::ShowSynthesizerWords()
{
    const auto texts = nq::ShowSynthesizerWords(form_.image());
    for (int ch = 0; ch < kChannelCount; ++ch) {
        ChannelPageControls& page = form_.channelPages[size_t(ch)];
        page.lblPLLR->setText(QString::fromStdString(texts[size_t(ch)].pllr));
        page.lblPLLN->setText(QString::fromStdString(texts[size_t(ch)].plln));
    }
}

void ReceiverEditors::LoadFrequencies()
{
    // All edits are filled before any synthesizer is computed, because channels 0 and 1 each read
    // the other's text.
    const auto texts = LoadFrequencyTexts(form_.image());
    for (int ch = 0; ch < kChannelCount; ++ch)
        form_.channelPages[size_t(ch)].edtFreq->setText(QString::fromStdString(texts[size_t(ch)]));
    for (int ch = 0; ch < kChannelCount; ++ch)
        ComputeSynthesizer(ch);
}

} // namespace nq
