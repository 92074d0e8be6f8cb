#include "platform/BandedImage.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace velloran {

namespace {

// The recording is rasterised a batch of calls at a time, while the next batch records: memory
// stays bounded, and the band threads draw while the model draws.
constexpr std::size_t kBandedBatchCalls = 2048;
// A batch's area is cut into a few bands per thread, so a thread that drew a busy band takes a
// quieter one next; bands are at least this many pixels across. Every band a call reaches
// strokes and scans it again: bands about as wide as a few shapes keep that repeated work down.
constexpr int kBandedBandsPerThread = 3;
constexpr int kBandedMinBandPixels = 96;
// So little recorded drawing is rasterised at once on the painter's thread.
constexpr std::size_t kBandedSerialCalls = 256;
// What a path's copy takes beyond its elements (its shared data, the allocator's own), in bytes.
constexpr std::size_t kBandedCopySlack = 4096;
// Antialiased edges and hairlines reach this far beyond the geometry, in device pixels.
constexpr double kBandedEdgePixels = 2;
// A glyph's ink may reach beyond the bounds its font gives it (hinting, antialiasing, marks):
// this part of the font's size on every side.
constexpr double kBandedGlyphSlack = 0.25;
// Points are pixels at this resolution, the one the text layout measures its fonts at.
constexpr int kBandedFontDotsPerMeter = 2835;  // 72 per inch

// One clip call as the painter made it: its operation under the transform of that moment.
struct BandedClip {
    QTransform transform;
    Qt::ClipOperation operation = Qt::ReplaceClip;
    bool isPath = false;
    QPainterPath path;
    QRegion region;
};
using BandedClipList = std::vector<BandedClip>;

// The painter state a recorded call draws with.
struct BandedState {
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QBrush background = QBrush(Qt::white);
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    QTransform transform;
    // The clip calls since the last that replaced the clip; none when there is no clip.
    std::shared_ptr<const BandedClipList> clips;
    bool clipEnabled = false;
    QPainter::RenderHints hints;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    qreal opacity = 1;
};

enum class BandedCallKind : std::uint8_t { Path, Rects, Image, Glyphs, Layer };

struct BandedLayer;

// What makes a font again on another thread: Qt's font engines, and the glyph caches in them,
// belong to the thread that made them, so a band thread draws a run with a font of its own made
// from the same request. Two requests alike give fonts that draw alike.
struct BandedFontRequest {
    QString family;
    QString styleName;
    double pixelSize = 0;
    int weight = QFont::Normal;
    QFont::Style style = QFont::StyleNormal;
    QFont::HintingPreference hinting = QFont::PreferDefaultHinting;

    bool operator==(const BandedFontRequest &) const = default;
};

QRawFont bandedRawFont(const BandedFontRequest &request)
{
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    device.setDotsPerMeterX(kBandedFontDotsPerMeter);
    device.setDotsPerMeterY(kBandedFontDotsPerMeter);
    QFont font(QFont(request.family), &device);
    if (!request.styleName.isEmpty())
        font.setStyleName(request.styleName);
    font.setPointSizeF(request.pixelSize);
    font.setWeight(QFont::Weight(request.weight));
    font.setStyle(request.style);
    font.setHintingPreference(request.hinting);
    return QRawFont::fromFont(font);
}

// The request that makes the raw font again, when one does: made on the raw font's own thread,
// the font it gives must be the very same. A raw font does not tell the hinting it was asked
// for, nor whether a style was named: each is tried. A font whose file failed to load stands
// in as an engine with no font tables and no family, whose name Qt cannot give: it is never
// asked for one, and its runs are drawn at once.
std::optional<BandedFontRequest> bandedFontRequest(const QRawFont &raw)
{
    if (!raw.isValid() || raw.fontTable("head").isEmpty())
        return std::nullopt;
    BandedFontRequest request{raw.familyName(), raw.styleName(), raw.pixelSize(), raw.weight(), raw.style(),
                              raw.hintingPreference()};
    for (const QFont::HintingPreference hinting : {raw.hintingPreference(), QFont::PreferNoHinting, QFont::PreferDefaultHinting,
                                                   QFont::PreferVerticalHinting, QFont::PreferFullHinting}) {
        request.hinting = hinting;
        for (const bool named : {false, true}) {
            request.styleName = named ? raw.styleName() : QString();
            if ((!named || !request.styleName.isEmpty()) && bandedRawFont(request) == raw)
                return request;
        }
    }
    return std::nullopt;
}

struct BandedCall {
    BandedCallKind kind = BandedCallKind::Path;
    std::uint32_t state = 0;
    // The device pixels the call can touch.
    QRect reach;
    QPainterPath path;
    std::vector<QRectF> rects;
    QImage image;
    QRectF target;
    QRectF source;
    Qt::ImageConversionFlags flags;
    // A glyph run: its glyphs and their places from the origin, in the font the request makes.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QPointF origin;
    QGlyphRun::GlyphRunFlags glyphFlags;
    std::shared_ptr<const BandedFontRequest> font;
    // A transparency layer, composited as an image of its pixels from `source` to `target`.
    std::shared_ptr<const BandedLayer> layer;
};

// The fonts one band thread has made for the runs it draws, kept while the thread lives: making
// a font takes the font database's lock, which the painter's thread needs for its text layout.
// Found by request, not by the request's address, which a later drawing may reuse.
class BandedThreadFonts {
public:
    const QRawFont &fontFor(const BandedFontRequest &request)
    {
        for (const auto &[made, font] : fonts_) {
            if (made == request)
                return font;
        }
        if (fonts_.size() >= kMostFonts)
            fonts_.clear();
        fonts_.emplace_back(request, bandedRawFont(request));
        return fonts_.back().second;
    }

