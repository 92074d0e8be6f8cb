// Grouping and ungrouping. A compound takes over the connections of its members while it exists
// and hands them back when it is taken apart; the connection records kept on the undo manager make
// connectors come back exactly as they were through undo and redo. Every record operation
// registers its restore, and every restore registers its record again, so that each undo and each
// redo leaves the inverse in place.
#include "canvas/CLVDocumentView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/commands/BlendGroupBuilder.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/tools/CanvasBeep.h"
#include "canvas/tracking/CanvasMovePrimitives.h"
#include "canvas/duplicate/DeleteCommands.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/group/CLVBindGroup.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVJoin.h"
#include "model/group/CLVWeld.h"
#include "model/group/GroupConnectorRoles.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/ConnectionRecordsRole.h"
#include "model/roles/ConnectionUpkeepRole.h"

#include <QPointer>

#include <algorithm>
#include <unordered_set>

namespace velloran {

namespace {

using GroupingList = CLVDocumentView::GraphicList;

// Turns the selection into a compound graphic and takes compounds apart, keeping connectors
// attached throughout. A build filters the selection, notes the connections, moves the accepted
// graphics from their layers into the compound and inserts that in their place; ungrouping notes
// the compound's connections and puts its members back at its index. Connections are noted as
// property lists and tag marks, which undo steps carry and later resolve against the document. The
// order matters: notes on the old state are taken before graphics move, and notes on the new state
// after.
constexpr char kReportDimensionClassName[] = "CLVReportDimension";
constexpr char kBlendClassName[] = "CLVBlend";
// The geometry a bound group needs before binding means anything.
constexpr double kBindMinimumExtent = 0.05;
// With more than this many graphics a selection's layers are not all compared.
constexpr Index kSelectOthersMode = 4;
// Both values are compared with the document's layerSelect() in canEnableGroup, where either one
// requires the whole selection to lie on a single layer.
constexpr Index kSelectAllMode = 5;

bool isTextLinkPath(const CLVGraphic &graphic)
{
    return graphic.isKindOfClassNamed(kCLVTextLinkPathClassName);
}

bool takesTextLinks(const CLVGraphic &graphic)
{
    return graphic.acceptsTextLink() && graphic.allowTextLink();
}

// Gives an empty list both for a graphic without the role and for one that refuses text links, so
// callers can loop over the result without a check.
GroupingList linkedTextConnectorsOf(CLVGraphic &graphic)
{
    auto *target = graphic.role<CLVTextLinkTarget>();
    return target && takesTextLinks(graphic) ? target->linkedTextConnectors() : GroupingList{};
}

std::shared_ptr<CLVGraphic> connectorEnd(const CLVGraphic &connector, Index spot)
{
    const auto *role = connector.role<ConnectionTargetRole>();
    return role ? role->connectionTargetEnds().targetGraphicForSpot(spot) : nullptr;
}

// Compares by identity, and a null pointer is never held, even by a list with null entries.
bool listHolds(const GroupingList &graphics, const CLVGraphic *graphic)
{
    return graphic && std::any_of(graphics.begin(), graphics.end(),
                                  [graphic](const std::shared_ptr<CLVGraphic> &g) { return g.get() == graphic; });
}

// A free end comes back as null, which listHolds rejects, so a link attached at one end only fails
// this test.
bool bothEndsIn(const CLVGraphic &connector, const GroupingList &graphics)
{
    const std::shared_ptr<CLVGraphic> start = connectorEnd(connector, ConnectionTargetEnds::kSourceSpot);
    const std::shared_ptr<CLVGraphic> end = connectorEnd(connector, ConnectionTargetEnds::kDestinationSpot);
    return listHolds(graphics, start.get()) && listHolds(graphics, end.get());
}

void setDangle(const std::shared_ptr<CLVGraphic> &connector, bool flag)
{
    if (auto *role = roleOf<TextLinkDangleRole>(connector.get()))
        role->setAllowToDangle(flag);
}

// A mark is an array read back by position in readMarks: connector tag, graphic tag, then the
// connector's target description. The description is an empty dictionary when the connector has no
// connector role, so the array still has its three entries.
PlistValue markOf(CLVGraphic &connector, CLVGraphic &graphic)
{
    const auto *role = connector.role<ConnectorRole>();
    PlistArray mark;
    mark.append(PlistValue::string(connector.graphicTagString_Required()));
    mark.append(PlistValue::string(graphic.graphicTagString_Required()));
    mark.append(PlistValue(role ? role->connectionTargetPropertyListRepresentation() : PlistDictionary{}));
    return PlistValue(std::move(mark));
}

// Holds tags instead of pointers, so a mark neither keeps a graphic alive nor dangles after one is
// gone. The graphics are looked up when a restore runs.
struct ConnectionMark {
    QString connector;
    QString graphic;
    PlistDictionary target;
};

std::vector<ConnectionMark> readMarks(const PlistArray &marks)
{
    std::vector<ConnectionMark> read;
    read.reserve(std::size_t(marks.count()));
    for (const PlistValue &value : marks) {
        // Anything that is not an array of at least three entries is skipped, since the positions
        // below would not exist. Further entries are ignored.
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
    explicit GroupingTagLookup(CLVDocument &document) : document_(document) {}
    CLVGraphic *find(const QString &tagString)
    {
        for (const auto &[known, graphic] : found_) {
            if (known == tagString)
                return graphic;
        }
        CLVGraphic *graphic = document_.graphicWithTagString(tagString);
        // A failed search is stored as null too, so a tag missing from the document costs one
        // search however many marks name it.
        found_.emplace_back(tagString, graphic);
        return graphic;
    }

private:
    CLVDocument &document_;
    // The pointers do not own their graphics, so a lookup must not outlive the pass it was made
    // for. Each restore makes its own as a local.
    std::vector<std::pair<QString, CLVGraphic *>> found_;
};

} // namespace

// --- the selection for a build ----------------------------------------------------------------------

CLVDocumentView::GraphicList CLVDocumentView::arrangeTextLinkConnectors()
{
    // The selection's list is only borrowed here, but the method returns a copy, which is what
    // lets buildGroup clear the selection and go on using the result.
    const GraphicList &ordered = selection_.orderedSelectedGraphics();
    const bool anyLinks = std::any_of(ordered.begin(), ordered.end(), [](const std::shared_ptr<CLVGraphic> &graphic) {
        return graphic && (isTextLinkPath(*graphic) || !linkedTextConnectorsOf(*graphic).empty());
    });
    if (!anyLinks)
        return ordered;
    GraphicList arranged;
    arranged.reserve(ordered.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : ordered) {
        // A selected text link stays only if both of its ends are selected as well. Other graphics
        // keep their order.
        if (graphic && (!isTextLinkPath(*graphic) || bothEndsIn(*graphic, ordered)))
            arranged.push_back(graphic);
    }
    // The count is fixed before the loop because the loop appends to the same list. The links it
    // adds are therefore not searched for links of their own, and access by index stays valid when
    // the vector reallocates.
    const std::size_t members = arranged.size();
    for (std::size_t i = 0; i < members; ++i) {
        for (const std::shared_ptr<CLVGraphic> &link : linkedTextConnectorsOf(*arranged[i])) {
            // A link is reached from the graphics at its ends, so it can turn up more than once;
            // the check against the growing list keeps it from being added twice.
            if (!link || listHolds(arranged, link.get()) || !bothEndsIn(*link, arranged))
                continue;
            setDangle(link, true);
            arranged.push_back(link);
        }
    }
    return arranged;
}

CLVDocumentView::GraphicList CLVDocumentView::cleanDanglingConnectors(const GraphicList &graphics)
{
    const bool anyConnector = std::any_of(graphics.begin(), graphics.end(),
                                          [](const std::shared_ptr<CLVGraphic> &g) { return g && g->isConnector(); });
    if (!anyConnector)
        return graphics;
    const auto foundAmong = [&graphics](std::uint32_t tag) {
        // Asks each graphic for the tag through graphicWithTag instead of comparing the graphic's
        // own tag.
        return std::any_of(graphics.begin(), graphics.end(),
                           [tag](const std::shared_ptr<CLVGraphic> &g) { return g && g->graphicWithTag(tag); });
    };
    GraphicList kept;
    kept.reserve(graphics.size());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        const auto *role = roleOf<ConnectionTargetRole>(graphic.get());
        // Text links and report dimensions bypass the end test and are kept as they are. For text
        // links, arrangeTextLinkConnectors has already looked at the ends.
        if (graphic->isConnector() && role && !isTextLinkPath(*graphic)
            && !graphic->isKindOfClassNamed(kReportDimensionClassName)) {
            const ConnectionTargetEnds ends = role->connectionTargetEnds();
            const ConnectionTargetInfo start = ends.loadTargetInfo(ConnectionTargetEnds::kSourceSpot);
            const ConnectionTargetInfo end = ends.loadTargetInfo(ConnectionTargetEnds::kDestinationSpot);
            // An index of -1 marks a free end. With a start index of 2 and an end index of -1 the
            // connector is dropped; with -1 at both ends it is attached to nothing and stays.
            const bool startAttached = start.index != -1;
            const bool endAttached = end.index != -1;
            // A connector joined to a graphic left outside would dangle inside the compound.
            if (startAttached != endAttached)
                continue;
            // The ends agree by now, so testing the start is enough to know that both are
            // attached. Both graphics must then be found in the list.
            if (startAttached && !(foundAmong(start.graphicTag) && foundAmong(end.graphicTag)))
                continue;
        }
        kept.push_back(graphic);
    }
    return kept;
}

Index CLVDocumentView::predictInsertIndex(const CLVGraphic &key, const GraphicList &removing) const
{
    const CLVLayer *layer = key.graphicLayer();
    // The index has meaning only within the active layer. A key on another layer, or on none,
    // yields 0.
    if (!document_ || !layer || layer != document_->activeLayer())
        return 0;
    Index index = key.graphicLayerIndex();
    if (index == kNotFound || index <= 0)
        return 0;
    const Index keyIndex = index;
    // Each removed graphic below the key moves it down by one. With the key at 5 and removals at
    // 1, 4 and 7, the result is 3. The comparison uses the key's original index: against the
    // running value, the removal at 4 would be missed once the first had lowered it to 4.
    for (const std::shared_ptr<CLVGraphic> &graphic : removing) {
        if (index == 0)
            break;
        if (graphic && graphic.get() != &key && graphic->graphicLayer() == layer && graphic->graphicLayerIndex() != kNotFound
            && graphic->graphicLayerIndex() < keyIndex)
            --index;
    }
    return index;
}

// --- connection records -------------------------------------------------------------------------------

PlistArray CLVDocumentView::prepConnectionsForGroupBuild(const GraphicList &graphics)
{
    // Stores the full property list of each connector in the list, so the result is empty when
    // there is none, and buildGroup then registers no step for it.
    PlistArray records;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic && graphic->isConnector())
            records.append(PlistValue(graphic->propertyListRepresentation()));
    }
    return records;
}

