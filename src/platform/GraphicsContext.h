// The drawing context every part of the program draws through: a QPainter on an image, a PDF
// file or a painter someone else owns (the canvas widget's), with the graphics state the
// drawing code was designed on: a stack of saved states, transforms, clipping, fill and stroke
// colours, alpha, blend modes, shadows and transparency layers.
//
// Coordinates. The default user space has its origin at the top-left corner of the image or
// page, x growing to the right and y growing downwards, in points (an image context maps one
// point to `scale` pixels). This is the document's own orientation, so graphics draw without a
// flip. Angles of rotate() turn from the positive x axis towards the positive y axis, which is
// clockwise on screen. Images are drawn upright: their top row at the destination's minimum y.
//
// Shadows. While a shadow is set, every fill, stroke, image, custom drawing and the composite of
// a transparency layer casts it: the drawing is rendered alone into an offscreen mask, blurred
// by our own three-pass box blur (close to a Gaussian whose standard deviation is half the blur
// radius), tinted with the shadow colour and composited under the drawing. As on the platform
// the design came from, the offset and blur radius are measured in the default user space and
// ignore the current transform, so zooming code scales them itself; a positive offset height
// moves the shadow down.
//
// Vector targets (PDF, printers). Fills, strokes and images stay vectors. Shadows are
// rasterised at 300 dots per inch and placed as images, and so are transparency layers on a
// printer, or on a PDF under a shadow or a blend mode; other layers on a PDF are transparency
// groups of the file, and translucent strokes strokes in a faded group (PdfPostPass.h). Qt's
// PDF output has no blend modes: every mode draws as Normal there.
//
// Threads. Contexts, the current-context stack and everything drawn through them belong to the
// main thread.
#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"
#include "platform/Types.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QGlyphRun;
class QIODevice;
class QImage;
class QPainter;
class QPainterPath;

namespace velloran {

class BezierPath;
class GraphicsOutline;
class PainterPathCache;
class StrokeOutlineCache;

// The platform's blend modes, with its numbers. Each maps to the QPainter composition mode of
// the same meaning; Hue, Saturation, Color, Luminosity have none in Qt and draw as Normal
// (source-over). PlusDarker, which Qt lacks too, is computed by the context on image targets
// (max(0, S + D - 1) on premultiplied channels, each measured from its alpha so that clear
// source pixels leave what lies below); vector targets and other devices draw it as Normal.
enum class BlendMode : std::uint8_t {
    Normal = 0,
    Multiply = 1,
    Screen = 2,
    Overlay = 3,
    Darken = 4,
    Lighten = 5,
    ColorDodge = 6,
    ColorBurn = 7,
    SoftLight = 8,
    HardLight = 9,
    Difference = 10,
    Exclusion = 11,
    Hue = 12,
    Saturation = 13,
    Color = 14,
    Luminosity = 15,
    Clear = 16,
    Copy = 17,
    SourceIn = 18,
    SourceOut = 19,
    SourceAtop = 20,
    DestinationOver = 21,
    DestinationIn = 22,
    DestinationOut = 23,
    DestinationAtop = 24,
    Xor = 25,
    PlusDarker = 26,
    PlusLighter = 27,
};

// The platform's interpolation qualities, with its numbers. Qt knows only "smooth or not":
// None draws images with the nearest pixel, every other quality smoothly.
enum class ImageInterpolation : std::uint8_t { Default = 0, None = 1, Low = 2, High = 3, Medium = 4 };

struct GraphicsShadow {
    Size offset;            // default user space, y down
    double blurRadius = 0;  // default user space; 0 gives a hard shadow
    GraphicsColor color{0, 0, 0, 1.0 / 3.0};

