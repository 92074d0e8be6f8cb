// Grouping and ungrouping. A compound takes over the connections of its members while it exists
// and hands them back when it is taken apart; the connection records kept on the undo manager make
// connectors come back exactly as they were through undo and redo. Every record operation
// registers its restore, and every restore registers its record again, so that each undo and each
// redo leaves the inverse in place.
#include "canvas/structure/CanvasGrouping.h"
#include "canvas/structure/GroupOpacityFold.h"

#include "canvas/commands/BlendGroupBuilder.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasUndo.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/group/CLVBindGroup.h"
#include "model/group/CLVBlend.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/group/CLVWeld.h"
#include "model/group/GroupConnectorRoles.h"
#include "model/group/InteractiveModeRole.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/TextLinkPathRole.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/ConnectionRecordsRole.h"
#include "model/roles/ConnectionRepairCandidates.h"
#include "model/roles/ConnectionUpkeepRole.h"

#include <algorithm>
#include <unordered_set>

namespace velloran {

namespace {

using GroupingList = CanvasContext::GraphicList;

// The geometry a bound group needs before binding means anything.
constexpr double kBindMinimumExtent = 0.05;
// With more than this many graphics a selection's layers are not all compared.
constexpr Index kSelectOthersMode = 4;
// canEnableGroup compares the document's layer-select mode with these two: in either of them a
// selection must lie on one layer to be grouped, in the other modes it may span layers.
constexpr Index kSelectAllMode = 5;

// The kind or a kind it is built on says so where it is registered.
bool hangsByOneEnd(const CLVGraphicClass &kind)
{
    // The walk starts at the kind itself and stops at the first level that says yes, so a derived
    // kind inherits the answer and cannot take it back.
    for (const CLVGraphicClass *level = &kind; level; level = level->superclass) {
        if (level->hangsByOneEnd)
            return true;
    }
    return false;
}

// Told by the role the graphic carries, not by its class. Text links have a rule of their own in
// grouping: bothEndsIn decides on them, while cleanDanglingConnectors decides on other connectors.
bool isTextLinkPath(const CLVGraphic &graphic)
{
    return graphic.role<TextLinkPathRole>() != nullptr;
}

// Both answers count: one refusal is enough for the graphic to be passed over when links are
// collected or allowed to dangle.
bool takesTextLinks(const CLVGraphic &graphic)
{
    return graphic.acceptsTextLink() && graphic.allowTextLink();
}

// Empty both for a graphic without the link target role and for one that takes no text links at
// the moment, so callers can loop over the result without a test.
GroupingList linkedTextConnectorsOf(CLVGraphic &graphic)
{
    auto *target = graphic.role<CLVTextLinkTarget>();
    return target && takesTextLinks(graphic) ? target->linkedTextConnectors() : GroupingList{};
}

// Null for a graphic without connection ends as well as for an end that yields no target.
// listHolds answers false for null, so bothEndsIn needs no test of its own.
std::shared_ptr<CLVGraphic> connectorEnd(const CLVGraphic &connector, Index spot)
{
    const auto *role = connector.role<ConnectionTargetRole>();
    return role ? role->connectionTargetEnds().targetGraphicForSpot(spot) : nullptr;
}

bool listHolds(const GroupingList &graphics, const CLVGraphic *graphic)
{
    return graphic && std::any_of(graphics.begin(), graphics.end(),
                                  [graphic](const std::shared_ptr<CLVGraphic> &g) { return g.get() == graphic; });
}

// A loose end counts as outside. A link from A to B passes for the list A, B, C, but fails for A,
// C and fails when its second end hangs free.
bool bothEndsIn(const CLVGraphic &connector, const GroupingList &graphics)
{
    const std::shared_ptr<CLVGraphic> start = connectorEnd(connector, ConnectionTargetEnds::kSourceSpot);
    const std::shared_ptr<CLVGraphic> end = connectorEnd(connector, ConnectionTargetEnds::kDestinationSpot);
    return listHolds(graphics, start.get()) && listHolds(graphics, end.get());
}

// Does nothing for a connector without the dangle role, so callers need not check for it.
void setDangle(const std::shared_ptr<CLVGraphic> &connector, bool flag)
{
    if (auto *role = roleOf<TextLinkDangleRole>(connector.get()))
        role->setAllowToDangle(flag);
}

// The order of the entries is a contract with readMarks: connector tag, graphic tag, target
// dictionary. The dictionary is added even when empty, because readMarks drops marks with fewer
// than three entries. Graphics are named by tag, not by pointer, and are looked up in the document
// again when the mark is used.
PlistValue markOf(CLVGraphic &connector, CLVGraphic &graphic)
{
    const auto *role = connector.role<ConnectorRole>();
    PlistArray mark;
    mark.append(PlistValue::string(connector.graphicTagString_Required()));
    mark.append(PlistValue::string(graphic.graphicTagString_Required()));
    mark.append(PlistValue(role ? role->connectionTargetPropertyListRepresentation() : PlistDictionary{}));
    return PlistValue(std::move(mark));
}

struct ConnectionMark {
    QString connector;
    QString graphic;
    PlistDictionary target;
};

// Entries that are not arrays or have fewer than three items are skipped one by one, so a
// malformed entry costs only itself. The order of the marks is kept, and duplicates stay.
std::vector<ConnectionMark> readMarks(const PlistArray &marks)
{
    std::vector<ConnectionMark> read;
    read.reserve(std::size_t(marks.count()));
    for (const PlistValue &value : marks) {
        if (!value.isArray() || value.toArray().count() < 3)
            continue;
        const PlistArray &mark = value.toArray();
        read.push_back({mark.at(0).toString(), mark.at(1).toString(), mark.at(2).toDictionary()});
    }
    return read;
}

// Looks graphics up by tag text once per pass.
class GroupingTagLookup {
public:
    // Make one for a single pass and let it go: it holds plain pointers, and graphics removed or
    // put back later would leave its answers out of date.
    explicit GroupingTagLookup(CLVDocument &document) : document_(document) {}
    CLVGraphic *find(const QString &tagString)
    {
        for (const auto &[known, graphic] : found_) {
            if (known == tagString)
                return graphic;
        }
        CLVGraphic *graphic = document_.graphicWithTagString(tagString);
        // A tag that names nothing is remembered too, as null, so many marks of one lost graphic
        // cost a single search of the document.
        found_.emplace_back(tagString, graphic);
        return graphic;
    }

private:
    CLVDocument &document_;
    std::vector<std::pair<QString, CLVGraphic *>> found_;
};

// Repaints the rectangle now and again on undo and redo, while the canvas lives.
void invalidateGroupingWithRedo(CanvasContext &canvas, const Rect &rect)
{
    // The repaint comes first because it can be done without a document; the registration cannot.
    // When the handler runs it calls this function again, which registers the rectangle for the
    // opposite direction.
    canvas.setNeedsDisplayInRect(rect);
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    registerCanvasUndo(document->undoManager(), document, canvas,
                       [rect](CanvasContext &live) { invalidateGroupingWithRedo(live, rect); });
}

// The connection records: each record registers its restore, each restore registers its record
// again. The restores run only while the canvas that recorded them lives.
void recordConnectionsBeforeGroupBuild(CanvasContext &canvas, const PlistArray &records, const GroupingList &restoring);
void restoreConnectionsAfterGroupUndo(CanvasContext &canvas, const PlistArray &records, const GroupingList &restoring);
void recordConnectionsToBeforeGroupBuild(CanvasContext &canvas, const PlistArray &marks);
void restoreConnectionsToAfterGroupUndo(CanvasContext &canvas, const PlistArray &marks);
void recordConnectionsToBeforeUnGroup(CanvasContext &canvas, const PlistArray &marks);
void restoreConnectionsToAfterUngroupUndo(CanvasContext &canvas, const PlistArray &marks);
void recordConnectionsToAfterUnGroup(CanvasContext &canvas, const GroupingList &members);
void restoreConnectionsToAfterUngroupUndoRedo(CanvasContext &canvas, const PlistArray &marks);
void restoreConnectionsToAfterUngroup(CanvasContext &canvas, const PlistArray &marks);

} // namespace

// --- the selection for a build ----------------------------------------------------------------------

GroupingList arrangeTextLinkConnectors(const CanvasContext &canvas)
{
    const GroupingList &ordered = canvas.orderedSelectedGraphics();
    const bool anyLinks = std::any_of(ordered.begin(), ordered.end(), [](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && (isTextLinkPath(*graphic) || !linkedTextConnectorsOf(*graphic).empty());
    });
    if (!anyLinks)
        return ordered;
    GroupingList arranged;
    arranged.reserve(ordered.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : ordered) {
        // A selected text link with an end outside the selection is dropped here. Ordinary
        // connectors pass, since cleanDanglingConnectors judges those later.
        if (graphic && (!isTextLinkPath(*graphic) || bothEndsIn(*graphic, ordered)))
            arranged.push_back(graphic);
    }
    // The count is fixed before links are appended, so the loop looks only at the graphics taken
    // from the selection. It goes by index because push_back may move the vector's storage.
    const std::size_t members = arranged.size();
    for (std::size_t i = 0; i < members; ++i) {
        for (const std::shared_ptr<CLVGraphic> &link : linkedTextConnectorsOf(*arranged[i])) {
            // A link between two members can be reported by both of them but must be taken once.
            // Testing against the growing list sees to that: with A and B linked by L, A appends L
            // and B finds it already there.
            if (!link || listHolds(arranged, link.get()) || !bothEndsIn(*link, arranged))
                continue;
            setDangle(link, true);
            arranged.push_back(link);
        }
    }
    return arranged;
}

// Decides by attachment: with no end attached a connector stays, with one it is left out, with two
// it stays if both targets are found. Text links and kinds that hang by one end skip the test.
// Targets are looked for in the list as it came in, not in what has been kept so far, so the order
// of the graphics does not matter.
GroupingList cleanDanglingConnectors(const GroupingList &graphics)
{
    const bool anyConnector = std::any_of(graphics.begin(), graphics.end(),
                                          [](const std::shared_ptr<CLVGraphic> &g) { return g && g->isConnector(); });
    if (!anyConnector)
        return graphics;
    const auto foundAmong = [&graphics](std::uint32_t tag) {
        return std::any_of(graphics.begin(), graphics.end(),
                           [tag](const std::shared_ptr<CLVGraphic> &g) { return g && g->graphicWithTag(tag); });
    };
    GroupingList kept;
    kept.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        const auto *role = roleOf<ConnectionTargetRole>(graphic.get());
        if (graphic->isConnector() && role && !isTextLinkPath(*graphic) && !hangsByOneEnd(graphic->graphicClass())) {
            const ConnectionTargetEnds ends = role->connectionTargetEnds();
            const ConnectionTargetInfo start = ends.loadTargetInfo(ConnectionTargetEnds::kSourceSpot);
            const ConnectionTargetInfo end = ends.loadTargetInfo(ConnectionTargetEnds::kDestinationSpot);
            // An index of -1 is how an end says that nothing is attached to it. The tags are
            // compared only once both ends are known to be attached.
            const bool startAttached = start.index != -1;
            const bool endAttached = end.index != -1;
            // A connector joined to a graphic left outside would dangle inside the compound.
            if (startAttached != endAttached)
                continue;
            if (startAttached && !(foundAmong(start.graphicTag) && foundAmong(end.graphicTag)))
                continue;
        }
        kept.push_back(graphic);
    }
    return kept;
}

