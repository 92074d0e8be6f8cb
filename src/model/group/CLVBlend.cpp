/*
 * Keeps a blend's members, its settings records and its caches in step, and answers questions
 * about the blend from them. Members are ordered by a metric taken from their bounds or their
 * distance to the blend's centre, and the sorted list is cached together with the step outlines
 * and one aligned pair of segment lists for SVG. Changes to members or settings drop these caches,
 * then pad the records so that each member has one. Style questions go to the current member,
 * found by its place in the sorted order. Conversion to lines or paths copies the cached steps out
 * as separate graphics.
 */
#include "model/group/CLVBlend.h"

#include "attributes/CLVGraphicStyle.h"
#include "geometry/PathWeld.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/PathRole.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velloran {

namespace {

// Share of the longer side of the blend's bounds within which two metrics count as equal: bounds
// of 400 by 200 give a tolerance of 10.
constexpr double kBlendOrderToleranceFraction = 0.025;

// The classes a blend converts into besides its own conversions: the straight line, when every
// member is one, and the plain path.
bool isBlendLineClass(const CLVGraphicClass &graphicClass)
{
    return graphicClass.declaresKindFact(KindFact::StraightLine);
}

bool isBlendPathClass(const CLVGraphicClass &graphicClass)
{
    return graphicClass.declaresKindFact(KindFact::FreePath);
}

// The mean and the greatest distance of the centre to the member's drawn segments; 0 for a
// member that draws no path.
double blendMemberDistance(CLVGraphic &member, Point center, bool greatest)
{
    // The mean is taken over segments without weighting by length, so a short segment counts as
    // much as a long one. A path of fewer than two elements is treated like no path, which also
    // keeps the division below from having a zero count.
    const std::optional<BezierPath> path = CLVBlend::memberDrawingPath(member);
    const Index segments = path && path->elementCount() >= 2 ? bezSegmentCount(*path) : 0;
    if (segments <= 0)
        return 0;
    CLVBezSegment segment;
    double sum = 0;
    double most = 0;
    for (Index i = 0; i < segments; ++i) {
        segment.loadFromPath(*path, i);
        const double distance = segment.distanceToPoint(center, 4);
        sum += distance;
        most = std::max(most, distance);
    }
    return greatest ? most : sum / double(segments);
}

} // namespace

const CLVGraphicClass &CLVBlend::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVBlendClassName,
        .superclass = &CLVGroup::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVBlend>,
        .menuNameKey = "Blend",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVBlend::graphicClass() const
{
    return staticGraphicClass();
}

CLVBlend::CLVBlend() = default;

GraphicRole *CLVBlend::roleFor(RoleId id)
{
    switch (id) {
    case RoleId::SvgBlend:
        return roleAs<BlendSvgRole>(this);
    // Guides and snapping see nothing of a blend.
    case RoleId::SnapPoints:
    case RoleId::TangentSnapping:
    case RoleId::GuideTests:
        return nullptr;
    default:
        return CLVGroup::roleFor(id);
    }
}

CLVBlend *CLVBlend::asBlend(CLVGraphic *graphic)
{
    // The class check makes the static_cast valid. Classes derived from the blend pass too, and
    // null gives null.
    return graphic && graphic->graphicClass().isKindOf(staticGraphicClass()) ? static_cast<CLVBlend *>(graphic) : nullptr;
}

std::shared_ptr<CLVGraphic> CLVBlend::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGroup::copyWithZone();
    // The settings are handed over after the group has made the copy, because padding the records
    // needs the copy's members to be counted.
    if (CLVBlend *blend = asBlend(copy.get()))
        blend->setBlendSpec(blendSpec_);
    return copy;
}

std::shared_ptr<CLVGraphic> CLVBlend::copyIncludingConnectionsWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGroup::copyIncludingConnectionsWithZone();
    if (CLVBlend *blend = asBlend(copy.get()))
        blend->setBlendSpec(blendSpec_);
    return copy;
}

// --- blend settings and order ----------------------------------------------------------------------

void CLVBlend::setBlendSpec(CLVBlendSpec spec)
{
    // The caches are cleared after the new settings are in place, so step outlines that arrived
    // with them are dropped as well.
    blendSpec_ = std::move(spec);
    clearCachedSortedArray();
    padBlendSpecRecs();
}

