// The named preference sets (groups): saved defaults of any number of palettes under one name,
// one entry per palette, kept in the user defaults and read afresh by every operation, so that
// nothing here can go stale against the stored form.
//
// "Com_Calvorn_Preferences_Array" holds the entries in the order they were added, each a
// dictionary of the group name followed by "_set", the class name of the palette's default target
// and that target's stored form. "Com_Calvorn_Preferences_SelectionsForClass" holds the chosen
// group ("PrefSelections_SetSelected") and the chosen palette's class
// ("PrefSelections_ClassSelected"). Entries of another kind, or whose name belongs to no group,
// are ignored and kept. The placeholder "None" stands in the pop-ups when there is no group;
// every operation ignores it.
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

namespace velloran {

class CLVPanel;
class UserDefaults;

inline constexpr char kPrefSetsArrayKey[] = "Com_Calvorn_Preferences_Array";
inline constexpr char kPrefSetsSelectionsKey[] = "Com_Calvorn_Preferences_SelectionsForClass";
inline constexpr char kPrefSetNameKey[] = "Com_Calvorn_Preferences_Name";
inline constexpr char kPrefSetClassKey[] = "Com_Calvorn_Preferences_Class";
inline constexpr char kPrefSetDictionaryKey[] = "Com_Calvorn_Preferences_Dictionary";
inline constexpr char kPrefSetSelectedKey[] = "PrefSelections_SetSelected";
inline constexpr char kPrefClassSelectedKey[] = "PrefSelections_ClassSelected";
inline constexpr char kPrefSetNameSuffix[] = "_set";

// The localised placeholder title.
[[nodiscard]] QString prefSetsNoneTitle();

// What a pop-up shows: its titles and the one selected.
struct PrefListMenu {
    QStringList titles;
    QString selected;
};

class CLVPrefList {
public:
    // The user defaults must outlive the list.
    explicit CLVPrefList(UserDefaults &defaults);

    // The group names, each once, in the order of their first entry.
    [[nodiscard]] QStringList namesOfPreferenceSets() const;
    static void addNameNoDupsToArray(const QString &name, QStringList &names);
    // The chosen group as stored; empty when none.
    [[nodiscard]] QString selectedSet() const;
    // None, empty or "None" removes the choice.
    void selectSet(const std::optional<QString> &name);
    // The chosen palette's default-target class; the choices are made when missing.
    void selectClass(const QString &className);

    // The group pop-up: the groups, the chosen one selected (the first becomes the chosen one
    // when none of them is); "None" alone when there is no group, and the choice removed.
    PrefListMenu setsMenu();
    // The palette pop-up: the palettes with an entry in the chosen group (the first group when
    // none is chosen), by their localised toolbar titles; a stored choice that is no group any
    // more is removed.
    PrefListMenu classesMenu();
    void buildSetsMenu(QComboBox &popup);
    void buildClassesMenu(QComboBox &popup);

    // The entry of the group for the class is replaced by a new one at the end. An empty name or
    // class does nothing.
    void addEntry(const QString &group, const QString &className, const PlistDictionary &dictionary);
    // The stored form of the first entry of the chosen group for the class; none when there is
    // no chosen group, no entry or no dictionary in it.
    [[nodiscard]] std::optional<PlistDictionary> chosenGroupEntry(const QString &className) const;
    // Removes the group's entries and the choice of group, when the chosen group is a group.
    void deleteDefaultGroup(const QString &name);
    // Removes from the chosen group the entries of the palette with that localised title.
    void deleteFromSetTarget(const QString &title);

    // The palette borrowed into the settings window, which the group actions use.
    void setHijackedPanel(CLVPanel *panel) { hijackedPanel_ = panel; }
    [[nodiscard]] CLVPanel *hijackedPanel() const { return hijackedPanel_; }

private:
    [[nodiscard]] PlistArray entries() const;
    void writeEntries(const PlistArray &entries);
    [[nodiscard]] std::optional<PlistDictionary> selections() const;
    void writeSelections(const PlistDictionary &selections);
    // The group of the chosen choice when it is a group, else the first group; empty without one.
    [[nodiscard]] QString settledGroup();

    UserDefaults &defaults_;
    CLVPanel *hijackedPanel_ = nullptr;
};

// The group an entry's name belongs to: the part before a final "_set" (letter case included)
// of a name longer than "_set"; none otherwise.
[[nodiscard]] std::optional<QString> prefSetGroupOfName(const QString &name);

} // namespace velloran