// Foretells the place for the compound once the graphics in removing have left, so it must be
// called while they are still in the layer. Each one on the key's layer with a smaller index than
// the key lowers the result by one: a key at 5 with others at 1, 3 and 7 gives 5 - 2 = 3. A key
// that is off the active layer, or in no layer, gives 0.
Index predictInsertIndex(const CanvasContext &canvas, const CLVGraphic &key, const GroupingList &removing)
{
    const CLVLayer *layer = key.graphicLayer();
    const CLVDocument *document = canvas.document();
    if (!document || !layer || layer != document->activeLayer())
        return 0;
    Index index = key.graphicLayerIndex();
    if (index == kNotFound || index <= 0)
        return 0;
    const Index keyIndex = index;
    for (const std::shared_ptr<CLVGraphic> &graphic : removing) {
        if (index == 0)
            break;
        // Compared with the key's original index, not the shrinking one. With the key at 5 and
        // others at 3 and 4, the running value would drop to 4 after the first and then miss the
        // graphic at 4.
        if (graphic && graphic.get() != &key && graphic->graphicLayer() == layer && graphic->graphicLayerIndex() != kNotFound
            && graphic->graphicLayerIndex() < keyIndex)
            --index;
    }
    return index;
}

// --- connection records -------------------------------------------------------------------------------

