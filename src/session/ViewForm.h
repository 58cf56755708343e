#pragma once
// The programmer's form without a window: every control the user edits,
// as ViewControls, with the editors that act on them. Loading an image,
// leaving an edit box, picking a list item or clicking a box are operations
// of this form; each changes the controls and the session's image and
// run-time values exactly as the window does, and tells a ViewHost where
// the focus goes and what to open. The window shows these controls through
// its widgets; the command-line tool and the tests use them as they are.

#include "ControlFamilies.h"
#include "EditorKeys.h"
#include "EditorLinks.h"
#include "FormUpdates.h"
#include "MessageSink.h"
#include "Session.h"
#include "TblFileCommands.h"
#include "ViewControls.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace nq {

// Which tone table dialog F9 or a double-click asks for.
enum class ToneTable { Standard, Plectron };

// The steps of RefreshFromImage, in the order they run. Each editor family
// registers what it sets at its steps.
namespace refresh_step {
enum Step {
    kSynthLabels = 1,      // PLLR / PLLN / MUTL labels
    kStepOverride,         // the 00020B step override
    kFrequencies,          // frequency boxes
    kStepLists,            // step lists, each running its click handler
    kToneSystem,           // tone-system radio buttons
    kFixedAlertTime,       // "Enable Fixed Alert Time"
    kDecoderBandwidth,     // cboBandWidth and DecoderBandwidth
    kCallRows,             // tones, patterns, types, enables, priorities, alert times
    kUnitOptions,          // chkSys
    kResetReminderRecord,  // reset control, delay, reminder, record sections
    kTonalitySwitchTiming, // tonalities, switch modes, scan pairs, durations, limits
    kSettingsAgain,        // reset control, delay, reminder, record sections, bandwidth again
    kSystemValues,         // System and Advance values
    kFunctionOptions,      // function options and battery lists
    kSwitchDuties,         // duty headers and duty boxes
    kSerialNumber,         // serial-number box
    kPriorityScanPeriod,   // cboCircle
    kBandwidthAuxSquelch,  // channel bandwidths, AUX DB, squelch record
    kCount = kBandwidthAuxSquelch
};
}

struct ViewControlTypes {
    using Node = view::Control;
    using Edit = view::Edit;
    using Combo = view::Combo;
    using Check = view::Check;
    using Label = view::Label;
    using Frame = view::Frame;
    using Radio = view::Radio;
    template <class T>
    static T* Cast(view::Control* c) { return view::As<T>(c); }
    static QString Name(const view::Control* c) { return c->objectName(); }
    static int Tag(const view::Control* c) { return c->tag(); }
};

using ViewArrays = BasicControlArrays<ViewControlTypes>;

// What the form needs of whoever shows it: the keyboard focus and the tone
// table dialogs. The form without a window has one of its own.
class ViewHost {
public:
    virtual ~ViewHost() = default;
    // Moves the focus to the focus sink, ending the edit in progress.
    virtual void FocusSink() = 0;
    // Gives the focus back to a control that refused its entry.
    virtual void ReturnFocus(view::Control& control) = 0;
    virtual bool ReturnPending() const = 0;
    virtual bool HasFocus(const view::Control& control) const = 0;
    virtual void SetFocus(view::Control& control) = 0;
    // The user moves the focus to a control (a click or Tab): the control
    // that had it is left, then this one entered.
    virtual void UserFocus(view::Control& control) = 0;
    virtual int CursorPosition(const view::Edit& edit) const = 0;
    virtual void SetCursorPosition(view::Edit& edit, int position) = 0;
    // F9 or a double-click asks for a tone table; the form's OpenToneTable
    // is to run once the asking event has been handled.
    virtual void ToneTableRequested(ToneTable table) = 0;
    // Lets the user pick from a tone table: the tone in tenths of a hertz,
    // or none when he cancels.
    virtual std::optional<int> PickTone(ToneTable table) = 0;
};

// The controls of one channel page that exist once per channel.
struct ChannelPageControls {
    view::Frame* tab = nullptr;               // tabChannelF1 ..
    view::Frame* grpFrequency = nullptr;      // "Frequency"
    view::Edit* edtFreq = nullptr;            // edtF1Freq
    view::Combo* cboCSpace = nullptr;         // cboCSpaceF1
    view::Label* lblPLLR = nullptr;           // lblF1PLLR
    view::Label* lblPLLN = nullptr;
    view::Label* lblMUTL = nullptr;
    view::Frame* grpCallTone = nullptr;       // "Call Tone"
    view::Label* lblToneTbl = nullptr;        // "[F9] Open Tone Table", hidden at start
};

