/*
 * Holds one menu entry as a record identified by its path of titles, and lays the user's changes
 * over the factory's. Factory records form a tree, while user records are matched as one flat
 * list, so the overlay walks the tree and looks each path up in that list. Overloading builds a
 * new merged tree; reloading refreshes an existing one in place, factory values first and user
 * values on top. Both go through applyChangesFromRecord, which moves the title and key but never
 * the path. The property list methods write and read single records, without their children.
 */
#include "ui/menus/keys/CLVMenuRecord.h"

#include "platform/PropertyList.h"
#include "ui/context/MenuKeyEquivalents.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr char kMenuRecordNamesKey[] = "MenuNames";
constexpr char kMenuRecordCommandKey[] = "CommandKey";
constexpr char kMenuRecordUserTitleKey[] = "UserMenuString";

struct MenuRecordFlagKey {
    const char *key;
    std::uint64_t mask;
};
// Saving and loading both walk this table, so a mask bit without a row here does not survive a
// save and load.
constexpr MenuRecordFlagKey kMenuRecordFlagKeys[] = {
    {"Control", kMenuRecordControlMask},     {"Alternate", kMenuRecordAlternateMask},
    {"Command", kMenuRecordCommandMask},     {"NumericPad", kMenuRecordNumericPadMask},
    {"HelpKey", kMenuRecordHelpMask},        {"FunctionKey", kMenuRecordFunctionMask},
};

bool menuRecordKeyHasLetter(const QString &key)
{
    return std::any_of(key.cbegin(), key.cend(), [](QChar c) { return c.isLetter(); });
}

bool menuRecordKeyHasCapital(const QString &key)
{
    return std::any_of(key.cbegin(), key.cend(), [](QChar c) { return c.isUpper(); });
}

// None for a missing or empty title, or one equal to the path's last title: such a title says
// nothing the path does not.
std::optional<QString> menuRecordUserTitleFrom(const std::optional<QString> &title, const QStringList &path)
{
    // constLast needs a non-empty list, hence the check on the path first; with an empty path any
    // non-empty title is kept.
    if (!title || title->isEmpty() || (!path.isEmpty() && *title == path.constLast()))
        return std::nullopt;
    return title;
}

} // namespace

// Copies the whole subtree, so changing a record of the result leaves the original tree alone.
MenuRecordPtr CLVMenuRecord::copy() const
{
    MenuRecordPtr copied = flatCopy();
    copied->children_.reserve(children_.size());
    for (const MenuRecordPtr &child : children_)
        copied->children_.push_back(child->copy());
    return copied;
}

// Leaves the children out, for callers that want a single record or fill in the children
// themselves.
MenuRecordPtr CLVMenuRecord::flatCopy() const
{
    auto copied = std::make_shared<CLVMenuRecord>();
    copied->menuNames_ = menuNames_;
    copied->commandChar_ = commandChar_;
    copied->commandKeyMask_ = commandKeyMask_;
    copied->menuName_ = menuName_;
    copied->changeAllowed_ = changeAllowed_;
    copied->capturedTag_ = capturedTag_;
    return copied;
}

QString CLVMenuRecord::name() const
{
    if (menuName_ && !menuName_->isEmpty())
        return *menuName_;
    return menuNames_.isEmpty() ? QString() : menuNames_.constLast();
}

// The path alone decides: a record with a new title or key still matches its factory counterpart.
bool CLVMenuRecord::menuRecordMatchesMenuRecord(const CLVMenuRecord &other) const
{
    return menuNames_ == other.menuNames_;
}

// Looks through the given list only, not into children; the first match wins when a path occurs
// twice.
MenuRecordPtr CLVMenuRecord::matchingMenuRecordWithMenuRecords(const CLVMenuRecord &record, const MenuRecordList &records)
{
    for (const MenuRecordPtr &candidate : records) {
        if (candidate && candidate->menuRecordMatchesMenuRecord(record))
            return candidate;
    }
    return nullptr;
}

