// One record of a DXF file's LAYER table. On import it gives a document layer its name and gives
// entities that draw "by layer" the layer's colour number and line-type name; on export one is
// made per document layer and written with the program's own pairs, the rest copied from the
// template's master layer record.
#pragma once

#include "formats/dxf/DXFLinePairBase.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVLayer;

class DXFLayer : public DXFLinePairBase {
public:
    // Reads the record at *index (a code-0 pair "LAYER") and leaves *index at the next record.
    DXFLayer(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // A layer that entities name and the table lacks: colour 0, line type "CONTINUOUS", no flags,
    // named "Paper" until the caller names it.
    explicit DXFLayer(DXFPairArena &arena);
    // For export: the layer's tag string as the handle, its name, lock and off state, colour 7.
    DXFLayer(DXFPairArena &arena, CLVLayer &layer);

    [[nodiscard]] const QString &nameDXFLayer() const { return name_; }
    void setNameDXFLayer(QString name) { name_ = std::move(name); }
    [[nodiscard]] const QString &lineTypeNameDXFLayer() const { return lineTypeName_; }
    // The absolute colour index (a negative group 62 means the layer is off).
    [[nodiscard]] std::int64_t colorNumberDXFLayer() const { return colorNumber_; }
    // The layer's true colour (group 420, red in bits 16-23), which CAD programs draw in place of
    // its index; none when the record holds none.
    [[nodiscard]] std::optional<std::uint32_t> trueColorDXFLayer() const { return trueColor_; }
    [[nodiscard]] bool offDXFLayer() const { return off_; }
    [[nodiscard]] bool frozenDXFLayer() const { return frozen_; }
    [[nodiscard]] bool lockedDXFLayer() const { return locked_; }

    // Appends the export pairs: 0 LAYER, the handle, the two subclass markers, 2 the name, 70 the
    // flags, 62 the colour (negated when off), then every pair of the master record but its
    // codes 0, 2, 5, 62, 70 and 100, in the master's order.
    void loadLayerLinePairs(DXFPairList &pairs, const DXFLayer *master) const;

private:
    QString name_;
    QString lineTypeName_;
    std::int64_t colorNumber_ = 0;
    std::optional<std::uint32_t> trueColor_;
    bool off_ = false;
    bool frozen_ = false;
    bool locked_ = false;
};

} // namespace velloran
