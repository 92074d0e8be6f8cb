// Life cycle, copies, edit modes and member lookups of CLVGroup.
#include "model/group/CLVGroup.h"
#include "model/graphic/DrawingGeneration.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVPattern.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/DocumentTagIndex.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/GraphicViewHost.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// The mode names in code order, from 819; stored unlocalised, shown localised.
constexpr std::array<const char *, 4> kGroupEditNames = {"Free", "Rigid", "Fixed", "Solid"};

} // namespace

// The class record doubles as the class's identity: isPlainGroup() compares its address and
// asGroup() tests kinship against it, so there must be exactly one record per class.
const CLVGraphicClass &CLVGroup::staticGraphicClass()
{
    // A function-local static is built on the first call, which also makes the superclass record
    // exist before this one points at it, whatever the order in which source files are
    // initialised.
    static const CLVGraphicClass graphicClass{
        .name = kCLVGroupClassName,
        .superclass = &CLVGraphic::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVGroup>,
        .menuNameKey = "Group",
        .automationType = "group",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVGroup::graphicClass() const
{
    // A subclass that does not override this counts as a plain group everywhere, since
    // isPlainGroup() goes by the record returned here.
    return staticGraphicClass();
}

// Most roles are base classes of the group and are answered with the group itself. Text editing
// and the three snapping roles are answered by helper objects held inside the group, so those
// pointers last only as long as the group does.
GraphicRole *CLVGroup::roleFor(RoleId id)
{
    switch (id) {
    case RoleId::NestedPivots:
        return roleAs<NestedPivotRole>(this);
    case RoleId::KnifeTarget:
        return roleAs<KnifeTargetRole>(this);
    case RoleId::Knobs:
        return roleAs<KnobEditingRole>(this);
    case RoleId::TextLinkKnobs:
        return roleAs<TextLinkKnobRole>(this);
    case RoleId::Highlights:
        return roleAs<HighlightsRole>(this);
    case RoleId::PathConversion:
        return roleAs<PathConversionRole>(this);
    case RoleId::SvgWriting:
        return roleAs<SvgWritingRole>(this);
    case RoleId::TextEditing:
        return roleAs<TextEditingRole>(&textEditing_);
    case RoleId::TextLinkTarget:
        return roleAs<CLVTextLinkTarget>(this);
    case RoleId::SnapPoints:
        return roleAs<SnapPointsRole>(&snapping_);
    case RoleId::TangentSnapping:
        return roleAs<TangentSnappingRole>(&snapping_);
    case RoleId::GuideTests:
        return roleAs<GuideTestRole>(&snapping_);
    case RoleId::ContentMetrics:
        return roleAs<ContentMetricsRole>(this);
    case RoleId::InspectorTree:
        return roleAs<InspectorTreeRole>(this);
    case RoleId::IconSet:
        return roleAs<IconSetRole>(this);
    case RoleId::LibraryConversion:
        return roleAs<LibraryConversionRole>(this);
    case RoleId::LibraryRecord:
        return roleAs<LibraryRecordRole>(this);
    case RoleId::PdfImages:
        return roleAs<PdfImagesRole>(this);
    case RoleId::TouchBar:
        return roleAs<TouchBarRole>(this);
    case RoleId::FlowAround:
        return roleAs<FlowAroundRole>(this);
    case RoleId::ConnectionPoints:
        return roleAs<ConnectionPointsRole>(this);
    case RoleId::ConnectionUpkeep:
        return roleAs<ConnectionUpkeepRole>(this);
    case RoleId::ConnectionMoveLock:
        return roleAs<ConnectionMoveLockRole>(this);
    case RoleId::ConnectionRecords:
        return roleAs<ConnectionRecordsRole>(this);
    default:
        // A role not listed above is still offered to the base class; a role newly inherited by
        // the group is not answered by the group until it gets a case here.
        return CLVGraphic::roleFor(id);
    }
}

// True only for the very record of this class. A graphic of a subclass with its own record fails
// here although asGroup() accepts it.
bool CLVGroup::isPlainGroup(const CLVGraphic &graphic)
{
    return &graphic.graphicClass() == &staticGraphicClass();
}

CLVGroup *CLVGroup::asGroup(CLVGraphic *graphic)
{
    // Null is tested first because the class question dereferences the graphic. The kinship test
    // is what makes the unchecked static cast below valid.
    if (!graphic || !graphic->graphicClass().isKindOf(staticGraphicClass()))
        return nullptr;
    return static_cast<CLVGroup *>(graphic);
}

const CLVGroup *CLVGroup::asGroup(const CLVGraphic *graphic)
{
    return asGroup(const_cast<CLVGraphic *>(graphic));
}

std::shared_ptr<CLVGroup> CLVGroup::asGroup(const std::shared_ptr<CLVGraphic> &graphic)
{
    // The static pointer cast shares the existing reference count; building a new shared_ptr from
    // the raw pointer would give the graphic a second owner and delete it twice.
    return asGroup(graphic.get()) ? std::static_pointer_cast<CLVGroup>(graphic) : nullptr;
}

CLVGroup::CLVGroup()
{
    keepOwnAttributesPresent();
}


// True as soon as one member both has highlights and holds a text target; a member with only one
// of the two does not count. A nested group answers through its own roles, so the search goes to
// any depth.
bool CLVGroup::anyHighlights() const
{
    // The highlights asked first: whether a member group holds text walks all of its members
    // (and theirs), for every level of the groups, where its highlights are found in one walk.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        const auto *highlights = member->role<HighlightsRole>();
        if (!highlights || !highlights->anyHighlights())
            continue;
        const auto *text = member->role<TextEditingRole>();
        if (text && text->hasTextTarget())
            return true;
    }
    return false;
}

// The calls are qualified with the base class on purpose: the group's own overrides hand these
// attributes to the members and read them back from there, so they would never fill the group's
// own fields.
void CLVGroup::keepOwnAttributesPresent()
{
    // The graphic's own code asks the group's (fanned-out) answer whether a pattern or gradient
    // is on and then reads its own object, so the group keeps one at all times.
    if (!CLVGraphic::graphicPattern())
        CLVGraphic::setGraphicPattern(CLVPattern::sharedDefaultDefault());
    if (!CLVGraphic::gradientFill())
        CLVGraphic::setGradientFill(CLVGradientFill::sharedDefaultDefault());
}

std::shared_ptr<CLVGroup> CLVGroup::makeWithGroup(const CLVGroup &group)
{
    auto made = std::make_shared<CLVGroup>();
    made->setGraphicShadow(group.graphicShadow());
    return made;
}

// --- copies --------------------------------------------------------------------------------------

void CLVGroup::copyMembersInto(CLVGroup &copy, bool keepTags) const
{
    GraphicDocumentContext *document = documentContext();
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        std::shared_ptr<CLVGraphic> memberCopy =
            keepTags ? member->copyIncludingConnectionsWithZone() : member->copyWithZone();
        // A member that yields no copy is left out, which keeps nulls out of the list; the loops
        // over the members dereference each entry unchecked.
        if (!memberCopy)
            continue;
        // Only a document knows which tags are taken; outside one (pasteboard, library) the
        // copies keep their tags until a document takes them in and renews any that clash.
        if (!keepTags && document) {
            // The tag and its text are made together and set together, so that the two keep naming
            // the same graphic. The document is the source group's.
            std::uint32_t tag = 0;
            const QString tagString = buildGraphicTagStringSettingTag(document->services().tags, &tag);
            document->setTagStringForGraphic(*memberCopy, tag, tagString);
        }
        // This has to come before the push, which moves the pointer away and leaves memberCopy
        // null.
        memberCopy->bezCreate();
        copy.groupArray_.push_back(std::move(memberCopy));
    }
    // The fields are written directly, so setter overrides in subclasses do not run. The tickled
    // index is copied as stored, even when it is -1; readers repair it.
    copy.lastTickledMember_ = lastTickledMember_;
    copy.groupEditInEffect_ = groupEditInEffect_;
    copy.groupEdit_ = groupEdit_;
    copy.groupOpacity_ = groupOpacity_;
}