    // A pooled band thread's own, made the first time it draws a run. (The painter's thread,
    // whose storage outlives the program's fonts, keeps its own in the engine, for the bands it
    // draws itself.)
    static BandedThreadFonts &ofThisThread()
    {
        static QThreadStorage<BandedThreadFonts> fonts;
        return fonts.localData();
    }

private:
    static constexpr std::size_t kMostFonts = 64;
    std::vector<std::pair<BandedFontRequest, QRawFont>> fonts_;
};

// A copy of the path with data of its own. Qt keeps lazily made caches in a path's shared data
// (its bounds, the form the engine draws), so a band thread draws a copy of its own of every
// recorded path: the path itself is shared with its caller, and with the other bands it reaches.
// The copy is made on the band thread, not while recording, where it cost the painter's thread,
// which paces the whole drawing, an allocation and a copy of every path drawn. Copying reads
// only what the painter's thread no longer writes once the path's two bounds are made, which
// recording does before it shares the path (bandedShareablePath).
QPainterPath bandedPrivatePath(const QPainterPath &path)
{
    // Qt does not survive an allocation that fails while it copies a path's elements (it copies
    // into the room it did not get): the room is asked for first, so that memory that runs out
    // becomes a failure of the band (BandedWork::drawBands) rather than the program's end.
    if (void *room = std::malloc(std::size_t(path.elementCount()) * sizeof(QPainterPath::Element) + kBandedCopySlack))
        std::free(room);
    else
        throw std::bad_alloc();
    QPainterPath copy = path;
    if (copy.elementCount() > 0) {
        const QPainterPath::Element first = copy.elementAt(0);
        copy.setElementPositionAt(0, first.x, first.y);
    }
    return copy;
}

// The path as a recorded call holds it, shared: its bounds, which Qt makes lazily in the shared
// data (and would make on the painter's thread while a band thread copies it), made now.
const QPainterPath &bandedShareablePath(const QPainterPath &path)
{
    (void)path.controlPointRect();
    (void)path.boundingRect();
    return path;
}

// A brush whose texture image is made now: Qt makes it lazily, in the brush's shared data, the
// first time a painter asks, which band threads must not do at once.
QBrush bandedReadyBrush(const QBrush &brush)
{
    if (brush.style() == Qt::TexturePattern)
        (void)brush.textureImage();
    return brush;
}

QPen bandedReadyBrushes(const QPen &pen)
{
    (void)bandedReadyBrush(pen.brush());
    return pen;
}

// How far the pen's stroke reaches beyond the geometry, in its own units.
double bandedPenReach(const QPen &pen)
{
    if (pen.style() == Qt::NoPen)
        return 0;
    const double width = pen.widthF() > 0 ? pen.widthF() : 1;
    double factor = std::numbers::sqrt2;  // square caps
    if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin)
        factor = std::max(factor, pen.miterLimit());
    return width * factor * 0.5;
}

// The band a thread draws is the painter's system clip, never a clip of its own: Qt's clipped
// span functions draw thin antialiased strokes differently from its unclipped ones.
void bandedApplyClip(QPainter &painter, const BandedState &state, bool privateCopies)
{
    painter.resetTransform();
    painter.setClipping(false);
    if (!state.clipEnabled || !state.clips)
        return;
    bool replace = true;
    for (const BandedClip &clip : *state.clips) {
        const Qt::ClipOperation operation = replace ? Qt::ReplaceClip : Qt::IntersectClip;
        replace = false;
        painter.setTransform(clip.transform);
        if (clip.isPath)
            painter.setClipPath(privateCopies ? bandedPrivatePath(clip.path) : clip.path, operation);
        else
            painter.setClipRegion(clip.region, operation);
    }
}

void bandedApplyState(QPainter &painter, const BandedState &state)
{
    painter.setTransform(state.transform);
    painter.setPen(state.pen);
    painter.setBrush(state.brush);
    painter.setBrushOrigin(state.brushOrigin);
    painter.setBackground(state.background);
    painter.setBackgroundMode(state.backgroundMode);
    // Only the hints that differ: the raster engine replays the whole clip each time
    // antialiasing is turned off or on, so clearing all the hints and setting them again would
    // rasterise the clip twice for every state.
    const QPainter::RenderHints hints = painter.renderHints();
    if (const QPainter::RenderHints off = hints & ~state.hints; off != QPainter::RenderHints())
        painter.setRenderHints(off, false);
    if (const QPainter::RenderHints on = state.hints & ~hints; on != QPainter::RenderHints())
        painter.setRenderHints(on, true);
    painter.setCompositionMode(state.composition);
    painter.setOpacity(state.opacity);
}

// Recorded calls with their states, rasterised together.
struct BandedBatch {
    std::vector<BandedCall> calls;
    std::vector<BandedState> states;
    QRect reach;  // of all its calls
    // Drawn in one band over the whole image.
    bool whole = false;
};

