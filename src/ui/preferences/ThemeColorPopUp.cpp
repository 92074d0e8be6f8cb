/*
 * Fills the theme sheet's colour pop-up with one entry per named theme colour, each with a swatch
 * drawn from the given theme. The swatches are fixed images, so the pop-up must be built again to
 * show an edited colour.
 */
#include "ui/preferences/ThemeColorPopUp.h"

#include "ui/panels/picks/PickPaletteColors.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace velloran {

namespace {

constexpr int kThemeSwatchWidth = 18;
constexpr int kThemeSwatchHeight = 12;
// The first colours of the pop-up's groups, each preceded by a separator.
constexpr std::array<const char *, 8> kThemeColorGroupStarts{"Layers Background", "Graphic Handle",   "Connector Free",
                                                             "Snap Intersection", "Text Stretch",     "Group Indicator",
                                                             "Frame Indicator",   "Guides"};

} // namespace

QImage themeColorSwatch(const Color &color)
{
    QImage image(kThemeSwatchWidth, kThemeSwatchHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The half-pixel inset puts the centre of the one-pixel outline on pixel centres, so the frame
    // fills the image's outermost pixels and is not cut off.
    const QRectF box(0.5, 0.5, kThemeSwatchWidth - 1, kThemeSwatchHeight - 1);
    painter.fillRect(box, pickQColor(color));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(box);
    return image;
}

void buildThemeColorPopUp(QComboBox &popUp, const CLVUserInterfaceTheme &theme)
{
    popUp.clear();
    popUp.setIconSize(QSize(kThemeSwatchWidth, kThemeSwatchHeight));
    QStringList groupStarts;
    // The group starts are unlocalised, so each goes through its colour index to the localised
    // name that the loop below compares.
    for (const char *name : kThemeColorGroupStarts)
        groupStarts.append(CLVUserInterfaceTheme::nameFromUserInterfaceColor(
                               CLVUserInterfaceTheme::userInterfaceColorFromName(QString::fromLatin1(name), false), true)
                               .value_or(QString()));
    for (const QString &name : CLVUserInterfaceTheme::allNamesUserInterfaceColor()) {
        // The count test keeps a separator from standing above the first entry.
        if (groupStarts.contains(name) && popUp.count() > 0)
            popUp.insertSeparator(popUp.count());
        const Index index = CLVUserInterfaceTheme::userInterfaceColorFromName(name, true);
        // Separators take up rows, so a row number is not a colour index; the index travels as
        // item data.
        popUp.addItem(QIcon(QPixmap::fromImage(themeColorSwatch(theme.uiColor(index)))), name, qlonglong(index));
    }
}

} // namespace velloran
