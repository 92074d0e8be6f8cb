// A group's side of keeping connections right while it is built, dissolved and undone: passing
// re-targeting, registrations and restorations to the members, handing text links to the member
// text areas that hold their ends, and the records the group and ungroup commands keep.
//
// Without a document the group changes what it changes and registers no undo.
#include "model/group/CLVGroup.h"
#include "model/group/GroupClassNames_p.h"
#include "model/group/GroupConnectorRoles.h"

#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

// Compares by object identity against the graphic's current list. The text-link methods ask this
// before they register or unregister, so repeating either does not register a path twice or remove
// one that is absent.
bool isConnectedTo(const CLVGraphic &graphic, const CLVGraphic &connector)
{
    const CLVGraphic::GraphicList connected = graphic.connectedGraphics();
    return std::any_of(connected.begin(), connected.end(), [&](const auto &g) { return g.get() == &connector; });
}

// An absent array adds nothing and leaves the marks gathered so far as they are.
void appendMarks(PlistArray &marks, const std::optional<PlistArray> &more)
{
    if (!more)
        return;
    for (const PlistValue &mark : *more)
        marks.append(mark);
}

// The member texts that a text-link path joins at this group's ends: the text after the link
// where the group is the path's source, the text before it where the group is its destination.
// None without a connector or without both ends.
std::vector<CLVGraphic *> groupLinkedTexts(CLVGroup &group, CLVGraphic &textLinkPath)
{
    const auto *connector = textLinkPath.role<ConnectionTargetRole>();
    if (!connector)
        return {};
    const ConnectionTargetEnds target = connector->connectionTargetEnds();
    const std::shared_ptr<CLVGraphic> source = target.targetGraphicForSpot(ConnectionTargetEnds::kSourceSpot);
    const std::shared_ptr<CLVGraphic> destination = target.targetGraphicForSpot(ConnectionTargetEnds::kDestinationSpot);
    if (!source || !destination)
        return {};
    std::vector<CLVGraphic *> texts;
    // The two ends are tested independently. A path that starts and ends at this group can yield
    // two entries, the text after the link first and then the text before it, so callers must cope
    // with a list of zero, one or two.
    if (source.get() == &group)
        if (CLVGraphic *text = group.postLinkTextWithConnectionTarget(target))
            texts.push_back(text);
    if (destination.get() == &group)
        if (CLVGraphic *text = group.preLinkTextWithConnectionTarget(target))
            texts.push_back(text);
    return texts;
}

} // namespace

// --- passed to the members ---------------------------------------------------------------------

void CLVGroup::attachConnectorsWithGroup(CLVGraphic *group)
{
    // The group argument is handed on unchanged and is not replaced by this group, so connectors
    // end up attached to the group the caller named.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (auto *records = member->role<ConnectionRecordsRole>())
            records->attachConnectorsWithGroup(group);
    }
}

// The counterpart of attachConnectorsWithGroup: members that keep connection records take their
// connections back from the named group, and the others are passed over.
void CLVGroup::regressConnectionWithGroup(CLVGraphic *group)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (auto *records = member->role<ConnectionRecordsRole>())
            records->regressConnectionWithGroup(group);
    }
}

// The group keeps nothing of the target itself; each member with connection records gets the same
// dictionary and decides what concerns it.
void CLVGroup::restoreConnectionsToGraphic(CLVGraphic *graphic, const PlistDictionary &connectionTarget, bool andRegister)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (auto *records = member->role<ConnectionRecordsRole>())
            records->restoreConnectionsToGraphic(graphic, connectionTarget, andRegister);
    }
}

void CLVGroup::restoreConnectionsToGraphicWithTag(std::uint32_t tag, const PlistDictionary &connectionTarget,
                                                  bool andRegister)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (auto *records = member->role<ConnectionRecordsRole>())
            records->restoreConnectionsToGraphicWithTag(tag, connectionTarget, andRegister);
    }
}

void CLVGroup::registerConnectorWithLayer(CLVLayer *layer)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (auto *upkeep = member->role<ConnectionUpkeepRole>())
            upkeep->registerConnectorWithLayer(layer);
    }
}

void CLVGroup::registerTextAreaWithLayer(CLVLayer *layer)
{
    // Members register first and the group's own registration follows, through the base class
    // because this method covers the members itself.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->registerTextAreaWithLayer(layer);
    CLVGraphic::registerTextAreaWithLayer(layer);
}

// Joins the members' arrays in member order: answers of none, [a] and [b, c] give [a, b, c]. No
// value means that no member answered, which differs from an empty array: a member that answers
// with an empty one still makes the result exist.
std::optional<PlistArray> CLVGroup::connectorDictionaries() const
{
    std::optional<PlistArray> joined;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        const auto *records = member->role<ConnectionRecordsRole>();
        const std::optional<PlistArray> dictionaries = records ? records->connectorDictionaries() : std::nullopt;
        if (!dictionaries)
            continue;
        if (!joined)
            joined.emplace();
        for (const PlistValue &dictionary : *dictionaries)
            joined->append(dictionary);
    }
    return joined;
}

