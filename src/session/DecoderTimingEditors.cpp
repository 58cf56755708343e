// Decoder timing of the System and Advance Setting pages: decoder reset,
// RF delay, tone durations and limits, noise limit, GAP MAX., decoder
// bandwidth and AUX DB.

#include "DecoderTiming.h"
#include "ViewForm.h"
#include "UnitSettingEditors.h"


namespace nq {

void UnitSettingEditors::AttachDecoderTiming()
{
    auto& ev = form_.events();
    const auto& a = form_.arrays();

    MakeIntegerEdit(form_.edtDecorderReset);
    ev.OnExit(form_.edtDecorderReset, [this] { edtDecorderResetExit(); });
    MakeIntegerEdit(form_.edtRFDelay);
    ev.OnExit(form_.edtRFDelay, [this] { edtRFDelayExit(); });
    MakeIntegerEdit(form_.edtNoiseLimit);
    ev.OnExit(form_.edtNoiseLimit, [this] { edtNoiseLimitExit(); });
    MakeIntegerEdit(form_.edtGapMax);
    ev.OnExit(form_.edtGapMax, [this] { edtGapMaxExit(); });
    ForEachControl(a.edtToneDur, [this, &ev](view::Edit* e, int, int) {
        MakeIntegerEdit(e);
        ev.OnExit(e, [this, e] { edtToneDur0Exit(e); });
    });
    ForEachControl(a.edtToneLimit, [this, &ev](view::Edit* e, int, int) {
        MakeIntegerEdit(e);
        ev.OnExit(e, [this, e] { edtToneLimit0Exit(e); });
    });

    form_.events().OnActivated(form_.cboBandWidth, [this] { cboBandWidthClick(); });
    form_.events().OnActivated(form_.cboAUXDB, [this] { cboAUXDBClick(); });

    // A tone-system change brings back the Tone2 Duration kept for it and
    // the Group Call Duration, and stores them through their own exits.
    form_.links.runToneDurationExits = [this] {
        edtToneDur0Exit(form_.arrays().edtToneDur[1]);
        edtToneDur0Exit(form_.arrays().edtToneDur[2]);
    };
}

void UnitSettingEditors::edtDecorderResetExit()
{
    Apply(form_.edtDecorderReset, DecoderResetExit(form_.image(), form_.edtDecorderReset->text().toStdString()));
}

void UnitSettingEditors::edtRFDelayExit()
{
    ByteCountExit(form_.edtRFDelay, layout::kRfDelay);
}

void UnitSettingEditors::edtNoiseLimitExit()
{
    ByteCountExit(form_.edtNoiseLimit, layout::kNoiseLimit);
}

void UnitSettingEditors::edtGapMaxExit()
{
    Apply(form_.edtGapMax, GapMaxExit(form_.image(), form_.edtGapMax->text().toStdString()));
}

void UnitSettingEditors::edtToneDur0Exit(view::Edit* edit)
{
    if (edit->text().trimmed().isEmpty()) {
        ShowToneDurations();
        return;
    }
    Apply(edit, ToneDurationExit(form_.image(), TagOf(edit), edit->text().toStdString(),
                                 form_.radToneSystem2->isChecked()));
}

void UnitSettingEditors::edtToneLimit0Exit(view::Edit* edit)
{
    if (edit->text().trimmed().isEmpty()) {
        ShowToneLimits();
        return;
    }
    Apply(edit, ToneLimitExit(form_.image(), TagOf(edit), edit->text().toStdString()));
}

void UnitSettingEditors::ShowToneDurations()
{
    ForEachControl(form_.arrays().edtToneDur, [this](view::Edit* e, int, int t) {
        e->setText(QString::fromStdString(ToneDurationText(form_.image(), t)));
    });
}

void UnitSettingEditors::ShowToneLimits()
{
    ForEachControl(form_.arrays().edtToneLimit, [this](view::Edit* e, int, int t) {
        e->setText(QString::fromStdString(ToneLimitText(form_.image(), t)));
    });
}

void UnitSettingEditors::cboBandWidthClick()
{
    const auto choice = DecoderBandwidthClick(form_.cboBandWidth->currentIndex());
    if (!choice)
        return;
    Apply({choice->write});
    form_.session().DecoderBandwidth = static_cast<uint8_t>(choice->decoderBandwidth);
    if (choice->revalidateTones && form_.links.recheckTones)
        form_.links.recheckTones();
}

void UnitSettingEditors::ShowDecoderBandwidth()
{
    // A byte above the list leaves the list empty (not showing the bandwidth
    // of the image loaded before) and DecoderBandwidth as it is.
    const BandwidthView view = nq::ShowDecoderBandwidth(form_.image());
    form_.cboBandWidth->setCurrentIndex(view.item.value_or(-1));
    if (view.decoderBandwidth)
        form_.session().DecoderBandwidth = static_cast<uint8_t>(*view.decoderBandwidth);
}

void UnitSettingEditors::cboAUXDBClick()
{
    const int item = form_.cboAUXDB->currentIndex();
    if (item >= 0)
        Apply({AuxDbClick(form_.image(), item)});
}

} // namespace nq