    friend bool operator==(const GraphicsShadow &, const GraphicsShadow &) = default;
};

struct PdfDocumentInfo {
    QString title;
    QString creator;
};

class GraphicsContext {
public:
    // Draws into the caller's image, which must outlive the context (or its finish()); one
    // point becomes `scale` pixels whatever the image's own device pixel ratio. A null image,
    // a format QPainter cannot paint on or a scale that is not a positive finite number gives
    // a context that draws nothing. With a pixel origin, the image is the part of a larger
    // picture whose top-left pixel is that pixel of the picture (a tile, TiledPictureDrawing.h):
    // the default user space is the whole picture's, moved by whole pixels.
    GraphicsContext(QImage &image, double scale, QPoint pixelOrigin = {});
    // Draws through a painter that stays the caller's (a widget's paint event) and must stay
    // active until the context finishes. The painter's current transform becomes the default
    // user space and its clip the initial clip; the context starts from the default state, and
    // the painter's own state is put back when the context finishes.
    explicit GraphicsContext(QPainter &painter);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext &) = delete;
    GraphicsContext &operator=(const GraphicsContext &) = delete;

    // The largest picture makeImageContext makes: pixels a side, and in all.
    static constexpr double kLargestImageSide = 32768;
    static constexpr double kLargestImagePixels = 268435456.0; // 2^28
    // A transparent ARGB32 premultiplied image of floor(size × scale + 0.5) pixels each way,
    // owned by the context; none when that is not at least one pixel, or more than
    // kLargestImageSide pixels a side or kLargestImagePixels in all.
    [[nodiscard]] static std::unique_ptr<GraphicsContext> makeImageContext(Size size, double scale = 1);
    // One PDF page of the given size in points, which Qt rounds to whole points (the first
    // page; beginPdfPage adds more). None
    // when the size is not positive and finite, is larger than 200,000 points a side, or the
    // output cannot be opened. The device must outlive the context.
    [[nodiscard]] static std::unique_ptr<GraphicsContext> makePdfContext(QIODevice &device, Size pageSize,
                                                                         const PdfDocumentInfo &info = {});
    [[nodiscard]] static std::unique_ptr<GraphicsContext> makePdfContext(const QString &filePath, Size pageSize,
                                                                         const PdfDocumentInfo &info = {});

    // --- the current context -------------------------------------------------------------
    // The context of the innermost GraphicsContextScope, or none.
    [[nodiscard]] static GraphicsContext *current();

    // --- the target ------------------------------------------------------------------------
    // False once finished, and for a context whose target could not be opened; drawing calls
    // on it do nothing.
    [[nodiscard]] bool isDrawing() const;
    // A PDF or printer: drawing stays vector where it can.
    [[nodiscard]] bool isVectorTarget() const;
    // Whether a transparency layer begun now would be placed as an image of the vector raster
    // resolution rather than drawn as vectors (a printer; a PDF under a shadow or a blend mode).
    [[nodiscard]] bool layersAreRasterised() const;
    // Ends the current PDF page and starts one of the given size with a fresh graphics state.
    // Refused (false) on other targets, inside a transparency layer and for a bad size.
    bool beginPdfPage(Size pageSize);
    // Ends every open transparency layer (compositing it) and every saved state, and ends the
    // drawing: an owned painter finishes its image or PDF, a borrowed one gets its state back.
    // Answers whether the target took the drawing without error. Later calls answer the same.
    bool finish();
    // The owned image of makeImageContext, after finishing the drawing, with its device pixel
    // ratio set to the scale; a null image for other contexts and after the first call.
    [[nodiscard]] QImage takeImage();

    // --- graphics state --------------------------------------------------------------------
    // Saves everything below: transform, clip, colours, alpha, blend mode, shadow, antialiasing
    // and interpolation.
    void saveGraphicsState();
    // Refused (false) when nothing is saved, and inside a transparency layer for a state saved
    // before the layer began.
    bool restoreGraphicsState();
    [[nodiscard]] Index graphicsStateDepth() const;

