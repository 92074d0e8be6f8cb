// The gradient pick palette: a grid of the toolbar gradients (6 to a row) at the top, the swatch
// of the specifier under choice with the nothing check box in the middle, and two grids of the
// toolbar colour list (16 to a row) below, for the start and the end colour, with the "Other"
// button that opens the gradient fill palette. Each click changes one part of the specifier under
// choice; the palette closes like the colour pick palette (a click outside, a double click, or
// the pointer leaving it), and the toolbar view applies the result.
//
// Geometry, with m colour rows and k gradient rows (y upwards): a view of 330 × (149 + 8m + 28k)
// points; the start colours at (26, 28) and the end colours at (176, 28), each 128 × 8m; the
// swatch at (101, 60 + 8m) of 122 × 45; the nothing box at (70, 90 + 8m); the gradients at
// (26, 129 + 8m) of 264 × 28k; the "Other" button at (252, 200).
#pragma once

#include "ui/toolbar/picks/CLVGradientPickToolbarView.h"
#include "ui/toolbar/picks/CLVPickMenuView.h"
#include "ui/toolbar/picks/PickPaletteEvent.h"

#include <vector>

namespace velloran {

class CLVGradientPickView : public CLVPickMenuView {
public:
    static constexpr Index kColorsAcross = 16;
    static constexpr Index kGradientsAcross = 6;

    // The top-left corner of the visible palette in screen coordinates, the drawing window's
    // content area, the colour list, the specifier the palette opens with and the toolbar
    // gradients it offers.
    CLVGradientPickView(QPointF topLeft, QWidget *documentWindow, const QString &colorListName, const GradientSpecifier &specifier,
                        std::vector<PlistDictionary> gradients, SharedToolbarPalette *application = nullptr);

    // One 44 × 28 image per gradient of the list, made on first use and kept while the list stays.
    [[nodiscard]] static const std::vector<QImage> &gradientImages(const std::vector<PlistDictionary> &gradients);
    [[nodiscard]] static Size individualGradientBoxSize() { return {44, 28}; }

    [[nodiscard]] Size currentSelectedGradientSize() const { return {122, 45}; }
    [[nodiscard]] Size colorsBoxBorder() const { return {22, 32}; }
    [[nodiscard]] Size gradientPickImageSize() const;
    [[nodiscard]] Point startGradientColorsDrawPoint() const;
    [[nodiscard]] Point endGradientColorsDrawPoint() const;
    [[nodiscard]] Point currentSelectedGradientDrawPoint() const;
    // The lower-left corner of the top-left gradient cell.
    [[nodiscard]] Point gradientsDrawPoint() const;
    [[nodiscard]] Rect gradientRect() const;
    [[nodiscard]] Rect startColorRect() const;
    [[nodiscard]] Rect endColorRect() const;
    [[nodiscard]] Index colorRowCount() const { return mColorsDown_; }
    [[nodiscard]] Index gradientRowCount() const { return mGradientsDown_; }

    [[nodiscard]] Point pickPaletteButtonPoint() const override { return {252, 200}; }
    [[nodiscard]] Size individualColorBoxSize() const override { return {8, 8}; }
    [[nodiscard]] Index nColorsAcross() const override { return kColorsAcross; }
    [[nodiscard]] Index numberColorBoxesAcross() const override { return kColorsAcross; }
    [[nodiscard]] Index numberColorBoxesDown() const override { return mColorsDown_; }
    [[nodiscard]] Size colorPickImageSize() const override;
    [[nodiscard]] Size viewWithShadowSize() const override;
    [[nodiscard]] QString colorListName() const override;
    void initNothingPickRect() override;

    [[nodiscard]] const GradientSpecifier &originalGradientSpecifier() const { return originalSpecifier_; }
    // Empty until the first change in the palette.
    [[nodiscard]] const GradientSpecifier &currentGradientSpecifier() const { return currentSpecifier_; }
    // Also sets the nothing pick from the marker.
    void setCurrentGradientSpecifier(const GradientSpecifier &specifier);
    // The current specifier, else the opening one.
    [[nodiscard]] const GradientSpecifier &specifierUnderChoice() const;
    // The index of the outlined gradient cell: the first toolbar gradient matching the
    // specifier's gradient, else 0.
    [[nodiscard]] Index selectedGradientIndex() const;

    void pickGradientWithPoint(Point point);
    void pickStartColorWithPoint(Point point);
    void pickEndColorWithPoint(Point point);
    // One event of the tracking loop; true ends it.
    bool updateGradientPickWithEvent(const PickPaletteEvent &event);

protected:
    void drawPickView(QPainter &painter) override;

private:
    void drawGradientsAtPoint(QPainter &painter, Point point) const;
    void highlightSelectedGradientCell(QPainter &painter) const;
    void drawSpecifiedGradient(QPainter &painter, const GradientSpecifier &specifier, Point point) const;

    QString colorListName_;
    Index mColorsDown_ = 0;
    Index mGradientsDown_ = 0;
    std::vector<PlistDictionary> gradientDicts_;
    GradientSpecifier originalSpecifier_;
    GradientSpecifier currentSpecifier_;
};

} // namespace velloran
