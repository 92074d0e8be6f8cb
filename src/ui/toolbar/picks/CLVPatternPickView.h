// The pattern pick palette: the grid of the toolbar patterns (12 to a row), two grids of the pick
// colour list's colours (16 to a row: the replacement of the pattern's black, then of its white),
// the box of the pattern as it will be applied, the nothing check box and the "Other" button,
// which brings the pattern palette forward. CLVTexturePickView is the same for textures, without
// the colour grids.
//
// Each click picks at once (the palette remembers the last pick); the palette closes on a click
// outside it, on a double click, or when the pointer leaves it, and its toolbar item then applies
// the pick.
//
// Geometry, with Wc × Hc the colour grid (16 × 8 by rows × 8), Wp × Hp the pattern grid (12 × 24
// by rows × 24), borders Bx = 22 and By = 32, I the bounds inset by the shadow width 4 (y up):
//   size           max(Wp, 2 Wc + Bx) + 2 Bx + 8  by  8 + 45 + 3 By + Hc + Hp
//   black grid     top row's lower left (I.x + Bx, I.y + Hc + By/2); white grid Wc + Bx further
//   box to apply   122 × 45 from (black x + 75, black y + By + 8)
//   pattern grid   top row's lower left (I.x + Bx, I.y + Hp + Hc + 2.5 By + 45 − 24)
//   nothing box    15 × 15 at (box x − 31, box y + 30); "Other" from (260, box y + 12)
#pragma once

#include "ui/toolbar/picks/CLVPickMenuView.h"
#include "ui/toolbar/picks/PickPaletteEvent.h"

#include <QImage>
#include <QStringList>

#include <memory>

namespace velloran {

class CLVColorList;

class CLVPatternPickView : public CLVPickMenuView {
public:
    static constexpr Index kColorsAcross = 16;
    static constexpr Index kPatternsAcross = 12;
    static constexpr double kSelectedPatternWidth = 122;
    static constexpr double kSelectedPatternHeight = 45;

    // The top-left corner of the visible palette in screen coordinates, the drawing window's
    // content area, the pick colour list and the specifier the palette opens with.
    // The palette button's action goes to the application's toolbar target.
    CLVPatternPickView(QPointF topLeft, QWidget *documentWindow, const QString &colorListName, const QStringList &specifier,
                       SharedToolbarPalette *application = nullptr);
    ~CLVPatternPickView() override;

    // Nothing for no specifier; the specifier itself when its marker already matches; else with
    // the marker appended, or without every marker.
    [[nodiscard]] static QStringList buildPatternSpecifier(const QStringList &specifier, bool nothingPick);

    // The last pick with its marker matched to the nothing box; empty while nothing was picked.
    [[nodiscard]] QStringList currentPatternSpecifier() const;
    void setCurrentPatternSpecifier(const QStringList &specifier);
    [[nodiscard]] const QStringList &originalPatternSpecifier() const { return originalSpecifier_; }
    // The pick, or the opening specifier while nothing was picked.
    [[nodiscard]] const QStringList &shownPatternSpecifier() const;

    // One event of the tracking loop; true ends it.
    virtual bool updatePatternPickWithEvent(const PickPaletteEvent &event);
    void pickPatternWithPoint(Point point);
    void pickBlackColorWithPoint(Point point);
    void pickWhiteColorWithPoint(Point point);
    void toggleNothingPick();

    // --- geometry (view coordinates, y upwards) -------------------------------------------------
    [[nodiscard]] Index patternsAcross() const { return nPatternsAcross_; }
    [[nodiscard]] Index patternRows() const { return mPatternsDown_; }
    [[nodiscard]] Index colorRows() const { return mColorsDown_; }
    [[nodiscard]] virtual Size individualPatternBoxSize() const { return {24, 24}; }
    [[nodiscard]] Size currentSelectedPatternSize() const { return {kSelectedPatternWidth, kSelectedPatternHeight}; }
    [[nodiscard]] virtual Size colorsBoxBorder() const { return {22, 32}; }
    [[nodiscard]] Size patternPickImageSize() const;
    [[nodiscard]] Point blackPatternColorsDrawPoint() const;
    [[nodiscard]] Point whitePatternColorsDrawPoint() const;
    [[nodiscard]] virtual Point currentSelectedPatternDrawPoint() const;
    [[nodiscard]] virtual Point patternsDrawPoint() const;
    [[nodiscard]] Rect patternRect() const;
    [[nodiscard]] Rect blackColorRect() const;
    [[nodiscard]] Rect whiteColorRect() const;

    [[nodiscard]] Size individualColorBoxSize() const override { return {8, 8}; }
    [[nodiscard]] Index nColorsAcross() const override { return kColorsAcross; }
    [[nodiscard]] Index numberColorBoxesAcross() const override { return kColorsAcross; }
    [[nodiscard]] Index numberColorBoxesDown() const override { return mColorsDown_; }
    [[nodiscard]] Size colorPickImageSize() const override;
    [[nodiscard]] Size viewWithShadowSize() const override;
    [[nodiscard]] Point pickPaletteButtonPoint() const override;
    [[nodiscard]] QString colorListName() const override { return colorListName_; }
    void initNothingPickRect() override;

    // The list whose tiles the grid shows.
    [[nodiscard]] virtual std::shared_ptr<const CLVColorList> patternColorList() const;
    // The tile the box to apply shows for a specifier; null for none.
    [[nodiscard]] virtual QImage patternImageWithSpecArray(const QStringList &specifier) const;

protected:
    struct DeferredSetUp {};
    // For subclasses, which call setUpPalette once their geometry answers.
    CLVPatternPickView(QWidget *documentWindow, const QString &colorListName, const QStringList &specifier,
                       SharedToolbarPalette *application, DeferredSetUp);
    void setUpPalette(QPointF topLeft);
    virtual void initPatternBoxArray() { nPatternsAcross_ = kPatternsAcross; }
    // The key of the grid's cell under the point; empty for an empty cell.
    [[nodiscard]] QString patternKeyWithPoint(Point point) const;
    // The "Other" button's request to the application.
    virtual void patternPaletteButtonAction();

    void drawPickView(QPainter &painter) override;
    void drawPatternsAtPoint(QPainter &painter, Point point) const;
    void highlightSelectedPatternCell(QPainter &painter, Point point) const;
    void drawSpecifiedPattern(QPainter &painter, const QStringList &specifier, Point point) const;
    // The pointer left the palette: grown by 6, and 24 more at the top.
    [[nodiscard]] bool pointerStrayed(Point point) const;

    Index nPatternsAcross_ = kPatternsAcross;

private:
    void countBoxes();

    QString colorListName_;
    Index mColorsDown_ = 0;
    Index mPatternsDown_ = 0;
    QStringList originalSpecifier_;
    QStringList currentSpecifier_;
};

} // namespace velloran
