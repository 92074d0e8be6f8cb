// The picture of the drawing that the canvas keeps between repaints: the visible part of the
// drawing (the page background, the canvas margin and every graphic of the visible layers) as
// an image of the viewport's pixels and of a margin around them. While nothing moves, a repaint
// copies the damaged area out of it and draws the handles, rubber bands, cursors and the other
// marks of the moment over the copy; only what the model, the zoom or a scroll has made stale is
// drawn again, into the image.
//
// The paint path asks it three things, in this order: begin(), with what the drawing depends on
// this time and the area to show, gives the part of that area to draw again; the caller draws
// that part into image() and calls rendered(); show() copies the area to the viewport.
//
// Regions are in the viewport's coordinates, as Qt's repaint regions are. The picture may reach
// a margin beyond the viewport on every side (setMargin()): a scroll then finds the strip it
// uncovers drawn already. What lies in the margin is never drawn for a paint, only in later
// turns (outstandingRegion()), so it costs the window nothing while the user waits. Invalidation:
// invalidate() marks an area stale (a graphic changed, moved, was added or
// removed); invalidateAll() drops the whole picture (the layers, the page set-up, the theme), as
// does a change of anything the caller folds into the inputs. A scroll by whole pixels moves the
// picture and leaves only the uncovered strips to draw.
//
// A change of the zoom, the viewport's size or the pixel ratio, or a scroll the picture cannot
// follow pixel for pixel (by a fraction of a pixel, or farther than the viewport), keeps the
// picture as a placeholder: moved and scaled to the new frame, the window's background where it
// has nothing. All of it is then pending, not stale: begin() does not give it to draw at once,
// the caller draws it piece by piece as time allows (pendingRegion(), rendered()) while show()
// copies the placeholder where nothing fresh is drawn yet. A placeholder is never taken for
// fresh: a further change of the frame makes the whole picture pending again, and what is
// invalidated meanwhile is stale as ever.
//
// Another drawing shown (other layers shown or loaded, another page set-up or canvas, another
// document) comes back the same way, but over a backdrop: the old picture holds graphics that
// are no longer there, so none of it stands in. begin() asks the caller for the backdrop
// (takeBackdropWanted()): the page and the canvas without graphics, drawn into the whole
// picture at once; the graphics follow tile by tile.
#pragma once

#include "model/page/CLVPagesSpec.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QPointF>
#include <QRegion>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace velloran {

class CanvasDrawingCache {
public:
    // What the drawing depends on besides the frame: a picture drawn for other inputs is
    // dropped. Read at every repaint, so only what is cheap to compare.
    struct Inputs {
        const void *document = nullptr;
        // The visible layers, each with whether it is loaded and whether it hides dimensions.
        struct Layer {
            const void *layer = nullptr;
            bool loaded = false;
            bool hidesDimensions = false;
            friend bool operator==(const Layer &, const Layer &) = default;
        };
        std::vector<Layer> layers;
        CLVPagesSpec pages;
        Size canvasSize;
        // A grid drawn under the graphics: where its lines go, or none.
        std::optional<Point> gridOrigin;
        Size gridSpacing;
        bool gridUnderGraphics = false;
        // A dragged selection's picture stands in for the selection, which the drawing leaves out.
        bool draggingPicture = false;
        // The window's background outside the canvas, and the canvas margin's line width.
        QRgb windowBackground = 0;
        double marginLineWidth = 0;
        friend bool operator==(const Inputs &, const Inputs &) = default;
        // Whether the inputs show another drawing than these: other layers, another page
        // set-up or canvas, another document. The rest (the grid, a dragged picture, the
        // colours) changes the same drawing's look.
        [[nodiscard]] bool showsOtherDrawingThan(const Inputs &other) const
        {
            return document != other.document || layers != other.layers || !(pages == other.pages)
                   || canvasSize != other.canvasSize;
        }
    };