PlistArray CLVDocumentView::prepConnectionsToForGroupBuild(const GraphicList &graphics)
{
    PlistArray marks;
    std::vector<std::pair<const CLVGraphic *, const CLVGraphic *>> seen;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        for (const std::shared_ptr<CLVGraphic> &connected : graphic->connectedGraphics()) {
            // Connectors inside the list are left out because prepConnectionsForGroupBuild covers
            // them. This list is for connectors that stay outside and point at a member.
            if (!connected || !connected->isConnector() || listHolds(graphics, connected.get()))
                continue;
            // The pair is the unit, not the connector: one that joins two members gets two marks,
            // while one listed twice by the same graphic gets a single mark.
            const std::pair<const CLVGraphic *, const CLVGraphic *> pair{connected.get(), graphic.get()};
            if (std::find(seen.begin(), seen.end(), pair) != seen.end())
                continue;
            seen.push_back(pair);
            marks.append(markOf(*connected, *graphic));
        }
    }
    return marks;
}

PlistArray CLVDocumentView::prepConnectionsForUngroup(CLVGroup &group)
{
    PlistArray marks;
    if (const std::optional<GraphicList> connectors = group.connectedConnectors()) {
        for (const std::shared_ptr<CLVGraphic> &connector : *connectors) {
            // The group itself is the graphic named in these marks, unlike in a build, where the
            // marks name the members.
            if (connector)
                marks.append(markOf(*connector, group));
        }
    }
    return marks;
}

