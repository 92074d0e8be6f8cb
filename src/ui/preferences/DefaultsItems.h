// The settings window's toolbar items: 27 items, each known by a 32-bit code. Bits 0 to 4 hold
// the item's index, bit 8 is always set, bits 16 to 19 carry the state flags the window fills in
// (defaultTargetWithFlags) and the top byte a kind that nothing tests. Four items open sheets
// (theme, cursor, touch pad, text bubbles); the other 23 borrow a palette into the window so
// that its default for new graphics is edited there.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace velloran {

class CLVPanel;
class UserDefaults;

// State flags of an item code.
inline constexpr std::uint32_t kDefaultsItemInGroup = 0x10000;
inline constexpr std::uint32_t kDefaultsItemChanged = 0x20000;
inline constexpr std::uint32_t kDefaultsItemStored = 0x40000;
inline constexpr std::uint32_t kDefaultsItemFlagsMask = 0xF0000;
inline constexpr std::uint32_t kDefaultsItemIndexMask = 0x1F;
inline constexpr int kDefaultsItemCount = 27;

struct DefaultsItem {
    std::uint32_t code;
    const char *title;          // unlocalised
    const char *icon;           // empty: the window's own
    const char *paletteClass;   // empty for a sheet item
    const char *targetClass;    // the class name the named sets store; empty for a sheet item
    const char *defaultsKey;    // the palette's user-defaults key; empty for a sheet item
    const char *toolTip;        // empty: the title
};

// The items in index order.
[[nodiscard]] const std::array<DefaultsItem, kDefaultsItemCount> &defaultsItems();
// The item of a code (its index bits, the flags ignored); none for a code outside the table.
[[nodiscard]] const DefaultsItem *defaultsItemOfCode(std::uint32_t code);

// The title, localised when asked; empty for an unknown code.
[[nodiscard]] QString defaultsItemName(std::uint32_t code, bool localize);
// The palette's shared controller; none for a sheet item, an unknown code or a palette this
// build does not register.
[[nodiscard]] CLVPanel *defaultsItemPanel(std::uint32_t code);
// The code of the palette item with that title (Tablet first, Tabs last); 0 when none.
[[nodiscard]] std::uint32_t defaultsItemFromName(const QString &title, bool localize);
// The code of the palette item whose default target has that class name; 0 when none, and for
// a palette this build does not register.
[[nodiscard]] std::uint32_t defaultsItemFromTargetClassName(const QString &className);

// The palette made so far for the item, of either form; none before the palette is first used.
// Asking makes no palette: a palette is made with the program's services of the moment and kept.
[[nodiscard]] CLVPanel *defaultsItemMadePanel(std::uint32_t code);

// The code with its state flags: in the group when groupPaletteTitles (the palette pop-up's
// localised titles) holds its title; stored when the palette's key holds a dictionary; changed
// when the default in use differs from the stored one or, without one, is not the factory
// default. A palette not made yet has changed nothing: its default is the one the launch read.
[[nodiscard]] std::uint32_t defaultTargetWithFlags(std::uint32_t code, const QStringList &groupPaletteTitles,
                                                   const UserDefaults &defaults);

} // namespace velloran
