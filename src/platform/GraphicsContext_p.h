// Private to the GraphicsContext files: the context's state and the pixel helpers of its
// shadows and layers.
//
// Three spaces meet here. User space is what the caller draws in; the default user space is
// user space before any concatenated transform; the pixel space of a surface is the grid its
// offscreen work happens on: device pixels on the screen and in images, a 300-dpi grid on
// vector targets, the image's own pixels in a transparency layer.
#pragma once

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextOutline.h"
#include "platform/PainterPathCache.h"
#include "platform/PdfPostPass.h"
#include "platform/StrokeOutlineCache.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBuffer;
class QIODevice;
class QPdfWriter;

namespace velloran {

class BandedImage;

// Offscreen images (layers, shadow masks) never hold more pixels than this; a larger area is
// rendered at a lower resolution and scaled up when composited.
inline constexpr double kMaxOffscreenPixels = 4096.0 * 4096.0;
// Box radius of one blur pass at most; a wider blur renders its mask at a lower resolution,
// which the blur hides.
inline constexpr int kMaxShadowBoxRadius = 32;
// Blur radii beyond this many pixels are cut to it.
inline constexpr double kMaxShadowBlurPixels = 4096;
// Resolution of shadows, and of the layers that are images, on vector targets.
inline constexpr double kVectorRasterDpi = 300;

using GraphicsPaintFunction = std::function<void(QPainter &)>;

// The box radius of each of the three passes for a blur radius in pixels. The blur radius is
// read as twice the standard deviation s of a Gaussian; three passes of a box of 2r + 1 pixels
// have variance r (r + 1), so r is the root of r (r + 1) = s².
[[nodiscard]] int shadowBoxRadius(double blurPixels);
// The resolution, relative to the surface's pixels, at which a shadow's mask of the given area
// (in surface pixels) is rendered and blurred: 1, or less where a blur pass would be wider than
// kMaxShadowBoxRadius or the mask would hold more than kMaxOffscreenPixels. These caps bound a
// shadow's memory and work whatever its blur radius and size.
[[nodiscard]] double shadowMaskResolution(double blurPixels, double areaPixels);
// Three box passes across and three down, in place, over an Alpha8 mask; pixels beyond the
// edges count as transparent.
void blurAlphaMask(QImage &mask, int boxRadius);
// The mask in the colour: an ARGB32 premultiplied image whose alpha is the colour's alpha times
// the mask's.
[[nodiscard]] QImage tintAlphaMask(const QImage &mask, const GraphicsColor &color);
// None for the modes Qt lacks.
[[nodiscard]] std::optional<QPainter::CompositionMode> qtCompositionMode(BlendMode mode);

struct GraphicsContext::Impl {
    struct State {
        QTransform ctm;  // user space to the default user space
        QRectF clip;     // bounds of the clip in the current surface's pixels
        GraphicsColor fill = kBlackGraphicsColor;
        GraphicsColor stroke = kBlackGraphicsColor;
        double alpha = 1;
        BlendMode blendMode = BlendMode::Normal;
        std::optional<GraphicsShadow> shadow;
        bool antialias = true;
        ImageInterpolation interpolation = ImageInterpolation::Default;
    };

    // Where drawing goes: the target, or the image of an open transparency layer.
    struct Surface {
        QPainter *painter = nullptr;  // none for a layer with no area
        std::unique_ptr<QPainter> ownedPainter;
        std::unique_ptr<QImage> pixels;  // a layer's image (on the heap: the painter points at it)
        // The painter's world transform is ctm × base; worldToPixel takes what that transform
        // produces on to pixel space (the device's own scaling, then the vector raster grid).
        QTransform base;
        QTransform worldToPixel;
        QRectF bounds;                   // the surface's whole area in pixel space
        // A layer's place in the surface below, and what to restore at its end.
        QRectF rectBelow;
        State stateBelow;
        std::size_t savedDepth = 0;
        // On a PDF, a layer is a transparency group of the file: it draws on the target between
        // the group's marks (see PdfPostPass.h). Its number, or none for an image layer.
        std::optional<std::size_t> pdfGroup;
        // On a banded image, a layer is recorded for its band threads (BandedImage::beginLayer)
        // with the painter below; its image is the banded one's then.
        BandedImage *bandedLayer = nullptr;
    };

    std::unique_ptr<QImage> ownedImage;
    std::unique_ptr<QPdfWriter> pdfWriter;
    // The engine writes into this buffer; at the end the rewritten file goes to the destination.
    std::unique_ptr<QBuffer> pdfEngineOutput;
    QIODevice *pdfDestination = nullptr;
    std::unique_ptr<QIODevice> ownedPdfDestination;
    std::vector<PdfGroupMark> pdfGroups;
    // The engine's pages so far, less one, and those that continue the page before.
    std::size_t pdfEnginePage = 0;
    std::vector<std::size_t> pdfContinuedPages;
    std::size_t pdfPieceWeight = 0;  // about what the engine holds of its current page, in path elements
    std::unique_ptr<QPainter> ownedPainter;
    QPainter *borrowedPainter = nullptr;
    double imageScale = 1;
    double targetRasterScale = 1;  // pixel-space units per device unit of the target
    bool vectorTarget = false;
    bool finished = false;
    bool finishResult = false;
    bool usedBlendModes = false;