// A transparency layer drawn by the band threads: the calls the painter made into it, in the
// pixels of a layer image of this size, transparent at first. Each band draws the part of it the
// band shows into a layer image of its own and composites that part as the painter would have
// composited the whole.
struct BandedLayer {
    QSize size;
    BandedBatch batch;
};

// Qt's dasher leaves out the dashes beyond the device's area, which a band narrows: the dashes
// it keeps then join differently. A dashed stroke is drawn in one band over the whole image.
bool bandedNeedsWholeImage(const BandedState &state, BandedCallKind kind)
{
    return kind != BandedCallKind::Image && state.pen.style() > Qt::SolidLine && state.pen.style() <= Qt::CustomDashLine;
}

void bandedReplay(QPainter &painter, const BandedBatch &batch, const QRect &band, BandedThreadFonts &fonts);

// The layer's part that the band shows, drawn into a layer image and composited: only that part
// (and a margin for the composite's smooth sampling) is cleared and drawn, since no other pixel
// of the image is read. Drawn at the layer's own size and transforms, its pixels are those a
// painter on a whole layer image gives.
void bandedDrawLayer(QPainter &painter, const BandedCall &call, const QRect &band, BandedThreadFonts &fonts)
{
    const BandedLayer &layer = *call.layer;
    const QRect whole(QPoint(0, 0), layer.size);
    const QTransform toDevice = QTransform::fromScale(call.target.width() / call.source.width(),
                                                      call.target.height() / call.source.height())
                                * QTransform::fromTranslate(call.target.x(), call.target.y()) * painter.deviceTransform();
    bool invertible = false;
    const QTransform fromDevice = toDevice.inverted(&invertible);
    QRect shown = whole;
    if (invertible && toDevice.type() != QTransform::TxProject)
        shown = fromDevice.mapRect(QRectF(band)).toAlignedRect().adjusted(-2, -2, 2, 2) & whole;
    if (shown.isEmpty())
        return;
    QImage pixels(layer.size, QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull())
        return;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(pixels.scanLine(y)) + shown.left(), shown.width(), QRgb(0));
    pixels.paintEngine()->setSystemClip(QRegion(shown));
    {
        QPainter inLayer(&pixels);
        bandedReplay(inLayer, layer.batch, shown, fonts);
    }
    painter.drawImage(call.target, pixels, call.source, call.flags);
}

// The segment of a path that is one straight segment stroked by Qt's cosmetic stroker (a solid
// pen no wider than a device pixel, under a transform that keeps angles, and no brush), which
// draws a line handed to it alone as it draws that path: such a path is drawn as its line, which
// needs no copy of the path for the band (each connector fanned out over a drawing is one, and a
// dozen bands draw each of them). Anything else gives nothing.
std::optional<QLineF> bandedCosmeticSegment(const QPainterPath &path, const BandedState &state)
{
    if (path.elementCount() != 2 || state.brush.style() != Qt::NoBrush || state.pen.style() != Qt::SolidLine)
        return std::nullopt;
    const QPainterPath::Element &from = path.elementAt(0);
    const QPainterPath::Element &to = path.elementAt(1);
    if (!from.isMoveTo() || !to.isLineTo())
        return std::nullopt;
    const QTransform &transform = state.transform;
    if (transform.type() > QTransform::TxScale)
        return std::nullopt;
    const double width = state.pen.widthF() > 0 ? state.pen.widthF() : 1;
    const double scale = state.pen.isCosmetic() || state.pen.widthF() == 0
                             ? 1
                             : std::max(std::abs(transform.m11()), std::abs(transform.m22()));
    if (!(width * scale <= 1))
        return std::nullopt;
    const QLineF line(from.x, from.y, to.x, to.y);
    // A line of no length is drawn as a point, the path's segment as nothing.
    if (transform.map(line.p1()) == transform.map(line.p2()))
        return std::nullopt;
    return line;
}

void bandedDraw(QPainter &painter, const BandedCall &call, const BandedState &state, bool privateCopies,
                BandedThreadFonts &fonts, const QRect &band)
{
    switch (call.kind) {
    case BandedCallKind::Path:
        if (const std::optional<QLineF> line = bandedCosmeticSegment(call.path, state))
            painter.drawLine(*line);
        else
            painter.drawPath(privateCopies ? bandedPrivatePath(call.path) : call.path);
        break;
    case BandedCallKind::Rects:
        // A filled rectangle is how the painter hands on fillRect: drawn the same way again.
        if (state.pen.style() == Qt::NoPen && state.brush.style() == Qt::SolidPattern) {
            for (const QRectF &rect : call.rects)
                painter.fillRect(rect, state.brush.color());
        } else if (state.pen.style() == Qt::NoPen) {
            for (const QRectF &rect : call.rects)
                painter.fillRect(rect, state.brush);
        } else {
            painter.drawRects(call.rects.data(), int(call.rects.size()));
        }
        break;
    case BandedCallKind::Image:
        painter.drawImage(call.target, call.image, call.source, call.flags);
        break;
    case BandedCallKind::Glyphs: {
        QGlyphRun run;
        run.setRawFont(fonts.fontFor(*call.font));
        run.setGlyphIndexes(call.glyphs);
        run.setPositions(call.positions);
        run.setFlags(call.glyphFlags);
        painter.drawGlyphRun(call.origin, run);
        break;
    }
    case BandedCallKind::Layer:
        bandedDrawLayer(painter, call, band, fonts);
        break;
    }
}

