#pragma once
// File dialogs for tests: each question takes the next scripted answer (a
// path, or an empty string for Cancel) and records the folder it started in.

#include "FileDialogs.h"

#include <QStringList>

namespace nq {

class ScriptedFileDialogs : public FileDialogs {
public:
    QString AskOpenPath(const QString& startFolder) override { return next(openAnswers, startFolder); }
    QString AskSavePath(const QString& startFolder) override { return next(saveAnswers, startFolder); }

    QStringList openAnswers;
    QStringList saveAnswers;
    QStringList startFolders; // one entry per dialog shown
    int unscripted = 0;       // dialogs shown with no answer left (answered Cancel)

private:
    QString next(QStringList& answers, const QString& startFolder)
    {
        startFolders << startFolder;
        if (answers.isEmpty()) {
            ++unscripted;
            return {};
        }
        return answers.takeFirst();
    }
};

} // namespace nq
