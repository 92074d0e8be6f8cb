/*
 * Turns the path edits of a knife cut into new path graphics. Each operation makes a graphic of
 * the wanted class, initialises it from the receiver, and then gives it the edited outline. An
 * empty list means that a graphic could not be made; the weld instead edits its list in place and
 * leaves it alone when it cannot proceed.
 */
#include "model/knife/KnifeGraphicCuts.h"

#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/path/CLVBezier.h"

namespace velloran {

namespace {

// Gives null when the class has no maker or makes something other than a path graphic, so callers
// must test the answer before using it.
std::shared_ptr<CLVBezier> knifePieceOfClass(const CLVBezier &receiver, const CLVGraphicClass &graphicClass)
{
    std::shared_ptr<CLVGraphic> made = graphicClass.make ? graphicClass.make() : nullptr;
    auto piece = pathGraphicPointerOf(made);
    if (!piece)
        return nullptr;
    piece->clvinitWithCLVBez(receiver);
    return piece;
}

void knifeGiveFreshTag(CLVBezier &piece, CLVDocument *document)
{
    if (!document)
        return;
    std::uint32_t tag = 0;
    // This call yields both the tag string and, through the pointer, its number, so it has to come
    // before the two are handed to the document.
    const QString tagString = buildGraphicTagStringSettingTag(documentContextOf(document)->services().tags, &tag);
    documentContextOf(document)->setTagStringForGraphic(piece, tag, tagString);
}

// The bounds are invalidated after the new path is set, because bounds belonging to the earlier
// outline no longer fit.
void knifeTakePath(CLVBezier &piece, BezierPath path)
{
    piece.clearAllHighlighters();
    piece.setBezPath(std::move(path));
    piece.invalidateBounds();
}

} // namespace

CLVGraphic::GraphicList knifeCutToHeadClass(const CLVBezier &receiver, const CLVGraphicClass &headClass,
                                            const CLVGraphicClass &tailClass, const KnifeCut &cut)
{
    // A cutVertex of -1 means the cut lies on a segment. Any other value is the element index of
    // the vertex to remove, and the tail class then plays no part.
    if (cut.cutVertex != -1)
        return knifeDropVertexToClass(receiver, headClass, cut);
    return knifeSliceToHeadClass(receiver, headClass, tailClass, cut);
}

CLVGraphic::GraphicList knifeSliceToHeadClass(const CLVBezier &receiver, const CLVGraphicClass &headClass,
                                              const CLVGraphicClass &tailClass, const KnifeCut &cut)
{
    std::shared_ptr<CLVBezier> head = knifePieceOfClass(receiver, headClass);
    std::shared_ptr<CLVBezier> tail = knifePieceOfClass(receiver, tailClass);
    // Both graphics are needed before the slice is known to be open or closed, so a failure of
    // either class gives no pieces even for a closed outline.
    if (!head || !tail)
        return {};
    knifeGiveFreshTag(*head, receiver.graphicDocument());
    knifeGiveFreshTag(*tail, receiver.graphicDocument());
    SlicedPaths pieces = slicePathWithKnife(receiver.path(), cut);
    if (pieces.welded) {
        // The outline cut was closed: one open piece from the cut round to the cut, of the
        // class the weld keeps (the second's).
        knifeTakePath(*tail, std::move(pieces.head));
        return {tail};
    }
    knifeTakePath(*head, std::move(pieces.head));
    knifeTakePath(*tail, std::move(pieces.tail));
    return {head, tail};
}

CLVGraphic::GraphicList knifeDropVertexToClass(const CLVBezier &receiver, const CLVGraphicClass &headClass,
                                               const KnifeCut &cut)
{
    std::shared_ptr<CLVBezier> dropped = knifePieceOfClass(receiver, headClass);
    if (!dropped)
        return {};
    knifeTakePath(*dropped, dropVertexFromPath(receiver.path(), cut.cutVertex));
    return {dropped};
}

CLVGraphic::GraphicList knifeAddVertex(const CLVBezier &receiver, const CLVGraphicClass &graphicClass, const KnifeCut &cut)
{
    std::shared_ptr<CLVBezier> inserted = knifePieceOfClass(receiver, graphicClass);
    if (!inserted)
        return {};
    // A path of fewer than two elements has no segment to take a vertex, so the new graphic is
    // returned as initialised from the receiver.
    if (receiver.path().elementCount() < 2)
        return {inserted};
    knifeTakePath(*inserted, insertVertexInPath(receiver.path(), cut));
    inserted->setLastTickledVertex(cut.cutSegment);
    return {inserted};
}

void weldCLVBeziersInArray(CLVGraphic::GraphicList &graphics)
{
    if (graphics.size() != 2)
        return;
    const auto first = pathGraphicPointerOf(graphics[0]);
    const auto second = pathGraphicPointerOf(graphics[1]);
    if (!first || !second)
        return;
    // The welded graphic is initialised from the second, so the first contributes only its
    // outline. The list is changed only once the weld is complete, and the order of its two
    // entries decides which outline comes first.
    std::shared_ptr<CLVBezier> welded = knifePieceOfClass(*second, second->graphicClass());
    if (!welded)
        return;
    knifeTakePath(*welded, weldPaths(first->path(), second->path()));
    graphics.clear();
    graphics.push_back(std::move(welded));
}

} // namespace velloran
