/*
 * Picks the attribute bar's colours from the theme or palette according to whether the window is
 * main, and makes its icons. Named colours go through attributeNamedColor, which supplies the grey
 * fallback. Icons come from the theme's host first, and otherwise are painted from an outline in
 * the palette's text colours.
 */
#include "ui/attributebar/AttributeBarColors.h"

#include "geometry/IconPaths.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContextColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace velloran {

namespace {

// The outlines are drawn on a 128-unit grid centred on the origin.
constexpr double kIconDesignGrid = 128;
// Icons are drawn at twice their size, so that they stay sharp on a doubled screen.
constexpr qreal kIconPixelRatio = 2;

} // namespace

QColor attributeNamedColor(const UserInterfaceTheme &theme, const char *name)
{
    const std::optional<GraphicsColor> color = theme.namedColor(QString::fromLatin1(name));
    return color ? toQColor(*color) : QColor(128, 128, 128);
}

QColor attributeButtonFaceColor(const UserInterfaceTheme &theme, bool windowIsMain)
{
    // Outside the main window a separate named colour replaces the theme colour, whereas check
    // boxes ask for the same theme colour in its other form.
    return windowIsMain ? toQColor(theme.color(kThemeAttributeButtonsColor, true))
                        : attributeNamedColor(theme, "CLV_Attribute_Buttons_Not_Main");
}

QColor attributeCheckBoxFaceColor(const UserInterfaceTheme &theme, bool windowIsMain)
{
    return toQColor(theme.color(kThemeAttributeButtonsColor, windowIsMain));
}

QColor attributeButtonOutlineColor(const UserInterfaceTheme &theme, bool windowIsMain)
{
    return toQColor(theme.attributeBarButtonOutlineColor(windowIsMain));
}

QColor attributeCheckMarkColor(const UserInterfaceTheme &theme, bool windowIsMain)
{
    return attributeNamedColor(theme, windowIsMain ? "CLV_Attribute_Bar_Check_Mark" : "CLV_Attribute_Bar_Check_Mark_Not_Main");
}

QColor attributeImageSegmentColor(const UserInterfaceTheme &theme, bool selected, bool windowIsMain)
{
    // An unselected segment looks like a plain button face, so it blends with the buttons beside
    // it.
    if (selected)
        return attributeNamedColor(theme, windowIsMain ? "CLV_Attribute_Button_Selected_Main" : "CLV_Attribute_Button_Selected_Not_Main");
    return attributeButtonFaceColor(theme, windowIsMain);
}

QColor attributeControlMarkColor(const QPalette &palette, bool windowIsMain)
{
    return windowIsMain ? palette.color(QPalette::Active, QPalette::ButtonText) : QColor(Qt::gray);
}

QImage attributeIconImage(const UserInterfaceTheme &theme, const QString &imageName, bool selected, QSizeF size,
                          const QPalette &palette)
{
    // QSizeF::isEmpty is true when either side is zero or less, so the scale below is always
    // positive.
    if (imageName.isEmpty() || size.isEmpty())
        return {};
    if (const UserInterfaceThemeHost *given = theme.host()) {
        // The theme's image is returned as it comes, without being fitted to the size asked for.
        if (std::optional<QImage> image = given->iconImageNamed(imageName, selected))
            return *image;
    }
    BezierPath outline;
    if (!loadIconPath(imageName, outline, nullptr) || outline.isEmpty())
        return {};
    // A 16 by 16 icon gets 32 by 32 pixels. With the ratio set before the painter starts, the
    // drawing below still works in 16 by 16 units.
    QImage image((size * kIconPixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kIconPixelRatio);
    // A new QImage holds uninitialised memory, which would show around the outline.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle first, because the outline is centred on it; scaling first
    // would shrink this shift as well.
    painter.translate(size.width() / 2, size.height() / 2);
    // The shorter side decides, so the outline keeps its proportions and its grid fits: 16 by 24
    // gives 16 / 128 = 0.125.
    const double scale = std::min(size.width(), size.height()) / kIconDesignGrid;
    painter.scale(scale, scale);
    QPainterPath path = outline.toQPainterPath();
    // With the odd-even rule an inner contour cuts a hole whichever way it runs.
    path.setFillRule(Qt::OddEvenFill);
    painter.fillPath(path, palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::ButtonText));
    return image;
}

} // namespace velloran
