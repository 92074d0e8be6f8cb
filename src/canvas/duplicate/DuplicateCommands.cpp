// Duplicating: Edit > Duplicate's copies of the selection, with an offset or in place, across
// layers and onto other layers; one graphic above itself for callers that hold only the document;
// and arrays of copies (rectangular, around a circle, along a line). Every batch of copies goes
// in right above its source's key graphic under identities of its own. Array counts come from a
// sheet where a mistyped number is easy: they are bounded, so that no request can hang the
// program or exhaust memory.
#include "canvas/duplicate/DuplicateCommands.h"

#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/commands/ContainedTextExpansion.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/MoveServiceRoles.h"
#include "model/roles/ConnectionUpkeepRole.h"

#include <QLocale>

#include <cmath>
#include <utility>

namespace velloran {

namespace {

// Lists a graphic before its members, at every depth of nested groups. The graphic passed in must
// not be null; null members are left out.
void collectDuplicateTree(const std::shared_ptr<CLVGraphic> &graphic, std::vector<std::shared_ptr<CLVGraphic>> &tree)
{
    tree.push_back(graphic);
    if (const auto *group = CLVGroup::asGroup(graphic.get())) {
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
            if (member)
                collectDuplicateTree(member, tree);
    }
}

// The result need not match the input in length: null graphics and failed copies drop out, and a
// conversion can give several graphics for one. Callers must therefore not pair sources and copies
// by position.
CLVGraphic::GraphicList copiesOf(const CLVGraphic::GraphicList &graphics, bool forRotation)
{
    CLVGraphic::GraphicList copies;
    copies.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        // A graphic that takes no rotation but has a class to convert to is replaced by its
        // converted form, and the plain copy below is skipped for it.
        if (forRotation && !graphic->acceptsRotationTransform() && graphic->conversionClassForRotation()) {
            for (std::shared_ptr<CLVGraphic> &converted : graphic->convertForRotation())
                if (converted)
                    copies.push_back(std::move(converted));
            continue;
        }
        std::shared_ptr<CLVGraphic> copy = graphic->copyIncludingConnectionsWithZone();
        if (!copy)
            continue;
        // A copy starts unselected whatever its source was; the commands select the copies
        // themselves once they are in the drawing.
        copy->setSelected(false);
        copy->setMatched(false);
        // A scale attached to the source goes along with the copy. performLayerDupToLayers relies
        // on this: it attaches scales to the sources before copying and takes them off both
        // afterwards.
        if (graphic->travelingScaleDictionary())
            copy->setTravelingScaleDictionary(graphic->travelingScaleDictionary());
        copy->unlockForDuplicate();
        copies.push_back(std::move(copy));
    }
    return copies;
}

// Compared exactly, since it only serves to skip a move by nothing.
bool duplicateOffsetIsZero(Point v) { return v.x == 0 && v.y == 0; }

} // namespace

CanvasGraphicList dupGraphics(const CanvasGraphicList &graphics)
{
    // The copies are not inserted or given new tags here; callers follow with newPasteIDsWithArray
    // and then an insertion.
    return copiesOf(graphics, false);
}

CanvasGraphicList dupGraphicsForRotation(const CanvasGraphicList &graphics)
{
    return copiesOf(graphics, true);
}

// Gives the index above which copies of this graphic belong. For a shape at 4 with its contained
// text at 5 the answer is 5, so that inserting at key + 1 = 6 stays clear of the pair. A graphic
// on no layer gives kNotFound, which callers must replace before adding 1.
Index keyIndexWithGraphic(const CLVGraphic &graphic)
{
    if (!graphic.graphicLayer())
        return kNotFound;
    if (const std::shared_ptr<CLVGraphic> text = graphic.textContained(); text && text->graphicLayer())
        return text->graphicLayerIndex();
    return graphic.graphicLayerIndex();
}

