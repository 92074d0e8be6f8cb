// The attributes a group shows and takes for its members, the operations it passes on to them,
// and the queries it answers from them.
#include "model/group/CLVGroup.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"

#include <algorithm>

namespace velloran {

namespace {

// The member answering for an attribute: the tickled member when it accepts the attribute, else
// the first member that does.
template <class Accepts>
CLVGraphic *answeringMember(const CLVGraphic::GraphicList &members, Index tickled, Accepts accepts)
{
    // The range test must come before the indexing, since callers pass 0 even for an empty group.
    // There 0 < 0 fails, the scan below finds nothing and the answer is null. Entries are
    // dereferenced untested here and in the loops below, so groupArray_ must hold no null
    // pointers; loading keeps to this by skipping entries that give no graphic.
    if (tickled >= 0 && tickled < Index(members.size()) && accepts(*members[std::size_t(tickled)]))
        return members[std::size_t(tickled)].get();
    // The scan starts at the front, not after the tickled member. With members A, B, C, where A
    // and B accept and the tickled C does not, A answers.
    const auto found = std::find_if(members.begin(), members.end(), [&accepts](const auto &m) { return accepts(*m); });
    return found == members.end() ? nullptr : found->get();
}

// Gives the getters that return a reference an empty pointer that outlives the call. There is one
// static object per attribute type, and it stays null because it is const.
template <class Attribute>
const std::shared_ptr<const Attribute> &noAttribute()
{
    static const std::shared_ptr<const Attribute> none;
    return none;
}

} // namespace

// --- answering members ---------------------------------------------------------------------------

Index CLVGroup::readableLastTickledMember() const
{
    // An index outside the member list reads as 0, and the stored value is left as it is. With
    // three members a stored 2 stays 2, while -1 or 3 reads as 0. An empty group also yields 0,
    // which is then no valid index, so the caller still has to check the size.
    return lastTickledMember_ < 0 || lastTickledMember_ >= memberCount() ? 0 : lastTickledMember_;
}

CLVGraphic *CLVGroup::groupStyleGraphic() const
{
    // The result is a raw pointer into groupArray_, which keeps the ownership. It must not be held
    // past a change to the members, and it is null when no member accepts a style.
    return answeringMember(groupArray_, readableLastTickledMember(), [](const CLVGraphic &g) { return g.acceptsStyle(); });
}

CLVGraphic *CLVGroup::groupPatternGraphic() const
{
    return answeringMember(groupArray_, readableLastTickledMember(), [](const CLVGraphic &g) { return g.acceptsPattern(); });
}

CLVGraphic *CLVGroup::groupGadientGraphic() const
{
    return answeringMember(groupArray_, readableLastTickledMember(),
                           [](const CLVGraphic &g) { return g.acceptsGradientFill(); });
}

// --- attribute fan-out ---------------------------------------------------------------------------

void CLVGroup::setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    // Writing reaches every accepting member, but graphicStyle() reads from just one. If the
    // members differ, the value read does not speak for the rest. They are all handed the same
    // const object, and a null pointer is passed on like any other.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->acceptsStyle())
            member->setGraphicStyle(style);
    }
}

std::shared_ptr<const CLVGraphicStyle> CLVGroup::graphicStyle() const
{
    const CLVGraphic *member = groupStyleGraphic();
    return member ? member->graphicStyle() : nullptr;
}

void CLVGroup::setGraphicPattern(std::shared_ptr<const CLVPattern> pattern)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->acceptsPattern())
            member->setGraphicPattern(pattern);
    }
}

const std::shared_ptr<const CLVPattern> &CLVGroup::graphicPattern() const
{
    const CLVGraphic *member = groupPatternGraphic();
    // Both branches must be lvalues of the same type. A plain nullptr here would turn the result
    // into a temporary, and the returned reference would dangle.
    return member ? member->graphicPattern() : noAttribute<CLVPattern>();
}

void CLVGroup::setGradientFill(std::shared_ptr<const CLVGradientFill> gradientFill)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->acceptsGradientFill())
            member->setGradientFill(gradientFill);
    }
}

const std::shared_ptr<const CLVGradientFill> &CLVGroup::gradientFill() const
{
    const CLVGraphic *member = groupGadientGraphic();
    return member ? member->gradientFill() : noAttribute<CLVGradientFill>();
}

bool CLVGroup::gradientFillIsOn() const
{
    const CLVGraphic *member = groupGadientGraphic();
    // Only the answering member is asked, so this can be false while another member has its
    // gradient on. It is also false when no member accepts a gradient fill.
    return member && member->gradientFillIsOn();
}

