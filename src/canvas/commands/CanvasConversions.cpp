/*
 * Replaces selected graphics by what a converter function makes of them, and answers whether the
 * menu items for this can be enabled. Most commands only supply a converter and rules;
 * runConversionPass does the shared work of switching layers, replacing, carrying contained text
 * along and selecting the result. Converters build graphics and leave the document to the pass,
 * which takes an empty list as "leave this one alone". Join lines go their own way because the
 * originals stay, and the Bezier join runs a class conversion first and then groups its result in
 * a second frame. The enabling checks read a bounded part of the selection, so they stay quick on
 * large ones.
 */
#include "canvas/commands/CanvasConversions.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/commands/CanvasTextInsertion.h"
#include "canvas/structure/CanvasGrouping.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "foundation/LocalizedStrings.h"
#include "geometry/PathEditing.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/group/CLVJoin.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathConversionRole.h"
#include "model/roles/PathRole.h"

#include <algorithm>
#include <functional>

namespace velloran {

namespace {

using ConversionGraphicList = CanvasContext::GraphicList;

// Validation reads no further into a selection than this.
constexpr std::size_t kConversionValidationLimit = 10;

// The class name of the conversion Repeat makes again, as the canvas's program remembers it;
// empty when it remembers none.
QString lastConversionOf(const CanvasContext &canvas)
{
    const LastConversion *last = canvas.services().lastConversion;
    return last ? last->className : QString();
}

// The new graphics in G's place; G's contained text follows the single new graphic that takes
// text, else stays free at G's place. A single new graphic without text takes G's own slot, so
// that the rest of the layer keeps its numbering: converting many shapes of a large layer does
// not walk the whole layer twice for each.
void replaceWithConverted(CanvasContext &canvas, CLVDocument &document, const std::shared_ptr<CLVGraphic> &graphic,
                          const std::shared_ptr<CLVGraphic> &text, const ConversionGraphicList &converted, Index index)
{
    // The short way needs exactly one new graphic, and neither the old nor the new one may hold a
    // text, since nothing here would carry it over.
    if (!text && converted.size() == 1 && converted.front() && !converted.front()->textContained()) {
        document.replaceGraphic(graphic, converted.front());
        return;
    }
    // The caller read the index before this removal; afterwards the graphic could no longer tell
    // its place.
    if (!text) {
        document.removeGraphic(graphic);
        canvas.commandServices().insertGraphicsAtKeyIndex(converted, index, nullptr);
        return;
    }
    const std::shared_ptr<CLVGraphic> textCopy = text->copyWithZone();
    if (converted.size() == 1 && converted.front()->acceptsTextInsert()) {
        // The copy is tied to its new container before the old pair goes, so shape and text enter
        // the document as a finished pair.
        canvas.commandServices().linkIDSForGraphic(converted.front(), textCopy);
        document.removeConnectedGraphicPair({graphic, text});
        document.insertConnectedGraphicPair({converted.front(), textCopy}, index);
        return;
    }
    // The copy still names the old shape: it goes in free.
    if (auto *contained = roleOf<TextContainmentRole>(textCopy.get())) {
        contained->setContainingGraphicO(nullptr);
        contained->setContainingGraphicTagString(QString());
    }
    // The text and the new shapes both go in at the index the old shape had, the text first.
    document.removeGraphic(graphic);
    document.insertGraphic(textCopy, index);
    canvas.commandServices().insertGraphicsAtKeyIndex(converted, index, nullptr);
}

// The frame lives until the step is named, so its closing flush comes after the naming. The
// converted graphics are dropped here because the pass has already selected them.
void runNamedPass(CanvasContext &canvas, const GraphicConverter &convert, const ConversionPassRules &rules)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    (void)runConversionPass(canvas, frame, convert, rules);
    frame.nameStep("Convert");
}

// With 200 graphics selected only the first ten are asked, so an eleventh that would qualify does
// not count. Null entries are passed over, and an empty selection answers false.
template <class Predicate>
bool anyOfFirstSelected(const CanvasContext &canvas, Predicate predicate)
{
    const auto &selection = canvas.selectedGraphics();
    const std::size_t count = std::min(selection.size(), kConversionValidationLimit);
    return std::any_of(selection.begin(), selection.begin() + std::ptrdiff_t(count),
                       [&](const auto &graphic) { return graphic && predicate(*graphic); });
}

} // namespace