void CLVBlend::padBlendSpecRecs()
{
    // The master must exist before the loop, which copies it for each missing record. Records are
    // only appended, never trimmed: three members with one record gain two, while two members with
    // three records keep all three.
    if (!blendSpec_.masterBlendSpecRec())
        blendSpec_.setMasterBlendSpecRec(CLVBlendSpecRec());
    std::vector<CLVBlendSpecRec> &records = blendSpec_.blendSpecRecs();
    while (Index(records.size()) < memberCount())
        records.push_back(blendSpec_.masterBlendSpecRec()->copyWithoutCache());
}

std::vector<std::shared_ptr<CLVGraphic>> CLVBlend::sortedBlendArray() const
{
    const GraphicList &members = groupArray();
    // With no member or a single one there is nothing to order, so nothing is measured.
    if (members.size() <= 1)
        return members;
    const std::int32_t order = blendSpec_.blendOrder();
    if (order == kBlendOrderPainting) {
        sortedGroupArray_.reset();
        return members;
    }
    // The cached order is recognised by its order setting and member count alone. A moved or
    // replaced member would go unnoticed here, so code that changes members has to call
    // clearCachedSortedArray.
    if (order == blendOrder_ && sortedGroupArray_ && order != kBlendOrderNone && sortedGroupArray_->size() == members.size())
        return *sortedGroupArray_;
    GraphicList sorted = members;
    if (order != kBlendOrderNone) {
        // Measuring bounds and distances goes through non-const calls, while this method is const
        // for its callers.
        auto *self = const_cast<CLVBlend *>(this);
        const Point center = self->hiddenBounds().center();
        const double tolerance = self->blendOrderTolerance();
        std::vector<double> metrics;
        metrics.reserve(sorted.size());
        for (const std::shared_ptr<CLVGraphic> &member : sorted)
            metrics.push_back(blendMetricForGraphic(*member, order, center));
        // A stable insertion sort that moves an entry forward only past entries whose metric
        // exceeds its own by more than the tolerance: near ties keep painting order.
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            std::shared_ptr<CLVGraphic> carried = std::move(sorted[i]);
            const double metric = metrics[i];
            std::size_t j = i;
            // With a tolerance of 10 and metrics 30, 25, 12, the 25 stays behind the 30 because
            // they differ by 5, and the 12 passes both, giving 12, 30, 25. The metrics move along
            // with the members so that both lists keep matching indices.
            for (; j > 0 && metrics[j - 1] - metric > tolerance; --j) {
                sorted[j] = std::move(sorted[j - 1]);
                metrics[j] = metrics[j - 1];
            }
            sorted[j] = std::move(carried);
            metrics[j] = metric;
        }
    }
    // Stored together with the list, since the next call compares this value to decide whether the
    // list still applies.
    blendOrder_ = order;
    sortedGroupArray_ = sorted;
    return sorted;
}

// The centre matters to the radial orders only. An unknown order gives every member 0, and the
// sort then leaves painting order as it is.
double CLVBlend::blendMetricForGraphic(CLVGraphic &graphic, std::int32_t order, Point center)
{
    const Rect bounds = graphic.hiddenBounds();
    switch (order) {
    case kBlendOrderLeftEdges:
        return bounds.origin.x;
    case kBlendOrderCentersAcross:
        return bounds.origin.x + bounds.size.width / 2;
    case kBlendOrderRightEdges:
        return bounds.origin.x + bounds.size.width;
    case kBlendOrderTops:
        return bounds.origin.y;
    case kBlendOrderCentersDown:
        return bounds.origin.y + bounds.size.height / 2;
    case kBlendOrderBottoms:
        return bounds.origin.y + bounds.size.height;
    case kBlendOrderMinimumRadial:
        return graphic.nearestDistanceToPoint(center);
    case kBlendOrderAverageRadial:
        return blendMemberDistance(graphic, center, false);
    case kBlendOrderMaximumRadial:
        return blendMemberDistance(graphic, center, true);
    default:
        return 0;
    }
}

double CLVBlend::blendOrderTolerance()
{
    const Rect bounds = hiddenBounds();
    return kBlendOrderToleranceFraction * std::max(bounds.size.width, bounds.size.height);
}

