#pragma once
// nq310-cli show, diff, export and import: the named settings of a file or
// a pager, as the window shows them.

#include <QStringList>

namespace nq {

// True when args[1] names one of these commands.
bool IsSettingsCommand(const QStringList& args);
const char* SettingsUsageText();
// Runs it; the exit status. Makes its own application object.
int RunSettingsCommand(int argc, char** argv, const QStringList& args);

} // namespace nq
