// One explicit tab stop of a text area: a position, an alignment and an optional leader.
// Written through the document's archive store so that equal stops are stored once.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"
#include "text/tabs/CLVTabLeader.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

struct TextTabStop;

enum TabStopType : std::uint64_t {
    kTabStopLeft = 0,
    kTabStopRight = 1,
    kTabStopCenter = 2,
    kTabStopDecimal = 3,
};

inline constexpr char kCLVTabStopClassName[] = "CLVTabStop";
inline constexpr double kDefaultTabStopPosition = 36.0;
// Stop positions this close are the same stop.
inline constexpr double kTabStopMatchTolerance = 1.0;

class CLVTabStop : public CLVArchiveStoreTargetO {
public:
    // A left stop at 36 points without a leader.
    CLVTabStop() = default;
    // Position, type and a copy of the leader; never the store of the one copied.
    CLVTabStop(const CLVTabStop &other);
    CLVTabStop &operator=(const CLVTabStop &other);

    [[nodiscard]] double positionTabStop() const { return position_; }
    void setPositionTabStop(double position) { position_ = position; }
    [[nodiscard]] std::uint64_t typeTabStop() const { return type_; }
    void setTypeTabStop(std::uint64_t type) { type_ = type; }
    [[nodiscard]] const std::optional<CLVTabLeader> &leaderTabStop() const { return leader_; }
    [[nodiscard]] std::optional<CLVTabLeader> &leaderTabStop() { return leader_; }
    void setLeaderTabStop(std::optional<CLVTabLeader> leader) { leader_ = std::move(leader); }
    // A leader that exists and is on.
    [[nodiscard]] bool hasLeaderOn() const { return leader_ && leader_->onLeader(); }

    // The stop as the text layout takes it; the leader has no place there.
    [[nodiscard]] TextTabStop nsTabStop() const;
    // Position and type from the layout's stop; the leader stays.
    void loadFromTextTab(const TextTabStop &tab);

    // The unlocalised stored name of a type; an empty text above 3.
    [[nodiscard]] static QString typeTabStopName(std::uint64_t type, bool localize);
    // The code whose name equals the text; left for any other text.
    [[nodiscard]] static std::uint64_t typeTabStopFromString(QStringView name, bool localize);
    [[nodiscard]] static const QStringList &typeTabStopNameStrings();

    // Same type, positions within 1 point, and leaders alike (a missing leader is one that is off).
    [[nodiscard]] bool isEqualToTabStop(const CLVTabStop &other) const;
    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::TabStop;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

    // With a store, the index text of an equal stored stop or of this one newly stored; without
    // one, the dictionary.
    [[nodiscard]] PlistValue propertyListRepresentation(const ArchiveWriting &writing);
    // At the default precision, away from any layer (settings, copies, the palettes).
    [[nodiscard]] PlistValue propertyListRepresentation() { return propertyListRepresentation(ArchiveWriting{}); }
    // Keys that are present and readable set their values; a position that is not finite, or
    // beyond any page, is not read.
    void loadPropertyListRepresentation(const PlistValue &written);

private:
    double position_ = kDefaultTabStopPosition;
    std::uint64_t type_ = kTabStopLeft;
    std::optional<CLVTabLeader> leader_;
};

} // namespace velloran
