#pragma once
// What the radio rules' decisions need from the window layer, shared by the
// receiver and unit-settings editors: a notice shown through the message
// sink, and a key press as the rules' key filters see it.

#include "MessageSink.h"
#include "RadioDecision.h"

#include <optional>

class QKeyEvent;

namespace nq {

void ShowNotice(MessageSink& sink, const Notice& notice);

// The character a key types, as the key filters see it: Enter and Backspace
// by their codes, printable characters as themselves. Keys that type nothing
// (arrows, Delete, Tab, Escape) and shortcuts (copy, paste, select all) give
// nothing: they are the edit's own business, and what a paste brings in is
// checked when the edit is left.
std::optional<char32_t> TypedKeyChar(const QKeyEvent* e);

} // namespace nq
