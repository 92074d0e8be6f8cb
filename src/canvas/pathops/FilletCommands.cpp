// Fillets and chamfers of the selection: two paths joined at their meeting corner, a chain of
// paths joined one after another from its loose end, or the corners of single shapes; then the
// gap of every path whose ends nearly meet is rounded too. Every change goes through the
// document's primitives, so one undo takes the whole command back.
#include "canvas/pathops/FilletCommands.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/PathQueries.h"
#include "model/document/DrawingEditContext.h"
#include "model/fillet/CLVFillet.h"
#include "model/fillet/PathFillet.h"
#include "model/group/GraphicChain.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include <algorithm>

namespace velloran {

namespace {

// Selections beyond this many graphics are not searched for one that fillets its own corners.
constexpr std::size_t kFilletSearchLimit = 20;
// Without a window, twice the canvas's usual half handle width.
constexpr double kFilletFallbackGap = 8.0;

// The last fillet performed in this run, for the Edit menu's Repeat.
std::optional<CLVFillet> &lastPerformedFillet()
{
    // Built on the first call and empty until performFillet reaches its last lines. It is one
    // value for the whole process, so every canvas repeats the same fillet.
    static std::optional<CLVFillet> fillet;
    return fillet;
}

using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

// canFillet and performFillet both ask this one test, so the pair that enables the command is the
// pair that gets joined. The null checks come first because the later terms dereference both
// graphics; layers are compared by pointer.
bool filletWeldPair(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    return graphics.size() == 2 && graphics[0] && graphics[1] && graphics[0]->acceptsFilletWeld()
        && graphics[1]->acceptsFilletWeld() && graphics[0]->graphicLayer() == graphics[1]->graphicLayer();
}

// The widest gap between a path's two ends that performFillet's closing pass still rounds. A half
// handle width of 3 gives 6.
double filletGapLimit(const CanvasContext &canvas)
{
    return canvas.controller() ? 2 * canvas.halfKnobWidth() : kFilletFallbackGap;
}

} // namespace

// Answers from the simplest case to the widest: a pair to join, then a shape that fillets itself,
// then a chain. It only reads the selection.
bool canFillet(const CanvasContext &canvas)
{
    const std::span<const std::shared_ptr<CLVGraphic>> selection = canvas.selectedGraphics();
    if (selection.empty())
        return false;
    if (filletWeldPair(selection))
        return true;
    // The cap also keeps the end iterator inside the selection: with 50 graphics the first 20 are
    // asked, with 5 all 5.
    const std::size_t searched = std::min(selection.size(), kFilletSearchLimit);
    if (std::any_of(selection.begin(), selection.begin() + std::ptrdiff_t(searched),
                    [](const std::shared_ptr<CLVGraphic> &g) { return g && g->acceptsFillet(); }))
        return true;
    // A pair was already decided above, so a chain starts at three graphics. Two weldable paths on
    // different layers end here with false.
    if (selection.size() < 3)
        return false;
    // A null first graphic gives a null layer here, but the test below then fails on that same
    // graphic.
    const CLVLayer *layer = selection.front() ? selection.front()->graphicLayer() : nullptr;
    return std::all_of(selection.begin(), selection.end(), [layer](const std::shared_ptr<CLVGraphic> &g) {
        return g && g->acceptsFilletWeld() && g->graphicLayer() == layer && !g->graphicContainsText();
    });
}

// Answers a reordered copy that shares ownership of the graphics; the selection itself keeps its
// order. A single null or unweldable graphic refuses the whole chain.
std::optional<GraphicList> orderedFiletGraphics(const CanvasContext &canvas)
{
    const std::span<const std::shared_ptr<CLVGraphic>> selection = canvas.selectedGraphics();
    if (selection.size() < 2)
        return std::nullopt;
    if (!std::all_of(selection.begin(), selection.end(),
                     [](const std::shared_ptr<CLVGraphic> &g) { return g && g->acceptsFilletWeld(); }))
        return std::nullopt;
    GraphicList chain(selection.begin(), selection.end());
    orderGraphicsIntoChain(chain, true);
    return chain;
}

// Works out the joined path before it touches the document, so a failed join leaves both paths and
// the selection as they were. performFillet relies on that when it walks a chain.
bool filletGraphics(CanvasContext &canvas, const CLVFillet &fillet, const std::shared_ptr<CLVGraphic> &first,
                    const std::shared_ptr<CLVGraphic> &second)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument() || !first || !second)
        return false;
    // Filled in by filletWithGraphic; used only to place the construction circle.
    Point centre = kZeroPoint;
    auto *firstPath = first->role<PathRole>();
    // A first graphic without a path role yields an empty list and so takes the same beep and
    // false as a join that fails.
    const GraphicList joined =
        firstPath ? firstPath->filletWithGraphic(*second, fillet.radiusFillet(), fillet.filletType(), &centre) : GraphicList{};
    if (joined.empty() || !joined.front()) {
        canvas.commandServices().beep();
        return false;
    }
    const std::shared_ptr<CLVGraphic> &made = joined.front();
    CLVDocument &document = frame.document();
    // Read while first still lies in its layer; the joined path then goes in at this index and
    // keeps first's place in the stacking order.
    const Index index = first->graphicLayerIndex();
    canvas.commandServices().deselectAll();
    // insertGraphic is given an index but no layer, so first's layer is made the active one
    // beforehand; restoreLayers below ends this.
    frame.activateLayerOf(*first);
    editContextOf(document).removeGraphic(first);
    documentContextOf(document).insertGraphic(made, index);
    if (fillet.addCircles()) {
        if (auto *path = made->role<PathRole>()) {
            if (std::shared_ptr<CLVBezier> circle = filletConstructionCircle(path->pathGraphic(), centre, fillet.radiusFillet()))
                documentContextOf(document).insertGraphic(circle, index);
        }
    }
    // Second goes only after the insertions, since removing it earlier could shift the index. With
    // second at 2 and first at 5, removing both first would leave index 5 one place too far.
    editContextOf(document).removeGraphic(second);
    frame.restoreLayers();
    canvas.commandServices().deselectAll();
    // The joined path ends as the sole selection, which is how performFillet's chain loop
    // recognises a join that worked.
    canvas.selectGraphic(made);
    frame.nameStep("Fillet");
    return true;
}

