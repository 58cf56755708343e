// Squelch thresholds (System page), squelch tables (Advance Setting page),
// squelch level lists (Setting page) and the receiver presets.

#include "ReceiverEditors.h"
#include "EditorKeys.h"

#include "ImageLayout.h"
#include "ViewForm.h"


namespace nq {

namespace {

// ThresholdExit indexes a three-element text array by size_t(f), so each field's enum value must
// lie in 0..2.
constexpr ThresholdField kFields[] = {ThresholdField::Rssi, ThresholdField::SpeakerOff, ThresholdField::SpeakerOn};
// AttachCalibration and ShowReceiverPresets walk the bands in this order, Wide first, then Narrow.
constexpr SquelchBand kBands[] = {SquelchBand::Wide, SquelchBand::Narrow};

} // namespace

// Wide picks the edtRSSI/edtRSSI2/edtSSI boxes, Narrow the edtNB_ ones; SpeakerOn falls out of the
// switch to the SSI box.
view::Edit* ReceiverEditors::ThresholdEdit(SquelchBand band, ThresholdField field) const
{
    const bool wide = band == SquelchBand::Wide;
    switch (field) {
    case ThresholdField::Rssi:
        return wide ? form_.edtRSSI : form_.edtNB_RSSI;
    case ThresholdField::SpeakerOff:
        return wide ? form_.edtRSSI2 : form_.edtNB_RSSI2;
    case ThresholdField::SpeakerOn:
        break;
    }
    return wide ? form_.edtSSI : form_.edtNB_SSI;
}

view::Combo* ReceiverEditors::LevelList(SquelchBand band) const
{
    return band == SquelchBand::Wide ? form_.cboWBSquelchlevel : form_.cboNBSquelchlevel;
}

// The tag indexes the band's family with no range check; callers pass 0..2*kSquelchLevels-1, which
// must stay inside the family's ten slots.
view::Edit* ReceiverEditors::TableEdit(SquelchBand band, int tag) const
{
    const auto& family = band == SquelchBand::Wide ? form_.arrays().edtSquLevel : form_.arrays().edtNBSquLevel;
    return family[size_t(tag)];
}

// Per band, the three threshold edits and every table edit get the guarded leave and Enter
// handling, and activating the level list reapplies the chosen level.
void ReceiverEditors::AttachCalibration()
{
    for (SquelchBand band : kBands) {
        for (ThresholdField field : kFields)
            WatchVoltageEdit(ThresholdEdit(band, field), [this, band, field] { return ThresholdExit(band, field); });
        for (int tag = 0; tag < 2 * layout::kSquelchLevels; ++tag)
            WatchVoltageEdit(TableEdit(band, tag), [this, band, tag] { return SquelchEntryExit(band, tag); });
        form_.events().OnActivated(LevelList(band), [this, band] { SquelchLevelClick(band); });
    }
}

void ReceiverEditors::WatchVoltageEdit(view::Edit* edit, std::function<bool()> exit)
{
    // Runs the leave handler once: the focus it moves away from the edit
    // must not start it again.
    auto run = [this, edit, exit] {
        // exiting_ lists edits whose leave handler is running; a nested call for the same edit
        // returns false without running exit a second time.
        if (exiting_.contains(edit))
            return false;
        exiting_.append(edit);
        const bool settled = exit();
        exiting_.removeOne(edit);
        return settled;
    };
    // Entering clears the box and forgets an Enter commit of this edit, so the next leave stores
    // whatever is typed.
    form_.events().OnEnter(edit, [this, edit] { // edtDecorderResetEnter
        if (enterCommitted_ == edit)
            enterCommitted_ = nullptr;
        edit->clear();
    });
    form_.events().OnExit(edit, [this, edit, run] {
        // Enter has already stored what the edit shows; storing the shown
        // text again could move a threshold by one code step (0.49 V is
        // code 41, though code 42 shows as 0.49).
        const bool committed = enterCommitted_ == edit && committedText_ == edit->text();
        // The commit mark is consumed on every leave, whether or not it matched.
        if (enterCommitted_ == edit)
            enterCommitted_ = nullptr;
        if (!committed)
            run();
    });
    form_.events().OnKeyPress(edit, [this, edit, run](const KeyPress& e) { // edtRSSIKeyPress
        const auto key = TypedKeyChar(e);
        // With no typed character the handler returns false and the key passes; otherwise ApplyKey
        // carries out VoltageKeyPress's verdict and runs the callback when the key commits the
        // entry.
        return key && ApplyKey(edit, VoltageKeyPress(edit->text().toStdString(), *key), [this, edit, run] {
                   const bool settled = run();
                   // The commit is recorded only if the entry settled and the edit still holds
                   // focus; the text is saved so the following leave can skip a second store of
                   // the same text.
                   enterCommitted_ = settled && form_.host().HasFocus(*edit) ? edit : nullptr;
                   committedText_ = edit->text();
               });
    });
}

bool ReceiverEditors::ThresholdExit(SquelchBand band, ThresholdField field)
{
    view::Edit* edit = ThresholdEdit(band, field);
    // All three texts of the band go to the decision, not only the field being left.
    std::array<std::string, 3> texts;
    for (ThresholdField f : kFields)
        texts[size_t(f)] = ThresholdEdit(band, f)->text().toStdString();
    ThresholdEntry entry;
    entry.band = band;
    entry.field = field;
    for (size_t i = 0; i < texts.size(); ++i)
        entry.texts[i] = texts[i];
    // The free nq::ThresholdExit decides; this member only carries the decision out: notice, shown
    // text, writes, level selection, then focus.
    const ThresholdDecision d = nq::ThresholdExit(form_.image(), entry);

    if (d.notice)
        Show(*d.notice);
    if (d.show)
        edit->setText(QString::fromStdString(*d.show));
    // Bytes reach the image only for an accepted entry; a refused one may still change the shown
    // text.
    if (d.accepted)
        ApplyWrites(form_.image(), d.writes);
    if (d.selectLevel) {
        LevelList(band)->setCurrentIndex(*d.selectLevel);
    }
    // ToFocusSink moves focus only while the edit still has it.
    if (d.focus == FocusAfter::BackToEdit)
        form_.events().ReturnFocus(edit);
    else if (d.focus == FocusAfter::ToFocusSink && form_.host().HasFocus(*edit))
        form_.FocusSink(); // left by Enter: end the edit; left otherwise, it has ended
    // A shown notice returns false, which keeps WatchVoltageEdit from recording an Enter commit.
    return !d.notice;
}

bool ReceiverEditors::SquelchEntryExit(SquelchBand band, int tag)
{
    view::Edit* edit = TableEdit(band, tag);
    // A table entry is judged together with the band's RSSI box text.
    const SquelchEntryDecision d = nq::SquelchEntryExit(form_.image(), band, tag, edit->text().toStdString(),
                                                        ThresholdEdit(band, ThresholdField::Rssi)->text().toStdString());
    if (d.notice)
        Show(*d.notice);
    if (d.show)
        edit->setText(QString::fromStdString(*d.show));
    if (d.accepted)
        ApplyWrites(form_.image(), d.writes);
    // Reruns the level list's current choice, rewriting the speaker off/on boxes and their bytes.
    if (d.reapplyLevel)
        SquelchLevelClick(band);
    // A refused entry shows the stored value again: nothing is left pending.
    return true;
}

void ReceiverEditors::SquelchLevelClick(SquelchBand band)
{
    // An empty result leaves both boxes and the image untouched.
    const auto d = nq::SquelchLevelClick(form_.image(), band, LevelList(band)->currentIndex());
    if (!d)
        return;
    ThresholdEdit(band, ThresholdField::SpeakerOff)->setText(QString::fromStdString(d->offText));
    ThresholdEdit(band, ThresholdField::SpeakerOn)->setText(QString::fromStdString(d->onText));
    ApplyWrites(form_.image(), d->writes);
}

void ReceiverEditors::ApplyReceiverPresets(int bandClass)
{
    // The session writes the presets and reports whether the narrow-band bytes were written; only
    // then are the narrow boxes redrawn.
    ShowReceiverPresets(form_.session().ApplyReceiverPresets(bandClass).narrowBandWritten);
}

void ReceiverEditors::ShowReceiverPresets(bool narrowBandWritten)
{
    const PagerImage& image = form_.image();
    for (SquelchBand band : kBands) {
        if (band == SquelchBand::Narrow && !narrowBandWritten)
            continue;
        // Only the RSSI box and the squelch table are redrawn; the speaker off/on boxes keep their
        // text.
        ThresholdEdit(band, ThresholdField::Rssi)
            ->setText(QString::fromStdString(ThresholdText(image, band, ThresholdField::Rssi)));
        for (int tag = 0; tag < 2 * layout::kSquelchLevels; ++tag)
            TableEdit(band, tag)->setText(QString::fromStdString(SquelchEntryText(image, band, tag)));
    }
}

} // namespace nq
