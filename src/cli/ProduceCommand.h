#pragma once
// nq310-cli produce: a production station on the command line. Several
// programmer boards, serial numbers from standard input as a barcode scanner
// types them, one production run per number on the next idle board.

#include <QStringList>

namespace nq {

// args[1] is "produce".
bool IsProduceCommand(const QStringList& args);
// Makes its own application object; returns the exit status.
int RunProduceCommand(int argc, char** argv, const QStringList& args);

} // namespace nq