bool CLVGroup::acceptsGradient(const CLVGradientFill &gradient) const
{
    const CLVGraphic *member = groupGadientGraphic();
    return member && member->acceptsGradient(gradient);
}

bool CLVGroup::patternIsOn() const
{
    const CLVGraphic *member = groupPatternGraphic();
    return member && member->patternIsOn();
}

bool CLVGroup::patternIsOpaque() const
{
    const CLVGraphic *member = groupPatternGraphic();
    return member && member->patternIsOpaque();
}

// --- operations forwarded to the members -----------------------------------------------------------

void CLVGroup::copyControllerTriad(DocumentControllerHost *controller, CLVLayer *layer)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->copyControllerTriad(controller, layer);
}

void CLVGroup::cleanControllerTriad()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->cleanControllerTriad();
    CLVGraphic::cleanControllerTriad();
}

void CLVGroup::recurseUUID(bool withUUID)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->recurseUUID(withUUID);
    CLVGraphic::recurseUUID(withUUID);
}

void CLVGroup::recurseNewUUIDs()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->recurseNewUUIDs();
    CLVGraphic::recurseNewUUIDs();
}

void CLVGroup::makeTagUnique()
{
    // The loop walks groupArray_ itself, so a member must not add or remove entries of this group
    // during the call.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->makeTagUnique();
    CLVGraphic::makeTagUnique();
}

void CLVGroup::setTravelingScaleDictionary(std::optional<PlistDictionary> scale)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->setTravelingScaleDictionary(scale);
    // The move has to come last: the members are given copies of the scale, and moving it earlier
    // would leave them a moved-from dictionary.
    CLVGraphic::setTravelingScaleDictionary(std::move(scale));
}

void CLVGroup::loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->loadFontConversionInfo(records);
    CLVGraphic::loadFontConversionInfo(records);
}

void CLVGroup::limitsMax(Point *max, Point *min)
{
    // The members share one pair of points, so the limits can build up from member to member. The
    // group adds nothing of its own, and an empty group leaves both points untouched.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->limitsMax(max, min);
}

void CLVGroup::setBezPathForDrawingValid(bool flag)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->setBezPathForDrawingValid(flag);
}

void CLVGroup::rebuildForExportWithColorModification(const CLVColorModification *colorModification)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->rebuildForExportWithColorModification(colorModification);
}

void CLVGroup::addIndividualGraphicsToMutableArray(GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->addIndividualGraphicsToMutableArray(graphics);
    CLVGraphic::addIndividualGraphicsToMutableArray(graphics);
}

void CLVGroup::addIndividualMatchGraphicsToMutableArray(GraphicList &graphics)
{
    // The base class step is not run here, unlike in addIndividualGraphicsToMutableArray(), so the
    // list gets only what the members add.
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_)
        member->addIndividualMatchGraphicsToMutableArray(graphics);
}

// --- queries ---------------------------------------------------------------------------------------

bool CLVGroup::requiresImageIcon() const
{
    // Many members draw slowly in a list; a picture stands in for them.
    constexpr Index kImageIconMemberCount = 16;
    if (groupArray_.empty())
        return false;
    // The count settles it before a member is asked: 16 members give true at once, while 15 leave
    // it to the scan below.
    if (memberCount() >= kImageIconMemberCount)
        return true;
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &m) { return m->requiresImageIcon(); });
}

bool CLVGroup::requireDimensionBuild() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &m) { return m->requireDimensionBuild(); });
}

bool CLVGroup::hasActiveAutomaticCrossover() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(),
                       [](const auto &m) { return m->hasActiveAutomaticCrossover(); });
}

bool CLVGroup::acceptsTextInsert() const
{
    // The size test also guards front(), which is undefined on an empty list. Two members give
    // false even if both accept text.
    return groupArray_.size() == 1 && groupArray_.front()->acceptsTextInsert();
}

QString CLVGroup::description() const
{
    QString text = CLVGraphic::description();
    for (std::size_t k = 0; k < groupArray_.size(); ++k) {
        // The heading ends with a newline but does not begin with one, so it starts on a fresh
        // line only if the text before it ended with one. Indexes count from 0, in the order of
        // groupArray_.
        text += QStringLiteral("--------------group index = %1 -------------\n").arg(Index(k));
        text += groupArray_[k]->description();
        text += groupArray_[k]->connectionDescription();
    }
    return text;
}

} // namespace velloran
