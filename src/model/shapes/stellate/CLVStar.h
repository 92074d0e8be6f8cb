// The stars: CLVStar alternates n points on the outer radius with n notches on the inside
// radius, 2n straight sides in all, and every operation that walks the polygon's vertices walks
// all 2n of them.
#pragma once

#include "model/shapes/stellate/CLVEquilateralPolygon.h"

namespace velloran {

// A star asked for fewer points than this gets kStarFewestPoints.
inline constexpr Index kStarLeastAskedPoints = 5;
inline constexpr Index kStarFewestPoints = 4;

class CLVStar : public CLVEquilateralPolygon {
public:
    CLVStar() = default;
    explicit CLVStar(const CLVGraphic &source) : CLVEquilateralPolygon(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // A count below 5 becomes 4; others are stored.
    void setSidesStellate(Index sides) override;
    // Star vertex j: even ones on the outer radius, odd ones on the inside radius.
    [[nodiscard]] Point apexEPoly(Index index) const override { return apexStar(index); }
    // Vertex 0, lines to the other 2n - 1, closed; reversed when the path is; empty below 2 points.
    void bezCreate() override;

    // 9 + j is star vertex j.
    [[nodiscard]] Index nKnobs() const override { return sidesStellate() > 0 ? 2 * sidesStellate() : 0; }

    // The centre, vertex 0 and vertex 1 mapped give the centre, the outer radius and start
    // angle, and the inside radius.
    void transformGraphic(const CLVAffineTrans &transform) override;
    [[nodiscard]] bool acceptsInsideRadius() const override { return true; }

protected:
    // The dragged point's or notch's radius follows the pointer and the start angle turns with it
    // (not with Control); with Command the other radius keeps its proportion, unless the radius
    // it would scale from is 0, where only the dragged one changes.
    void moveVertexKnobTo(Index knob, Point point, std::uint64_t modifierFlags) override;
};

} // namespace velloran