// Gives every graphic of the batch, group members included, a new tag and points references inside
// the batch at the new tags. If connector K joins A and B and all three were copied, the copy of K
// still names the old tags; the turn of A's copy changes the first reference and the turn of B's
// copy the second. References to graphics outside the batch match no former tag and stay as they
// are. Callers run it before inserting, so the copies enter the layer under their new tags.
void newPasteIDsWithArray(CanvasContext &canvas, const CanvasGraphicList &graphics)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    // The whole tree is gathered before any tag changes, so that members of groups get tags of
    // their own too.
    std::vector<std::shared_ptr<CLVGraphic>> tree;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        if (graphic)
            collectDuplicateTree(graphic, tree);
    for (const std::shared_ptr<CLVGraphic> &graphic : tree) {
        const QString former = graphic->graphicTagString();
        std::uint32_t tag = 0;
        const QString fresh = buildGraphicTagStringSettingTag(&tag);
        document->setTagStringForGraphic(*graphic, tag, fresh);
        // With no former tag there is nothing a reference could have named.
        if (former.isEmpty())
            continue;
        // Connections inside the batch follow the new tags, so copied connectors join the copies.
        for (const std::shared_ptr<CLVGraphic> &holder : graphics)
            if (holder)
                holder->changeReferencesWithTagString(former, graphic->graphicTag(), graphic->graphicTagString(), graphic);
    }
}

namespace {

// Copies of walls come with their originals' joins; moving a copy off with those would free the
// originals where they stand. The copies are freed first and join again where they land.
void moveCopiesWithUndo(CanvasContext &canvas, const CanvasGraphicList &copies, Point offset)
{
    // Callers insert the copies first and leave this call out for a zero offset; walls duplicated
    // in place therefore keep the joins they were copied with.
    for (const std::shared_ptr<CLVGraphic> &copy : copies)
        if (auto *wall = roleOf<WallPathRole>(copy.get()))
            wall->freeJoinsOfCopy();
    canvas.commandServices().moveGraphicsWithUndo(copies, Point{0, 0}, offset);
    for (const std::shared_ptr<CLVGraphic> &copy : copies)
        if (auto *wall = roleOf<WallPathRole>(copy.get()))
            wall->establishWallConnections();
}

} // namespace

// Runs after the copies are inserted and moved: registration needs the layer they lie on, and the
// ends should snap at their final places. Graphics without the connection role are passed over.
void checkAndSnapConnectors(const CanvasGraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *upkeep = roleOf<ConnectionUpkeepRole>(graphic.get());
        if (!upkeep)
            continue;
        upkeep->registerConnectorWithLayer(graphic->graphicLayer());
        upkeep->snapConnectorEnds();
    }
}

// Returns the copy, or null when the document or graphic is absent, the layer is not the
// document's, copying fails or the copy did not get into the layer. It opens no command frame and
// names no undo step, so both are left to the caller.
std::shared_ptr<CLVGraphic> duplicateGraphicAbove(CanvasContext &canvas, const std::shared_ptr<CLVGraphic> &graphic,
                                                  CLVLayer &layer, Index index, Point offset)
{
    CLVDocument *document = canvas.document();
    if (!document || !graphic || document->indexForLayer(&layer) == kNotFound)
        return nullptr;
    std::shared_ptr<CLVGraphic> copy = graphic->copyWithZone();
    if (!copy)
        return nullptr;
    copy->setSelected(false);
    newPasteIDsWithArray(canvas, {copy});
    insertGraphicsAtKeyIndex(canvas, {copy}, index + 1, &layer);
    // The insertion reports nothing back; the copy's own layer tells whether it went in.
    if (copy->graphicLayer() != &layer)
        return nullptr;
    document->clvEnforceNamingAndUUIDForNewGraphic(copy.get());
    if (!duplicateOffsetIsZero(offset))
        moveCopiesWithUndo(canvas, {copy}, offset);
    return copy;
}

void duplicateWithOffset(CanvasContext &canvas)
{
    dupWithOffset(canvas, Point{20, 20});
}

void duplicateInPlace(CanvasContext &canvas)
{
    dupWithOffset(canvas, Point{0, 0});
}

// Handles a selection that lies on the active layer and hands any other to
// multiLayerDupWithOffset. The steps depend on their order: new tags before the insertion, the
// insertion before the move, and the move before connectors snap.
void dupWithOffset(CanvasContext &canvas, Point offset)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    const CanvasGraphicList sources = frame.orderedSelection();
    for (const std::shared_ptr<CLVGraphic> &graphic : sources) {
        // One graphic on another layer is enough to send the whole selection the other way. A
        // graphic on no layer does not count as one.
        if (graphic->graphicLayer() && graphic->graphicLayer() != document.activeLayer()) {
            multiLayerDupWithOffset(canvas, offset);
            // The step is named here because multiLayerDupWithOffset names none itself.
            frame.nameStep("Duplicate");
            return;
        }
    }
    frame.endEditing();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    if (!sources.empty()) {
        const CanvasGraphicList copies = dupGraphics(expandToIncludeContainedText(sources));
        // The last source decides: if its key is 7, the copies go in from 8 upwards. Without a key
        // they go on top of the active layer.
        const Index key = keyIndexWithGraphic(*sources.back());
        newPasteIDsWithArray(canvas, copies);
        insertGraphicsAtKeyIndex(canvas, copies, key == kNotFound ? Index(document.activeLayer() ? document.activeLayer()->graphics().size() : 0) : key + 1);
        if (!duplicateOffsetIsZero(offset))
            moveCopiesWithUndo(canvas, copies, offset);
        checkAndSnapConnectors(copies);
        canvas.clearSelection();
        canvas.selectGraphics(copies);
    }
    frame.releaseSyncs();
    frame.postSelectionDidChange();
    frame.nameStep("Duplicate");
}