namespace {

// Takes each connector's whole property list, not just its ends. buildGroup calls it before the
// build and again after it, so that undo and redo each have the state they must return to.
PlistArray prepConnectionsForGroupBuild(const GroupingList &graphics)
{
    PlistArray records;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic && graphic->isConnector())
            records.append(PlistValue(graphic->propertyListRepresentation()));
    }
    return records;
}

// Looks from the members outward, for connectors that touch a member but are not in the list
// themselves. Connectors inside the list are covered by prepConnectionsForGroupBuild.
PlistArray prepConnectionsToForGroupBuild(const GroupingList &graphics)
{
    PlistArray marks;
    std::vector<std::pair<const CLVGraphic *, const CLVGraphic *>> seen;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        for (const std::shared_ptr<CLVGraphic> &connected : graphic->connectedGraphics()) {
            if (!connected || !connected->isConnector() || listHolds(graphics, connected.get()))
                continue;
            // Connector and graphic together are the key. A connector with both ends on one member
            // gives one mark; one that joins members A and B gives two, one for each.
            const std::pair<const CLVGraphic *, const CLVGraphic *> pair{connected.get(), graphic.get()};
            if (std::find(seen.begin(), seen.end(), pair) != seen.end())
                continue;
            seen.push_back(pair);
            marks.append(markOf(*connected, *graphic));
        }
    }
    return marks;
}

// The marks name the group itself as the graphic, so they can be applied only while the group is
// in the document, that is, after undo has put it back.
PlistArray prepConnectionsForUngroup(CLVGroup &group)
{
    PlistArray marks;
    if (const std::optional<GroupingList> connectors = group.connectedConnectors()) {
        for (const std::shared_ptr<CLVGraphic> &connector : *connectors) {
            if (connector)
                marks.append(markOf(*connector, group));
        }
    }
    return marks;
}

// The handler holds the graphics by shared pointer, so they live as long as the undo step does,
// even while they are out of the document.
void recordConnectionsBeforeGroupBuild(CanvasContext &canvas, const PlistArray &records, const GroupingList &restoring)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    registerCanvasUndo(document->undoManager(), document, canvas,
                       [records, restoring](CanvasContext &live) {
                           restoreConnectionsAfterGroupUndo(live, records, restoring);
                       });
}

