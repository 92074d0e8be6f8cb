/*
 * Makes the swatch images and grouped colour entries of a pick's menu and marks the entry of the
 * current key. Each colour entry made here stores its key as data and its tag as a dynamic
 * property; the marking step reads both back to find the entry again. The two steps therefore have
 * to agree on how a tag is composed.
 */
#include "ui/toolbar/picks/ColorListMenus.h"

#include "model/colorlists/CLVColorList.h"
#include "ui/toolbar/picks/PickPaletteColors.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kColorMenuTagProperty[] = "clvMenuTag";
// A tag is read back modulo this value, so a group's marker has to be a multiple of 1000. Marker
// 2000 with index 37 gives tag 2037, which reads back as 37.
constexpr int kColorMenuTagModulus = 1000;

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
    // The minimum size also keeps an empty or invalid size from producing a null image: 0 × 10
    // becomes 4 × 10.
    QImage image(imageSize.expandedTo(QSize(4, 4)), QImage::Format_ARGB32_Premultiplied);
    image.fill(pickQColor(color));
    return image;
}

QImage menuSwatchWithColor(const Color &color)
{
    QImage image(32, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the rectangle below leaves a margin uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(pickQColor(color));
    painter.drawRect(QRectF(1, 1, 30, 14));
    return image;
}

QAction *colorPickColorsMenuItem(const CLVColorList &list, int tagMarker, int fromIndex, int count, QObject *parent)
{
    auto *group = new QAction(parent);
    auto *submenu = new QMenu;
    // QAction::setMenu does not take ownership and the submenu has no parent, so its deletion is
    // tied to the end of the group action.
    QObject::connect(group, &QObject::destroyed, submenu, &QObject::deleteLater);
    // The last group may be short: with 40 keys, index 32 and count 16, the end is 40 and the
    // submenu gets 8 entries. A start at or past the list's end gives an empty submenu.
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
            // Index 1037 and index 37 both reduce to 37, so the key comparison is what tells them
            // apart in long lists.
            const bool on = colorMenuEntryKey(*entry) == key && colorMenuEntryTag(*entry) % kColorMenuTagModulus == index % kColorMenuTagModulus;
            entry->setChecked(on);
            if (on)
                group->setChecked(true);
        }
    }
    menuItem.setIcon(QIcon(QPixmap::fromImage(menuSwatchWithColor(*list.colorWithKey(key)))));
}

} // namespace velloran
