// The joined text of a chain of linked text areas as the area that starts a reflow keeps it: one
// storage, one layout manager and one text container per area, in chain order. The layout
// manager lays the text into the containers one after another, which is what makes the text
// flow from one area into the next.
#pragma once

#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

namespace velloran {

struct TextLinkFlow {
    TextLinkFlow() { layoutManager.setTextStorage(&storage); }
    ~TextLinkFlow() { layoutManager.setTextStorage(nullptr); }
    TextLinkFlow(const TextLinkFlow &) = delete;
    TextLinkFlow &operator=(const TextLinkFlow &) = delete;

    // Declared first: the layout manager observes it and detaches before it goes.
    TextStorage storage;
    TextLayoutManager layoutManager;
};

} // namespace velloran
