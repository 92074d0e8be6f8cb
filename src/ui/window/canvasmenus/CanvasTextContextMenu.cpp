/*
 * Turns the state of the selected text into menus: its font size, family, style flags and
 * alignment decide what is checked, and its colours come from a saved colour list. appendTextItems
 * and editTextMenu share the private submenu methods, and both call prepareValidateText before the
 * style submenu, which reads the flags word. The colour menus end in fillTextColorMenu, which cuts
 * the list's keys with colorMenuGroups and makes its colour items through addColorItem. A chosen
 * colour item sends one shared action with itself as the sender, so the properties stored on it
 * are what tell one colour from another.
 */
#include "ui/window/canvasmenus/CanvasTextContextMenu.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/context/DocViewFlags.h"
#include "canvas/menus/CanvasMenuState.h"
#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "model/roles/TextEditingRole.h"
#include "platform/GraphicsContextColor.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextFontManager.h"
#include "text/fonts/FavoriteFontFamilies.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/toolbar/picks/CLVColorPickToolbarView.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/canvasmenus/CanvasMenuItems.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>

namespace velloran {

namespace {

// Must stay in ascending order, since fontSizeMenuEntries puts the current size at the first value
// that is not smaller. The array length must match too: with fewer than 15 values the rest would
// be zeros and show up as sizes.
constexpr std::array<int, 15> kListedFontSizes = {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};
// The size a text without a font of its own shows.
constexpr double kTextMenuDefaultPointSize = 12;
constexpr Index kTextMenuColorGroupSize = 16;
constexpr Index kTextMenuGroupTitlePosition = 8;
constexpr int kTextMenuSwatchWidth = 32;
constexpr int kTextMenuSwatchHeight = 16;
// No text target is selected.
constexpr int kTextMenuNoAlignment = 5000;
constexpr std::int32_t kTextMenuUnderlineMask = 0xF;

// The hundred-thousands digit picks the menu whose rules validate a tag. The tags used here, from
// 403011 to 425005, all have a 4 there, so they fall under the same menu's rules.
constexpr int kTextMenuHighlightTag = 424002;
constexpr int kTextMenuHighlightNoneTag = 424027;
constexpr int kTextMenuColorsTag = 425000;
constexpr char kTextMenuHighlightAction[] = "textHighlightPresetAction:";
// Also the value fillTextColorMenu compares with to decide whether a colour menu starts with the
// None item, so the highlight entry below and that test must use the same string.
constexpr char kTextMenuBackgroundCommand[] = "textBackgroundColorAction:";
constexpr char kTextMenuColorAction[] = "textColorMenuActionWithSender:";

// One entry of the Text Colors submenu. The command ends up on the colour items inside the entry,
// the label is the key of its title, and the tag is used in the full form of the submenu but not
// in the context form.
struct TextMenuColorCommand {
    int tag;
    const char *command;
    const char *label;
};
constexpr TextMenuColorCommand kTextMenuTextColor{425001, "textColorAction:", "Color"};
constexpr TextMenuColorCommand kTextMenuHighlightColor{425002, kTextMenuBackgroundCommand, "Highlight Color"};
constexpr TextMenuColorCommand kTextMenuStrokeColor{425003, "textStrokeColorAction:", "Stroke Color"};
constexpr TextMenuColorCommand kTextMenuUnderlineColor{425004, "textUnderlineColorAction:", "Underline Color"};
constexpr TextMenuColorCommand kTextMenuStrikeColor{425005, "textStrikeColorAction:", "Strikethrough Color"};

// Whether any text target the menus look at has the trait.
template <bool (TextEditingRole::*Trait)() const>
bool textMenuAnyTargetHas(const CLVDocumentView &view)
{
    // Null graphics and graphics without a text role are passed over; one target with the trait is
    // enough, and no targets give false.
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).menuState().textTargetsForValidation()) {
        const TextEditingRole *text = graphic ? graphic->template role<TextEditingRole>() : nullptr;
        if (text && (text->*Trait)())
            return true;
    }
    return false;
}

} // namespace