    // --- transforms: each new step acts on points before the current transform -------------
    void concatTransform(const AffineTransform &transform);
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotateByDegrees(double degrees);
    void rotateByRadians(double radians);
    // User space to the default user space.
    [[nodiscard]] AffineTransform currentTransform() const;
    // How many device pixels one unit of the current user space spans along its longer axis, so
    // that a picture drawn here can be made no finer than it shows; 0 for vector targets, where
    // nothing limits the resolution, and for a context that does not draw.
    [[nodiscard]] double pixelsPerUserUnit() const;

    // --- clipping: each call intersects the current clip -----------------------------------
    // The frame of a placed PDF page (its own units), drawn through `placed` from the current
    // user space, as poppler's rasteriser frames the page's own picture (PdfPixelGrid.h,
    // pdfPageFrameOnGrid): on a raster target, widened to the whole pixels the page covers in
    // part. None on vector targets, which keep the exact frame, and where the frame is turned,
    // mirrored or off the pixel grid.
    [[nodiscard]] std::optional<Rect> pdfPageFrameOnPixels(const Rect &frame, const AffineTransform &placed) const;

    // Under the path's winding rule, every subpath closed. An empty path clips everything away.
    void clipToPath(const BezierPath &path);
    void clipToRect(const Rect &rect);
    // A rectangle in user space holding every point that drawing can still reach (inside a
    // transparency layer, the layer's area); the zero rectangle when nothing can be drawn.
    [[nodiscard]] Rect clipBoundingBox() const;

    // --- colours, alpha, blend mode, quality -----------------------------------------------
    void setFillColor(const GraphicsColor &color);
    void setStrokeColor(const GraphicsColor &color);
    // Both, as setting a colour does on the platform.
    void setColor(const GraphicsColor &color);
    [[nodiscard]] GraphicsColor fillColor() const;
    [[nodiscard]] GraphicsColor strokeColor() const;
    // Multiplies everything drawn; clamped to [0, 1], NaN ignored.
    void setAlpha(double alpha);
    [[nodiscard]] double alpha() const;
    void setBlendMode(BlendMode mode);
    [[nodiscard]] BlendMode blendMode() const;
    // Whether anything was set to draw with a blend mode other than Normal: what such a context
    // drew cannot be laid over other pixels later as a picture.
    [[nodiscard]] bool usedBlendModes() const;
    void setShouldAntialias(bool antialias);
    [[nodiscard]] bool shouldAntialias() const;
    void setImageInterpolation(ImageInterpolation quality);
    [[nodiscard]] ImageInterpolation imageInterpolation() const;

    // --- shadow ----------------------------------------------------------------------------
    // Non-finite offsets and blur radii count as 0, a negative blur radius as 0. A shadow
    // colour with no alpha casts nothing.
    void setShadow(const GraphicsShadow &shadow);
    void clearShadow();
    [[nodiscard]] std::optional<GraphicsShadow> shadow() const;