// Tells whether an order separates all the members clearly. Orders that measure nothing, and
// blends of fewer than two members, count as separating.
bool CLVBlend::blendOrderDiscriminates(std::int32_t order)
{
    const GraphicList &members = groupArray();
    if (members.size() < 2 || order == kBlendOrderNone || order == kBlendOrderPainting)
        return true;
    const Point center = hiddenBounds().center();
    const double tolerance = blendOrderTolerance();
    std::vector<double> metrics;
    metrics.reserve(members.size());
    for (const std::shared_ptr<CLVGraphic> &member : members)
        metrics.push_back(blendMetricForGraphic(*member, order, center));
    // Once sorted, comparing neighbours is enough to find the smallest gap. With a tolerance of
    // 10, metrics 0, 12, 20 fail on the gap of 8; a gap of exactly 10 fails too.
    std::sort(metrics.begin(), metrics.end());
    for (std::size_t i = 1; i < metrics.size(); ++i) {
        if (!(metrics[i] - metrics[i - 1] > tolerance))
            return false;
    }
    return true;
}

// Drops everything derived from the members: step outlines, sorted order and the SVG pair. The
// pair's key holds members' addresses, so it must not outlive a change to a member, or a later
// graphic at the same address could match it.
void CLVBlend::clearCachedSortedArray()
{
    clearBlendPathCache();
    sortedGroupArray_.reset();
    svgPairKey_.reset();
}

void CLVBlend::clearBlendPathCache()
{
    blendSpec_.clearBlendPathCache();
}

void CLVBlend::moveBlendPathCacheWithVector(Point vector)
{
    for (CLVBlendSpecRec &record : blendSpec_.blendSpecRecs())
        record.moveBlendPathCacheWithVector(vector);
}

std::shared_ptr<CLVGraphic> CLVBlend::lastTickledBlendGraphic() const
{
    // The index counts in sorted order, not painting order, and may be left over from a longer
    // list, so it is checked against the present member count.
    const Index index = lastTickledMember();
    if (index < 0 || index >= memberCount())
        return nullptr;
    return sortedBlendArray()[std::size_t(index)];
}

// --- what the current member answers -------------------------------------------------------------

std::shared_ptr<const CLVGraphicStyle> CLVBlend::graphicStyle() const
{
    // Without a current member there is no style to report. The accepts methods below then answer
    // false, and setting a style does nothing.
    const std::shared_ptr<CLVGraphic> member = lastTickledBlendGraphic();
    return member ? member->graphicStyle() : nullptr;
}

void CLVBlend::setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style)
{
    if (const std::shared_ptr<CLVGraphic> member = lastTickledBlendGraphic())
        member->setGraphicStyle(std::move(style));
}

bool CLVBlend::acceptsStyle() const
{
    const std::shared_ptr<CLVGraphic> member = lastTickledBlendGraphic();
    return member && member->acceptsStyle();
}

CLVGraphic::GraphicList CLVBlend::expandedGraphicStyleGraphics()
{
    std::shared_ptr<CLVGraphic> member = lastTickledBlendGraphic();
    return member ? GraphicList{std::move(member)} : GraphicList();
}

bool CLVBlend::acceptsPattern() const
{
    const std::shared_ptr<CLVGraphic> member = lastTickledBlendGraphic();
    return member && member->acceptsPattern();
}

bool CLVBlend::acceptsHatch() const
{
    const std::shared_ptr<CLVGraphic> member = lastTickledBlendGraphic();
    return member && member->acceptsHatch();
}

void CLVBlend::flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag)
{
    // The blend offers itself as a whole, never its members, and only for a zero tag and when its
    // visible bounds meet the given area.
    if (frontOfGraphicTag != 0 || !rectsIntersect(visibleBounds(), bounds))
        return;
    // The lock gives null for a blend that no shared_ptr owns, and nothing is added then.
    if (std::shared_ptr<CLVGraphic> self = weak_from_this().lock())
        graphics.push_back(std::move(self));
}

std::optional<BezierPath> CLVBlend::flowAroundPathFilled(bool *filled)
{
    // Text flows around the visible bounds as one filled rectangle, whatever the outlines of the
    // members and steps.
    BezierPath path;
    path.appendRect(visibleBounds());
    if (filled)
        *filled = true;
    return path;
}

// --- changes that drop the caches -------------------------------------------------------------------

void CLVBlend::didChange()
{
    // Cleared before the group's own handling, so that anything in it that asks for the order gets
    // a fresh one.
    clearCachedSortedArray();
    CLVGroup::didChange();
}

void CLVBlend::clearEffects()
{
    clearCachedSortedArray();
    CLVGroup::clearEffects();
}

