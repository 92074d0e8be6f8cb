// The colour list's menus and pop-ups: the one swatch drawing of every menu and pop-up item that
// stands for a colour, the colours of a list as menu items or pop-up swatches, the groups of 16
// keys that a pick item's menu form shows, and marking a key in such a menu. Used by the
// toolbar's picks, the canvas's colour context menus, the export sheet's palettes and the
// pattern-list sheets. (The grouped pop-up of the pattern lists is
// ui/palettes/pattern/PatternListPopup.h.)
//
// Entries that stand for a key carry a tag (a marker plus the key's index, read back modulo
// 1000) and the key itself as the entry's data. Choosing acts on the key, so lists of more than
// 1000 keys work; the tag is kept for code that reads menus by tag.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QIcon;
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

// An image of the size (at least 4 × 4) filled with the colour: a pattern colour with its tile
// repeated, a translucent colour translucent over the image's clear ground.
[[nodiscard]] QImage menuImageWithColor(const Color &color, QSize imageSize);
// The swatch of a menu or pop-up item: menuImageWithColor over a checkerboard, so that a
// translucent colour shows as one.
[[nodiscard]] QImage menuSwatchImage(const Color &color, QSize imageSize);
[[nodiscard]] QIcon menuSwatchIcon(const Color &color, QSize imageSize);
// A 32 × 16 swatch: the rectangle (1, 1, 30, 14) filled as menuSwatchImage and outlined in black,
// drawn at the device pixel ratio; and as an icon (the pick menus' and context menus' items).
[[nodiscard]] QImage menuSwatchWithColor(const Color &color, double devicePixelRatio = 1);
[[nodiscard]] QIcon colorSwatchIcon(const Color &color, double devicePixelRatio = 1);
// The size of the swatches of colour items in menus.
inline constexpr QSize kColorMenuItemSwatchSize(16, 16);

// Appends one item per key, in order, titled with the key (through clvLocalizedString when
// `localize`), its swatch as icon and the key as data; choosing one calls `chosen` with the key.
void addColorsToMenu(const CLVColorList &list, QMenu &menu, const std::function<void(const QString &key)> &chosen,
                     bool localize);
// Gives the pop-up's item at offset + i the swatch of key i, for the items the pop-up holds (the
// caller adds the titled items first).
void addColorsToPopup(const CLVColorList &list, QComboBox &popup, int offset, QSize swatchSize);


// An entry whose submenu holds the colour entries of keys from the index on, at most count of
// them, each titled with its key, with its swatch, tag marker + index and the key as data.
[[nodiscard]] QAction *colorPickColorsMenuItem(const CLVColorList &list, int tagMarker, int fromIndex, int count, QObject *parent);

// In the item's submenu of colour groups: every entry off, then the key's colour entry and its
// group on, and the item's image the key's swatch. Nothing for a key the list does not hold.
void selectMenuWithColorKey(const CLVColorList &list, QAction &menuItem, const QString &key);

} // namespace velloran