    // --- drawing ---------------------------------------------------------------------------
    // The fill colour under the path's winding rule.
    void fillPath(const BezierPath &path);
    // The stroke colour with the path's line width, cap, join, miter limit, dash pattern and
    // phase. A dash pattern with a negative or non-finite entry, or one that sums to 0, strokes
    // solid; an odd count of entries repeats, as on the platform.
    void strokePath(const BezierPath &path);
    // The fill colour under the path's winding rule, then the stroke colour over it: the same
    // drawing as fillPath followed by strokePath, for the price of one. The outline is made once
    // and, on an image or a painter's own device with no shadow set, painted by one call.
    void fillAndStrokePath(const BezierPath &path);
    // For what is drawn in great numbers on every redraw (arrow heads): an outline the context
    // keeps from one drawing to the next, emptied, built in the painter's own form and then
    // stroked, or filled and stroked, exactly as strokePath and fillAndStrokePath draw a path of
    // the same elements and settings. Taking it again empties it.
    [[nodiscard]] GraphicsOutline &keptOutline();
    void strokeOutline(GraphicsOutline &outline);
    void fillAndStrokeOutline(GraphicsOutline &outline);
    // An outline its owner built once in the painter's form and keeps (a path's heads, kept from
    // one redraw to the next), drawn as the two above draw one with these settings.
    void strokeOutline(const QPainterPath &outline, const BezierPath &settings);
    void fillAndStrokeOutline(const QPainterPath &outline, const BezierPath &settings);
    // A rectangle with a negative width or height is standardised first.
    void fillRect(const Rect &rect);
    // The whole image, or the part of it given in its pixels (y down from its top row),
    // scaled into the destination. An empty destination draws nothing.
    void drawImage(const QImage &image, const Rect &destination);
    void drawImageFromRect(const QImage &image, const Rect &destination, const Rect &sourcePixels);
    // Drawing that Qt does better than our paths (glyph runs, gradients, placed PDF pages): the
    // painter arrives set up with the current transform, clip, alpha, blend mode and quality,
    // and the drawing gets the current shadow. It must keep inside `bounds` (user space), which
    // sizes the shadow, and leave the transform and clip alone; pen, brush and the rest are
    // restored afterwards. With a shadow set it runs twice: first into the shadow's mask (where
    // only the alpha it paints counts), then onto the target.
    void drawWithPainter(const Rect &bounds, const std::function<void(QPainter &)> &draw);
    // The shadow that drawWithPainter would cast for the same drawing, without the drawing
    // itself (text shown as its shadow only). Nothing while no shadow is set.
    void drawShadowOnly(const Rect &bounds, const std::function<void(QPainter &)> &draw);
    // The glyphs of the run, in the fill colour, with the run's own glyph positions taken
    // relative to `origin`. Drawn as a fill is: through the current transform and clip, with the
    // shadow, alpha and blend mode; on a PDF target the text stays real, selectable text.
    void drawGlyphRun(const QGlyphRun &run, Point origin);

    // --- transparency layers ---------------------------------------------------------------
    // Drawing until the matching end goes into an offscreen image covering the clip (and the
    // given rectangle); the end composites it with the alpha, blend mode and shadow that were
    // current at the begin. Inside, alpha starts at 1, the blend mode at Normal and no shadow
    // is set. States saved inside a layer and not restored are restored by its end.
    void beginTransparencyLayer();
    void beginTransparencyLayerInRect(const Rect &rect);
    // Refused (false) when no layer is open.
    bool endTransparencyLayer();
    [[nodiscard]] Index transparencyLayerDepth() const;

    struct Impl;

private:
    GraphicsContext();
    // The drawing calls over an outline already in the painter's form; `settings` gives the
    // stroke's width, cap, join, miter limit and dashes.
    void paintFill(const QPainterPath &outline);
    void paintStroke(const QPainterPath &outline, const BezierPath &settings);
    void paintFillAndStroke(const QPainterPath &outline, const BezierPath &settings);

    std::unique_ptr<Impl> d_;

public:
    // --- outlines of strokes kept between drawings ---
    // Wide strokes on a raster target are filled from the cache's outlines, made once for each
    // path, pen and scale (StrokeOutlineCache.h), with the pixels the painter's own stroke gives.
    // None, the default, strokes every time. The cache must outlive the context.
    void useStrokeOutlineCache(StrokeOutlineCache *cache);
    // --- paths kept in the painter's form between drawings ---
    // Paths filled and stroked on a raster target are taken from the cache (PainterPathCache.h)
    // rather than made anew at each call. None, the default, makes each anew. The cache must
    // outlive the context.
    void useKeptPainterPaths(PainterPathCache *cache);
};

// Makes a context current for its lifetime; scopes nest, and the previous context comes back
// when the scope ends. Main thread only.
class GraphicsContextScope {
public:
    explicit GraphicsContextScope(GraphicsContext &context);
    ~GraphicsContextScope();
    GraphicsContextScope(const GraphicsContextScope &) = delete;
    GraphicsContextScope &operator=(const GraphicsContextScope &) = delete;

private:
    std::size_t depth_;
};

} // namespace velloran
