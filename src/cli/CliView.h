#pragma once
// The operation view of the command-line tool: state texts, messages and
// the firmware and serial-number texts go to stderr as lines; the gauge
// becomes a progress bar when stderr is a terminal.

#include "OperationView.h"

#include <QString>

#include <cstdio>

namespace nq {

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
    void RefreshFromImage() override {}
    void SetMainWindowEnabled(bool) override {}
    void SetKnownSerialGroup(bool known) override { knownSerialGroup_ = known; }
    void ApplyReceiverPresets() override;
    // The tool keeps no image after a run, so there is nothing to switch.
    void SwitchToOneChannel() override {}
    void SelectPortItem(int) override {}
    QString StartupFolder() const override { return startupFolder_; }

    bool KnownSerialGroup() const { return knownSerialGroup_; }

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
    bool knownSerialGroup_ = false;
};

} // namespace nq