// The result has as many entries as the listed sizes, because the current size replaces one
// instead of being inserted. For 20, the sizes 9 to 18 are kept, 24 gives way to a checked 20, and
// 36 follows. For 5, the menu starts 5, 10. For 300 the list comes out unchanged.
std::vector<FontSizeMenuEntry> fontSizeMenuEntries(int currentSize)
{
    std::vector<FontSizeMenuEntry> entries;
    entries.reserve(kListedFontSizes.size());
    bool placed = false;
    for (const int size : kListedFontSizes) {
        if (size < currentSize || placed) {
            entries.push_back({size, false});
            continue;
        }
        entries.push_back({currentSize, true});
        placed = true;
    }
    return entries;
}

// With 40 keys the groups are {0, 16, 8}, {16, 16, 24} and {32, 8, 39}: the last has 8 keys, so no
// ninth one, and takes its final key as title. The title index therefore stays inside its group.
// Zero keys give no groups.
std::vector<ColorMenuGroup> colorMenuGroups(Index keyCount)
{
    std::vector<ColorMenuGroup> groups;
    for (Index first = 0; first < keyCount; first += kTextMenuColorGroupSize) {
        const Index count = std::min(kTextMenuColorGroupSize, keyCount - first);
        groups.push_back({first, count, first + (count > kTextMenuGroupTitlePosition ? kTextMenuGroupTitlePosition : count - 1)});
    }
    return groups;
}

void CanvasTextMenuBuilder::appendTextItems(QMenu &menu, const TextAreaRole &area, const TextEditingRole &text)
{
    addCanvasMenuItem(menu, commands_, QStringLiteral("Edit"), QStringLiteral("editTextAction:"));
    addCanvasMenuItem(menu, commands_, QStringLiteral("Fit Text Box"), QStringLiteral("fitTextBoxAction:"));
    menu.addSeparator();
    addCanvasMenuItem(menu, commands_, QStringLiteral("Bigger"), QStringLiteral("biggerText:"));
    addCanvasMenuItem(menu, commands_, QStringLiteral("Smaller"), QStringLiteral("smallerText:"));
    fontSizeSubmenu(menu, area);
    // Has to come before textStyleSubmenu, which reads the bold, italic and underline state while
    // it builds its items; the checks are not refreshed afterwards by this class.
    canvasContextOf(view_).menuState().prepareValidateText();
    fontFamilySubmenu(menu, text);
    textStyleSubmenu(menu);
    alignSubmenu(menu);
    textColorsSubmenu(menu, true);
    addCanvasMenuItem(menu, commands_, QStringLiteral("Tighten"), QStringLiteral("tightenKerning:"));
    addCanvasMenuItem(menu, commands_, QStringLiteral("Loosen"), QStringLiteral("loosenKerning:"));
    menu.addSeparator();
}

// Unlike appendTextItems, this menu has no Edit, Fit Text Box or font family entries, and its size
// and kerning items carry tags. The caller owns the menu, and its submenus go with it.
std::unique_ptr<QMenu> CanvasTextMenuBuilder::editTextMenu(const CLVTextArea &area)
{
    auto menu = std::make_unique<QMenu>();
    canvasContextOf(view_).menuState().prepareValidateText();
    textColorsSubmenu(*menu, true);
    textStyleSubmenu(*menu);
    alignSubmenu(*menu);
    menu->addSeparator();
    addTaggedItem(*menu, 406000, "Bigger", "biggerText:", false);
    addTaggedItem(*menu, 407000, "Smaller", "smallerText:", false);
    fontSizeSubmenu(*menu, area);
    menu->addSeparator();
    addTaggedItem(*menu, 403011, "Tighten", "tightenKerning:", false);
    addTaggedItem(*menu, 403012, "Loosen", "loosenKerning:", false);
    return menu;
}

void CanvasTextMenuBuilder::fontSizeSubmenu(QMenu &menu, const TextAreaRole &area)
{
    // The conversion drops the fraction, so a text at 12.7 points shows a checked 12.
    const int current = int(area.firstFontPointSize().value_or(kTextMenuDefaultPointSize));
    QMenu *sizes = menu.addMenu(clvLocalizedString(QStringLiteral("Font Size")));
    for (const FontSizeMenuEntry &entry : fontSizeMenuEntries(current)) {
        QAction *item = addCanvasMenuItem(*sizes, commands_, QString::number(entry.size),
                                          QStringLiteral("fontSizeContextMenuAction:"));
        item->setCheckable(true);
        item->setChecked(entry.checked);
    }
}

