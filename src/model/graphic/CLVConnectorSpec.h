// CLVConnectorSpec: how a connector meets the graphics it attaches to. The resolution says how
// many connection points a graphic offers along each side, the snap distance how near an end
// must come to one to be captured (in points, or in handle widths when dynamic), the join and
// its radius how an orthogonal connector turns its corners, and whether a graphic's centre is a
// connection point too.
//
// A copyable value changed in place. It writes itself through the archive store, so that the
// equal settings of many connectors are stored once and each connector writes an index text.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr char kCLVConnectorSpecClassName[] = "CLVConnectorSpec";

class CLVConnectorSpec : public CLVArchiveStoreTargetO {
public:
    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::ConnectorSpec;

    // Resolution codes with a name; others have none and one point per side.
    static constexpr std::int32_t kTextLinkResolution = -2;
    static constexpr std::int32_t kCloakedResolution = -1;
    static constexpr std::int32_t kCenterResolution = 0;
    static constexpr std::int32_t kIntegralResolution = 1;
    static constexpr std::int32_t kHalvesResolution = 2;
    static constexpr std::int32_t kThirdsResolution = 3;
    static constexpr std::int32_t kQuartersResolution = 4;
    static constexpr std::int32_t kTenthsResolution = 10;

    // How orthogonal connectors turn their corners.
    static constexpr std::int32_t kOrthogonalJoinSquare = 49879;
    static constexpr std::int32_t kOrthogonalJoinRadius = 49880;
    static constexpr std::int32_t kOrthogonalJoinSmooth = 49881;
    static constexpr std::int32_t kOrthogonalJoinMiter = 49882;

    // What the palettes put into the snap distance when the dynamic flag is switched off or on.
    static constexpr double kDefaultNativeTargetRange = 20;
    static constexpr double kDefaultDynamicTargetRange = 5;
    // Two settings whose snap distances and radii differ by less than this are stored once.
    static constexpr double kMatchTolerance = 0.02;

    // The factory settings: Halves, a dynamic snap distance of 2, Square corners of radius 3,
    // the centre connecting. (New connectors start from the shared default instead,
    // model/connectors/ConnectorSpecDefaults.h.)
    CLVConnectorSpec() = default;
    // Copies the settings only: the archive store in use stays with the original.
    CLVConnectorSpec(const CLVConnectorSpec &other) : CLVArchiveStoreTargetO(), values_(other.values_) {}
    CLVConnectorSpec &operator=(const CLVConnectorSpec &other)
    {
        values_ = other.values_;
        return *this;
    }
    [[nodiscard]] bool hasSameSettings(const CLVConnectorSpec &other) const { return values_ == other.values_; }

    [[nodiscard]] std::int32_t connectorResolution() const { return values_.resolution; }
    void setConnectorResolution(std::int32_t resolution) { values_.resolution = resolution; }
    [[nodiscard]] double snapDistance() const { return values_.snapDistance; }
    void setSnapDistance(double distance) { values_.snapDistance = distance; }
    [[nodiscard]] bool dynamicSnapDistance() const { return values_.dynamicSnapDistance; }
    void setDynamicSnapDistance(bool flag) { values_.dynamicSnapDistance = flag; }
    [[nodiscard]] std::int32_t orthogonalJoin() const { return values_.orthogonalJoin; }
    void setOrthogonalJoin(std::int32_t join) { values_.orthogonalJoin = join; }
    [[nodiscard]] double orthogonalJoinRadius() const { return values_.orthogonalJoinRadius; }
    void setOrthogonalJoinRadius(double radius) { values_.orthogonalJoinRadius = radius; }
    [[nodiscard]] bool connectCenter() const { return values_.connectCenter; }
    void setConnectCenter(bool flag) { values_.connectCenter = flag; }

    // Connection points per side: none for -2 and -1, one for 0 and 1, the resolution itself
    // for 2, 3, 4 and 10, one for anything else.
    [[nodiscard]] std::int32_t segmentDivisor() const;
    // The capture radius in document points: with a dynamic distance it scales with the handle
    // size (twice the half handle width per unit).
    [[nodiscard]] double snapDistanceWithHalfHandleWidth(double halfHandleWidth) const
    {
        return values_.dynamicSnapDistance ? values_.snapDistance * 2 * halfHandleWidth : values_.snapDistance;
    }

    // --- names -----------------------------------------------------------------------------------
    // The stored name (or its localised text); none for a code without one.
    [[nodiscard]] static std::optional<QString> nameFromConnectorResolution(std::int32_t resolution, bool localize);
    // The first code whose name (localised or not, as asked) equals the text; 2 ("Halves") for
    // none.
    [[nodiscard]] static std::int32_t connectorResolutionFromName(const QString &name, bool localize);
    // The palette's list: Cloaked, Center, Integral, Halves, Thirds, Quarters, Tenths (never the
    // text links' own resolution).
    [[nodiscard]] static const QStringList &allNamesForConnectionResolution();
    [[nodiscard]] static std::optional<QString> nameFromOrthogonalJoin(std::int32_t join, bool localize);
    // 49879 ("Square") for a text that names no join.
    [[nodiscard]] static std::int32_t orthogonalJoinFromName(const QString &name, bool localize);
    // The palette's list: Square, Miter, Smooth, Radius.
    [[nodiscard]] static const QStringList &allNamesForOrthogonalJoin();

    // --- archive ---------------------------------------------------------------------------------
    // The six keys as texts ("Halves", "2", "YES").
    [[nodiscard]] PlistDictionary sharedPropertyList() const;
    // With a store: the index text of an equal stored spec, else a new entry's. Without one:
    // the dictionary.
    [[nodiscard]] PlistValue propertyListRepresentation();
    // A dictionary or an index text (resolved through the store); each key present sets its
    // field, a missing key keeps it, and a value that resolves to nothing changes nothing.
    void loadPropertyListRepresentation(const PlistValue &written);

    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] QString archiveClassName() const override { return QString::fromLatin1(kCLVConnectorSpecClassName); }
    // Same codes and flags, snap distances and radii within kMatchTolerance.
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

private:
    struct Values {
        std::int32_t resolution = kHalvesResolution;
        double snapDistance = 2;
        bool dynamicSnapDistance = true;
        std::int32_t orthogonalJoin = kOrthogonalJoinSquare;
        double orthogonalJoinRadius = 3;
        bool connectCenter = true;
        bool operator==(const Values &) const = default;
    };
    Values values_;
};

// Resolution, snap distance, dynamic flag, join, join radius and connect centre from source.
inline void copyConnectorSpecSettings(CLVConnectorSpec &target, const CLVConnectorSpec &source)
{
    target.setConnectorResolution(source.connectorResolution());
    target.setSnapDistance(source.snapDistance());
    target.setDynamicSnapDistance(source.dynamicSnapDistance());
    target.setOrthogonalJoin(source.orthogonalJoin());
    target.setOrthogonalJoinRadius(source.orthogonalJoinRadius());
    target.setConnectCenter(source.connectCenter());
}

} // namespace velloran
