/*
 * Builds the pager programming window by hand at fixed positions: a menu, a top strip with port,
 * serial number and tone system, one tab per channel plus Setting, System, Debug and Advance
 * pages, a device-test strip and a three-panel status bar. After building, the constructor fills
 * the control arrays, creates the view, binds the widgets to it through ViewBinding and attaches
 * the window operations, hints and compare commands. Most handlers forward to view_, and optional
 * callbacks run at the first show and on close when they are set. Moving the focus to the
 * one-pixel edtNull ends editing in the current box.
 */
#include "MainWindow.h"

#include "CompareDialog.h"
#include "Bookkeeping.h"
#include "FactoryImage.h"
#include "FormBuilder.h"
#include "ProgramIdentity.h"
#include "PlectronToneTableDialog.h"
#include "QtMessageSink.h"
#include "ToneTableDialog.h"
#include "ViewBinding.h"
#include "WindowOperations.h"
#include "WindowHints.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace nq {

using namespace form;

namespace {
// The central widget is fixed at 865 by 652: the tab control at y 50 with height 570 ends at 620,
// and the 30-pixel device-test strip at y 622 ends exactly at 652.
constexpr int kClientWidth = 865;
constexpr int kCentralHeight = 652;
constexpr int kPageControlWidth = 855;
constexpr int kPageControlHeight = 570;
} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      // The full path, not cut short: a truncated folder would send the error
      // dump and the production log somewhere else.
      session_(std::make_unique<Session>(QDir::currentPath())),
      ownSink_(std::make_unique<QtMessageSink>(this)), sink_(ownSink_.get()), events_(new FocusEvents(this))
{
    setObjectName(QStringLiteral("Form1"));
    // The plain title is kept in WindowTitle, while SetCaption adds Qt's [*] placeholder so that
    // setWindowModified can show the unsaved marker.
    WindowTitle = QString::fromStdString(ProgramTitle());
    SetCaption(WindowTitle);

    // One compact font for the whole form, set before any control exists so
    // that every control inherits it once.
    QFont f(QStringLiteral("DejaVu Sans"));
    // A pixel size, not a point size, keeps the text height fixed in pixels, so it fits the
    // hard-coded 21-pixel rows.
    f.setPixelSize(11);
    setFont(f);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    central->setFixedSize(kClientWidth, kCentralHeight);
    setCentralWidget(central);

    BuildMenu();
    BuildTopStrip(central);

    // The pages are built in this order: channel pages first, then Setting, System, Debug and
    // Advance. ChannelOfPage finds channels by their tab widgets, not by these positions.
    PageControl1 = Named(new QTabWidget(central), QStringLiteral("PageControl1"), 0);
    PageControl1->setGeometry(5, 50, kPageControlWidth, kPageControlHeight);
    for (int c = 0; c < kChannelCount; ++c)
        BuildChannelPage(c);
    BuildSettingPage();
    BuildSystemPage();
    BuildDebugPage();
    BuildAdvancePage();
    PageControl1->setCurrentIndex(0);
    // Connected only after every page exists, because adding the first tab already emits
    // currentChanged, and PageControl1Change would then reach view_ and binding_ before they are
    // created.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);

    BuildDeviceTestStrip(central);
    BuildStatusBar();

    // The focus sink: one pixel, no frame, looks like the background.
    edtNull = Named(new QLineEdit(central), QStringLiteral("edtNull"), 0);
    edtNull->setFrame(false);
    edtNull->setGeometry(0, 0, 1, 1);
    edtNull->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // ClickFocus keeps the sink out of the Tab order; only a click or FocusSink gives it the
    // focus.
    edtNull->setFocusPolicy(Qt::ClickFocus);

    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // WindowShortcut makes F9 work from any control of this window; FormShortCut turns it into a
    // tone-table request.
    f9->setContext(Qt::WindowShortcut);
    connect(f9, &QShortcut::activated, this, [this] { FormShortCut(Qt::Key_F9); });

    connect(Close1, &QAction::triggered, this, &QWidget::close);

    // Runs after all pages and strips are built, because the arrays are filled from the widgets
    // that exist under the window at this point.
    BuildControlArrays();

    // Created once with the window and kept, so each table keeps the cell
    // selected last from one opening to the next.
    toneTable_ = new TForm2(this);
    plectronTable_ = new TfrmPlectronTbl(this);
    // Queued: the dialog's modal loop runs after the key or double-click
    // that asked for it has been handled, not inside its event filter.
    connect(this, &TForm1::toneTableRequested, this, [this](ToneTable table) { view_->OpenToneTable(table); },
            Qt::QueuedConnection);

    // The form's controls and editors, shown on these widgets.
    view_ = std::make_unique<ViewForm>(*session_, *sink_, linkStore_.get());
    binding_ = new ViewBinding(*this, *view_);
    binding_->ConnectEvents();
    AttachWindowOperations(*this);
    AttachWindowHints(*this);
    AttachCompareCommands(*this);
    // MarkImageSaved follows Start, so whatever Start sets up counts as unmodified and the title
    // shows no [*] marker.
    view_->Start();
    MarkImageSaved();
    new AfterUserInput(this, [this] { UpdateModifiedMarker(); });
}