// Searches depth first, the record itself before its children. It takes the shared pointer so that
// it can hand the record itself back as an owner.
MenuRecordPtr CLVMenuRecord::menuRecordMatchingMenuRecord(const MenuRecordPtr &self, const CLVMenuRecord &record)
{
    if (!self)
        return nullptr;
    if (self->menuRecordMatchesMenuRecord(record))
        return self;
    for (const MenuRecordPtr &child : self->children_) {
        if (MenuRecordPtr found = menuRecordMatchingMenuRecord(child, record))
            return found;
    }
    return nullptr;
}

bool CLVMenuRecord::commandKeyPresent() const
{
    return commandKeyMask_ != 0 && hasKeyEquivalent();
}

MenuRecordPtr CLVMenuRecord::menuRecordMatchingCommandKeysWithMenuRecord(const MenuRecordPtr &self,
                                                                       const CLVMenuRecord &record)
{
    // A key without modifiers conflicts with nothing. This check also comes before the dereference
    // of the searched record's key below.
    if (!self || !record.commandKeyPresent())
        return nullptr;
    // A record with children is never the answer itself; only the leaves below it are compared.
    if (self->hasChildren()) {
        for (const MenuRecordPtr &child : self->children_) {
            if (MenuRecordPtr found = menuRecordMatchingCommandKeysWithMenuRecord(child, record))
                return found;
        }
        return nullptr;
    }
    // The record with the same path is passed over, or a command would be reported as conflicting
    // with itself.
    if (self->hasKeyEquivalent() && !self->menuRecordMatchesMenuRecord(record)
        && self->commandKeyMask_ == record.commandKeyMask_ && *self->commandChar_ == *record.commandChar_)
        return self;
    return nullptr;
}

void CLVMenuRecord::applyChangesFromRecord(const CLVMenuRecord &source)
{
    // The title is compared with this record's own path: for File, Save a source title "Save"
    // leaves none, while "Store" is kept. The key is taken over even when the source has none,
    // which is how a user record removes a factory key.
    menuName_ = menuRecordUserTitleFrom(source.menuName_, menuNames_);
    commandChar_ = source.commandChar_;
    commandKeyMask_ = source.commandKeyMask_;
}

bool CLVMenuRecord::anyDifferenceWithRecord(const CLVMenuRecord &other) const
{
    return commandChar_ != other.commandChar_ || menuName_ != other.menuName_ || commandKeyMask_ != other.commandKeyMask_;
}

MenuRecordPtr CLVMenuRecord::menuRecordOverloadeWithMenuRecords(const MenuRecordList &userRecords) const
{
    // A record that may not be changed is copied with its subtree, so user records for paths below
    // it have no effect here.
    if (!changeAllowed_)
        return copy();
    // A match ends the descent: the children are copied without looking for user records of their
    // own.
    if (MenuRecordPtr user = matchingMenuRecordWithMenuRecords(*this, userRecords)) {
        MenuRecordPtr overloaded = copy();
        overloaded->applyChangesFromRecord(*user);
        return overloaded;
    }
    // Flat, because the loop adds the overloaded children; a full copy would leave each child in
    // twice.
    MenuRecordPtr overloaded = flatCopy();
    overloaded->children_.reserve(children_.size());
    for (const MenuRecordPtr &child : children_)
        overloaded->children_.push_back(child->menuRecordOverloadeWithMenuRecords(userRecords));
    return overloaded;
}

void CLVMenuRecord::reloadWithMaster(const MenuRecordList &masterRecords, const MenuRecordList *userRecords)
{
    if (!changeAllowed_)
        return;
    // The factory values go in first, so a change the user has dropped falls back to them.
    const MenuRecordPtr master = matchingMenuRecordWithMenuRecords(*this, masterRecords);
    if (master)
        applyChangesFromRecord(*master);
    if (userRecords) {
        if (MenuRecordPtr user = matchingMenuRecordWithMenuRecords(*this, *userRecords))
            applyChangesFromRecord(*user);
    }
    // Without the master's counterpart there is nothing sure to lay over the children.
    if (!master || !hasChildren() || master->children_.size() != children_.size())
        return;
    // The master list narrows to the matching children, since the lookup sees one level only; the
    // user list is flat and goes down whole.
    for (const MenuRecordPtr &child : children_)
        child->reloadWithMaster(master->children_, userRecords);
}