void restoreConnectionsAfterGroupUndo(CanvasContext &canvas, const PlistArray &records, const GroupingList &restoring)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    // A text link that touches a restored graphic need not be in the list itself. When a restored
    // graphic takes links, the visible layers are therefore searched for link paths too; those in
    // the list are passed over, as the loop below handles them.
    const bool anyLinks = std::any_of(restoring.begin(), restoring.end(),
                                      [](const std::shared_ptr<CLVGraphic> &g) { return g && takesTextLinks(*g); });
    if (anyLinks) {
        for (const std::shared_ptr<CLVGraphic> &graphic : document->graphicsForVisibleLayersIncludeGuides(false)) {
            if (!graphic || !isTextLinkPath(*graphic) || listHolds(restoring, graphic.get()))
                continue;
            if (auto *held = graphic->role<ConnectionRecordsRole>())
                held->restoreConnectionsWithConnectorDicts(records);
        }
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : restoring) {
        if (auto *held = roleOf<ConnectionRecordsRole>(graphic.get()))
            held->restoreConnectionsWithConnectorDicts(records);
    }
    // Registered while an undo runs, this becomes the redo, and during a redo the next undo.
    // Without it the chain would end after one step.
    recordConnectionsBeforeGroupBuild(canvas, records, restoring);
}

void recordConnectionsToBeforeGroupBuild(CanvasContext &canvas, const PlistArray &marks)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    registerCanvasUndo(document->undoManager(), document, canvas,
                       [marks](CanvasContext &live) { restoreConnectionsToAfterGroupUndo(live, marks); });
}

// A mark is skipped when its connector or its graphic is not found, or when the connector has no
// records role. buildGroup registers this before the members leave their layers, and undo runs
// registrations backwards, so the members are in the document again by the time it runs.
void restoreConnectionsToAfterGroupUndo(CanvasContext &canvas, const PlistArray &marks)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    GroupingTagLookup lookup(*document);
    for (const ConnectionMark &mark : readMarks(marks)) {
        CLVGraphic *connector = lookup.find(mark.connector);
        CLVGraphic *graphic = lookup.find(mark.graphic);
        auto *held = roleOf<ConnectionRecordsRole>(connector);
        if (held && graphic)
            held->restoreConnectionsToGraphicWithTag(graphic->graphicTag(), mark.target, true);
    }
    recordConnectionsToBeforeGroupBuild(canvas, marks);
}

void recordConnectionsToBeforeUnGroup(CanvasContext &canvas, const PlistArray &marks)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    registerCanvasUndo(document->undoManager(), document, canvas,
                       [marks](CanvasContext &live) { restoreConnectionsToAfterUngroupUndo(live, marks); });
}

void restoreConnectionsToAfterUngroupUndo(CanvasContext &canvas, const PlistArray &marks)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    GroupingTagLookup lookup(*document);
    std::unordered_set<const CLVGraphic *> emptied;
    for (const ConnectionMark &mark : readMarks(marks)) {
        CLVGraphic *graphic = lookup.find(mark.graphic);
        if (!graphic)
            continue;
        // The group's registry is rebuilt from the marks alone.
        if (emptied.insert(graphic).second)
            graphic->CLVGraphic::deleteConnections();
        // The group is given the connector's tag rather than the connector, so no lookup of the
        // connector is needed here.
        if (auto *group = CLVGroup::asGroup(graphic))
            group->restoreRegisteredConnectionsAfterUngroupUndoConnector(mark.connector, mark.target);
    }
    recordConnectionsToBeforeUnGroup(canvas, marks);
}

// Reads the marks off the members as they stand after the ungroup and changes no connection
// itself. Without marks no undo is registered. What connectedMarks returns must have the layout of
// markOf, since readMarks takes it apart later.
void recordConnectionsToAfterUnGroup(CanvasContext &canvas, const GroupingList &members)
{
    PlistArray marks;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (!member || member->connectedGraphics().empty())
            continue;
        if (const std::optional<PlistArray> memberMarks = member->connectedMarks()) {
            for (const PlistValue &mark : *memberMarks)
                marks.append(mark);
        }
    }
    if (marks.isEmpty() || !canvas.document())
        return;
    restoreConnectionsToAfterUngroupUndoRedo(canvas, marks);
}

// Only registers; the work is in restoreConnectionsToAfterUngroup. It is the last registration
// made for a compound being taken apart, so it runs first on undo and last on redo, when the
// members are back in the document.
void restoreConnectionsToAfterUngroupUndoRedo(CanvasContext &canvas, const PlistArray &marks)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    registerCanvasUndo(document->undoManager(), document, canvas,
                       [marks](CanvasContext &live) { restoreConnectionsToAfterUngroup(live, marks); });
}

