// The pattern palette's pixel editor: the shown pattern's tile blown up so that every pixel is a
// cell, with the grid between the cells and a mark on the focus pixel; a tool tip per pixel
// telling its colour; drops of images, image files and colours; the whole pattern dragged out;
// and the palette's six tools acting on the cells (CLVPatternViewTools.cpp).
//
// The editor never changes a pattern in place: every change is a new pattern made from a copy of
// the palette's shown one and handed to the palette's applyPattern, one undoable step named by
// what was done. The palette owns the view (CLVPatternPanel) and answers what it asks below.
// Main thread only.
#pragma once

#include "attributes/PatternFocusPixel.h"
#include "platform/Geometry.h"

#include <QCursor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QDropEvent;
class QMimeData;

namespace velloran {

class CLVPattern;
class CLVPatternPanel;
struct Color;

// The tools of the palette's 2 x 2 tool grid, by cell and whether Control, Alt or Meta is held.
enum class PatternEditorTool : std::uint8_t { None, Arrow, Hand, Pencil, Fill, AllColorChange, Rectangle };
[[nodiscard]] PatternEditorTool patternEditorToolFor(int row, int column, bool modifier);
// Control, Alt or Meta.
[[nodiscard]] bool patternEditorModifierHeld(Qt::KeyboardModifiers modifiers);

class CLVPatternView final : public QWidget {
public:
    CLVPatternView(CLVPatternPanel &panel, QWidget *parent);
    ~CLVPatternView() override;

    // --- drawing ---------------------------------------------------------------------------------
    // Forgets what was drawn last, so that the next sync redraws; done as the palette's window
    // shows.
    void setMustDisplay();
    // False only when the pattern, its tile and the marked pixel are the ones drawn last.
    [[nodiscard]] bool needsDisplayWithPattern(const CLVPattern *pattern) const;
    // The pixel marked: the focus pixel, or the anchor while a rectangle is dragged out.
    [[nodiscard]] PatternPixel markedPixel() const;

    // --- tool tips ---------------------------------------------------------------------------------
    // The tip at a point of the view: the pixel's colour under the tile's colour space for tiles
    // of at most 1024 pixels, the colour space alone for larger tiles; "No tip." where none is.
    [[nodiscard]] QString toolTipAtPoint(QPointF point) const;

    // --- edits ---------------------------------------------------------------------------------------
    // The pixel under the point, clamped to the tile, becomes the focus pixel; no undo step.
    void setFocusPixelWithPoint(QPointF point);
    // The image becomes the tile ("Drop Pattern Image "); nothing for a null image or one equal
    // to the tile.
    void loadImage(const QImage &image);

    // --- drops ------------------------------------------------------------------------------------------
    // The MIME types taken: images, colours and file URLs. The program's own graphics are not
    // among them: the editor cannot make a tile of them, so their drag is refused.
    [[nodiscard]] static const QStringList &dragTypesAllowed();
    // Whether a drag would be taken: from elsewhere than this view, with a type taken, offering copy.
    [[nodiscard]] bool acceptsDrag(const QMimeData &data, const QObject *source, Qt::DropActions actions) const;
    // Loads a drop at a point of the view, as concluding the drop does.
    void loadDrop(const QMimeData &data, QPointF point, QObject *source);

    // --- dragging the pattern out -----------------------------------------------------------------------
    // The shown pattern as an overlay, as the pattern kind, TIFF and PNG; none without a pattern.
    [[nodiscard]] QMimeData *patternDragData() const;

    // --- tools (CLVPatternViewTools.cpp) ---------------------------------------------------------------
    // While tracking, the view shows the chosen tool's cursor, switching between the painting
    // tool's and the paint bucket's as a modifier key goes down or up.
    void beginTrackingPatternView();
    void stopTrackingPatternView();
    [[nodiscard]] bool isTrackingPatternView() const { return tracking_; }
    // The cursor of the palette's chosen tool with or without a modifier; none for the arrow.
    [[nodiscard]] std::optional<QCursor> toolCursor(bool modifier) const;
    // Unless the palette made its tool stick, the arrow is chosen again and tracking stops.
    void resetPatternTool();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ToolRun;

    [[nodiscard]] std::shared_ptr<const CLVPattern> shownPattern() const;
    [[nodiscard]] Size boundsSize() const;
    [[nodiscard]] PatternPixel clickedPixel(QPointF point) const;
    void nameStep(const char *name);
    void applyEdited(const std::shared_ptr<const CLVPattern> &pattern, const char *stepName);
    void loadColorDrop(const Color &color, QPointF point);
    // Accepts the drag event as a copy when the drag would be taken, else ignores it.
    bool answerDrag(QDropEvent *event) const;
    void startPatternDrag();
    void updateToolCursor(Qt::KeyboardModifiers modifiers);
    [[nodiscard]] static std::optional<QCursor> makeToolCursor(PatternEditorTool tool);

    // The tools; each answers whether it goes on following the mouse.
    bool arrowMouseDown(QPointF point, Qt::KeyboardModifiers modifiers);
    bool handMouseDown(QPointF point);
    bool pencilMouseDown(QPointF point);
    void fillMouseDown(QPointF point, bool everyMatching);
    bool rectMouseDown(QPointF point);
    void toolMouseDragged(QPointF point);
    void endTool();
    // Ends the tool and chooses the arrow again, unless the tool sticks.
    void finishTool(PatternEditorTool tool);
    void pencilPaint(PatternPixel pixel);
    [[nodiscard]] std::optional<Color> paintColor();

    CLVPatternPanel &panel_;
    const CLVPattern *lastPatternDisplayed_ = nullptr;
    qint64 lastImageDisplayed_ = 0; // the tile image's cache key
    PatternPixel lastMarkDisplayed_;
    bool mustDisplay_ = true;
    bool tracking_ = false;
    // The modifier keys last seen while tracking; the cursor follows them.
    Qt::KeyboardModifiers modifierFlags_;
    mutable std::array<std::optional<QCursor>, 7> toolCursors_; // by PatternEditorTool
    std::int64_t acrossAnchorRectTool_ = -1;
    std::int64_t downAnchorRectTool_ = -1;
    std::unique_ptr<ToolRun> toolRun_;
};

} // namespace velloran