void CLVDocumentView::recordConnectionsBeforeGroupBuild(const PlistArray &records, const GraphicList &restoring)
{
    if (!document_)
        return;
    // The step can remain on the undo manager after the view is destroyed. The guarded pointer is
    // then null and the step does nothing. The captured list shares ownership of its graphics, so
    // they live as long as the step does.
    const QPointer<CLVDocumentView> view(this);
    document_->undoManager().registerUndo(document_, [view, records, restoring] {
        if (view)
            view->restoreConnectionsAfterGroupUndo(records, restoring);
    });
}

void CLVDocumentView::restoreConnectionsAfterGroupUndo(const PlistArray &records, const GraphicList &restoring)
{
    if (!document_)
        return;
    const bool anyLinks = std::any_of(restoring.begin(), restoring.end(),
                                      [](const std::shared_ptr<CLVGraphic> &g) { return g && takesTextLinks(*g); });
    if (anyLinks) {
        // Text links that run to the restored graphics from elsewhere need the records too. Those
        // in the list itself are passed over here because the loop below reaches them, so none is
        // restored twice.
        for (const std::shared_ptr<CLVGraphic> &graphic : document_->graphicsForVisibleLayersIncludeGuides(false)) {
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
    recordConnectionsBeforeGroupBuild(records, restoring);
}

void CLVDocumentView::recordConnectionsToBeforeGroupBuild(const PlistArray &marks)
{
    if (!document_)
        return;
    const QPointer<CLVDocumentView> view(this);
    // Only tags travel with this step, so it keeps no graphic alive, unlike the one for the
    // connector records.
    document_->undoManager().registerUndo(document_, [view, marks] {
        if (view)
            view->restoreConnectionsToAfterGroupUndo(marks);
    });
}

void CLVDocumentView::restoreConnectionsToAfterGroupUndo(const PlistArray &marks)
{
    if (!document_)
        return;
    GroupingTagLookup lookup(*document_);
    for (const ConnectionMark &mark : readMarks(marks)) {
        CLVGraphic *connector = lookup.find(mark.connector);
        CLVGraphic *graphic = lookup.find(mark.graphic);
        auto *held = roleOf<ConnectionRecordsRole>(connector);
        // A mark is passed over when either tag finds nothing or the connector cannot hold
        // records; the others are still restored.
        if (held && graphic)
            held->restoreConnectionsToGraphicWithTag(graphic->graphicTag(), mark.target, true);
    }
    // The complete set is registered again, including marks that found no graphic this time, so a
    // later undo or redo can still resolve them.
    recordConnectionsToBeforeGroupBuild(marks);
}

void CLVDocumentView::recordConnectionsToBeforeUnGroup(const PlistArray &marks)
{
    if (!document_)
        return;
    const QPointer<CLVDocumentView> view(this);
    document_->undoManager().registerUndo(document_, [view, marks] {
        if (view)
            view->restoreConnectionsToAfterUngroupUndo(marks);
    });
}

void CLVDocumentView::restoreConnectionsToAfterUngroupUndo(const PlistArray &marks)
{
    if (!document_)
        return;
    GroupingTagLookup lookup(*document_);
    // Remembers which graphics were already cleared. A group with three connectors appears in
    // three marks: it is cleared at the first, and clearing it again at the second would throw
    // away the connection just restored.
    std::unordered_set<const CLVGraphic *> emptied;
    for (const ConnectionMark &mark : readMarks(marks)) {
        CLVGraphic *graphic = lookup.find(mark.graphic);
        if (!graphic)
            continue;
        // The group's registry is rebuilt from the marks alone.
        if (emptied.insert(graphic).second)
            graphic->CLVGraphic::deleteConnections();
        // The connector is handed over as tag text without being looked up, so this mark is used
        // whether or not the document finds the connector now. A graphic that is not a group has
        // been cleared but gets nothing back here.
        if (auto *group = CLVGroup::asGroup(graphic))
            group->restoreRegisteredConnectionsAfterUngroupUndoConnector(mark.connector, mark.target);
    }
    recordConnectionsToBeforeUnGroup(marks);
}

void CLVDocumentView::recordConnectionsToAfterUnGroup(const GraphicList &members)
{
    PlistArray marks;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (!member || member->connectedGraphics().empty())
            continue;
        // These marks must have the same three positions that markOf writes, because readMarks
        // takes them apart when the step runs.
        if (const std::optional<PlistArray> memberMarks = member->connectedMarks()) {
            for (const PlistValue &mark : *memberMarks)
                marks.append(mark);
        }
    }
    if (marks.isEmpty() || !document_)
        return;
    restoreConnectionsToAfterUngroupUndoRedo(marks);
}

// Restores nothing itself. It only registers the step that calls restoreConnectionsToAfterUngroup,
// which in turn calls this method again to leave its inverse.
void CLVDocumentView::restoreConnectionsToAfterUngroupUndoRedo(const PlistArray &marks)
{
    if (!document_)
        return;
    const QPointer<CLVDocumentView> view(this);
    document_->undoManager().registerUndo(document_, [view, marks] {
        if (view)
            view->restoreConnectionsToAfterUngroup(marks);
    });
}

void CLVDocumentView::restoreConnectionsToAfterUngroup(const PlistArray &marks)
{
    if (!document_)
        return;
    GroupingTagLookup lookup(*document_);
    std::unordered_set<const CLVGraphic *> emptied;
    for (const ConnectionMark &mark : readMarks(marks)) {
        CLVGraphic *graphic = lookup.find(mark.graphic);
        CLVGraphic *connector = lookup.find(mark.connector);
        if (!graphic || !connector)
            continue;
        // Clears each graphic once, before its first connector is registered, so several
        // connectors on one graphic all survive. The qualified call runs the base class's version
        // even where the graphic's class has its own.
        if (emptied.insert(graphic).second)
            graphic->CLVGraphic::deleteConnections();
        // The connection is put back on both sides: first the graphic learns of the connector,
        // then the connector's own record of its target is restored. The lookup returns a bare
        // pointer, so shared ownership is taken from the object.
        graphic->registerConnectionFromGraphic(connector->shared_from_this());
        if (auto *held = connector->role<ConnectionRecordsRole>())
            held->restoreConnectionsToGraphic(graphic, mark.target, false);
    }
    restoreConnectionsToAfterUngroupUndoRedo(marks);
}

// Returns exactly the text links it switched on, without duplicates, so the caller can pass the
// list to flipOffAllowToDangle afterwards. Links that are among the graphics themselves are not
// touched.
CLVDocumentView::GraphicList CLVDocumentView::flipOnAllowToDangle(const GraphicList &graphics)
{
    GraphicList dangling;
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

void CLVDocumentView::flipOffAllowToDangle(const GraphicList &connectors)
{
    for (const std::shared_ptr<CLVGraphic> &connector : connectors)
        setDangle(connector, false);
}

// --- building -----------------------------------------------------------------------------------------

bool CLVDocumentView::buildGroup(CanvasCommandFrame &frame, const std::shared_ptr<CLVGroup> &compound,
                                 GroupAcceptor acceptor)
{
    if (!document_ || !compound)
        return false;
    CLVDocument &document = *document_;
    const std::int32_t groupEdit = document.groupEdit();
    const GraphicList arranged = arrangeTextLinkConnectors();
    const GraphicList members = cleanDanglingConnectors(arranged);
    // Cleaning can remove everything, for instance when the only selected graphic is a connector
    // whose targets are not selected. This returns before a sync is held or an undo step is
    // registered.
    if (members.empty())
        return false;
    // The last member decides where the compound goes in the layer.
    const std::shared_ptr<CLVGraphic> key = members.back();
    // Both lists describe the connections as they are now, so they must be made before the members
    // enter the compound.
    const PlistArray connectorRecords = prepConnectionsForGroupBuild(members);
    const PlistArray outsideMarks = prepConnectionsToForGroupBuild(members);
    const GraphicList dangling = flipOnAllowToDangle(members);

    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // Registered ahead of the moves. Undo runs its steps backwards, so the connections are
    // restored once the members are back on their layers.
    if (!connectorRecords.isEmpty())
        recordConnectionsBeforeGroupBuild(connectorRecords, members);
    if (!outsideMarks.isEmpty())
        recordConnectionsToBeforeGroupBuild(outsideMarks);

    selection_.clearSelection();
    invalidateWithRedo(document.selectedBoundsForGraphics(members));

    GraphicList taken;
    for (const std::shared_ptr<CLVGraphic> &graphic : members) {
        frame.activateLayerOf(*graphic);
        // Without an acceptor every member is offered to the compound. Otherwise a graphic that
        // fails the test stays on its layer, and taken collects the ones that went in.
        if (!acceptor || (graphic.get()->*acceptor)())
            compound->groupAddGraphic(graphic, &taken);
    }
    if (taken.empty()) {
        // Every graphic refused: nothing changes but the selection, which comes back.
        frame.releaseSyncs();
        frame.restoreLayers();
        selection_.selectGraphics(members);
        flipOffAllowToDangle(dangling);
        return false;
    }
    // Must be worked out before the removal, while the graphics still have layer indexes. The key
    // comes last in members, so the loop's final activateLayerOf call was for it, and
    // predictInsertIndex gives 0 unless the key's layer is active.
    const Index index = predictInsertIndex(*key, taken);
    velloran::removeGraphics(context_, taken);
    document.insertGraphic(compound, index);
    compound->assignGroupEdit(groupEdit);
    compound->setGroupEditInEffect(groupEdit);
    frame.releaseSyncs();

    compound->didChange();
    // The counterpart of disconnectConnectedGroupGraphics in callUngroupGraphics. It follows the
    // insertion, so the compound already has its place in the document when it takes the
    // connections.
    compound->attachConnectedGroupGraphics();
    compound->reinstateTextLinks();
    compound->invalidateBounds();
    invalidateWithRedo(compound->selectedBounds());

    frame.restoreLayers();
    selection_.selectGraphic(compound);
    frame.postSelectionDidChange();
    // The records are made anew, because the connectors may have changed while the compound took
    // over. Being registered last, this step runs first on undo and last on redo, when the
    // compound is back in place.
    if (!connectorRecords.isEmpty())
        recordConnectionsBeforeGroupBuild(prepConnectionsForGroupBuild(members), {compound});
    flipOffAllowToDangle(dangling);
    return true;
}

// Makes the command frame and names the undo step around buildGroup, so the actions below differ
// only in the compound they create, the test they apply and the name.
void CLVDocumentView::buildGroupCommand(const std::shared_ptr<CLVGroup> &compound, GroupAcceptor acceptor,
                                        const char *stepName)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    (void)buildGroup(frame, compound, acceptor);
    frame.nameStep(stepName);
}

void CLVDocumentView::groupGraphicsAction()
{
    buildGroupCommand(std::make_shared<CLVGroup>(), nullptr, "Group");
}

void CLVDocumentView::bindGraphicsAction()
{
    buildGroupCommand(std::make_shared<CLVBindGroup>(), nullptr, "Group");
}

void CLVDocumentView::joinGraphics()
{
    // The acceptor is a pointer to a member function, which buildGroup calls on each graphic;
    // those that do not accept a join are left out of the compound.
    buildGroupCommand(std::make_shared<CLVJoin>(), &CLVGraphic::acceptsJoin, "Join");
}

void CLVDocumentView::weldGraphics()
{
    buildGroupCommand(std::make_shared<CLVWeld>(), &CLVGraphic::acceptsJoin, "Weld");
}

void CLVDocumentView::blendGraphicsAction()
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    BlendGroupBuilder *builder = blendGroupBuilder();
    std::shared_ptr<CLVGroup> blend = builder ? builder->makeBlendGroup(selection_.orderedSelectedGraphics()) : nullptr;
    // Covers both a missing builder and a builder that makes no group from this selection. Past
    // this point the builder is known to exist, so it can be used below without another check.
    if (!blend) {
        canvasBeep();
        return;
    }
    if (buildGroup(frame, blend, &CLVGraphic::acceptsBlend))
        builder->setLastTickledMember(*blend, 1);
    frame.nameStep("Blend");
}

