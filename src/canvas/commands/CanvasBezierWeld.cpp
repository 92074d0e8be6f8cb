// The weld of the selection into one Bezier: the twin of the Bezier join, but the pieces are
// welded end to end (nearest ends together, reversed where needed, gaps bridged by lines) by a
// weld group rather than appended as they come.
#include "canvas/commands/CanvasConversions.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/structure/CanvasGrouping.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/PathEditing.h"
#include "geometry/PathQueries.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVWeld.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/ShapeClassNames.h"

#include <algorithm>

namespace velloran {

namespace {

// Validation reads no further into a selection than this.
constexpr std::size_t kWeldValidationLimit = 10;
// Repeat of the weld stays off for selections this large.
constexpr std::size_t kWeldLinearSelectionLimit = 30;

// The welded outline as the new Bezier takes it: curves throughout, without points that add
// nothing.
BezierPath weldedBezierPath(const BezierPath &welded)
{
    BezierPath curved = promoteToCurved(welded);
    if (anyRedundantPoints(curved)) {
        if (std::optional<BezierPath> cleaned = cleanRedundantPoints(curved))
            return std::move(*cleaned);
    }
    return curved;
}

// The selection becomes Beziers, is welded and replaced by one Bezier; answers whether the
// replacement took place. The Beziers stay, unnamed, when the weld finds no outline or no place.
bool weldSelectionIntoBezier(CanvasContext &canvas, const CLVGraphicClass &bezierClass)
{
    convertSelectedToClass(canvas, bezierClass, false);
    const CanvasContext::GraphicList selection = canvas.orderedSelectedGraphics();
    if (selection.empty())
        return false;
    CanvasCommandFrame frame(canvas);
    const std::shared_ptr<CLVBezier> welded = bezierFromFirstSelected(canvas, frame, selection);
    disconnectTextFromSelection(canvas);
    auto weld = std::make_shared<CLVWeld>();
    if (!canvas.commandServices().buildGroup(frame, weld, &CLVGraphic::acceptsJoin))
        return false;
    const std::optional<BezierPath> outline = weld->bezPathForDrawing();
    const Index index = weld->graphicLayerIndex();
    if (!outline || outline->isEmpty() || index == kNotFound)
        return false;
    welded->setBezPath(weldedBezierPath(*outline));
    welded->invalidateBounds();
    CLVDocument &document = frame.document();
    frame.activateLayerOf(*weld);
    editContextOf(document).removeGraphic(weld);
    documentContextOf(document).insertGraphic(welded, index);
    frame.restoreLayers();
    canvas.clearSelection();
    canvas.selectGraphic(welded);
    frame.nameStep("Welded Bezier");
    return true;
}

} // namespace

void convertToBezierWeld(CanvasContext &canvas)
{
    const CLVGraphicClass *bezierClass = graphicClassNamed(QString::fromLatin1(kCLVBezierClassName));
    if (!bezierClass || !canvas.document() || canvas.selectedGraphics().empty())
        return;
    // Straight paths welded give a straight path again, not a Bezier of straight curves.
    const bool allStraight = allSelectedAreLinearPaths(canvas);
    const bool replaced = weldSelectionIntoBezier(canvas, *bezierClass);
    if (allStraight) {
        if (const CLVGraphicClass *pathClass = graphicClassNamed(QString::fromLatin1(kCLVPathClassName)))
            convertSelectedToClass(canvas, *pathClass, false);
    }
    if (!replaced)
        return;
    CanvasCommandFrame frame(canvas);
    const QString convert = clvLocalizedString(QStringLiteral("Convert"));
    const QString kind = clvLocalizedString(QStringLiteral("Welded Bezier"));
    const QString title = convert.isEmpty() || kind.isEmpty() ? convert : QStringLiteral("%1 -> %2").arg(convert, kind);
    frame.offerRepeatTitled("convertToBezierWeld:", "convertToBezierWeldRepeatMenuActionEnabled:", title);
}

bool allSelectedCanWeld(const CanvasContext &canvas)
{
    const auto &selection = canvas.selectedGraphics();
    if (selection.size() < 2)
        return false;
    const std::size_t count = std::min(selection.size(), kWeldValidationLimit);
    return std::all_of(selection.begin(), selection.begin() + std::ptrdiff_t(count), [](const auto &graphic) {
        return graphic && graphic->template role<DrawingPathRole>() != nullptr;
    });
}

bool allSelectedAreLinearPaths(const CanvasContext &canvas)
{
    const auto &selection = canvas.selectedGraphics();
    if (selection.size() < 2 || selection.size() >= kWeldLinearSelectionLimit)
        return false;
    return std::none_of(selection.begin(), selection.end(), [](const auto &graphic) {
        auto *drawn = graphic ? graphic->template role<DrawingPathRole>() : nullptr;
        const std::optional<BezierPath> path = drawn ? drawn->bezPathForDrawing() : std::nullopt;
        return path && pathIsCurved(*path);
    });
}

} // namespace velloran
