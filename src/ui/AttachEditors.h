#pragma once

namespace nq {

class TForm1;

// Connects every editor family, the file commands and the operations to a
// freshly built window: handlers, refresh steps and editor links. Runs once
// from the window's constructor, before its first refresh.
void AttachEditors(TForm1& form);

} // namespace nq
