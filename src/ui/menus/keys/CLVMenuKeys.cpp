/*
 * Holds an ordered list of top-level menu records and leaves the work inside each tree to
 * CLVMenuRecord. A set captured from the menu bar is overlaid with the user's records into a new
 * set, which applyMenuKeys then writes back onto the menus. The overlay keeps count and order,
 * because applying pairs records with menus by index. Searches and retitles ask the top-level
 * records in that same order and stop at the first that answers.
 */
#include "ui/menus/keys/CLVMenuKeys.h"

#include "platform/PropertyList.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace velloran {

namespace {

// Whether the top-level record belongs to the menu: by the tag both carry, else by title (the
// untitled application menu is recorded under the application's name).
bool menuKeysRecordFitsMenu(const CLVMenuRecord &record, const QMenu &menu)
{
    // Tag 0 means the menu has no tag, so it cannot prove a match. Tags that differ do not rule
    // one out either; the titles decide then.
    const int tag = menuItemTag(menu.menuAction());
    if (tag != 0 && record.capturedTag() == tag)
        return true;
    const QString title = menu.title();
    // constLast() below needs a list that is not empty, so a record without a path can fit by its
    // tag alone.
    if (record.menuNames().isEmpty())
        return false;
    const QString &recorded = record.menuNames().constLast();
    return recorded == title || record.name() == title
        || (title.isEmpty() && recorded == QLatin1String(kMenuRecordApplicationName));
}

} // namespace

MenuKeysPtr CLVMenuKeys::copy() const
{
    auto copied = std::make_shared<CLVMenuKeys>();
    copied->menuRecords_.reserve(menuRecords_.size());
    for (const MenuRecordPtr &record : menuRecords_)
        copied->menuRecords_.push_back(record->copy());
    return copied;
}

MenuKeysPtr CLVMenuKeys::currentMenuKeys(const MainMenu *mainMenu)
{
    auto keys = std::make_shared<CLVMenuKeys>();
    // Without a main menu the result is an empty set, not a null pointer, so callers can use it
    // unchecked.
    if (mainMenu)
        keys->addMenuKeysWithMenu(*mainMenu);
    return keys;
}

void CLVMenuKeys::addMenuKeysWithMenu(const MainMenu &mainMenu)
{
    for (const QMenu *menu : mainMenu.topLevelMenus()) {
        // A menu that yields no record is skipped, so positions in the list count records, not
        // menus.
        if (MenuRecordPtr record = CLVMenuRecord::menuRecordWithMenuItem(menu->menuAction(), nullptr))
            menuRecords_.push_back(std::move(record));
    }
}

MenuKeysPtr CLVMenuKeys::overloadWithMenuKeys(const CLVMenuKeys *userKeys) const
{
    // The static empty list gives the reference something lasting to bind to when there is no user
    // set; each record is then overlaid with nothing.
    static const MenuRecordList noUserRecords;
    const MenuRecordList &userRecords = userKeys ? userKeys->menuRecords_ : noUserRecords;
    auto overloaded = std::make_shared<CLVMenuKeys>();
    overloaded->menuRecords_.reserve(menuRecords_.size());
    for (const MenuRecordPtr &record : menuRecords_)
        overloaded->menuRecords_.push_back(record->menuRecordOverloadeWithMenuRecords(userRecords));
    return overloaded;
}

void CLVMenuKeys::applyMenuKeys(MainMenu &mainMenu) const
{
    const std::vector<QMenu *> &menus = mainMenu.topLevelMenus();
    // With nine menus and eight records only the first eight pairs are looked at, so neither list
    // is read past its end.
    const std::size_t common = std::min(menus.size(), menuRecords_.size());
    for (std::size_t index = 0; index < common; ++index) {
        // The index alone does not prove the pair: a menu added, moved or skipped at capture
        // shifts those after it, and Edit's titles must not land on File.
        if (menuKeysRecordFitsMenu(*menuRecords_[index], *menus[index]))
            menuRecords_[index]->applyToMenuItem(menus[index]->menuAction());
    }
}

MenuRecordPtr CLVMenuKeys::menuRecordMatchingMenuRecord(const CLVMenuRecord &record) const
{
    for (const MenuRecordPtr &top : menuRecords_) {
        if (MenuRecordPtr found = CLVMenuRecord::menuRecordMatchingMenuRecord(top, record))
            return found;
    }
    return nullptr;
}

MenuRecordPtr CLVMenuKeys::menuRecordMatchingCommandKeysWithMenuRecord(const CLVMenuRecord &record) const
{
    for (const MenuRecordPtr &top : menuRecords_) {
        if (MenuRecordPtr found = CLVMenuRecord::menuRecordMatchingCommandKeysWithMenuRecord(top, record))
            return found;
    }
    return nullptr;
}

void CLVMenuKeys::removeMenuRecord(const MenuRecordPtr &record)
{
    // Compares the shared pointers, not the paths, and looks only at the top level, which is
    // enough for the flat user set. A record that is not found leaves the set as it was.
    const auto found = std::find(menuRecords_.begin(), menuRecords_.end(), record);
    if (found != menuRecords_.end())
        menuRecords_.erase(found);
}

bool CLVMenuKeys::setAndRecordMenuItem(const QAction *item, const QString &newTitle, const QAction *parentItem,
                                       QStringList *oldPath)
{
    for (const MenuRecordPtr &record : menuRecords_) {
        if (record->setAndRecordMenuItem(item, newTitle, parentItem, oldPath))
            return true;
    }
    return false;
}

PlistDictionary CLVMenuKeys::propertyListRepresentation() const
{
    PlistArray records;
    records.reserve(Index(menuRecords_.size()));
    for (const MenuRecordPtr &record : menuRecords_)
        records.append(record->propertyListRepresentation());
    PlistDictionary dictionary;
    dictionary.insert(QLatin1String(kMenuKeysRecordsKey), records);
    return dictionary;
}

void CLVMenuKeys::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    const PlistValue &records = dictionary.value(QString::fromLatin1(kMenuKeysRecordsKey));
    // A missing entry and one of the wrong type end alike, with nothing added.
    if (!records.isArray())
        return;
    for (const PlistValue &element : records.toArray()) {
        // Anything but a record's dictionary says nothing about an item.
        if (!element.isDictionary())
            continue;
        auto record = std::make_shared<CLVMenuRecord>();
        record->loadPropertyListRepresentation(element.toDictionary());
        // Loading appends and does not clear first: a set of two records that reads an array of
        // three dictionaries and a string ends with five. Callers who want just the stored records
        // start from a new set.
        menuRecords_.push_back(std::move(record));
    }
}

} // namespace velloran
