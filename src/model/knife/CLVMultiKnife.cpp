/*
 * Collects a cut mark for each candidate segment on which the solver reports a crossing, where the
 * single knife stops at its first. A fresh check rebuilds the list, while a recut keeps the marks
 * and only merges new crossings into them. The inherited code knows a single crossing, so a mark
 * is copied into the base fields and becomes the focus before a graphic is cut; cutting walks the
 * whole list in this way. Once a graphic has been replaced by its pieces, the later marks on it
 * are flagged and checked again against those pieces.
 */
#include "model/knife/CLVMultiKnife.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/DocumentServices.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr double kMultiKnifeFirstMergeDistance = 0.005;
constexpr double kMultiKnifeLastMergeHalfHandles = 4;
// A mark refined onto a crossing that moved farther than this needs the knife redrawn.
constexpr double kMultiKnifeVisibleMove = 1;
constexpr std::uint64_t kMultiKnifeControlFlag = 0x40000;
constexpr double kMultiKnifeMarkLineWidth = 0.125;
constexpr GraphicsColor kMultiKnifeFallbackOutline{0.8, 0.1, 0.1, 1};
constexpr GraphicsColor kMultiKnifeFallbackFill{1, 0.9, 0.2, 1};

GraphicsColor multiKnifeNamedColor(const UserInterfaceTheme &theme, QStringView name, const GraphicsColor &fallback)
{
    return theme.ownNamedColor(name).value_or(fallback);
}

} // namespace

IntersectResult CLVMultiIntersect::intersectsWithCLVBezier(const std::shared_ptr<CLVGraphic> &graphic,
                                                           const BezierPath &path, Index segment)
{
    // Emptied before the solver runs, so any result other than a crossing leaves no marks from the
    // previous segment. One call yields at most one mark.
    intersectCutMarks_.clear();
    const IntersectResult code = intersectsWithPath(path, segment);
    if (code == IntersectResult::CrossingFound) {
        auto mark = std::make_shared<CLVCutMark>();
        mark->setGraphicToCut(graphic);
        mark->setCutPoint(intersection());
        mark->setCutSegment(segment);
        mark->setUCut(uCut());
        // -1 stands for no vertex; a snap may fill it in later.
        mark->setCutVertex(-1);
        intersectCutMarks_.push_back(std::move(mark));
    }
    return code;
}

const CLVGraphicClass &CLVMultiKnife::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = "CLVMultiKnife",
        .superclass = &CLVKnife::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVMultiKnife>,
        .menuNameKey = "Multi-Knife",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVMultiKnife::graphicClass() const
{
    return staticGraphicClass();
}

GraphicRole *CLVMultiKnife::roleFor(RoleId id)
{
    switch (id) {
    case RoleId::MultiKnife:
        return roleAs<MultiKnifeRole>(this);
    default:
        return CLVKnife::roleFor(id);
    }
}

std::shared_ptr<CLVGraphic> CLVMultiKnife::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVKnife::copyWithZone();
    auto *knife = dynamic_cast<CLVMultiKnife *>(copy.get());
    // A copy that is not a multi-knife is returned just as the base made it.
    if (!knife)
        return copy;
    knife->setGraphicsForKnife(graphicsForKnife());
    knife->setKnifeFlags(knifeFlags());
    // The marks themselves are copied: a recut on the copy must not move the caller's marks.
    knife->cutMarks_.clear();
    for (const std::shared_ptr<CLVCutMark> &mark : cutMarks_)
        knife->cutMarks_.push_back(std::make_shared<CLVCutMark>(*mark));
    // Blocked marks are recognised by identity, and the copy has new mark objects, so the caller's
    // blocked list could match none of them.
    knife->blockedCutMarks_.clear();
    knife->focusCutMark_ = kNotFound;
    knife->focusPairCutMark_ = kNotFound;
    // Has to follow the copying of the marks: the focus is set by reading the copy's own list,
    // which also fills its base fields. The pair focus is not carried over.
    if (focusCutMark_ != kNotFound)
        knife->prepForCutMark(focusCutMark_);
    return copy;
}

std::vector<CutMark> CLVMultiKnife::knifeCutMarks() const
{
    std::vector<CutMark> marks;
    marks.reserve(cutMarks_.size());
    // The graphic goes out as a plain pointer, which does not keep it alive for the receiver.
    for (const std::shared_ptr<CLVCutMark> &mark : cutMarks_)
        marks.push_back({mark->graphicToCut().get(), mark->cutPoint()});
    return marks;
}

