// The pictures the canvas keeps around one graphic that changes alone, again and again (moved by
// the arrow keys, dragged, resized): what is drawn under it (the window's background, the page,
// a grid under the graphics and every graphic before it) and, on a clear picture, what is drawn
// over it (every graphic after it). A change of that graphic is then drawn as the picture under
// it, the graphic itself and the picture over it, in place of every graphic that meets the area.
//
// Drawing in that order gives the pixels of drawing everything in turn because every graphic is
// laid over what is under it by "source over", which may be grouped either way. A graphic over
// the focus that draws with another blend mode breaks that, as does one whose drawing depends on
// where the focus lies (a line jumping the lines under it): the pictures are then not used.
//
// While the graphic is dragged as a whole, a third picture holds the graphic alone, on a clear
// picture, as it was drawn at some point of the drag (its translation then, and the count of the
// cache's reshapes of the focus): a step that moved it by whole pixels since, and changed nothing
// else of it, is the picture under it, that picture moved, and the picture over it. The drag's
// end draws the graphic again as it is.
//
// The pictures cover only an area around where the graphic changed (what a first change costs
// in full is the whole viewport drawn twice), grown as the graphic goes elsewhere. They belong to
// one generation of the drawing cache's focus (CanvasDrawingCache::focusGeneration) and are stale
// where anything else changed (takeOtherChanges). CanvasViewDrawing owns and draws them
// (CanvasViewFocusDrawing.cpp).
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdint>

namespace velloran {

class CLVGraphic;

class CanvasFocusPictures {
public:
    // Brings the pictures to the cache's generation (dropping them for a new one) and forgets
    // what they hold where something else changed.
    void follow(std::uint64_t generation, const QRegion &otherChanges)
    {
        if (generation != generation_) {
            generation_ = generation;
            prepared_ = QRegion();
            changes_ = 0;
            usable_ = true;
            movedUsable_ = true;
            topLevel_ = nullptr;
            dropMoved();
        }
        if (!otherChanges.isEmpty())
            prepared_ -= otherChanges;
    }
    // Counts a change drawn for the focus; answers whether it is the second or a later one, worth
    // the pictures: a graphic changed once is drawn as any change is.
    bool noteChange() { return ++changes_ >= 2; }
    // The pictures were made ahead of the focus's changes (a drag about to begin): its first
    // change is worth them already.
    void expectChanges() { changes_ = std::max(changes_, 1); }

    [[nodiscard]] bool usable() const { return usable_; }
    void setUnusable() { usable_ = false; }

    // The graphic of a layer that holds the focus (itself, or the group it is a member of).
    [[nodiscard]] const CLVGraphic *topLevel() const { return topLevel_; }
    void setTopLevel(const CLVGraphic *graphic) { topLevel_ = graphic; }

    [[nodiscard]] const QRegion &prepared() const { return prepared_; }
    void addPrepared(const QRect &area) { prepared_ += area; }

    // Pictures of the viewport's picture's size and ratio: the one under as the picture itself,
    // the one over it with transparency.
    void fitTo(const QImage &picture)
    {
        if (below_.size() != picture.size() || below_.devicePixelRatio() != picture.devicePixelRatio()
            || below_.format() != picture.format() || below_.dotsPerMeterX() != picture.dotsPerMeterX()) {
            below_ = QImage(picture.size(), picture.format());
            above_ = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
            for (QImage *image : {&below_, &above_}) {
                image->setDevicePixelRatio(picture.devicePixelRatio());
                image->setDotsPerMeterX(picture.dotsPerMeterX());
                image->setDotsPerMeterY(picture.dotsPerMeterY());
            }
            prepared_ = QRegion();
            moved_ = QImage();
            dropMoved();
        }
    }
    [[nodiscard]] QImage &below() { return below_; }
    [[nodiscard]] QImage &above() { return above_; }

    // The picture of the focus alone, of the viewport's picture's size, made when first asked.
    [[nodiscard]] QImage &moved()
    {
        if (moved_.size() != above_.size()) {
            moved_ = QImage(above_.size(), QImage::Format_ARGB32_Premultiplied);
            moved_.setDevicePixelRatio(above_.devicePixelRatio());
            moved_.setDotsPerMeterX(above_.dotsPerMeterX());
            moved_.setDotsPerMeterY(above_.dotsPerMeterY());
        }
        return moved_;
    }
    // What the picture of the focus holds: the area drawn (viewport coordinates), the focus's
    // translation and the cache's count of its reshapes when it was drawn.
    void setMoved(const QRect &area, QPointF translation, std::uint64_t reshapes)
    {
        movedArea_ = area;
        movedTranslation_ = translation;
        movedReshapes_ = reshapes;
        movedHeld_ = true;
    }
    void dropMoved() { movedHeld_ = false; }
    [[nodiscard]] bool movedHeld(std::uint64_t reshapes) const { return movedHeld_ && movedReshapes_ == reshapes; }
    [[nodiscard]] const QRect &movedArea() const { return movedArea_; }
    [[nodiscard]] QPointF movedTranslation() const { return movedTranslation_; }
    // A focus whose drawing blends with what is under it cannot be drawn as a picture.
    [[nodiscard]] bool movedUsable() const { return movedUsable_; }
    void setMovedUnusable() { movedUsable_ = false; }

private:
    std::uint64_t generation_ = 0;
    QRegion prepared_;
    int changes_ = 0;
    bool usable_ = true;
    const CLVGraphic *topLevel_ = nullptr;
    QImage below_;
    QImage above_;
    QImage moved_;
    QRect movedArea_;
    QPointF movedTranslation_;
    std::uint64_t movedReshapes_ = 0;
    bool movedHeld_ = false;
    bool movedUsable_ = true;
};

} // namespace velloran
