// What the shape transform sheet needs of the palette that runs it: somewhere to send each new
// transform, and the palette's units, angle form and number formatters to show it in.
//
// Implemented by the arrows palette (CLVArrowPanel, on the transforms of its custom shapes);
// the brushes palette implements it for a brush's transforms. Tests use doubles.
#pragma once

class QWidget;

namespace velloran {

class CLVAngleFormat;
class UndoManager;
struct AffineTransform;
struct NumberFormatter;

class TransformSheetHost {
public:
    virtual ~TransformSheetHost() = default;

    // Applies the transform to what the sheet edits, registering its own undo step.
    virtual void applyTransform(const AffineTransform &transform) = 0;
    // Where the step just applied was registered, for the sheet to name it; none when applying
    // registered nothing (no selection: the default changed).
    [[nodiscard]] virtual UndoManager *transformUndoManager() = 0;

    // The angle form of the host's fine scale: degrees or radians as shown.
    [[nodiscard]] virtual const CLVAngleFormat &fineScaleAngleFormat() const = 0;
    // Points to the host's display units and back.
    [[nodiscard]] virtual double scaleToTargetUnits(double points) const = 0;
    [[nodiscard]] virtual double scaleFromTargetUnits(double value) const = 0;
    // Lengths, fractions shown as percentages, and angles.
    [[nodiscard]] virtual const NumberFormatter &panelTargetFormatter() const = 0;
    [[nodiscard]] virtual const NumberFormatter &panelTargetPercentFormatter() const = 0;
    [[nodiscard]] virtual const NumberFormatter &panelTargetAngleFormatter() const = 0;

    // The window the sheet attaches to.
    [[nodiscard]] virtual QWidget *transformSheetWindow() = 0;
};

} // namespace velloran