// Takes one of three branches (pair, chain, single shapes), each leaving its results selected. The
// closing pass then reads that selection to find paths with a small gap, so a branch must select
// what it made.
void performFillet(CanvasContext &canvas, const CLVFillet &fillet)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    frame.endEditing();
    CLVDocument &document = frame.document();
    // A copy, taken after editing has ended, because the joins below change the canvas's
    // selection.
    const GraphicList selected = frame.selection();

    if (filletWeldPair(selected)) {
        filletGraphics(canvas, fillet, selected[0], selected[1]);
    } else if (const std::optional<GraphicList> chain = orderedFiletGraphics(canvas); chain && chain->size() >= 3) {
        // Each join's result is the first operand of the next: A with B gives P, then P with C
        // gives Q.
        std::shared_ptr<CLVGraphic> grown = chain->front();
        for (std::size_t j = 1; j < chain->size(); ++j) {
            filletGraphics(canvas, fillet, grown, (*chain)[j]);
            // A join that failed leaves the selection as it was: the chain stops there.
            const std::span<const std::shared_ptr<CLVGraphic>> now = canvas.selectedGraphics();
            // Two ways to see a failure. If the first join fails, all three or more graphics are
            // still selected; if a later one fails, the single selected graphic is still grown.
            if (now.size() != 1 || now.front() == grown)
                break;
            grown = now.front();
        }
    } else {
        const GraphicList ordered = frame.orderedSelection();
        frame.holdSyncs(CanvasSyncHold::WithUndo);
        // The originals leave the selection before they are replaced; the new paths are selected
        // together after the loop.
        canvas.deselectGraphics(ordered);
        GraphicList made;
        bool anyAccepted = false;
        for (const std::shared_ptr<CLVGraphic> &shape : ordered) {
            if (!shape || !shape->acceptsFillet() || !shape->graphicLayer())
                continue;
            anyAccepted = true;
            frame.activateLayerOf(*shape);
            auto *path = shape->role<PathRole>();
            const GraphicList rounded =
                path ? path->filletWithRadius(fillet.radiusFillet(), fillet.filletType(), fillet.addCircles()) : GraphicList{};
            // With nothing rounded, the shape stays in its layer and is not added to made.
            if (rounded.empty())
                continue;
            const Index index = shape->graphicLayerIndex();
            const std::shared_ptr<CLVGraphic> text = shape->textContained();
            // Contained text stays bound only when exactly one path results and it accepts text.
            // The copy is linked to the new path first, and then shape and text are exchanged as a
            // pair.
            if (text && rounded.size() == 1 && rounded.front()->acceptsTextInsert()) {
                const std::shared_ptr<CLVGraphic> textCopy = text->copyWithZone();
                canvas.commandServices().linkIDSForGraphic(rounded.front(), textCopy);
                editContextOf(document).removeConnectedGraphicPair({shape, text});
                editContextOf(document).insertConnectedGraphicPair({rounded.front(), textCopy}, index);
            } else if (text) {
                // Several resulting paths, or one that refuses text, cannot hold it. The copy's
                // container and container tag are cleared so that it does not refer to the shape
                // being removed, and it goes in as a free graphic.
                const std::shared_ptr<CLVGraphic> textCopy = text->copyWithZone();
                if (auto *contained = roleOf<TextContainmentRole>(textCopy.get())) {
                    contained->setContainingGraphicO(nullptr);
                    contained->setContainingGraphicTagString(QString());
                }
                editContextOf(document).removeGraphic(shape);
                documentContextOf(document).insertGraphic(textCopy, index);
                insertGraphicsAtKeyIndex(canvas, rounded, index);
            } else {
                editContextOf(document).removeGraphic(shape);
                insertGraphicsAtKeyIndex(canvas, rounded, index);
            }
            made.insert(made.end(), rounded.begin(), rounded.end());
        }
        frame.restoreLayers();
        frame.releaseSyncs();
        canvas.selectGraphics(made);
        frame.postGraphicDidChange(&document);
        frame.nameStep("Fillet");
        // When no shape accepted a fillet, the command stops before the closing pass, and the
        // fillet remembered for Repeat stays the earlier one.
        if (!anyAccepted)
            return;
    }

    if (canvas.selectedGraphics().empty())
        return;
    // Paths whose ends nearly meet get the gap between them rounded as well. The rounded path
    // replaces the old one, so that undo brings the gap back.
    const double gap = filletGapLimit(canvas);
    const std::span<const std::shared_ptr<CLVGraphic>> selectedNow = canvas.selectedGraphics();
    // A copy again, since replaceGraphic runs inside the loop while this list is being walked. It
    // is not empty here, so front() below is valid.
    const GraphicList results(selectedNow.begin(), selectedNow.end());
    GraphicList circles;
    // Index and layer are read before the loop, because the first result may itself be replaced in
    // it.
    const Index circleIndex = results.front()->graphicLayerIndex();
    CLVLayer *circleLayer = results.front()->graphicLayer();
    for (const std::shared_ptr<CLVGraphic> &graphic : results) {
        auto *path = graphic->role<PathRole>();
        // Distance 0 passes over paths that are already closed, and the second test passes over
        // wide gaps. With a limit of 8, ends 5 apart are rounded and ends 12 apart are left open.
        if (!path || pathIsClosedWithAllowedDistance(path->path(), 0)
            || !pathIsClosedWithAllowedDistance(path->path(), gap) || !graphic->graphicLayer())
            continue;
        auto rounded = pathGraphicPointerOf(graphic->copyWithZone());
        if (!rounded)
            continue;
        Point centre = kZeroPoint;
        filetStartToEndWithRadius(*rounded, fillet.radiusFillet(), fillet.filletType(), &centre);
        canvas.commandServices().replaceGraphic(graphic, rounded);
        if (fillet.addCircles()) {
            if (std::shared_ptr<CLVBezier> circle = filletConstructionCircle(*rounded, centre, fillet.radiusFillet()))
                circles.push_back(circle);
        }
    }
    // The circles are gathered and inserted once, after all replacements, with their layer passed
    // along rather than made active.
    if (!circles.empty() && circleLayer)
        insertGraphicsAtKeyIndex(canvas, circles, circleIndex, circleLayer);
    frame.nameStep("Fillet");

    lastPerformedFillet() = fillet;
    frame.offerRepeatTitled("repeatFillet:", "filletRepeatMenuActionEnabled:", filletDisplayString(canvas, fillet));
}

