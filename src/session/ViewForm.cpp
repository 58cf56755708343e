/*
 * Builds the windowless programmer form and drives its controls. Build creates every control from
 * the catalogue (parents first), indexes them by name, groups radio buttons, fills the control
 * arrays and binds the named member pointers. The constructor then attaches the editor families,
 * and Start shows the image. ViewEvents finds the handlers registered for a control and runs a
 * copy of them. HeadlessHost stands in for a window's focus handling: leaving a control runs its
 * exit handlers. A control given the focus back during an event keeps it until the outermost event
 * ends, which the thread-local depth counter and returningTo track.
 */
#include "ViewForm.h"

#include "AttachEditors.h"
#include "CallEditors.h"
#include "ReceiverEditors.h"
#include "ToneCodec.h"
#include "ToneSlot.h"
#include "UnitSettingEditors.h"
#include "ViewCatalogue.h"

#include <stdexcept>

namespace nq {

// ---- events ----------------------------------------------------------------------

namespace {

// Without a window there is no event loop to queue a focus move on: these
// say that an event is being handled, and which control refused it and has
// the focus on its way back once it has been handled.
thread_local int handlingEvents = 0;
// Cleared only when the outermost HandlingEvent ends, so a refusal made deep inside nested
// handlers still holds for any FocusSink call later in the same event.
thread_local const view::Control* returningTo = nullptr;

// Counts event depth around every dispatch in ViewEvents. An exit handler run by FocusSink during
// a key event nests a second instance, and only the last one to close resets returningTo.
struct HandlingEvent {
    HandlingEvent() { ++handlingEvents; }
    ~HandlingEvent()
    {
        if (--handlingEvents == 0)
            returningTo = nullptr;
    }
    HandlingEvent(const HandlingEvent&) = delete;
    HandlingEvent& operator=(const HandlingEvent&) = delete;
};

} // namespace

// Filters run in the order they were added; the first one that returns true stops the rest and
// drops the key. A control with no handlers never drops a key.
bool ViewEvents::Key(view::Control* c, const KeyPress& key)
{
    const HandlingEvent handling;
    const auto it = watched_.find(c);
    if (it == watched_.end())
        return false;
    // A copy: a filter may register nothing, but must not be cut short by
    // the vector moving under it.
    const std::vector<KeyFilter> filters = it->second.keys;
    for (const KeyFilter& f : filters)
        if (f(key))
            return true;
    return false;
}

// Unlike Key, every handler runs and none can stop the others.
void ViewEvents::Activated(view::Control* c, int item)
{
    const HandlingEvent handling;
    const auto it = watched_.find(c);
    if (it == watched_.end())
        return;
    const std::vector<ItemHandler> handlers = it->second.activated;
    for (const ItemHandler& h : handlers)
        h(item);
}

void ViewEvents::TextEdited(view::Control* c, const QString& text)
{
    const HandlingEvent handling;
    const auto it = watched_.find(c);
    if (it == watched_.end())
        return;
    const std::vector<TextHandler> handlers = it->second.textEdited;
    for (const TextHandler& h : handlers)
        h(text);
}

// The pointer points into watched_; std::unordered_map keeps element addresses across inserts, so
// later registrations leave it usable.
const ViewEvents::Watch* ViewEvents::WatchedOf(const view::Control* c) const
{
    const auto it = watched_.find(c);
    return it == watched_.end() ? nullptr : &it->second;
}

// kind picks one vector of the Watch, e.g. Enter passes &Watch::enter. The copy lets a handler
// register more handlers on the same control without the loop walking a reallocated vector.
void ViewEvents::Run(view::Control* c, std::vector<Handler> Watch::*kind)
{
    const HandlingEvent handling;
    const auto it = watched_.find(c);
    if (it == watched_.end())
        return;
    const std::vector<Handler> handlers = it->second.*kind;
    for (const Handler& h : handlers)
        h();
}

// ---- the form's own host: focus without a window -------------------------------------

namespace {

// The keyboard focus as a window would move it, without one: the focus
// sink ends the edit in progress (runs its exit handlers), a refused entry
// keeps the focus, and no tone table can be opened.
class HeadlessHost final : public ViewHost {
public:
    explicit HeadlessHost(ViewForm& form) : form_(form) {}

