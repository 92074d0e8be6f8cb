// An imported transform applied to a text area. The area cannot carry an arbitrary transform
// without a free-transform group, so the transform is measured instead: a turn that keeps sizes
// turns the box; a uniform scale scales the font sizes and the box, keeping the first glyph
// where the transform takes it; a remaining uneven scale goes into the stretch.
#include "text/area/CLVTextArea.h"

#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"

#include <cmath>

namespace velloran {

namespace {

// Measured on vectors of this length.
constexpr double kImportProbeLength = 100;
constexpr double kImportTurnThreshold = 0.015;
// A turn with scales this close to 1 counts as rigid.
constexpr double kImportRigidScaleTolerance = 0.3;
constexpr double kImportScaleTolerance = 1e-4;
constexpr double kImportUniformRatioTolerance = 0.01;

// The length of the probe's image under the linear part, per unit of the probe's length.
double importProbeLength(const AffineTransform &transform, Point probe)
{
    const Size image = transform.transformSize({probe.x, probe.y});
    return std::hypot(image.width, image.height) / kImportProbeLength;
}

AttributedText importScaledFonts(const AttributedText &text, double factor)
{
    AttributedText scaled = text;
    for (TextRun &run : scaled.runs) {
        if (!run.attributes || !run.attributes->font)
            continue;
        auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
        attributes->font->setPointSizeF(attributes->font->pointSizeF() * factor);
        run.attributes = std::move(attributes);
    }
    return scaled;
}

} // namespace

const char *CLVTextArea::classForTransformProperties(std::uint32_t transformProperties) const
{
    return (transformProperties & kTransformPropertySkews) ? kFreeTransformInteractiveClassName : nullptr;
}

void CLVTextArea::transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties)
{
    if (!transform || !(transformProperties & kTransformPropertyValid) || (transformProperties & kTransformPropertyIdentity))
        return;
    const AffineTransform &m = *transform;
    if (transformProperties & kTransformPropertyPureTranslation) {
        moveBy(m.tX, m.tY);
        didMoveWithVector(m.tX, m.tY);
        return;
    }
    const double sy = importProbeLength(m, {0, kImportProbeLength});
    if (!(sy > kImportScaleTolerance))
        return;
    const double ratio = importProbeLength(m, {kImportProbeLength, 0}) / sy;
    const double angle = normalizeAngle(angleOfVector(m.m11, m.m12));
    Rect box = hiddenBounds();
    const Point centre = box.center();
    const auto recentre = [&](Rect rect) {
        const Point mapped = m.transformPoint(centre);
        rect.origin = {mapped.x - rect.size.width / 2, mapped.y - rect.size.height / 2};
        return rect;
    };

    if (std::fabs(angle) > kImportTurnThreshold && std::fabs(ratio - 1) < kImportRigidScaleTolerance
        && std::fabs(sy - 1) < kImportRigidScaleTolerance) {
        setRotateRadiansText(angle);
        setHiddenBounds(recentre(box));
    } else if (std::fabs(sy - 1) > kImportScaleTolerance && std::fabs(ratio - 1) < kImportUniformRatioTolerance) {
        const std::optional<Point> reference = textReferencePoint();
        setCLVContents(importScaledFonts(contents_, sy));
        const double areaScale = std::sqrt(std::fabs(m.determinant()));
        box = {m.transformPoint(box.origin), {box.size.width * areaScale, box.size.height * areaScale}};
        setHiddenBounds(box);
        // The first glyph lands where the transform takes it.
        if (reference) {
            if (const std::optional<Point> moved = textReferencePoint())
                box.origin = box.origin + (m.transformPoint(*reference) - *moved);
            setHiddenBounds(box);
        }
        // What is left after the uniform scale may turn the text: the box turns about its
        // centre, then moves so that the turned first glyph still lands where it should.
        AffineTransform rest = m;
        rest.append(AffineTransform::scaling(1 / sy, 1 / sy));
        const double turn = normalizeAngle(angleOfVector(rest.m11, rest.m12));
        if (reference && std::fabs(signedAngle(turn)) > kImportTurnThreshold) {
            setRotateRadiansText(normalizeAngle(rotateRadiansText_ + turn));
            if (const std::optional<Point> moved = textReferencePoint())
                box.origin = box.origin + (m.transformPoint(*reference) - rotationAboutCentre().transformPoint(*moved));
            setHiddenBounds(box);
        }
    } else {
        if (std::fabs(ratio - 1) > kImportScaleTolerance && combinedTransforms_)
            combinedTransforms_->m11 *= ratio;
        if (std::fabs(angle) > kImportTurnThreshold) {
            setRotateRadiansText(normalizeAngle(rotateRadiansText_ + angle));
            setHiddenBounds(recentre(box));
        }
    }
    invalidateBounds();
    setHiddenBoundsValid(true);
    didChange();
}

} // namespace velloran