// Works on a copied list, since each replacement changes the canvas's own lists. The caller must
// have checked that its frame has a document.
ConversionGraphicList runConversionPass(CanvasContext &canvas, CanvasCommandFrame &frame, const GraphicConverter &convert,
                                        const ConversionPassRules &rules)
{
    CLVDocument &document = frame.document();
    ConversionGraphicList working = frame.orderedSelection();
    ConversionGraphicList result;
    if (rules.holdSyncs)
        frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Deselected before the first change, so that the selection does not go on naming graphics
    // that are about to be replaced.
    canvas.deselectGraphics(working);
    for (std::size_t i = 0; i < working.size(); ++i) {
        const std::shared_ptr<CLVGraphic> graphic = working[i];
        // The index read below is a position in the graphic's own layer, so that layer must be the
        // active one before anything is inserted there.
        frame.activateLayerOf(*graphic);
        const ConversionGraphicList converted = convert(*graphic);
        // Text and index are read while the graphic is still in place; replaceWithConverted needs
        // both after it has been removed.
        const std::shared_ptr<CLVGraphic> text = graphic->textContained();
        const Index index = graphic->graphicLayerIndex();
        // Without a layer index there is no place to put the new graphics, so such a graphic is
        // treated like one that converts to nothing.
        if (index == kNotFound || converted.empty()) {
            if (rules.keepUnconverted)
                result.push_back(graphic);
            continue;
        }
        replaceWithConverted(canvas, document, graphic, text, converted, index);
        if (text && rules.dropContainedText) {
            // The search starts after the current position, so erasing never shifts an entry
            // already visited. For a list of shape, star and the shape's text, the text is found
            // at 2 while i is 0 and erased; the loop then visits the star and ends. The text has
            // been replaced by its copy by then.
            const auto later = std::find(working.begin() + std::ptrdiff_t(i) + 1, working.end(), text);
            if (later != working.end())
                working.erase(later);
        }
        result.insert(result.end(), converted.begin(), converted.end());
    }
    frame.restoreLayers();
    frame.releaseSyncs();
    // Selecting has to follow restoreLayers, because a change of the active layer clears the
    // selection.
    canvas.selectGraphics(result);
    return result;
}

// The step is not named and the class is not remembered without the repeat flag, which lets
// repeatConvert and the Bezier join use this as a building block.
void convertSelectedToClass(CanvasContext &canvas, const CLVGraphicClass &target, bool withRepeat)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    (void)runConversionPass(
        canvas, frame, [&target](CLVGraphic &graphic) { return graphic.convertToClass(target); }, ConversionPassRules{});
    if (!withRepeat)
        return;
    frame.nameStep("Convert");
    const QString convert = clvLocalizedString(QStringLiteral("Convert"));
    const QString kind = target.typeNameForMenu();
    // "Convert" and "Bezier" give "Convert -> Bezier"; when the kind has no menu name the title is
    // plain "Convert". Both arguments go in with one arg call, so a percent sign in the first is
    // not taken for a placeholder.
    const QString title = convert.isEmpty() || kind.isEmpty() ? convert : QStringLiteral("%1 -> %2").arg(convert, kind);
    // The name is stored and not the class, and it is stored even when no selected graphic could
    // be converted.
    if (LastConversion *last = canvas.services().lastConversion)
        last->className = target.className();
    frame.offerRepeatTitled("repeatConvert:", "convertRepeatMenuActionEnabled:", title);
}

void convertSelectedToClassNamed(CanvasContext &canvas, const char *className)
{
    if (const CLVGraphicClass *target = graphicClassNamed(QString::fromLatin1(className)))
        convertSelectedToClass(canvas, *target, true);
}

bool anySelectedCanConvertToClassNamed(const CanvasContext &canvas, const char *className)
{
    const CLVGraphicClass *target = graphicClassNamed(QString::fromLatin1(className));
    return target && anyOfFirstSelected(canvas, [target](const CLVGraphic &graphic) {
               return graphic.acceptsConvertToClass(*target);
           });
}

bool allSelectedCanConvertTo(const CanvasContext &canvas, const CLVGraphicClass &target)
{
    const auto &selection = canvas.selectedGraphics();
    // Needed because all_of answers true for an empty range.
    if (selection.empty())
        return false;
    const std::size_t count = std::min(selection.size(), kConversionValidationLimit);
    // A null entry makes the answer false here, while anyOfFirstSelected merely skips it.
    return std::all_of(selection.begin(), selection.begin() + std::ptrdiff_t(count),
                       [&target](const auto &graphic) { return graphic && graphic->acceptsConvertToClass(target); });
}

void repeatConvert(CanvasContext &canvas)
{
    const QString last = lastConversionOf(canvas);
    if (last.isEmpty())
        return;
    // Passing false leaves the remembered name and the standing Repeat offer as they are, so the
    // same conversion can be repeated again and again.
    if (const CLVGraphicClass *target = graphicClassNamed(last))
        convertSelectedToClass(canvas, *target, false);
}

bool convertRepeatEnabled(const CanvasContext &canvas)
{
    const QString last = lastConversionOf(canvas);
    if (last.isEmpty() || canvas.selectedGraphics().empty())
        return false;
    const CLVGraphicClass *target = graphicClassNamed(last);
    // Stricter than the menu's own check: one convertible graphic enables the menu conversion, but
    // Repeat needs each of the first ten to be convertible.
    return target && allSelectedCanConvertTo(canvas, *target);
}

