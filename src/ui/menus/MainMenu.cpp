/*
 * Builds the menus from a JSON resource and ties them to the responder chain. The reader turns
 * nested objects into menus and items and stops at the first error, in which case the caller gets
 * no menu at all. Once the whole tree is read, adoption connects the showing of menus and the
 * triggering of items to this object. From then on a menu is updated, adopted again and validated
 * each time it is about to show, and a chosen item sends its action along the chain.
 */
#include "ui/menus/MainMenu.h"

#include "foundation/LocalizedStrings.h"
#include "platform/Bundle.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MenuDelegate.h"
#include "ui/responder/ResponderChain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>

namespace velloran {

namespace {

// Set on a menu or item when it is connected, or beforehand to keep it from being connected. It is
// what lets adoption run repeatedly over the same menu.
constexpr char kMainMenuAdoptedProperty[] = "velloranMainMenuAdopted";
constexpr char kMainMenuResourceName[] = "MainMenu.json";
// The resource is small; anything much larger is not ours.
constexpr qint64 kMainMenuResourceMaximumBytes = 4 * 1024 * 1024;

// One reader serves all the top-level menus. A method that returns false has left its reason in
// the error text, and callers pass the false upwards without adding to it.
class MainMenuReader {
public:
    QString error;

    // Fills the menu from a list, calling itself through readItem for submenus. A top-level menu's
    // items are read at depth 1, those of a submenu in it at 2. A missing list leaves the menu
    // empty, but an explicit null is an error. The depth limit bounds the recursion.
    bool readItems(QMenu *menu, const QJsonValue &items, int depth, const QString &where)
    {
        if (items.isUndefined())
            return true;
        if (!items.isArray())
            return fail(where + QStringLiteral(": \"items\" is not a list"));
        if (depth > MainMenu::kMaximumDepth)
            return fail(where + QStringLiteral(": submenus nested too deeply"));
        const QJsonArray list = items.toArray();
        for (qsizetype index = 0; index < list.size(); ++index) {
            // Positions count from 1 and accumulate, so an error in the first entry of the second
            // menu's third item reads "menu 2 item 3 item 1".
            const QString itemWhere = where + QStringLiteral(" item %1").arg(index + 1);
            if (!list.at(index).isObject())
                return fail(itemWhere + QStringLiteral(": not an object"));
            if (!readItem(menu, list.at(index).toObject(), depth, itemWhere))
                return false;
        }
        return true;
    }

    // Reads what menus and items share. The title is required and is localized here; a missing tag
    // becomes 0.
    bool readHeader(const QJsonObject &object, const QString &where, QString *title, int *tag)
    {
        const QJsonValue titleValue = object.value(QStringLiteral("title"));
        if (!titleValue.isString())
            return fail(where + QStringLiteral(": no title"));
        *title = clvLocalizedString(titleValue.toString());
        const QJsonValue tagValue = object.value(QStringLiteral("tag"));
        if (tagValue.isUndefined()) {
            *tag = 0;
            return true;
        }
        const double number = tagValue.toDouble(-1);
        // The range is tested before the cast, so the conversion to an integer cannot overflow. A
        // tag of 2.5 casts to 2, differs and is refused; 7.0 passes.
        if (!tagValue.isDouble() || number < 0 || number > 2147483647.0 || number != double(qint64(number)))
            return fail(where + QStringLiteral(": the tag is not a whole number from 0 to 2147483647"));
        *tag = int(number);
        return true;
    }

private:
    bool fail(const QString &reason)
    {
        if (error.isEmpty())
            error = reason;
        return false;
    }

    bool readItem(QMenu *menu, const QJsonObject &object, int depth, const QString &where)
    {
        // A separator returns early, so a title, action or submenu given beside it is ignored.
        if (object.value(QStringLiteral("separator")).toBool()) {
            // A tagged separator marks where items built at run time go (the library menu's
            // sections lie between such markers).
            QAction *separator = menu->addSeparator();
            const QJsonValue tagValue = object.value(QStringLiteral("tag"));
            if (!tagValue.isUndefined()) {
                const double number = tagValue.toDouble(-1);
                if (!tagValue.isDouble() || number < 0 || number > 2147483647.0 || number != double(qint64(number)))
                    return fail(where + QStringLiteral(": the tag is not a whole number from 0 to 2147483647"));
                setMenuItemTag(separator, int(number));
            }
            return true;
        }
        QString title;
        int tag = 0;
        if (!readHeader(object, where, &title, &tag))
            return false;
        const QJsonValue items = object.value(QStringLiteral("items"));
        QAction *item = nullptr;
        // The presence of the list decides, not its content: an empty one still makes a submenu.
        // The submenu's own action then takes the tag and fields just as a plain item would.
        if (!items.isUndefined()) {
            QMenu *submenu = menu->addMenu(menuTitleText(title));
            item = submenu->menuAction();
            if (!readItems(submenu, items, depth + 1, where))
                return false;
        } else {
            item = menu->addAction(menuTitleText(title));
        }
        setMenuItemTag(item, tag);
        return readFields(item, object, where);
    }

