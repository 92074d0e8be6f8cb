// Transform groups of 10,000 members: drawing a quarter-turned pivot group and free-transform
// group into a dirty rectangle that meets 10 members; one uniform cached-resize step, which moves
// rectangles and stretches the snapshot without touching a member; and the snapping engine's walk
// over every snapping point of a group, by index.
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/roles/SnapPointsRole.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using namespace velloran;

constexpr int kMemberCount = 10000;
constexpr int kMembersPerRow = 100;
constexpr double kPitch = 10;
constexpr double kSide = 6;

// A square that fills itself, offers its corners to snapping and counts its draws.
class TransformBenchSquare : public CLVGraphic, public SnapPointsRole {
public:
    GraphicRole *roleFor(RoleId id) override
    {
        return id == RoleId::SnapPoints ? roleAs<SnapPointsRole>(this) : CLVGraphic::roleFor(id);
    }
    Rect generateVisibleBounds() override
    {
        setVisibleBounds(hiddenBounds());
        setVisibleBoundsValid(true);
        return hiddenBounds();
    }
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        ++draws;
        if (GraphicsContext *context = GraphicsContext::current()) {
            context->setFillColor({1, 0, 0, 1});
            context->fillRect(hiddenBounds());
        }
    }
    Index nSnappingPoints() const override { return 4; }
    Point snappingPointAtIndex(Index index) const override
    {
        const Rect r = storedHiddenBounds();
        return {index & 1 ? r.maxX() : r.minX(), index & 2 ? r.maxY() : r.minY()};
    }
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }

    int draws = 0;
};

template <class Group>
std::shared_ptr<Group> groupOfSquares()
{
    auto group = std::make_shared<Group>();
    for (int i = 0; i < kMemberCount; ++i) {
        auto square = std::make_shared<TransformBenchSquare>();
        square->setHiddenBounds({double(i % kMembersPerRow) * kPitch, double(i / kMembersPerRow) * kPitch, kSide, kSide});
        square->setHiddenBoundsValid(true);
        group->groupAddGraphic(square);
    }
    group->generateAllBounds();
    return group;
}

// A dirty rectangle round the turned image of ten members of the middle row: a quarter turn
// keeps the row a straight column, so the rectangle meets those ten and no others.
Rect dirtyRectMeetingTen(const AffineTransform &turn)
{
    const Point first = turn.transformPoint({450 + kSide / 2, 500 + kSide / 2});
    const Point last = turn.transformPoint({540 + kSide / 2, 500 + kSide / 2});
    return rectInset(rectFromPoints(first, last), -1, -1);
}

template <class Group>
void drawTurnedGroup(benchmark::State &state, const std::shared_ptr<Group> &group, const AffineTransform &turn)
{
    QImage image(1600, 1600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    GraphicsContextScope scope(context);
    context.translate(300, 300);
    const Rect dirty = dirtyRectMeetingTen(turn);
    for (auto _ : state)
        group->drawWithRect(dirty, nullptr, 1);
    int drawn = 0;
    for (const auto &member : group->groupArray())
        drawn += static_cast<TransformBenchSquare &>(*member).draws;
    state.counters["members drawn per pass"] = double(drawn) / double(state.iterations());
    context.finish();
}

void BM_DrawTurnedPivotGroup(benchmark::State &state)
{
    auto group = groupOfSquares<CLVPivotInteractive>();
    group->setPivotAngle(std::numbers::pi / 2);
    drawTurnedGroup(state, group, group->pivotTransform());
}
BENCHMARK(BM_DrawTurnedPivotGroup)->Unit(benchmark::kMillisecond);

void BM_DrawTurnedFreeTransformGroup(benchmark::State &state)
{
    auto group = groupOfSquares<CLVFreeTransformInteractive>();
    group->setRotationRadians(std::numbers::pi / 2);
    AffineTransform turn = AffineTransform::translation(-group->hiddenBounds().center().x, -group->hiddenBounds().center().y);
    turn.append(group->freeLinearPart());
    turn.append(AffineTransform::translation(group->hiddenBounds().center().x, group->hiddenBounds().center().y));
    drawTurnedGroup(state, group, turn);
}
BENCHMARK(BM_DrawTurnedFreeTransformGroup)->Unit(benchmark::kMillisecond);

void BM_UniformCachedResizeStep(benchmark::State &state)
{
    auto group = groupOfSquares<CLVUniformScaleInteractive>();
    group->setHiddenCacheBounds(group->hiddenBounds());
    group->setVisibleCacheBounds(group->visibleBounds());
    group->setSelectedCacheBounds(group->visibleBounds());
    QImage snapshot(400, 400, QImage::Format_ARGB32_Premultiplied);
    snapshot.fill(Qt::red);
    group->setGraphicCacheImage(snapshot);
    double step = 5;
    for (auto _ : state) {
        // Out and back along the diagonal, so the size stays the same however many steps run.
        Point vector{step, step};
        benchmark::DoNotOptimize(group->cacheResizeByMovingKnob(kBottomRightKnob, vector, 0));
        step = -step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UniformCachedResizeStep)->Unit(benchmark::kMillisecond);

void BM_SnappingPointWalkByIndex(benchmark::State &state)
{
    auto group = groupOfSquares<CLVGroup>();
    const SnapPointsRole *points = group->role<SnapPointsRole>();
    const Index count = points->nSnappingPoints();
    for (auto _ : state) {
        double sum = 0;
        for (Index i = 0; i < count; ++i)
            sum += points->snappingPointAtIndex(i).x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SnappingPointWalkByIndex)->Unit(benchmark::kMillisecond);

} // namespace
