// The tab settings of a range of a text area's text: its explicit stops, the interval of the
// implicit stops past the last one, and the characters it covers. Written through the archive
// store: the range is written beside each reference, so settings that differ only in range are
// stored once.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"
#include "model/archive/CLVRange.h"
#include "text/tabs/CLVTabStop.h"

#include <optional>
#include <set>
#include <vector>

namespace velloran {

struct ParagraphStyle;

inline constexpr char kCLVTabsClassName[] = "CLVTabs";
// The user defaults key of the settings new text takes.
inline constexpr char kUserDefaultTabsKey[] = "Tabs.Calvorn";
inline constexpr double kDefaultTabLength = 36.0;
// Default lengths this close are the same for sharing one stored copy.
inline constexpr double kTabsStoreMatchTolerance = 0.1;

class CLVTabs : public CLVArchiveStoreTargetO {
public:
    // One left stop at 36 points, a default length of 36, range {0, 0}, no selection.
    [[nodiscard]] static CLVTabs makeDefaultDefault();
    // A copy of the user's default settings.
    [[nodiscard]] static CLVTabs make();
    // With a style: its stops (without leaders) and interval; without one: make().
    [[nodiscard]] static CLVTabs makeWithParagraphStyle(const ParagraphStyle *style);
    // The narrowest tab honoured.
    [[nodiscard]] static constexpr double minTabAllowed() { return 5.0; }

    CLVTabs(const CLVTabs &other);
    CLVTabs &operator=(const CLVTabs &other);

    [[nodiscard]] double defaultLengthTab() const { return defaultLength_; }
    void setDefaultLengthTab(double length) { defaultLength_ = length; }
    [[nodiscard]] CLVRange rangeTab() const { return range_; }
    void setRangeTab(CLVRange range) { range_ = range; }
    [[nodiscard]] const std::optional<std::vector<CLVTabStop>> &stopsTab() const { return stops_; }
    [[nodiscard]] std::optional<std::vector<CLVTabStop>> &stopsTab() { return stops_; }
    void setStopsTab(std::optional<std::vector<CLVTabStop>> stops) { stops_ = std::move(stops); }
    [[nodiscard]] const std::optional<std::set<Index>> &selectedTabIndices() const { return selected_; }
    void setSelectedTabIndices(std::optional<std::set<Index>> indices) { selected_ = std::move(indices); }

    void turnOffAllLeaders();
    [[nodiscard]] bool anyTabLeaders() const;
    // Appends every leader that is on and has colours of its own (a code other than None), for
    // a layer's colour-space conversion; the active targets are the same leaders.
    void loadAllColorSpaceTargets(std::vector<CLVTabLeader *> &targets);
    void loadActiveColorSpaceTargets(std::vector<CLVTabLeader *> &targets) { loadAllColorSpaceTargets(targets); }

    // The stops replace the style's (or clear them when there are none); the interval becomes
    // the default length.
    void loadToParagraphStyle(ParagraphStyle &style) const;
    // The interval and the style's stops; stops at the same index keep their leaders, stops
    // past the style's are dropped.
    void loadFromNSParagraphStyle(const ParagraphStyle &style);

    // Default lengths within 1 point and the stops pairwise equal; range and selection aside.
    [[nodiscard]] bool isEqualToTabs(const CLVTabs &other) const;
    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::Tabs;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;
    [[nodiscard]] bool hasDynamicContent() const override { return true; }
    void addDynamicProperties(PlistDictionary &reply, const ArchiveWriting &writing) override;
    // The set and each of its stops.
    void setTabsArchiveStoreRef(CLVArchiveStore *store);

    [[nodiscard]] PlistValue propertyListRepresentation(const ArchiveWriting &writing);
    // At the default precision, away from any layer (settings, copies, the palettes).
    [[nodiscard]] PlistValue propertyListRepresentation() { return propertyListRepresentation(ArchiveWriting{}); }
    // The range is always set ({0, 0} when missing), the stops replaced (none without
    // "StopsTab"); the selection stays.
    void loadPropertyListRepresentation(const PlistValue &written);

private:
    CLVTabs() = default;

    double defaultLength_ = kDefaultTabLength;
    CLVRange range_;
    std::optional<std::vector<CLVTabStop>> stops_;
    std::optional<std::set<Index>> selected_;
};

// Makes destination's settings those of source: default length, range, selection and copies
// of the stops.
void copyTabsSettings(CLVTabs &destination, const CLVTabs &source);
// The settings new text takes: the factory settings with the user defaults' "Tabs.Calvorn"
// loaded over them, made on first use and kept for the process. Main thread only.
[[nodiscard]] CLVTabs &userDefaultTabs();
// Sorts the per-range settings by start, drops those outside the text, clips them to it,
// removes overlaps and merges touching neighbours whose settings match.
void normalizeTabRanges(std::vector<CLVTabs> &tabs, Index textLength);

} // namespace velloran