TForm1::~TForm1()
{
    // The binding lets go of the form before the form goes.
    delete binding_;
    binding_ = nullptr;
}

void TForm1::SetMessageSink(MessageSink* sink)
{
    // A null sink falls back to the window's own QtMessageSink, so sink_ is never null and the
    // view always gets a valid reference.
    sink_ = sink ? sink : ownSink_.get();
    view_->SetMessageSink(*sink_);
}

QStringList TForm1::BuildControlArrays()
{
    // The constructor ignores the returned list, so at startup these warnings are the only trace
    // of a problem.
    const QStringList problems = nq::BuildControlArrays(this, arrays_);
    for (const QString& p : problems)
        qWarning("control arrays: %s", qPrintable(p));
    return problems;
}

// ---- building -------------------------------------------------------------------

void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // An empty key sequence skips setShortcut; the WindowShortcut context makes a given key act
    // anywhere in this window.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, QKeySequence key = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    // Every menu and item has an access key; Open and Save have the keys
    // users of desktop programs expect.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    File1 = file;
    Open1 = item(file, "Open1", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = item(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs1 = item(file, "SaveAs1", QStringLiteral("Save &As ..."));
    Recallfaxtorysetup1 = item(file, "Recallfaxtorysetup1", QStringLiteral("&Restore all factory settings"));
    CompareFile1 = item(file, "CompareFile1", QStringLiteral("&Compare with file..."));
    file->addSeparator();
    RecentFiles1 = file->addMenu(QStringLiteral("Recent &Files"));
    RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
    RecentFiles1->setEnabled(false);
    file->addSeparator();
    Close1 = item(file, "Close1", QStringLiteral("&Exit"));

    QMenu* pager = bar->addMenu(QStringLiteral("&Pager"));
    pager->setObjectName(QStringLiteral("Pager1"));
    Pager1 = pager;
    Write1 = item(pager, "Write1", QStringLiteral("&Write"), QKeySequence(Qt::Key_F4));
    Read1 = item(pager, "Read1", QStringLiteral("&Read"), QKeySequence(Qt::Key_F3));
    Verify1 = item(pager, "Verify1", QStringLiteral("&Verify"), QKeySequence(Qt::Key_F2));
    ComparePager1 = item(pager, "ComparePager1", QStringLiteral("&Compare with pager"));

    QMenu* advance = bar->addMenu(QStringLiteral("&Advance"));
    advance->setObjectName(QStringLiteral("Advance1"));
    Advance2 = item(advance, "Advance2", QStringLiteral("&Advance"));

    QMenu* about = bar->addMenu(QStringLiteral("A&bout"));
    about->setObjectName(QStringLiteral("About1"));
    About2 = item(about, "About2", QStringLiteral("&About"));
}

void TForm1::BuildTopStrip(QWidget* central)
{
    GroupBox12 = Group(central, QStringLiteral("GroupBox12"), QStringLiteral("Serial Setting"), 5, 2, 215, 46);
    lblComPort = Label(GroupBox12, 8, 19, QStringLiteral("COM Port"), QStringLiteral("lblComPort"));
    QStringList ports;
    // Ten fixed names, COM1 to COM10, plus COM255. FormShow replaces them when a port list
    // callback is set, and the editable box accepts any other name without adding it to the list.
    for (int i = 1; i <= 10; ++i)
        ports << QStringLiteral("COM%1").arg(i);
    ports << QStringLiteral("COM255");
    cboPort = Combo(GroupBox12, QStringLiteral("cboPort"), 0, 66, 18, 140, ports, 0);
    cboPort->setEditable(true);
    cboPort->setInsertPolicy(QComboBox::NoInsert);

    gropuSerialNo = Group(central, QStringLiteral("gropuSerialNo"), QStringLiteral("Serial No."), 226, 2, 190, 46);
    Label(gropuSerialNo, 8, 19, QStringLiteral("S/N："));
    edtSerialNo = Edit(gropuSerialNo, QStringLiteral("edtSerialNo"), 0, 42, 18, 138);
    edtSerialNo->setMaxLength(14);

    groupToneSystem = Group(central, QStringLiteral("groupToneSystem"), QStringLiteral("Tone System"), 422, 2, 250, 46);
    Hint(groupToneSystem, QStringLiteral("Tone System Information in this group is modifiable by the regular user."));
    radToneSystem0 = Radio(groupToneSystem, QStringLiteral("radToneSystem0"), 0, 10, 18, 80, QStringLiteral("Standard"));
    radToneSystem1 = Radio(groupToneSystem, QStringLiteral("radToneSystem1"), 1, 92, 18, 60, QStringLiteral("User"));
    radToneSystem2 = Radio(groupToneSystem, QStringLiteral("radToneSystem2"), 2, 156, 18, 84, QStringLiteral("Plectron"));
    radToneSystem0->setChecked(true);

    lblVersion = Label(central, 684, 22, QStringLiteral("Firmware Ver."), QStringLiteral("lblVersion"), 170);
    QFont u = lblVersion->font();
    u.setUnderline(true);
    lblVersion->setFont(u);
    lblVersion->hide();
}

void TForm1::BuildDeviceTestStrip(QWidget* central)
{
    Panel2 = Panel(central, QStringLiteral("Panel2"), 0, 0, 622, kClientWidth, 30);
    Panel2->setFrameShape(QFrame::StyledPanel);
    Label(Panel2, 10, 4, QStringLiteral("Vibrator Test"), QStringLiteral("lblVibratorTest"));
    btnVibratorOn = Button(Panel2, QStringLiteral("btnVibratorOn"), 1, 92, 3, 44, QStringLiteral("ON"));
    btnVibratorOFF = Button(Panel2, QStringLiteral("btnVibratorOFF"), 2, 140, 3, 44, QStringLiteral("OFF"));
    Label(Panel2, 226, 4, QStringLiteral("Alert Test"), QStringLiteral("lblAlertTest"));
    QStringList channels, calls;
    // Group calls follow the single calls, so Group Call #g sits at index kCallCount + g - 1.
    for (int c = 1; c <= kChannelCount; ++c)
        channels << QStringLiteral("Channel F%1").arg(c);
    for (int k = 1; k <= kCallCount; ++k)
        calls << QStringLiteral("Call #%1").arg(k);
    for (int g = 1; g <= kGroupCallCount; ++g)
        calls << QStringLiteral("Group Call #%1").arg(g);
    cboChannel = Combo(Panel2, QStringLiteral("cboChannel"), 0, 292, 4, 100, channels, 0);
    cboCall = Combo(Panel2, QStringLiteral("cboCall"), 0, 398, 4, 116, calls, 0);
    btnAlertTestOn = Button(Panel2, QStringLiteral("btnAlertTestOn"), 3, 520, 3, 44, QStringLiteral("ON"));
    btnAlertTestOFF = Button(Panel2, QStringLiteral("btnAlertTestOFF"), 4, 568, 3, 44, QStringLiteral("OFF"));
    btnResetBoard = Button(Panel2, QStringLiteral("btnResetBoard"), 0, 640, 3, 60, QStringLiteral(" Reset"));
    btnResetBoard->hide();
}

void TForm1::BuildStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The right panel keeps the last operation's result and time.
    const int widths[3] = {250, 400, 200};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(StatusBar1);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFixedWidth(widths[i]);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(l);
        // Indexed 0 to 2 from left to right, in the order they were added; SetStatusText and
        // StatusText use the middle panel, index 1.
        statusPanels[static_cast<size_t>(i)] = l;
    }
    statusPanels[1]->setText(QStringLiteral("  Ready ......"));
}

