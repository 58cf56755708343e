/*
 * Adapts MessageSink to modal QMessageBox dialogs. The parent window each box belongs to can be
 * swapped with setParent after construction.
 */
#pragma once
#include "MessageSink.h"

class QWidget;

namespace nq {

// Shows QMessageBox dialogs over the given parent window.
class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    bool AskOkCancel(const QString& text, const QString& caption) override;
    SaveChoice AskSaveDiscardCancel(const QString& text, const QString& caption) override;

private:
    QWidget* parent_;
};

} // namespace nq
