// The side dimensions: free dimensions that measure only the horizontal (bottom, top) or only
// the vertical (left, right) distance between their ends and stand on that side of both points;
// and the external dimension, whose arrows sit outside the witness lines and point inwards on
// tails of their own length ("CLVArrowLengthExternalDimension", 25 for a new one), with its four
// side forms. Everything else is the free dimension's, on the points given here.
#pragma once

#include "model/dimensiongraphics/CLVFullDimension.h"

namespace velloran {

enum class DimensionSide : std::uint8_t { Bottom, Top, Left, Right };

inline constexpr char kExternalArrowLengthKey[] = "CLVArrowLengthExternalDimension";
inline constexpr double kDefaultExternalArrowLength = 25;
// The knob that sets the external arrows' length, after the free dimension's.
inline constexpr Index kExternalDimensionArrowKnob = 19;

// The six points of a side dimension between p0 and p1 with the standoff, size and overhang.
[[nodiscard]] FullDimensionPoints sideDimensionPoints(DimensionSide side, Point p0, Point p1, double standoff, double size,
                                                      double overhang);
// The horizontal or vertical distance a side reports.
[[nodiscard]] double sideDimensionValue(DimensionSide side, Point p0, Point p1);

// A side's geometry over a free or external base.
template <class Base, DimensionSide Side>
class CLVSideDimensionOf : public Base {
public:
    using Base::Base;
    [[nodiscard]] FullDimensionPoints referencePoints() const override
    {
        return sideDimensionPoints(Side, this->measuredStart(), this->measuredEnd(), this->dimensionStandoff(),
                                   this->dimensionSize(), this->dimensionOverhang());
    }
    // Whatever kind is asked, the one distance along the side's axis.
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t, Index,
                                                                            const CLVConnectorSpec *) override
    {
        return std::vector{CLVReportInfo::reportWithValue(sideDimensionValue(Side, this->measuredStart(), this->measuredEnd()))};
    }
    void setStandoffFromKnobPoint(Point knob) override
    {
        const Point p0 = this->measuredStart();
        const double values[] = {knob.y - p0.y, p0.y - knob.y, p0.x - knob.x, knob.x - p0.x};
        this->checkAndSetDimensionStandoff(values[int(Side)]);
    }
    void setReferenceFromKnobPoint(Point knob) override
    {
        const Point end = referencePoints().aRefEnd;
        const double values[] = {end.y - knob.y, knob.y - end.y, knob.x - end.x, end.x - knob.x};
        this->checkAndSetDimensionOverhang(values[int(Side)]);
    }
    void setSizeFromKnobPoint(Point knob) override
    {
        const Point p0 = this->measuredStart(), p1 = this->measuredEnd();
        const double values[] = {knob.y - std::max(p0.y, p1.y), std::min(p0.y, p1.y) - knob.y,
                                 std::min(p0.x, p1.x) - knob.x, knob.x - std::max(p0.x, p1.x)};
        this->checkAndSetDimensionSize(values[int(Side)]);
    }
};

class CLVBottomDimension : public CLVSideDimensionOf<CLVFullDimension, DimensionSide::Bottom> {
public:
    using CLVSideDimensionOf::CLVSideDimensionOf;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

class CLVTopDimension : public CLVSideDimensionOf<CLVFullDimension, DimensionSide::Top> {
public:
    using CLVSideDimensionOf::CLVSideDimensionOf;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

class CLVLeftDimension : public CLVSideDimensionOf<CLVFullDimension, DimensionSide::Left> {
public:
    using CLVSideDimensionOf::CLVSideDimensionOf;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

class CLVRightDimension : public CLVSideDimensionOf<CLVFullDimension, DimensionSide::Right> {
public:
    using CLVSideDimensionOf::CLVSideDimensionOf;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

class CLVExternalDimension : public CLVFullDimension {
public:
    CLVExternalDimension() = default;
    explicit CLVExternalDimension(const CLVGraphic &source) : CLVFullDimension(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] double arrowLengthExternalDimension() const { return arrowLength_; }
    void setArrowLengthExternalDimension(double length);
    // The tails run outwards from the dimension-line points: along the measured direction for the
    // free form, along the side's axis away from the other end for the side forms.
    [[nodiscard]] virtual Point aArrowTail() const;
    [[nodiscard]] virtual Point bArrowTail() const;
    // Knob 19 sets the length: between the witness lines it turns negative, the tails inside.
    virtual void setArrowTipLengthFromKnobPoint(Point knob);

    // Two pieces, each from a dimension-line point out to its tail; the inner stretch is not drawn.
    [[nodiscard]] BezierPath dimensionPathForDrawing() override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;

    [[nodiscard]] Index nKnobs() const override { return CLVFullDimension::nKnobs() + 1; }
    [[nodiscard]] Index maxKnobIndex() const override { return kExternalDimensionArrowKnob; }
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void drawHandlesInView(GraphicViewHost *view) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    double arrowLength_ = kDefaultExternalArrowLength;
};

// An external side's tails run along its axis.
template <DimensionSide Side>
class CLVExternalSideDimensionOf : public CLVSideDimensionOf<CLVExternalDimension, Side> {
public:
    using CLVSideDimensionOf<CLVExternalDimension, Side>::CLVSideDimensionOf;
    [[nodiscard]] Point aArrowTail() const override
    {
        const Point a = this->referencePoints().aRefPoint;
        const double sigma = externalSigma();
        return horizontal() ? Point{a.x + sigma, a.y} : Point{a.x, a.y + sigma};
    }
    [[nodiscard]] Point bArrowTail() const override
    {
        const Point b = this->referencePoints().bRefPoint;
        const double sigma = externalSigma();
        return horizontal() ? Point{b.x - sigma, b.y} : Point{b.x, b.y - sigma};
    }
    void setArrowTipLengthFromKnobPoint(Point knob) override
    {
        const Point a = this->referencePoints().aRefPoint;
        this->setArrowLengthExternalDimension(horizontal() ? std::fabs(a.x - knob.x) : std::fabs(knob.y - a.y));
    }

private:
    [[nodiscard]] static constexpr bool horizontal() { return Side == DimensionSide::Bottom || Side == DimensionSide::Top; }
    [[nodiscard]] double externalSigma() const
    {
        const Point p0 = this->measuredStart(), p1 = this->measuredEnd();
        const double length = this->arrowLengthExternalDimension();
        const bool ascending = horizontal() ? p0.x < p1.x : p0.y < p1.y;
        return ascending ? -length : length;
    }
};

class CLVBottomExternalDim : public CLVExternalSideDimensionOf<DimensionSide::Bottom> {
public:
    using CLVExternalSideDimensionOf::CLVExternalSideDimensionOf;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

class CLVTopExternalDim : public CLVExternalSideDimensionOf<DimensionSide::Top> {
public:
    using CLVExternalSideDimensionOf::CLVExternalSideDimensionOf;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

class CLVLeftExternalDim : public CLVExternalSideDimensionOf<DimensionSide::Left> {
public:
    using CLVExternalSideDimensionOf::CLVExternalSideDimensionOf;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

class CLVRightExternalDim : public CLVExternalSideDimensionOf<DimensionSide::Right> {
public:
    using CLVExternalSideDimensionOf::CLVExternalSideDimensionOf;
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

} // namespace velloran