void TForm1::BuildDebugPage()
{
    TabSheet5 = Named(new QWidget, QStringLiteral("TabSheet5"), 0);
    auto* panel = Group(TabSheet5, QStringLiteral("panDebug"), QStringLiteral("Debug mode"), 4, 2, 841, 536);
    Label(panel, 10, 18, QStringLiteral("Send:"));
    memSend = Named(new QPlainTextEdit(panel), QStringLiteral("memSend"), 0);
    memSend->setGeometry(10, 40, 410, 488);
    Label(panel, 430, 18, QStringLiteral("Receive:"));
    memRec = Named(new QPlainTextEdit(panel), QStringLiteral("memRec"), 0);
    memRec->setGeometry(430, 40, 402, 488);
    debugIndex_ = PageControl1->addTab(TabSheet5, QStringLiteral("DEBUG"));
    // The Debug tab is added but hidden; debugIndex_ records its position among the tabs.
    PageControl1->setTabVisible(debugIndex_, false);
}

// ---- window life ------------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent runs again after every hide and show, so shown_ limits FormShow to the first one.
    if (shown_)
        return;
    shown_ = true;
    // After the window has been painted once, as the board-test window is
    // to be seen in front of it.
    QMetaObject::invokeMethod(this, &TForm1::FormShow, Qt::QueuedConnection);
}