// Draws the calls of the batch that reach the band, onto a painter whose system clip is the band,
// each from copies of its paths: the recorded paths are shared with the painter's thread, and
// with the other bands a call reaches.
void bandedReplay(QPainter &painter, const BandedBatch &batch, const QRect &band, BandedThreadFonts &fonts)
{
    std::uint32_t applied = std::numeric_limits<std::uint32_t>::max();
    const BandedClipList *appliedClips = nullptr;
    bool appliedClipEnabled = false;
    bool clipSet = false;
    for (const BandedCall &call : batch.calls) {
        if (!call.reach.intersects(band))
            continue;
        const BandedState &state = batch.states[call.state];
        if (call.state != applied) {
            if (!clipSet || state.clips.get() != appliedClips || state.clipEnabled != appliedClipEnabled) {
                bandedApplyClip(painter, state, true);
                appliedClips = state.clips.get();
                appliedClipEnabled = state.clipEnabled;
                clipSet = true;
            }
            bandedApplyState(painter, state);
            applied = call.state;
        }
        bandedDraw(painter, call, state, true, fonts, band);
    }
}

// A batch handed to the band threads: its calls, its bands, the pixels they draw on, and how many
// bands are drawn. The painter's thread and each helper started for it share it, so that a
// helper that starts only after every band was drawn (its thread waiting for a processor on a
// busy machine) finds nothing to do and touches nothing else; the last to let go frees it.
struct BandedWork {
    BandedBatch batch;
    std::vector<QRect> bands;
    uchar *pixels = nullptr;
    int width = 0;
    int height = 0;
    qsizetype bytesPerLine = 0;
    QImage::Format format = QImage::Format_Invalid;

    std::atomic<std::size_t> next{0};
    // Set by a band whose drawing ran out of memory: the picture is incomplete. Shared with the
    // image, which answers drawingFailed() from it.
    std::shared_ptr<std::atomic<bool>> failed;
    std::mutex mutex;
    std::condition_variable allDrawn;
    std::size_t drawn = 0;

    void drawBand(const QRect &band, BandedThreadFonts &fonts) const;
    // Draws bands until none is left to take, with the fonts of the thread.
    void drawBands(BandedThreadFonts &fonts);
    // Waits at most so long (below zero: as long as it takes) for every band to be drawn.
    bool waitUntilDrawn(double milliseconds);
    // Starts so many pooled threads drawing bands, one after another; the first lets go of the
    // work drawn before.
    static void startHelpers(const std::shared_ptr<BandedWork> &work, int count, std::shared_ptr<BandedWork> previous);
};

// The band threads of every banded image, kept for the program's life: a pool of an image's own
// started its threads anew for every picture, and each of them made its fonts anew (under the
// font database's lock, which the painter's thread needs for its text). Never freed, and its
// threads never expire: a thread that ended would free its fonts whenever it ended, at the
// program's exit perhaps after the font database.
QThreadPool &bandThreadPool()
{
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        made->setExpiryTimeout(-1);
        return made;
    }();
    return *pool;
}

// The state a painter begins with on a QImage: a layer begins in it, as a painter of its own on
// the layer's image would.
struct BandedFreshState {
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QBrush background;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    QPainter::RenderHints hints;
};

const BandedFreshState &bandedFreshState()
{
    static const BandedFreshState fresh = [] {
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&probe);
        return BandedFreshState{painter.pen(), painter.brush(), painter.brushOrigin(), painter.background(),
                                painter.backgroundMode(), painter.renderHints()};
    }();
    return fresh;
}

void bandedResetToFreshState(QPainter &painter)
{
    const BandedFreshState &fresh = bandedFreshState();
    painter.setClipping(false);
    painter.resetTransform();
    painter.setPen(fresh.pen);
    painter.setBrush(fresh.brush);
    painter.setBrushOrigin(fresh.brushOrigin);
    painter.setBackground(fresh.background);
    painter.setBackgroundMode(fresh.backgroundMode);
    painter.setRenderHints(~fresh.hints & painter.renderHints(), false);
    painter.setRenderHints(fresh.hints, true);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
}

} // namespace

class BandedImage::Engine : public QPaintEngine {
public:
    Engine(BandedImage &image, int threads)
        : QPaintEngine(AllFeatures), image_(image), threads_(threads > 0 ? threads : QThread::idealThreadCount()),
          helpers_(threads > 0 ? threads_ : std::max(1, threads_ - 1))
    {
    }
    ~Engine() override { finishDrawing(); }

    bool begin(QPaintDevice *) override
    {
        finishDrawing();
        pixels_ = image_.isNull() ? nullptr : image_.bits();
        recording_ = BandedBatch();
        current_ = BandedState();
        stateRecorded_ = false;
        return pixels_ != nullptr;
    }

    bool end() override
    {
        // A layer left open draws nothing.
        layers_.clear();
        closedLayer_.reset();
        rasterise();
        if (direct_.isActive())
            direct_.end();
        directImage_ = QImage();
        return true;
    }

    Type type() const override { return QPaintEngine::User; }

    bool handOnIfIdle(bool evenFew)
    {
        // So little is drawn at once on this thread by dispatch: it waits for more, unless the
        // painter will record no more.
        if (!isActive() || recording_.calls.empty() || (!evenFew && recording_.calls.size() < kBandedSerialCalls))
            return false;
        if (work_ && !work_->waitUntilDrawn(0))
            return false;
        dispatch(evenFew);
        return true;
    }

