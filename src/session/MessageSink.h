#pragma once
// Every message box and question of the program goes through one sink, so
// that the window shows real message boxes and tests record and answer them.

#include <QString>

namespace nq {

enum class MessageIcon { Warning, Information, Error, None };

// The answer to the question asked before unsaved changes would be lost.
enum class SaveChoice { Save, Discard, Cancel };

inline const QString kDefaultCaption = QStringLiteral("NQ310_5C");

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A modal message with an OK button.
    virtual void ShowMessage(const QString& text, const QString& caption = kDefaultCaption,
                             MessageIcon icon = MessageIcon::Warning) = 0;
    // Yes/No question; true for Yes. No (or closing the box) cancels.
    virtual bool AskYesNo(const QString& text, const QString& caption = kDefaultCaption) = 0;
    // OK/Cancel question; true for OK.
    virtual bool AskOkCancel(const QString& text, const QString& caption = kDefaultCaption) = 0;
    // Save / Discard / Cancel question; closing the box is Cancel.
    virtual SaveChoice AskSaveDiscardCancel(const QString& text, const QString& caption = kDefaultCaption) = 0;
};

} // namespace nq