// Splits the ordered selection into runs of neighbours on the same layer and duplicates each run
// within its own layer. Layers A, A, B give the runs 0 to 1 and 2. It leaves the undo step unnamed
// for its caller.
void multiLayerDupWithOffset(CanvasContext &canvas, Point offset)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const CanvasGraphicList sources = frame.orderedSelection();
    if (sources.empty())
        return;
    frame.endEditing();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    CanvasGraphicList allCopies;
    std::size_t start = 0;
    while (start < sources.size()) {
        // A run of graphics of one layer, in painting order.
        std::size_t end = start + 1;
        while (end < sources.size() && sources[end]->graphicLayer() == sources[start]->graphicLayer())
            ++end;
        const CanvasGraphicList run(sources.begin() + std::ptrdiff_t(start), sources.begin() + std::ptrdiff_t(end));
        // The insertion below names no layer and so goes into the active one, which must be this
        // run's. restoreLayers puts the layers back after the last run.
        frame.activateLayerOf(*run.front());
        const CanvasGraphicList copies = dupGraphics(expandToIncludeContainedText(run));
        const Index key = keyIndexWithGraphic(*run.back());
        newPasteIDsWithArray(canvas, copies);
        insertGraphicsAtKeyIndex(canvas, copies, key == kNotFound ? 0 : key + 1);
        if (!duplicateOffsetIsZero(offset))
            moveCopiesWithUndo(canvas, copies, offset);
        checkAndSnapConnectors(copies);
        allCopies.insert(allCopies.end(), copies.begin(), copies.end());
        // end is at least start + 1, so each round moves on.
        start = end;
    }
    frame.restoreLayers();
    canvas.clearSelection();
    canvas.selectGraphics(allCopies);
    frame.releaseSyncs();
    frame.postSelectionDidChange();
}

// Neighbouring graphics on one layer share a single dictionary, built again only when the address
// of the scale changes. Graphics on no layer are left untouched.
void attachTravelingScaleDictionaries(const CanvasGraphicList &graphics)
{
    const CLVScale *last = nullptr;
    PlistDictionary dictionary;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !graphic->graphicLayer())
            continue;
        const CLVScale &scale = graphic->graphicLayer()->clvScale();
        if (&scale != last) {
            dictionary = scale.propertyListRepresentation();
            last = &scale;
        }
        graphic->setTravelingScaleDictionary(dictionary);
    }
}

// Must follow attachTravelingScaleDictionaries once the copies are in; a dictionary left on a
// source would be handed on by its next duplicate.
void clearTravelingScaleDictionariesForGraphics(const CanvasGraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        if (graphic)
            graphic->setTravelingScaleDictionary(std::nullopt);
}

namespace {

// The new graphics a run of batches of the sources would make, counted without overflow.
long double newGraphicsCount(long double batches, std::size_t sources)
{
    // Floating point keeps huge counts comparable: 3000000000 columns by 3000000000 rows of 4
    // graphics is 3.6e19, beyond a signed 64-bit integer. Zero or negative batches count as 0.
    return batches > 0 ? batches * (long double)(sources) : 0;
}

// Counts come as they are from settings files, drawings and Repeat: a hostile one would keep the
// program copying for hours. Such a duplicate is refused with the count, and nothing changes.
void sayDuplicateRefused(CLVDocument &document, long double count)
{
    // Without a controller there is nobody to show the message, and the refusal stays silent.
    DocumentControllerHost *controller = document.graphicController();
    if (!controller)
        return;
    // Format f with no decimals writes a huge count out in digits instead of an exponent.
    const QString made = QLocale().toString(double(count), 'f', 0);
    const QString most = QLocale().toString(qlonglong(kMaxDuplicateNewGraphics));
    controller->presentError(CLVError(
        CLVErrorCode::Exception, clvLocalizedString(QStringLiteral("The duplicate was not made.")),
        clvLocalizedString(QStringLiteral("It would make %1 new graphics; one duplicate makes at most %2.")).arg(made, most),
        clvLocalizedString(QStringLiteral("Ask for fewer copies, or duplicate fewer graphics at a time."))));
}

} // namespace

