// Adding, inserting, removing and reordering the members of a group, with the undo of the steps
// that the user takes, and building groups in code.
#include "model/group/CLVGroup.h"
#include "model/graphic/DrawingGeneration.h"
#include "model/group/GroupClassNames_p.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GroupMemberRoles.h"

#include <algorithm>

namespace velloran {

namespace {

// Text linked to a member, and the shape a text area fills, join a group that the user builds;
// a chain of them is followed at most this deep (text chains in drawings are far shorter).
constexpr int kMaxGroupAddDepth = 256;

} // namespace

// Nested groups hand the document on to their own members in turn, so placing the outermost group
// reaches the whole tree.
void CLVGroup::setGraphicDocument(CLVDocument *document)
{
    CLVGraphic::setGraphicDocument(document);
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->setGraphicDocument(document);
}

void CLVGroup::adoptMember(CLVGraphic &graphic)
{
    // A group outside any document leaves its new members' references as they are; the group
    // passes its own on when it is placed.
    if (CLVDocument *document = graphicDocument())
        graphic.setGraphicDocument(document);
}

void CLVGroup::groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    // Null, the group itself and a graphic already in the list are silently ignored.
    if (!graphic || graphic.get() == this || indexOfMember(graphic.get()) != kNotFound)
        return;
    appendCodeMember(graphic);
}

// Skips the search for duplicates, which would walk the whole list for each addition. The caller
// must know that the graphic is not yet a member, or it will stand in the list twice.
void CLVGroup::groupAddNewGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic || graphic.get() == this)
        return;
    appendCodeMember(graphic);
}

void CLVGroup::appendCodeMember(const std::shared_ptr<CLVGraphic> &graphic)
{
    // A copy, because the loop below takes connections off the graphic while it walks them.
    const GraphicList connected = graphic->connectedGraphics();
    adoptMember(*graphic);
    groupArray_.push_back(graphic);
    noteDrawingChanged();
    for (const std::shared_ptr<CLVGraphic> &other : connected) {
        if (!other->isConnector())
            continue;
        graphic->unRegisterConnectionFromGraphic(*other);
        // Connectors that pointed at the graphic are moved over to the group. Unlike
        // userAddGraphic, this path does not pull linked text into the group.
        registerConnectionFromGraphic(other);
    }
    invalidateTextLinkTargets();
}

void CLVGroup::groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded)
{
    userAddGraphic(graphic, graphicsAdded, 0);
}

// Adds the graphic, then follows its text links by calling itself. Depth 0 is the graphic the user
// chose, so up to 256 links beyond it are followed and anything further is left out without
// notice.
void CLVGroup::userAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded, int depth)
{
    if (!graphic || graphic.get() == this || depth > kMaxGroupAddDepth || indexOfMember(graphic.get()) != kNotFound)
        return;
    adoptMember(*graphic);
    // The graphic joins the list before its links are followed. Text and shape can refer to each
    // other, and the duplicate test above ends such a circle only because the first is already a
    // member.
    groupArray_.push_back(graphic);
    noteDrawingChanged();
    // Linked graphics are reported as well, each directly after it joins, so the caller learns of
    // more than the one it passed in.
    if (graphicsAdded)
        graphicsAdded->push_back(graphic);

    const GraphicList connected = graphic->connectedGraphics();
    if (!connected.empty()) {
        for (const std::shared_ptr<CLVGraphic> &other : connected) {
            if (!isGroupTextAreaMember(*other)) {
                // A connector that pointed at the member now points at the group.
                graphic->unRegisterConnectionFromGraphic(*other);
                registerConnectionFromGraphic(other);
            } else if (!asGroup(graphic.get())) {
                // Text linked to a member joins the group.
                userAddGraphic(other, graphicsAdded, depth + 1);
            }
        }
        const auto *text = roleOf<TextContainmentRole>(graphic.get());
        // The way from text back to its shape. A null shape is turned away by the checks at the
        // top of the call.
        if (text && isGroupTextAreaMember(*graphic))
            userAddGraphic(text->containingGraphic(), graphicsAdded, depth + 1);
    }
    invalidateTextLinkTargets();
}