// The enter, exit, key, double-click, pick and click handlers of the
// controls, and the focus moves they ask for.
class ViewEvents {
public:
    using Handler = std::function<void()>;
    // Returns true to drop the key (the control never sees it).
    using KeyFilter = std::function<bool(const KeyPress&)>;
    using ItemHandler = std::function<void(int item)>;
    using TextHandler = std::function<void(const QString& text)>;

    explicit ViewEvents(ViewHost*& host) : host_(host) {}

    void OnEnter(view::Control* c, Handler h) { WatchOf(c).enter.push_back(std::move(h)); }
    void OnExit(view::Control* c, Handler h) { WatchOf(c).exit.push_back(std::move(h)); }
    void OnKeyPress(view::Control* c, KeyFilter f) { WatchOf(c).keys.push_back(std::move(f)); }
    void OnDoubleClick(view::Control* c, Handler h) { WatchOf(c).doubleClick.push_back(std::move(h)); }
    // A list item picked by the user (not set from code).
    template <class Fn>
    void OnActivated(view::Control* c, Fn h)
    {
        if constexpr (std::is_invocable_v<Fn, int>)
            WatchOf(c).activated.push_back(std::move(h));
        else
            WatchOf(c).activated.push_back([h = std::move(h)](int) { h(); });
    }
    // A box or button clicked by the user.
    void OnClicked(view::Control* c, Handler h) { WatchOf(c).clicked.push_back(std::move(h)); }
    // The text of an edit changed by the user's typing.
    void OnTextEdited(view::Control* c, TextHandler h) { WatchOf(c).textEdited.push_back(std::move(h)); }

    template <class Arr, class Fn>
    void OnEnterFamily(const Arr& family, Fn fn)
    {
        ForEachControl(family, [&](auto* c, int ch, int tag) { OnEnter(c, [fn, c, ch, tag] { fn(c, ch, tag); }); });
    }
    template <class Arr, class Fn>
    void OnExitFamily(const Arr& family, Fn fn)
    {
        ForEachControl(family, [&](auto* c, int ch, int tag) { OnExit(c, [fn, c, ch, tag] { fn(c, ch, tag); }); });
    }
    template <class Arr, class Fn>
    void OnDoubleClickFamily(const Arr& family, Fn fn)
    {
        ForEachControl(family, [&](auto* c, int ch, int tag) { OnDoubleClick(c, [fn, c, ch, tag] { fn(c, ch, tag); }); });
    }
    template <class Arr, class Fn>
    void OnKeyPressFamily(const Arr& family, Fn fn)
    {
        ForEachControl(family, [&](auto* c, int ch, int tag) {
            OnKeyPress(c, [fn, c, ch, tag](const KeyPress& k) { return fn(c, ch, tag, k); });
        });
    }

    // Gives the focus back to c once the current event has been handled.
    void ReturnFocus(view::Control* c) { host_->ReturnFocus(*c); }
    bool ReturnPending() const { return host_->ReturnPending(); }

    // ---- the events themselves, from the window or a driver without one ----
    void Enter(view::Control* c) { Run(c, &Watch::enter); }
    void Exit(view::Control* c) { Run(c, &Watch::exit); }
    void DoubleClick(view::Control* c) { Run(c, &Watch::doubleClick); }
    // True when a filter dropped the key.
    bool Key(view::Control* c, const KeyPress& key);
    void Activated(view::Control* c, int item);
    void Clicked(view::Control* c) { Run(c, &Watch::clicked); }
    void TextEdited(view::Control* c, const QString& text);

    struct Watch {
        std::vector<Handler> enter, exit, doubleClick, clicked;
        std::vector<KeyFilter> keys;
        std::vector<ItemHandler> activated;
        std::vector<TextHandler> textEdited;
    };
    // nullptr when the control has no handler at all.
    const Watch* WatchedOf(const view::Control* c) const;

private:
    Watch& WatchOf(view::Control* c) { return watched_[c]; }
    void Run(view::Control* c, std::vector<Handler> Watch::*kind);

    ViewHost*& host_;
    std::unordered_map<const view::Control*, Watch> watched_;
};

class CallEditors;
class ReceiverEditors;
class UnitSettingEditors;

