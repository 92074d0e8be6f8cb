// Fresh identities for graphics that arrive by paste, drop, duplicate or the automation
// interface. Every graphic, members of groups included, gets a new tag from the application's
// tag source; the graphics of the set that refer to others by tag (connectors, crops, frames,
// groups, linked text) are told of each renumbering, so that connections within the set follow
// their graphics, and references to graphics outside the set are dropped: a pasted connector
// never points into the drawing it was copied from.
#pragma once

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

// Renumbers the graphics in place (top-level graphics in their order, each followed by its
// members as addIndividualGraphicsToMutableArray lists them). Must run before the graphics are
// added to a document.
void newPasteIDsWithArray(const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

} // namespace velloran