    void dropRecorded()
    {
        recording_ = BandedBatch();
        stateRecorded_ = false;
    }

    bool waitForBandThreads(double milliseconds)
    {
        return !work_ || work_->waitUntilDrawn(milliseconds);
    }

    [[nodiscard]] bool drawingFailed() const;

    void updateState(const QPaintEngineState &state) override;

    void drawPath(const QPainterPath &path) override
    {
        if (path.isEmpty())
            return;
        BandedCall call;
        call.kind = BandedCallKind::Path;
        call.path = bandedShareablePath(path);
        record(std::move(call), path.controlPointRect(), bandedPenReach(current_.pen));
    }

    void drawRects(const QRectF *rects, int count) override
    {
        if (count <= 0)
            return;
        BandedCall call;
        call.kind = BandedCallKind::Rects;
        call.rects.assign(rects, rects + count);
        QRectF bounds;
        for (const QRectF &rect : call.rects)
            bounds |= rect.normalized();
        record(std::move(call), bounds, bandedPenReach(current_.pen));
    }

    void drawRects(const QRect *rects, int count) override
    {
        std::vector<QRectF> exact(rects, rects + std::max(count, 0));
        drawRects(exact.data(), int(exact.size()));
    }

    void drawImage(const QRectF &target, const QImage &image, const QRectF &source, Qt::ImageConversionFlags flags) override
    {
        if (image.isNull())
            return;
        if (closedLayer_ && image.cacheKey() == closedMark_) {
            BandedCall call;
            call.kind = BandedCallKind::Layer;
            call.source = QRectF(QPointF(0, 0), QSizeF(closedLayer_->size));
            call.layer = std::exchange(closedLayer_, nullptr);
            call.target = target;
            call.flags = flags;
            record(std::move(call), target.normalized(), 0);
            return;
        }
        BandedCall call;
        call.kind = BandedCallKind::Image;
        call.image = image;
        call.target = target;
        call.source = source;
        call.flags = flags;
        record(std::move(call), target.normalized(), 0);
    }

    // What is not recorded is drawn at once, after what was.
    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source) override
    {
        drawNow([&](QPainter &p) { p.drawPixmap(target, pixmap, source); });
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &offset) override
    {
        drawNow([&](QPainter &p) { p.drawTiledPixmap(rect, pixmap, offset); });
    }
    void drawTextItem(const QPointF &position, const QTextItem &item) override
    {
        // The painter hands on a glyph run as one text item.
        const QGlyphRun *run = std::exchange(pendingRun_, nullptr);
        if (run != nullptr && recordGlyphRun(*run))
            return;
        drawNow([&](QPainter &p) { p.drawTextItem(position, item); });
    }

    void drawGlyphRun(QPainter &painter, const QPointF &origin, const QGlyphRun &run)
    {
        pendingRun_ = &run;
        pendingOrigin_ = origin;
        painter.drawGlyphRun(origin, run);
        pendingRun_ = nullptr;
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        drawNow([&](QPainter &p) { drawPolygonNow(p, points, count, mode); });
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        drawNow([&](QPainter &p) { drawPolygonNow(p, points, count, mode); });
    }
    void drawLines(const QLineF *lines, int count) override
    {
        drawNow([&](QPainter &p) { p.drawLines(lines, count); });
    }
    void drawLines(const QLine *lines, int count) override
    {
        drawNow([&](QPainter &p) { p.drawLines(lines, count); });
    }
    void drawEllipse(const QRectF &rect) override
    {
        drawNow([&](QPainter &p) { p.drawEllipse(rect); });
    }
    void drawEllipse(const QRect &rect) override
    {
        drawNow([&](QPainter &p) { p.drawEllipse(rect); });
    }
    void drawPoints(const QPointF *points, int count) override
    {
        drawNow([&](QPainter &p) { p.drawPoints(points, count); });
    }
    void drawPoints(const QPoint *points, int count) override
    {
        drawNow([&](QPainter &p) { p.drawPoints(points, count); });
    }

    bool beginLayer(QPainter &painter, QSize size)
    {
        if (!isActive() || size.isEmpty())
            return false;
        painter.save();
        bandedResetToFreshState(painter);
        auto layer = std::make_shared<BandedLayer>();
        layer->size = size;
        layers_.push_back(OpenLayer{std::move(layer), nullptr, nullptr});
        stateRecorded_ = false;
        return true;
    }

    QImage endLayer(QPainter &painter, bool pixelsWanted)
    {
        if (layers_.empty())
            return {};
        OpenLayer layer = std::move(layers_.back());
        layers_.pop_back();
        stateRecorded_ = false;
        painter.restore();
        if (pixelsWanted)
            (void)drawnHere(layer);
        if (layer.direct) {
            layer.direct->end();
            return std::move(*layer.pixels);
        }
        QImage mark(1, 1, QImage::Format_ARGB32_Premultiplied);
        mark.fill(Qt::transparent);
        closedLayer_ = std::move(layer.recorded);
        closedMark_ = mark.cacheKey();
        return mark;
    }

    QImage *pixelsNow()
    {
        if (!layers_.empty()) {
            (void)drawnHere(layers_.back());
            return layers_.back().pixels.get();
        }
        rasterise();
        return &image_;
    }