    // What the picture was drawn for. Everything but the origin must match for it to be kept;
    // the origin may differ by whole pixels.
    struct State {
        // The viewport's size, in its own coordinates.
        QSize size;
        double devicePixelRatio = 1;
        // The viewport's resolution, which text is laid out and drawn at: the picture has it too.
        int logicalDpiX = 96;
        int logicalDpiY = 96;
        double zoomFactor = 1;
        Point scrollOrigin;
        // Whatever else the drawing depends on.
        Inputs inputs;
    };

    // A disabled cache keeps nothing: the canvas draws every repaint in full, as for printing.
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // How far the picture reaches beyond the viewport on each side, in the viewport's units; 0
    // keeps the viewport's area alone. A change drops the picture.
    void setMargin(int margin);
    [[nodiscard]] int margin() const { return margin_; }
    // The area the picture covers, in the viewport's coordinates: the viewport and the margin.
    [[nodiscard]] QRect pictureRect() const { return pictureRectFor(state_.size); }
    [[nodiscard]] QRect pictureRectFor(QSize viewport) const
    {
        return QRect(-margin_, -margin_, viewport.width() + 2 * margin_, viewport.height() + 2 * margin_);
    }
    // Where the viewport's origin lies in image(), in the viewport's units.
    [[nodiscard]] QPoint imageOffset() const { return {margin_, margin_}; }

    void invalidate(const QRect &rect);
    void invalidate(const QRegion &region);
    void invalidateAll();

    // Brings the picture to the state (keeping, moving or dropping it) and returns the part of
    // the wanted region that must be drawn again. Always a part of the wanted region.
    [[nodiscard]] QRegion begin(const State &state, const QRegion &wanted);
    // The picture to draw into: the picture's area (imageOffset() from the viewport's origin)
    // times the device pixel ratio, with that ratio.
    [[nodiscard]] QImage &image() { return image_; }
    // The region was drawn into the image and is fresh again.
    void rendered(const QRegion &region)
    {
        stale_ -= region;
        pending_ -= region;
        focusStale_ -= region;
        otherStale_ -= region;
    }
    // Copies the region of the picture to a painter of the viewport (identity transform).
    void show(QPainter &painter, const QRegion &region) const;

    // What is stale now in the viewport: what the next repaint of it draws before it shows it.
    [[nodiscard]] QRegion staleRegion() const { return stale_ & viewportRect(); }
    // What shows a placeholder now in the viewport, to be drawn afresh as time allows.
    [[nodiscard]] QRegion pendingRegion() const { return pending_ & viewportRect(); }
    // Everything of the picture, margin included, that later turns are to draw.
    [[nodiscard]] QRegion outstandingRegion() const { return stale_ + pending_; }
    // Whether the viewport's part of the picture is wholly fresh for the state.
    [[nodiscard]] bool complete(const State &state) const;
    [[nodiscard]] bool hasPicture() const { return !image_.isNull(); }
    // Whether the spare, the picture the next placeholder draws into, lacks the picture's size
    // (a resize left it at the old one): that placeholder would take a fresh image, whose pages
    // the kernel touches for the first time in the paint that shows it, a third of its cost.
    // makeSpare() makes one of the size and touches its pages, for a moment the window is idle.
    [[nodiscard]] bool spareWanted() const;
    void makeSpare();
    // How many pictures were made afresh rather than drawn into the spare, for the tests.
    [[nodiscard]] std::uint64_t freshPictures() const { return freshPictures_; }
    // Counts the placeholders made: changes whenever the picture stands in for a new frame.
    [[nodiscard]] std::uint64_t placeholderCount() const { return placeholders_; }
    // Whether the picture, all of it pending for another drawing, waits for its backdrop: the
    // caller draws it into the whole picture now. Asking answers once.
    [[nodiscard]] bool takeBackdropWanted() { return std::exchange(backdropWanted_, false); }

