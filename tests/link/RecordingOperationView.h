/*
 * Keeps each call's visible result in a public field and, for most calls, adds a tagged entry such
 * as "state:...", "open" or "refresh" to log, so a test can check both the final state and the
 * order of calls. filtered, states and statuses read one kind of entry back out of log with its
 * tag stripped. Gauge positions go to gaugeTrail instead of log. ReceiverPresetsWritten also runs
 * onApplyPresets when a test has set it.
 */
#pragma once
// An operation view for tests: keeps the visible state (status, state text,
// gauge, window enabled, progress window open) and a log of every call. It
// also stands for the session's form, logging what the operations tell it.

#include "FormUpdates.h"
#include "OperationView.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

namespace nq {

class RecordingOperationView : public OperationView, public FormUpdates {
public:
    void SetStatusText(const QString& text) override { status = text; log << "status:" + text; }
    // Opening also shows the gauge and disables the main window, as the real window does; the
    // matching close undoes both.
    void OpenProgressWindow() override
    {
        progressOpen = true;
        gaugeVisible = true;
        mainEnabled = false;
        log << "open";
    }
    // Closing zeroes the gauge and enables the main window again but leaves gaugeVisible as it
    // was.
    void CloseProgressWindow() override
    {
        progressOpen = false;
        gauge = 0;
        mainEnabled = true;
        log << "close";
    }
    void SetStateText(const QString& text) override { state = text; log << "state:" + text; }
    void SetGaugeRange(int minimum, int maximum) override
    {
        gaugeMin = minimum;
        gaugeMax = maximum;
        log << QStringLiteral("range:%1..%2").arg(minimum).arg(maximum);
    }
    // Positions are not logged, so a long gauge run does not fill log; gaugeTrail keeps their
    // order.
    void SetGaugePosition(int position) override
    {
        gauge = position;
        gaugeTrail << position;
    }
    void SetGaugeVisible(bool visible) override
    {
        gaugeVisible = visible;
        log << QStringLiteral("gaugeVisible:%1").arg(visible);
    }
    void ShowMessage(const QString& text) override { messages << text; log << "message:" + text; }
    void SetVersionText(const QString& text) override { version = text; log << "version:" + text; }
    void SetVersionVisible(bool visible) override
    {
        versionVisible = visible;
        log << QStringLiteral("versionVisible:%1").arg(visible);
    }
    void SetSerialNumberText(const QString& text) override { serial = text; log << "serial:" + text; }
    void FocusSerialNumber() override { log << "focusSerial"; }
    void SetMainWindowEnabled(bool enabled) override
    {
        mainEnabled = enabled;
        log << QStringLiteral("enabled:%1").arg(enabled);
    }
    void SelectPortItem(int index) override
    {
        selectedPortItem = index;
        log << QStringLiteral("select:%1").arg(index);
    }
    QString StartupFolder() const override { return startupFolder; }

    // FormUpdates
    void ImageReplaced() override { ++refreshes; log << "refresh"; }
    // The hook runs after the count and log entry, so it already sees this call recorded.
    void ReceiverPresetsWritten(bool narrowBandWritten) override
    {
        ++presets;
        log << QStringLiteral("presets:%1").arg(narrowBandWritten);
        if (onApplyPresets)
            onApplyPresets();
    }
    void OneChannelSwitched(const OneChannelEffects&) override { log << "oneChannel"; }

    // Texts given to the state label, in order.
    QStringList states() const { return filtered("state:"); }
    QStringList statuses() const { return filtered("status:"); }
    // Keeps entries in log order and drops the tag, so "state:Read Version ..." yields "Read
    // Version ...".
    QStringList filtered(const QString& prefix) const
    {
        QStringList out;
        for (const QString& e : log)
            if (e.startsWith(prefix))
                out << e.mid(prefix.size());
        return out;
    }

    QStringList log;
    QStringList messages;
    QList<int> gaugeTrail;
    QString status, state, version, serial;
    // Tests that dump files point this at a temporary folder instead.
    QString startupFolder = QDir::currentPath();
    bool progressOpen = false;
    bool mainEnabled = true;
    bool gaugeVisible = false;
    bool versionVisible = false;
    int gauge = 0, gaugeMin = 0, gaugeMax = 100;
    int refreshes = 0, presets = 0;
    int selectedPortItem = 0;
    // Empty unless a test sets it; ReceiverPresetsWritten checks before calling.
    std::function<void()> onApplyPresets;
};

} // namespace nq