// --- crop and frame -------------------------------------------------------------------------------------

namespace {

// Adds the graphic to the compound on its own layer and takes it out of the layer.
void addCropMember(CLVDocumentView &view, CanvasCommandFrame &frame, CLVCrop &crop, const std::shared_ptr<CLVGraphic> &graphic)
{
    frame.activateLayerOf(*graphic);
    CLVDocumentView::GraphicList taken;
    crop.groupAddGraphic(graphic, &taken);
    // Each graphic leaves its layer as soon as it is added, so the layer indexes of those above it
    // shift with every call.
    velloran::removeGraphics(canvasContextOf(view), taken);
}

} // namespace

void CLVDocumentView::buildCrop(const std::shared_ptr<CLVCrop> &crop, CLVFrame *framing)
{
    // When framing is given it must be the same object as crop: the frame path's tag is set
    // through one pointer and the members are added through the other.
    const bool framed = framing != nullptr;
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument())
        return;
    const GraphicList graphics = frame.orderedSelection();
    if (graphics.size() < 2)
        return;
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    selection_.clearSelection();
    // The order of selection gives the roles: the last graphic is the crop path and, for a frame,
    // the one before it is the frame path. With four graphics, a crop has 3 contents and a frame
    // has 2. The check for at least two graphics keeps this unsigned subtraction from wrapping.
    const std::size_t contentCount = graphics.size() - (framed ? 2 : 1);
    for (std::size_t i = 0; i < contentCount; ++i)
        addCropMember(*this, frame, *crop, graphics[i]);
    if (framed) {
        const std::shared_ptr<CLVGraphic> &framePath = graphics[graphics.size() - 2];
        // The compound refers to its frame path by tag, as it does to the crop path below, and not
        // by position among its members.
        framing->setFramePathTagString(framePath->graphicTagString_Required());
        addCropMember(*this, frame, *crop, framePath);
    }
    const std::shared_ptr<CLVGraphic> &cropPath = graphics.back();
    frame.activateLayerOf(*cropPath);
    GraphicList taken;
    crop->groupAddGraphic(cropPath, &taken);
    crop->setCropPathID(cropPath->graphicTagString_Required());
    // Read after the contents have left but before the crop path does. With contents at 0 and 1
    // and the path at 2 on one layer, the path has dropped to 0 by now, and the crop goes in
    // there.
    const Index index = cropPath->graphicLayerIndex();
    velloran::removeGraphics(context_, taken);
    if (index != kNotFound)
        document_->insertGraphic(crop, index);
    frame.restoreLayers();
    frame.releaseSyncs();
    crop->didChange();
    selection_.selectGraphic(crop);
    frame.nameStep(framed ? "Frame" : "Crop");
}