// Puts one set of copies on top of each given layer, with tags of its own for every set. Unlike
// the other duplicates it leaves the sources selected, not the copies.
void performLayerDupToLayers(CanvasContext &canvas, const std::vector<CLVLayer *> &layers)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    CLVDocument &document = frame.document();
    const CanvasGraphicList sources = expandToIncludeContainedText(frame.orderedSelection());
    if (sources.empty() || layers.empty())
        return;
    // Checked before editing ends or syncs are held, so a refusal leaves nothing to undo. Layers
    // skipped further down are still counted here, which makes the count an upper bound.
    if (const long double count = newGraphicsCount((long double)(layers.size()), sources.size()); count > kMaxDuplicateNewGraphics) {
        sayDuplicateRefused(document, count);
        return;
    }
    frame.endEditing();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // With independent layer scales the sources carry their layer's scale into the copies. It
    // stays on through the insertion and is removed afterwards.
    const bool travels = document.independentLayerScales();
    if (travels)
        attachTravelingScaleDictionaries(sources);
    for (CLVLayer *layer : layers) {
        // A null layer or one that is not in this document is skipped, and the others still get
        // their copies.
        if (!layer || document.indexForLayer(layer) == kNotFound)
            continue;
        CanvasGraphicList copies = dupGraphics(sources);
        newPasteIDsWithArray(canvas, copies);
        // The layer's present size as index means the top of that layer.
        insertGraphicsAtKeyIndex(canvas, copies, Index(layer->graphics().size()), layer);
        if (travels)
            clearTravelingScaleDictionariesForGraphics(copies);
        checkAndSnapConnectors(copies);
    }
    if (travels)
        clearTravelingScaleDictionariesForGraphics(sources);
    frame.restoreLayers();
    canvas.clearSelection();
    canvas.selectGraphics(sources);
    frame.releaseSyncs();
    frame.postSelectionDidChange();
    frame.nameStep("Duplicate To Layers");
}


namespace {

// Rotations of a linear array up to this many degrees are taken as none.
constexpr double kLinearRotationFloor = 0.5;

bool arrayOffsetIsZero(Point v) { return v.x == 0 && v.y == 0; }

// Applies translate(-centre), the step, translate(+centre) to the graphic.
void transformAbout(CLVGraphic &graphic, Point centre, const AffineTransform &step, bool pureRotation = false)
{
    // With centre (10, 0) and a scaling by 2, the point (12, 0) goes to (2, 0), then (4, 0), then
    // (14, 0), while the centre stays where it is.
    AffineTransform combined = AffineTransform::translation(-centre.x, -centre.y);
    combined.append(step);
    combined.append(AffineTransform::translation(centre.x, centre.y));
    CLVAffineTrans trans(combined);
    trans.setPurePivotRotation(pureRotation);
    // Announced on both sides of the transform, once with the old shape and once with the new.
    graphic.didChange();
    graphic.transformGraphicAndGradientFill(trans);
    graphic.didChange();
}

// The first source decides, where dupWithOffset takes the last. The list must not be empty.
Index insertionKey(const CanvasGraphicList &sources, const CLVDocument &document)
{
    const Index key = keyIndexWithGraphic(*sources.front());
    if (key != kNotFound)
        return key + 1;
    return document.activeLayer() ? Index(document.activeLayer()->graphics().size()) : 0;
}

// What every array shares: the refusal of more new graphics than the bound, the source list, the
// index every batch goes in at, and at the end the copies selected and the step named.
class ArrayDuplicateRun {
public:
    // Each early return leaves running_ false, and callers must then stop, as no syncs are held.
    // Otherwise the order is makeBatch for every batch, insertBatches once, then moveBatch, any
    // transform and keepBatch for each, and finish at the end. The sources are gathered before the
    // selection is cleared, because they come from it.
    ArrayDuplicateRun(CanvasContext &canvas, long double batches) : canvas_(canvas), frame_(canvas)
    {
        if (!frame_.hasDocument())
            return;
        sources_ = expandToIncludeContainedText(frame_.orderedSelection());
        if (sources_.empty())
            return;
        if (const long double count = newGraphicsCount(batches, sources_.size()); count > kMaxDuplicateNewGraphics) {
            sources_.clear();
            sayDuplicateRefused(frame_.document(), count);
            return;
        }
        frame_.endEditing();
        // Taken once, before any copy exists, so that every batch refers to the same place.
        key_ = insertionKey(sources_, frame_.document());
        frame_.holdSyncs(CanvasSyncHold::WithUndo);
        canvas_.clearSelection();
        running_ = true;
    }
    [[nodiscard]] bool running() const { return running_; }

