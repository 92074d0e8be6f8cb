// The knife: a temporary line from the press point to the mouse, never stored, that finds where
// it first crosses the graphics under it (the selected ones first) and hands that crossing to the
// crossed graphic's cut. A crossing near a vertex of a path snaps onto it, which turns the cut
// into the removal of that vertex. The multi-knife, the insert picker and the rotator derive
// from it.
#pragma once

#include "model/hosts/KnifeRoles.h"
#include "model/knife/KnifeCuts.h"
#include "model/line/CLVLine.h"
#include "model/roles/GuideTestRole.h"

#include <span>

namespace velloran {

class CLVIntersect;

class CLVKnife : public CLVLine, public KnifeRole, public GuideTestRole {
public:
    using GraphicList = CLVGraphic::GraphicList;
    // Modifier flags the knife family reads.
    static constexpr std::uint64_t kKnifeShiftFlag = 0x20000;
    static constexpr std::uint64_t kKnifeOptionFlag = 0x80000;
    static constexpr std::uint64_t kKnifeCommandFlag = 0x100000;

    CLVKnife() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The knife answers the cutting role; every tool derived from it takes it too.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;

    // A knife of zero length at the point in the document, with its candidates taken from the
    // view's selection and then the on-screen graphics, and its look for the document's zoom.
    virtual void initWithPoint(Point point, CLVDocument *document,
                               std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable = {});

    void setStartPoint(Point start, Point end);
    [[nodiscard]] Point knifeStartPoint() const { return pointForPathIndex(0); }
    [[nodiscard]] Point knifeEndPoint() const { return pointForPathIndex(1); }

    // Selected graphics that accept the knife, in selection order, then the on-screen ones.
    void loadGraphicsForKnife(std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable);
    [[nodiscard]] GraphicList graphicsForKnife() const override { return graphicsForKnife_; }
    void setGraphicsForKnife(GraphicList graphics) override { graphicsForKnife_ = std::move(graphics); }

    void runIntersectCheckWithFlags(std::uint32_t flags) override;
    virtual void runIntersectCheck();
    // Tests the graphic's segments in order and records the first crossing; whether one was found.
    bool intersect(CLVIntersect &solver, CLVGraphic &graphic, const BezierPath &path, std::uint64_t flags);
    // Cheap and conservative: false only when the knife cannot enter the graphic's drawing bounds.
    [[nodiscard]] bool intersectsBoundsOfGraphic(CLVGraphic *graphic) const;
    // The zone 1 to 9 of the point around the rectangle, row by row from the minimum y.
    [[nodiscard]] static int ticTacForPoint(Point point, const Rect &rect);

    [[nodiscard]] bool haveCutPoint() const override { return graphicToCut_ != nullptr; }
    [[nodiscard]] CLVGraphic *graphicToCut() const override { return graphicToCut_; }
    void setGraphicToCut(CLVGraphic *graphic) { graphicToCut_ = graphic; }
    [[nodiscard]] Point cutPoint() const override { return cutPoint_; }
    void setCutPoint(Point point) { cutPoint_ = point; }
    [[nodiscard]] Index cutSegment() const { return cutSegment_; }
    void setCutSegment(Index segment) { cutSegment_ = segment; }
    [[nodiscard]] double uCut() const { return uCut_; }
    void setUCut(double u) { uCut_ = u; }
    [[nodiscard]] Index cutVertex() const { return cutVertex_; }
    void setCutVertex(Index vertex) { cutVertex_ = vertex; }
    [[nodiscard]] virtual bool haveCutVertex() const { return cutVertex_ != -1; }
    [[nodiscard]] std::uint64_t knifeFlags() const { return flags_; }
    // The crossing as the cut operations take it.
    [[nodiscard]] KnifeCut knifeCut() const override { return {cutSegment_, uCut_, cutPoint_, cutVertex_}; }

    // Snaps the cut point to the first vertex of the graphic to cut within the snap distance.
    virtual void checkForCutVertex();
    [[nodiscard]] double snapDistance() const;
    [[nodiscard]] double halfHandleWidthForKnife() const;
    [[nodiscard]] virtual Rect cutMarkRect() const;
    [[nodiscard]] virtual BezierPath cutMarkPath() const;
    // The line width, arrow size and arrow line width for the current zoom.
    void fixForZoom();

    // --- drawing and bounds (CLVKnifeDrawing.cpp) -------------------------------------------------

    // The line for the zoom, then the vertex the cut snaps to, or else the cut mark.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // The cut-mark oval in the knife's colour, a quarter half handle wide.
    virtual void drawCutMark();
    // The cut-mark oval in the vertex colours, stroked and filled.
    void drawCutVertex();
    // The line's bounds with the cut mark, grown by the line width.
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    [[nodiscard]] Rect hiddenBounds() override;

    // --- what the knife is not ------------------------------------------------------------------

    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    [[nodiscard]] bool acceptsTangentSnapRefine() const override { return false; }
    [[nodiscard]] bool acceptsExtendOrTrim() const override { return false; }
    [[nodiscard]] bool acceptsReversePath() const override { return false; }
    [[nodiscard]] bool acceptsLengthLock() const override { return false; }
    [[nodiscard]] bool acceptsCenterLock() const override { return false; }
    [[nodiscard]] bool acceptsAngleLock() const override { return false; }
    [[nodiscard]] bool acceptsSmoothPath() const override { return false; }
    [[nodiscard]] bool acceptsSnap() const override { return false; }
    [[nodiscard]] bool acceptsCrossOver() const override { return false; }
    [[nodiscard]] Index orientSegments() const override { return 0; }
    [[nodiscard]] Index nSnappingLines() const override { return 0; }
    // No guide tests: a knife snaps its cut to the graphic it cuts only.
    void hGuideTest(CLVSnap &) override {}
    void vGuideTest(CLVSnap &) override {}
    void oGuideTest(CLVSnap &) override {}
    [[nodiscard]] Rect snappingBounds() override { return hiddenBounds(); }

protected:
    void setKnifeFlags(std::uint64_t flags) { flags_ = flags; }
    // The knife's line style: no fill, round caps, the knife colour, 2 wide below 600 % zoom.
    void applyKnifeStyle(CLVDocument *document, QStringView colorName);

private:
    GraphicList graphicsForKnife_;
    CLVGraphic *graphicToCut_ = nullptr;
    Point cutPoint_;
    Index cutSegment_ = 0;
    double uCut_ = 0;
    Index cutVertex_ = -1;
    std::uint64_t flags_ = 0;
};

// Whether the path graphic lets the vertex of element `index` be dropped: any index when its
// path has more than two elements, else any index that is not a vertex knob.
[[nodiscard]] bool knifeAcceptsDropVertex(const CLVGraphic &graphic, Index index);

} // namespace velloran