void CLVDocumentView::cropGraphics()
{
    buildCrop(std::make_shared<CLVCrop>(), nullptr);
}

void CLVDocumentView::frameGraphics()
{
    const auto framing = std::make_shared<CLVFrame>();
    buildCrop(framing, framing.get());
}

// --- taking apart ---------------------------------------------------------------------------------------

void CLVDocumentView::callUngroupGraphics(CanvasCommandFrame &frame)
{
    if (!document_)
        return;
    CLVDocument &document = *document_;
    frame.holdSyncs(CanvasSyncHold::WithUndo);
    // A copy, which is still needed after the selection is cleared.
    const GraphicList ordered = frame.orderedSelection();
    std::vector<std::shared_ptr<CLVGroup>> compounds;
    GraphicList reselect;
    for (const std::shared_ptr<CLVGraphic> &graphic : ordered) {
        // Compounds are set aside to be taken apart. Other selected graphics are not changed and
        // only rejoin the selection at the end.
        if (auto group = CLVGroup::asGroup(graphic))
            compounds.push_back(std::move(group));
        else if (graphic)
            reselect.push_back(graphic);
    }
    selection_.clearSelection();
    for (auto it = compounds.rbegin(); it != compounds.rend(); ++it) {
        const std::shared_ptr<CLVGroup> &compound = *it;
        // A compound that is on no layer has no place to put its members, so it is passed over and
        // its members are not selected.
        if (!compound->graphicLayer() || compound->graphicLayerIndex() == kNotFound)
            continue;
        // Set while the compound is whole. The result says whether there are locks to clear from
        // the members later and connections to bring back into agreement.
        const bool moveLocks = velloran::setMoveConnectionLocksWithGraphics({compound});
        // The marks come from the compound's own list of connectors, so they have to be read
        // before disconnectConnectedGroupGraphics.
        const PlistArray marks = prepConnectionsForUngroup(*compound);
        invalidateWithRedo(compound->selectedBounds());
        if (!marks.isEmpty())
            recordConnectionsToBeforeUnGroup(marks);
        const std::optional<GraphicList> dangling = compound->flipOnAllowToDangle();
        frame.activateLayerOf(*compound);

        // Copied, so the list stays valid while the compound is disconnected and removed.
        const GraphicList members = compound->groupArray();
        // An exact match on the class name, so a class derived from the free transform one does
        // not count.
        const bool freeTransform = compound->graphicClass().className() == QLatin1String(CLVGraphic::kFreeTransformInteractiveClassName);
        for (const std::shared_ptr<CLVGraphic> &member : members) {
            reselect.push_back(member);
            if (auto *memberGroup = CLVGroup::asGroup(member.get()))
                memberGroup->assignGroupEdit(memberGroup->groupEdit());
            // The compound's rotation would be lost with it, so members that can carry a rotation
            // are given its angle, along with their own present one.
            if (freeTransform && member->acceptsRotationAttribute())
                member->swapWithUndoRotationRadians(compound->rotationRadians(), member->rotationRadians());
        }
        // Read just before the removal and used for the insertion too, so the members take the
        // compound's place in the layer's order. With the compound at 3, they go in at 3.
        const Index index = compound->graphicLayerIndex();
        compound->disconnectConnectedGroupGraphics();
        document.removePreparedGraphics({compound}, index);
        document.insertPreparedGraphics(members, index);
        if (dangling)
            flipOffAllowToDangle(*dangling);
        invalidateWithRedo(document.selectedBoundsForGraphics(members));
        if (moveLocks) {
            // The locks were set through the compound, but it is gone from the document by now, so
            // they are cleared through its former members. Only then are the connections made
            // consistent.
            velloran::clearMoveConnectionLocksWithGraphics(members);
            for (const std::shared_ptr<CLVGraphic> &member : members) {
                if (auto *upkeep = member->role<ConnectionUpkeepRole>())
                    upkeep->makeConnectionsConsistent();
            }
        }
        // Describes the connections after the members are back on the layer. Registered after the
        // insertion, the step runs on redo once the members have returned.
        if (!marks.isEmpty())
            recordConnectionsToAfterUnGroup(members);
    }
    frame.restoreLayers();
    selection_.selectGraphics(reselect);
    frame.nameStep("Ungroup");
    // This command gives up its own hold before it asks whether any hold remains. If another is in
    // force, the drawer update and the selection notice below are left out.
    frame.releaseSyncs();
    // Without a controller there can be no hold, so the selection notice is still posted; only the
    // drawer needs the controller.
    if (!controller_ || !controller_->anyHoldOffSync()) {
        if (controller_ && controller_->layersDrawerOpen())
            controller_->syncLayersDrawer();
        frame.postSelectionDidChange();
    }
    queueUpdateOnScreenGraphics();
}

