#pragma once

#include <QPaintDevice>

#include <memory>

class QPainter;

namespace velloran {

// A paint device that passes everything painted on it to another painter, except that an
// upright image is first scaled to the whole pixels it covers on the device the drawing is meant
// for, as poppler's rasteriser scales it (PdfPixelGrid.h, PdfImageScaling.h), and any other image
// with more pixels than it covers there is averaged down to them. Qt's smooth image scaling
// samples a few source pixels for each pixel it paints, so a fine image laid small (a photograph
// on a page drawn at a pixel a point) comes out aliased: stripes, moiré or one of its colours
// only. Glyphs, and upright rectangles and lines, are set on the device's pixel grid as poppler's
// rasteriser sets them (PdfPixelGrid.h), and the sides of upright rectangle clips smoothed as it
// smooths them (PdfClipEdges.h). The device's metrics are those of a picture.
class ImageAveragingDevice final : public QPaintDevice {
public:
    // `pixelsPerUnit` is how many device pixels one unit of the target's user space takes;
    // `smoothClips` false leaves clips to Qt's whole pixels.
    ImageAveragingDevice(QPainter &target, double pixelsPerUnit, bool smoothClips = true);
    ~ImageAveragingDevice() override;
    ImageAveragingDevice(const ImageAveragingDevice &) = delete;
    ImageAveragingDevice &operator=(const ImageAveragingDevice &) = delete;

    [[nodiscard]] QPaintEngine *paintEngine() const override;
    // Whether a clip's sides went into the drawing smoothed, which costs it drawing commands.
    [[nodiscard]] bool smoothedClips() const;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace velloran
