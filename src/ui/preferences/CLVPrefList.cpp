/*
 * Keeps named sets of palette preferences in the user defaults and builds the menus that choose
 * among them. One key holds a flat array of entries, written here with a name, a palette class and
 * a dictionary; another holds the selected set and class. A group has no record of its own: it
 * exists as long as some entry's name carries it. Nothing is cached, so changes read the defaults
 * again and write back the whole array or dictionary. Building a menu can also write, since a
 * stale selection is corrected on the way.
 */
#include "ui/preferences/CLVPrefList.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UserDefaults.h"
#include "ui/preferences/DefaultsItems.h"

#include <QComboBox>

namespace velloran {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QString entryName(const PlistValue &entry)
{
    return entry.isDictionary() ? entry.toDictionary().value(key(kPrefSetNameKey)).toString() : QString();
}

QString entryClass(const PlistValue &entry)
{
    return entry.isDictionary() ? entry.toDictionary().value(key(kPrefSetClassKey)).toString() : QString();
}

// A damaged entry reads as having an empty name and so belongs to no group; the loops that rewrite
// the array therefore keep it.
bool entryInGroup(const PlistValue &entry, const QString &group)
{
    const std::optional<QString> of = prefSetGroupOfName(entryName(entry));
    return of && *of == group;
}

// The localised palette title of an entry's class; empty when no palette has it.
QString paletteTitleOfClass(const QString &className)
{
    const std::uint32_t code = defaultsItemFromTargetClassName(className);
    return code ? defaultsItemName(code, true) : QString();
}

// The blocker lasts to the end of the function, so a refill does not look like a choice by the
// user. A selection missing from the titles gives index -1, which shows no item.
void fillPopup(QComboBox &popup, const PrefListMenu &menu)
{
    const QSignalBlocker quiet(popup);
    popup.clear();
    popup.addItems(menu.titles);
    popup.setCurrentIndex(int(menu.titles.indexOf(menu.selected)));
}

} // namespace

QString prefSetsNoneTitle()
{
    return clvLocalizedString(QStringLiteral("None"));
}

// The group is the name without its suffix: 12 characters ending in a suffix of 5 give the first
// 7. A name that is only the suffix is refused, so a group is never empty and settledGroup can
// return an empty string for none.
std::optional<QString> prefSetGroupOfName(const QString &name)
{
    const QString suffix = key(kPrefSetNameSuffix);
    if (name.size() <= suffix.size() || !name.endsWith(suffix, Qt::CaseSensitive))
        return std::nullopt;
    return name.left(name.size() - suffix.size());
}

CLVPrefList::CLVPrefList(UserDefaults &defaults) : defaults_(defaults) {}

PlistArray CLVPrefList::entries() const
{
    // A damaged value of another kind reads as no entries; it is replaced at the next write.
    return defaults_.value(key(kPrefSetsArrayKey)).toArray();
}

void CLVPrefList::writeEntries(const PlistArray &entries)
{
    if (entries.isEmpty())
        defaults_.removeValue(key(kPrefSetsArrayKey));
    else
        defaults_.setValue(key(kPrefSetsArrayKey), PlistValue(entries));
}

std::optional<PlistDictionary> CLVPrefList::selections() const
{
    const PlistValue stored = defaults_.value(key(kPrefSetsSelectionsKey));
    if (!stored.isDictionary())
        return std::nullopt;
    return stored.toDictionary();
}

void CLVPrefList::writeSelections(const PlistDictionary &selections)
{
    if (selections.isEmpty())
        defaults_.removeValue(key(kPrefSetsSelectionsKey));
    else
        defaults_.setValue(key(kPrefSetsSelectionsKey), PlistValue(selections));
}

void CLVPrefList::addNameNoDupsToArray(const QString &name, QStringList &names)
{
    if (!names.contains(name))
        names.append(name);
}

QStringList CLVPrefList::namesOfPreferenceSets() const
{
    QStringList names;
    for (const PlistValue &entry : entries()) {
        if (const std::optional<QString> group = prefSetGroupOfName(entryName(entry)))
            addNameNoDupsToArray(*group, names);
    }
    return names;
}

QString CLVPrefList::selectedSet() const
{
    const std::optional<PlistDictionary> chosen = selections();
    return chosen ? chosen->value(key(kPrefSetSelectedKey)).toString() : QString();
}

// Clears on no name, an empty one or the localised None title, which is what setsMenu offers when
// there are no groups. The class remembered in the same dictionary is kept, and clearing with no
// dictionary stored writes nothing.
void CLVPrefList::selectSet(const std::optional<QString> &name)
{
    const bool clear = !name || name->isEmpty() || *name == prefSetsNoneTitle();
    std::optional<PlistDictionary> chosen = selections();
    if (!chosen) {
        if (!clear) {
            PlistDictionary fresh;
            fresh.insert(key(kPrefSetSelectedKey), PlistValue::string(*name));
            writeSelections(fresh);
        }
        return;
    }
    if (clear)
        chosen->remove(key(kPrefSetSelectedKey));
    else
        chosen->insert(key(kPrefSetSelectedKey), PlistValue::string(*name));
    writeSelections(*chosen);
}