std::shared_ptr<CLVGraphic> CLVBlend::flipWithFlipSpec(int flipSpec)
{
    clearCachedSortedArray();
    return CLVGroup::flipWithFlipSpec(flipSpec);
}

void CLVBlend::didMoveWithVector(double dx, double dy)
{
    // With invalid hidden bounds the move is not passed on to the group, and the caches are left
    // alone.
    if (!hiddenBoundsValid())
        return;
    clearCachedSortedArray();
    CLVGroup::didMoveWithVector(dx, dy);
}

Index CLVBlend::resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags)
{
    clearCachedSortedArray();
    GraphicViewHost *view = graphicView();
    // Invalidated on both sides of the resize: first for the area the blend leaves, then for the
    // area it takes up.
    if (view)
        view->invalidateGraphic(*this);
    const Index result = CLVGroup::resizeByMovingKnob(knob, vector, modifierFlags);
    if (view)
        view->invalidateGraphic(*this);
    return result;
}

void CLVBlend::groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded)
{
    clearCachedSortedArray();
    CLVGroup::groupAddGraphic(graphic, graphicsAdded);
    // Padding has to follow the addition, since it goes by the new member count.
    padBlendSpecRecs();
}

void CLVBlend::groupInsertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index)
{
    clearCachedSortedArray();
    // The count shows whether the group really took the graphic; if not, the records must stay as
    // they are.
    const Index before = memberCount();
    CLVGroup::groupInsertGraphic(graphic, index);
    if (memberCount() == before)
        return;
    std::vector<CLVBlendSpecRec> &records = blendSpec_.blendSpecRecs();
    // Later records move up with the members behind the new one. Going from two members with two
    // records to three, an insertion at index 2 puts a copy of the first record at position 1 and
    // pushes the old second record to position 2. The clamp keeps index 0 at the front and a large
    // index at the end.
    if (memberCount() >= 3 && Index(records.size()) < memberCount() && !records.empty()) {
        const Index at = std::clamp<Index>(index - 1, 0, Index(records.size()));
        records.insert(records.begin() + at, records.front().copyWithoutCache());
    }
    padBlendSpecRecs();
}

void CLVBlend::groupRemoveGraphicAtIndex(Index index)
{
    // Done while the member still exists, because the SVG key refers to it by address.
    clearCachedSortedArray();
    const Index before = memberCount();
    CLVGroup::groupRemoveGraphicAtIndex(index);
    if (memberCount() == before)
        return;
    std::vector<CLVBlendSpecRec> &records = blendSpec_.blendSpecRecs();
    // A record goes with its member only while three or more members remain. Going from four to
    // three erases one; going from three to two leaves all the records, so they can outnumber the
    // members.
    if (memberCount() >= 3 && index < Index(records.size()))
        records.erase(records.begin() + index);
}

// --- conversion ----------------------------------------------------------------------------------------

CLVGraphic::GraphicList CLVBlend::blendPathsWithClass(const CLVGraphicClass &graphicClass) const
{
    GraphicList graphics;
    const GraphicList &members = groupArray();
    const std::vector<CLVBlendSpecRec> &records = blendSpec_.blendSpecRecs();
    if (members.empty())
        return graphics;
    // Works from cached steps alone and computes none: a record without a cache contributes
    // nothing, so the steps must have been built before the conversion.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::optional<CLVBlendPathCache> &cache = records[i].blendPathCache();
        if (!cache)
            continue;
        // Records can outnumber members, so the index is held to the last one: in a blend of
        // three, a fourth record takes the third member as its model.
        const CLVGraphic &model = *members[std::min(i, members.size() - 1)];
        for (const CLVBlendPath &step : *cache) {
            std::shared_ptr<CLVGraphic> graphic =
                graphicClass.makeWithGraphic ? graphicClass.makeWithGraphic(model) : model.copyWithZone();
            auto *path = graphic ? graphic->role<PathRole>() : nullptr;
            // A graphic that cannot take a free path cannot show the step and is left out.
            if (!path)
                continue;
            BezierPath outline;
            // Copied with a zero offset, so the new graphic gets its own outline and the cached
            // step stays untouched.
            copeeFromPathAndMove(outline, step.blendPath(), Point{0, 0});
            path->setBezPath(std::move(outline));
            const std::shared_ptr<const CLVGraphicStyle> own = graphic->graphicStyle();
            // The style is changed on a private copy, as the one the graphic holds may be shared
            // with others.
            auto style = std::make_shared<CLVMutableGraphicStyle>(own ? *own : *CLVGraphicStyle::sharedDefaultDefault());
            // A step without a line colour is drawn without a line, even if the model has one; the
            // fill is handled the same way.
            style->setDrawsLine(step.blendLineColor().has_value());
            if (step.blendLineColor())
                style->setLineColor(step.blendLineColor());
            style->setDrawsFill(step.blendFillColor().has_value());
            if (step.blendFillColor())
                style->setFillColor(step.blendFillColor());
            const BezierPath &drawn = step.blendPath();
            // Width, caps, joins, miter limit and winding rule come from the step's path,
            // replacing those of the model.
            style->setLineWidth(drawn.lineWidth());
            style->setLineCapStyle(drawn.lineCapStyle());
            style->setLineJoinStyle(drawn.lineJoinStyle());
            style->setMiterLimit(drawn.miterLimit());
            style->setCLVWindingRule(drawn.windingRule());
            graphic->setGraphicStyle(std::move(style));
            // The outline and line width have changed since the graphic was made, so bounds worked
            // out earlier no longer hold.
            graphic->invalidateBounds();
            graphics.push_back(std::move(graphic));
        }
    }
    return graphics;
}