    // Example: the focus is on an edit whose exit handler refuses the entry and calls
    // ReturnFocus(edit). returningTo becomes the edit, so a further FocusSink in the same event
    // returns here and leaves it focused.
    void FocusSink() override
    {
        // A control refused during the event being handled gets the focus
        // back once the event is done: the sink has it only in passing, and
        // the control is not left.
        if (returningTo && focused_ == returningTo)
            return;
        view::Control* left = focused_;
        focused_ = nullptr;
        // exiting_ keeps an exit handler that itself ends the edit from running the exit handlers
        // again.
        if (left && !exiting_) {
            exiting_ = true;
            form_.events().Exit(left);
            exiting_ = false;
        }
    }
    void ReturnFocus(view::Control& control) override
    {
        focused_ = &control;
        returned_ = &control;
        // Outside an event no HandlingEvent would ever clear returningTo, so the mark is set only
        // while one is being handled.
        if (handlingEvents > 0)
            returningTo = &control;
    }
    // Here the focus is returned at once in ReturnFocus, so nothing is ever left waiting.
    bool ReturnPending() const override { return false; }
    bool HasFocus(const view::Control& control) const override { return focused_ == &control; }
    void SetFocus(view::Control& control) override { focused_ = &control; }
    // Clicking the control that already has the focus does nothing. Otherwise the old control is
    // left first.
    void UserFocus(view::Control& control) override
    {
        if (focused_ == &control)
            return;
        view::Control* left = focused_;
        focused_ = &control;
        if (left && !exiting_) {
            exiting_ = true;
            form_.events().Exit(left);
            exiting_ = false;
        }
        // An exit handler of the left control may have returned the focus to itself; then the new
        // control is not entered.
        if (focused_ == &control)
            form_.events().Enter(&control);
    }
    // The cursor is always taken to sit after the last character, and moving it has no effect.
    int CursorPosition(const view::Edit& edit) const override { return int(edit.text().size()); }
    void SetCursorPosition(view::Edit&, int) override {}
    // No dialog exists here. A tone-table request is dropped, and a pick behaves as a cancel.
    void ToneTableRequested(ToneTable) override {}
    std::optional<int> PickTone(ToneTable) override { return std::nullopt; }

