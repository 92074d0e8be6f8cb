/*
 * Swaps a graphic for the pieces made from it. What the swap needs from the old graphic, its index
 * and its text, is read first; then either the single piece replaces it directly, text included,
 * or it is removed and a text copy and the pieces are inserted one by one.
 */
#include "canvas/knife/CanvasCutReplacement.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"

#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/DrawingEditContext.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/path/CLVBezier.h"

namespace velloran {

namespace {

// New vertex handles start from the first vertex, not from one the old path last touched.
void resetCutPieceTickle(CLVGraphic &piece)
{
    if (auto *path = piece.role<PathRole>())
        path->setLastTickledVertex(0);
}

// The contained text's copy stands alone: the shape it filled is gone.
std::shared_ptr<CLVGraphic> freeTextCopy(const CLVGraphic &text)
{
    std::shared_ptr<CLVGraphic> copy = text.copyWithZone();
    if (auto *contained = roleOf<TextContainmentRole>(copy.get())) {
        contained->setContainingGraphicO(nullptr);
        contained->setContainingGraphicTagString(QString());
    }
    return copy;
}

} // namespace

bool cutMadeNewGraphics(const CLVGraphic &graphic, const std::vector<std::shared_ptr<CLVGraphic>> &pieces)
{
    for (const std::shared_ptr<CLVGraphic> &piece : pieces) {
        // Null entries do not count: the graphic alone gives false, the graphic with one new piece
        // gives true.
        if (piece && piece.get() != &graphic)
            return true;
    }
    return false;
}

void replaceCutGraphic(CanvasContext &context, const std::shared_ptr<CLVGraphic> &graphic,
                       const std::vector<std::shared_ptr<CLVGraphic>> &pieces)
{
    CLVDocument *document = context.document();
    if (!document || !graphic)
        return;
    // Read before the removal, since the insertions below need the old place. A graphic without an
    // index is left untouched.
    const Index index = graphic->graphicLayerIndex();
    if (index == kNotFound)
        return;
    if (graphic->selected())
        context.selection().deselectGraphic(*graphic);
    // This reference keeps the text alive after the removal, until it is copied.
    const std::shared_ptr<CLVGraphic> text = graphic->textContained();
    if (text && pieces.size() == 1 && pieces.front()->acceptsTextInsert()) {
        context.commandServices().replaceGraphic(graphic, pieces.front());
        return;
    }
    // Removing a shape takes its text along.
    editContextOf(document)->removeGraphic(graphic);
    if (text)
        documentContextOf(document)->insertGraphic(freeTextCopy(*text), index);
    // With index 3 and pieces A and B, the text goes in at 3, A pushes it to 4, then B pushes A to
    // 4 and the text to 5.
    for (const std::shared_ptr<CLVGraphic> &piece : pieces) {
        if (!piece)
            continue;
        resetCutPieceTickle(*piece);
        documentContextOf(document)->insertGraphic(piece, index);
    }
}

} // namespace velloran