class ViewForm final : public FormUpdates {
    // Declared first: links may refer to it.
    std::unique_ptr<EditorLinks> ownLinks_;

public:
    // The controls as a window just built shows them, with every editor
    // attached; Start() then shows the session's image. The session and the
    // messages must outlive the form. links: the editors' cross-family calls
    // (nullptr: the form's own).
    ViewForm(Session& session, MessageSink& messages, EditorLinks* links = nullptr);
    // What a window does once built: the timing units of the newer firmware
    // in front, then the refresh from the session's image.
    void Start();
    ~ViewForm() override;
    ViewForm(const ViewForm&) = delete;
    ViewForm& operator=(const ViewForm&) = delete;

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    PagerImage& image() { return session_.image(); }
    const PagerImage& image() const { return session_.image(); }
    MessageSink& messages() { return *messages_; }
    void SetMessageSink(MessageSink& messages) { messages_ = &messages; }

    // The host (nullptr: the form's own, without a window).
    void SetHost(ViewHost* host);
    ViewHost& host() { return *host_; }

    // ---- the controls -----------------------------------------------------------
    const std::vector<std::unique_ptr<view::Control>>& controls() const { return controls_; }
    // nullptr when the form has no control of that name.
    view::Control* Find(const QString& name) const;
    const ViewArrays& arrays() const { return arrays_; }
    ViewEvents& events() { return events_; }
    // Cross-family handler calls, filled by the families that own them.
    EditorLinks& links;

    // ---- what the operations tell the form (FormUpdates) ------------------------------
    void ImageReplaced() override { RefreshFromImage(); }
    void ReceiverPresetsWritten(bool narrowBandWritten) override
    {
        if (links.showReceiverPresets)
            links.showReceiverPresets(narrowBandWritten);
    }
    void OneChannelSwitched(const OneChannelEffects& effects) override
    {
        if (links.showOneChannel)
            links.showOneChannel(effects);
    }

    // ---- load and refresh ---------------------------------------------------------
    // Sets every control from the image: the steps in order, each step's
    // parts in the order they were added.
    void RefreshFromImage();
    void AddRefreshStep(int step, std::function<void()> part);

    // ---- what the form does beside its editors ------------------------------------
    // Moves the keyboard focus to the focus sink, ending the edit in progress.
    void FocusSink() { host_->FocusSink(); }
    // Brings one set of the six timing unit captions to the front.
    void BringTimingUnitsToFront(TimingUnit unit);
    // Makes the "Advance Setting" page visible (for the rest of the run).
    void ShowAdvancePage() { tabAdvance->show(); }
    bool AdvancePageVisible() const { return !tabAdvance->isHidden(); }
    // The user activated a page: sets ActivePageCode; a channel page shows
    // its call rows afresh.
    void PageActivated(const view::Control* page);
    // The page in front (the first channel page at start).
    const view::Control* CurrentPage() const { return currentPage_; }
    // The user moves the focus to a control (see ViewHost::UserFocus).
    void UserFocus(view::Control* control) { host_->UserFocus(*control); }
    // The tone-table rule of F9 and of double-clicking a tone box: with
    // "Standard" or "Plectron" checked and a current tone slot, asks the
    // host for a tone table; returns whether it did.
    bool RequestToneTable();
    // Opens a tone table through the host and carries out the pick or the cancel.
    void OpenToneTable(ToneTable table);
    // The mouse moved over the bare area of a page: ends the edit in
    // progress; over a channel page's call area, forgets the tone box.
    void MouseCommit(int callAreaChannel);
    // Whether "One Channel" is ticked.
    bool IsOneChannel() const { return chkOneChannel->isChecked(); }
    // The remembered selections of the SW-A..SW-D mode lists of one set; the
    // one-channel lists show theirs at once.
    void SetRememberedSwitchModes(SwitchModeSet set, const SwitchModeSelections& modes);

    // What the file commands do to the form: the refresh, the firmware
    // label, the timing units, "One Channel", the steps of F1 and F2 and the
    // remembered switch modes. The caption and the recent files are the
    // caller's to add.
    TblFileHooks FileHooks();

    CallEditors& callEditors() { return *calls_; }
    ReceiverEditors& receiverEditors() { return *receiver_; }
    UnitSettingEditors& unitSettingEditors() { return *units_; }

