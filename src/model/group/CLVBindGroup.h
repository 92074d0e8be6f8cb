// CLVBindGroup: a group whose members keep their own size and shape when the group is resized
// or transformed. Instead of being scaled, each member is moved so that its centre goes where the
// transform takes it: dragging a knob spreads the members apart or gathers them together. Only
// rotations (plain, or about a pivot) turn the members themselves. Everything else is the group's.
#pragma once

#include "model/group/CLVGroup.h"

namespace velloran {

inline constexpr char kCLVBindGroupClassName[] = "CLVBindGroup";

class CLVBindGroup : public CLVGroup {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The smallest rectangle holding the members' native centres; the zero rectangle when empty.
    [[nodiscard]] Rect boundsOfCenters() const;

    // Resizes the centres bounds so that the knob follows the drag, about the opposite edge or
    // corner (about the centre with Option or a centre lock). An axis of 0.05 or less is not
    // scaled; no scaled axis may end below 4 half-handle widths (0 without a window), or nothing
    // moves. The vector comes back as the knob's real move.
    Index groupResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // Moves every member so that its centre follows the scale about the hold point.
    void scaleGroupGraphics(const AffineTransform &scale, Point holdPoint, bool includeShadow = true) override;
    // Pure rotations turn the members as a plain group does; any other transform moves centres.
    void transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow = true) override;

    [[nodiscard]] bool acceptsScalingTransform() const override { return true; }
    [[nodiscard]] bool requiresCacheResize() const override { return false; }
    [[nodiscard]] bool requiresLibraryConversion() const override { return false; }
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;

private:
    // Moves each member by where the transform takes its centre; connectors are first cleaned of
    // their attachments outside the group.
    void moveMemberCentres(const AffineTransform &transform, bool validateBounds);
};

} // namespace velloran