    view::Control* focused_ = nullptr;
    view::Control* returned_ = nullptr;

private:
    ViewForm& form_;
    bool exiting_ = false;
};

} // namespace

// ---- the form ----------------------------------------------------------------------------

ViewForm::ViewForm(Session& session, MessageSink& messages, EditorLinks* links)
    : links(links ? *links : *(ownLinks_ = std::make_unique<EditorLinks>())), session_(session), messages_(&messages),
      ownHost_(std::make_unique<HeadlessHost>(*this)), host_(ownHost_.get())
{
    // Build must come first: the families look controls up through the named pointers as they
    // attach. When links is nullptr, the initializer above has already created ownLinks_, which is
    // declared first so it exists before links is bound to it.
    Build();
    // The order of the families is the order of their parts within a step.
    AttachSerialNumberDisplay(*this);
    receiver_ = std::make_unique<ReceiverEditors>(*this);
    units_ = std::make_unique<UnitSettingEditors>(*this);
    calls_ = std::make_unique<CallEditors>(*this);
}

// The 50 ms captions go in front before the first refresh, so an image that wants the 100 ms set
// can still switch them through its parts.
void ViewForm::Start()
{
    BringTimingUnitsToFront(TimingUnit::Ms50);
    RefreshFromImage();
}

ViewForm::~ViewForm() = default;

// events_ holds a reference to host_, so switching here also redirects ViewEvents::ReturnFocus;
// nullptr falls back to the headless host.
void ViewForm::SetHost(ViewHost* host)
{
    host_ = host ? host : ownHost_.get();
}

// Throws std::logic_error when the name is missing or names a control of another kind, so the
// catalogue and these names must agree.
template <class T>
T* ViewForm::Named(const char* name)
{
    T* c = view::As<T>(Find(QLatin1String(name)));
    if (!c)
        throw std::logic_error(std::string("the form has no control ") + name + " of its kind");
    return c;
}

view::Control* ViewForm::Find(const QString& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// make is recursive and memoised through Find: each name is built once, after its parent. An empty
// parent name means a top-level control. A parent absent from the table makes specOf.at throw
// std::out_of_range.
void ViewForm::Build()
{
    const auto specs = ControlCatalogue();
    controls_.reserve(specs.size());
    // Parents first: a control's parent may come later in the table.
    std::unordered_map<QString, const ControlSpec*> specOf;
    for (const ControlSpec& s : specs)
        specOf.emplace(QString::fromUtf16(s.name), &s);
    std::function<view::Control*(const QString&)> make = [&](const QString& name) -> view::Control* {
        if (name.isEmpty())
            return nullptr;
        if (view::Control* made = Find(name))
            return made;
        const ControlSpec& s = *specOf.at(name);
        view::Control* parent = make(QString::fromUtf16(s.parent));
        const QString text = QString::fromUtf16(s.text);
        std::unique_ptr<view::Control> c;
        switch (s.kind) {
        case view::Kind::Page:
        case view::Kind::Group:
        case view::Kind::Frame: c = std::make_unique<view::Frame>(s.kind, name, s.tag, parent, text); break;
        case view::Kind::Label: c = std::make_unique<view::Label>(name, s.tag, parent, text); break;
        case view::Kind::Edit: c = std::make_unique<view::Edit>(name, s.tag, parent, text, s.maxLength); break;
        case view::Kind::Combo: c = std::make_unique<view::Combo>(name, s.tag, parent, CatalogueItems(s.items), s.current); break;
        case view::Kind::Check: c = std::make_unique<view::Check>(name, s.tag, parent, text, s.checked); break;
        case view::Kind::Radio: c = std::make_unique<view::Radio>(name, s.tag, parent, text, s.checked); break;
        }
        // Enabled and hidden flags come straight from the table row, so controls start as the
        // catalogue describes them.
        c->TakeFlags(s.enabled, s.hidden);
        view::Control* raw = c.get();
        byName_.emplace(name, raw);
        controls_.push_back(std::move(c));
        return raw;
    };
    for (const ControlSpec& s : specs)
        make(QString::fromUtf16(s.name));

    // Radio buttons of one parent check each other out.
    std::unordered_map<view::Control*, std::vector<view::Check*>> radios;
    for (const auto& c : controls_)
        if (view::Radio* r = view::As<view::Radio>(c.get()))
            radios[r->parent()].push_back(r);
    for (auto& [parent, group] : radios)
        for (view::Check* r : group)
            static_cast<view::Radio*>(r)->SetGroup(group);

    std::vector<view::Control*> nodes;
    for (const auto& c : controls_)
        nodes.push_back(c.get());
    // Any problem reported while filling the arrays aborts construction with all problems joined
    // by "; ".
    const QStringList problems = FillControlArrays(nodes, arrays_);
    if (!problems.isEmpty())
        throw std::logic_error(("control arrays: " + problems.join(QStringLiteral("; "))).toStdString());

    // For ch 0, f is "F1", giving names such as "tabChannelF1", "edtF1Freq" and "lblF1ToneTbl".
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const QByteArray f = "F" + QByteArray::number(ch + 1);
        ChannelPageControls& p = channelPages[size_t(ch)];
        p.tab = Named<view::Frame>(("tabChannel" + f).constData());
        p.grpFrequency = Named<view::Frame>(("grpFrequency" + f).constData());
        p.edtFreq = Named<view::Edit>(("edt" + f + "Freq").constData());
        p.cboCSpace = Named<view::Combo>(("cboCSpace" + f).constData());
        p.lblPLLR = Named<view::Label>(("lbl" + f + "PLLR").constData());
        p.lblPLLN = Named<view::Label>(("lbl" + f + "PLLN").constData());
        p.lblMUTL = Named<view::Label>(("lbl" + f + "MUTL").constData());
        p.grpCallTone = Named<view::Frame>(("grpCallTone" + f).constData());
        p.lblToneTbl = Named<view::Label>(("lbl" + f + "ToneTbl").constData());
    }
    // The first channel page counts as the page in front until PageActivated reports another.
    currentPage_ = channelPages[0].tab;
    lblVersion = Named<view::Label>("lblVersion");
    gropuSerialNo = Named<view::Frame>("gropuSerialNo");
    edtSerialNo = Named<view::Edit>("edtSerialNo");
    groupToneSystem = Named<view::Frame>("groupToneSystem");
    radToneSystem0 = Named<view::Radio>("radToneSystem0");
    radToneSystem1 = Named<view::Radio>("radToneSystem1");
    radToneSystem2 = Named<view::Radio>("radToneSystem2");
    tabSetting = Named<view::Frame>("tabSetting");
    tabSystem = Named<view::Frame>("tabSystem");
    tabAdvance = Named<view::Frame>("tabAdvance");
    grpModelOptions = Named<view::Frame>("grpModelOptions");
    panModelOptions = Named<view::Frame>("panModelOptions");
    panModelLists = Named<view::Frame>("panModelLists");
    chkSysStoredVoice = Named<view::Check>("chkSysStoredVoice");
    chkSysFIXAlert = Named<view::Check>("chkSysFIXAlert");
    chkSysPowerSave = Named<view::Check>("chkSysPowerSave");
    chkSysPrivacy = Named<view::Check>("chkSysPrivacy");
    chkSysVolumeLevel = Named<view::Check>("chkSysVolumeLevel");
    chkSysVibratorInCharger = Named<view::Check>("chkSysVibratorInCharger");
    chkSysBatLevelDisplay = Named<view::Check>("chkSysBatLevelDisplay");
    chkFunAnnounce = Named<view::Check>("chkFunAnnounce");
    chkFunVibrAlert = Named<view::Check>("chkFunVibrAlert");
    chkFunPriorityScanMonitor = Named<view::Check>("chkFunPriorityScanMonitor");
    chkSpeedUp = Named<view::Check>("chkSpeedUp");
    chkSQLRec = Named<view::Check>("chkSQLRec");
    chkOneChannel = Named<view::Check>("chkOneChannel");
    cboRecordMax = Named<view::Combo>("cboRecordMax");
    cboResetCon = Named<view::Combo>("cboResetCon");
    lblHelp = Named<view::Label>("lblHelp");
    lblDelayTime = Named<view::Label>("lblDelayTime");
    edtDelay = Named<view::Edit>("edtDelay");
    lblDelaySec = Named<view::Label>("lblDelaySec");
    cboReminder = Named<view::Combo>("cboReminder");
    edtSquelch = Named<view::Edit>("edtSquelch");
    cboWBSquelchlevel = Named<view::Combo>("cboWBSquelchlevel");
    cboNBSquelchlevel = Named<view::Combo>("cboNBSquelchlevel");
    grpAlertTonality = Named<view::Frame>("grpAlertTonality");
    grpPriorityScan = Named<view::Frame>("grpPriorityScan");
    cboCircle = Named<view::Combo>("cboCircle");
    grpSystem = Named<view::Frame>("grpSystem");
    edtDecorderReset = Named<view::Edit>("edtDecorderReset");
    edtRFDelay = Named<view::Edit>("edtRFDelay");
    edtNoiseLimit = Named<view::Edit>("edtNoiseLimit");
    cboAUXDB = Named<view::Combo>("cboAUXDB");
    edtBS_Period0 = Named<view::Edit>("edtBS_Period0");
    edtBS_Period1 = Named<view::Edit>("edtBS_Period1");
    edtPriorityScanF1 = Named<view::Edit>("edtPriorityScanF1");
    edtRSSI = Named<view::Edit>("edtRSSI");
    edtRSSI2 = Named<view::Edit>("edtRSSI2");
    edtSSI = Named<view::Edit>("edtSSI");
    edtNB_RSSI = Named<view::Edit>("edtNB_RSSI");
    edtNB_RSSI2 = Named<view::Edit>("edtNB_RSSI2");
    edtNB_SSI = Named<view::Edit>("edtNB_SSI");
    lblAdvanceNotice = Named<view::Label>("lblAdvanceNotice");
    cboBandWidth = Named<view::Combo>("cboBandWidth");
    edtGapMax = Named<view::Edit>("edtGapMax");
    grpBattery = Named<view::Frame>("grpBattery");
    cboBatHigh = Named<view::Combo>("cboBatHigh");
    cboBatMed = Named<view::Combo>("cboBatMed");
    cboBatLow = Named<view::Combo>("cboBatLow");
    cboPeriodBat = Named<view::Combo>("cboPeriodBat");
    cboMuteBat = Named<view::Combo>("cboMuteBat");
    chkLowPowSleep = Named<view::Check>("chkLowPowSleep");
    chkEnableAlertTime = Named<view::Check>("chkEnableAlertTime");
    cboF1Bandwitdth = Named<view::Combo>("cboF1Bandwitdth");
    cboF2Bandwitdth = Named<view::Combo>("cboF2Bandwitdth");
}

// refreshSteps_ has kCount + 1 slots so step numbers index it directly; at() throws
// std::out_of_range beyond kCount.
void ViewForm::AddRefreshStep(int step, std::function<void()> part)
{
    refreshSteps_.at(static_cast<size_t>(step)).push_back(std::move(part));
}

// refreshing_ also makes ImageReplaced and the file hooks no-ops while a refresh is running.
void ViewForm::RefreshFromImage()
{
    // A handler run by a step may itself ask for a refresh; the one running
    // already covers it.
    if (refreshing_)
        return;
    refreshing_ = true;
    // Steps run in ascending number from kSynthLabels through kCount inclusive. Within a step,
    // parts run in the order they were added.
    for (int step = refresh_step::kSynthLabels; step <= refresh_step::kCount; ++step)
        for (const auto& part : refreshSteps_[static_cast<size_t>(step)])
            part();
    refreshing_ = false;
}

// The unit is recorded in the session first. Any unit other than Ms100 brings the 50 ms captions
// forward and hides the 100 ms ones.
void ViewForm::BringTimingUnitsToFront(TimingUnit unit)
{
    session_.TimingUnitInFront = unit;
    const auto& front = unit == TimingUnit::Ms100 ? arrays_.lbl100MS : arrays_.lbl50MS;
    const auto& behind = unit == TimingUnit::Ms100 ? arrays_.lbl50MS : arrays_.lbl100MS;
    for (view::Label* l : behind) {
        l->lower();
        l->hide();
    }
    for (view::Label* l : front) {
        l->raise();
        l->show();
    }
}

// currentPage_ changes for every page, but ActivePageCode changes only for the five channel pages,
// Setting and System.
void ViewForm::PageActivated(const view::Control* page)
{
    currentPage_ = page;
    static constexpr int kChannelCodes[kChannelCount] = {page_code::kChannelF1, page_code::kChannelF2,
                                                         page_code::kChannelF3, page_code::kChannelF4,
                                                         page_code::kChannelF5};
    for (int c = 0; c < kChannelCount; ++c)
        if (channelPages[size_t(c)].tab == page) {
            session_.ActivePageCode = kChannelCodes[c];
            // Another page may have changed what the rows depend on (the
            // fixed alert time, a loaded image): the rows are shown afresh.
            calls_->ApplyCallEnables(c);
            calls_->ApplyGroupCallEnables(c);
            return;
        }
    if (page == tabSetting)
        session_.ActivePageCode = page_code::kSetting;
    else if (page == tabSystem)
        session_.ActivePageCode = page_code::kSystem;
    // "Advance Setting" and "DEBUG" leave it as it was.
}

// Only radToneSystem0 (Standard) and radToneSystem2 (Plectron) qualify. Example: with Plectron
// checked and CurrentToneSlot {-1, 2, -1}, the host is asked for the Plectron table and true is
// returned. With every slot at -1, nothing is asked.
bool ViewForm::RequestToneTable()
{
    const bool standard = radToneSystem0->isChecked();
    const bool plectron = radToneSystem2->isChecked();
    if (!standard && !plectron)
        return false;
    bool anySlot = false;
    for (int s : session_.CurrentToneSlot)
        anySlot = anySlot || s != -1;
    if (!anySlot)
        return false;
    host_->ToneTableRequested(standard ? ToneTable::Standard : ToneTable::Plectron);
    return true;
}

void ViewForm::OpenToneTable(ToneTable table)
{
    calls_->OpenToneTable(table);
}

// A negative channel only ends the edit in progress. A channel number must be below kChannelCount,
// since it indexes channelPages.
void ViewForm::MouseCommit(int callAreaChannel)
{
    if (callAreaChannel >= 0) {
        // While a spacing conflict is pending the user is to correct it first.
        if (session_.PendingToneConflict != -1)
            return;
        // Resetting every slot to -1 makes RequestToneTable refuse until a tone box is entered
        // again.
        session_.CurrentToneSlot = {-1, -1, -1};
        channelPages[size_t(callAreaChannel)].lblToneTbl->hide();
    }
    FocusSink();
}

// Every hook that uses the form captures this, so the hooks must not be called after the form is
// destroyed. setCaption does nothing here.
TblFileHooks ViewForm::FileHooks()
{
    TblFileHooks hooks;
    hooks.refreshFromImage = [this] { RefreshFromImage(); };
    hooks.setCaption = [](const QString&) {};
    hooks.showFirmwareLabel = [this](const QString& text) {
        lblVersion->setText(text);
        lblVersion->show();
    };
    hooks.hideFirmwareLabel = [this] { lblVersion->hide(); };
    hooks.showTimingUnit = [this](TimingUnit unit) { BringTimingUnitsToFront(unit); };
    hooks.isOneChannel = [this] { return IsOneChannel(); }; // the Setting page's "One Channel"
    // Both steps are set to 12500 Hz together.
    hooks.resetChannelStepsF1F2 = [this] { session_.ChannelStepHz[0] = session_.ChannelStepHz[1] = 12500; };
    hooks.setRememberedSwitchModes = [this](SwitchModeSet set, const SwitchModeSelections& modes) {
        // Without a linked handler the remembered modes are dropped. The bool passed is true only
        // for the OneChannel set.
        if (links.rememberSwitchModes)
            links.rememberSwitchModes(set == SwitchModeSet::OneChannel, modes);
    };
    return hooks;
}

// Handled entirely by the unit-setting editors, which own the remembered selections.
void ViewForm::SetRememberedSwitchModes(SwitchModeSet set, const SwitchModeSelections& modes)
{
    units_->SetRememberedSwitchModes(set, modes);
}

} // namespace nq
