#pragma once
// What the programming operations show and ask while they run. The main
// window implements it with its status bar, progress window, firmware label
// and serial-number box; the command-line tool and the tests implement it
// too. It only shows and asks: what the operations change in the session
// reaches the session's form through FormUpdates. Every member is called on
// the thread that runs the operation.

#include "Session.h"

#include <QString>

namespace nq {

class OperationView {
public:
    virtual ~OperationView() = default;

    // Middle panel of the status bar ("  Ready ......" at rest).
    virtual void SetStatusText(const QString& text) = 0;

    // The progress window. Opening it shows it with its gauge visible and
    // disables the main window; closing it hides it, sets the gauge to 0
    // and enables the main window.
    virtual void OpenProgressWindow() = 0;
    virtual void CloseProgressWindow() = 0;
    // Its state label (texts keep their leading blanks).
    virtual void SetStateText(const QString& text) = 0;
    // Its gauge. A position beyond the range shows a full bar.
    virtual void SetGaugeRange(int minimum, int maximum) = 0;
    virtual void SetGaugePosition(int position) = 0;
    virtual void SetGaugeVisible(bool visible) = 0;

    // A modal message box: caption "NQ310_5C", exclamation icon, one OK
    // button (the window passes it to its MessageSink).
    virtual void ShowMessage(const QString& text) = 0;

    // The firmware label ("FirmVer. 1.2.3").
    virtual void SetVersionText(const QString& text) = 0;
    virtual void SetVersionVisible(bool visible) = 0;
    // The serial-number box.
    virtual void SetSerialNumberText(const QString& text) = 0;
    // Gives the keyboard focus to the serial-number box (production runs).
    virtual void FocusSerialNumber() = 0;

    // Enables or disables the main window as a whole.
    virtual void SetMainWindowEnabled(bool enabled) = 0;


    // Selects item `index` of the port list (the start-up probe).
    virtual void SelectPortItem(int index) = 0;

    // The folder that was current when the program started ("errtbl.tbl"
    // and the production logs go there).
    virtual QString StartupFolder() const = 0;
};

} // namespace nq
