#pragma once
// Tool tips for the edit boxes and lists that have no hint of their own:
// what the value is, its unit and its range, worded from the rules' own
// limits and item lists.

namespace nq {

class TForm1;

void AttachWindowHints(TForm1& form);

} // namespace nq
