/*
 * Holds a set of tab stops with a default interval and a text range, carries it to and from
 * paragraph styles and the archive, and tidies a list of such sets over a text. Writing looks for
 * a stored match first and otherwise writes the stops through the set's own store before the set
 * itself. The range takes no part in matching, so sets that differ only in range can share an
 * entry; normalizeTabRanges uses the same match to join neighbours. New sets are copied from one
 * shared default that callers can change.
 */
#include "text/tabs/CLVTabs.h"

#include "foundation/NumberText.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/UserDefaults.h"
#include "model/archive/CLVRangeArray.h"
#include "text/tabs/StoredTabNumber.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kDefaultLengthTabKey[] = "DefaultLengthTab";
constexpr char kStopsTabKey[] = "StopsTab";
constexpr char kRangeTabKey[] = "RangeTab";
constexpr char kRangeLocationTabKey[] = "RangeLocationTab";
constexpr char kRangeLengthTabKey[] = "RangeLengthTab";
// Range numbers are cut here so that location + length never overflows.
constexpr Index kLargestTabRangeNumber = kNotFound / 2;

QString tabsKey(const char *key)
{
    return QString::fromLatin1(key);
}

// A whole number of the older range form, cut to [0, the cap]; 0 for anything unreadable.
Index tabsRangeNumber(const PlistValue &value)
{
    // Whole numbers stay out of double, which cannot hold every large one exactly; -5 becomes 0.
    if (value.type() == PlistValue::Type::Integer)
        return std::clamp<Index>(value.toInteger(), 0, kLargestTabRangeNumber);
    const double largest = static_cast<double>(kLargestTabRangeNumber);
    const std::optional<double> number = storedTabNumber(value, largest);
    // Clamping comes before the cast, because casting a double outside Index's range is undefined.
    return number ? static_cast<Index>(std::clamp(*number, 0.0, largest)) : 0;
}

bool tabsLengthsWithin(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}

} // namespace

CLVTabs CLVTabs::makeDefaultDefault()
{
    CLVTabs tabs;
    // The 1 is a count, not a position: one default stop, left aligned at 36 points.
    tabs.stops_.emplace(1);
    return tabs;
}

CLVTabs CLVTabs::make()
{
    return userDefaultTabs();
}

CLVTabs CLVTabs::makeWithParagraphStyle(const ParagraphStyle *style)
{
    if (!style)
        return make();
    CLVTabs tabs;
    tabs.loadFromNSParagraphStyle(*style);
    tabs.turnOffAllLeaders();
    return tabs;
}

CLVTabs::CLVTabs(const CLVTabs &other) : CLVArchiveStoreTargetO()
{
    copyTabsSettings(*this, other);
}

CLVTabs &CLVTabs::operator=(const CLVTabs &other)
{
    if (this != &other)
        copyTabsSettings(*this, other);
    return *this;
}

void CLVTabs::turnOffAllLeaders()
{
    if (!stops_)
        return;
    for (CLVTabStop &stop : *stops_)
        if (stop.leaderTabStop())
            stop.leaderTabStop()->setOnLeader(false);
}

bool CLVTabs::anyTabLeaders() const
{
    return stops_ && std::any_of(stops_->begin(), stops_->end(), [](const CLVTabStop &stop) { return stop.hasLeaderOn(); });
}

void CLVTabs::loadAllColorSpaceTargets(std::vector<CLVTabLeader *> &targets)
{
    if (!stops_)
        return;
    // The pointers lead into stops_, so they hold only until stops are added, removed or replaced.
    for (CLVTabStop &stop : *stops_)
        if (stop.hasLeaderOn() && stop.leaderTabStop()->clvSupportedColorSpace() != CLVSupportedColorSpace::None)
            targets.push_back(&*stop.leaderTabStop());
}

void CLVTabs::loadToParagraphStyle(ParagraphStyle &style) const
{
    style.tabStops.clear();
    if (stops_)
        for (const CLVTabStop &stop : *stops_)
            style.tabStops.push_back(stop.nsTabStop());
    style.defaultTabInterval = defaultLength_;
}

void CLVTabs::loadFromNSParagraphStyle(const ParagraphStyle &style)
{
    defaultLength_ = style.defaultTabInterval;
    if (!stops_)
        stops_.emplace();
    const std::size_t count = style.tabStops.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Stops already here are updated in place because a paragraph style carries no leaders:
        // the leader stays with its index, not with its position. With three stops held and two
        // coming in, the first two keep their leaders and the third is cut off below.
        if (k < stops_->size()) {
            (*stops_)[k].loadFromTextTab(style.tabStops[k]);
        } else {
            CLVTabStop stop;
            stop.loadFromTextTab(style.tabStops[k]);
            stops_->push_back(std::move(stop));
        }
    }
    if (stops_->size() > count)
        stops_->resize(count);
}

