/*
 * Turns one tab stop into the text layout's form and back, names its type, and writes and reads it
 * as a property list. Writing asks the archive store for a match before it builds a dictionary;
 * the match rests on isEqualToTabStop, so the tolerance there decides which stops share an entry.
 * Reading lays the keys it finds over the values the stop already has. One table of names serves
 * the archive unlocalised and display localised, with the type code as its index.
 */
#include "text/tabs/CLVTabStop.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "text/tabs/CLVTabs.h"
#include "text/tabs/StoredTabNumber.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

constexpr char kPositionTabStopKey[] = "PositionTabStop";
constexpr char kTypeTabStopKey[] = "TypeTabStop";
constexpr char kLeaderTabKey[] = "LeaderTab";
// The order follows the TabStopType codes, since a code is the index here. The archive holds these
// same spellings, so after a name is changed, stops stored under the old one read as left.
constexpr std::array<const char *, 4> kTabStopTypeNames = {"Left", "Right", "Center", "Decimal"};

QString tabStopKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

CLVTabStop::CLVTabStop(const CLVTabStop &other)
    : CLVArchiveStoreTargetO(), position_(other.position_), type_(other.type_), leader_(other.leader_)
{
}

CLVTabStop &CLVTabStop::operator=(const CLVTabStop &other)
{
    // The base part is not assigned, so this stop stays with its own archive store.
    position_ = other.position_;
    type_ = other.type_;
    leader_ = other.leader_;
    return *this;
}

TextTabStop CLVTabStop::nsTabStop() const
{
    TextTabStop tab;
    tab.location = position_;
    switch (type_) {
    case kTabStopRight: tab.alignment = kTextAlignmentRight; break;
    case kTabStopCenter: tab.alignment = kTextAlignmentCenter; break;
    case kTabStopDecimal:
        tab.alignment = kTextAlignmentRight;
        tab.decimal = true;
        break;
    default: tab.alignment = kTextAlignmentLeft; break;
    }
    return tab;
}

void CLVTabStop::loadFromTextTab(const TextTabStop &tab)
{
    position_ = tab.location;
    // A decimal stop leaves nsTabStop right aligned with the flag set, so the flag is tested
    // first; tested after the alignment, it would come back as a right stop.
    if (tab.decimal)
        type_ = kTabStopDecimal;
    else if (tab.alignment == kTextAlignmentRight)
        type_ = kTabStopRight;
    else if (tab.alignment == kTextAlignmentCenter)
        type_ = kTabStopCenter;
    else
        type_ = kTabStopLeft;
}

QString CLVTabStop::typeTabStopName(std::uint64_t type, bool localize)
{
    if (type >= kTabStopTypeNames.size())
        return {};
    const QString name = tabStopKey(kTabStopTypeNames[type]);
    return localize ? clvLocalizedString(name) : name;
}

std::uint64_t CLVTabStop::typeTabStopFromString(QStringView name, bool localize)
{
    for (std::uint64_t type = 0; type < kTabStopTypeNames.size(); ++type)
        if (name == typeTabStopName(type, localize))
            return type;
    return kTabStopLeft;
}

const QStringList &CLVTabStop::typeTabStopNameStrings()
{
    static const QStringList names = [] {
        QStringList made;
        for (std::uint64_t type = 0; type < kTabStopTypeNames.size(); ++type)
            made.append(typeTabStopName(type, true));
        return made;
    }();
    return names;
}

bool CLVTabStop::isEqualToTabStop(const CLVTabStop &other) const
{
    // The difference must be below the tolerance: 36 matches 36.9 but not 37. The negated test
    // also makes a NaN position equal to nothing.
    if (type_ != other.type_ || !(std::fabs(position_ - other.position_) < kTabStopMatchTolerance))
        return false;
    if (!hasLeaderOn() && !other.hasLeaderOn())
        return true;
    return leader_ && other.leader_ && leader_->isEqualToTabLeader(*other.leader_);
}

bool CLVTabStop::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    const auto *other = archiveTargetAs<CLVTabStop>(candidate);
    return other && isEqualToTabStop(*other);
}

QString CLVTabStop::archiveClassName() const
{
    return tabStopKey(kCLVTabStopClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVTabStop::archiveCopy() const
{
    return std::make_shared<CLVTabStop>(*this);
}

PlistValue CLVTabStop::propertyListRepresentation(const ArchiveWriting &writing)
{
    PlistValue reply = archiveMatchIndex(writing);
    if (!reply.isNone())
        return reply;
    PlistDictionary stored;
    // A leader that is off is left out with all its settings, which agrees with isEqualToTabStop
    // ignoring them.
    if (hasLeaderOn())
        stored.insert(tabStopKey(kLeaderTabKey),
                      PlistValue(leader_->propertyListRepresentationWithArichiveStore(archiveStoreRef(), writing)));
    stored.insert(tabStopKey(kPositionTabStopKey),
                  PlistValue::string(compactNumberString(kDefaultArchivePrecision, position_)));
    stored.insert(tabStopKey(kTypeTabStopKey), PlistValue::string(typeTabStopName(type_, false)));
    return storePropertyList(std::move(stored), writing);
}

void CLVTabStop::loadPropertyListRepresentation(const PlistValue &written)
{
    const PlistDictionary stored = resolveDictionary(written).value_or(PlistDictionary());
    if (const auto position = storedTabNumber(stored.value(tabStopKey(kPositionTabStopKey))))
        position_ = *position;
    const PlistValue &type = stored.value(tabStopKey(kTypeTabStopKey));
    // A missing type leaves the current one, while one that is present but is no known name
    // becomes left.
    if (!type.isNone())
        type_ = typeTabStopFromString(type.isString() ? type.toString() : QString(), false);
    const PlistValue &leader = stored.value(tabStopKey(kLeaderTabKey));
    if (leader.isDictionary()) {
        // A fresh leader takes the old one's place, so settings of the former leader do not mix
        // with those read.
        leader_.emplace();
        leader_->loadPropertyListRepresentation(leader.toDictionary(), archiveStoreRef());
    }
}

} // namespace velloran
