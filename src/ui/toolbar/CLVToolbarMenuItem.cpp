/*
 * Turns a list of plain command items into one item with a pop-down button and a menu form that
 * lists the same commands by name. The factory creates the item and then fills both menus, giving
 * paired entries the same target, action and tag, before the button becomes the item's view. Later
 * choices live on the button's face entry, and the reported selection is read from there, so the
 * item keeps no second copy that could drift.
 */
#include "ui/toolbar/CLVToolbarMenuItem.h"

#include "ui/toolbar/CLVToolbarPopdown.h"
#include "ui/toolbar/ToolbarCatalogue.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/ToolbarMenuEntry.h"

#include <QMenu>

namespace velloran {

CLVToolbarMenuItem::CLVToolbarMenuItem(const QString &identifier, QObject *parent)
    : CLVToolbarItem(identifier, parent)
{
}

CLVToolbarMenuItem::CLVToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host)
    : CLVToolbarItem(identifier), host_(host)
{
}

CLVToolbarMenuItem::~CLVToolbarMenuItem() = default;

// A failed build gives null rather than an item without a button, so callers must test the result.
std::unique_ptr<CLVToolbarMenuItem> CLVToolbarMenuItem::makeWithItems(const QString &identifier, const ToolbarItemList &items,
                                                                      const QString &label, const QString &paletteLabel,
                                                                      const QString &toolTip, ToolbarChoiceHost *host)
{
    std::unique_ptr<CLVToolbarMenuItem> item(new CLVToolbarMenuItem(identifier, host));
    if (!item->buildFromItems(items, label, paletteLabel, toolTip))
        return nullptr;
    return item;
}

CLVToolbarItem *CLVToolbarMenuItem::itemWithIdentifier(const QString &identifier, const ToolbarItemList &items)
{
    if (items.empty())
        return nullptr;
    // An empty identifier returns the front pointer as it stands, while the search below skips
    // null elements.
    if (identifier.isEmpty())
        return items.front().get();
    for (const auto &item : items) {
        if (item && item->itemIdentifier() == identifier)
            return item.get();
    }
    return nullptr;
}

// Called while the button is being built, after construction; a call from this class's constructor
// would not reach a subclass's version.
CLVToolbarPopdown *CLVToolbarMenuItem::thePopdownButton(ToolbarChoiceHost *host)
{
    return new CLVToolbarPopdown(this, host);
}

// Keeps the stored button and the item's view the same object; setting the view alone would leave
// popupButton_ behind.
void CLVToolbarMenuItem::setPopupButton(CLVToolbarPopdown *button)
{
    popupButton_ = button;
    setView(button);
}

// The elements must not be null, as the loop reads each one. The empty test comes before anything
// is created, and it also guarantees that there is a first entry for the face.
bool CLVToolbarMenuItem::buildFromItems(const ToolbarItemList &items, const QString &label, const QString &paletteLabel,
                                        const QString &toolTip)
{
    if (items.empty())
        return false;
    // The choice to restore: the first remembered string, when the window remembers one.
    QString restore;
    if (ToolbarChoiceHost *host = host_.get()) {
        const QStringList remembered = host->initialSelectedToolBarIdentifiersForToolBarItem(itemIdentifier());
        if (!remembered.isEmpty())
            restore = remembered.front();
    }
    CLVToolbarPopdown *button = thePopdownButton(host_.get());
    QMenu *buttonMenu = button->popdownMenu();
    auto *menuForm = new QAction(label);
    auto *formMenu = new QMenu;
    const ToolbarMenuEntry *first = nullptr;
    const ToolbarMenuEntry *restored = nullptr;
    for (const auto &command : items) {
        // Button entries show the image, with the label as tool tip; the menu form's entries show
        // the label as text.
        auto *entry = new ToolbarMenuEntry(buttonMenu);
        entry->setIcon(command->image());
        entry->setToolTip(command->label());
        entry->setCommand(command->target(), command->actionName(), command->tag());
        buttonMenu->addAction(entry);
        if (!first)
            first = entry;
        // With several of the same tag, the last wins.
        if (!restore.isEmpty() && CLVToolbarPopdown::identifierForMenuItem(*entry) == restore)
            restored = entry;
        auto *formEntry = new ToolbarMenuEntry(command->label(), formMenu);
        formEntry->setCommand(command->target(), command->actionName(), command->tag());
        formMenu->addAction(formEntry);
        // Performs the command with this item as sender. The face keeps its earlier command on
        // this path, since the pop-down's recording step is not part of it.
        QObject::connect(formEntry, &QAction::triggered, this, [this, formEntry] { formEntry->performCommand(this); });
    }
    // A remembered choice shows on the face, but a click opens the choices until the user picks
    // one in this window: repeating a command chosen in another session, which with nothing
    // selected only changes the style of new graphics, would look like a click that did nothing.
    button->setActionItem(restored ? *restored : *first);
    button->setFaceChosen(false);
    menuForm->setToolTip(toolTip);
    menuForm->setMenu(formMenu);
    // The menu was made without a parent, so this hands it to the button. The flags are passed
    // along because setParent without them would clear the window type and the menu would no
    // longer open as a popup.
    formMenu->setParent(button, formMenu->windowFlags());
    setMenuFormRepresentation(menuForm);
    setLabel(label);
    setPaletteLabel(paletteLabel);
    setToolTip(toolTip);
    setTag(kToolbarMenuItemTag);
    button->setText(label);
    button->setToolTip(toolTip);
    setPopupButton(button);
    return true;
}

// The face takes over the tag of the command it stands for, so a chosen command with tag 12 is
// reported as "12", the form buildFromItems compares when restoring.
QStringList CLVToolbarMenuItem::clvSelectedItemTags() const
{
    if (!popupButton_)
        return {};
    const ToolbarMenuEntry *face = popupButton_->faceEntry();
    if (!face)
        return {};
    return {CLVToolbarPopdown::identifierForMenuItem(*face)};
}

} // namespace velloran