bool CLVTabs::isEqualToTabs(const CLVTabs &other) const
{
    if (!tabsLengthsWithin(defaultLength_, other.defaultLength_, kTabStopMatchTolerance))
        return false;
    // No list and an empty list compare as equal. Stops are compared pairwise in order, so a
    // different count or the same stops in another order make the sets unequal.
    static const std::vector<CLVTabStop> none;
    const std::vector<CLVTabStop> &mine = stops_ ? *stops_ : none;
    const std::vector<CLVTabStop> &theirs = other.stops_ ? *other.stops_ : none;
    return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                      [](const CLVTabStop &a, const CLVTabStop &b) { return a.isEqualToTabStop(b); });
}

bool CLVTabs::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    const auto *other = archiveTargetAs<CLVTabs>(candidate);
    // The default length has to pass the store's own tolerance as well as the one in
    // isEqualToTabs. Range and selected indices are not compared.
    return other && tabsLengthsWithin(defaultLength_, other->defaultLength_, kTabsStoreMatchTolerance) &&
           isEqualToTabs(*other);
}

QString CLVTabs::archiveClassName() const
{
    return tabsKey(kCLVTabsClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVTabs::archiveCopy() const
{
    return std::shared_ptr<const CLVArchiveStoreTargetO>(new CLVTabs(*this));
}

void CLVTabs::addDynamicProperties(PlistDictionary &reply, const ArchiveWriting &)
{
    // An empty range at 0 is not written; loading gives the same range back when the key is
    // missing.
    if (range_ != CLVRange{})
        reply.insert(tabsKey(kRangeTabKey), rangePropertyList(range_));
}

void CLVTabs::setTabsArchiveStoreRef(CLVArchiveStore *store)
{
    if (stops_)
        for (CLVTabStop &stop : *stops_)
            stop.setArchiveStoreRef(store);
    setArchiveStoreRef(store);
}

PlistValue CLVTabs::propertyListRepresentation(const ArchiveWriting &writing)
{
    PlistValue reply = archiveMatchIndex(writing);
    if (!reply.isNone())
        return reply;
    PlistDictionary stored;
    stored.insert(tabsKey(kDefaultLengthTabKey),
                  PlistValue::string(compactNumberString(kDefaultArchivePrecision, defaultLength_)));
    // An empty list leaves no key and so reads back as no list, which isEqualToTabs treats alike.
    if (stops_ && !stops_->empty()) {
        PlistArray written;
        for (CLVTabStop &stop : *stops_) {
            // Each stop goes through the set's store, whoever attached it.
            stop.setArchiveStoreRef(archiveStoreRef());
            // This may be a reference to a stored stop instead of a dictionary, so the stops are
            // written before the set that lists them.
            PlistValue entry = stop.propertyListRepresentation(writing);
            if (!entry.isNone())
                written.append(std::move(entry));
        }
        stored.insert(tabsKey(kStopsTabKey), PlistValue(std::move(written)));
    }
    return storePropertyList(std::move(stored), writing);
}

void CLVTabs::loadPropertyListRepresentation(const PlistValue &written)
{
    // A reference that cannot be resolved reads as an empty dictionary besides its own keys.
    PlistDictionary stored = resolveDictionary(written).value_or(PlistDictionary());
    // The range belongs to this use of the set, not to the shared entry, so it is taken from
    // beside the reference. Without this step, sets sharing an entry would lose their ranges.
    if (written.isDictionary() && !stored.contains(tabsKey(kRangeTabKey)) &&
        written.toDictionary().contains(tabsKey(kRangeTabKey)))
        stored.insert(tabsKey(kRangeTabKey), written.toDictionary().value(tabsKey(kRangeTabKey)));

    // The older form with separate numbers wins when both forms are present; a missing length
    // counts as 0.
    if (stored.contains(tabsKey(kRangeLocationTabKey))) {
        range_ = {tabsRangeNumber(stored.value(tabsKey(kRangeLocationTabKey))),
                  tabsRangeNumber(stored.value(tabsKey(kRangeLengthTabKey)))};
    } else if (stored.value(tabsKey(kRangeTabKey)).isString()) {
        range_ = {};
        loadRangePropertyList(range_, stored.value(tabsKey(kRangeTabKey)));
    } else {
        range_ = {};
    }
    // Unlike the range and the stops, which are reset, the default length keeps its current value
    // when the key is missing or unreadable.
    if (const auto length = storedTabNumber(stored.value(tabsKey(kDefaultLengthTabKey))))
        defaultLength_ = *length;

    stops_.reset();
    const PlistValue &stops = stored.value(tabsKey(kStopsTabKey));
    if (stops.isNone())
        return;
    stops_.emplace();
    if (!stops.isArray())
        return;
    for (const PlistValue &entry : stops.toArray()) {
        CLVTabStop stop;
        // The store is attached only while the stop may have to resolve a reference; writing
        // attaches the set's store again.
        stop.setArchiveStoreRef(archiveStoreRef());
        stop.loadPropertyListRepresentation(entry);
        stop.setArchiveStoreRef(nullptr);
        stops_->push_back(std::move(stop));
    }
}

void copyTabsSettings(CLVTabs &destination, const CLVTabs &source)
{
    destination.setDefaultLengthTab(source.defaultLengthTab());
    destination.setRangeTab(source.rangeTab());
    destination.setSelectedTabIndices(source.selectedTabIndices());
    // The copied stops never carry the source's store.
    destination.setStopsTab(source.stopsTab());
}

CLVTabs &userDefaultTabs()
{
    // Loaded on the first call only, so later changes to the stored defaults are not seen, while
    // changes made through the returned reference reach every later make(). A stored dictionary
    // without stops also removes the built-in one.
    static CLVTabs tabs = [] {
        CLVTabs made = CLVTabs::makeDefaultDefault();
        const PlistValue &stored = UserDefaults::standard().value(tabsKey(kUserDefaultTabsKey));
        if (stored.isDictionary())
            made.loadPropertyListRepresentation(stored);
        return made;
    }();
    return tabs;
}

namespace {

// A setting whose range a cleaning keeps: inside the text and not empty, or empty right at the
// text's end (where typing goes on with it).
bool tabRangeIsKept(CLVRange range, Index textLength)
{
    // In a text of length 10, {10, 0} is kept, while {4, 0} and {11, 2} go.
    if (range.location < 0 || range.location > textLength)
        return false;
    return range.length > 0 || range.location == textLength;
}

} // namespace

void normalizeTabRanges(std::vector<CLVTabs> &tabs, Index textLength)
{
    textLength = std::max<Index>(0, textLength);
    std::erase_if(tabs, [textLength](const CLVTabs &setting) { return !tabRangeIsKept(setting.rangeTab(), textLength); });
    for (CLVTabs &setting : tabs) {
        const CLVRange range = setting.rangeTab();
        // With a text length of 10, {8, 5} becomes {8, 2}. The upper bound cannot be negative,
        // because the erase above has removed starts beyond the text.
        setting.setRangeTab({range.location, std::clamp<Index>(range.length, 0, textLength - range.location)});
    }
    // Stability matters for equal starts: the setting listed first stays first, and its stops are
    // the ones the sweep keeps.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const CLVTabs &a, const CLVTabs &b) { return a.rangeTab().location < b.rangeTab().location; });
    // One sweep in order of start: a setting starting where the one kept before it starts widens
    // that one; one inside the text already covered goes; one reaching past it starts where the
    // covered text ends. What is kept is in order, apart and within the text, so cleaning it
    // again changes nothing.
    std::vector<CLVTabs> kept;
    kept.reserve(tabs.size());
    Index coveredEnd = 0;
    for (CLVTabs &setting : tabs) {
        const CLVRange range = setting.rangeTab();
        const Index end = range.end();
        // Tested before the overlap cases: {0, 3} and {0, 5} give {0, 5} with the first one's
        // stops. Treated as an overlap, the second would survive as {3, 2}.
        if (!kept.empty() && kept.back().rangeTab().location == range.location) {
            const CLVRange held = kept.back().rangeTab();
            kept.back().setRangeTab({held.location, std::max(held.length, range.length)});
        } else if (kept.empty() || range.location >= coveredEnd) {
            kept.push_back(std::move(setting));
        } else if (end > coveredEnd) {
            // After {0, 5}, a setting at {3, 6} ends at 9 and is cut to {5, 4}.
            setting.setRangeTab({coveredEnd, end - coveredEnd});
            kept.push_back(std::move(setting));
        }
        // The end is read from kept because the setting may have been moved from. There is always
        // a last element, since the first setting takes the branch for an empty list.
        coveredEnd = std::max(coveredEnd, kept.back().rangeTab().end());
    }
    tabs = std::move(kept);
    std::size_t pair = 0;
    while (pair + 1 < tabs.size()) {
        const CLVRange first = tabs[pair].rangeTab();
        const CLVRange second = tabs[pair + 1].rangeTab();
        // Touching neighbours with matching settings become one: {0, 5} and {5, 4} give {0, 9}.
        // The index stays put after a join, so a longer run folds into its first setting, which is
        // compared with each next one.
        if (first.end() == second.location && tabs[pair].targetMatches(tabs[pair + 1])) {
            tabs[pair].setRangeTab({first.location, first.length + second.length});
            tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(pair) + 1);
        } else {
            ++pair;
        }
    }
}

} // namespace velloran
