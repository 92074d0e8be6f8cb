// CLVWallFreePath: the straight wall made free ("Free Wall"). Its vertices move one by one
// without keeping the wall parallel to an axis; dragging an end first lets go of the wall it was
// joined to there, and the end joins again wherever it is dropped; a transform joins both ends
// again; a new thickness is carried over to every wall joined to it, and on to theirs.
//
// The door, window and bay window (CLVFreeDoor.h, CLVFreeWindow.h) are free walls with an
// opening in the middle of their band: each replaces the two face pieces of the outline, the door
// both outlines as well.
#pragma once

#include "model/walls/CLVWallLine.h"

namespace velloran {

class CLVWallFreePath : public CLVWallLine {
public:
    CLVWallFreePath() = default;
    explicit CLVWallFreePath(const CLVGraphic &source) : CLVWallLine(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // A horizontal free wall across the middle of the bounds (140 by 75 for a width of 0).
    [[nodiscard]] static std::shared_ptr<CLVGraphic> defaultGraphicWithZone(const Rect &bounds);
    // The same for any of the free wall kinds: a two-point centre line across the bounds.
    static void layCentreLineAcross(CLVWallPath &wall, const Rect &bounds);

    [[nodiscard]] std::int32_t pathConstraint() const override { return 2; }
    // The inherited transform, then every end joins where it lands.
    void transformGraphic(const CLVAffineTrans &transform) override;
    // A plain vertex move: the wall turns with it.
    void movePointAtIndex(Index index, Point *vector, std::uint64_t modifierFlags) override;
    // The vertices and the midpoints of the segments.
    [[nodiscard]] Index nSnappingPoints() const override { return midPointOpenNSnappingPoints(); }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override
    {
        return midPointOpenSnappingPointAtIndex(index);
    }
    // Dragging the start vertex frees the start (knob 9), any other vertex knob the end, each
    // with the undo of the settings; then the straight wall's drag, which joins the ends again.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // The straight wall's spread over the walls joined at either end, each once; a wall closed
    // on itself joins its start to its end again at the new thickness.
    void setAndCheckWallThickness(double thickness, GraphicList &calling, const GraphicList &check) override;
    // The inherited handles, then the centre line dashed in dark grey (not when the wall draws
    // a dash pattern of its own).
    void drawHandlesInView(GraphicViewHost *view) override;
    // The dashed centre line's pen: 0.4 half handle widths wide, dashes one half handle width on
    // and one off (half a unit without a window), round joins, butt caps.
    [[nodiscard]] BezierPath centreLineForHandles() const;

};

} // namespace velloran
