// The window ("Free Window") and the bay window ("Bay Window"): free walls whose band has an
// opening in the middle (WallOpeningFrame.h), solid wall on both sides. Over the opening the
// window narrows to a pane of the settings' window thickness fraction of the wall, centred on the
// centre line; the bay window pushes the whole band out towards the left face, by the bay's out
// fraction of a half thickness, in a trapezoid whose slanted sides each take the along fraction
// of the opening. Both replace only the two face pieces, so their stroke and fill outlines follow.
// Neither takes arrows, fillets, halving or multi-segment creation.
#pragma once

#include "model/walls/CLVWallFreePath.h"

namespace velloran {

class CLVFreeWindow : public CLVWallFreePath {
public:
    CLVFreeWindow() = default;
    explicit CLVFreeWindow(const CLVGraphic &source) : CLVWallFreePath(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);

    void leftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const override;
    void rightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const override;

    [[nodiscard]] bool acceptsArrow() const override { return false; }
    [[nodiscard]] bool acceptsArrowForm(int) const override { return false; }
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return false; }
};

class CLVFreeBayWindow : public CLVWallFreePath {
public:
    CLVFreeBayWindow() = default;
    explicit CLVFreeBayWindow(const CLVGraphic &source) : CLVWallFreePath(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);

    // The length of the bay's front: the opening less the two slanted sides.
    [[nodiscard]] double bayLengthWithAcrossLength(double acrossLength) const;
    void leftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const override;
    void rightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const override;

    [[nodiscard]] bool acceptsArrow() const override { return false; }
    [[nodiscard]] bool acceptsArrowForm(int) const override { return false; }
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }
    [[nodiscard]] bool acceptsHalveVertices() const override { return false; }
    [[nodiscard]] bool acceptsMultiSegmentCreate() const override { return false; }
};

} // namespace velloran
