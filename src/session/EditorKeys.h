#pragma once
// What the rules' decisions need from the editors, shared by the receiver
// and unit-settings editors: a notice shown through the message sink, and a
// key press as the rules' key filters see it.

#include "MessageSink.h"
#include "RadioDecision.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <optional>


namespace nq {

// A key as the editors' key filters see it.
struct KeyPress {
    int key = 0;                      // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;                     // what the key types, if anything
};
// True for the Enter and Return keys.
bool IsEnterKey(const KeyPress& key);

void ShowNotice(MessageSink& sink, const Notice& notice);

// The character a key types, as the key filters see it: Enter and Backspace
// by their codes, printable characters as themselves. Keys that type nothing
// (arrows, Delete, Tab, Escape) and shortcuts (copy, paste, select all) give
// nothing: they are the edit's own business, and what a paste brings in is
// checked when the edit is left.
std::optional<char32_t> TypedKeyChar(const KeyPress& e);

} // namespace nq
