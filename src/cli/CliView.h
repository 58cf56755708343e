#pragma once
// The operation view of the command-line tool: state texts, messages and
// the firmware and serial-number texts go to stderr as lines; the gauge
// becomes a progress bar when stderr is a terminal.

#include "OperationView.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <utility>

namespace nq {

// The exit status of bad arguments and of files that cannot be read or
// written.
constexpr int kCliExitUsage = 2;

// Prints "nq310-cli: TEXT" and the hint to --help on stderr; returns
// kCliExitUsage.
int UsageError(const QString& text);

// One argument of a command line read as an option: "--name value" or
// "--name=value" (the value then comes with it).
struct CliOption {
    QString name;
    QString value;
    bool valueGiven = false; // "--name=value"
};
CliOption SplitOption(const QString& arg);
// The option's value: the part after '=', or the next argument (i moves
// past it). False, with "NAME needs a value" in *error, when there is none
// or it is empty.
bool TakeOptionValue(const QStringList& args, int& i, CliOption& option, QString* error);

class CliView final : public OperationView {
public:
    // out: where the lines go; bar: draw the gauge as a progress bar.
    CliView(std::FILE* out, bool bar, QString startupFolder);

    void SetStatusText(const QString& text) override;
    void OpenProgressWindow() override;
    void CloseProgressWindow() override;
    void SetStateText(const QString& text) override;
    void SetGaugeRange(int minimum, int maximum) override;
    void SetGaugePosition(int position) override;
    void SetGaugeVisible(bool visible) override;
    void ShowMessage(const QString& text) override;
    void SetVersionText(const QString& text) override;
    void SetVersionVisible(bool visible) override;
    void SetSerialNumberText(const QString& text) override;
    void FocusSerialNumber() override {}
    void SetMainWindowEnabled(bool) override {}
    void SelectPortItem(int) override {}
    QString StartupFolder() const override { return startupFolder_; }

private:
    void Line(const QString& text);
    void DrawBar();
    void ClearBar();

    std::FILE* out_;
    bool barEnabled_;
    QString startupFolder_;
    bool progressOpen_ = false;
    bool gaugeVisible_ = true;
    bool barShown_ = false;
    int min_ = 0, max_ = 100, pos_ = 0;
    int lastCells_ = -1;
    bool versionVisible_ = false;
    QString version_;
};

} // namespace nq
