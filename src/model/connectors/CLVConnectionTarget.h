// CLVConnectionTarget: what a connector knows of its two ends (spot 0 its first point, spot 1 its
// last): the graphic each is attached to, which of that graphic's connection points, the tag
// that names the graphic in a file, and the connector settings that number the points. A plain
// value: it never looks graphics up, registers with them or moves points; the connector does.
//
// An end counts as attached when its index is not -1. After reading a file an attached end has
// its tag string but no graphic until the connector finds the graphic in its layer.
#pragma once

#include "model/graphic/ConnectionTargetEnds.h"
#include "platform/PropertyList.h"

namespace velloran {

class CLVConnectionTarget {
public:
    // Both ends detached; the settings of the shared default (ConnectorSpecDefaults.h).
    CLVConnectionTarget();
    // The ends and settings given.
    explicit CLVConnectionTarget(const ConnectionTargetEnds &ends) : ends_(ends) {}

    // 1 for spot 0, 0 for anything else.
    [[nodiscard]] static Index otherSpotForSpot(Index spot) { return spot == 0 ? 1 : 0; }

    // Setters ignore spots other than 0 and 1; getters answer a detached end for them.
    [[nodiscard]] std::shared_ptr<CLVGraphic> targetGraphicOForSpot(Index spot) const;
    void setTargetGraphicO(const std::shared_ptr<CLVGraphic> &graphic, Index spot);
    [[nodiscard]] Index targetIndexForSpot(Index spot) const { return ends_.targetIndexForSpot(spot); }
    void setTargetIndex(Index index, Index spot);
    [[nodiscard]] QString targetGraphicTagStringForSpot(Index spot) const;
    void setTargetGraphicTagString(const QString &tagString, Index spot);
    [[nodiscard]] bool moveConnectionLockForSpot(Index spot) const;
    void setMoveConnectionLock(bool flag, Index spot);
    [[nodiscard]] bool isAttachedAtSpot(Index spot) const { return targetIndexForSpot(spot) != -1; }
    // The graphic, its tag string and tag; none clears those three. Index and lock stay.
    void loadTargetGraphic(CLVGraphic *graphic, Index spot);
    [[nodiscard]] ConnectionTargetInfo loadTargetInfo(Index spot) const { return ends_.loadTargetInfo(spot); }
    void setTargetInfo(const ConnectionTargetInfo &info, Index spot) { ends_.setTargetInfo(info, spot); }

    [[nodiscard]] const CLVConnectorSpec &connectorSpec() const { return ends_.connectorSpec; }
    [[nodiscard]] CLVConnectorSpec &connectorSpec() { return ends_.connectorSpec; }
    void setConnectorSpec(const CLVConnectorSpec &spec) { ends_.connectorSpec = spec; }
    [[nodiscard]] const ConnectionTargetEnds &ends() const { return ends_; }

    // Graphics, tag strings and tags of both ends cleared; indexes and locks kept.
    void deleteConnections();
    // The same ends and settings, with both move locks off.
    [[nodiscard]] CLVConnectionTarget copyConnectionTarget() const;

    // "ConnectorSpec", and for each attached end with a tag string its tag string and index
    // ("GraphicIdStart", "GraphicTargetIndexStart", "GraphicIdEnd", "GraphicTargetIndexEnd").
    // With the store of the file being written the settings are its index text.
    [[nodiscard]] PlistDictionary propertyListRepresentation(CLVArchiveStore *store = nullptr) const;
    // Into this target: a missing key changes nothing, a tag string is read only with its index;
    // settings written as an index text are found in the store of the file being read.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList, CLVArchiveStore *store = nullptr);

private:
    ConnectionTargetEnds ends_;
};

} // namespace velloran