void restoreConnectionsToAfterUngroup(CanvasContext &canvas, const PlistArray &marks)
{
    CLVDocument *document = canvas.document();
    if (!document)
        return;
    GroupingTagLookup lookup(*document);
    std::unordered_set<const CLVGraphic *> emptied;
    for (const ConnectionMark &mark : readMarks(marks)) {
        CLVGraphic *graphic = lookup.find(mark.graphic);
        CLVGraphic *connector = lookup.find(mark.connector);
        // Both graphics must be found, and this is tested before the emptying: a graphic none of
        // whose connectors can be found keeps the connections it has.
        if (!graphic || !connector)
            continue;
        if (emptied.insert(graphic).second)
            graphic->CLVGraphic::deleteConnections();
        // The two sides are set separately: the graphic registers the connector, then the
        // connector takes its target dictionary back.
        graphic->registerConnectionFromGraphic(connector->shared_from_this());
        if (auto *held = connector->role<ConnectionRecordsRole>())
            held->restoreConnectionsToGraphic(graphic, mark.target, false);
    }
    restoreConnectionsToAfterUngroupUndoRedo(canvas, marks);
}

// Covers the text links outside the list that touch a member. Each is returned once, and the
// caller must hand the result to flipOffAllowToDangle on success and failure alike, or the links
// keep the flag.
GroupingList flipOnAllowToDangle(const GroupingList &graphics)
{
    GroupingList dangling;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !takesTextLinks(*graphic))
            continue;
        for (const std::shared_ptr<CLVGraphic> &connected : graphic->connectedGraphics()) {
            if (connected && isTextLinkPath(*connected) && !listHolds(graphics, connected.get())
                && !listHolds(dangling, connected.get())) {
                setDangle(connected, true);
                dangling.push_back(connected);
            }
        }
    }
    return dangling;
}

void flipOffAllowToDangle(const GroupingList &connectors)
{
    for (const std::shared_ptr<CLVGraphic> &connector : connectors)
        setDangle(connector, false);
}

} // namespace

// --- building -----------------------------------------------------------------------------------------

bool buildGroup(CanvasCommandFrame &frame, const std::shared_ptr<CLVGroup> &compound, GroupAcceptor acceptor)
{
    CanvasContext &canvas = frame.canvas();
    if (!frame.hasDocument() || !compound)
        return false;
    CLVDocument &document = frame.document();
    const std::int32_t groupEdit = document.groupEdit();
    const GroupingList arranged = arrangeTextLinkConnectors(canvas);
    const GroupingList members = cleanDanglingConnectors(arranged);
    if (members.empty())
        return false;
    // The last member fixes where the compound goes. It is also the last one the loop below
    // visits, which activates its layer, and predictInsertIndex gives a real position only for a
    // key on the active layer.
    const std::shared_ptr<CLVGraphic> key = members.back();
    // The connections are read before any member enters the compound, because this is the state
    // that undo must bring back.
    const PlistArray connectorRecords = prepConnectionsForGroupBuild(members);
    const PlistArray outsideMarks = prepConnectionsToForGroupBuild(members);
    const GroupingList dangling = flipOnAllowToDangle(members);

    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Registered ahead of the removal: undo goes backwards, so these records are applied after the
    // members have returned to their layers.
    if (!connectorRecords.isEmpty())
        recordConnectionsBeforeGroupBuild(canvas, connectorRecords, members);
    if (!outsideMarks.isEmpty())
        recordConnectionsToBeforeGroupBuild(canvas, outsideMarks);

    canvas.clearSelection();
    invalidateGroupingWithRedo(canvas, document.selectedBoundsForGraphics(members));

    GroupingList taken;
    for (const std::shared_ptr<CLVGraphic> &graphic : members) {
        frame.activateLayerOf(*graphic);
        // A null acceptor lets any graphic try. Those the compound takes are listed in taken, and
        // only they are removed below; a refused graphic stays where it is.
        if (!acceptor || (graphic.get()->*acceptor)())
            compound->groupAddGraphic(graphic, &taken);
    }
    if (taken.empty()) {
        // Every graphic refused: nothing changes but the selection, which comes back.
        frame.releaseSyncs();
        frame.restoreLayers();
        canvas.selectGraphics(members);
        flipOffAllowToDangle(dangling);
        return false;
    }
    // Must come before removeGraphics, since it reads the layer indexes of graphics that are still
    // in place.
    const Index index = predictInsertIndex(canvas, *key, taken);
    removeGraphics(canvas, taken);
    document.insertGraphic(compound, index);
    compound->assignGroupEdit(groupEdit);
    compound->setGroupEditInEffect(groupEdit);
    frame.releaseSyncs();

    compound->didChange();
    compound->attachConnectedGroupGraphics();
    compound->reinstateTextLinks();
    // The bounds are dropped after the connectors and links have been attached, so that the
    // rectangle repainted next reflects them.
    compound->invalidateBounds();
    invalidateGroupingWithRedo(canvas, compound->selectedBounds());

    frame.restoreLayers();
    canvas.selectGraphic(compound);
    frame.postSelectionDidChange();
    // A second record, of the connectors as they are inside the compound, with the compound as the
    // graphic to restore. Being registered late, it runs on redo after the compound is back in the
    // document, just as the first record runs on undo after the members are.
    if (!connectorRecords.isEmpty())
        recordConnectionsBeforeGroupBuild(canvas, prepConnectionsForGroupBuild(members), {compound});
    flipOffAllowToDangle(dangling);
    return true;
}