    bool readFields(QAction *item, const QJsonObject &object, const QString &where)
    {
        const QJsonValue action = object.value(QStringLiteral("action"));
        if (!action.isUndefined() && !action.isString())
            return fail(where + QStringLiteral(": the action is not text"));
        // A missing action is stored as empty text, which validateItem and sendItemAction take as
        // having none.
        setMenuItemAction(item, action.toString());

        const QJsonValue key = object.value(QStringLiteral("key"));
        const QJsonValue mask = object.value(QStringLiteral("mask"));
        if (!key.isUndefined() && !key.isString())
            return fail(where + QStringLiteral(": the key is not text"));
        if (!mask.isUndefined() && (!mask.isDouble() || mask.toDouble() < 0 || mask.toDouble() > 4294967295.0))
            return fail(where + QStringLiteral(": the mask is not a flag set"));
        // The mask counts only beside a key that is not empty. A key without a mask gets the
        // command mask, while an explicit 0 means no modifiers.
        if (!key.toString().isEmpty()) {
            const std::uint32_t flags = mask.isUndefined() ? kMenuKeyCommandMask : std::uint32_t(mask.toDouble());
            setMenuItemKeyEquivalent(item, {key.toString(), flags});
        }

        const QJsonValue image = object.value(QStringLiteral("image"));
        if (image.isString())
            setMenuItemImageName(item, image.toString());

        // A state that is missing or not text reads as empty and leaves the item as it is, like
        // "off".
        const QString state = object.value(QStringLiteral("state")).toString();
        if (state == QLatin1String("on"))
            setMenuItemState(item, MenuItemState::On);
        else if (state == QLatin1String("mixed"))
            setMenuItemState(item, MenuItemState::Mixed);
        else if (!state.isEmpty() && state != QLatin1String("off"))
            return fail(where + QStringLiteral(": the state is none of on, off and mixed"));

        const QJsonValue enabled = object.value(QStringLiteral("enabled"));
        // Holds for good only on items without an action; the others get their state from the
        // chain each time their menu is about to show.
        if (enabled.isBool())
            item->setEnabled(enabled.toBool());
        return true;
    }
};

} // namespace

MainMenu::MainMenu() = default;

MainMenu::~MainMenu() = default;

// The error pointer may be null, and is written only on failure.
std::unique_ptr<MainMenu> MainMenu::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    QString reason;
    if (parseError.error != QJsonParseError::NoError)
        reason = QStringLiteral("not JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset);
    else if (!document.isObject() || !document.object().value(QStringLiteral("menus")).isArray())
        reason = QStringLiteral("no list of menus");
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return nullptr;
    }

    std::unique_ptr<MainMenu> mainMenu(new MainMenu);
    MainMenuReader reader;
    const QJsonArray menus = document.object().value(QStringLiteral("menus")).toArray();
    for (qsizetype index = 0; index < menus.size() && reader.error.isEmpty(); ++index) {
        const QString where = QStringLiteral("menu %1").arg(index + 1);
        if (!menus.at(index).isObject()) {
            reader.error = where + QStringLiteral(": not an object");
            break;
        }
        const QJsonObject object = menus.at(index).toObject();
        QString title;
        int tag = 0;
        if (!reader.readHeader(object, where, &title, &tag))
            break;
        // Owned locally until it has been read whole, so leaving the loop early deletes the partly
        // filled menu and its submenus.
        auto menu = std::make_unique<QMenu>(title);
        setMenuItemTag(menu->menuAction(), tag);
        if (!reader.readItems(menu.get(), object.value(QStringLiteral("items")), 1, where))
            break;
        // The plain pointer is taken before the move, which empties the local owner.
        mainMenu->topLevelMenus_.push_back(menu.get());
        mainMenu->ownedMenus_.push_back(std::move(menu));
    }
    if (!reader.error.isEmpty()) {
        if (error)
            *error = reader.error;
        return nullptr;
    }
    // Adoption waits until every menu has been read, so a failed read leaves no connections
    // behind.
    for (QMenu *menu : mainMenu->topLevelMenus_)
        mainMenu->adoptMenu(menu);
    return mainMenu;
}

std::unique_ptr<MainMenu> MainMenu::fromBundle(QString *error)
{
    QFile file(QDir(Bundle::main().resourcesPath()).filePath(QLatin1String(kMainMenuResourceName)));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return nullptr;
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > kMainMenuResourceMaximumBytes) {
        if (error)
            *error = QStringLiteral("%1 is too large").arg(file.fileName());
        return nullptr;
    }
    return fromJson(file.readAll(), error);
}