void TForm1::FormShow()
{
    // Each callback is optional and skipped when it is unset; an empty port list leaves no port
    // selected, at index -1.
    if (portList_) {
        cboPort->clear();
        cboPort->addItems(portList_());
        cboPort->setCurrentIndex(cboPort->count() > 0 ? 0 : -1);
    }
    if (startupProbe_)
        startupProbe_();
    FocusSink();
    if (loadDefault_)
        loadDefault_();
    emit firstShown();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A close guard that returns false keeps the window open and leaves the port as it is.
    if (closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    // The port must not stay open.
    if (closePort_)
        closePort_();
    event->accept();
}

// ---- window operations ----------------------------------------------------------------

void TForm1::FocusSink()
{
    edtNull->setFocus(Qt::OtherFocusReason);
}

void TForm1::SetCaption(const QString& caption)
{
    // Qt replaces [*] with an asterisk while the window is marked modified and hides it otherwise.
    setWindowTitle(caption + QStringLiteral("[*]"));
}

QString TForm1::Caption() const
{
    // Removes the placeholder that SetCaption added, so after SetCaption("X") this returns "X".
    QString title = windowTitle();
    if (title.endsWith(QStringLiteral("[*]")))
        title.chop(3);
    return title;
}

void TForm1::MarkImageSaved()
{
    unsaved_.MarkSaved();
    UpdateModifiedMarker();
}

void TForm1::UpdateModifiedMarker()
{
    setWindowModified(unsaved_.IsModified());
}

bool TForm1::CommitFocusedBox()
{
    // Moving the focus to edtNull takes it away from the focused box, and that focus-out is where
    // FocusEvents runs its exit handlers. The result is false when a handler refused the value and
    // its ReturnFocus has not yet run. When the focus is already on the sink or nowhere, nothing
    // moves.
    QWidget* focused = focusWidget();
    if (focused && focused != edtNull)
        FocusSink();
    // A refused entry sends the focus back to its box once this event has
    // been handled; until then the return is pending.
    return !events_->ReturnPending();
}

void TForm1::SetStatusText(const QString& text)
{
    statusPanels[1]->setText(text);
}

QString TForm1::StatusText() const
{
    return statusPanels[1]->text();
}

int TForm1::ChannelOfPage(int index) const
{
    // Gives -1 for the Setting, System, Debug and Advance pages, and for an index outside the
    // tabs, whose null widget matches no channel page.
    QWidget* page = PageControl1->widget(index);
    for (int c = 0; c < kChannelCount; ++c)
        if (channelPages[static_cast<size_t>(c)].tab == page)
            return c;
    return -1;
}

void TForm1::PageControl1Change(int index)
{
    // The view hears of every page change; channel pages also emit channelPageActivated with their
    // 0-based channel.
    view_->PageActivated(binding_->ControlOf(PageControl1->widget(index)));
    const int channel = ChannelOfPage(index);
    if (channel >= 0)
        emit channelPageActivated(channel);
}

bool TForm1::FormShortCut(int key)
{
    // Only F9 is handled; any other key returns false so the caller can treat it as unhandled.
    if (key != Qt::Key_F9)
        return false;
    return RequestToneTable();
}

bool TForm1::RequestToneTable()
{
    return view_->RequestToneTable();
}

// ---- focus commits on mouse movement ----------------------------------------------------

void TForm1::WatchMouseCommit(QWidget* area, int callAreaChannel)
{
    // Mouse tracking sends move events even with no button pressed, which the filter needs.
    // Watching the same area again replaces its stored channel.
    area->setMouseTracking(true);
    area->installEventFilter(this);
    mouseCommitAreas_[area] = callAreaChannel;
}

void TForm1::MouseCommit(int callAreaChannel)
{
    view_->MouseCommit(callAreaChannel);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        auto it = mouseCommitAreas_.find(watched);
        if (it != mouseCommitAreas_.end()) {
            auto* area = static_cast<QWidget*>(watched);
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Only the bare area counts, as a control inside it has its own
            // mouse: the move reaches the area from a child too. Labels are
            // part of the area's face.
            QWidget* child = area->childAt(pos);
            if (!child || qobject_cast<QLabel*>(child))
                MouseCommit(it->second);
        }
    }
    // Always passes the event on, so this filter only observes moves and never consumes them.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace nq
