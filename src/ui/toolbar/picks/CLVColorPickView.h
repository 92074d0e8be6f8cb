// The colour pick palette: a grid of the toolbar colour list's colours, 16 to a row, the
// candidate well that shows the colour under choice, the nothing check box and the "Other"
// button. Each click on a colour makes it the candidate; the palette closes on a click outside
// it, on a double click, or when the pointer leaves it, and its toolbar item then applies the
// candidate.
//
// Geometry, with m rows (y upwards): a view of 228 × (10m + 86) points, the grid at (34, 64) of
// 160 × 10m, the candidate well at (66, 18) of 64 × 24, the nothing box at (35, 27) of 15 × 15 and
// the "Other" button from (136, 24).
#pragma once

#include "ui/toolbar/picks/CLVPickMenuView.h"
#include "ui/toolbar/picks/PickPaletteEvent.h"

namespace velloran {

class CLVColorPickView : public CLVPickMenuView {
public:
    static constexpr Index kColorsAcross = 16;

    // The top-left corner of the visible palette in screen coordinates, the drawing window's
    // content area, the list and the key the palette opens with (with or without the nothing
    // marker).
    // The palette button's action goes to the application's toolbar target.
    CLVColorPickView(QPointF topLeft, QWidget *documentWindow, const QString &colorListName, const QString &colorPickKey,
                     SharedToolbarPalette *application = nullptr);

    // The grid's rows: the list's key count over 16, rounded up.
    [[nodiscard]] Index rowCount() const { return mDown_; }
    [[nodiscard]] Size candidateColorWellSize() const { return {64, 24}; }
    [[nodiscard]] Size colorsBoxBorder() const { return {30, 18}; }
    [[nodiscard]] Point colorWellPoint() const;
    // The lower-left corner of the top-left colour box.
    [[nodiscard]] Point colorsDrawPoint() const;
    // The whole grid.
    [[nodiscard]] Rect pickColorRect() const;

    [[nodiscard]] Point pickPaletteButtonPoint() const override { return {136, 24}; }
    [[nodiscard]] Index nColorsAcross() const override { return nAcross_; }
    [[nodiscard]] Index numberColorBoxesAcross() const override { return nAcross_; }
    [[nodiscard]] Index numberColorBoxesDown() const override { return mDown_; }
    [[nodiscard]] Size colorPickImageSize() const override;
    [[nodiscard]] Size viewWithShadowSize() const override;
    [[nodiscard]] QString colorListName() const override;
    void initNothingPickRect() override;

    // The key under choice, with the nothing marker when nothing is allowed and chosen.
    [[nodiscard]] QString candidateColorPickKey() const;
    // The candidate becomes the key under the grid point, and the view redraws.
    void pickColorWithPoint(Point point);
    // One event of the tracking loop; true ends it.
    bool updateColorPickWithEvent(const PickPaletteEvent &event);

protected:
    void drawPickView(QPainter &painter) override;
    void drawColorWellAtPoint(QPainter &painter, Point point) const;

private:
    void initBoxArray();
    [[nodiscard]] bool nothingPickChosen() const;

    Index nAcross_ = kColorsAcross;
    Index mDown_ = 0;
    QString colorListName_;
    QString colorPickKey_;
    QString candidateColorPickKey_;
};

} // namespace velloran
