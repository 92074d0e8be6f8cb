// Operations that a group answers by walking its members: library conversion, image tiles,
// single-element free transforms, nested bounds, reflow, crossovers, and the rows that the
// graphic inspector shows for a group.
#include "model/group/CLVGroup.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GroupMemberRoles.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A member without the role needs no conversion. A true answer also guarantees that the role is
// there, which convertForLibrary relies on when it uses the pointer unchecked.
bool memberRequiresLibraryConversion(const CLVGraphic &member)
{
    const auto *library = member.role<LibraryConversionRole>();
    return library && library->requiresLibraryConversion();
}

// Tiles of one picture share the linear part of their placement; translations differ.
constexpr double kTileLinearTolerance = 0.001;
// Each stitch removes at least one tile, so a walk over n tiles ends within n groups; the cap
// guards against a tiling function that keeps answering.
constexpr Index kMaxTileGroupsPerMember = 4;

AffineTransform linearPartOf(const CLVGraphic &image)
{
    // An image without a placement transform counts as all zeros.
    const CLVAffineTrans *transform = image.graphicTransform();
    // Two images without a transform match each other, but neither matches one with an identity
    // transform, whose m11 is 1 and not 0.
    return transform ? static_cast<const AffineTransform &>(*transform) : AffineTransform{0, 0, 0, 0, 0, 0};
}

bool sameLinearPart(const AffineTransform &a, const AffineTransform &b)
{
    // Each of the four values is compared by itself and must differ by less than the tolerance:
    // 1.0 and 1.0005 match, 1.0 and 1.002 do not.
    return std::abs(a.m11 - b.m11) < kTileLinearTolerance && std::abs(a.m12 - b.m12) < kTileLinearTolerance
        && std::abs(a.m21 - b.m21) < kTileLinearTolerance && std::abs(a.m22 - b.m22) < kTileLinearTolerance;
}

} // namespace

// --- library conversion --------------------------------------------------------------------------

bool CLVGroup::requiresLibraryConversion() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(),
                       [](const auto &member) { return memberRequiresLibraryConversion(*member); });
}

std::shared_ptr<CLVGraphic> CLVGroup::convertForLibrary()
{
    // All changes are made to a copy, so the group in the drawing stays as it is.
    std::shared_ptr<CLVGraphic> copy = copyWithZone();
    CLVGroup *group = asGroup(copy.get());
    if (!group)
        return copy;
    for (std::shared_ptr<CLVGraphic> &member : group->groupArray_) {
        if (!memberRequiresLibraryConversion(*member))
            continue;
        // The converted member takes the same place in the list, which keeps the stacking order.
        // If the conversion yields nothing, the copied member stays.
        if (std::shared_ptr<CLVGraphic> converted = member->role<LibraryConversionRole>()->convertForLibrary())
            member = std::move(converted);
    }
    return copy;
}

// --- image tiles -----------------------------------------------------------------------------------

void CLVGroup::imageTilingCheck(const ImageTilingFunctions &tiling)
{
    // Only pictures directly in this group are gathered; a nested plain group handles its own, so
    // tiles are never joined across groups.
    GraphicList images;
    // A snapshot: nested checks change only the nested groups' lists.
    const GraphicList members = groupArray_;
    for (const std::shared_ptr<CLVGraphic> &member : members) {
        if (member->graphicClass().hasKindFact(KindFact::Picture))
            images.push_back(member);
        else if (isPlainGroup(*member))
            static_cast<CLVGroup &>(*member).imageTilingCheck(tiling);
    }
    // At least four pictures are needed, here and again after the filter below, and both functions
    // have to be set.
    if (images.size() <= 3 || !tiling.nextImageTileGroup || !tiling.imageFromTileGroup)
        return;

    // The first picture sets the pattern: those scaled or turned differently are left out, even if
    // they would match each other.
    const AffineTransform first = linearPartOf(*images.front());
    GraphicList matching;
    std::copy_if(images.begin(), images.end(), std::back_inserter(matching),
                 [&first](const auto &image) { return sameLinearPart(linearPartOf(*image), first); });
    if (matching.size() <= 3)
        return;

    Index tilesPerRow = 0;
    std::optional<GraphicList> tileGroup = tiling.nextImageTileGroup(matching, &tilesPerRow);
    // Ten pictures allow at most 40 rounds. Normally the loop ends sooner, when no group comes
    // back or the group has a single tile.
    const Index cap = kMaxTileGroupsPerMember * Index(images.size());
    for (Index round = 0; round < cap && tileGroup && tileGroup->size() > 1; ++round) {
        auto *firstTile = roleOf<ImageReplacementRole>(tileGroup->front().get());
        const QImage stitched = firstTile ? tiling.imageFromTileGroup(*tileGroup, tilesPerRow) : QImage();
        if (!stitched.isNull()) {
            // The first tile stays a member and takes over the stitched picture, so only the
            // others are removed. When stitching fails, the whole group of tiles is left in place.
            firstTile->replaceImage(stitched);
            for (auto tile = tileGroup->begin() + 1; tile != tileGroup->end(); ++tile) {
                // Looked up again for each tile, because every removal shifts the members behind
                // it, and a tile removed in an earlier round is no longer found.
                const Index index = indexOfMember(tile->get());
                if (index != kNotFound)
                    groupRemoveGraphicAtIndex(index);
            }
        }
        // Every group comes from the matching images: the full list still holds the tiles just
        // stitched, and tiles turned another way cannot join this picture anyway.
        tileGroup = tiling.nextImageTileGroup(matching, &tilesPerRow);
    }
}