private:
    // A layer the painter draws into: recorded for the band threads, or, once something drawn
    // into it cannot be recorded (or its pixels are wanted here), drawn on this thread into an
    // image of its own from then on.
    struct OpenLayer {
        std::shared_ptr<BandedLayer> recorded;
        std::unique_ptr<QImage> pixels;
        std::unique_ptr<QPainter> direct;
    };

    // The painter that draws the layer on this thread, made now with what the layer recorded.
    QPainter &drawnHere(OpenLayer &layer)
    {
        if (!layer.direct) {
            layer.pixels = std::make_unique<QImage>(layer.recorded->size, QImage::Format_ARGB32_Premultiplied);
            layer.pixels->fill(Qt::transparent);
            layer.direct = std::make_unique<QPainter>(layer.pixels.get());
            bandedReplay(*layer.direct, layer.recorded->batch, layer.pixels->rect(), ownFonts_);
            layer.recorded->batch = BandedBatch();
        }
        return *layer.direct;
    }

    // Gives the painter, which draws on this thread, the state the recording painter has now.
    QPainter &withCurrentState(QPainter &painter) const
    {
        bandedApplyClip(painter, current_, false);
        bandedApplyState(painter, current_);
        return painter;
    }

    template <typename Point>
    static void drawPolygonNow(QPainter &painter, const Point *points, int count, PolygonDrawMode mode)
    {
        switch (mode) {
        case PolylineMode:
            painter.drawPolyline(points, count);
            break;
        case ConvexMode:
            painter.drawConvexPolygon(points, count);
            break;
        case OddEvenMode:
            painter.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
            painter.drawPolygon(points, count, Qt::WindingFill);
            break;
        }
    }

    QImage pixelView() const
    {
        return QImage(pixels_, image_.width(), image_.height(), image_.bytesPerLine(), image_.format());
    }

    // Keeps the call with the pixels its drawing can reach; a call that reaches none is dropped.
    void record(BandedCall call, const QRectF &geometry, double penReach);
    // Records the run when its font can be made on the band threads.
    bool recordGlyphRun(const QGlyphRun &run);
    // Waits for the batch being drawn, then hands the recorded one to the band threads (or draws
    // it here when it is small, unless it is to be spread over them all the same).
    void dispatch(bool spread = false);
    // Waits until the band threads have drawn their batch.
    void finishDrawing();
    // Draws everything recorded and waits for it.
    void rasterise()
    {
        dispatch();
        finishDrawing();
    }
    // Draws what bands of the batch are left and waits until the band threads have drawn theirs.
    void waitForHelpers();

    template <typename Draw>
    void drawNow(const Draw &draw)
    {
        if (!layers_.empty()) {
            draw(withCurrentState(drawnHere(layers_.back())));
            return;
        }
        rasterise();
        if (!direct_.isActive()) {
            directImage_ = pixelView();
            if (!direct_.begin(&directImage_))
                return;
        }
        draw(withCurrentState(direct_));
    }

    BandedImage &image_;
    const int threads_;
    const int helpers_;
    uchar *pixels_ = nullptr;
    BandedBatch recording_;
    BandedState current_;
    bool stateRecorded_ = false;
    // The run the painter is handing on, and the font requests of the raw fonts met so far.
    const QGlyphRun *pendingRun_ = nullptr;
    QPointF pendingOrigin_;
    QHash<QRawFont, std::shared_ptr<const BandedFontRequest>> fontRequests_;
    QImage directImage_;
    QPainter direct_;

    // The batch the band threads draw (shared with them), and this thread's fonts for the bands
    // it draws itself.
    std::shared_ptr<BandedWork> work_;
    std::shared_ptr<std::atomic<bool>> failed_ = std::make_shared<std::atomic<bool>>(false);
    BandedThreadFonts ownFonts_;

    // The layers open, the innermost last, and the one closed last until the painter draws the
    // image that stands for it.
    std::vector<OpenLayer> layers_;
    std::shared_ptr<BandedLayer> closedLayer_;
    qint64 closedMark_ = 0;
};

void BandedImage::Engine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    if (flags != 0)
        stateRecorded_ = false;
    if (flags & DirtyPen)
        current_.pen = bandedReadyBrushes(state.pen());
    if (flags & DirtyBrush)
        current_.brush = bandedReadyBrush(state.brush());
    if (flags & DirtyBrushOrigin)
        current_.brushOrigin = state.brushOrigin();
    if (flags & DirtyBackground)
        current_.background = state.backgroundBrush();
    if (flags & DirtyBackgroundMode)
        current_.backgroundMode = state.backgroundMode();
    if (flags & DirtyTransform)
        current_.transform = state.transform();
    if (flags & DirtyHints)
        current_.hints = state.renderHints();
    if (flags & DirtyCompositionMode)
        current_.composition = state.compositionMode();
    if (flags & DirtyOpacity)
        current_.opacity = state.opacity();
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
        BandedClip clip;
        clip.transform = state.transform();
        clip.operation = state.clipOperation();
        clip.isPath = (flags & DirtyClipPath) != 0;
        if (clip.isPath)
            clip.path = bandedPrivatePath(state.clipPath());
        else
            clip.region = state.clipRegion();
        if (clip.operation == Qt::NoClip) {
            current_.clips.reset();
            current_.clipEnabled = false;
        } else {
            auto clips = std::make_shared<BandedClipList>();
            if (clip.operation != Qt::ReplaceClip && current_.clips)
                *clips = *current_.clips;
            clips->push_back(std::move(clip));
            current_.clips = std::move(clips);
            current_.clipEnabled = true;
        }
    }
    if (flags & DirtyClipEnabled)
        current_.clipEnabled = state.isClipEnabled();
}