namespace {

// The object passed in settles what sort of compound results, and the acceptor which graphics may
// enter it. One frame covers both the build and the naming of the step.
void buildGroupCommand(CanvasContext &canvas, const std::shared_ptr<CLVGroup> &compound, GroupAcceptor acceptor,
                       const char *stepName)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    (void)buildGroup(frame, compound, acceptor);
    frame.nameStep(stepName);
}

} // namespace

void groupGraphicsAction(CanvasContext &canvas)
{
    buildGroupCommand(canvas, std::make_shared<CLVGroup>(), nullptr, "Group");
}

// Differs from plain grouping only in the class of the compound; the step carries the same name.
void bindGraphicsAction(CanvasContext &canvas)
{
    buildGroupCommand(canvas, std::make_shared<CLVBindGroup>(), nullptr, "Group");
}

void joinGraphics(CanvasContext &canvas)
{
    buildGroupCommand(canvas, std::make_shared<CLVJoin>(), &CLVGraphic::acceptsJoin, "Join");
}

// Welding has no test of its own: a graphic may enter if it accepts joining.
void weldGraphics(CanvasContext &canvas)
{
    buildGroupCommand(canvas, std::make_shared<CLVWeld>(), &CLVGraphic::acceptsJoin, "Weld");
}

// The builder sees the selection before buildGroup clears it. Without a builder, or when it
// returns no blend, the command ends with a beep before anything is grouped and names no step.
void blendGraphicsAction(CanvasContext &canvas)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    BlendGroupBuilder *builder = canvas.services().blendGroups;
    std::shared_ptr<CLVGroup> blend = builder ? builder->makeBlendGroup(canvas.orderedSelectedGraphics()) : nullptr;
    if (!blend) {
        canvasBeep();
        return;
    }
    // Finishing waits until the blend is in the document and is left out when the build fails. A
    // blend exists only if there was a builder, so the pointer needs no second test.
    if (buildGroup(frame, blend, &CLVGraphic::acceptsBlend))
        builder->finishBlendGroup(*blend, 1);
    frame.nameStep("Blend");
}

// --- crop and frame -------------------------------------------------------------------------------------

namespace {

// Adds the graphic to the compound on its own layer and takes it out of the layer.
void addCropMember(CanvasCommandFrame &frame, CLVCrop &crop, const std::shared_ptr<CLVGraphic> &graphic)
{
    // One graphic at a time, so that each is added and removed while its own layer is the active
    // one. If the crop refuses it, taken stays empty and the graphic is not removed.
    frame.activateLayerOf(*graphic);
    GroupingList taken;
    crop.groupAddGraphic(graphic, &taken);
    removeGraphics(frame.canvas(), taken);
}

// framing: the same compound as a frame, whose frame path is the last graphic but the clip;
// none for a plain crop.
void buildCrop(CanvasContext &canvas, const std::shared_ptr<CLVCrop> &crop, CLVFrame *framing)
{
    const bool framed = framing != nullptr;
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument())
        return;
    const GroupingList graphics = frame.orderedSelection();
    if (graphics.size() < 2)
        return;
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    canvas.clearSelection();
    // Parts go by position from the end: the last graphic is the clip and, for a frame, the one
    // before it is the frame path. Five graphics give four contents when cropping and three when
    // framing; two give none when framing. The size test above keeps this unsigned subtraction
    // from wrapping.
    const std::size_t contentCount = graphics.size() - (framed ? 2 : 1);
    for (std::size_t i = 0; i < contentCount; ++i)
        addCropMember(frame, *crop, graphics[i]);
    if (framed) {
        const std::shared_ptr<CLVGraphic> &framePath = graphics[graphics.size() - 2];
        framing->setFramePathTagString(framePath->graphicTagString_Required());
        addCropMember(frame, *crop, framePath);
    }
    const std::shared_ptr<CLVGraphic> &cropPath = graphics.back();
    frame.activateLayerOf(*cropPath);
    GroupingList taken;
    crop->groupAddGraphic(cropPath, &taken);
    crop->setCropPathID(cropPath->graphicTagString_Required());
    // Read after the contents have left their layers and before the clip leaves its own, so the
    // index needs no correction of the kind predictInsertIndex makes.
    const Index index = cropPath->graphicLayerIndex();
    removeGraphics(frame.canvas(), taken);
    if (index != kNotFound)
        frame.document().insertGraphic(crop, index);
    frame.restoreLayers();
    frame.releaseSyncs();
    crop->didChange();
    canvas.selectGraphic(crop);
    frame.nameStep(framed ? "Frame" : "Crop");
}

} // namespace

void cropGraphics(CanvasContext &canvas)
{
    buildCrop(canvas, std::make_shared<CLVCrop>(), nullptr);
}

// Both arguments point to the same object: the shared pointer owns it as a crop, and the plain one
// gives buildCrop access to the frame path setter.
void frameGraphics(CanvasContext &canvas)
{
    const auto framing = std::make_shared<CLVFrame>();
    buildCrop(canvas, framing, framing.get());
}