    // A batch of copies of the sources under fresh identities, not yet in the drawing.
    CanvasGraphicList makeBatch(bool forRotation)
    {
        CanvasGraphicList batch = forRotation ? dupGraphicsForRotation(sources_) : dupGraphics(sources_);
        newPasteIDsWithArray(canvas_, batch);
        // The batch returned and made_ share the same graphics, so the caller can go on moving
        // them after insertBatches.
        made_.insert(made_.end(), batch.begin(), batch.end());
        // The batch's own size is recorded, since conversion or a failed copy can make it differ
        // from the number of sources.
        madeSizes_.push_back(batch.size());
        return batch;
    }
    // Every batch made goes in at the key as one set, ordered as if each had gone in there after
    // the one before it (the last made lowest): one renumbering and one undo however many there
    // are, where a graphic at a time would cost the layer's length for each.
    void insertBatches()
    {
        CanvasGraphicList ordered;
        ordered.reserve(made_.size());
        std::size_t end = made_.size();
        // Walks the batches backwards. Sizes 2 and 2 over a1 a2 b1 b2 cut out 2 to 4 and then 0 to
        // 2, giving b1 b2 a1 a2: batches reversed, the order inside each kept.
        for (auto size = madeSizes_.rbegin(); size != madeSizes_.rend(); ++size) {
            ordered.insert(ordered.end(), made_.begin() + std::ptrdiff_t(end - *size), made_.begin() + std::ptrdiff_t(end));
            end -= *size;
        }
        insertPreparedGraphicsAtKeyIndex(canvas_, ordered, key_);
        made_.clear();
        madeSizes_.clear();
    }
    void moveBatch(const CanvasGraphicList &batch, Point offset)
    {
        if (!arrayOffsetIsZero(offset))
            canvas_.commandServices().moveGraphicsBy(batch, offset);
    }
    // Called when a batch has its final place and shape, so connectors snap to that. Only batches
    // kept here are selected by finish.
    void keepBatch(const CanvasGraphicList &batch)
    {
        checkAndSnapConnectors(batch);
        copies_.insert(copies_.end(), batch.begin(), batch.end());
    }
    // Releases the syncs the constructor held, so it belongs to a run that is running, once.
    void finish(const char *stepName)
    {
        frame_.releaseSyncs();
        canvas_.selectGraphics(copies_);
        frame_.postSelectionDidChange();
        frame_.nameStep(stepName);
    }

private:
    CanvasContext &canvas_;
    CanvasCommandFrame frame_;
    // Filled once by the constructor and emptied again when the count is refused.
    CanvasGraphicList sources_;
    CanvasGraphicList copies_;
    CanvasGraphicList made_;
    // The lengths that cut made_ back into batches; together they add up to its size.
    std::vector<std::size_t> madeSizes_;
    Index key_ = 0;
    bool running_ = false;
};

} // namespace

// Lays out columns by rows with the original as the cell at 0, 0, so 3 by 2 makes 5 batches. Steps
// of 50 and 30 put column 2 of row 1 at an offset of (100, 30). Returns false when there is no
// document, nothing is selected or the count is refused.
bool performArrayDup(CanvasContext &canvas, long long columns, double columnStep, long long rows, double rowStep)
{
    const bool makes = columns >= 1 && rows >= 1;
    // Both factors are widened before they are multiplied, so the product cannot overflow.
    ArrayDuplicateRun run(canvas, makes ? (long double)(columns) * (long double)(rows) - 1 : 0);
    if (!run.running())
        return false;
    // Every batch is made and inserted before the first is moved, so each offset waits here beside
    // its batch.
    std::vector<std::pair<CanvasGraphicList, Point>> batches;
    for (long long r = 0; makes && r < rows; ++r) {
        for (long long c = 0; c < columns; ++c) {
            if (r == 0 && c == 0)
                continue;
            batches.emplace_back(run.makeBatch(false), Point{double(c) * columnStep, double(r) * rowStep});
        }
    }
    run.insertBatches();
    for (const auto &[batch, offset] : batches) {
        run.moveBatch(batch, offset);
        run.keepBatch(batch);
    }
    run.finish("Duplicate Array");
    return true;
}