void CanvasTextMenuBuilder::fontFamilySubmenu(QMenu &menu, const TextEditingRole &text)
{
    const std::optional<QFont> font = text.selectionFont();
    // The family is resolved once and used both to build the list and to find the checked item.
    // The check is an exact string comparison, so comparing with an unresolved name could leave
    // the menu without a check.
    const QString family = resolvedFontFamily(font ? *font : textFallbackFont());
    const QStringList families = favoritesWithFamily(canvasContextOf(view_).services().text.applicationTextStyle, family);
    // No favourites, no submenu.
    if (families.isEmpty())
        return;
    QMenu *fonts = menu.addMenu(clvLocalizedString(QStringLiteral("Font")));
    for (const QString &name : families) {
        QAction *item = addCanvasMenuItem(*fonts, commands_, name, QStringLiteral("recentFontContextMenuAction:"));
        // Family names are shown as they are, never translated.
        setMenuItemTitle(item, name);
        item->setCheckable(true);
        item->setChecked(name == family);
    }
}

void CanvasTextMenuBuilder::textStyleSubmenu(QMenu &menu)
{
    QMenu *style = menu.addMenu(clvLocalizedString(QStringLiteral("Text Style")));
    const auto checkable = [&](const char *title, const char *action, bool on) {
        QAction *item = addCanvasManualItem(*style, commands_, QString::fromLatin1(title), QString::fromLatin1(action), true);
        item->setCheckable(true);
        item->setChecked(on);
    };
    checkable("Bold", "boldText:", canvasContextOf(view_).docViewFlag(kTextIsBoldBit));
    checkable("Italic", "italicText:", canvasContextOf(view_).docViewFlag(kTextIsItalicBit));
    // Checked when the text accepts underlining and at least one of the low four bits of the
    // underline value is set. A value of 0x100 has none of them (0x100 & 0xF is 0) and leaves the
    // item unchecked.
    checkable("Underline", "styleToggleSingleUnderline:",
              canvasContextOf(view_).docViewFlag(kTextAcceptsUnderlineBit) && (canvasContextOf(view_).menuState().underlineBits() & kTextMenuUnderlineMask) != 0);
    addCanvasManualItem(*style, commands_, QStringLiteral("Subscript"), QStringLiteral("subscriptText:"), true);
    style->addSeparator();
    highlightSubmenu(*style);
    // The full form, with tags, is nested here, while the two menu builders add the context form
    // beside the Text Style submenu.
    textColorsSubmenu(*style, false);
}

// The first non-null target alone decides, even when later ones are aligned differently. If it has
// no text role, the search does not go on to the next target. The 5000 returned then, or without
// targets, equals none of the values alignSubmenu tests, so no alignment is checked.
int CanvasTextMenuBuilder::focusParagraphAlignment() const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view_).menuState().textTargetsForValidation()) {
        if (graphic) {
            const TextEditingRole *text = graphic->role<TextEditingRole>();
            return text ? int(text->paragraphAlignment()) : kTextMenuNoAlignment;
        }
    }
    return kTextMenuNoAlignment;
}

void CanvasTextMenuBuilder::alignSubmenu(QMenu &menu)
{
    QMenu *align = menu.addMenu(clvLocalizedString(QStringLiteral("Alignment")));
    const int alignment = focusParagraphAlignment();
    const auto alignItem = [&](const char *title, const char *action, const char *imageName, bool checked) {
        QAction *item = addCanvasManualItem(*align, commands_, QString::fromLatin1(title), QString::fromLatin1(action), true);
        setMenuItemImageName(item, QString::fromLatin1(imageName));
        item->setCheckable(true);
        item->setChecked(checked);
    };
    // 4 is the natural alignment, which reads left to right here.
    alignItem("Left", "paragraphAlignLeft:", "CLVAttributesTextLeftButton-Monochrome", alignment == 0 || alignment == 4);
    alignItem("Right", "paragraphAlignRight:", "CLVAttributesTextRightButton-Monochrome", alignment == 1);
    alignItem("Center", "paragraphAlignCenter:", "CLVAttributesTextCenterButton-Monochrome", alignment == 2);
    alignItem("Justify", "paragraphAlignJustify:", "CLVAttributesTextJustifyButton-Monochrome", alignment == 3);
}

