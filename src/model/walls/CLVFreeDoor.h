// The door ("Free Door"): a free wall whose band has an opening in the middle
// (WallOpeningFrame.h) with a door leaf hung at the jamb towards the start: on the left face, or
// on the right face when the settings hinge it right. The leaf is a board as long as the opening
// and of the settings' window thickness fraction of the wall, open at the door angle, with its
// swing arc over the opening. The stroke outline is built at every request (the hinge side can
// change without notice); it is a small square at the start for a door shorter than a fifth of
// its half thickness. The fill leaves the opening empty but for the leaf. A horizontal or
// vertical flip only moves the hinge to the other face.
#pragma once

#include "model/walls/CLVWallFreePath.h"

namespace velloran {

class CLVFreeDoor : public CLVWallFreePath {
public:
    CLVFreeDoor() = default;
    explicit CLVFreeDoor(const CLVGraphic &source) : CLVWallFreePath(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);

    void leftWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const override;
    void rightWallPath(BezierPath &path, Point start, Point end, double halfWallThickness) const override;
    [[nodiscard]] bool keepsWallStrokePath() const override { return false; }
    // The wall from the start to the near jamb, the wall from the far jamb to the end, the leaf.
    void buildWallFillPath(BezierPath &outline) const override;
    // The leaf as a closed board with its outer edge along the arc, hung on either face.
    void hingeLeftDoorFillPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    void hingeRightDoorFillPath(BezierPath &path, Point start, Point end, double halfWallThickness) const;
    // Flips 1, 2 and 5 toggle the hinge and leave the vertices; 3 and 4 turn as a wall does;
    // other values do nothing. Answers the door itself.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;

    [[nodiscard]] bool acceptsArrow() const override { return false; }
    [[nodiscard]] bool acceptsArrowForm(int) const override { return false; }
    [[nodiscard]] bool acceptsFilletWeld() const override { return false; }

private:
    void doorLeafFillPath(BezierPath &path, Point start, Point end, double halfWallThickness, bool hingeRight) const;
};

} // namespace velloran
