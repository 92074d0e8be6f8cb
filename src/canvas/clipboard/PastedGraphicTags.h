// Fresh identities for graphics that arrive by paste, drop, duplicate or the automation
// interface. Every graphic, members of groups included, gets a new tag from the application's
// tag source; the graphics of the set that refer to others by tag (connectors, crops, frames,
// groups, linked text) are told of each renumbering, so that connections within the set follow
// their graphics, and references to graphics outside the set are dropped: a pasted connector
// never points into the drawing it was copied from.
#pragma once

#include <memory>
#include <vector>

class QMimeData;

namespace velloran {

class CLVDocument;
class CLVGraphic;

// Renumbers the graphics in place (top-level graphics in their order, each followed by its
// members as addIndividualGraphicsToMutableArray lists them). Must run before the graphics are
// added to a document.
void newPasteIDsWithArray(const std::vector<std::shared_ptr<CLVGraphic>> &graphics);

// The graphics the data holds, read for the document and renumbered; none when it holds none the
// document reads, and then a refusal (data asking to build too much) is shown on the window.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> pastedGraphicsFromMimeData(CLVDocument &document,
                                                                                 const QMimeData &data);
// Adds one pasted graphic to the active layer (rescaled to the layer when it travelled with a
// scale of its own), with its bounds made; answers the graphic that went in, none when the
// document took none.
std::shared_ptr<CLVGraphic> addPastedGraphic(CLVDocument &document, const std::shared_ptr<CLVGraphic> &graphic);

} // namespace velloran