void CLVMultiKnife::initWithPoint(Point point, CLVDocument *document, std::span<const std::shared_ptr<CLVGraphic>> onScreen)
{
    CLVKnife::initWithPoint(point, document, onScreen);
    cutMarks_.clear();
    focusCutMark_ = kNotFound;
    focusPairCutMark_ = kNotFound;
    // The style built by the base is held across loadNullProperties() and put back, so the knife's
    // look does not depend on what that call does to the style.
    const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle();
    loadNullProperties();
    setGraphicStyle(style);
}

void CLVMultiKnife::runIntersectCheckRecut(bool recut)
{
    CLVMultiIntersect solver;
    solver.setIntersectLine(path());
    if (!recut)
        cutMarks_.clear();
    // There is no early exit: each candidate whose bounds the line may enter is searched. The
    // marks of a fresh check are therefore ordered by candidate and then by segment, not by
    // distance along the knife.
    for (const std::shared_ptr<CLVGraphic> &candidate : graphicsForKnife()) {
        if (!candidate || !intersectsBoundsOfGraphic(candidate.get()))
            continue;
        if (const std::optional<BezierPath> candidatePath = candidate->bezPath())
            multiIntersect(solver, candidate, *candidatePath, knifeFlags(), recut);
    }
}

void CLVMultiKnife::multiIntersect(CLVMultiIntersect &solver, const std::shared_ptr<CLVGraphic> &graphic,
                                   const BezierPath &candidatePath, std::uint64_t flags, bool recut)
{
    const Index n = candidatePath.elementCount();
    for (Index i = 0; i + 1 < n; ++i) {
        if (solver.intersectsWithCLVBezier(graphic, candidatePath, i) != IntersectResult::CrossingFound)
            continue;
        // The list is copied but its marks are shared, so the even-cut point set below also
        // reaches the marks that are stored or merged. Their parameter stays the one actually
        // found.
        const CutMarkList found = solver.intersectCutMarks();
        if (flags & kKnifeShiftFlag) {
            solver.adjustToEvenCutWithPath(candidatePath, i);
            for (const std::shared_ptr<CLVCutMark> &mark : found)
                mark->setCutPoint(solver.intersection());
        }
        if (recut)
            mergeNewCutMarks(found);
        else
            cutMarks_.insert(cutMarks_.end(), found.begin(), found.end());
    }
}

void CLVMultiKnife::mergeNewCutMarks(const CutMarkList &newMarks)
{
    const double h = halfHandleWidthForKnife();
    // Up to three passes with a growing distance, each run only if the one before left a mark
    // without a partner. With a half handle of 4 the distances are 0.005, 4 and 16, so near-exact
    // matches are made before loose ones.
    if (mergeNewCutMarks(newMarks, kMultiKnifeFirstMergeDistance) && mergeNewCutMarks(newMarks, h))
        mergeNewCutMarks(newMarks, kMultiKnifeLastMergeHalfHandles * h);
}

bool CLVMultiKnife::mergeNewCutMarks(const CutMarkList &newMarks, double acceptDistance)
{
    // False means that nothing was refused, which also ends the passes when there is nothing to
    // merge.
    if (newMarks.empty() || cutMarks_.empty())
        return false;
    bool refused = false;
    for (const std::shared_ptr<CLVCutMark> &fresh : newMarks) {
        bool taken = false;
        for (const std::shared_ptr<CLVCutMark> &mark : cutMarks_) {
            // The first existing mark that accepts wins. A new mark that none accepts is counted
            // as refused and not added, so a recut never changes the number of marks.
            if (mark->mergeWithCutMark(*fresh, acceptDistance)) {
                taken = true;
                break;
            }
        }
        refused = refused || !taken;
    }
    return refused;
}