void BandedImage::Engine::record(BandedCall call, const QRectF &geometry, double penReach)
{
    OpenLayer *layer = layers_.empty() ? nullptr : &layers_.back();
    if (layer && layer->direct) {
        QPainter &direct = withCurrentState(*layer->direct);
        bandedDraw(direct, call, current_, false, ownFonts_, layer->pixels->rect());
        return;
    }
    const QRect whole = layer ? QRect(QPoint(0, 0), layer->recorded->size) : QRect(0, 0, image_.width(), image_.height());
    const QTransform &transform = current_.transform;
    if (transform.type() == QTransform::TxProject) {
        call.reach = whole;
    } else {
        // A cosmetic pen's width is in device pixels already.
        const bool cosmetic = current_.pen.isCosmetic() || current_.pen.widthF() == 0;
        const double userReach = cosmetic ? 0 : penReach;
        const double deviceReach = kBandedEdgePixels + (cosmetic ? penReach : 0);
        const QRectF device = transform.mapRect(geometry.adjusted(-userReach, -userReach, userReach, userReach))
                                  .adjusted(-deviceReach, -deviceReach, deviceReach, deviceReach);
        const double left = std::floor(device.left());
        const double top = std::floor(device.top());
        const double right = std::ceil(device.right());
        const double bottom = std::ceil(device.bottom());
        if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) {
            call.reach = whole;
        } else {
            const auto clampX = [&](double x) { return int(std::clamp(x, 0.0, double(whole.width()))); };
            const auto clampY = [&](double y) { return int(std::clamp(y, 0.0, double(whole.height()))); };
            call.reach = QRect(QPoint(clampX(left), clampY(top)), QPoint(clampX(right) - 1, clampY(bottom) - 1));
        }
    }
    if (call.reach.isEmpty())
        return;
    // Such a call is a batch of its own, between the batches before and after it; in a layer,
    // it makes the layer's call one.
    const bool alone = bandedNeedsWholeImage(current_, call.kind) || (call.layer && call.layer->batch.whole);
    if (alone && !layer)
        dispatch();
    BandedBatch &batch = layer ? layer->recorded->batch : recording_;
    if (!stateRecorded_) {
        batch.states.push_back(current_);
        stateRecorded_ = true;
    }
    call.state = std::uint32_t(batch.states.size() - 1);
    batch.reach |= call.reach;
    batch.whole = batch.whole || alone;
    batch.calls.push_back(std::move(call));
    if (!layer && (alone || recording_.calls.size() >= kBandedBatchCalls))
        dispatch();
}

bool BandedImage::Engine::recordGlyphRun(const QGlyphRun &run)
{
    // A projection places the glyphs another way; the run's own decorations come from the
    // painter as calls of their own.
    if (current_.transform.type() == QTransform::TxProject)
        return false;
    const QRawFont raw = run.rawFont();
    auto known = fontRequests_.find(raw);
    if (known == fontRequests_.end()) {
        std::optional<BandedFontRequest> request = bandedFontRequest(raw);
        known = fontRequests_.insert(raw, request ? std::make_shared<const BandedFontRequest>(std::move(*request)) : nullptr);
    }
    if (!known.value())
        return false;
    BandedCall call;
    call.kind = BandedCallKind::Glyphs;
    call.glyphs = run.glyphIndexes();
    call.positions = run.positions();
    call.origin = pendingOrigin_;
    call.glyphFlags = run.flags() & ~(QGlyphRun::Overline | QGlyphRun::Underline | QGlyphRun::StrikeOut);
    call.font = known.value();
    const double slack = raw.pixelSize() * kBandedGlyphSlack;
    record(std::move(call), run.boundingRect().translated(pendingOrigin_).adjusted(-slack, -slack, slack, slack), 0);
    return true;
}

void BandedWork::drawBand(const QRect &band, BandedThreadFonts &fonts) const
{
    QImage view(pixels, width, height, bytesPerLine, format);
    view.paintEngine()->setSystemClip(QRegion(band));
    QPainter painter(&view);
    bandedReplay(painter, batch, band, fonts);
}

void BandedWork::drawBands(BandedThreadFonts &fonts)
{
    for (std::size_t band = next++; band < bands.size(); band = next++) {
        // A band thread has nobody to hand an exception to: an allocation that fails (a copy of
        // a large path, a layer's pixels) marks the picture failed, and the band counts as done
        // so that nothing waits for it.
        try {
            drawBand(bands[band], fonts);
        } catch (const std::bad_alloc &) {
            if (failed)
                failed->store(true);
        }
        const std::lock_guard<std::mutex> lock(mutex);
        if (++drawn == bands.size())
            allDrawn.notify_all();
    }
}

bool BandedWork::waitUntilDrawn(double milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex);
    const auto done = [this] { return drawn == bands.size(); };
    if (milliseconds < 0) {
        allDrawn.wait(lock, done);
        return true;
    }
    return allDrawn.wait_for(lock, std::chrono::duration<double, std::milli>(milliseconds), done);
}