// --- taking apart ---------------------------------------------------------------------------------------

namespace {

// Called once after the loop, however many groups stayed whole. Without a controller there is
// nobody to show the message, and the groups are kept all the same.
void sayGroupKeptForOpacity(CLVDocument &document)
{
    DocumentControllerHost *controller = document.graphicController();
    if (!controller)
        return;
    controller->presentError(CLVError(
        CLVErrorCode::Exception, clvLocalizedString(QStringLiteral("The group was not taken apart.")),
        clvLocalizedString(QStringLiteral("The group is drawn at an opacity of its own, and its members overlap or "
                                          "paint over themselves: apart, they would not look as they do now.")),
        clvLocalizedString(QStringLiteral("Set the group's opacity to 100 % first, or take apart a group whose "
                                          "members do not overlap."))));
}

} // namespace

void callUngroupGraphics(CanvasCommandFrame &frame)
{
    if (!frame.hasDocument())
        return;
    CanvasContext &canvas = frame.canvas();
    CLVDocument &document = frame.document();
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Taken before the selection is cleared, then split in two: groups to take apart, and other
    // graphics, which are simply selected again at the end.
    const GroupingList ordered = frame.orderedSelection();
    std::vector<std::shared_ptr<CLVGroup>> compounds;
    GroupingList reselect;
    for (const std::shared_ptr<CLVGraphic> &graphic : ordered) {
        if (auto group = CLVGroup::asGroup(graphic))
            compounds.push_back(std::move(group));
        else if (graphic)
            reselect.push_back(graphic);
    }
    canvas.clearSelection();
    bool keptForOpacity = false;
    // Goes from the last compound to the first. Each index is read when its turn comes, so it
    // still holds after an earlier turn has put several members in one compound's place.
    for (auto it = compounds.rbegin(); it != compounds.rend(); ++it) {
        const std::shared_ptr<CLVGroup> &compound = *it;
        // A compound in no layer has no position to hand on to its members.
        if (!compound->graphicLayer() || compound->graphicLayerIndex() == kNotFound)
            continue;
        // A faded group whose members would not show as they did apart stays whole.
        if (!groupOpacityFoldsIntoMembers(*compound)) {
            keptForOpacity = true;
            reselect.push_back(compound);
            continue;
        }
        // The opacity moves into the members while the group still holds them, with the undo
        // manager passed along so that the change can be undone with the rest.
        foldGroupOpacityIntoMembers(*compound, &document.undoManager());
        const bool moveLocks = velloran::setMoveConnectionLocksWithGraphics({compound});
        // Read before disconnectConnectedGroupGraphics runs below, while the compound still has
        // its connectors. The undo registered from these marks also precedes the removal, so it is
        // applied once the compound is back in the document.
        const PlistArray marks = prepConnectionsForUngroup(*compound);
        invalidateGroupingWithRedo(canvas, compound->selectedBounds());
        if (!marks.isEmpty())
            recordConnectionsToBeforeUnGroup(canvas, marks);
        const std::optional<GroupingList> dangling = compound->flipOnAllowToDangle();
        frame.activateLayerOf(*compound);

        // A copy of the list, because the members are still needed after the compound has left the
        // document.
        const GroupingList members = compound->groupArray();
        // Exactly a free-transform group hands its turn to its members (not the pivot group built on it).
        const auto *mode = compound->role<InteractiveModeRole>();
        const bool freeTransform = mode && mode->interactiveMode() == InteractiveGroupMode::FreeTransform;
        for (const std::shared_ptr<CLVGraphic> &member : members) {
            reselect.push_back(member);
            if (auto *memberGroup = CLVGroup::asGroup(member.get()))
                memberGroup->assignGroupEdit(memberGroup->groupEdit());
            if (freeTransform && member->acceptsRotationAttribute())
                member->swapWithUndoRotationRadians(compound->rotationRadians(), member->rotationRadians());
        }
        // Removal and insertion share this index, so the members take over the compound's place:
        // for a compound at 4, its members go in at 4.
        const Index index = compound->graphicLayerIndex();
        compound->disconnectConnectedGroupGraphics();
        document.removePreparedGraphics({compound}, index);
        document.insertPreparedGraphics(members, index);
        if (dangling)
            flipOffAllowToDangle(*dangling);
        invalidateGroupingWithRedo(canvas, document.selectedBoundsForGraphics(members));
        // Waits until the members are in the document, because the repair candidates are drawn
        // from the document's graphics. The locks were set through the compound and are cleared
        // through the members that replaced it.
        if (moveLocks) {
            velloran::clearMoveConnectionLocksWithGraphics(members);
            ConnectionRepairCandidates candidates(
                [&document] { return document.graphicsForSelectionCheckIncludeGuides(false); }, kConnectionRepairMargin);
            for (const std::shared_ptr<CLVGraphic> &member : members) {
                if (auto *upkeep = member->role<ConnectionUpkeepRole>())
                    upkeep->makeConnectionsConsistent(candidates);
            }
        }
        // Records the state for redo. It comes after the repair above, which may still change the
        // members' connections.
        if (!marks.isEmpty())
            recordConnectionsToAfterUnGroup(canvas, members);
    }
    frame.restoreLayers();
    canvas.selectGraphics(reselect);
    // When this runs for a menu command, ungroupCommand names the step again afterwards with that
    // command's own words.
    frame.nameStep("Ungroup");
    frame.releaseSyncs();
    // A caller may still be holding the syncs after this frame has released its own hold; the
    // layers drawer and the notification are then left alone here.
    if (!canvas.commandServices().syncsHeldOff()) {
        frame.syncLayersDrawer();
        frame.postSelectionDidChange();
    }
    canvas.commandServices().queueUpdateOnScreenGraphics();
    if (keptForOpacity)
        sayGroupKeptForOpacity(document);
}

