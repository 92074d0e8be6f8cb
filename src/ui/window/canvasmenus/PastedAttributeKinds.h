// The single-attribute clipboard kinds a copied graphic stands for when the copy offers none of
// its own (a copy of several graphics): what Paste Special could take from it.
#pragma once

#include <vector>

namespace velloran {

class CLVGraphic;

// A path: brush, annotation, arrow, dashes, cross-over when each is on; any other graphic that
// takes text: tabs and paragraph when it has them; every graphic: its style when it differs
// from the factory style, and gradient fill, pattern, hatch and shadow when each is on, and a
// transform. A graphic without a transform counts as having one, since the all-zero matrix that
// stands for none is not the identity.
[[nodiscard]] std::vector<const char *> pasteboardTypesOfGraphic(const CLVGraphic &graphic);

} // namespace velloran
