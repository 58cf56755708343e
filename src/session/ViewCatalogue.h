#pragma once
// The controls of the programmer's form, declared once as data.

#include "ViewControls.h"

#include <QStringList>

#include <span>

namespace nq {

struct ControlSpec {
    view::Kind kind;
    const char16_t* name;
    int tag;
    const char16_t* parent;  // empty: on no other control
    const char16_t* text;    // caption of a page, group, box or button; text of an edit or label
    int items;               // a list's items (CatalogueItems); -1 none
    int current;             // a list's current item
    bool checked;
    bool enabled;            // its own flag
    bool hidden;             // its own flag (a page: its tab)
    int maxLength;           // an edit's
};

std::span<const ControlSpec> ControlCatalogue();
QStringList CatalogueItems(int list);

} // namespace nq