bool CLVBlend::acceptsConvertToClass(const CLVGraphicClass &graphicClass) const
{
    if (&graphicClass == &staticGraphicClass())
        return false;
    if (CLVGraphic::acceptsConvertToClass(graphicClass))
        return true;
    if (isBlendLineClass(graphicClass)) {
        const GraphicList &members = groupArray();
        // Compares descriptors by address, so a member of a class derived from the line does not
        // count, and one other member is enough to refuse.
        return std::all_of(members.begin(), members.end(), [&graphicClass](const std::shared_ptr<CLVGraphic> &member) {
            return &member->graphicClass() == &graphicClass;
        });
    }
    return isBlendPathClass(graphicClass);
}

CLVGraphic::GraphicList CLVBlend::convertToClass(const CLVGraphicClass &graphicClass)
{
    if (&graphicClass == &this->graphicClass())
        return {};
    // Lines and paths are made from the steps; any other class is left to the group's conversion.
    if (isBlendLineClass(graphicClass) || isBlendPathClass(graphicClass))
        return blendPathsWithClass(graphicClass);
    return CLVGroup::convertToClass(graphicClass);
}

// --- archiving ---------------------------------------------------------------------------------------

PlistDictionary CLVBlend::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList = CLVGroup::propertyListWith(writing);
    if (std::optional<PlistDictionary> spec = blendSpec_.propertyListWith(writing))
        propertyList.insert(QString::fromLatin1(kBlendSpecKey), PlistValue(std::move(*spec)));
    return propertyList;
}

void CLVBlend::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    // The members have to be loaded first, because the padding at the end counts them. A missing
    // or malformed settings entry leaves the settings as they were, and a file with too few
    // records is filled up from the master.
    CLVGroup::loadPropertyListRepresentation(propertyList);
    if (const PlistValue &spec = propertyList.value(QString::fromLatin1(kBlendSpecKey)); spec.isDictionary())
        blendSpec_.loadPropertyListRepresentation(spec.toDictionary());
    clearCachedSortedArray();
    padBlendSpecRecs();
}

// --- the SVG writer's questions ---------------------------------------------------------------------------

namespace {

BlendSpecRecord svgRecordOf(const CLVBlendSpecRec &record)
{
    // The start is held to the 32-bit range of the SVG record: 5,000,000,000 becomes 2,147,483,647
    // instead of wrapping.
    return {std::int32_t(std::clamp<std::int64_t>(record.blendStart(), INT32_MIN, INT32_MAX)), record.blendSpacing(),
            record.blendSteps()};
}

} // namespace

BlendSpecRecord CLVBlend::masterBlendSpecRec() const
{
    const std::optional<CLVBlendSpecRec> &master = blendSpec_.masterBlendSpecRec();
    return master ? svgRecordOf(*master) : svgRecordOf(CLVBlendSpecRec());
}

std::vector<BlendSpecRecord> &CLVBlend::blendSpecRecs()
{
    // The list is refilled on each call, so references to earlier entries end here. Callers should
    // pass its entries on by reference, since recordForSvg recognises them by address.
    svgRecords_.clear();
    for (const CLVBlendSpecRec &record : blendSpec_.blendSpecRecs())
        svgRecords_.push_back(svgRecordOf(record));
    return svgRecords_;
}

