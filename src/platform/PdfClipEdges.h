// The sides of upright rectangle clips in a page's drawing made for pixels (ImageAveragingDevice.h),
// smoothed as poppler's rasteriser smooths them. Qt clips to an upright rectangle a whole pixel at
// a time, its edges rounded to the nearest; the rasteriser holds the rows such a clip touches
// whole and counts its sides in quarters of a pixel (PdfPixelGrid.h: pdfClipOnGrid). So the
// drawing is clipped to the pixels the clip holds whole, and what is drawn while the clip holds
// is drawn again into a layer one pixel wide for each column it holds in part, each thing at the
// share of its paint that the clip lets through there, as the rasteriser weighs each thing it
// paints by the clip's share of its pixels; when the clip changes, each layer goes into the
// drawing as upright runs of pixels of one colour (one run for a column of one colour, however
// many things were drawn there). Glyphs the rasteriser clips a pixel at a time, to every pixel the
// clip touches: in a layer they show whole. A curved or turned clip Qt smooths as the rasteriser
// does: it is left to Qt, and clips each layer as it clips the drawing.
//
// The layers cost pixels drawn in the worker and runs replayed at every paint: a page holds at
// most kMostLayerPixels of them and kMostRuns runs, past which a clip's sides are its whole
// pixels.
#pragma once

#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace velloran {

class PdfClipEdges {
public:
    static constexpr std::int64_t kMostLayerPixels = std::int64_t(1) << 22;
    static constexpr std::int64_t kMostRuns = 50000;

    // `target` is the drawing (whose units `pixelsPerUnit` device pixels take); `smooth` false
    // keeps every clip as it is given (Qt's whole pixels) and draws no layer.
    PdfClipEdges(QPainter &target, double pixelsPerUnit, bool smooth);
    ~PdfClipEdges();
    PdfClipEdges(const PdfClipEdges &) = delete;
    PdfClipEdges &operator=(const PdfClipEdges &) = delete;

    // A change of the clip, as a paint engine is given it (the path or region in the units of
    // `transform`). Each first puts what the layers of the clip that held hold into the target;
    // the target is then clipped (to the path answered, for a path).
    void clipToPath(const QPainterPath &path, Qt::ClipOperation operation, const QTransform &transform);
    void clipToRegion(const QRegion &region, Qt::ClipOperation operation, const QTransform &transform);
    void setClipEnabled(bool enabled);
    // After the clip changed and the target took the rest of the state: the layers for the clip
    // in force, begun with the target's state at the first thing drawn.
    void beginLayers();
    // Puts the layers' runs into the target, as a change of the clip does; at the end of the page.
    void endLayers();

    // What a drawing command paints: glyphs show whole in a layer, anything else at its share.
    enum class Paint { Shapes, Glyphs };
    // Draws on the target, then on each layer, whose painter takes the transform from the
    // target's units on to its pixels.
    void draw(const std::function<void(QPainter &)> &draw, Paint paint = Paint::Shapes);
    // A change of state, on the target and the layers.
    void setState(const std::function<void(QPainter &)> &set);
    // Set on the target, and on the layers to match.
    void setTransform(const QTransform &transform);
    void setOpacity(double opacity);

    // Whether any run went into the drawing.
    [[nodiscard]] bool smoothedAny() const { return runs_ > 0; }

private:
    struct Element;
    struct Layer;

    void clear();
    void add(Element element, Qt::ClipOperation operation);
    void openLayers();

    QPainter &target_;
    double pixelsPerUnit_;
    bool smooth_;
    // The clip in force as a list of what was intersected since it was last replaced; `known_`
    // false after an operation this does not follow (its sides are then left to Qt).
    std::vector<Element> elements_;
    bool known_ = true;
    bool enabled_ = true;
    std::vector<std::unique_ptr<Layer>> layers_;
    // Layers are to be made at the next thing drawn.
    bool pending_ = false;
    std::int64_t layerPixels_ = 0;
    std::int64_t runs_ = 0;
};

} // namespace velloran