// Creates the item first and tags it afterwards, so the enabled state has to be worked out again
// once the tag is in place. Callers may still replace that state, as the highlight presets do.
QAction *CanvasTextMenuBuilder::addTaggedItem(QMenu &menu, int tag, const char *titleKey, const char *action,
                                              bool titleFromMainMenu)
{
    QAction *item = addCanvasMenuItem(menu, commands_, QString::fromLatin1(titleKey), QString::fromLatin1(action));
    setMenuItemTag(item, tag);
    if (titleFromMainMenu)
        setMenuItemTitle(item, mainMenuTitleWithTag(view_, tag, QString::fromLatin1(titleKey)));
    // The tag may change what validation answers.
    item->setEnabled(validateCanvasMenuItem(commands_, item));
    return item;
}

void CanvasTextMenuBuilder::highlightSubmenu(QMenu &menu)
{
    QMenu *highlight = menu.addMenu(mainMenuTitleWithTag(view_, kTextMenuHighlightTag, QStringLiteral("Highlight")));
    setMenuItemTag(highlight->menuAction(), kTextMenuHighlightTag);
    // The presets share one action, so the tag is what distinguishes them when the action runs.
    const auto preset = [&](int tag, const char *title) {
        QAction *item = addTaggedItem(*highlight, tag, title, kTextMenuHighlightAction, true);
        // Replaces the validated state that addTaggedItem has just set: a preset is enabled
        // whenever the canvas implements the action, whatever the rule for its tag answers.
        item->setEnabled(canvasActionImplemented(commands_, QString::fromLatin1(kTextMenuHighlightAction)));
    };
    preset(kTextMenuHighlightNoneTag, "None");
    highlight->addSeparator();
    preset(424028, "Gray");
    preset(424029, "Yellow");
    preset(424030, "Red");
    preset(424031, "Accent");
}

// The form also decides where titles come from: the context form localizes the labels, the full
// form asks for the main menu's title by tag. The full form lists all five colours and returns
// early, so the checks on the selected text below apply to the context form.
void CanvasTextMenuBuilder::textColorsSubmenu(QMenu &menu, bool contextForm)
{
    const QString title = contextForm ? clvLocalizedString(QStringLiteral("Text Colors"))
                                      : mainMenuTitleWithTag(view_, kTextMenuColorsTag, QStringLiteral("Text Colors"));
    QMenu *colors = menu.addMenu(title);
    const auto add = [&](const TextMenuColorCommand &command) {
        const QString label = contextForm ? clvLocalizedString(QString::fromLatin1(command.label))
                                          : mainMenuTitleWithTag(view_, command.tag, QString::fromLatin1(command.label));
        QAction *item = textColorItem(*colors, QString::fromLatin1(command.command), label);
        if (!contextForm)
            setMenuItemTag(item, command.tag);
    };
    add(kTextMenuTextColor);
    add(kTextMenuHighlightColor);
    if (!contextForm) {
        setMenuItemTag(colors->menuAction(), kTextMenuColorsTag);
        colors->addSeparator();
        add(kTextMenuStrokeColor);
        colors->addSeparator();
        add(kTextMenuUnderlineColor);
        add(kTextMenuStrikeColor);
        return;
    }
    // The three answers are gathered before anything is added, so that the separator appears once,
    // and not at all when no optional colour follows it.
    const bool stroke = textMenuAnyTargetHas<&TextEditingRole::anyTextWithStrokeOn>(view_);
    const bool underline = textMenuAnyTargetHas<&TextEditingRole::anyTextWithUnderlineOn>(view_);
    const bool strike = textMenuAnyTargetHas<&TextEditingRole::anyTextWithStrikethroughOn>(view_);
    if (stroke || underline || strike)
        colors->addSeparator();
    if (stroke)
        add(kTextMenuStrokeColor);
    if (underline)
        add(kTextMenuUnderlineColor);
    if (strike)
        add(kTextMenuStrikeColor);
}