    // --- one graphic changing alone ---
    // While one graphic changes again and again and nothing else does (moved by the arrow keys,
    // dragged), the canvas draws its change over pictures of what lies under and over it
    // (CanvasFocusPictures.h). The cache tells which part of what is stale that graphic alone
    // made stale, and keeps what else changed, where those pictures are stale too.
    // A graphic's own area made stale: the graphic is the focus from now on.
    void invalidateForGraphic(const QRect &rect, const void *graphic);
    // The graphic is about to change alone again and again (a drag begins): it is the focus from
    // now on, before anything of it is stale, so that the pictures around it may be made ahead.
    void focusOn(const void *graphic);
    [[nodiscard]] const void *focusGraphic() const { return focusGraphic_; }
    // Changes whenever pictures made around the focus cannot be kept: another focus, another
    // frame or inputs, a scroll, everything invalidated.
    [[nodiscard]] std::uint64_t focusGeneration() const { return focusGeneration_; }
    // The part of the region that only the focus made stale.
    [[nodiscard]] QRegion focusOnly(const QRegion &region) const { return (region & focusStale_) - otherStale_; }
    // What else was made stale since the last call.
    [[nodiscard]] QRegion takeOtherChanges();

    // --- the focus dragged as a whole ---
    // While the selection is dragged, each step tells the shift it is about to give a graphic (in
    // the viewport's units) before moving it, and nothing once it moved: the focus's changes made
    // within such a step add up to its translation, and any other change of it counts as a
    // reshape. The canvas may then show a picture of the focus moved by its translation instead
    // of drawing it again, until the drag ends.
    void beginTranslation(const void *graphic, QPointF shift)
    {
        translating_ = graphic;
        translatingShift_ = shift;
        translatingSeen_ = false;
        dragging_ = true;
    }
    void endTranslation()
    {
        if (translating_ && translating_ == focusGraphic_ && translatingSeen_)
            focusTranslation_ += translatingShift_;
        translating_ = nullptr;
    }
    // The drag ended: the focus is drawn as it is from now on.
    void endDrag()
    {
        dragging_ = false;
        ++focusReshapes_;
    }
    [[nodiscard]] bool dragging() const { return dragging_; }
    [[nodiscard]] QPointF focusTranslation() const { return focusTranslation_; }
    [[nodiscard]] std::uint64_t focusReshapes() const { return focusReshapes_; }

    // --- a part drawn over several turns ---
    // The caller may draw a part of the picture over several turns, off the picture until it is
    // done. It watches the area that part is drawn from, and before each turn asks whether
    // anything made any of that area stale, moved the picture or gave it another frame, other
    // inputs or another drawing since: the part drawn so far is then of no use.
    void watch(const QRect &area)
    {
        watched_ = area;
        watchedTouched_ = false;
    }
    void stopWatching() { watched_ = QRect(); }
    [[nodiscard]] bool watchedAreaTouched() const { return watchedTouched_; }

private:
    void resetFocus();
    [[nodiscard]] QRect viewportRect() const { return QRect(QPoint(0, 0), state_.size); }

    [[nodiscard]] bool sameFrame(const State &state) const;
    // Makes the picture the placeholder of the state's frame, all of it pending.
    void keepAsPlaceholder(const State &state);
    // Makes the picture, of the state's frame, all pending over a backdrop the caller draws.
    void waitForBackdrop(const State &state);
    // An image for the state's picture: the spare where it has the size, else a new one.
    [[nodiscard]] QImage takeSpareOrNewPicture(const State &state);
    // Moves the picture's pixels by whole pixels; what comes in from outside is stale.
    void scrollPicture(int dx, int dy);

    bool enabled_ = true;
    int margin_ = 0;
    QImage image_;
    // The picture a placeholder replaced, kept for the next placeholder to draw into.
    QImage spare_;
    State state_;
    QRegion stale_;
    QRegion pending_;
    const void *focusGraphic_ = nullptr;
    std::uint64_t focusGeneration_ = 0;
    std::uint64_t placeholders_ = 0;
    std::uint64_t freshPictures_ = 0;
    bool backdropWanted_ = false;
    QRegion focusStale_;
    QRegion otherStale_;
    QRegion otherChanges_;
    QRect watched_;
    bool watchedTouched_ = false;
    const void *translating_ = nullptr;
    QPointF translatingShift_;
    bool translatingSeen_ = false;
    bool dragging_ = false;
    QPointF focusTranslation_;
    std::uint64_t focusReshapes_ = 0;
};

} // namespace velloran