namespace {

// The commands below all come through here and differ only in the step name; callUngroupGraphics
// takes apart whatever groups are selected. An empty selection returns before a step is named.
void ungroupCommand(CanvasContext &canvas, const char *stepName)
{
    CanvasCommandFrame frame(canvas);
    if (!frame.hasDocument() || canvas.orderedSelectedGraphics().empty())
        return;
    callUngroupGraphics(frame);
    frame.nameStep(stepName);
}

} // namespace

void unGroupGraphicsAction(CanvasContext &canvas)
{
    ungroupCommand(canvas, "Ungroup");
}

void unblendGraphicsAction(CanvasContext &canvas)
{
    ungroupCommand(canvas, "Unblend");
}

void unjoinGraphics(CanvasContext &canvas)
{
    ungroupCommand(canvas, "Unjoin");
}

void unweldGraphics(CanvasContext &canvas)
{
    ungroupCommand(canvas, "Unweld");
}

void uncropGraphics(CanvasContext &canvas)
{
    ungroupCommand(canvas, "Remove Crop");
}

void unframeGraphics(CanvasContext &canvas)
{
    ungroupCommand(canvas, "Remove Frame");
}

// --- what the menus ask ---------------------------------------------------------------------------------

bool canEnableGroup(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    if (selection.size() < 2)
        return false;
    const CLVDocument *document = canvas.document();
    const Index mode = document ? Index(document->layerSelect()) : 0;
    // In the other modes a selection may span layers, so two selected graphics are enough. Without
    // a document the mode counts as 0 and falls under the same rule.
    if (mode != kSelectOthersMode && mode != kSelectAllMode)
        return true;
    const CLVLayer *layer = selection.front()->graphicLayer();
    return std::all_of(selection.begin(), selection.end(),
                       [layer](const std::shared_ptr<CLVGraphic> &g) { return g && g->graphicLayer() == layer; });
}

// Two graphics must accept joining, but all must have the path role. Three paths of which one
// refuses joining still pass, and buildGroup leaves the refusing one out of a join; a single
// graphic without the role turns the command off.
bool canEnableJoinOrBlend(const CanvasContext &canvas)
{
    if (!canEnableGroup(canvas))
        return false;
    const auto selection = canvas.selectedGraphics();
    const Index joinable = std::count_if(selection.begin(), selection.end(),
                                         [](const std::shared_ptr<CLVGraphic> &g) { return g && g->acceptsJoin(); });
    const bool allPaths = std::all_of(selection.begin(), selection.end(), [](const std::shared_ptr<CLVGraphic> &g) {
        return g && g->role<DrawingPathRole>();
    });
    return joinable >= 2 && allPaths;
}

// Measures how far the centres spread, not the graphics' bounds, and asks for more than the
// minimum both across and down. Centres at (10, 20) and (40, 20) spread 30 by 0 and fail; with the
// second at (40, 21) they spread 30 by 1 and pass.
bool canEnableBind(const CanvasContext &canvas)
{
    if (!canEnableGroup(canvas))
        return false;
    const auto selection = canvas.selectedGraphics();
    double left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const std::shared_ptr<CLVGraphic> &graphic : selection) {
        const Point centre = graphic->nativeCenterGraphic();
        if (first) {
            // The first centre sets all four sides. Starting from the zeros above would pull the
            // origin into the box and make the spread too large.
            left = right = centre.x;
            top = bottom = centre.y;
            first = false;
            continue;
        }
        left = std::min(left, centre.x);
        right = std::max(right, centre.x);
        top = std::min(top, centre.y);
        bottom = std::max(bottom, centre.y);
    }
    return right - left > kBindMinimumExtent && bottom - top > kBindMinimumExtent;
}

// One group is enough, since callUngroupGraphics picks the groups out of a mixed selection and
// keeps the rest selected.
bool anySelectedIsGroup(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const std::shared_ptr<CLVGraphic> &g) { return CLVGroup::asGroup(g.get()); });
}

bool anySelectedIsBlend(const CanvasContext &canvas)
{
    const auto selection = canvas.selectedGraphics();
    return std::any_of(selection.begin(), selection.end(), [](const std::shared_ptr<CLVGraphic> &g) {
        return CLVBlend::asBlend(g.get()) != nullptr;
    });
}

} // namespace velloran