// Returns the submenu's own action, so that the caller can tag the entry that opens the colours.
QAction *CanvasTextMenuBuilder::textColorItem(QMenu &menu, const QString &command, const QString &label)
{
    QMenu *colors = menu.addMenu(label);
    fillTextColorMenu(*colors, command);
    return colors->menuAction();
}

std::unique_ptr<QMenu> CanvasTextMenuBuilder::textColorMenu(const QString &command)
{
    auto menu = std::make_unique<QMenu>();
    fillTextColorMenu(*menu, command);
    return menu;
}

void CanvasTextMenuBuilder::fillTextColorMenu(QMenu &menu, const QString &command)
{
    // Removing a highlight is no colour of the list, so None is a tagged preset item with the
    // highlight action and carries no colour properties. It is added before the list is looked up
    // and therefore stays even when there is no list.
    if (command == QLatin1String(kTextMenuBackgroundCommand)) {
        QAction *none = addTaggedItem(menu, kTextMenuHighlightNoneTag, "None", kTextMenuHighlightAction, false);
        none->setEnabled(validateCanvasMenuItem(commands_, none));
        menu.addSeparator();
    }
    // The toolbar colour picks' list of the canvas's window (made again when missing); without it
    // the menu keeps no colours.
    CLVDocumentController *controller = canvasContextOf(view_).controller();
    const CLVDocumentWindow *window = controller ? documentWindowOf(*controller) : nullptr;
    const QString listName =
        CLVColorPickToolbarView::colorListNameForColorPick(toolbarColorListSettingOf(window ? &window->services() : nullptr));
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
    if (!list)
        return;
    const QStringList &keys = list->allKeys();
    // The groups are computed from count() but index into allKeys(), and QStringList::at needs an
    // index inside the list, so the two must agree in size.
    for (const ColorMenuGroup &group : colorMenuGroups(list->count())) {
        const QString &titleKey = keys.at(group.titleIndex);
        // The group's title is a full colour item with its own key and command, which then also
        // opens the submenu. Its key comes up again inside: for the first 16 keys, key 8 is the
        // title and also the ninth entry. A title key without a colour still gets its item, just
        // without a swatch.
        QAction *groupItem = addColorItem(menu, listName, titleKey, list->colorWithKey(titleKey), command);
        // Parented to the enclosing menu, which destroys it; setMenu alone would not hand over
        // ownership.
        auto *groupMenu = new QMenu(&menu);
        groupItem->setMenu(groupMenu);
        for (Index index = group.first; index < group.first + group.count; ++index) {
            const QString &key = keys.at(index);
            // Keys the list has no colour for are left out of the group, so a submenu can show
            // fewer items than group.count.
            if (const std::optional<Color> color = list->colorWithKey(key))
                addColorItem(*groupMenu, listName, key, color, command);
        }
    }
}

QAction *CanvasTextMenuBuilder::addColorItem(QMenu &menu, const QString &listName, const QString &key,
                                             const std::optional<Color> &color, const QString &command)
{
    QAction *item = menu.addAction(menuTitleText(key));
    setMenuItemAction(item, QString::fromLatin1(kTextMenuColorAction));
    item->setProperty(kColorItemListProperty, listName);
    item->setProperty(kColorItemKeyProperty, key);
    item->setProperty(kColorItemCommandProperty, command);
    if (color)
        item->setIcon(colorSwatchIcon(*color, menu.devicePixelRatioF()));
    item->setEnabled(validateCanvasMenuItem(commands_, item));
    // The capture binds to the commands object itself and not to the builder, so the builder may
    // be gone when the item is chosen, but the commands must still exist. With the item as context
    // object the connection ends when the item is destroyed, which keeps the captured pointer
    // valid.
    QObject::connect(item, &QAction::triggered, item, [&commands = commands_, item] {
        sendCanvasMenuAction(commands, QString::fromLatin1(kTextMenuColorAction), item);
    });
    return item;
}

} // namespace velloran