void CLVPrefList::selectClass(const QString &className)
{
    PlistDictionary chosen = selections().value_or(PlistDictionary());
    chosen.insert(key(kPrefClassSelectedKey), PlistValue::string(className));
    writeSelections(chosen);
}

// Stores its fallback: with groups A and B and a selection C that is gone, A becomes the stored
// choice.
PrefListMenu CLVPrefList::setsMenu()
{
    const QStringList groups = namesOfPreferenceSets();
    if (groups.isEmpty()) {
        selectSet(std::nullopt);
        return {{prefSetsNoneTitle()}, prefSetsNoneTitle()};
    }
    QString chosen = selectedSet();
    if (!groups.contains(chosen)) {
        chosen = groups.first();
        selectSet(chosen);
    }
    return {groups, chosen};
}

// Unlike setsMenu, does not store its fallback. With groups A and B and a stored C, it clears C
// and returns A, so chosenGroupEntry finds nothing until setsMenu or selectSet stores a choice.
QString CLVPrefList::settledGroup()
{
    const QStringList groups = namesOfPreferenceSets();
    if (groups.isEmpty())
        return {};
    const QString chosen = selectedSet();
    if (groups.contains(chosen))
        return chosen;
    if (!chosen.isEmpty())
        selectSet(std::nullopt);
    return groups.first();
}

PrefListMenu CLVPrefList::classesMenu()
{
    const std::optional<PlistDictionary> chosen = selections();
    const QString remembered =
        chosen ? paletteTitleOfClass(chosen->value(key(kPrefClassSelectedKey)).toString()) : QString();
    const QString group = settledGroup();
    if (group.isEmpty())
        return {{prefSetsNoneTitle()}, prefSetsNoneTitle()};
    PrefListMenu menu;
    for (const PlistValue &entry : entries()) {
        if (!entryInGroup(entry, group))
            continue;
        const QString title = paletteTitleOfClass(entryClass(entry));
        if (!title.isEmpty())
            menu.titles.append(title);
    }
    if (!remembered.isEmpty() && menu.titles.contains(remembered))
        menu.selected = remembered;
    else if (!menu.titles.isEmpty())
        menu.selected = menu.titles.first();
    return menu;
}

void CLVPrefList::buildSetsMenu(QComboBox &popup)
{
    fillPopup(popup, setsMenu());
}

void CLVPrefList::buildClassesMenu(QComboBox &popup)
{
    fillPopup(popup, classesMenu());
}

// Replaces the entry of the same group and class by dropping it and appending the new one. Groups
// are listed by first appearance, so replacing A's only entry turns the order A, B into B, A.
void CLVPrefList::addEntry(const QString &group, const QString &className, const PlistDictionary &dictionary)
{
    if (group.isEmpty() || className.isEmpty())
        return;
    PlistArray kept;
    for (const PlistValue &entry : entries()) {
        if (!(entryInGroup(entry, group) && entryClass(entry) == className))
            kept.append(entry);
    }
    PlistDictionary added;
    added.insert(key(kPrefSetNameKey), PlistValue::string(group + key(kPrefSetNameSuffix)));
    added.insert(key(kPrefSetClassKey), PlistValue::string(className));
    added.insert(key(kPrefSetDictionaryKey), PlistValue(dictionary));
    kept.append(PlistValue(added));
    writeEntries(kept);
}

// Goes by the stored selection alone, with no fallback to the first group. A matching entry
// without a dictionary ends the search.
std::optional<PlistDictionary> CLVPrefList::chosenGroupEntry(const QString &className) const
{
    const QString group = selectedSet();
    if (group.isEmpty() || className.isEmpty())
        return std::nullopt;
    for (const PlistValue &entry : entries()) {
        if (!entryInGroup(entry, group) || entryClass(entry) != className)
            continue;
        const PlistValue dictionary = entry.toDictionary().value(key(kPrefSetDictionaryKey));
        if (!dictionary.isDictionary())
            return std::nullopt;
        return dictionary.toDictionary();
    }
    return std::nullopt;
}

// Runs only while the stored selection names an existing group, and clears that selection
// whichever group is deleted; the next setsMenu then picks the first one left.
void CLVPrefList::deleteDefaultGroup(const QString &name)
{
    const QStringList groups = namesOfPreferenceSets();
    if (groups.isEmpty() || name.isEmpty() || !groups.contains(selectedSet()))
        return;
    selectSet(std::nullopt);
    PlistArray kept;
    for (const PlistValue &entry : entries()) {
        if (!entryInGroup(entry, name))
            kept.append(entry);
    }
    writeEntries(kept);
}

// Takes the title shown in the classes menu, not a class name. Removing a group's last entry
// removes the group; its name is still stored as the selection at that point, and setsMenu
// corrects it.
void CLVPrefList::deleteFromSetTarget(const QString &title)
{
    const QString group = selectedSet();
    if (namesOfPreferenceSets().isEmpty() || title.isEmpty() || !namesOfPreferenceSets().contains(group))
        return;
    PlistArray kept;
    for (const PlistValue &entry : entries()) {
        if (!(entryInGroup(entry, group) && paletteTitleOfClass(entryClass(entry)) == title))
            kept.append(entry);
    }
    writeEntries(kept);
}

} // namespace velloran