// --- single-element free transforms -------------------------------------------------------------------

void CLVGroup::replacementsForSingleElementFreeTransforms(GraphicList &)
{
    // The group replaces members within its own list and leaves the caller's list untouched. An
    // enclosing group therefore gets no replacements from it and keeps it as a member.
    GraphicList members;
    members.reserve(groupArray_.size());
    bool replaced = false;
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        GraphicList replacements;
        member->replacementsForSingleElementFreeTransforms(replacements);
        // An answer made up only of null entries is thereby treated like an empty one, and the
        // member stays.
        std::erase(replacements, nullptr);
        if (replacements.empty()) {
            members.push_back(member);
            continue;
        }
        replaced = true;
        // The replacements go in where the member was, so A, B, C with B split in two becomes A,
        // B1, B2, C and the stacking order holds.
        members.insert(members.end(), replacements.begin(), replacements.end());
    }
    // The list is set only when something was replaced, so an unaffected group does not go through
    // a membership change.
    if (replaced)
        setGroupArray(std::move(members));
}

// --- bounds, reflow and crossovers ---------------------------------------------------------------------

void CLVGroup::groupNestedInvalidateBounds()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (CLVGroup *group = asGroup(member.get()))
            group->groupNestedInvalidateBounds();
        else
            member->invalidateBounds();
    }
    // The group's own bounds are dropped last, after those of everything inside it, through the
    // base class so that the members are not walked again.
    CLVGraphic::invalidateBounds();
}

void CLVGroup::purgeReflow()
{
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        // Members whose links are switched off are passed over, and with them the whole content of
        // such a nested group.
        if (!member->acceptsTextLink() || !member->allowTextLink())
            continue;
        if (CLVGroup *group = asGroup(member.get()))
            group->purgeReflow();
        else if (auto *text = roleOf<TextContainmentRole>(member.get()))
            text->purgeReflow();
    }
}

bool CLVGroup::hasCrossOverWithActiveBounds() const
{
    return std::any_of(groupArray_.begin(), groupArray_.end(), [](const auto &member) {
        // The role may be missing, so it is tested before its two questions are asked; all four
        // conditions must hold for the same member.
        const auto *crossOver = roleOf<CrossOverRole>(member.get());
        return member->acceptsCrossOver() && crossOver && crossOver->activeCrossOver()
            && crossOver->crossOverHasActiveBounds();
    });
}

// --- graphic inspector rows ------------------------------------------------------------------------

std::optional<QString> CLVGroup::treePropertyForKey(const QString &key)
{
    // Only the position key has a text, made of the localised word and the number of direct
    // members; any other key gives no value.
    if (key == QLatin1String(kGPropertyPositionKey))
        return QStringLiteral("%1: %2").arg(clvLocalizedString(QStringLiteral("Graphics"))).arg(memberCount());
    return std::nullopt;
}

std::shared_ptr<CLVGraphic> CLVGroup::gPropertyChildAtIndex(Index index) const
{
    // Rows list the topmost member first, the reverse of the member list. With three members row 0
    // is position 2 and row 2 is position 0, while row 3 gives -1 and so no child.
    const Index position = memberCount() - 1 - index;
    if (index < 0 || position < 0)
        return nullptr;
    return groupArray_[std::size_t(position)];
}

bool CLVGroup::buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString)
{
    // Remembers where this group's part of the path starts, so that entries the caller already has
    // stay in front of it.
    const auto entry = tagStrings.size();
    // A group without a tag never matches, even when the tag looked for is empty.
    if (!graphicTagString().isEmpty() && graphicTagString() == tagString) {
        tagStrings.push_back(graphicTagString());
        return true;
    }
    for (const std::shared_ptr<CLVGraphic> &member : groupArray_) {
        if (member->buildItemTagTree(tagStrings, tagString)) {
            // The path is filled in from the inside out: group T inside B inside A first adds T,
            // then B goes in before it, then A, giving A, B, T. A group on the way without a tag
            // adds an empty string, which keeps one entry per level.
            tagStrings.insert(tagStrings.begin() + std::ptrdiff_t(entry), graphicTagString());
            return true;
        }
    }
    return false;
}

} // namespace velloran
