// The context's targets, the current-context stack, the graphics state, transforms and clipping.
#include "platform/GraphicsContext.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext_p.h"
#include "platform/PdfPixelGrid.h"
#include "platform/PdfStreamDeflate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPdfWriter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The largest page side accepted, in points, because pdfPageSize() passes the same numbers on as
// points.
constexpr double kMaxPdfPageSide = 200000;

// The one stack behind current() and GraphicsContextScope. It owns nothing, and an entry turns
// null when its context is destroyed while still on the stack.
std::vector<GraphicsContext *> &currentGraphicsContexts()
{
    static std::vector<GraphicsContext *> stack;
    return stack;
}

// Without an application object there is no main thread to compare with, so any thread passes. The
// callers are assertions, which release builds drop, hence the maybe_unused.
[[maybe_unused]] bool onGraphicsThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

bool validPdfPageSize(Size size)
{
    // A NaN side fails the first comparisons and so is refused along with zero and negative sizes.
    return size.width > 0 && size.height > 0 && size.width <= kMaxPdfPageSide && size.height <= kMaxPdfPageSide;
}

QPageSize pdfPageSize(Size size)
{
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close to it.
    return QPageSize(QSizeF(size.width, size.height), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

bool isVectorDevice(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const int type = painter.device()->devType();
    return type == QInternal::Printer || type == QInternal::Picture
        || (engine != nullptr && engine->type() == QPaintEngine::Pdf);
}

// The painter's whole drawable area in device units.
QRectF deviceArea(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    // A system clip confines what the engine draws, so its bounds take precedence over the size of
    // the device.
    if (engine != nullptr && !engine->systemClip().isEmpty())
        return QRectF(engine->systemClip().boundingRect());
    const QPaintDevice *device = painter.device();
    if (device->devType() == QInternal::Widget) {
        // A widget measures itself in logical pixels; its backing store has device ones.
        const double ratio = device->devicePixelRatio();
        return QRectF(0, 0, device->width() * ratio, device->height() * ratio);
    }
    return QRectF(painter.viewport());
}

bool isFiniteTransform(const QTransform &t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22())
        && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// --- the implementation's own operations ---------------------------------------------------

void GraphicsContext::Impl::startSurface(QPainter &target, const QTransform &base)
{
    // Starts the bottom surface: measures the target, resets the state to its defaults, then
    // brings the painter into line with that state.
    Surface surface;
    surface.painter = &target;
    // The world transform is taken off for a moment so that deviceTransform() yields only the part
    // beneath it, then put back because the clip below is mapped through it.
    const QTransform world = target.worldTransform();
    target.resetTransform();
    const QTransform worldToDevice = target.deviceTransform();
    target.setWorldTransform(world);

    vectorTarget = isVectorDevice(target);
    double rasterScale = 1;
    if (vectorTarget) {
        const int dpi = target.device()->logicalDpiX();
        // Pixels on a vector target are notional ones, at least as fine as the device's own units.
        // A device already finer than kVectorRasterDpi, or one reporting no resolution, keeps a
        // scale of 1.
        rasterScale = dpi > 0 ? std::max(1.0, kVectorRasterDpi / dpi) : 1.0;
    }
    targetRasterScale = rasterScale;
    surface.worldToPixel = worldToDevice * QTransform::fromScale(rasterScale, rasterScale);
    surface.bounds = QTransform::fromScale(rasterScale, rasterScale).mapRect(deviceArea(target));
    surface.base = base;

    state = State{};
    // This clip is a bounding rectangle in pixels, kept beside the painter's own exact clip. It
    // starts as the whole surface, and clipping calls only cut it down.
    state.clip = surface.bounds;
    if (target.hasClipping())  // given in the painter's coordinates before its transform
        state.clip &= surface.worldToPixel.mapRect(world.mapRect(target.clipBoundingRect()));
    // The surface has to be on the stack before applyState(), which reads the base transform from
    // it.
    surfaces.push_back(std::move(surface));
    applyState(target);
}

void GraphicsContext::Impl::applyState(QPainter &target) const
{
    // Qt applies the left factor first: user coordinates go through the current transform, then
    // the base. On an image at scale 2, a translation by 3 points thus moves drawing by 6 pixels.
    target.setWorldTransform(state.ctm * surface().base);
    target.setOpacity(state.alpha);
    applyCompositionMode(target);
    target.setRenderHint(QPainter::Antialiasing, state.antialias);
    target.setRenderHint(QPainter::SmoothPixmapTransform, state.interpolation != ImageInterpolation::None);
}

void GraphicsContext::Impl::applyTransform()
{
    if (QPainter *p = painter())
        p->setWorldTransform(state.ctm * surface().base);
}

void GraphicsContext::Impl::applyCompositionMode(QPainter &target) const
{
    // Mirrors QPainter's own test of what the engine supports, so that an unsupported mode
    // falls back quietly instead of warning at every draw.
    QPainter::CompositionMode mode = qtCompositionMode(state.blendMode).value_or(QPainter::CompositionMode_SourceOver);
    const QPaintEngine *engine = target.paintEngine();
    const bool plain = mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Source;
    if (!plain && engine != nullptr) {
        // This relies on the order of Qt's enum, where the Porter-Duff modes come before Plus and
        // the blend modes start with it.
        const auto needed = mode >= QPainter::CompositionMode_Plus ? QPaintEngine::BlendModes : QPaintEngine::PorterDuff;
        if (!engine->hasFeature(needed))
            mode = QPainter::CompositionMode_SourceOver;
    }
    target.setCompositionMode(mode);
}

void GraphicsContext::Impl::concat(const QTransform &step)
{
    // A step with a NaN or infinite element is dropped whole, because once multiplied in it would
    // spoil every later transform until the state is restored.
    if (surfaces.empty() || !isFiniteTransform(step))
        return;
    settle();
    // The new step goes on the left, so it acts in the coordinates already set up: after scale(2,
    // 2), translate(3, 0) moves drawing by 6.
    state.ctm = step * state.ctm;
    applyTransform();
}

void GraphicsContext::Impl::popState()
{
    // The saved stack must not be empty, and callers test that first. The painter's restore()
    // answers the save() made in saveGraphicsState(), so its settings and clip come back without
    // applyState().
    settle();
    state = saved.back();
    saved.pop_back();
    if (QPainter *p = painter())
        p->restore();
}

// --- construction --------------------------------------------------------------------------

GraphicsContext::GraphicsContext() : d_(std::make_unique<Impl>()) {}

GraphicsContext::GraphicsContext(QImage &image, double scale, QPoint pixelOrigin) : GraphicsContext()
{
    // On failure the constructor returns with no surface, and isDrawing() is then false. Writing
    // the test as !(scale > 0) also catches NaN.
    if (image.isNull() || !(scale > 0) || !std::isfinite(scale))
        return;
    d_->ownedPainter = std::make_unique<QPainter>();
    if (!d_->ownedPainter->begin(&image)) {
        d_->ownedPainter.reset();
        return;
    }
    d_->imageScale = scale;
    // QPainter already multiplies by the image's pixel ratio, so the base divides by it. With
    // scale 2 on an image of ratio 2, s is 1 and a point still covers 2 pixels; a pixel origin of
    // 10 becomes a shift of 5 units, again 10 pixels.
    const double ratio = image.devicePixelRatio();
    const double s = scale / ratio;
    // The origin is a move by whole pixels after the scale, so that every tile of a picture maps
    // a point to the same place within a pixel.
    d_->startSurface(*d_->ownedPainter, QTransform(s, 0, 0, s, -pixelOrigin.x() / ratio, -pixelOrigin.y() / ratio));
}

GraphicsContext::GraphicsContext(QPainter &painter) : GraphicsContext()
{
    // The painter stays the caller's and must outlive this context's use of it. The save() here is
    // paired with the restore() in finish(), and its present world transform becomes the base, so
    // drawing lands where the caller had placed it.
    if (!painter.isActive())
        return;
    Q_ASSERT(onGraphicsThread());
    d_->borrowedPainter = &painter;
    painter.save();
    d_->startSurface(painter, painter.worldTransform());
}

GraphicsContext::~GraphicsContext()
{
    // finish() still needs the surfaces and painters, so it runs first. The stack entry is set to
    // null, not erased, because erasing would shift the entries above and upset the depths that
    // open scopes remember.
    finish();
    auto &stack = currentGraphicsContexts();
    std::replace(stack.begin(), stack.end(), this, static_cast<GraphicsContext *>(nullptr));
}

std::unique_ptr<GraphicsContext> GraphicsContext::makeImageContext(Size size, double scale)
{
    // Sides round to the nearest pixel: 10.3 points at scale 1.5 is 15.45, which gives 15.
    const double width = std::floor(size.width * scale + 0.5);
    const double height = std::floor(size.height * scale + 0.5);
    // The limits are tested on doubles, before the casts to int could overflow. A NaN side fails
    // the test for at least one pixel.
    if (!(scale > 0) || !std::isfinite(scale) || !(width >= 1) || !(height >= 1) || width > kLargestImageSide
        || height > kLargestImageSide || width * height > kLargestImagePixels)
        return nullptr;
    auto image = std::make_unique<QImage>(static_cast<int>(width), static_cast<int>(height),
                                          QImage::Format_ARGB32_Premultiplied);
    if (image->isNull())
        return nullptr;
    image->fill(Qt::transparent);

    std::unique_ptr<GraphicsContext> context(new GraphicsContext());
    Impl &d = *context->d_;
    d.ownedImage = std::move(image);
    d.ownedPainter = std::make_unique<QPainter>();
    if (!d.ownedPainter->begin(d.ownedImage.get()))
        return nullptr;
    d.imageScale = scale;
    // Points become pixels through the base transform rather than the image's pixel ratio: Qt
    // paints an image whose ratio is below one at a pixel per point. The finished image gets
    // the ratio (takeImage).
    d.startSurface(*d.ownedPainter, QTransform::fromScale(scale, scale));
    return context;
}

namespace {

std::unique_ptr<GraphicsContext> startPdfContext(std::unique_ptr<GraphicsContext> context, GraphicsContext::Impl &d,
                                                 QIODevice &destination, Size pageSize, const PdfDocumentInfo &info)
{
    // The engine writes into a memory buffer, while the destination is only remembered here as a
    // plain pointer. The device therefore has to stay alive until finish() has called writePdf().
    d.pdfDestination = &destination;
    d.pdfEngineOutput = std::make_unique<QBuffer>();
    if (!d.pdfEngineOutput->open(QIODevice::ReadWrite))
        return nullptr;
    auto writer = std::make_unique<QPdfWriter>(d.pdfEngineOutput.get());
    // At 72 dots per inch a painter unit is a point.
    writer->setResolution(72);
    // Portrait keeps width and height as given, even for a wide page, where Landscape would swap
    // them. Zero margins put the painter's origin at the corner of the page.
    writer->setPageLayout(QPageLayout(pdfPageSize(pageSize), QPageLayout::Portrait, QMarginsF()));
    writer->setTitle(info.title);
    writer->setCreator(info.creator);
    d.pdfWriter = std::move(writer);
    d.ownedPainter = std::make_unique<QPainter>();
    if (!d.ownedPainter->begin(d.pdfWriter.get())) {
        d.ownedPainter.reset();
        return nullptr;
    }
    d.startSurface(*d.ownedPainter, QTransform());
    return context;
}

} // namespace

std::unique_ptr<GraphicsContext> GraphicsContext::makePdfContext(QIODevice &device, Size pageSize,
                                                                 const PdfDocumentInfo &info)
{
    if (!validPdfPageSize(pageSize))
        return nullptr;
    std::unique_ptr<GraphicsContext> context(new GraphicsContext());
    Impl &d = *context->d_;
    return startPdfContext(std::move(context), d, device, pageSize, info);
}

std::unique_ptr<GraphicsContext> GraphicsContext::makePdfContext(const QString &filePath, Size pageSize,
                                                                 const PdfDocumentInfo &info)
{
    // The size is tested before the file is opened, because opening with Truncate empties an
    // existing file.
    if (!validPdfPageSize(pageSize))
        return nullptr;
    std::unique_ptr<GraphicsContext> context(new GraphicsContext());
    Impl &d = *context->d_;
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    // Moving the unique_ptr leaves the QFile where it is, so the reference taken here stays valid.
    QIODevice &destination = *file;
    d.ownedPdfDestination = std::move(file);
    return startPdfContext(std::move(context), d, destination, pageSize, info);
}

// --- the current context -------------------------------------------------------------------

GraphicsContext *GraphicsContext::current()
{
    const auto &stack = currentGraphicsContexts();
    // The result can be null even with scopes open, if the innermost context has been destroyed.
    return stack.empty() ? nullptr : stack.back();
}

// The depth is taken before the push, so it is the size the stack must return to.
GraphicsContextScope::GraphicsContextScope(GraphicsContext &context) : depth_(currentGraphicsContexts().size())
{
    Q_ASSERT(onGraphicsThread());
    currentGraphicsContexts().push_back(&context);
}

GraphicsContextScope::~GraphicsContextScope()
{
    auto &stack = currentGraphicsContexts();
    // Cutting back to the remembered depth also drops entries pushed above this scope's own. The
    // test keeps resize() from growing the stack with null entries when it is already shorter.
    if (stack.size() > depth_)
        stack.resize(depth_);
}

// --- the target ----------------------------------------------------------------------------

bool GraphicsContext::isDrawing() const
{
    return !d_->surfaces.empty();
}

bool GraphicsContext::isVectorTarget() const
{
    return d_->vectorTarget;
}

bool GraphicsContext::layersAreRasterised() const
{
    return d_->vectorTarget && !d_->layersAreGroupsOfTheFile();
}

bool GraphicsContext::beginPdfPage(Size pageSize)
{
    Impl &d = *d_;
    // A page can begin only in a PDF this context writes itself and with no layer open. After
    // finish() there are no surfaces, so the call is refused then too.
    if (!d.pdfWriter || d.surfaces.size() != 1 || !validPdfPageSize(pageSize))
        return false;
    d.settle();
    // Saved states do not carry over to the next page. Each is popped in turn so that the
    // painter's own save stack empties along with ours.
    while (!d.saved.empty())
        d.popState();
    // A new page writes the streams of the one before.
    const PdfFastDeflateScope fastDeflate;
    // The size goes first because QPdfWriter uses it from the next page it starts.
    if (!d.pdfWriter->setPageSize(pdfPageSize(pageSize)) || !d.pdfWriter->newPage())
        return false;
    ++d.pdfEnginePage;
    d.pdfPieceWeight = 0;
    Impl::Surface &surface = d.surfaces.front();
    // Bounds are in raster pixels: a page of 100 by 200 points at a raster scale of 2 covers 200
    // by 400.
    const double rasterScale = d.targetRasterScale;
    surface.bounds = QRectF(0, 0, pageSize.width * rasterScale, pageSize.height * rasterScale);
    d.state = Impl::State{};
    d.state.clip = surface.bounds;
    // The same painter goes on across pages, so the default state has to be sent to it as well.
    d.applyState(*surface.painter);
    return true;
}

bool GraphicsContext::finish()
{
    Impl &d = *d_;
    // takeImage() and the destructor call this again, so later calls just repeat the first result.
    if (d.finished)
        return d.finishResult;
    d.settle();
    // A context that never got a surface reports failure.
    bool ok = !d.surfaces.empty();
    // Layers are closed before the remaining states are popped, and both before the painter ends,
    // since both still work on live surfaces.
    while (d.surfaces.size() > 1)
        d.endLayer();
    while (!d.saved.empty())
        d.popState();
    if (d.ownedPainter && d.ownedPainter->isActive()) {
        // A PDF writes its last page's streams here.
        std::optional<PdfFastDeflateScope> fastDeflate;
        if (d.pdfWriter)
            fastDeflate.emplace();
        // The call stands left of && so that it runs even when ok is already false. The PDF is
        // written after end(), because only then has the engine put its last output into the
        // buffer.
        ok = d.ownedPainter->end() && ok;
        if (d.pdfWriter)
            ok = d.writePdf() && ok;
    }
    else if (d.borrowedPainter != nullptr && ok && d.borrowedPainter->isActive())
        d.borrowedPainter->restore();
    // With no surfaces left, isDrawing() turns false and calls that test for a surface return
    // early.
    d.surfaces.clear();
    d.finished = true;
    d.finishResult = ok;
    return ok;
}

QImage GraphicsContext::takeImage()
{
    // The painter must have ended before the image is moved out from under it. A second call
    // returns a null image, as does a context that draws into a caller's image.
    finish();
    if (!d_->ownedImage)
        return {};
    QImage image = std::move(*d_->ownedImage);
    d_->ownedImage.reset();
    // The ratio gives the image its size in points: 200 pixels at scale 2 measure 100.
    image.setDevicePixelRatio(d_->imageScale);
    return image;
}

// --- graphics state ------------------------------------------------------------------------

void GraphicsContext::saveGraphicsState()
{
    Impl &d = *d_;
    if (d.surfaces.empty())
        return;
    d.settle();
    // Our state and the painter's are pushed together and must stay paired, because the painter
    // alone holds the exact clip shape.
    d.saved.push_back(d.state);
    if (QPainter *p = d.painter())
        p->save();
}

bool GraphicsContext::restoreGraphicsState()
{
    Impl &d = *d_;
    // Inside a layer, the states below its savedDepth are out of reach. With a savedDepth of 3 and
    // three states saved the call returns false; with four it pops one.
    const std::size_t floor = d.surfaces.size() > 1 ? d.surface().savedDepth : 0;
    if (d.saved.size() <= floor)
        return false;
    d.popState();
    return true;
}

Index GraphicsContext::graphicsStateDepth() const
{
    return static_cast<Index>(d_->saved.size());
}

// --- transforms ----------------------------------------------------------------------------

void GraphicsContext::concatTransform(const AffineTransform &transform)
{
    d_->concat(toQTransform(transform));
}

void GraphicsContext::translate(double dx, double dy)
{
    d_->concat(QTransform::fromTranslate(dx, dy));
}

void GraphicsContext::scale(double sx, double sy)
{
    d_->concat(QTransform::fromScale(sx, sy));
}

void GraphicsContext::rotateByDegrees(double degrees)
{
    d_->concat(toQTransform(AffineTransform::rotationDegrees(degrees)));
}

void GraphicsContext::rotateByRadians(double radians)
{
    d_->concat(toQTransform(AffineTransform::rotationRadians(radians)));
}

AffineTransform GraphicsContext::currentTransform() const
{
    // The surface's base is left out, so a new image context at scale 2 still reports the
    // identity.
    return fromQTransform(d_->state.ctm);
}

// --- clipping ------------------------------------------------------------------------------

void GraphicsContext::clipToPath(const BezierPath &path)
{
    Impl &d = *d_;
    if (d.surfaces.empty())
        return;
    d.settle();
    const QPainterPath outline = path.toQPainterPath();
    if (QPainter *p = d.painter())
        p->setClipPath(outline, Qt::IntersectClip);
    // The control points enclose the whole curve, so this rectangle may be larger than the path
    // but does not cut into it. The painter gets the exact outline.
    d.state.clip &= d.userToPixel().mapRect(outline.controlPointRect());
}

void GraphicsContext::clipToRect(const Rect &rect)
{
    Impl &d = *d_;
    if (d.surfaces.empty())
        return;
    d.settle();
    QRectF area = toQRectF(rect).normalized();
    // A rectangle with a NaN or infinite part becomes an empty one, which clips away all further
    // drawing in this state.
    if (!std::isfinite(area.x()) || !std::isfinite(area.y()) || !std::isfinite(area.width())
        || !std::isfinite(area.height()))
        area = QRectF();
    if (QPainter *p = d.painter())
        p->setClipRect(area, Qt::IntersectClip);
    d.state.clip &= d.userToPixel().mapRect(area);
}

std::optional<Rect> GraphicsContext::pdfPageFrameOnPixels(const Rect &frame, const AffineTransform &placed) const
{
    const Impl &d = *d_;
    // A vector target has no pixel grid to align to, so there is no frame to offer.
    if (d.surfaces.empty() || isVectorTarget())
        return std::nullopt;
    const std::optional<QRectF> onGrid = pdfPageFrameOnGrid(toQRectF(frame), toQTransform(placed) * d.userToPixel());
    return onGrid ? std::optional<Rect>(fromQRectF(*onGrid)) : std::nullopt;
}

double GraphicsContext::pixelsPerUserUnit() const
{
    const Impl &d = *d_;
    if (d.surfaces.empty() || isVectorTarget())
        return 0;
    const QTransform t = d.userToPixel();
    // The two lengths are those of a user unit along x and along y once in pixels, and the larger
    // wins: scale(2, 3) on a one-to-one image gives 3. Rotation leaves them unchanged.
    const double scale = std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    return std::isfinite(scale) ? scale : 0;
}

Rect GraphicsContext::clipBoundingBox() const
{
    const Impl &d = *d_;
    if (d.surfaces.empty() || d.state.clip.isEmpty())
        return kZeroRect;
    bool invertible = false;
    // The clip is kept in pixels and mapped back on demand, so it follows later transforms. Under
    // rotation the result is the box around the turned clip. A transform such as scale(0, 1) has
    // no inverse and yields the zero rectangle.
    const QTransform toUser = d.userToPixel().inverted(&invertible);
    if (!invertible)
        return kZeroRect;
    return fromQRectF(toUser.mapRect(d.state.clip));
}

// --- colours, alpha, blend mode, quality ---------------------------------------------------

void GraphicsContext::setFillColor(const GraphicsColor &color)
{
    // Colours live in the state alone; unlike alpha or blend mode, they are not passed to the
    // painter here.
    d_->state.fill = color;
}

void GraphicsContext::setStrokeColor(const GraphicsColor &color)
{
    d_->state.stroke = color;
}

void GraphicsContext::setColor(const GraphicsColor &color)
{
    d_->state.fill = color;
    d_->state.stroke = color;
}

GraphicsColor GraphicsContext::fillColor() const
{
    return d_->state.fill;
}

GraphicsColor GraphicsContext::strokeColor() const
{
    return d_->state.stroke;
}

void GraphicsContext::setAlpha(double alpha)
{
    // std::clamp would let NaN through, so NaN leaves the alpha as it was.
    if (std::isnan(alpha))
        return;
    d_->settle();
    d_->state.alpha = std::clamp(alpha, 0.0, 1.0);
    if (QPainter *p = d_->painter())
        p->setOpacity(d_->state.alpha);
}

double GraphicsContext::alpha() const
{
    return d_->state.alpha;
}

void GraphicsContext::setBlendMode(BlendMode mode)
{
    d_->settle();
    d_->state.blendMode = mode;
    // The flag sits outside the saved state, so restoring a state or returning to Normal does not
    // clear it.
    if (mode != BlendMode::Normal)
        d_->usedBlendModes = true;
    // An unsupported mode may fall back on the painter, while blendMode() goes on reporting the
    // one asked for.
    if (QPainter *p = d_->painter())
        d_->applyCompositionMode(*p);
}

bool GraphicsContext::usedBlendModes() const
{
    return d_->usedBlendModes;
}

BlendMode GraphicsContext::blendMode() const
{
    return d_->state.blendMode;
}

void GraphicsContext::setShouldAntialias(bool antialias)
{
    d_->settle();
    d_->state.antialias = antialias;
    if (QPainter *p = d_->painter())
        p->setRenderHint(QPainter::Antialiasing, antialias);
}

bool GraphicsContext::shouldAntialias() const
{
    return d_->state.antialias;
}

void GraphicsContext::setImageInterpolation(ImageInterpolation quality)
{
    d_->settle();
    d_->state.interpolation = quality;
    if (QPainter *p = d_->painter())
        p->setRenderHint(QPainter::SmoothPixmapTransform, quality != ImageInterpolation::None);
}

ImageInterpolation GraphicsContext::imageInterpolation() const
{
    return d_->state.interpolation;
}

// --- shadow --------------------------------------------------------------------------------

void GraphicsContext::setShadow(const GraphicsShadow &shadow)
{
    d_->settle();
    GraphicsShadow clean = shadow;
    clean.offset = {finiteOrZero(shadow.offset.width), finiteOrZero(shadow.offset.height)};
    // finiteOrZero() comes first so that an infinite radius becomes 0 too, as std::max alone would
    // keep it. A radius of -3 also becomes 0.
    clean.blurRadius = std::max(0.0, finiteOrZero(shadow.blurRadius));
    d_->state.shadow = clean;
}

void GraphicsContext::clearShadow()
{
    d_->settle();
    d_->state.shadow.reset();
}

std::optional<GraphicsShadow> GraphicsContext::shadow() const
{
    return d_->state.shadow;
}

} // namespace velloran
