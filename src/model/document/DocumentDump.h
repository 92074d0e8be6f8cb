// A plain text picture of a document: its mode and load phase, then each layer (top first)
// with its name, state and flags, then each graphic of the layer with its class, tag string,
// layer index and UUID. Two documents that dump the same text hold the same stack of layers and
// graphics, so round-trip tests compare dumps; a back reference that disagrees with the
// graphic's place is marked, so that a dump also shows broken bookkeeping.
#pragma once

#include <QString>

namespace velloran {

class CLVDocument;

[[nodiscard]] QString documentDump(const CLVDocument &document);

} // namespace velloran