void CLVGroup::groupAddGraphics(const GraphicList &graphics)
{
    // Uses the one-argument form, so null and repeated entries are skipped and linked text is not
    // brought along.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        groupAddGraphic(graphic);
}

void CLVGroup::registerGroupUndo(std::function<void(CLVGroup &)> action)
{
    GraphicDocumentContext *document = documentContext();
    if (!document)
        return;
    // The record holds the group weakly: the undo stack does not keep a discarded group alive, and
    // an undo that comes too late does nothing. A group that no shared pointer holds gets a record
    // without effect.
    std::weak_ptr<CLVGraphic> weak = weak_from_this();
    document->undoManager().registerUndo(this, [weak, action = std::move(action)] {
        if (std::shared_ptr<CLVGraphic> graphic = weak.lock())
            if (CLVGroup *group = asGroup(graphic.get()))
                action(*group);
    });
}

void CLVGroup::refreshInspectorRows(CLVGraphic *target)
{
    CLVDocument *document = graphicDocument();
    GraphicInspectorHost *inspector = visibleGraphicInspector(document);
    if (document && inspector)
        inspector->invalidateGRecWithDocument(document, graphicLayer(), target, QString(), true);
}

void CLVGroup::groupInsertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index)
{
    if (!graphic || graphic.get() == this || indexOfMember(graphic.get()) != kNotFound)
        return;
    // Clamped before the undo is registered, so the record names the place really used. In a group
    // of three, index 9 becomes 3 and appends, and -2 becomes 0.
    index = std::clamp<Index>(index, 0, memberCount());
    registerGroupUndo([index](CLVGroup &group) { group.groupRemoveGraphicAtIndex(index); });
    adoptMember(*graphic);
    groupArray_.insert(groupArray_.begin() + index, graphic);
    noteDrawingChanged();
    // Counterpart of removeConnections in groupRemoveGraphicAtIndex, so a connector that returns
    // through undo is attached again.
    if (graphic->isConnector())
        graphic->establishConnections();
    invalidateTextLinkTargets();
    lastTickledMember_ = index;
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*graphic);
    invalidateBounds();
    refreshInspectorRows(nullptr);
}

void CLVGroup::groupRemoveGraphicAtIndex(Index index)
{
    if (index < 0 || index >= memberCount())
        return;
    // Held here, and then by the undo record, once the list lets it go.
    const std::shared_ptr<CLVGraphic> graphic = groupArray_[std::size_t(index)];
    // The member behind the removed one becomes the last tickled. Removing the first leaves -1,
    // which is why the send and drop methods go through repairedLastTickledMember before indexing.
    lastTickledMember_ = index - 1;
    if (graphic->isConnector())
        graphic->removeConnections();
    groupArray_.erase(groupArray_.begin() + index);
    noteDrawingChanged();
    if (GraphicViewHost *view = graphicView())
        view->invalidateGraphic(*graphic);
    // Insertion and removal each register the other, so running one as an undo leaves a record for
    // the step back.
    registerGroupUndo([graphic, index](CLVGroup &group) { group.groupInsertGraphic(graphic, index); });
    graphic->cleanControllerTriad();
    invalidateTextLinkTargets();
    invalidateBounds();
    refreshInspectorRows(nullptr);
}

