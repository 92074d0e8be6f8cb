/*
 * Lays out and draws the texture palette and answers its mouse events. The size and both draw
 * points are computed from the same grid size, borders and shadow, so their formulas have to be
 * changed together. A press on the grid looks up a key, stores it as the whole specifier and
 * requests a repaint.
 */
#include "ui/toolbar/picks/CLVTexturePickView.h"

#include "model/colorlists/ToolbarPatternColorLists.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/CLVTexturePickToolbarView.h"

namespace velloran {

namespace {

constexpr char kShowPatternPaletteAction[] = "showCLVPatternAction:";
// The box to apply stands this far right of the grid's left edge.
constexpr double kTextureSelectedIndent = 32;

} // namespace

CLVTexturePickView::CLVTexturePickView(QPointF topLeft, QWidget *documentWindow, const QString &colorListName,
                                       const QStringList &specifier, SharedToolbarPalette *application)
    : CLVPatternPickView(documentWindow, colorListName, specifier, application, DeferredSetUp{})
{
    // While the base constructor runs, virtual calls do not reach this class's overrides. Set-up
    // that depends on the texture geometry therefore has to start here, after the base is
    // complete.
    setUpPalette(topLeft);
}

std::shared_ptr<const CLVColorList> CLVTexturePickView::patternColorList() const
{
    return nuTextureToolbarColorList();
}

QImage CLVTexturePickView::patternImageWithSpecArray(const QStringList &specifier) const
{
    return CLVTexturePickToolbarView::textureImageFromSpecifierArray(specifier);
}

Size CLVTexturePickView::viewWithShadowSize() const
{
    const Size textures = patternPickImageSize();
    const Size border = colorsBoxBorder();
    const double shadow = shadowWidth();
    // From the bottom up: shadow, border, selected box, border, grid, border, shadow. A grid of
    // 320 × 68 gives a width of 320 + 32 + 8 = 360 and a height of 8 + 45 + 66 + 68 = 187.
    return {textures.width + 2 * border.width + 2 * shadow, 2 * shadow + kSelectedPatternHeight + 3 * border.height + textures.height};
}

Point CLVTexturePickView::currentSelectedPatternDrawPoint() const
{
    const Rect active = activeRect();
    const Size border = colorsBoxBorder();
    return {active.origin.x + border.width + kTextureSelectedIndent, active.origin.y + border.height};
}

Point CLVTexturePickView::patternsDrawPoint() const
{
    const Rect active = activeRect();
    const Size border = colorsBoxBorder();
    // The point is the lower edge of the top row, hence the subtracted box height. With a grid
    // height of 68 and the active area starting at y = 4, it is 4 + 68 + 44 + 45 − 34 = 127; the
    // row ends at 161, and border and shadow fill the rest up to 187.
    return {active.origin.x + border.width,
            active.origin.y + patternPickImageSize().height + 2 * border.height + kSelectedPatternHeight - individualPatternBoxSize().height};
}

void CLVTexturePickView::pickTextureWithPoint(Point point)
{
    // A point that yields no key leaves the current pick as it is, without a repaint.
    const QString key = patternKeyWithPoint(point);
    if (key.isEmpty())
        return;
    // A texture carries no colours: the pick is its key.
    setCurrentPatternSpecifier({key});
    update();
}

void CLVTexturePickView::patternPaletteButtonAction()
{
    applicationTarget().performToolbarAction(QLatin1String(kShowPatternPaletteAction), nullptr);
}

bool CLVTexturePickView::updatePatternPickWithEvent(const PickPaletteEvent &event)
{
    const Point point = event.location;
    switch (event.type) {
    case PickPaletteEventType::LeftMouseUp:
    case PickPaletteEventType::LeftMouseDragged:
        return false;
    case PickPaletteEventType::LeftMouseDown:
        // The location is compared with view rectangles, so it must already have y growing
        // upwards. A press outside the active area, on the shadow strip for instance, returns true
        // before anything is picked.
        if (!rectContainsPoint(activeRect(), point))
            return true;
        if (rectContainsPoint(patternRect(), point))
            pickTextureWithPoint(point);
        else if (rectContainsPoint(pickPaletteButtonRect(), point))
            patternPaletteButtonAction();
        else if (rectContainsPoint(nothingPickRect_, point))
            toggleNothingPick();
        // A single press inside returns false; a double click returns true, whichever area it hit.
        return event.clickCount > 1;
    case PickPaletteEventType::MouseMoved:
        break;
    }
    return pointerStrayed(point);
}

void CLVTexturePickView::drawPickView(QPainter &painter)
{
    // The background goes first, since it would otherwise paint over the grid and the selected
    // box.
    menuBackgroundDraw(painter);
    drawPatternsAtPoint(painter, patternsDrawPoint());
    drawSpecifiedPattern(painter, shownPatternSpecifier(), currentSelectedPatternDrawPoint());
}

} // namespace velloran