void CLVGroup::restoreConnectionsWithConnectorDicts(const PlistArray &connectorDictionaries)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // Each member gets the group's layer before its connections are restored, whether or not
        // it keeps records, so a restoring member already sits on the right layer.
        member->setGraphicLayer(graphicLayer());
        if (auto *records = member->role<ConnectionRecordsRole>())
            records->restoreConnectionsWithConnectorDicts(connectorDictionaries);
    }
}

// --- building and dissolving -------------------------------------------------------------------

void CLVGroup::attachConnectedGroupGraphics()
{
    // Each connector re-targets itself to the group, which changes the registry being read.
    const GraphicList connected = CLVGraphic::connectedGraphics();
    // The list comes from the base class and so holds what is connected to the group itself. The
    // group's own connectedGraphics would add the members' connectors and re-target those as well.
    for (const std::shared_ptr<CLVGraphic> &graphic : connected) {
        if (auto *records = graphic->role<ConnectionRecordsRole>())
            records->attachConnectorsWithGroup(this);
    }
}

void CLVGroup::disconnectConnectedGroupGraphics()
{
    // Taken as a separate list before the loop, since each connector that goes back to its former
    // target may change the group's registry.
    const GraphicList connected = CLVGraphic::connectedGraphics();
    for (const std::shared_ptr<CLVGraphic> &graphic : connected) {
        if (auto *records = graphic->role<ConnectionRecordsRole>())
            records->regressConnectionWithGroup(this);
    }
}

void CLVGroup::registerConnectionFromGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    // The path enters the group's own registry first; then, if it is a text link, the member texts
    // at its ends are told too. The null test guards the second step.
    CLVGraphic::registerConnectionFromGraphic(graphic);
    if (graphic && isGroupTextLinkPath(*graphic))
        reinstateTextLinksWithConnector(*graphic);
}

void CLVGroup::unRegisterConnectionFromGraphic(const CLVGraphic &graphic)
{
    // Other connectors, and groups that take no text links, go straight to the base class at the
    // end and leave no undo record here.
    if (!connectionRegistryEmpty() && allowTextLink() && isGroupTextLinkPath(graphic)) {
        // The registry holds graphics as changeable objects; the reference is const only
        // because unregistering reads nothing but the tag.
        auto &path = const_cast<CLVGraphic &>(graphic);
        // The member texts let go of the path while the group still has it registered; the group's
        // own entry goes last.
        cleanTextLinksWithConnector(path);
        // A weak pointer keeps the undo record from prolonging the path's life. If the path is
        // gone when the undo runs, nothing is reinstated. The record brings back just the member
        // texts' side, not the group's own registration.
        std::weak_ptr<CLVGraphic> weakPath = path.weak_from_this();
        registerGroupUndo([weakPath](CLVGroup &group) {
            if (std::shared_ptr<CLVGraphic> restored = weakPath.lock())
                group.reinstateTextLinksWithConnector(*restored);
        });
    }
    CLVGraphic::unRegisterConnectionFromGraphic(graphic);
}

// --- text links ----------------------------------------------------------------------------------

void CLVGroup::reinstateTextLinksWithConnector(CLVGraphic &textLinkPath)
{
    // A text that already has the path is skipped, which matters because reinstateTextLinks can
    // meet one path twice: as a graphic connected to the group and as a member.
    for (CLVGraphic *text : groupLinkedTexts(*this, textLinkPath)) {
        if (!isConnectedTo(*text, textLinkPath))
            text->registerConnectionFromGraphic(textLinkPath.shared_from_this());
    }
}

void CLVGroup::cleanTextLinksWithConnector(CLVGraphic &textLinkPath)
{
    // Mirrors reinstateTextLinksWithConnector: the ends are resolved the same way, and a text that
    // does not have the path is left alone.
    for (CLVGraphic *text : groupLinkedTexts(*this, textLinkPath)) {
        if (isConnectedTo(*text, textLinkPath))
            text->unRegisterConnectionFromGraphic(textLinkPath);
    }
}

void CLVGroup::reinstateTextLinks()
{
    // A group that takes no text links stops here, so the groups inside it are not visited either.
    if (!allowTextLink())
        return;
    // Paths connected to this group come first, then paths that are themselves members, and member
    // groups repeat the whole procedure for their own.
    for (const std::shared_ptr<CLVGraphic> &graphic : CLVGraphic::connectedGraphics()) {
        if (isGroupTextLinkPath(*graphic))
            reinstateTextLinksWithConnector(*graphic);
    }
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (isGroupTextLinkPath(*member))
            reinstateTextLinksWithConnector(*member);
        else if (CLVGroup *group = asGroup(member.get()))
            group->reinstateTextLinks();
    }
}