void convertToHybridPath(CanvasContext &canvas)
{
    const CLVGraphicClass *bezierClass = graphicClassNamed(QString::fromLatin1(kCLVBezierClassName));
    if (!bezierClass)
        return;
    runNamedPass(
        canvas,
        [bezierClass](CLVGraphic &graphic) {
            // The graphics are reshaped before the pass puts them into the document. The path is
            // changed as a local copy, so it takes effect only when it is set back.
            ConversionGraphicList converted = graphic.convertToClass(*bezierClass);
            for (const std::shared_ptr<CLVGraphic> &made : converted) {
                if (auto *bezier = made->role<PathRole>()) {
                    BezierPath path = bezier->bezPath();
                    makeHybrid(path);
                    bezier->setBezPath(std::move(path));
                }
            }
            return converted;
        },
        ConversionPassRules{});
}

void convertToUnjoined(CanvasContext &canvas)
{
    runNamedPass(
        canvas,
        [](CLVGraphic &graphic) {
            auto *path = graphic.role<PathRole>();
            // A graphic without the path role gives an empty list and so stays. These rules also
            // let a contained text have its own turn in the pass, and the syncs are not held.
            return path ? path->unjoinGraphicPath() : ConversionGraphicList{};
        },
        ConversionPassRules{.holdSyncs = false, .dropContainedText = false});
}

void convertToCurves(CanvasContext &canvas)
{
    runNamedPass(
        canvas,
        [](CLVGraphic &graphic) {
            auto *bezier = graphic.role<PathRole>();
            // Having the path role is not enough: the class must also be marked as a plain path,
            // which is the flag the enabling check reads.
            return bezier && graphic.graphicClass().plainPath ? bezier->chopBezToCurves() : ConversionGraphicList{};
        },
        ConversionPassRules{.holdSyncs = false, .dropContainedText = false});
}

void convertToFilledShape(CanvasContext &canvas)
{
    runNamedPass(
        canvas,
        [](CLVGraphic &graphic) {
            ConversionGraphicList shapes;
            auto *conversion = graphic.role<PathConversionRole>();
            if (!conversion || !conversion->acceptsConvertToFilledShape())
                return shapes;
            // A graphic that cannot be split is outlined as a whole. One with three pieces is
            // split first and each piece adds its shapes, so the three sets together replace the
            // one graphic. The pieces serve only as a source and never enter the document.
            if (!graphic.canUnjoin()) {
                conversion->convertToFilledShapes(shapes);
                return shapes;
            }
            // Each piece of a path in pieces outlines its own stroke, into the one list.
            auto *path = graphic.role<PathRole>();
            for (const std::shared_ptr<CLVGraphic> &piece : path ? path->unjoinGraphicPath() : ConversionGraphicList{}) {
                if (auto *pieceConversion = roleOf<PathConversionRole>(piece.get()))
                    pieceConversion->convertToFilledShapes(shapes);
            }
            return shapes;
        },
        ConversionPassRules{});
}

bool anySelectedCanConvertToFilledShape(const CanvasContext &canvas)
{
    return anyOfFirstSelected(canvas, [](const CLVGraphic &graphic) {
        const auto *conversion = graphic.role<PathConversionRole>();
        return conversion && conversion->acceptsConvertToFilledShape();
    });
}

// The shared pass would remove each graphic it converts, so this command walks the selection
// itself.
void convertToJoinLines(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const ConversionGraphicList working = frame.orderedSelection();
    ConversionGraphicList result;
    canvas.deselectGraphics(working);
    for (const std::shared_ptr<CLVGraphic> &graphic : working) {
        auto *path = graphic->role<PathRole>();
        const ConversionGraphicList lines = path ? path->joinLines() : ConversionGraphicList{};
        // Read anew for each graphic, because lines inserted for an earlier one can move those
        // after it.
        const Index index = graphic->graphicLayerIndex();
        if (lines.empty() || index == kNotFound)
            continue;
        // Beside the graphic, which stays; into the active layer, as the lines are drawn there.
        canvas.commandServices().insertGraphicsAtKeyIndex(lines, index, nullptr);
        result.insert(result.end(), lines.begin(), lines.end());
    }
    // Only the lines are selected; the graphics they were made from stay unselected, and with no
    // lines at all the selection ends empty.
    canvas.selectGraphics(result);
    frame.nameStep("Convert");
}

