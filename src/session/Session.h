#pragma once
// The program without a screen: the working image, the factory image kept
// for "Restore all factory settings", and the run-time values that the
// editing rules and the operations carry from one action to the next. A
// new session holds what a just-started programmer holds.
//
// The window, the command-line tool and the tests each work on one.

#include "Calibration.h"
#include "DecoderTiming.h"
#include "FunctionSwitches.h"
#include "ImageLayout.h"
#include "PagerImage.h"
#include "SerialNumber.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace nq {

// Values of ActivePageCode.
namespace page_code {
constexpr int kChannelF1 = 1, kChannelF2 = 2, kSetting = 3, kSystem = 4, kChannelF3 = 5, kChannelF4 = 6, kChannelF5 = 7;
}

// The unit the decoder timing values are shown in (the "x 100 ms" labels or
// the "x 50 ms" labels brought to the front) follows the firmware version.
using TimingUnit = TimeUnit;

// The remembered selections of the SW-A..SW-D mode lists, one set for the
// multi-channel lists and one for the one-channel lists.
enum class SwitchModeSet { MultiChannel, OneChannel };
using SwitchModeSelections = std::array<int, 4>;
inline constexpr SwitchModeSelections kFactoryMultiChannelModes{5, 4, 2, 3};
inline constexpr SwitchModeSelections kFactoryOneChannelModes{0, 0, 1, 1};

// Per SW-A..SW-D, the effect of its one-channel mode list.
using OneChannelEffects = std::array<std::optional<SwitchModeEffect>, 4>;

// The kind of tone box (tone 1, tone 2, group tone), defined in ToneSlot.h;
// only declared here, as calls/ also carries the tone table dialogs and
// with them the widgets.
enum class ToneKind;

class Session {
public:
    // The factory image, stamped with the model tag and this program's
    // version, and the run-time values of a just-started programmer.
    // startupFolder: the folder that was current when the program started.
    explicit Session(QString startupFolder = {});

    PagerImage& image() { return image_; }
    const PagerImage& image() const { return image_; }
    // The factory image kept beside it; the restore adapts it in place.
    PagerImage& factoryImage() { return factory_; }
    const PagerImage& factoryImage() const { return factory_; }

    // The folder that was current when the program started ("errtbl.tbl"
    // and the production logs go there).
    const QString& StartupFolder() const { return startupFolder_; }

    // ---- run-time values ------------------------------------------------------
    int ActivePageCode = page_code::kChannelF1;
    // Call index of the tone 1, tone 2 and group tone box entered last; -1 none.
    std::array<int, 3> CurrentToneSlot{-1, -1, -1};
    // Which kind of tone box was entered or double-clicked last, so that a
    // tone table pick lands in the box the user is in.
    std::optional<ToneKind> LastToneKind;
    // Call index whose tone made the spacing rule refuse the last entry; -1 none.
    int PendingToneConflict = -1;
    std::array<uint32_t, kChannelCount> ChannelStepHz{12500, 12500, 12500, 12500, 12500};
    // Decoder bandwidth in tenths of a percent, from cboBandWidth (its first
    // item until the image sets it).
    uint8_t DecoderBandwidth = 1;
    int CurrentBandClass = 0; // band class of the channel computed last
    int CurrentMultiplier = 1;
    // Whether the pager's serial number is one of the special list (the
    // receiver presets depend on it).
    bool KnownSerialGroup = false;
    // Which set of timing unit captions is in front.
    TimingUnit TimingUnitInFront = TimingUnit::Ms50;
    // The remembered selections of the SW-A..SW-D mode lists.
    SwitchModeSelections MultiChannelModes = kFactoryMultiChannelModes;
    SwitchModeSelections OneChannelModes = kFactoryOneChannelModes;

    SwitchModeSelections& RememberedSwitchModes(SwitchModeSet set)
    {
        return set == SwitchModeSet::MultiChannel ? MultiChannelModes : OneChannelModes;
    }
    const SwitchModeSelections& RememberedSwitchModes(SwitchModeSet set) const
    {
        return set == SwitchModeSet::MultiChannel ? MultiChannelModes : OneChannelModes;
    }

    // ---- changes the operations and the editors share -------------------------
    // Writes the receiver calibration presets of a band class and of
    // KnownSerialGroup into the image.
    ReceiverPresetResult ApplyReceiverPresets(int bandClass);
    // The same for the band of F1 and F2 as the image holds them.
    ReceiverPresetResult ApplyReceiverPresets();
    // A pager's valid serial area becomes the image's, and its number
    // decides KnownSerialGroup.
    void TakePagerSerialArea(std::span<const uint8_t, 16> area);
    // "One Channel" switched on or off: the flag bytes 11 and 397, and,
    // switched on, the SW-A..SW-D modes of the remembered one-channel
    // selections. Returns what each of those four lists does to its
    // switch's push-to-listen box (none when off or no item applies).
    OneChannelEffects SwitchOneChannel(bool on);

private:
    PagerImage image_;
    PagerImage factory_;
    QString startupFolder_;
};

} // namespace nq
