// CLVFlatCircle ("Flat Circle"): a circle cut by one flat, a chord at the second radius from the
// centre across the flat angle. With the major-arc flag (drawn out without Command) it keeps the
// larger part, a D; without it the small segment beyond the flat. A flat at or beyond the circle
// leaves the whole circle (or, for the segment, nothing).
// CLVDoubleFlatCircle ("Double Flat Circle", the palette's Slice Circle): two parallel flats on
// opposite sides, the first at the second radius, the second at its own distance the other way.
//
// The half angle of a flat at distance d is acos(d / R), 0 when the flat misses the circle. The
// faint whole circle is drawn with the handles, never stored.
#pragma once

#include "model/shapes/modcircles/CLVModifiedCircle.h"

namespace velloran {

class CLVFlatCircle : public CLVModifiedCircle {
public:
    CLVFlatCircle() = default;
    explicit CLVFlatCircle(const CLVGraphic &source) : CLVModifiedCircle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] ModifiedCircleForm modifiedCircleForm() const override { return ModifiedCircleForm::Flat; }
    [[nodiscard]] double flatAngleModifiedCircle() const override { return flatAngle_; }
    void setFlatAngleModifiedCircle(double radians) override { flatAngle_ = radians; }
    [[nodiscard]] double flatHalfAngle(double distance) const;
    // The least main radius a radius drag leaves: just beyond the flats.
    [[nodiscard]] virtual double minMainRadius() const;
    // The flats placed for the circle drawn out: the first at the radius over 1.2.
    virtual void configureDuringCreate();

    void bezCreate() override;
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] std::span<const Index> knobHitOrder() const override;
    void drawHandlesInView(GraphicViewHost *view) override;
    Rect generateSelectedBounds() override;
    void resizeRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void resizeRadiusAndAngleModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void resizeTipModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void modifiedCircleCreationStep(double distance, double angle, std::uint64_t modifierFlags) override;
    // The flat's direction turned as the dragged knob turns about the centre.
    void turnFlat(Point from, Point vector, std::uint64_t modifierFlags);

    void transformGraphic(const CLVAffineTrans &transform) override;
    [[nodiscard]] double orientationGraphic() const override { return flatAngle_; }
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override;
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

    [[nodiscard]] Index nSnappingPoints() const override { return 7; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 1; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;
    [[nodiscard]] Index orientSegments() const override { return 1; }
    void loadOrientWithIndex(Index index, Point *a, Point *b) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    // The tip drag of the first flat, shared with the double flat circle.
    void resizeFlatTip(Index knob, Point &vector, std::uint64_t modifierFlags);

private:
    double flatAngle_ = 0;
};

class CLVDoubleFlatCircle : public CLVFlatCircle {
public:
    CLVDoubleFlatCircle() = default;
    explicit CLVDoubleFlatCircle(const CLVGraphic &source) : CLVFlatCircle(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    [[nodiscard]] ModifiedCircleForm modifiedCircleForm() const override { return ModifiedCircleForm::DoubleFlat; }
    [[nodiscard]] double secondRadiusDoubleFlatCircle() const override { return secondFlat_; }
    void setSecondRadiusDoubleFlatCircle(double radius) override { secondFlat_ = radius; }
    [[nodiscard]] double minMainRadius() const override;
    void configureDuringCreate() override;

    // The same two arcs and flats whichever the direction.
    void bezCreate() override;
    void bezCreateReversed();
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] bool rotateColoredKnob(Index knob) const override { return knob == kModifiedCircleBottomKnob; }
    void drawHandlesInView(GraphicViewHost *view) override;
    // 10 turns the flats (Command also the radius); 11 moves the second flat (Option both); 12
    // the first (Option both, once it moved by more than 0.2).
    void resizeBottomRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void resizeBackRadiusModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    void resizeTipModifiedCircle(Index knob, Point &vector, std::uint64_t modifierFlags) override;

    void transformGraphic(const CLVAffineTrans &transform) override;

    [[nodiscard]] Index nSnappingPoints() const override { return 9; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;
    [[nodiscard]] Index nSnappingLines() const override { return 2; }
    void snappingLineAtIndex(Index index, Point *a, Point *b) override;

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // A second flat stored beyond the circle is brought onto it.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    double secondFlat_ = 0;
};

} // namespace velloran