void MainMenu::setResponderChain(const ResponderChain *chain)
{
    chain_ = chain;
}

const ResponderChain &MainMenu::responderChain() const
{
    // Looked up at each use, so a chain set later also serves items already connected. The chain
    // is not owned and must live as long as it is set here.
    return chain_ ? *chain_ : ResponderChain::shared();
}

namespace {

// Tests the menu's direct items before entering any submenu, so with duplicate tags a direct item
// wins over a nested one.
QAction *mainMenuItemWithTagIn(const QMenu *menu, int tag)
{
    for (QAction *item : menu->actions()) {
        if (menuItemTag(item) == tag)
            return item;
    }
    for (QAction *item : menu->actions()) {
        if (const QMenu *submenu = item->menu()) {
            if (QAction *found = mainMenuItemWithTagIn(submenu, tag))
                return found;
        }
    }
    return nullptr;
}

} // namespace

// Top-level titles come before all items, then the menus are searched in order. Items read without
// a tag carry 0, so 0 identifies nothing in particular.
QAction *MainMenu::itemWithTag(int tag) const
{
    for (QMenu *menu : topLevelMenus_) {
        if (menuItemTag(menu->menuAction()) == tag)
            return menu->menuAction();
    }
    for (QMenu *menu : topLevelMenus_) {
        if (QAction *found = mainMenuItemWithTagIn(menu, tag))
            return found;
    }
    return nullptr;
}

void MainMenu::installInto(QMenuBar *bar) const
{
    if (!bar)
        return;
    // The bar does not take ownership: the menus still belong to this object and leave the bar
    // when it is destroyed.
    for (QMenu *menu : topLevelMenus_)
        bar->addMenu(menu);
}

// Marks the menu, its items and its submenus as adopted without connecting them, so their triggers
// send nothing through this object. It must run before adoption, since it undoes no connection,
// and again for items added later, which carry no mark.
void MainMenu::keepOwnActions(QMenu *menu)
{
    if (!menu)
        return;
    menu->setProperty(kMainMenuAdoptedProperty, true);
    for (QAction *item : menu->actions()) {
        item->setProperty(kMainMenuAdoptedProperty, true);
        // A menu that lists its own action would otherwise recurse without end.
        if (item->menu() && item->menu() != menu)
            keepOwnActions(item->menu());
    }
}

void MainMenu::adoptMenu(QMenu *menu)
{
    if (!menu)
        return;
    if (!menu->property(kMainMenuAdoptedProperty).toBool()) {
        menu->setProperty(kMainMenuAdoptedProperty, true);
        // An item that cannot act says why in its own tool tip; items without one show none.
        menu->setToolTipsVisible(true);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { prepareMenuForShowing(menu); });
    }
    // Walked even when the menu is already adopted, so that items added since the last time get
    // connected.
    for (QAction *item : menu->actions()) {
        if (QMenu *submenu = item->menu())
            adoptMenu(submenu);
        else if (!item->isSeparator())
            adoptItem(item);
    }
}

void MainMenu::adoptItem(QAction *item)
{
    // A second connection would send the action twice for one choice.
    if (!item || item->property(kMainMenuAdoptedProperty).toBool())
        return;
    item->setProperty(kMainMenuAdoptedProperty, true);
    connect(item, &QAction::triggered, this, [this, item] { sendItemAction(item); });
}

// The order matters: the delegate changes the items, adoption connects the new ones, and
// validation then covers them all. Items of submenus wait until their own menu shows.
void MainMenu::prepareMenuForShowing(QMenu *menu)
{
    if (!menu)
        return;
    if (MenuDelegate *delegate = menuDelegate(menu))
        delegate->menuNeedsUpdate(menu);
    // The delegate may have filled the menu with new items or submenus.
    adoptMenu(menu);
    for (QAction *item : menu->actions())
        validateItem(item);
}

// Answers whether the item is enabled. Separators, submenu titles and items without an action keep
// their state and the chain is not asked; a null item answers false.
bool MainMenu::validateItem(QAction *item)
{
    if (!item || item->isSeparator() || item->menu() || menuItemAction(item).isEmpty())
        return item && item->isEnabled();
    const bool enabled = responderChain().validateMenuItem(item);
    if (item->isEnabled() != enabled)
        item->setEnabled(enabled);
    return enabled;
}

// Returns the chain's answer, or false without asking it when there is no item or no action.
bool MainMenu::sendItemAction(QAction *item)
{
    if (!item)
        return false;
    const QString action = menuItemAction(item);
    if (action.isEmpty())
        return false;
    return responderChain().sendAction(action, item);
}

} // namespace velloran
