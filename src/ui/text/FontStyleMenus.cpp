/*
 * Builds the font, size, style, underline, strike and body style pop-ups of the text controls and
 * sets them to the attributes of the current text. Building replaces a pop-up's menu; updating
 * changes titles, checks and enabled states in the menu already there. Items carry a tag and an
 * action name, and one shared target function receives both when an item is triggered. The
 * button's text and icon are copied from the selected item, so an item has to be finished before
 * it is selected.
 */
#include "ui/text/FontStyleMenus.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/fonts/FontMenuTitles.h"
#include "ui/context/MenuIconImages.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace velloran {

namespace {

// The English text is itself the lookup key, so changing a title here also changes which
// translation is found.
QString localized(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

// The pop-up's menu, made afresh and owned by the pop-up; the old one goes.
QMenu &freshPopUpMenu(QToolButton &popUp)
{
    // Only a menu that belongs to this pop-up is deleted, not one it merely borrows. deleteLater
    // puts this off until control returns to the event loop, as one of the old menu's own items
    // may have led here.
    if (QMenu *old = popUp.menu(); old && old->parent() == &popUp)
        old->deleteLater();
    auto *menu = new QMenu(&popUp);
    popUp.setMenu(menu);
    popUp.setPopupMode(QToolButton::InstantPopup);
    // The items keep the states given here: nothing enables them by a responder.
    menu->setProperty("velloranOwnStates", true);
    return *menu;
}

// A tag of 0 and a null action mean that the item has none, and neither is then stored.
QAction *addItem(QMenu &menu, const QString &title, int tag, const char *action)
{
    QAction *item = menu.addAction(title);
    setMenuItemTitle(item, title);
    if (tag)
        setMenuItemTag(item, tag);
    if (action)
        setMenuItemAction(item, QString::fromLatin1(action));
    return item;
}

void connectTarget(QAction *item, const FontMenuTarget &target)
{
    // Menus are loaded again and again, so former connections go first; otherwise one click would
    // reach the target several times. With an empty target the item is left unconnected.
    QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
    if (!target)
        return;
    // The action name and tag are read when the item is triggered, not now, so later changes to
    // them take effect.
    QObject::connect(item, &QAction::triggered, item, [item, target] { target(menuItemAction(item), menuItemTag(item)); });
}

// Connects the leaves of the menu at every depth. An item that opens a submenu is only a way down
// and gets no connection.
void loadMenu(QMenu &menu, const FontMenuTarget &target)
{
    for (QAction *item : menu.actions()) {
        if (item->isSeparator())
            continue;
        if (item->menu())
            loadMenu(*item->menu(), target);
        else
            connectTarget(item, target);
    }
}

QAction *itemWithTagIn(const QToolButton &popUp, int tag)
{
    return popUp.menu() ? menuItemWithTag(popUp.menu(), tag) : nullptr;
}

// The submenu of the item with the tag at any depth under the menu.
const QMenu *nestedSubmenuWithTag(const QWidget *menu, int tag)
{
    // This level is searched before any deeper one, so the outer of two submenus with the same tag
    // is found.
    if (QMenu *found = submenuWithTag(menu, tag))
        return found;
    for (const QAction *item : menu->actions()) {
        if (item->menu()) {
            if (const QMenu *found = nestedSubmenuWithTag(item->menu(), tag))
                return found;
        }
    }
    return nullptr;
}

// Copies the items of a main menu submenu, so that the pop-up offers the same lines with the same
// tags, actions and icons. Without a main menu, or without that submenu, the pop-up is left with
// an empty menu.
void buildLinePopup(QToolButton &popUp, const QWidget *mainMenu, int submenuTag, int noLineTag, const char *offTitle,
                    const FontMenuTarget &target)
{
    QMenu &menu = freshPopUpMenu(popUp);
    const QMenu *source = mainMenu ? nestedSubmenuWithTag(mainMenu, submenuTag) : nullptr;
    if (!source)
        return;
    for (const QAction *from : source->actions()) {
        if (from->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction *item = addItem(menu, from->text(), menuItemTag(from), nullptr);
        item->setText(from->text());
        setMenuItemAction(item, menuItemAction(from));
        item->setIcon(from->icon());
        item->setCheckable(true);
        item->setEnabled(true);
        // The item for no line gets its own title, such as "Underline (off)"; its text is what the
        // button shows when that item is selected.
        if (menuItemTag(from) == noLineTag)
            setMenuItemTitle(item, localized(offTitle));
        connectTarget(item, target);
    }
}

// The selected item, which the button shows, and the checked items are set apart: one style value
// selects a single item but may check several. Tags are the pop-up's first tag plus the offset of
// the line item.
void setLinePopup(QToolButton &popUp, int firstTag, std::int64_t styleValue)
{
    const TextLineItems items = textLineItems(styleValue);
    selectPopUpItem(popUp, itemWithTagIn(popUp, firstTag + items.selected));
    // The whole range is unchecked first, since items.checked names only those to turn on and
    // older checks would otherwise stay. A tag with no item in the menu is passed over.
    for (int offset = kTextLineItemNone; offset <= kTextLineItemByWord; ++offset) {
        if (QAction *item = itemWithTagIn(popUp, firstTag + offset))
            item->setChecked(false);
    }
    for (const int offset : items.checked) {
        if (QAction *item = itemWithTagIn(popUp, firstTag + offset))
            item->setChecked(true);
    }
}

const QIcon &multipleMenuIcon()
{
    // Made at the first call rather than at program start, when there is no application object yet
    // to support icons.
    static const QIcon icon = menuIconForSymbol(QString::fromLatin1(kMultipleMenuIconName));
    return icon;
}

} // namespace

void loadPopUpMenu(QToolButton &popUp, FontMenuTarget target)
{
    if (QMenu *menu = popUp.menu())
        loadMenu(*menu, target);
}

// The text and icon are copied once, so a later change to the item does not show on the button
// until it is selected again. A null item empties both.
void selectPopUpItem(QToolButton &popUp, QAction *item)
{
    popUp.setProperty("velloranSelectedItem", QVariant::fromValue(static_cast<QObject *>(item)));
    popUp.setText(item ? item->text() : QString());
    popUp.setIcon(item ? item->icon() : QIcon());
}

QAction *selectedPopUpItem(const QToolButton &popUp)
{
    auto *item = qobject_cast<QAction *>(popUp.property("velloranSelectedItem").value<QObject *>());
    // Only an item that still belongs to the pop-up's menu.
    return item && popUp.menu() && popUp.menu()->actions().contains(item) ? item : nullptr;
}

// Fills the family and size pop-ups anew but only updates the action pop-up, whose menu
// buildTextFontActionMenu must have made before. The family menu holds just the current family.
// The target is for the action menu alone, and an empty one would disconnect its items.
void buildTextFontFamilyMenu(QToolButton &familyPopUp, QToolButton &sizePopUp, QToolButton &actionPopUp,
                             const TextRunAttributes &attributes, const FontMenuTarget &target)
{
    QMenu &families = freshPopUpMenu(familyPopUp);
    QAction *family = families.addAction(fontFamilyTitle(attributes.font));
    selectPopUpItem(familyPopUp, family);
    buildTextFontSizeMenu(sizePopUp, attributes);
    if (QMenu *actions = actionPopUp.menu())
        updateKernMenu(*actions, attributes, target);
    loadFontStylePopUp(actionPopUp, attributes);
}

void buildTextFontSizeMenu(QToolButton &sizePopUp, const TextRunAttributes &attributes)
{
    // Text without a font is treated as having size 0.
    const FontSizeTitles sizes = fontSizeTitles(attributes.font ? attributes.font->pointSizeF() : 0.0);
    QMenu &menu = freshPopUpMenu(sizePopUp);
    for (const QString &title : sizes.titles)
        menu.addAction(title);
    // value() gives null for an index outside the list, which leaves the button blank instead of
    // failing.
    selectPopUpItem(sizePopUp, menu.actions().value(sizes.selected));
}

// The order of the items matters: loadFontStylePopUp finds them by position, separators counted.
// Regular is at 0, its separator at 1, Bold at 2, Italic at 3 and Underline at 4, so an item put
// in before these shifts them.
void buildTextFontActionMenu(QToolButton &actionPopUp, const FontMenuTarget &target)
{
    QMenu &menu = freshPopUpMenu(actionPopUp);
    addItem(menu, localized("Regular"), kFontMenuCurrentAttributesTag, "currentAttributesTextFontAction:");
    menu.addSeparator();
    addItem(menu, localized("Bold"), kFontMenuBoldTag, "boldTextFontAction:");
    addItem(menu, localized("Italic"), kFontMenuItalicTag, "italicTextFontAction:");
    addItem(menu, localized("Underline"), kFontMenuUnderlineTag, "underlineTextFontAction:");
    menu.addSeparator();
    addItem(menu, localized("Bigger"), kFontMenuBiggerTag, "biggerTextFontAction:");
    addItem(menu, localized("Smaller"), kFontMenuSmallerTag, "smallerTextFontAction:");
    menu.addSeparator();
    // The title is a placeholder until updateKernMenu finds the item by its tag and writes the
    // current kern state.
    QAction *kerning = addItem(menu, QStringLiteral("gets filled in"), kFontMenuKernStateTag, nullptr);
    auto *kernMenu = new QMenu(&menu);
    addItem(*kernMenu, localized("Default"), kFontMenuKernDefaultTag, "kernDefaultTextFontAction:")->setCheckable(true);
    addItem(*kernMenu, localized("Tighten"), kFontMenuTightenTag, "tightenTextFontAction:");
    addItem(*kernMenu, localized("Loosen"), kFontMenuLoosenTag, "loosenTextFontAction:");
    addItem(*kernMenu, localized("None"), kFontMenuKernOffTag, "kernOffTextFontAction:")->setCheckable(true);
    kerning->setMenu(kernMenu);
    menu.addSeparator();
    addItem(menu, localized("Copy Font"), 0, "copeeFontTextFontAction:");
    addItem(menu, localized("Paste Font"), 0, "pasteFontTextFontAction:");
    // Runs last, when the kern submenu is attached, so that its items are connected as well.
    loadMenu(menu, target);
}

// Sets the kern items by tag at any depth and connects the leaves anew. No kern value checks
// Default, a value of 0 checks None, and another value, such as 1.5, checks neither.
void updateKernMenu(QMenu &menu, const TextRunAttributes &attributes, const FontMenuTarget &target)
{
    const std::optional<double> kern = textKern(attributes);
    for (QAction *item : menu.actions()) {
        if (item->isSeparator())
            continue;
        switch (menuItemTag(item)) {
        case kFontMenuKernStateTag:
            setMenuItemTitle(item, kernStateTitle(attributes));
            break;
        case kFontMenuKernOffTag:
            item->setCheckable(true);
            item->setChecked(kern && *kern == 0);
            break;
        case kFontMenuKernDefaultTag:
            item->setCheckable(true);
            item->setChecked(!kern);
            break;
        default:
            break;
        }
        if (item->menu())
            updateKernMenu(*item->menu(), attributes, target);
        else
            connectTarget(item, target);
    }
}

void loadFontStylePopUp(QToolButton &actionPopUp, const TextRunAttributes &attributes)
{
    QMenu *menu = actionPopUp.menu();
    if (!menu || menu->actions().isEmpty())
        return;
    // Without a font no trait is set, so the summary takes neither bold nor italic from it;
    // underline comes from the attributes and still counts.
    const std::uint64_t traits = attributes.font ? textFontTraits(*attributes.font) : 0;
    const bool bold = (traits & kTextFontTraitBold) != 0;
    const bool italic = (traits & kTextFontTraitItalic) != 0;
    const bool underlined = attributes.underline != 0;
    const QList<QAction *> items = menu->actions();
    QAction *summary = items.at(0);
    setMenuItemTitle(summary, fontStyleSummaryTitle(bold, italic, underlined));
    summary->setEnabled(true);
    const auto setTrait = [&](int index, std::uint64_t trait) {
        // A shorter menu than the usual one is allowed: a position past its end is skipped.
        if (index >= items.size())
            return;
        const TraitItem item = fontTraitItem(attributes.font, trait);
        setMenuItemTitle(items.at(index), item.title);
        items.at(index)->setEnabled(item.enabled);
    };
    setTrait(kFontMenuBoldIndex, kTextFontTraitBold);
    setTrait(kFontMenuItalicIndex, kTextFontTraitItalic);
    if (kFontMenuUnderlineIndex < items.size()) {
        setMenuItemTitle(items.at(kFontMenuUnderlineIndex), underlineItemTitle(underlined));
        items.at(kFontMenuUnderlineIndex)->setEnabled(true);
    }
    // Selected after its title is set, because the button copies the text at this moment. The
    // first item thus serves as the caption of the whole pop-up.
    selectPopUpItem(actionPopUp, summary);
}

void buildUnderlinePopup(QToolButton &popUp, const QWidget *mainMenu, const FontMenuTarget &target)
{
    // The first tag of the pop-up is also that of the item for no line, which gets the "off"
    // title.
    buildLinePopup(popUp, mainMenu, kMainMenuUnderlineSubmenuTag, kUnderlinePopUpFirstTag, "Underline (off)", target);
}

void buildStrikePopup(QToolButton &popUp, const QWidget *mainMenu, const FontMenuTarget &target)
{
    buildLinePopup(popUp, mainMenu, kMainMenuStrikeSubmenuTag, kStrikePopUpFirstTag, "Strike (off)", target);
}

void setUnderlinePopup(QToolButton &popUp, std::int64_t styleValue)
{
    setLinePopup(popUp, kUnderlinePopUpFirstTag, styleValue);
}

void setStrikePopup(QToolButton &popUp, std::int64_t styleValue)
{
    setLinePopup(popUp, kStrikePopUpFirstTag, styleValue);
}

void buildBodyBorderStylePopup(QToolButton &popUp)
{
    QMenu &menu = freshPopUpMenu(popUp);
    // These items have no tags or actions; setBodyBorderStylePopup finds them again by their
    // titles, so both must take the titles from textBodyStyleTitle.
    for (const TextBodyStyle style : {TextBodyStyle::Normal, TextBodyStyle::Outline, TextBodyStyle::Stroke})
        addItem(menu, textBodyStyleTitle(style), 0, nullptr);
    selectPopUpItem(popUp, menu.actions().value(0));
}

// The width's value picks the style, while the field and slider show only its size. A width of
// -3.5 puts 3.5 in the field and 4 on a slider that reaches that far. The field and slider may be
// null, and the result tells whether the width is exactly 0.
bool setBodyBorderStylePopup(QToolButton &popUp, QLineEdit *widthField, QSlider *slider, double strokeWidth,
                             bool isMultiple)
{
    QMenu *menu = popUp.menu();
    const TextBodyStyle style = textBodyStyleOfStrokeWidth(strokeWidth);
    QAction *selected = nullptr;
    if (menu) {
        const QString title = textBodyStyleTitle(style);
        for (QAction *item : menu->actions()) {
            // Icons are cleared on all items, so the mark for multiple values does not stay on one
            // selected earlier.
            item->setIcon(QIcon());
            if (item->text() == title)
                selected = item;
        }
    }
    // Set before the item is selected, so that the button takes over the icon too.
    if (selected && isMultiple)
        selected->setIcon(multipleMenuIcon());
    selectPopUpItem(popUp, selected);
    // NaN and infinity become 0 here, which keeps them out of the field and out of the rounding
    // for the slider.
    const double magnitude = std::isfinite(strokeWidth) ? std::fabs(strokeWidth) : 0.0;
    if (widthField) {
        widthField->setText(compactNumberString(3, magnitude));
        QPalette palette = widthField->palette();
        // Blue text marks a width that stands for several differing values; black is set back
        // explicitly when there is just one.
        palette.setColor(QPalette::Text, isMultiple ? QColor(Qt::blue) : QColor(Qt::black));
        widthField->setPalette(palette);
    }
    // Limited to the slider's maximum before rounding, so a huge width cannot overflow the int.
    // The field still shows the full width.
    if (slider)
        slider->setValue(int(std::lround(std::min(magnitude, double(slider->maximum())))));
    return strokeWidth == 0;
}

} // namespace velloran
