// The part every named attribute list of the palettes shares (gradients, hatches, shadows): the
// entries of the list's file, their names, saving them, and adding or removing one, after which
// the list saves and, when that worked, reads its file again. A list names its file, its name key
// and its attribute key (kFileName, kNameKey, kValueKey), reads its file itself (what a list does
// with a file that does not parse is its own), and may keep what it makes of each entry by
// declaring takeEntries and calling takeListEntries from it.
//
// An entry added is stored as the name, then the attribute's dictionary: the order the files have
// always held, so that a list saved again writes the same bytes.
#pragma once

#include "platform/PropertyList.h"
#include "platform/Types.h"
#include "ui/palettes/named/NamedAttributeLists.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace velloran {

class CLVError;

template <class List>
class NamedAttributeList {
public:
    [[nodiscard]] const PlistArray &entries() const { return entries_; }
    [[nodiscard]] Index count() const { return entries_.count(); }
    // The names, in order (entries without one are left out).
    [[nodiscard]] QStringList currentArrowNames() const { return namedEntryNames(entries_, List::kNameKey); }
    // The name of entry index; empty for none.
    [[nodiscard]] QString nameAt(Index index) const { return namedEntryNameAt(entries_, index, List::kNameKey); }

protected:
    NamedAttributeList() = default;
    ~NamedAttributeList() = default;

    // Writes the entries; false with the error when the list is empty or was not written.
    bool saveEntries(CLVError *error) const { return saveNamedEntries(entries_, List::kFileName, error); }
    // Appends the attribute under the name, saves and reads again. The list keeps the entry when
    // saving fails.
    template <class Attribute>
    bool appendNamedEntry(const Attribute &attribute, const QString &name, CLVError *error)
    {
        PlistDictionary entry;
        entry.insert(QString::fromLatin1(List::kNameKey), PlistValue::string(name));
        entry.insert(QString::fromLatin1(List::kValueKey), PlistValue(attribute.immutablePropertyList()));
        PlistArray entries = entries_;
        entries.append(PlistValue(std::move(entry)));
        return changeEntries(entries, error);
    }
    // Removes the entry, saves and reads again; false for an index not in the list.
    bool removeEntryAt(Index index, CLVError *error)
    {
        if (index < 0 || index >= entries_.count())
            return false;
        PlistArray entries = entries_;
        entries.removeAt(index);
        return changeEntries(entries, error);
    }
    // The entries as they are; a list that keeps more declares its own and calls this first.
    void takeEntries(const PlistArray &entries) { takeListEntries(entries); }
    void takeListEntries(const PlistArray &entries) { entries_ = entries; }

    PlistArray entries_;

private:
    bool changeEntries(const PlistArray &entries, CLVError *error)
    {
        auto &list = static_cast<List &>(*this);
        list.takeEntries(entries);
        const bool saved = saveEntries(error);
        if (saved)
            list.readAgain(error);
        return saved;
    }
};

} // namespace velloran
