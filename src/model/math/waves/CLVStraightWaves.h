// The four waves drawn with straight lines only: the square, saw-tooth, triangle and pulse waves.
// Each lays its corners from the period, the phase and the frame (no cubic segments and no curve
// function), swinging between the right edge (v = -w/2, low) and the left edge (v = w/2, high),
// its last piece cut exactly at the frame's end.
//
// The phase means: for the square wave the length of the first run (0 and 0.5 both start with a
// drop); for the saw-tooth the part of the first ramp already done; for the triangle the part of
// the cycle done from a low corner; for the pulse wave the pulse's share of each repeat (one pulse
// and one gap take half a period). The square and triangle waves flip by phase and stay waves; the
// saw-tooth and pulse waves flip as plain paths.
#pragma once

#include "model/math/waves/CLVCyclicMath.h"

namespace velloran {

class CLVStraightWave : public CLVCyclicMath {
public:
    CLVStraightWave() = default;
    explicit CLVStraightWave(const CLVGraphic &source) : CLVCyclicMath(source) {}

    [[nodiscard]] bool acceptsSmoothPath() const override { return true; }
    // The stroked wave's band is a polyline wall's: its corners mitred, rounded or bevelled as
    // the line's join says.
    [[nodiscard]] const char16_t *filledShapeWallClassName() const override { return u"CLVPathPath"; }
    // The path's bounds; the zero rectangle for an empty path.
    [[nodiscard]] Rect preciseBounds() const override;
    BezierPath &masterRotatedRectPath() override;

    // Path elements laid per cycle, at most: what a read's budget charges for a stored period.
    [[nodiscard]] virtual double elementsPerCycle() const = 0;
    [[nodiscard]] static std::uint64_t storedStraightElements(const PlistDictionary &propertyList,
                                                              double elementsPerCycle);

protected:
    // Lays the wave in the function frame from u0 = -h/2, with a period of at least what keeps
    // the path within the bound.
    virtual void layWave(BezierPath &path, double period, double phase, double w, double h) const = 0;
};

class CLVSquareWave : public CLVStraightWave {
public:
    CLVSquareWave() = default;
    explicit CLVSquareWave(const CLVGraphic &source) : CLVStraightWave(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // At most 100 cycles.
    [[nodiscard]] double minPeriod() const override { return 0.01; }
    [[nodiscard]] double elementsPerCycle() const override { return 4; }

protected:
    void layWave(BezierPath &path, double period, double phase, double w, double h) const override;
};

class CLVSawToothWave : public CLVStraightWave {
public:
    CLVSawToothWave() = default;
    explicit CLVSawToothWave(const CLVGraphic &source) : CLVStraightWave(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] double elementsPerCycle() const override { return 2; }
    // Every flip or turn answers a plain path.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override { return bezFlipWithFlipSpec(flipSpec); }
    [[nodiscard]] bool flipRequiesSwap(int) const override { return true; }
    // 1 the middle line across, 2 the first whole ramp, others the middle line along.
    [[nodiscard]] Index orientSegments() const override { return 3; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;

protected:
    void layWave(BezierPath &path, double period, double phase, double w, double h) const override;
};

class CLVTriangleWave : public CLVStraightWave {
public:
    CLVTriangleWave() = default;
    explicit CLVTriangleWave(const CLVGraphic &source) : CLVStraightWave(source) {}
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] double elementsPerCycle() const override { return 2; }
    // The phase of the corners read backwards from the frame's end, -(phase + 1/p), wrapped into
    // [0, 1): the flipped wave is the mirror image.
    [[nodiscard]] double flipPhase() const override;
    // Two triangle waves whose phases count from each piece's start.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override { return waveKnifeCut(knife, true); }
    // 1 the middle line across, 2 and 3 two flanks, others the middle line along.
    [[nodiscard]] Index orientSegments() const override { return 4; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;

protected:
    void layWave(BezierPath &path, double period, double phase, double w, double h) const override;
};

class CLVPulseWave : public CLVStraightWave {
public:
    static constexpr double kDefaultPulsePhase = 0.1;

    CLVPulseWave();
    explicit CLVPulseWave(const CLVGraphic &source);
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] double minPhase() const override { return 0.05; }
    [[nodiscard]] double maxPhase() const override { return 1 - minPhase(); }
    // Two pulses a cycle, four corners each.
    [[nodiscard]] double elementsPerCycle() const override { return 8; }
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override { return bezFlipWithFlipSpec(flipSpec); }
    [[nodiscard]] bool flipRequiesSwap(int) const override { return true; }

protected:
    void layWave(BezierPath &path, double period, double phase, double w, double h) const override;
};

} // namespace velloran
