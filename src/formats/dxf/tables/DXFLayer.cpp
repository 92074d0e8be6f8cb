/*
 * Turns the pairs of a LAYER record into fields, and fields back into pairs. A record is read from
 * a file, made up with defaults, or made from a document layer; loadLayerLinePairs then writes the
 * fields first and fills in the rest from a master record. The sign of the colour number exists
 * only in the file: in memory colorNumber_ and off_ are kept apart.
 */
#include "formats/dxf/tables/DXFLayer.h"

#include "formats/dxf/DXFColor.h"
#include "formats/dxf/DXFPairArena.h"
#include "model/layer/CLVLayer.h"

#include <cstdlib>

namespace velloran {

namespace {

constexpr char kDXFContinuous[] = "CONTINUOUS";
constexpr std::int64_t kDXFExportLayerColor = 7;
// Bits of group 70, tested on reading and added together again on writing.
constexpr std::int64_t kDXFLayerFrozenFlag = 1;
constexpr std::int64_t kDXFLayerLockedFlag = 4;

} // namespace

DXFLayer::DXFLayer(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFLinePairBase(pairs, index, arena)
    , lineTypeName_(QString::fromLatin1(kDXFContinuous))
{
    std::int64_t flags = 0;
    // Flags of 5, for example, are 4 + 1: the layer is both locked and frozen.
    if (loadInteger(&flags, 70, false)) {
        frozen_ = (flags & kDXFLayerFrozenFlag) != 0;
        locked_ = (flags & kDXFLayerLockedFlag) != 0;
    }
    std::int64_t color = 0;
    // A colour of -3 reads as colour 3 with the layer off.
    if (loadInteger(&color, 62, false)) {
        off_ = color < 0;
        colorNumber_ = std::llabs(color);
    }
    // Group 420 is read as text, as an entity's is.
    const DXFColor read = DXFColor::fromLinePairs(linePairsBase(), 0, kDXFToTheEnd, kDXFNoGroupCode, 420, kDXFNoGroupCode);
    // The mask keeps the low 24 bits, eight each for red, green and blue.
    if (read.trueColorPresent())
        trueColor_ = std::uint32_t(read.trueColor() & 0xFFFFFF);
    loadString(&name_, 2, false);
    loadString(&lineTypeName_, 6, false);
}

DXFLayer::DXFLayer(DXFPairArena &arena)
    : DXFLinePairBase(arena, QString())
    , name_(QStringLiteral("Paper"))
    , lineTypeName_(QString::fromLatin1(kDXFContinuous))
{
}

// The record takes the next handle the export's set gives, not the layer's tag: a layer's tag
// is drawn anew each time its drawing opens, and the same drawing must write the same file.
DXFLayer::DXFLayer(DXFPairArena &arena, CLVLayer &layer)
    : DXFLinePairBase(arena, std::nullopt)
    , name_(layer.layerName())
    , colorNumber_(kDXFExportLayerColor)
    , off_(layer.layerState() == LayerState::Off)
    , locked_(layer.layerLock())
{
}

void DXFLayer::loadLayerLinePairs(DXFPairList &pairs, const DXFLayer *master) const
{
    DXFPairArena &store = arena();
    pairs.push_back(store.add(DXFLinePair::codeZero(QStringLiteral("LAYER"))));
    if (handleEntity())
        pairs.push_back(handleEntity());
    pairs.push_back(store.add(DXFLinePair::string(100, QStringLiteral("AcDbSymbolTableRecord"))));
    pairs.push_back(store.add(DXFLinePair::string(100, QStringLiteral("AcDbLayerTableRecord"))));
    pairs.push_back(store.add(DXFLinePair::string(2, name_)));
    // The two bits differ, so adding them is the same as combining them; locked and frozen
    // together give 5.
    const std::int64_t flags = (locked_ ? kDXFLayerLockedFlag : 0) + (frozen_ ? kDXFLayerFrozenFlag : 0);
    pairs.push_back(store.add(DXFLinePair::integer(70, flags)));
    // The reverse of the reading constructor: colour 7 on a layer that is off is written as -7.
    pairs.push_back(store.add(DXFLinePair::integer(62, off_ ? -colorNumber_ : colorNumber_)));
    if (!master)
        return;
    // The codes skipped here were written above, so the new record does not also carry the
    // master's name, handle, flags and colour. The other pairs are added by pointer: both records
    // then list the same pair objects, which must outlive the export list.
    for (const DXFLinePair *pair : master->linePairsBase()) {
        switch (pair->codeLinePair()) {
        case 0:
        case 2:
        case 5:
        case 62:
        case 70:
        case 100:
            break;
        default:
            pairs.push_back(pair);
        }
    }
}

} // namespace velloran
