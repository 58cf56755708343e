#pragma once
// A message sink for tests: records every message and question, and answers
// questions from a script (default: Yes / OK, and Cancel for the unsaved
// changes question).

#include "MessageSink.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nq {

class RecordingMessageSink : public MessageSink {
public:
    struct Entry {
        QString kind; // "message", "yesno", "okcancel"
        QString text;
        QString caption;
        MessageIcon icon = MessageIcon::Warning;
    };

    void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) override
    {
        entries.append({QStringLiteral("message"), text, caption, icon});
    }
    bool AskYesNo(const QString& text, const QString& caption) override
    {
        entries.append({QStringLiteral("yesno"), text, caption, MessageIcon::None});
        return nextAnswer();
    }
    bool AskOkCancel(const QString& text, const QString& caption) override
    {
        entries.append({QStringLiteral("okcancel"), text, caption, MessageIcon::None});
        return nextAnswer();
    }

    SaveChoice AskSaveDiscardCancel(const QString& text, const QString& caption) override
    {
        entries.append({QStringLiteral("savediscardcancel"), text, caption, MessageIcon::None});
        return saveChoices.isEmpty() ? SaveChoice::Cancel : saveChoices.takeFirst();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const auto& e : entries)
            out << e.text;
        return out;
    }
    void clear() { entries.clear(); }

    QList<Entry> entries;
    QList<bool> answers; // consumed front first; empty = answer yes
    QList<SaveChoice> saveChoices; // consumed front first; empty = Cancel, the answer that loses nothing

private:
    bool nextAnswer() { return answers.isEmpty() ? true : answers.takeFirst(); }
};

} // namespace nq