QString CLVMenuRecord::fullPathDisplayString() const
{
    // File, Save gives ":File:Save:", and an empty path gives ":".
    QString display = QStringLiteral(":");
    for (const QString &title : menuNames_)
        display += title + QLatin1Char(':');
    return display;
}

QString CLVMenuRecord::checkForFunctionKeysWithString(const QString &text)
{
    if (text.isEmpty())
        return text;
    const char16_t first = text.at(0).unicode();
    // Maps the code to its number: 0xF708 - 0xF703 = 5 gives "F5", and the range runs from F1 to
    // F35. Only the first character is examined.
    if (first >= 0xF704 && first <= 0xF726)
        return QStringLiteral("F%1").arg(int(first) - 0xF703);
    return text;
}

// An empty string means the record has no key; none means it has one that cannot be shown as text.
std::optional<QString> CLVMenuRecord::commandKeyDisplayString() const
{
    if (!hasKeyEquivalent())
        return QString();
    const QString &key = *commandChar_;
    if (commandKeyMask_ == 0)
        return checkForFunctionKeysWithString(key);
    // Shown as the menus show the key on this desktop ("Ctrl+Shift+S"), from the same shortcut.
    constexpr std::uint64_t shownModifiers = kMenuRecordCommandMask | kMenuRecordAlternateMask | kMenuRecordControlMask;
    // With only other mask bits set, such as the numeric pad's, "5" gives none, while a capital
    // "S" goes on to the shortcut.
    if ((commandKeyMask_ & shownModifiers) == 0 && !(menuRecordKeyHasLetter(key) && menuRecordKeyHasCapital(key)))
        return std::nullopt;
    const QKeySequence shortcut = keySequenceForKeyEquivalent({key, std::uint32_t(commandKeyMask_)});
    const QString text = shortcut.toString(QKeySequence::NativeText);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

PlistDictionary CLVMenuRecord::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    if (!menuNames_.isEmpty()) {
        PlistArray names;
        names.reserve(menuNames_.size());
        for (const QString &title : menuNames_)
            names.append(PlistValue::string(title));
        dictionary.insert(QLatin1String(kMenuRecordNamesKey), names);
    }
    if (hasKeyEquivalent())
        dictionary.insert(QLatin1String(kMenuRecordCommandKey), PlistValue::string(*commandChar_));
    for (const MenuRecordFlagKey &flag : kMenuRecordFlagKeys) {
        if (commandKeyMask_ & flag.mask)
            dictionary.insert(QLatin1String(flag.key), PlistValue::string(QStringLiteral("YES")));
    }
    // A title equal to the path's last is left out, as it would say nothing new on loading.
    if (menuName_ && !menuNames_.isEmpty() && *menuName_ != menuNames_.constLast())
        dictionary.insert(QLatin1String(kMenuRecordUserTitleKey), PlistValue::string(*menuName_));
    return dictionary;
}

// Names, key and title keep their earlier values when their entry is missing or of another type;
// only the mask is always reset. A record that already holds values can therefore end up with a
// mixture.
void CLVMenuRecord::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    const PlistValue &names = dictionary.value(QString::fromLatin1(kMenuRecordNamesKey));
    if (names.isArray()) {
        QStringList path;
        for (const PlistValue &title : names.toArray())
            path.append(title.toString());
        menuNames_ = path;
    }
    const PlistValue &key = dictionary.value(QString::fromLatin1(kMenuRecordCommandKey));
    if (key.isString())
        commandChar_ = key.toString();
    // A flag is set by its key's presence alone: older files wrote other values than "YES".
    commandKeyMask_ = 0;
    for (const MenuRecordFlagKey &flag : kMenuRecordFlagKeys) {
        if (dictionary.contains(QString::fromLatin1(flag.key)))
            commandKeyMask_ |= flag.mask;
    }
    const PlistValue &title = dictionary.value(QString::fromLatin1(kMenuRecordUserTitleKey));
    if (title.isString())
        menuName_ = title.toString();
}

} // namespace velloran