// Places copies around a circle, the first at the start angle and each next one a step further:
// start 0 and step 90 give 0, 90, 180 and 270 degrees for 4 copies. The original stays and is not
// counted.
bool performPolarDup(CanvasContext &canvas, long long copies, double radius, double startDegrees, double stepDegrees,
                     Point center, bool relative, bool spin)
{
    ArrayDuplicateRun run(canvas, (long double)(copies));
    if (!run.running())
        return false;
    std::vector<std::pair<CanvasGraphicList, double>> batches;
    double turn = radiansFromDegrees(startDegrees);
    for (long long i = 1; i <= copies; ++i) {
        // With spin the batch is made for rotation, because the graphics are turned further down.
        batches.emplace_back(run.makeBatch(spin), turn);
        turn = normalizeAngle(radiansFromDegrees(stepDegrees) + turn);
    }
    run.insertBatches();
    for (const auto &[batch, angle] : batches) {
        // When not relative, each graphic is first brought with its centre to the origin, so the
        // move below sets that centre on the circle: centre (100, 100), radius 50 and angle 0 give
        // (150, 100). When relative, the same vector is an offset from where the source lies.
        if (!relative) {
            for (const std::shared_ptr<CLVGraphic> &graphic : batch) {
                const Point c = graphic->nativeCenterGraphic();
                graphic->didChange();
                graphic->transformGraphicAndGradientFill(CLVAffineTrans(AffineTransform::translation(-c.x, -c.y)));
                graphic->didChange();
            }
        }
        run.moveBatch(batch, Point{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
        // Turns each graphic about its own centre by its angle on the circle, the start angle
        // included.
        if (spin) {
            for (const std::shared_ptr<CLVGraphic> &graphic : batch)
                transformAbout(*graphic, graphic->nativeCenterGraphic(), AffineTransform::rotationRadians(angle), true);
        }
        run.keepBatch(batch);
    }
    run.finish("Duplicate Polar");
    return true;
}

// Copy j is moved by j steps, scaled by the factor to the power j and turned by j times the
// rotation. With step (10, 0), scale 0.5 and 15 degrees, the third copy is moved by (30, 0),
// scaled to 0.125 and turned by 45 degrees.
bool performLinearDup(CanvasContext &canvas, long long copies, Point step, double scale, double rotationDegrees)
{
    ArrayDuplicateRun run(canvas, (long double)(copies));
    if (!run.running())
        return false;
    std::vector<CanvasGraphicList> batches;
    for (long long j = 1; j <= copies; ++j) {
        // The floor is applied to the single step, so 0.4 degrees turns no copy at all, even where
        // ten steps would add up to 4.
        const double rotation = std::abs(rotationDegrees) > kLinearRotationFloor ? double(j) * rotationDegrees : 0.0;
        batches.push_back(run.makeBatch(std::abs(rotation) > kLinearRotationFloor));
    }
    run.insertBatches();
    for (long long j = 1; j <= copies; ++j) {
        const double factor = std::pow(scale, double(j));
        // Must stay the same rule as in the loop that made the batches, or graphics would be
        // turned that were not converted for it.
        const double rotation = std::abs(rotationDegrees) > kLinearRotationFloor ? double(j) * rotationDegrees : 0.0;
        const bool turns = std::abs(rotation) > kLinearRotationFloor;
        const CanvasGraphicList &batch = batches[std::size_t(j - 1)];
        run.moveBatch(batch, Point{double(j) * step.x, double(j) * step.y});
        // A scale of 1 gives a factor of exactly 1 for every j, so a plain row of copies is only
        // moved.
        if (turns || factor != 1.0) {
            // Rotation and scaling are joined into one transform about the centre, which is read
            // after the move, so the copy changes shape without leaving its place.
            AffineTransform change = AffineTransform::rotationDegrees(rotation);
            change.append(AffineTransform::scaling(factor, factor));
            for (const std::shared_ptr<CLVGraphic> &graphic : batch)
                transformAbout(*graphic, graphic->nativeCenterGraphic(), change);
        }
        run.keepBatch(batch);
    }
    run.finish("Duplicate Linear");
    return true;
}

} // namespace velloran