std::shared_ptr<CLVGraphic> CLVGroup::copyWithZone() const
{
    // The base class supplies the new graphic and this class only fills it with members. Member
    // copies are virtual calls, so a nested group copies its own members in the same way.
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    if (CLVGroup *group = asGroup(copy.get()))
        copyMembersInto(*group, false);
    return copy;
}

std::shared_ptr<CLVGraphic> CLVGroup::copyIncludingConnectionsWithZone() const
{
    // The plain base copy is used here too; the connections are added below, from the group's own
    // registry, once the members are in place.
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    if (CLVGroup *group = asGroup(copy.get())) {
        copyMembersInto(*group, true);
        if (!connectionRegistryEmpty())
            group->copyConnectionRegistryFrom(*this);
    }
    return copy;
}

// --- opacity -------------------------------------------------------------------------------------

void CLVGroup::setGroupOpacity(double opacity)
{
    // Clamping would not catch this: comparisons with NaN are false, so std::clamp would hand it
    // back unchanged. Other values are limited, 1.5 to 1 and -0.2 to 0.
    if (std::isnan(opacity))
        return;
    groupOpacity_ = std::clamp(opacity, 0.0, 1.0);
    noteDrawingChanged();
}

// --- edit modes ------------------------------------------------------------------------------------

void CLVGroup::assignGroupEdit(std::int32_t mode)
{
    // The selected bounds are read before the modes change. Without a view the modes are still
    // set.
    if (GraphicViewHost *view = graphicView())
        view->setNeedsDisplayInRect(selectedBounds());
    setGroupEdit(mode);
    // Both modes must be set. If a group in effect at 822 got only the own mode 819,
    // determineGroupEdit() would still answer 822, the larger of the two.
    setGroupEditInEffect(mode);
    didChange();
}

