/*
 * Draws colours as swatches and builds the menus and pop-ups that show them. The drawing is
 * layered: menuImageWithColor makes the plain fill, menuSwatchImage puts it over a checkerboard
 * where needed, and menuSwatchWithColor insets and outlines that result. The builders hang these
 * images on actions whose data is the colour's key. selectMenuWithColorKey later finds its entry
 * through the key and tag that colorPickColorsMenuItem wrote, so a change to the tagging in one
 * has to be made in the other.
 */
#include "ui/panels/picks/ColorListMenus.h"

#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/context/MenuItemFields.h"
#include "ui/panels/picks/PatternTileDrawing.h"
#include "ui/panels/picks/PickPaletteColors.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kColorMenuTagProperty[] = "clvMenuTag";
constexpr int kColorMenuTagModulus = 1000;
constexpr int kMenuImageMinimumSide = 4;
constexpr double kSwatchCheckerSide = 4;

} // namespace

int colorMenuEntryTag(const QAction &entry)
{
    return entry.property(kColorMenuTagProperty).toInt();
}

void setColorMenuEntryTag(QAction &entry, int tag)
{
    entry.setProperty(kColorMenuTagProperty, tag);
}

QString colorMenuEntryKey(const QAction &entry)
{
    return entry.data().toString();
}

QImage menuImageWithColor(const Color &color, QSize imageSize)
{
    // Each side is raised on its own, so a request for 16 × 2 gives 16 × 4.
    const QSize size = imageSize.expandedTo(QSize(kMenuImageMinimumSide, kMenuImageMinimumSide));
    if (const QImage *tile = color.patternImage())
        return patternMenuImage(*tile, size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(pickQColor(color));
    return image;
}

QImage menuSwatchImage(const Color &color, QSize imageSize)
{
    const QImage colorImage = menuImageWithColor(color, imageSize);
    // A pattern gets the checkerboard whatever its alpha, because its tile may have clear pixels
    // of its own.
    if (!color.isPattern() && color.alpha >= 1)
        return colorImage;
    QImage swatch(colorImage.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&swatch);
    painter.fillRect(swatch.rect(), Qt::white);
    const QColor dark(204, 204, 204);
    for (int row = 0; row * kSwatchCheckerSide < swatch.height(); ++row) {
        // Odd rows start one square further in, which staggers the dark squares. In a 16 × 16
        // swatch row 0 has them at x = 0 and 8, row 1 at x = 4 and 12.
        for (int column = row % 2; column * kSwatchCheckerSide < swatch.width(); column += 2)
            painter.fillRect(QRectF(column * kSwatchCheckerSide, row * kSwatchCheckerSide, kSwatchCheckerSide, kSwatchCheckerSide), dark);
    }
    painter.drawImage(0, 0, colorImage);
    return swatch;
}

QIcon menuSwatchIcon(const Color &color, QSize imageSize)
{
    return QIcon(QPixmap::fromImage(menuSwatchImage(color, imageSize)));
}

QImage menuSwatchWithColor(const Color &color, double devicePixelRatio)
{
    // Zero, negative and NaN ratios all fail the comparison and fall back to 1.
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    QImage image(int(std::ceil(32 * ratio)), int(std::ceil(16 * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF inset(1, 1, 30, 14);
    // The painter works in points, but the swatch is made in device pixels so that it stays sharp:
    // at ratio 2 a 60 × 28 pixel image goes into the 30 × 14 rectangle.
    painter.drawImage(inset, menuSwatchImage(color, (inset.size() * ratio).toSize()));
    // The outline's line lies centred inside the inset rectangle's edge, 1 point wide.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inset.adjusted(0.5, 0.5, -0.5, -0.5));
    return image;
}

QIcon colorSwatchIcon(const Color &color, double devicePixelRatio)
{
    return QIcon(QPixmap::fromImage(menuSwatchWithColor(color, devicePixelRatio)));
}

void addColorsToMenu(const CLVColorList &list, QMenu &menu, const std::function<void(const QString &key)> &chosen, bool localize)
{
    for (Index index = 0; index < list.count(); ++index) {
        const QString &key = list.allKeys()[index];
        QAction *item = menu.addAction(menuTitleText(localize ? clvLocalizedString(key) : key));
        // The data holds the untranslated key, so lookups do not depend on the title shown.
        item->setData(key);
        if (const std::optional<Color> color = list.colorWithKey(key))
            item->setIcon(menuSwatchIcon(*color, kColorMenuItemSwatchSize));
        // The lambda holds its own copies of the function and the key, since the caller's
        // references may be gone when the item is chosen. With the item as context, the connection
        // ends when the item is deleted.
        if (chosen)
            QObject::connect(item, &QAction::triggered, item, [chosen, key] { chosen(key); });
    }
}

void addColorsToPopup(const CLVColorList &list, QComboBox &popup, int offset, QSize swatchSize)
{
    popup.setIconSize(swatchSize);
    for (Index index = 0; index < list.count() && offset + index < popup.count(); ++index) {
        // A negative offset skips the leading keys: with -2, keys 0 and 1 have no item and key 2
        // goes to item 0.
        if (offset + index < 0)
            continue;
        if (const std::optional<Color> color = list.colorWithKey(list.allKeys()[index]))
            popup.setItemIcon(int(offset + index), menuSwatchIcon(*color, swatchSize));
    }
}

QAction *colorPickColorsMenuItem(const CLVColorList &list, int tagMarker, int fromIndex, int count, QObject *parent)
{
    auto *group = new QAction(parent);
    auto *submenu = new QMenu;
    // QAction::setMenu does not take ownership and the submenu has no parent, so its lifetime is
    // tied to the entry's here; without this it would leak.
    QObject::connect(group, &QObject::destroyed, submenu, &QObject::deleteLater);
    // The last group may be short: with 40 keys, a start of 32 and a count of 16, the end is 40
    // and 8 entries are made.
    const int end = int(std::min<Index>(list.count(), Index(fromIndex) + count));
    for (int index = fromIndex; index < end; ++index) {
        const QString &key = list.allKeys()[index];
        QAction *entry = submenu->addAction(key);
        entry->setCheckable(true);
        entry->setData(key);
        setColorMenuEntryTag(*entry, tagMarker + index);
        entry->setIcon(QIcon(QPixmap::fromImage(menuSwatchWithColor(*list.colorWithKey(key)))));
    }
    group->setMenu(submenu);
    group->setCheckable(true);
    return group;
}

void selectMenuWithColorKey(const CLVColorList &list, QAction &menuItem, const QString &key)
{
    const Index index = list.indexOfKey(key);
    QMenu *menu = menuItem.menu();
    if (index == kNotFound || !menu)
        return;
    for (QAction *group : menu->actions()) {
        group->setChecked(false);
        if (!group->menu())
            continue;
        for (QAction *entry : group->menu()->actions()) {
            // The tag is marker + index, so the remainders agree when the marker is a multiple of
            // 1000: marker 2000 and index 1005 give tag 3005, and both sides leave 5. With another
            // marker no entry would match.
            const bool on = colorMenuEntryKey(*entry) == key && colorMenuEntryTag(*entry) % kColorMenuTagModulus == index % kColorMenuTagModulus;
            entry->setChecked(on);
            if (on)
                group->setChecked(true);
        }
    }
    menuItem.setIcon(QIcon(QPixmap::fromImage(menuSwatchWithColor(*list.colorWithKey(key)))));
}

} // namespace velloran