void CLVGroup::sendGroupGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index)
{
    // Held apart from the list: the caller's reference may be to the list's own element.
    const std::shared_ptr<CLVGraphic> member = graphic;
    // A move to the present place or outside the list returns before the undo is registered, so it
    // leaves no empty step behind.
    const Index from = indexOfMember(member.get());
    if (from == kNotFound || from == index || index < 0 || index >= memberCount())
        return;
    registerGroupUndo([member, from](CLVGroup &group) { group.sendGroupGraphic(member, from); });
    if (GraphicDocumentContext *document = documentContext())
        document->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Group Member Position")));
    // The index is the final place, counted after the removal. In A B C D, sending B to 3 gives A
    // C D B, and sending D to 1 gives A D B C. Sending the member back to its old index therefore
    // restores the order exactly.
    groupArray_.erase(groupArray_.begin() + from);
    groupArray_.insert(groupArray_.begin() + index, member);
    noteDrawingChanged();
    lastTickledMember_ = index;
    didChange();
    invalidateTextLinkTargets();
    refreshInspectorRows(this);
}

void CLVGroup::sendLastTickledToFront()
{
    if (groupArray_.empty())
        return;
    const Index k = repairedLastTickledMember();
    // The list runs from back to front, so the last index is the front. If the member is there
    // already, sendGroupGraphic does nothing.
    sendGroupGraphic(groupArray_[std::size_t(k)], memberCount() - 1);
}

void CLVGroup::sendLastTickledToBack()
{
    if (groupArray_.empty())
        return;
    const Index k = repairedLastTickledMember();
    sendGroupGraphic(groupArray_[std::size_t(k)], 0);
}

void CLVGroup::sendLastTickledForward()
{
    if (groupArray_.empty())
        return;
    const Index k = repairedLastTickledMember();
    // Keeps to the list's end; the frontmost member has nowhere further to go.
    if (k + 1 < memberCount())
        sendGroupGraphic(groupArray_[std::size_t(k)], k + 1);
}

void CLVGroup::sendLastTickledBackward()
{
    if (groupArray_.empty())
        return;
    const Index k = repairedLastTickledMember();
    if (k > 0) {
        sendGroupGraphic(groupArray_[std::size_t(k)], k - 1);
        invalidateTextLinkTargets();
    }
}

void CLVGroup::dropLastTickled()
{
    if (groupArray_.empty())
        return;
    const std::shared_ptr<CLVGraphic> member = groupArray_[std::size_t(repairedLastTickledMember())];
    // Read before the removal, along with the member itself, because the insertion and the new
    // selection below still need them.
    const Index groupIndex = graphicLayerIndex();
    GraphicDocumentContext *document = documentContext();
    GraphicViewHost *view = graphicView();
    CanvasSelectionHost *selection = view ? view->asCanvasSelectionHost() : nullptr;
    if (selection)
        selection->clearSelection();
    // The field and the member taken above must name the same element: one decides what leaves the
    // list, the other what the document receives.
    groupRemoveGraphicAtIndex(lastTickledMember_);
    invalidateTextLinkTargets();
    // The document puts the member into its active layer at the group's place, directly behind
    // a group of the active layer.
    if (document)
        document->insertGraphic(member, groupIndex);
    if (selection) {
        // The group and the dropped member end up selected together, in place of whatever was
        // selected before.
        if (std::shared_ptr<CLVGraphic> self = weak_from_this().lock())
            selection->selectGraphic(self);
        selection->selectGraphic(member);
    }
    didChange();
}

CLVGraphic::GraphicList CLVGroup::groupPaths(const GraphicList &graphics)
{
    auto group = std::make_shared<CLVGroup>();
    // An empty list still yields one group, without members and without the Fixed mode set below.
    if (graphics.empty())
        return {group};
    // The first graphic's document stands for all of them, and a null first entry means no
    // document.
    CLVDocument *document = graphics.front() ? graphics.front()->graphicDocument() : nullptr;
    group->groupAddGraphics(graphics);
    // Set after the members are in: the new group has no document while they are added, so
    // adoptMember leaves them alone and this single call reaches them all.
    group->setGraphicDocument(document);
    // The bounds are generated only now that the member list is complete.
    group->generateHiddenBounds();
    group->generateVisibleBounds();
    group->generateSelectedBounds();
    group->assignGroupEdit(kGroupEditFixed);
    group->setGroupEditInEffect(kGroupEditFixed);
    group->didChange();
    return {group};
}

} // namespace velloran
