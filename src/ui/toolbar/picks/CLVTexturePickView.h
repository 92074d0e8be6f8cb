// The texture pick palette: the grid of the toolbar textures (5 to a row, boxes of 64 × 34), the
// box of the texture as it will be applied, the nothing check box and the "Other" button, which
// shows or hides the pattern palette. No colour grids: a texture is used as it is, and a pick is
// the texture's key alone.
//
// Geometry, with Wp × Hp the texture grid, borders Bx = 16 and By = 22, I the bounds inset by 4
// (y up): size Wp + 2 Bx + 8 by 8 + 45 + 3 By + Hp; box to apply from (I.x + Bx + 32, I.y + By);
// the grid's top row from (I.x + Bx, I.y + Hp + 2 By + 45 − 34); "Other" from (280, 40).
#pragma once

#include "ui/toolbar/picks/CLVPatternPickView.h"

namespace velloran {

class CLVTexturePickView : public CLVPatternPickView {
public:
    static constexpr Index kTexturesAcross = 5;

    CLVTexturePickView(QPointF topLeft, QWidget *documentWindow, const QString &colorListName, const QStringList &specifier,
                       SharedToolbarPalette *application = nullptr);

    bool updatePatternPickWithEvent(const PickPaletteEvent &event) override;
    void pickTextureWithPoint(Point point);

    [[nodiscard]] Size individualPatternBoxSize() const override { return {64, 34}; }
    [[nodiscard]] Size colorsBoxBorder() const override { return {16, 22}; }
    [[nodiscard]] Point currentSelectedPatternDrawPoint() const override;
    [[nodiscard]] Point patternsDrawPoint() const override;
    [[nodiscard]] Size viewWithShadowSize() const override;
    [[nodiscard]] Point pickPaletteButtonPoint() const override { return {280, 40}; }
    [[nodiscard]] std::shared_ptr<const CLVColorList> patternColorList() const override;
    [[nodiscard]] QImage patternImageWithSpecArray(const QStringList &specifier) const override;

protected:
    void initPatternBoxArray() override { nPatternsAcross_ = kTexturesAcross; }
    void patternPaletteButtonAction() override;
    void drawPickView(QPainter &painter) override;
};

} // namespace velloran