// Asking can change the group: the first call settles an undetermined mode in effect and stores
// it. With own mode 819, mode in effect 823 and document mode 821, it stores 819 and answers 821.
std::int32_t CLVGroup::determineGroupEdit()
{
    const std::int32_t own = groupEdit();
    std::int32_t inEffect = groupEditInEffect();
    const GraphicDocumentContext *document = documentContext();
    // Zero lies below every mode code, so without a document it can never win the maximum below.
    const std::int32_t documentMode = document ? document->drawingGroupEdit() : 0;
    // Unless settled here, 823 would outrank every real mode in the maximum. Once stored, the
    // value no longer follows the own mode downwards.
    if (inEffect == kGroupEditUndetermined) {
        setGroupEditInEffect(own);
        inEffect = own;
    }
    if (documentMode == kGroupEditUndetermined)
        inEffect = own;
    return std::max({inEffect, documentMode, own});
}


std::optional<QString> CLVGroup::groupEditName(std::int32_t mode, bool localize)
{
    // The range check also guards the array index below: 821 gives index 2, "Fixed", while 823
    // would run past the four names.
    if (mode < kGroupEditFree || mode > kGroupEditSolid)
        return std::nullopt;
    const QString name = QString::fromLatin1(kGroupEditNames[std::size_t(mode - kGroupEditFree)]);
    return localize ? clvLocalizedString(name) : name;
}

// The flag must match how the text was made: stored names are compared unlocalised, shown names
// localised. Upper and lower case count as different.
std::int32_t CLVGroup::groupEditFromString(const QString &text, bool localize)
{
    for (std::int32_t mode = kGroupEditFree; mode <= kGroupEditSolid; ++mode) {
        if (groupEditName(mode, localize) == text)
            return mode;
    }
    return kGroupEditUndetermined;
}

const QStringList &CLVGroup::groupEditNameStrings()
{
    // The list keeps the wording of the first call; a language change while the program runs does
    // not reach it.
    static const QStringList names = [] {
        QStringList list;
        for (std::int32_t mode = kGroupEditFree; mode <= kGroupEditSolid; ++mode)
            list.append(*groupEditName(mode, true));
        return list;
    }();
    return names;
}

// --- lookups -------------------------------------------------------------------------------------

namespace {

// The receiver's own answer, else the first member's, depth first.
template <class Ask>
CLVGraphic *findInGroup(CLVGraphic *own, const CLVGraphic::GraphicList &members, Ask ask)
{
    // The caller has already worked out its own match before this call, so it takes precedence
    // over any member's. Among members the earlier one wins, with everything nested in it searched
    // before the next.
    if (own)
        return own;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (CLVGraphic *found = ask(*member))
            return found;
    }
    return nullptr;
}

} // namespace

