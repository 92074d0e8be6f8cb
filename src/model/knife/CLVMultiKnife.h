// The knife the knife tool makes: it records every crossing of its line with every candidate as
// a cut mark, so that one stroke cuts several graphics, and one graphic several times. After each
// cut the marks still waiting on the cut graphic are found again on its pieces.
//
// Calling order: initWithPoint at mouse-down; for each drag, movePointAtIndexToPoint(1, point)
// and runIntersectCheckWithFlags; at mouse-up, for each mark j: prepForCutMarkPair, prepForCutMark
// j, the graphic's cutWithKnife, its replacement by the pieces, finishCutMarkWithNewGraphics.
#pragma once

#include "model/knife/CLVCutMark.h"
#include "model/knife/CLVIntersect.h"
#include "model/knife/CLVKnife.h"

#include <vector>

namespace velloran {

// The solver that turns a crossing into a cut mark.
class CLVMultiIntersect : public CLVIntersect {
public:
    [[nodiscard]] std::vector<std::shared_ptr<CLVCutMark>> &intersectCutMarks() { return intersectCutMarks_; }
    IntersectResult intersectsWithCLVBezier(const std::shared_ptr<CLVGraphic> &graphic, const BezierPath &path,
                                            Index segment);

private:
    std::vector<std::shared_ptr<CLVCutMark>> intersectCutMarks_;
};

class CLVMultiKnife : public CLVKnife, public MultiKnifeRole {
public:
    using CutMarkList = std::vector<std::shared_ptr<CLVCutMark>>;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    // The copy keeps the knife's candidates, flags and marks: a group runs a copy over its
    // members to find which of them one of the caller's marks falls on.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    void initWithPoint(Point point, CLVDocument *document,
                       std::span<const std::shared_ptr<CLVGraphic>> onScreenSelectable = {}) override;

    [[nodiscard]] const CutMarkList &cutMarks() const { return cutMarks_; }
    [[nodiscard]] std::vector<CutMark> knifeCutMarks() const override;
    void setBlockedCutMarks(CutMarkList marks) { blockedCutMarks_ = std::move(marks); }
    [[nodiscard]] const CutMarkList &blockedCutMarks() const { return blockedCutMarks_; }

    void runIntersectCheck() override { runIntersectCheckRecut(false); }
    void recut() { runIntersectCheckRecut(true); }
    void runIntersectCheckRecut(bool recut);
    void multiIntersect(CLVMultiIntersect &solver, const std::shared_ptr<CLVGraphic> &graphic, const BezierPath &path,
                        std::uint64_t flags, bool recut);
    // Offers the new marks to the marks waiting for a recut: at 0.005, then at one and at four
    // half handle widths while some are still refused.
    void mergeNewCutMarks(const CutMarkList &newMarks);
    bool mergeNewCutMarks(const CutMarkList &newMarks, double acceptDistance);
    // Moves marks of different graphics lying near a crossing of those graphics onto it.
    void checkForCutIntersections();
    void checkForCutVertex() override;
    // Draws every mark in the current context: vertex, crossing and plain marks in their own
    // colours. Unless Option is held each mark first snaps to a vertex; with Control held the
    // blocked marks are left out.
    void drawCutMark() override;
    // The knife's bounds with every mark's rectangle, grown by half the line width.
    Rect generateVisibleBounds() override;

    [[nodiscard]] bool haveCutPoint() const override;
    [[nodiscard]] bool haveCutVertex() const override;
    void prepForCutMark(Index index) override;
    void prepForCutMarkPair(Index index) { focusPairCutMark_ = index; }
    [[nodiscard]] Index focusCutMark() const { return focusCutMark_; }
    // The focused mark and its partner; empty without both.
    [[nodiscard]] CutMarkList cutMarkPair() const;
    [[nodiscard]] std::vector<Point> cutMarkPairPoints() const override;
    // Cuts each marked graphic in turn, without replacing it anywhere: the pieces of every cut.
    [[nodiscard]] GraphicList cutGraphics();
    // After the focused mark's graphic was replaced by the pieces: the later marks on it are
    // found again on the pieces.
    void finishCutMarkWithNewGraphics(const GraphicList &pieces);

private:
    CutMarkList cutMarks_;
    CutMarkList blockedCutMarks_;
    Index focusCutMark_ = kNotFound;
    Index focusPairCutMark_ = kNotFound;
};

} // namespace velloran