    // ---- controls (names as in the window) ----------------------------------------
    // Top strip
    view::Label* lblVersion = nullptr;
    view::Frame* gropuSerialNo = nullptr;
    view::Edit* edtSerialNo = nullptr;
    view::Frame* groupToneSystem = nullptr;
    view::Radio* radToneSystem0 = nullptr;
    view::Radio* radToneSystem1 = nullptr;
    view::Radio* radToneSystem2 = nullptr;
    // Pages
    std::array<ChannelPageControls, kChannelCount> channelPages{};
    view::Frame* tabSetting = nullptr;
    view::Frame* tabSystem = nullptr;
    view::Frame* tabAdvance = nullptr;
    // Setting page
    view::Frame* grpModelOptions = nullptr;
    view::Frame* panModelOptions = nullptr;  // the option boxes
    view::Frame* panModelLists = nullptr;    // the lists and delays
    view::Check* chkSysStoredVoice = nullptr;
    view::Check* chkSysFIXAlert = nullptr;
    view::Check* chkSysPowerSave = nullptr;
    view::Check* chkSysPrivacy = nullptr;
    view::Check* chkSysVolumeLevel = nullptr;
    view::Check* chkSysVibratorInCharger = nullptr;
    view::Check* chkSysBatLevelDisplay = nullptr;  // hidden
    view::Check* chkFunAnnounce = nullptr;
    view::Check* chkFunVibrAlert = nullptr;
    view::Check* chkFunPriorityScanMonitor = nullptr;
    view::Check* chkSpeedUp = nullptr;
    view::Check* chkSQLRec = nullptr;
    view::Check* chkOneChannel = nullptr;          // hidden
    view::Combo* cboRecordMax = nullptr;
    view::Combo* cboResetCon = nullptr;
    view::Label* lblHelp = nullptr;
    view::Label* lblDelayTime = nullptr;  // "Delay Time", shown with edtDelay
    view::Edit* edtDelay = nullptr;
    view::Label* lblDelaySec = nullptr;   // "sec"
    view::Combo* cboReminder = nullptr;
    view::Edit* edtSquelch = nullptr;
    view::Combo* cboWBSquelchlevel = nullptr;
    view::Combo* cboNBSquelchlevel = nullptr;
    view::Frame* grpAlertTonality = nullptr;
    view::Frame* grpPriorityScan = nullptr;
    view::Combo* cboCircle = nullptr;
    // System page
    view::Frame* grpSystem = nullptr;
    view::Edit* edtDecorderReset = nullptr;
    view::Edit* edtRFDelay = nullptr;
    view::Edit* edtNoiseLimit = nullptr;
    view::Combo* cboAUXDB = nullptr;
    view::Edit* edtBS_Period0 = nullptr;
    view::Edit* edtBS_Period1 = nullptr;
    view::Edit* edtPriorityScanF1 = nullptr;
    view::Edit* edtRSSI = nullptr;
    view::Edit* edtRSSI2 = nullptr;
    view::Edit* edtSSI = nullptr;
    view::Edit* edtNB_RSSI = nullptr;
    view::Edit* edtNB_RSSI2 = nullptr;
    view::Edit* edtNB_SSI = nullptr;
    // Advance Setting page
    view::Label* lblAdvanceNotice = nullptr;
    view::Combo* cboBandWidth = nullptr;
    view::Edit* edtGapMax = nullptr;
    view::Frame* grpBattery = nullptr;
    view::Combo* cboBatHigh = nullptr;
    view::Combo* cboBatMed = nullptr;
    view::Combo* cboBatLow = nullptr;
    view::Combo* cboPeriodBat = nullptr;
    view::Combo* cboMuteBat = nullptr;     // hidden
    view::Check* chkLowPowSleep = nullptr; // hidden
    view::Check* chkEnableAlertTime = nullptr;
    view::Combo* cboF1Bandwitdth = nullptr;
    view::Combo* cboF2Bandwitdth = nullptr;

private:
    void Build();
    template <class T>
    T* Named(const char* name);

    Session& session_;
    MessageSink* messages_;
    std::unique_ptr<ViewHost> ownHost_;
    ViewHost* host_;
    std::vector<std::unique_ptr<view::Control>> controls_;
    std::unordered_map<QString, view::Control*> byName_;
    ViewArrays arrays_;
    ViewEvents events_{host_};
    std::array<std::vector<std::function<void()>>, refresh_step::kCount + 1> refreshSteps_;
    bool refreshing_ = false;
    const view::Control* currentPage_ = nullptr;
    std::unique_ptr<CallEditors> calls_;
    std::unique_ptr<ReceiverEditors> receiver_;
    std::unique_ptr<UnitSettingEditors> units_;
};

} // namespace nq
