// One menu item as the user's key equivalents see it: the item's path of titles from its
// top-level menu down to it, its key equivalent and modifier mask, the title the user gave it,
// the records of its submenu, and whether the user may change it at all.
//
// Records are identified by their path, never by object: the master set captured from the menu
// bar, the user's flat list of changes and the merged set laid over the menu bar are separate
// trees whose records find each other by path. A record's path is the titles as they were when
// it was captured (program retitles move it along, see setAndRecordMenuItem); the user's own
// title is kept apart, so that the path still finds the item after the user renames it.
//
// Records are shared (std::shared_ptr): the panel, the change sheet and a pending "OK to
// Replace" question keep the records they work on alive while a load or reset swaps the sets.
//
// The stored form of a record: "MenuNames" (the path), "CommandKey", one "YES" entry per
// modifier flag ("Control", "Alternate", "Command", "NumericPad", "HelpKey", "FunctionKey") and
// "UserMenuString" when the user's title differs from the path's last title. Children are not
// stored. Reading treats a flag key as set whatever its value.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace velloran {

class PlistDictionary;
class CLVMenuRecord;

using MenuRecordPtr = std::shared_ptr<CLVMenuRecord>;
using MenuRecordList = std::vector<MenuRecordPtr>;

// The modifier flags a record stores; other flags of the menu's mask are carried, not stored.
inline constexpr std::uint64_t kMenuRecordControlMask = 0x40000;
inline constexpr std::uint64_t kMenuRecordAlternateMask = 0x80000;
inline constexpr std::uint64_t kMenuRecordCommandMask = 0x100000;
inline constexpr std::uint64_t kMenuRecordNumericPadMask = 0x200000;
inline constexpr std::uint64_t kMenuRecordHelpMask = 0x400000;
inline constexpr std::uint64_t kMenuRecordFunctionMask = 0x800000;

// The title recorded for a separator, and for the untitled application menu.
inline constexpr char kMenuRecordSeparatorTitle[] = "------";
inline constexpr char kMenuRecordApplicationName[] = "Velloran";

class CLVMenuRecord {
public:
    CLVMenuRecord() = default;
    // A deep copy: children are copied too.
    [[nodiscard]] MenuRecordPtr copy() const;
    // A copy without children, as the user's flat list keeps its records.
    [[nodiscard]] MenuRecordPtr flatCopy() const;

    // --- capture ---------------------------------------------------------------------------------
    // The record of a menu item and its submenu; none for an untagged entry of the Window menu's
    // list of open windows. parentItem is the item whose submenu holds item, none at the top.
    [[nodiscard]] static MenuRecordPtr menuRecordWithMenuItem(const QAction *item, const CLVMenuRecord *parentRecord,
                                                              const QAction *parentItem = nullptr);
    // Whether items with this tag are fixed (the user may not change them).
    [[nodiscard]] static bool menuTagIsFixed(int tag);

    // --- fields ------------------------------------------------------------------------------------
    [[nodiscard]] const QStringList &menuNames() const { return menuNames_; }
    void setMenuNames(QStringList names) { menuNames_ = std::move(names); }
    [[nodiscard]] const std::optional<QString> &commandChar() const { return commandChar_; }
    void setCommandChar(std::optional<QString> key) { commandChar_ = std::move(key); }
    [[nodiscard]] std::uint64_t commandKeyMask() const { return commandKeyMask_; }
    void setCommandKeyMask(std::uint64_t mask) { commandKeyMask_ = mask; }
    [[nodiscard]] const std::optional<QString> &menuName() const { return menuName_; }
    void setMenuName(std::optional<QString> title) { menuName_ = std::move(title); }
    [[nodiscard]] const MenuRecordList &childrenMenuRecords() const { return children_; }
    void setChildrenMenuRecords(MenuRecordList children) { children_ = std::move(children); }
    [[nodiscard]] bool hasChildren() const { return !children_.empty(); }
    [[nodiscard]] bool changeAllowed() const { return changeAllowed_; }
    void setChangeAllowed(bool allowed) { changeAllowed_ = allowed; }
    // The tag of the item the record was captured from (0 for none); not stored, it only helps
    // find the item again after the user or the program retitled it.
    [[nodiscard]] int capturedTag() const { return capturedTag_; }
    void setCapturedTag(int tag) { capturedTag_ = tag; }