void CLVMultiKnife::checkForCutIntersections()
{
    const double limit = snapDistance();
    for (std::size_t i = 0; i < cutMarks_.size(); ++i) {
        CLVCutMark &a = *cutMarks_[i];
        // A mark already snapped to a vertex keeps it and takes no part in intersections.
        if (a.cutVertex() != -1)
            continue;
        // The position before any pairing is remembered because a may move in the inner loop;
        // later partners are still measured from the original crossing.
        const Point taken = a.cutPoint();
        for (std::size_t j = i + 1; j < cutMarks_.size(); ++j) {
            CLVCutMark &b = *cutMarks_[j];
            if (b.cutVertex() != -1 || b.graphicToCut() == a.graphicToCut()
                || distanceBetweenPoints(b.cutPoint(), taken) >= limit)
                continue;
            // Both marks are saved because the attempt may alter them. If neither ends up as an
            // intersection mark, the pair is put back as it was and the next partner starts from
            // an unchanged a.
            const CLVCutMark savedA = a;
            const CLVCutMark savedB = b;
            a.intersectWithCutMark(b);
            if (a.intersectMark() || b.intersectMark()) {
                // Only a move of more than 1 makes the bounds stale; smaller shifts keep the
                // rectangle already computed.
                if (distanceBetweenPoints(a.cutPoint(), savedA.cutPoint()) > kMultiKnifeVisibleMove
                    || distanceBetweenPoints(b.cutPoint(), savedB.cutPoint()) > kMultiKnifeVisibleMove)
                    setVisibleBoundsValid(false);
            } else {
                a = savedA;
                b = savedB;
            }
        }
    }
}

void CLVMultiKnife::checkForCutVertex()
{
    // The option flag switches off the snap to a vertex, the command flag the snap to an
    // intersection of two graphics. They are independent, so one can be held without the other.
    if (!(knifeFlags() & kKnifeOptionFlag))
        CLVKnife::checkForCutVertex();
    if (knifeFlags() & kKnifeCommandFlag || cutMarks_.size() < 2)
        return;
    // Marks on one and the same graphic have no second outline to meet, and the pairwise search
    // would skip each pair anyway.
    const bool oneGraphic = std::all_of(cutMarks_.begin(), cutMarks_.end(), [this](const std::shared_ptr<CLVCutMark> &mark) {
        return mark->graphicToCut() == cutMarks_.front()->graphicToCut();
    });
    if (!oneGraphic)
        checkForCutIntersections();
}

void CLVMultiKnife::drawCutMark()
{
    GraphicsContext *context = GraphicsContext::current();
    const double h = halfHandleWidthForKnife();
    const bool control = knifeFlags() & kMultiKnifeControlFlag;
    for (const std::shared_ptr<CLVCutMark> &mark : cutMarks_) {
        // Done before the tests for blocked marks and for a context, so each mark's vertex is
        // refreshed even when the mark itself is not drawn.
        if (!(knifeFlags() & kKnifeOptionFlag))
            mark->checkForCutVertex();
        if (control && std::find(blockedCutMarks_.begin(), blockedCutMarks_.end(), mark) != blockedCutMarks_.end())
            continue;
        if (!context)
            continue;
        BezierPath markPath;
        mark->loadCutMarkPath(markPath, h);
        markPath.setLineWidth(std::max(kMultiKnifeMarkLineWidth * h, 0.0));
        QStringView outline = u"CLV_Knife_Cut_Outline";
        QStringView fill = u"CLV_Knife_Cut_Fill";
        // A vertex takes precedence over an intersection, and the plain cut colours remain when
        // the mark is neither.
        if (mark->cutVertex() != -1) {
            outline = u"CLV_Knife_Cut_Vertex_Outline";
            fill = u"CLV_Knife_Cut_Vertex_Fil";
        } else if (mark->intersectMark()) {
            outline = u"CLV_Knife_Cut_Intersection_Outline";
            fill = u"CLV_Knife_Cut_Intersection_Fill";
        }
        context->setStrokeColor(multiKnifeNamedColor(documentServices().theme, outline, kMultiKnifeFallbackOutline));
        context->strokePath(markPath);
        context->setFillColor(multiKnifeNamedColor(documentServices().theme, fill, kMultiKnifeFallbackFill));
        context->fillPath(markPath);
    }
}

bool CLVMultiKnife::haveCutPoint() const
{
    // The base test for a graphic to cut would reflect only the mark last copied into the base
    // fields. Here any mark with a segment counts, and an empty list gives false.
    return std::any_of(cutMarks_.begin(), cutMarks_.end(),
                       [](const std::shared_ptr<CLVCutMark> &mark) { return mark->cutSegment() != -1; });
}