void repeatFillet(CanvasContext &canvas)
{
    // The optional is copied, so performFillet can overwrite the stored fillet while it still
    // reads its own argument.
    if (const std::optional<CLVFillet> fillet = lastPerformedFillet())
        performFillet(canvas, *fillet);
}

bool canRepeatFillet(const CanvasContext &canvas)
{
    return lastPerformedFillet().has_value() && canFillet(canvas);
}

// Builds the text from the kind, the length and an optional circle note. The layer serves only to
// convert and label the length.
QString filletDisplayString(const CanvasContext &canvas, const CLVFillet &fillet)
{
    const CLVLayer *layer = nullptr;
    const std::span<const std::shared_ptr<CLVGraphic>> selection = canvas.selectedGraphics();
    if (!selection.empty() && selection.front())
        layer = selection.front()->graphicLayer();
    if (!layer && canvas.document())
        layer = editContextOf(canvas.document())->activeLayer();
    // Six significant digits without trailing zeros: 2.50 reads "2.5" and 1234567 reads
    // "1.23457e+06". Without a layer this native length stands with no unit.
    QString length = QString::number(fillet.radiusFillet(), 'g', 6);
    if (layer) {
        const double value = layer->docLengthFromNativeLength(fillet.radiusFillet());
        length = QString::number(value, 'g', 6) + QLatin1Char(' ') + layer->clvScale().units().abbreviation();
    }
    const QString kind = filletTypeName(fillet.filletType(), true).value_or(QString());
    // The multi-argument arg() fills all places in one pass, so a percent sign inside a name or
    // unit is not taken for another place. A kind without a name leaves its place empty.
    if (fillet.addCircles())
        return QStringLiteral("%1 %2, + %3").arg(kind, length, clvLocalizedString(QStringLiteral("Circle")));
    return QStringLiteral("%1 %2").arg(kind, length);
}

} // namespace velloran