const CLVBlendSpecRec &CLVBlend::recordForSvg(const BlendSpecRecord &record) const
{
    const std::vector<CLVBlendSpecRec> &records = blendSpec_.blendSpecRecs();
    const BlendSpecRecord *first = svgRecords_.data();
    // An address inside the list handed to the SVG writer stands for the stored record at the same
    // index: the third entry leads to records[2]. A copied record, or a blend whose scope is all,
    // gets the master instead.
    if (blendSpec_.blendScope() != kBlendScopeAll && first && &record >= first && &record < first + svgRecords_.size()) {
        const std::size_t index = std::size_t(&record - first);
        if (index < records.size())
            return records[index];
    }
    // Static because the method returns a reference, which must stay valid when there is no
    // master.
    static const CLVBlendSpecRec fallback;
    return blendSpec_.masterBlendSpecRec() ? *blendSpec_.masterBlendSpecRec() : fallback;
}

const std::pair<CLVBezSegmentList, CLVBezSegmentList> &
CLVBlend::svgAlignedPair(const CLVGraphic &from, std::int32_t fromStart, const CLVGraphic &to, std::int32_t toStart,
                         const CLVBlendSpecRec &record)
{
    // One pair is kept, so successive fractions between the same two members reuse one alignment.
    // A call for another pair overwrites the lists that earlier results refer to.
    const SvgPairKey key{&from, fromStart, &to, toStart, record.blendMatch()};
    if (svgPairKey_ && *svgPairKey_ == key)
        return svgPair_;
    const std::optional<BezierPath> a = memberDrawingPath(const_cast<CLVGraphic &>(from));
    const std::optional<BezierPath> b = memberDrawingPath(const_cast<CLVGraphic &>(to));
    const double winding = blendReferenceWinding();
    // A member without a path gives an empty list. Both lists are built with the same reference
    // winding before they are aligned with each other.
    svgPair_.first = a ? blendSegments(*a, fromStart, winding) : CLVBezSegmentList();
    svgPair_.second = b ? blendSegments(*b, toStart, winding) : CLVBezSegmentList();
    alignSegments(svgPair_.first, svgPair_.second, record);
    svgPairKey_ = key;
    return svgPair_;
}

std::int64_t CLVBlend::stepCount(const CLVGraphic &from, std::int32_t fromStart, const CLVGraphic &to,
                                 std::int32_t toStart, const BlendSpecRecord &record)
{
    // Spacing and step count come from the caller's record and everything else from the stored
    // one. Working on a copy leaves the stored settings unchanged, and since the match setting
    // stays the same, blendedPath can reuse the pair aligned here.
    CLVBlendSpecRec governing = recordForSvg(record).copyWithoutCache();
    governing.setBlendSpacing(record.blendSpacing);
    governing.setBlendSteps(record.blendSteps);
    const auto &[a, b] = svgAlignedPair(from, fromStart, to, toStart, governing);
    return nStepsWithPathSegs(a, b, from, to, governing);
}

std::optional<BezierPath> CLVBlend::blendedPath(const CLVGraphic &from, std::int32_t fromStart, const CLVGraphic &to,
                                                std::int32_t toStart, const BlendSpecRecord &record, double fraction)
{
    const auto &[a, b] = svgAlignedPair(from, fromStart, to, toStart, recordForSvg(record));
    return blendPathSegs(a, b, fraction);
}

std::optional<BezierPath> CLVBlend::memberDrawingPath(CLVGraphic &member)
{
    // A member without this role is treated as drawing no path, so callers need only one test for
    // both cases.
    auto *drawn = member.role<DrawingPathRole>();
    return drawn ? drawn->bezPathForDrawing() : std::nullopt;
}

CLVBezSegmentList CLVBlend::blendSegments(const BezierPath &path, std::int64_t start)
{
    // A start the path does not have (negative, or past a member that has lost segments since)
    // would index outside the list: the outline then begins where the path does.
    if (start < 0 || start >= bezSegmentCount(path))
        start = 0;
    // A path that cannot be split gives an empty list, the same result svgAlignedPair uses for a
    // member without a path.
    std::optional<CLVBezSegmentList> segments = CLVBezSegment::segmentsForPath(path, Index(start));
    return segments ? std::move(*segments) : CLVBezSegmentList();
}

} // namespace velloran
