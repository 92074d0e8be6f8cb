// Which graphics of a drawing may hold which tags, so that giving a graphic a tag of its own does
// not read every graphic of the drawing: pasting or restoring ten thousand graphics read the
// whole drawing once per graphic.
//
// The index of a drawing is made on its first question from the graphics then in its layers
// (groups' members included), and from then on told of every tag a graphic of the drawing takes:
// CLVDocument::setTagStringForGraphic and CLVGraphic::setGraphicDocument tell it. It may keep a
// tag a graphic no longer holds (a graphic removed, retagged or gone), never miss one a graphic
// of the drawing holds. So its "no other graphic holds it" is certain, and its "another may hold
// it" sends the caller to read the drawing, after which it forgets the holders that were not
// found. Code that gives graphics of a drawing tags any other way forgets the index
// (forgetDocumentTagIndex), which is made again on the next question.
//
// The indexes live beside the documents, not in them, and are guarded by one lock: loading
// threads place graphics into their drawings while the main thread tags others.
#pragma once

#include <cstdint>
#include <functional>

namespace velloran {

class CLVDocument;
class CLVGraphic;

// Whether a graphic of the document other than holder may hold the tag: false is certain. The
// first question makes the index from the graphics that seed gives (each with its tag).
using DocumentTagSeed = std::function<void(const std::function<void(std::uint32_t, const CLVGraphic *)> &)>;
[[nodiscard]] bool documentTagMayBeHeldElsewhere(const CLVDocument &document, std::uint32_t tag,
                                                 const CLVGraphic *holder, const DocumentTagSeed &seed);
// The graphic of the document holds the tag now. Nothing before the document's first question.
void noteDocumentGraphicTag(const CLVDocument &document, std::uint32_t tag, const CLVGraphic *holder);
// A reading of the drawing found no graphic but holder with the tag: the other holders go.
void settleDocumentGraphicTag(const CLVDocument &document, std::uint32_t tag, const CLVGraphic *holder);
// Drops the document's index: its graphics took tags it was not told of, or it goes away.
void forgetDocumentTagIndex(const CLVDocument &document);

} // namespace velloran
