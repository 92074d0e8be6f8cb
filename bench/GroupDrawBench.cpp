// Redrawing a small part of a large group: 10,000 filled squares on a 1000-point grid drawn
// into a 64-point dirty rectangle, without a shadow and with a vector or bitmap group shadow
// whose outline is built at the first draw and reused by every later one.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContext.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

using namespace velloran;

// Squares start every 10 points and are 6 wide, so 4-point gaps separate them. Along one axis the
// dirty rectangle spans 200 to 264 and meets columns 20 (200 to 206) to 26 (260 to 266), so it
// touches 7 x 7 = 49 of the 10,000 members.
constexpr int kMembersPerSide = 100;
constexpr double kPitch = 10;
constexpr double kSide = 6;
const Rect kDirty{200, 200, 64, 64};

// A member cheap enough that the group's own work shows in the timing. It hands out the same path
// that it fills, so the outline and the drawn shape agree.
class BenchSquare : public CLVGraphic, public DrawingPathRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kCLVBezierClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<BenchSquare>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    std::optional<BezierPath> bezPathForDrawing() override { return path; }
    // Ignores the rectangle and fills the whole path, so leaving out squares that lie outside the
    // dirty area is up to the caller. Without a current context it draws nothing.
    void drawWithRect(const Rect &, const CLVColorModification *, int) override
    {
        if (GraphicsContext *context = GraphicsContext::current()) {
            context->setFillColor({1, 0, 0, 1});
            context->fillPath(path);
        }
    }

    BezierPath path;
};

std::shared_ptr<CLVGroup> largeGroup(std::optional<ShadowMethod> shadowMethod)
{
    // One style object is shared by all the members. It fills without a line, which is why the
    // plain square can serve below as both the hidden and the visible bounds.
    CLVMutableGraphicStyle filled;
    filled.setDrawsFill(true);
    filled.setDrawsLine(false);
    const auto style = std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(filled));
    auto group = std::make_shared<CLVGroup>();
    CLVGraphic::GraphicList members;
    members.reserve(kMembersPerSide * kMembersPerSide);
    for (int row = 0; row < kMembersPerSide; ++row) {
        for (int column = 0; column < kMembersPerSide; ++column) {
            auto square = std::make_shared<BenchSquare>();
            const Rect rect{column * kPitch, row * kPitch, kSide, kSide};
            square->path = BezierPath::withRect(rect);
            square->setGraphicStyle(style);
            square->setHiddenBounds(rect);
            square->setHiddenBoundsValid(true);
            square->setVisibleBounds(rect);
            square->setVisibleBoundsValid(true);
            members.push_back(std::move(square));
        }
    }
    group->setGroupArray(std::move(members));
    // The 1000-point side counts the gap after the last square, which itself ends at 996.
    const Rect all{0, 0, kMembersPerSide * kPitch, kMembersPerSide * kPitch};
    group->setHiddenBounds(all);
    group->setHiddenBoundsValid(true);
    group->setVisibleBounds(all);
    group->setVisibleBoundsValid(true);
    if (shadowMethod) {
        CLVMutableShadow shadow;
        shadow.setShadowOn(true);
        shadow.setShadowMethod(*shadowMethod);
        shadow.setShadowBlurRadius(4);
        group->setGraphicShadow(std::make_shared<const CLVShadow>(static_cast<const CLVShadow &>(shadow)));
    }
    return group;
}

void drawGroup(benchmark::State &state, std::optional<ShadowMethod> shadowMethod)
{
    // Built before the loop, so the setup is not timed and an outline made by one draw is there
    // for the next.
    const std::shared_ptr<CLVGroup> group = largeGroup(shadowMethod);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        // Moves the dirty origin (200, 200) to pixel (0, 0). The image is 64 x 64 at scale 1 to
        // match kDirty, so change the two together.
        context.translate(-kDirty.origin.x, -kDirty.origin.y);
        group->drawWithRect(kDirty, nullptr, 1);
        benchmark::DoNotOptimize(image.constBits());
    }
    // A missing outline would mean that the timings do not show its reuse, so the run is reported
    // as an error.
    if (shadowMethod && !group->groupShadowOutline())
        state.SkipWithError("the shadow outline was not kept");
}

// The baseline: the members, dirty rectangle and image are the same as in the shadow runs, so the
// difference is the shadow's cost.
void BM_GroupDrawDirtyRectangle(benchmark::State &state)
{
    drawGroup(state, std::nullopt);
}
void BM_GroupDrawVectorShadow(benchmark::State &state)
{
    drawGroup(state, ShadowMethod::Vector);
}
void BM_GroupDrawBitmapShadow(benchmark::State &state)
{
    drawGroup(state, ShadowMethod::Bitmap);
}

BENCHMARK(BM_GroupDrawDirtyRectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupDrawVectorShadow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupDrawBitmapShadow)->Unit(benchmark::kMicrosecond);

} // namespace