    // The user's title when set and not empty, else the path's last title; empty for neither.
    [[nodiscard]] QString name() const;
    [[nodiscard]] bool hasKeyEquivalent() const { return commandChar_ && !commandChar_->isEmpty(); }

    // --- matching ----------------------------------------------------------------------------------
    // Same path: equal length and equal titles everywhere (two empty paths match).
    [[nodiscard]] bool menuRecordMatchesMenuRecord(const CLVMenuRecord &other) const;
    // The first record of the list (not descending) with the same path.
    [[nodiscard]] static MenuRecordPtr matchingMenuRecordWithMenuRecords(const CLVMenuRecord &record,
                                                                         const MenuRecordList &records);
    // Self (as self) when the paths match, else the first match among the children, depth first.
    [[nodiscard]] static MenuRecordPtr menuRecordMatchingMenuRecord(const MenuRecordPtr &self,
                                                                    const CLVMenuRecord &record);
    // Mask not zero and a key equivalent that is not empty.
    [[nodiscard]] bool commandKeyPresent() const;
    // The record of this subtree that uses the same key combination (equal mask, equal key,
    // case-sensitive) under another path; none when record has no key.
    [[nodiscard]] static MenuRecordPtr menuRecordMatchingCommandKeysWithMenuRecord(const MenuRecordPtr &self,
                                                                                   const CLVMenuRecord &record);

    // --- changes -----------------------------------------------------------------------------------
    // Takes the source's title (none when missing, empty or this path's last title), key and mask.
    void applyChangesFromRecord(const CLVMenuRecord &source);
    [[nodiscard]] bool anyDifferenceWithRecord(const CLVMenuRecord &other) const;
    // A copy of this subtree with the user's records laid over it.
    [[nodiscard]] MenuRecordPtr menuRecordOverloadeWithMenuRecords(const MenuRecordList &userRecords) const;
    // Lays the master record of the same path, then the user's, over this subtree again.
    void reloadWithMaster(const MenuRecordList &masterRecords, const MenuRecordList *userRecords);
    // Records a program retitle of item (whose submenu holder is parentItem, none at the top):
    // the record of the item moves its path's last title to newTitle. *oldPath gets the path it
    // had. False when no record of this subtree is that item.
    bool setAndRecordMenuItem(const QAction *item, const QString &newTitle, const QAction *parentItem,
                              QStringList *oldPath = nullptr);

    // --- the menu bar --------------------------------------------------------------------------------
    // Gives the item (and its submenu's items) this record's title and key equivalent.
    void applyToMenuItem(QAction *item) const;

    // --- display -------------------------------------------------------------------------------------
    // ":" then each title followed by ":"; ":" for an empty path.
    [[nodiscard]] QString fullPathDisplayString() const;
    // The key as the menus show it ("Ctrl+Shift+S", "Alt+D"); the empty string without a key; none
    // when a key's mask holds no modifier the menus show.
    [[nodiscard]] std::optional<QString> commandKeyDisplayString() const;
    // "F1" to "F35" for the function-key characters; any other text as it is.
    [[nodiscard]] static QString checkForFunctionKeysWithString(const QString &text);

    // --- stored form ------------------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

private:
    QStringList menuNames_;
    std::optional<QString> commandChar_;
    std::uint64_t commandKeyMask_ = 0;
    std::optional<QString> menuName_;
    MenuRecordList children_;
    bool changeAllowed_ = true;
    int capturedTag_ = 0;
};

} // namespace velloran