    std::vector<Surface> surfaces;  // [0] the target, then one per open layer
    State state;
    std::vector<State> saved;

    // A fill on a PDF held back for the stroke that usually follows it: when the stroke has the
    // same outline, both go to the file as one path painted with one operator, which halves a
    // drawing's content stream (and its time). Anything else first settles the fill.
    struct PendingFill {
        QPainterPath outline;
        QColor color;
    };
    std::optional<PendingFill> pendingFill;
    [[nodiscard]] bool holdsFills() const;
    // Draws the held-back fill, if any.
    void settle();

    // The pens of the last solid strokes and the brush of the last fill: a run of heads, lines or
    // shapes in one setting hands the painter the very same pen and brush, which it then need
    // not set up again, and makes none of its own.
    struct StrokePenKey {
        GraphicsColor color;
        double width = 0;
        LineCap cap = LineCap::Butt;
        LineJoin join = LineJoin::Miter;
        double miterLimit = 0;
        friend bool operator==(const StrokePenKey &, const StrokePenKey &) = default;
    };
    // A few pens, as a line and its heads take turns; the oldest gives way.
    struct KeptPen {
        std::optional<StrokePenKey> key;
        QPen pen;
    };
    std::array<KeptPen, 4> keptPens;
    std::size_t nextKeptPen = 0;
    QPen dashedPen;
    std::optional<GraphicsColor> lastBrushColor;
    QBrush lastBrush;
    // The pen for a stroke of the path in the colour, or the brush for a fill.
    [[nodiscard]] const QPen &strokePenFor(const BezierPath &path, const GraphicsColor &color);
    [[nodiscard]] const QBrush &fillBrushFor(const GraphicsColor &color);
    // The path as the painter takes it, made in storage kept from the last fill or stroke, or
    // found among the kept paths on a raster target; valid until the next call.
    QPainterPath drawnOutline;
    PainterPathCache *keptPaths = nullptr;
    [[nodiscard]] const QPainterPath &outlineOf(const BezierPath &path);
    // The outline handed out by keptOutline.
    GraphicsOutline keptOutline;
    // Where wide strokes on a raster target find their outlines; none strokes each anew.
    StrokeOutlineCache *strokeOutlines = nullptr;
    // The cache when the target takes its outlines: a raster one.
    [[nodiscard]] StrokeOutlineCache *rasterStrokeOutlines() const { return vectorTarget ? nullptr : strokeOutlines; }

    [[nodiscard]] QPainter *painter() const { return surfaces.empty() ? nullptr : surfaces.back().painter; }
    [[nodiscard]] const Surface &surface() const { return surfaces.back(); }
    [[nodiscard]] QTransform userToPixel() const { return state.ctm * surface().base * surface().worldToPixel; }

    // Sets up the target surface over a painter that has begun.
    void startSurface(QPainter &painter, const QTransform &base);
    // Brings the painter in line with the state (after a new surface or page).
    void applyState(QPainter &painter) const;
    void applyTransform();
    void applyCompositionMode(QPainter &painter) const;
    void concat(const QTransform &step);
    void popState();
    bool endLayer();

    // Whether drawing goes straight to a PDF written by the engine, where groups can be made.
    [[nodiscard]] bool drawsOnPdfPage() const;
    // Fills the mark of a group's start or end on the target.
    void drawPdfMark(std::size_t number);
    // Paints through a transparency group of the file faded by the alpha; the box, in the
    // target painter's coordinates without its transform, bounds what it paints.
    void drawInPdfGroup(double alpha, const QRectF &box, const GraphicsPaintFunction &paint);
    // Counts what a drawing adds to the engine's page; first, when the page has grown large
    // and no group or layer is open, lets the engine go on in a page of its own, which the
    // second pass joins to this one (PdfPageJoins.h).
    void notePdfDrawing(std::size_t pathElements);
    bool writePdf();

    [[nodiscard]] bool castsShadow() const;
    // A layer begun now is a transparency group of the PDF file rather than an image.
    [[nodiscard]] bool layersAreGroupsOfTheFile() const
    {
        return drawsOnPdfPage() && !castsShadow() && state.blendMode == BlendMode::Normal;
    }
    // Draws content whose bounds in pixel space are given: first its shadow, when one is set,
    // then the content itself. `contentToPixel` maps the coordinates the paint function
    // draws in to pixel space; on the target, the painter keeps its own transform when the
    // content is in user space.
    // pathElements: the elements of the path it draws, if any (what the PDF engine writes).
    void drawUserContent(const QRectF &userBounds, const GraphicsPaintFunction &paint, std::size_t pathElements = 0);
    void drawPixelContent(const QRectF &pixelRect, const GraphicsPaintFunction &paint);
    // Plus Darker, which QPainter has no composition for: the content is painted into an
    // offscreen image over its device bounds and combined with the image below by our own
    // arithmetic. False, nothing drawn, when the painter's device is not an image we can read.
    bool drawPlusDarkerContent(const QRectF &userBounds, const GraphicsPaintFunction &paint);
    void castShadow(const QRectF &pixelBounds, const QTransform &contentToPixel, const GraphicsPaintFunction &paint);
    // The shadow's offset and blur in the current surface's pixels.
    [[nodiscard]] QPointF shadowOffsetPixels() const;
    [[nodiscard]] double shadowBlurPixels() const;
};

} // namespace velloran
