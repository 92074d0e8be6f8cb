// The colour list's menu helpers: swatch images, the groups of 16 keys that a pick item's menu
// form shows, and marking a key in such a menu.
//
// Entries that stand for a key carry a tag (a marker plus the key's index, read back modulo
// 1000) and the key itself as the entry's data. Choosing acts on the key, so lists of more than
// 1000 keys work; the tag is kept for code that reads menus by tag.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QAction;
class QMenu;
class QObject;

namespace velloran {

class CLVColorList;
struct Color;

// The menu tag of an entry; 0 for an entry without one.
[[nodiscard]] int colorMenuEntryTag(const QAction &entry);
void setColorMenuEntryTag(QAction &entry, int tag);
// The key an entry stands for; empty for none.
[[nodiscard]] QString colorMenuEntryKey(const QAction &entry);

// An image of the size (at least 4 × 4) filled with the colour.
[[nodiscard]] QImage menuImageWithColor(const Color &color, QSize imageSize);
// A 32 × 16 swatch: the rectangle (1, 1, 30, 14) filled with the colour and outlined in black.
[[nodiscard]] QImage menuSwatchWithColor(const Color &color);

// An entry whose submenu holds the colour entries of keys from the index on, at most count of
// them, each titled with its key, with its swatch, tag marker + index and the key as data.
[[nodiscard]] QAction *colorPickColorsMenuItem(const CLVColorList &list, int tagMarker, int fromIndex, int count, QObject *parent);

// In the item's submenu of colour groups: every entry off, then the key's colour entry and its
// group on, and the item's image the key's swatch. Nothing for a key the list does not hold.
void selectMenuWithColorKey(const CLVColorList &list, QAction &menuItem, const QString &key);

} // namespace velloran
