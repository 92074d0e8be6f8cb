// An image whose painting is rasterised on several threads.
//
// A QPainter on a BandedImage does not draw at once: its paths, rectangles and images are
// recorded with the painter state of each (pen, brush, transform, clip, opacity, composition
// mode, hints), a batch of a few thousand calls at a time. While the next batch records, the
// area the last one reaches is cut into bands, and threads of a pool every banded image shares
// (kept, with the fonts they made, for the program's life) each replay,
// clipped to a band, the recorded calls that reach it. Each pixel is thus drawn by the same
// calls, in the same order and with the same coordinates as by a painter on a plain QImage: the
// picture is the same. Glyph runs handed to drawGlyphRun are recorded too, and drawn on each
// band thread with a font of that thread's own (Qt's fonts belong to one thread). Drawing that is
// not recorded (other text, pixmaps, polygons, lines, points, ellipses) first waits for what was
// recorded to be drawn, then draws at once on this thread.
//
// A transparency layer opened with beginLayer is recorded too, and each band thread draws the
// part of it that its band shows into a layer image of its own, at the layer's size and with its
// transforms, before compositing it: the pixels of a layer drawn whole.
//
// Large exports use it (the PNG export of CLVExportData, through GraphicsContext's image
// constructor): rasterising strokes and fills is most of their time, and the model's drawing,
// which belongs to the main thread, only records.
//
// Threads. The painter, and the image while it paints, belong to the thread that made them; the
// band threads touch only the pixels and the recorded batch, and are done when the painter ends.
#pragma once

#include <QImage>

#include <memory>

class QGlyphRun;
class QPaintEngine;
class QPainter;
class QPointF;

namespace velloran {

class BandedImage : public QImage {
public:
    // Paints into the picture's pixels (detached first when shared): a 32-bit or 64-bit RGB
    // format. `threads` bands are drawn at once; 0 takes the machine's processor count.
    explicit BandedImage(QImage picture, int threads = 0);
    ~BandedImage() override;
    BandedImage(const BandedImage &) = delete;
    BandedImage &operator=(const BandedImage &) = delete;

    [[nodiscard]] QPaintEngine *paintEngine() const override;

    // Draws the run with the painter, which paints on this image, as QPainter::drawGlyphRun does:
    // recorded with the painter's state when its font can be made again on the band threads (a
    // font the text layout chose by family, size, weight, style and hinting), drawn at once
    // otherwise.
    void drawGlyphRun(QPainter &painter, const QPointF &origin, const QGlyphRun &run);

    // While a painter paints on the image: hands what it recorded so far to the band threads
    // when they are done with what they had, and returns at once; the painter's end waits for
    // them as ever. A painter kept open over several turns of the event loop so has its drawing
    // rasterised between turns. Whether it handed anything on. A few calls are left to the
    // painter's end, which draws them at once on this thread, unless `evenFew`: the painter
    // records no more, and its end should not wait for the rest drawn there.
    bool handOnIfIdle(bool evenFew = false);
    // Waits at most so long (below zero: as long as it takes) for the band threads to finish
    // what they were handed; whether they did.
    bool waitForBandThreads(double milliseconds);
    // Forgets what the painter recorded and has not handed on: its end then waits only for
    // the band threads' batch, for a picture nobody will look at.
    void dropRecorded();
    // Whether a band ran out of memory while it drew (on a band thread, which has nobody to
    // hand the failure to): the picture is incomplete and is to be refused, once the painter
    // ended.
    [[nodiscard]] bool drawingFailed() const;

    // --- transparency layers the band threads draw ---
    // Opens a layer of `size` pixels for the painter, which paints on this image: what it draws
    // from here until endLayer goes into the layer's own pixels, transparent at first, with the
    // state a fresh painter on an image of that size begins with (the state before is saved).
    // Whether it opened: not for another painter, nor for an empty size.
    bool beginLayer(QPainter &painter, QSize size);
    // Closes the layer opened last and puts back the painter's state from before it. Gives the
    // image to composite the layer by: drawn with this painter (drawImage, the image's whole
    // rectangle its source), it stands for the layer's pixels, which the band threads draw in
    // its place. With `pixelsWanted`, or where the layer drew something that is not recorded,
    // the layer's pixels themselves, drawn on this thread, for any painter.
    [[nodiscard]] QImage endLayer(QPainter &painter, bool pixelsWanted);
    // The pixels the painter paints on now, with everything drawn so far on them: this image,
    // or the open layer's, drawn on this thread from then on. None for another painter.
    [[nodiscard]] QImage *pixelsNow(QPainter &painter);

    class Engine;

private:
    std::unique_ptr<Engine> engine_;
};

// Whether the painter makes pixels as Qt's raster engine does: a painter on a plain image, or on
// a BandedImage, whose engine only records for the raster engines of its band threads. Drawing
// that takes another way on vector targets (PDF, print) asks this rather than the engine's type.
[[nodiscard]] bool paintsRasterPixels(const QPainter &painter);

} // namespace velloran