void CLVDocumentView::ungroupCommand(const char *stepName)
{
    CanvasCommandFrame frame(*this);
    if (!frame.hasDocument() || selection_.orderedSelectedGraphics().empty())
        return;
    callUngroupGraphics(frame);
    // callUngroupGraphics has already named the step "Ungroup", so the command's own name has to
    // be given after it. That name is all that distinguishes the commands below: each takes apart
    // every selected compound, whatever its kind.
    frame.nameStep(stepName);
}

void CLVDocumentView::unGroupGraphicsAction()
{
    ungroupCommand("Ungroup");
}

void CLVDocumentView::unblendGraphicsAction()
{
    ungroupCommand("Unblend");
}

void CLVDocumentView::unjoinGraphics()
{
    ungroupCommand("Unjoin");
}

void CLVDocumentView::unweldGraphics()
{
    ungroupCommand("Unweld");
}

void CLVDocumentView::uncropGraphics()
{
    ungroupCommand("Remove Crop");
}

void CLVDocumentView::unframeGraphics()
{
    ungroupCommand("Remove Frame");
}

// --- what the menus ask ---------------------------------------------------------------------------------

bool CLVDocumentView::canEnableGroup() const
{
    if (selection_.selectedGraphics().size() < 2)
        return false;
    const Index mode = document_ ? Index(document_->layerSelect()) : 0;
    // Outside the two modes, two selected graphics are enough, even on different layers. A missing
    // document counts as mode 0 and so ends here as well.
    if (mode != kSelectOthersMode && mode != kSelectAllMode)
        return true;
    const CLVLayer *layer = selection_.selectedGraphics().front()->graphicLayer();
    return std::all_of(selection_.selectedGraphics().begin(), selection_.selectedGraphics().end(),
                       [layer](const std::shared_ptr<CLVGraphic> &g) { return g && g->graphicLayer() == layer; });
}