// The selection must not be empty, and it must be the caller's own copy: the canvas's list can be
// cleared in here while this one is still being read.
std::shared_ptr<CLVBezier> bezierFromFirstSelected(CanvasContext &canvas, CanvasCommandFrame &frame,
                                                   const std::vector<std::shared_ptr<CLVGraphic>> &selection)
{
    const std::shared_ptr<CLVGraphic> &first = selection.front();
    frame.activateLayerOf(*first);
    // A smaller count shows that the layer switch cleared the selection. With three graphics whose
    // layer was already active, three equals three and nothing is selected again.
    if (canvas.selectedGraphics().size() != selection.size()) {
        canvas.clearSelection();
        canvas.selectGraphics(selection);
    }
    auto made = std::make_shared<CLVBezier>();
    if (auto *bezier = first->role<PathRole>())
        made->clvinitWithCLVBez(bezier->pathGraphic());
    else
        made->loadWithCLVGraphic(*first);
    return made;
}

// Runs in two stages, each with its own frame: the conversion's frame is closed before the join's
// opens. The early returns after the conversion therefore leave converted Beziers behind, and the
// open frame's destructor puts the layers back.
void convertToBezierJoin(CanvasContext &canvas)
{
    const CLVGraphicClass *bezierClass = graphicClassNamed(QString::fromLatin1(kCLVBezierClassName));
    if (!bezierClass || !canvas.document())
        return;
    convertSelectedToClass(canvas, *bezierClass, false);
    // Read again after the conversion, as the graphics selected before it have been replaced by
    // their Beziers.
    const ConversionGraphicList selection = canvas.orderedSelectedGraphics();
    if (selection.empty())
        return;
    CanvasCommandFrame frame(canvas);
    // Taken before grouping, while the first graphic still stands on its own as the source of path
    // and attributes.
    const std::shared_ptr<CLVBezier> joined = bezierFromFirstSelected(canvas, frame, selection);
    disconnectTextFromSelection(canvas);
    auto join = std::make_shared<CLVJoin>();
    // The join serves only as a go-between: it gathers the members, yields their joined path and
    // marks the place, and is then exchanged for the single Bezier.
    if (!canvas.commandServices().buildGroup(frame, join, &CLVGraphic::acceptsJoin))
        return;
    // When the join yields no path, the new Bezier keeps the one it was given from the first
    // graphic.
    if (const std::optional<BezierPath> path = join->bezPathJoined())
        joined->setBezPath(*path);
    const Index index = join->graphicLayerIndex();
    // A join that found no place leaves the conversion as its own, unnamed step.
    if (index == kNotFound)
        return;
    CLVDocument &document = frame.document();
    frame.activateLayerOf(*join);
    // The index was read before the removal, so the Bezier takes exactly the slot the join gives
    // up.
    document.removeGraphic(join);
    document.insertGraphic(joined, index);
    frame.restoreLayers();
    canvas.clearSelection();
    canvas.selectGraphic(joined);
    frame.nameStep("Joined Bezier");
    const QString convert = clvLocalizedString(QStringLiteral("Convert"));
    const QString kind = clvLocalizedString(QStringLiteral("Joined Bezier"));
    const QString title = convert.isEmpty() || kind.isEmpty() ? convert : QStringLiteral("%1 -> %2").arg(convert, kind);
    // Repeat runs this whole command again under its own action; the class remembered for
    // repeatConvert is not touched, since the conversion above ran without the flag.
    frame.offerRepeatTitled("convertToBezierJoin:", "convertToBezierJoinRepeatMenuActionEnabled:", title);
}

bool bezierJoinEnabled(const CanvasContext &canvas)
{
    const auto &selection = canvas.selectedGraphics();
    if (selection.size() < 2)
        return false;
    const CLVGraphicClass &bezierClass = CLVBezier::staticGraphicClass();
    const std::size_t count = std::min(selection.size(), kConversionValidationLimit);
    return std::all_of(selection.begin(), selection.begin() + std::ptrdiff_t(count), [&bezierClass](const auto &graphic) {
        // A graphic that already has the path role counts without being asked about conversion, so
        // existing Beziers may be mixed with shapes that can become one.
        return graphic && (graphic->template role<PathRole>() || graphic->acceptsConvertToClass(bezierClass));
    });
}

bool anySelectedCanUnjoin(const CanvasContext &canvas)
{
    return anyOfFirstSelected(canvas, [](const CLVGraphic &graphic) {
        auto *bezier = graphic.role<PathRole>();
        const std::optional<BezierPath> path = bezier ? std::optional<BezierPath>(bezier->path()) : std::nullopt;
        // Only the path's element count is looked at, so nothing is split just to enable a menu
        // item; a count of one, or no path, answers false.
        return path && path->elementCount() > 1;
    });
}

bool anySelectedCanChopToCurves(const CanvasContext &canvas)
{
    // Reads the class flag alone; the pass asks for the path role as well before it chops.
    return anyOfFirstSelected(canvas, [](const CLVGraphic &graphic) { return graphic.graphicClass().plainPath; });
}

} // namespace velloran