CLVGraphic *CLVGroup::graphicWithTag(std::uint32_t tag)
{
    // The qualified base call tests the group alone; an unqualified one would call this override
    // again without end. The member calls are virtual, which is what carries the search into
    // nested groups.
    return findInGroup(CLVGraphic::graphicWithTag(tag), groupArray_, [tag](CLVGraphic &g) { return g.graphicWithTag(tag); });
}

CLVGraphic *CLVGroup::graphicWithTagString(QStringView tagString)
{
    return findInGroup(CLVGraphic::graphicWithTagString(tagString), groupArray_,
                       [tagString](CLVGraphic &g) { return g.graphicWithTagString(tagString); });
}

CLVGraphic *CLVGroup::graphicWithUUID(QStringView uuid)
{
    return findInGroup(CLVGraphic::graphicWithUUID(uuid), groupArray_, [uuid](CLVGraphic &g) { return g.graphicWithUUID(uuid); });
}

CLVGraphic *CLVGroup::graphicWithName(QStringView name)
{
    return findInGroup(CLVGraphic::graphicWithName(name), groupArray_, [name](CLVGraphic &g) { return g.graphicWithName(name); });
}

bool CLVGroup::matchTag(std::uint32_t tag, const CLVGraphic *skippingGraphic) const
{
    // This comes before the tag test and ends the branch, so a skipped group hides its whole
    // subtree. The graphic to skip is passed on, so it is also left out when it lies deeper.
    if (this == skippingGraphic)
        return false;
    if (graphicTag() == tag)
        return true;
    return std::any_of(groupArray_.begin(), groupArray_.end(),
                       [tag, skippingGraphic](const auto &member) { return member->matchTag(tag, skippingGraphic); });
}

std::shared_ptr<CLVGraphic> CLVGroup::groupGraphicWithTagString(QStringView tagString) const
{
    // Unlike graphicWithTagString(), this tests neither the group itself nor anything inside
    // member groups, and it shares ownership of what it finds.
    const auto found = std::find_if(groupArray_.begin(), groupArray_.end(),
                                    [tagString](const auto &member) { return member->graphicTagString() == tagString; });
    return found == groupArray_.end() ? nullptr : *found;
}

std::shared_ptr<CLVGraphic> CLVGroup::graphicForReference() const
{
    return groupArray_.empty() ? nullptr : groupArray_.front();
}

CLVGraphic *CLVGroup::focusGraphic()
{
    // The call repeats through nested groups of one: a group holding only a group of two members
    // answers that inner group.
    return groupArray_.size() == 1 ? groupArray_.front()->focusGraphic() : this;
}

Index CLVGroup::graphicCount() const
{
    Index count = CLVGraphic::graphicCount();
    // A nested group adds its own count as well as its members', so the sum covers the whole tree.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        count += member->graphicCount();
    return count;
}

void CLVGroup::setGroupArray(GraphicList members)
{
    // Members are dereferenced unchecked throughout the class, so nulls must go before the list is
    // stored. The tickled index is not adjusted to the new list.
    std::erase(members, nullptr);
    groupArray_ = std::move(members);
    noteDrawingChanged();
    // The members did not enter through adoptMember: the drawing's tag index did not see them.
    if (const CLVDocument *document = graphicDocument())
        forgetDocumentTagIndex(*document);
}

Index CLVGroup::repairedLastTickledMember()
{
    // The repair is written back, so a -1 left by removing member 0 becomes 0 for later readers
    // too.
    lastTickledMember_ = readableLastTickledMember();
    return lastTickledMember_;
}

std::shared_ptr<CLVGraphic> CLVGroup::lastTickledGraphic()
{
    // This test must come before the repair: in an empty group the repaired index 0 would still
    // name no member.
    if (groupArray_.empty())
        return nullptr;
    return groupArray_[std::size_t(repairedLastTickledMember())];
}

Index CLVGroup::indexOfMember(const CLVGraphic *graphic) const
{
    const auto found = std::find_if(groupArray_.begin(), groupArray_.end(),
                                    [graphic](const auto &member) { return member.get() == graphic; });
    return found == groupArray_.end() ? kNotFound : Index(found - groupArray_.begin());
}

} // namespace velloran