// Lets the text-link paths connected to the group dangle and returns them, without duplicates. The
// former flag is not recorded: a path that already allowed dangling, or has no dangle role, is
// listed too. No value means there was no such path.
std::optional<CLVGraphic::GraphicList> CLVGroup::flipOnAllowToDangle()
{
    GraphicList collected;
    for (const std::shared_ptr<CLVGraphic> &graphic : CLVGraphic::connectedGraphics()) {
        if (!isGroupTextLinkPath(*graphic) || std::find(collected.begin(), collected.end(), graphic) != collected.end())
            continue;
        if (auto *dangle = roleOf<TextLinkDangleRole>(graphic.get()))
            dangle->setAllowToDangle(true);
        collected.push_back(graphic);
    }
    if (collected.empty())
        return std::nullopt;
    return collected;
}

// Works from the inside out: member groups finish completely, their own connections included,
// before this group establishes its own. The text-link targets are invalidated last, once the
// connections below are in place.
void CLVGroup::groupEstablishConnections()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (CLVGroup *group = asGroup(member.get()))
            group->groupEstablishConnections();
        else
            member->establishConnections();
    }
    establishConnections();
    invalidateTextLinkTargets();
}

// --- undo records ----------------------------------------------------------------------------------

void CLVGroup::appendHeldConnectedMarks(PlistArray &marks) const
{
    // Adds the members' marks behind those already in the array; the group's own marks are not
    // included.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        appendMarks(marks, member->connectedMarks());
}

void CLVGroup::restoreRegisteredConnectionsAfterUngroupUndoConnector(const QString &connectorTagString,
                                                                     const PlistDictionary &connectionTarget)
{
    GraphicDocumentContext *document = documentContext();
    CLVGraphic *found = document ? document->graphicWithTagString(connectorTagString) : nullptr;
    // An unknown tag, a graphic that is no connector, or a missing document ends the restoration
    // before anything is changed.
    if (!found || !found->isConnector())
        return;
    const std::shared_ptr<CLVGraphic> connector = found->shared_from_this();
    // The target must be loaded before registering: for a text link, registerConnectionFromGraphic
    // reads the connector's ends to find the member texts.
    if (auto *loader = roleOf<GroupConnectorRole>(found))
        loader->loadConnectionTargetPropertyList(connectionTarget);
    registerConnectionFromGraphic(connector);
    const auto *targetRole = roleOf<ConnectionTargetRole>(found);
    auto *spotSetter = roleOf<GroupConnectorRole>(found);
    if (!targetRole)
        return;
    for (const Index spot : {ConnectionTargetEnds::kSourceSpot, ConnectionTargetEnds::kDestinationSpot}) {
        // Read afresh for each end, because the pass for the source may have set a new target
        // graphic.
        const ConnectionTargetEnds ends = targetRole->connectionTargetEnds();
        const ConnectionTargetInfo info = ends.loadTargetInfo(spot);
        // The end is matched by tag string, as its graphic is set just below. Both ends may name
        // this group, and then both are handled.
        if (info.graphicTagString != graphicTagString())
            continue;
        if (spotSetter)
            spotSetter->setTargetGraphicForSpot(shared_from_this(), spot);
        // The stored index runs over the whole group; this resolves it to the graphic that owns
        // the point. An index no member covers leaves the registrations as they are.
        CLVGraphic *holder = graphicWithConnectionIndex(info.index, &ends.connectorSpec);
        if (!holder)
            continue;
        // A text link stays registered with the text that holds its end. For other connectors the
        // group takes over the connection, so the member's registration is removed.
        if (isGroupTextLinkPath(*found))
            holder->registerConnectionFromGraphic(connector);
        else
            holder->unRegisterConnectionFromGraphic(*found);
    }
}

QString CLVGroup::groupConnectionDescriptionWithIndent(int level) const
{
    // A negative level indents like zero, but the members still get level + 1. At level 1 the
    // group's lines start with four spaces and a member group's with eight.
    const QString indent = QStringLiteral("    ").repeated(std::max(level, 0));
    QString text = connectionDescriptionWithIndent(level);
    // Counts direct members; a member group counts as one and reports its own number further in.
    text += indent + QStringLiteral("Group graphics count: %1.\n").arg(qlonglong(groupArray_.size()));
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (const CLVGroup *group = asGroup(member.get()))
            text += group->groupConnectionDescriptionWithIndent(level + 1);
        else
            text += member->connectionDescriptionWithIndent(level + 1);
    }
    return text + indent + QStringLiteral("End Group\n");
}

} // namespace velloran