bool CLVDocumentView::canEnableJoinOrBlend() const
{
    if (!canEnableGroup())
        return false;
    const Index joinable = std::count_if(selection_.selectedGraphics().begin(), selection_.selectedGraphics().end(),
                                         [](const std::shared_ptr<CLVGraphic> &g) { return g && g->acceptsJoin(); });
    const bool allPaths = std::all_of(selection_.selectedGraphics().begin(), selection_.selectedGraphics().end(), [](const std::shared_ptr<CLVGraphic> &g) {
        return g && (g->isKindOfClassNamed("CLVBezier") || g->isKindOfClassNamed(kCLVJoinClassName));
    });
    // Every selected graphic must be a path or a join, and at least two must accept joining. Two
    // paths of which one refuses give a count of 1, and the answer is no.
    return joinable >= 2 && allPaths;
}

bool CLVDocumentView::canEnableBind() const
{
    if (!canEnableGroup())
        return false;
    double left = 0, right = 0, top = 0, bottom = 0;
    bool first = true;
    for (const std::shared_ptr<CLVGraphic> &graphic : selection_.selectedGraphics()) {
        const Point centre = graphic->nativeCenterGraphic();
        // The first centre sets all four limits. Starting from the zeros instead would count the
        // origin as if it were a selected graphic.
        if (first) {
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
    // The centres must be spread in both directions. Centres at (10, 10) and (10, 40) differ by 0
    // across and fail; (10, 10) and (12, 40) differ by 2 and 30 and pass.
    return right - left > kBindMinimumExtent && bottom - top > kBindMinimumExtent;
}

bool CLVDocumentView::anySelectedIsGroup() const
{
    // One compound in the selection is enough, since ungrouping leaves the other graphics alone.
    // An empty selection gives false.
    return std::any_of(selection_.selectedGraphics().begin(), selection_.selectedGraphics().end(),
                       [](const std::shared_ptr<CLVGraphic> &g) { return CLVGroup::asGroup(g.get()); });
}

bool CLVDocumentView::anySelectedIsBlend() const
{
    return std::any_of(selection_.selectedGraphics().begin(), selection_.selectedGraphics().end(), [](const std::shared_ptr<CLVGraphic> &g) {
        // Compares the exact class name, so a class derived from the blend does not count as one
        // here.
        return g && g->graphicClass().className() == QLatin1String(kBlendClassName);
    });
}

} // namespace velloran