void BandedWork::startHelpers(const std::shared_ptr<BandedWork> &work, int count, std::shared_ptr<BandedWork> previous)
{
    // What a thread wrote before it started a helper (the work, and the helper's own captures)
    // is the helper's to read by this lock of ours, taken after the helper is made and first
    // thing in it, not only by the pool's queue, which the thread sanitizer cannot see in an
    // uninstrumented Qt.
    static std::mutex handOver;
    // Each helper starts the next before it draws. Waking a pooled thread takes the pool's lock
    // and may hand the waker's processor to the woken thread: the painter's thread, which records
    // the next batch meanwhile and paces the whole drawing, wakes only the first.
    QRunnable *helper = QRunnable::create([work, count, previous = std::move(previous)]() mutable {
        {
            const std::lock_guard<std::mutex> handedOver(handOver);
        }
        if (count > 1)
            startHelpers(work, count - 1, nullptr);
        previous.reset();
        work->drawBands(BandedThreadFonts::ofThisThread());
    });
    {
        const std::lock_guard<std::mutex> handing(handOver);
    }
    bandThreadPool().start(helper);
}

void BandedImage::Engine::dispatch(bool spread)
{
    waitForHelpers();
    if (recording_.calls.empty())
        return;
    auto work = std::make_shared<BandedWork>();
    work->batch = std::move(recording_);
    dropRecorded();
    work->pixels = pixels_;
    work->failed = failed_;
    work->width = image_.width();
    work->height = image_.height();
    work->bytesPerLine = image_.bytesPerLine();
    work->format = image_.format();

    // Bands across the longer side of what the batch reaches.
    const BandedBatch &batch = work->batch;
    const QRect reach = batch.reach;
    const bool alone = threads_ <= 1 || batch.whole || (!spread && batch.calls.size() < kBandedSerialCalls);
    const bool across = reach.width() >= reach.height();
    const int extent = across ? reach.width() : reach.height();
    const int count = alone ? 1 : std::clamp(extent / kBandedMinBandPixels, 1, threads_ * kBandedBandsPerThread);
    if (count == 1)
        work->bands.push_back(QRect(0, 0, image_.width(), image_.height()));
    for (int i = 0; i < count && count > 1; ++i) {
        const int from = extent * i / count;
        const int to = extent * (i + 1) / count;
        work->bands.push_back(across ? QRect(reach.left() + from, reach.top(), to - from, reach.height())
                                     : QRect(reach.left(), reach.top() + from, reach.width(), to - from));
    }
    if (count == 1) {
        work->drawBands(ownFonts_);
        work_.reset();
        return;
    }
    // The batch drawn before is let go on a band thread, not here: its calls' paths, images and
    // states cost the painter's thread a tenth of its time to free.
    std::shared_ptr<BandedWork> previous = std::exchange(work_, work);
    BandedWork::startHelpers(work, std::min(helpers_, count), std::move(previous));
}

void BandedImage::Engine::waitForHelpers()
{
    if (!work_)
        return;
    // Bands no helper took yet (their threads wait for a processor on a busy machine) are drawn
    // here rather than waited for; a helper that starts after the last band finds none to draw.
    work_->drawBands(ownFonts_);
    (void)work_->waitUntilDrawn(-1);
}

void BandedImage::Engine::finishDrawing()
{
    waitForHelpers();
    work_.reset();
}

bool BandedImage::Engine::drawingFailed() const
{
    return failed_->load();
}

BandedImage::BandedImage(QImage picture, int threads)
    : QImage(std::move(picture)), engine_(std::make_unique<Engine>(*this, threads))
{
}

BandedImage::~BandedImage() = default;

QPaintEngine *BandedImage::paintEngine() const
{
    return engine_.get();
}

bool BandedImage::handOnIfIdle(bool evenFew)
{
    return engine_->handOnIfIdle(evenFew);
}

void BandedImage::dropRecorded()
{
    engine_->dropRecorded();
}

bool BandedImage::drawingFailed() const
{
    return engine_->drawingFailed();
}

bool BandedImage::waitForBandThreads(double milliseconds)
{
    return engine_->waitForBandThreads(milliseconds);
}

bool BandedImage::beginLayer(QPainter &painter, QSize size)
{
    return painter.device() == this && painter.paintEngine() == engine_.get() && engine_->beginLayer(painter, size);
}

QImage BandedImage::endLayer(QPainter &painter, bool pixelsWanted)
{
    if (painter.device() != this || painter.paintEngine() != engine_.get())
        return {};
    return engine_->endLayer(painter, pixelsWanted);
}

QImage *BandedImage::pixelsNow(QPainter &painter)
{
    if (painter.device() != this || painter.paintEngine() != engine_.get())
        return nullptr;
    return engine_->pixelsNow();
}

bool paintsRasterPixels(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (engine == nullptr)
        return false;
    if (engine->type() == QPaintEngine::Raster)
        return true;
    const auto *banded = dynamic_cast<const BandedImage *>(painter.device());
    return banded != nullptr && banded->paintEngine() == engine;
}

void BandedImage::drawGlyphRun(QPainter &painter, const QPointF &origin, const QGlyphRun &run)
{
    if (painter.device() == this && painter.paintEngine() == engine_.get())
        engine_->drawGlyphRun(painter, origin, run);
    else
        painter.drawGlyphRun(origin, run);
}

} // namespace velloran