bool CLVMultiKnife::haveCutVertex() const
{
    // With a valid focus the answer concerns that mark alone, as needed while its graphic is being
    // cut; otherwise any mark on a vertex is enough.
    if (focusCutMark_ >= 0 && focusCutMark_ < static_cast<Index>(cutMarks_.size()))
        return cutMarks_[static_cast<std::size_t>(focusCutMark_)]->cutVertex() != -1;
    return std::any_of(cutMarks_.begin(), cutMarks_.end(),
                       [](const std::shared_ptr<CLVCutMark> &mark) { return mark->cutVertex() != -1; });
}

void CLVMultiKnife::prepForCutMark(Index index)
{
    // An index out of range drops the focus but leaves the base fields with the crossing they held
    // before.
    if (index < 0 || index >= static_cast<Index>(cutMarks_.size())) {
        focusCutMark_ = kNotFound;
        return;
    }
    const CLVCutMark &mark = *cutMarks_[static_cast<std::size_t>(index)];
    // These are copies: a mark changed afterwards shows up in the base fields only when it is
    // prepared again.
    setGraphicToCut(mark.graphicToCut().get());
    setCutPoint(mark.cutPoint());
    setCutSegment(mark.cutSegment());
    setUCut(mark.uCut());
    setCutVertex(mark.cutVertex());
    focusCutMark_ = index;
}

CLVMultiKnife::CutMarkList CLVMultiKnife::cutMarkPair() const
{
    const Index count = static_cast<Index>(cutMarks_.size());
    // The result has either two marks or none, so callers need not deal with half a pair.
    if (focusCutMark_ < 0 || focusCutMark_ >= count || focusPairCutMark_ < 0 || focusPairCutMark_ >= count)
        return {};
    return {cutMarks_[static_cast<std::size_t>(focusCutMark_)], cutMarks_[static_cast<std::size_t>(focusPairCutMark_)]};
}

std::vector<Point> CLVMultiKnife::cutMarkPairPoints() const
{
    const CutMarkList pair = cutMarkPair();
    if (pair.size() != 2 || !pair[0] || !pair[1])
        return {};
    return {pair[0]->cutPoint(), pair[1]->cutPoint()};
}

CLVGraphic::GraphicList CLVMultiKnife::cutGraphics()
{
    GraphicList pieces;
    for (std::size_t j = 0; j < cutMarks_.size(); ++j) {
        // Puts mark j into the base fields first, since the target receives the knife itself and
        // knifeCut() reports the crossing held there. The size is read again on each pass.
        prepForCutMark(static_cast<Index>(j));
        if (CLVGraphic *graphic = graphicToCut()) {
            auto *target = graphic->role<KnifeTargetRole>();
            // A graphic that is no knife target joins the result whole. Its shared owner is
            // recovered from the plain pointer, because the list holds shared pointers.
            const GraphicList cut = target ? target->cutWithKnife(*this) : GraphicList{graphic->weak_from_this().lock()};
            pieces.insert(pieces.end(), cut.begin(), cut.end());
        }
    }
    return pieces;
}

void CLVMultiKnife::finishCutMarkWithNewGraphics(const GraphicList &pieces)
{
    const Index f = focusCutMark_;
    // The focus must still be on the mark just cut. If it is the last one, no later mark can be
    // affected.
    if (f < 0 || f + 1 >= static_cast<Index>(cutMarks_.size()))
        return;
    CLVCutMark &focused = *cutMarks_[static_cast<std::size_t>(f)];
    const std::shared_ptr<CLVGraphic> cutGraphic = focused.graphicToCut();
    focused.setNeedsRecut(false);
    bool laterOnGraphic = false;
    for (std::size_t j = static_cast<std::size_t>(f) + 1; j < cutMarks_.size(); ++j) {
        const bool same = cutMarks_[j]->graphicToCut() == cutGraphic;
        // Later marks on other graphics have the flag cleared. With marks on graphics A, A and B
        // and the focus on the first, the second is flagged and the third is not.
        cutMarks_[j]->setNeedsRecut(same);
        laterOnGraphic = laterOnGraphic || same;
    }
    if (!laterOnGraphic)
        return;
    // The candidates are narrowed to the pieces before the recut, since the later marks still
    // refer to the graphic that was cut.
    setGraphicsForKnife(pieces);
    recut();
}

} // namespace velloran
