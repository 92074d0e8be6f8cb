// What the DXF export rows tests share: one export's target over a fresh used-handle set, a
// layer to place graphics in, the written entities as text and read back by our reader, and the
// styles the tables need.
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "formats/DXFBuildSupport.h"
#include "formats/DXFTestPairs.h"
#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/export/DXFEntityExport.h"
#include "formats/dxf/export/DXFExportMapping.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace velloran::test {

inline std::shared_ptr<const CLVGraphicStyle> exportStyle(bool line, bool fill,
                                                          StrokePosition position = StrokePosition::Front,
                                                          double lineWidth = 1)
{
    CLVMutableGraphicStyle style;
    style.setDrawsLine(line);
    style.setDrawsFill(fill);
    style.setLineColor(Color::srgb(1, 0, 0));
    style.setFillColor(Color::srgb(0, 0, 1));
    style.setLineWidth(lineWidth);
    style.setStrokePosition(position);
    return std::make_shared<const CLVGraphicStyle>(style);
}

inline const DXFPairList &exportPairs(DXFEntity &entity);

struct ExportBench {
    DXFHandleTrackingScope tracking;
    DXFPairArena arena;
    DXFEntityList entities;
    DXFGraphicHandles handles;
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    DXFPairArena styleArena;
    std::unique_ptr<DXFStyleTable> styles;
    DXFEntityTarget target{arena, entities, handles};

    ExportBench()
    {
        layer->setLayerName(QStringLiteral("Plan"));
        const DXFPairList pairs = dxfPairsOfBytes(
            styleArena, QByteArray("0\nTABLE\n2\nSTYLE\n5\n3\n70\n2\n0\nSTYLE\n5\n11\n2\nStandard\n70\n0\n"
                                   "0\nSTYLE\n5\n12\n2\nAnnotative\n70\n0\n0\nENDTAB\n"));
        std::size_t at = 0;
        styles = std::make_unique<DXFStyleTable>(pairs, &at, styleArena);
        target.styleTable = styles.get();
    }

    // The graphic in the bench's layer under the tag.
    template <class Graphic>
    std::shared_ptr<Graphic> place(std::shared_ptr<Graphic> graphic, const char *tag,
                                   std::shared_ptr<const CLVGraphicStyle> style = exportStyle(true, false))
    {
        graphic->setGraphicLayer(layer.get());
        graphic->setGraphicTagString(QString::fromLatin1(tag));
        graphic->setGraphicStyle(std::move(style));
        return graphic;
    }

    [[nodiscard]] DXFExportMapping map() const { return DXFExportMapping(layer.get()); }

    // The code-0 names of the entities, in order.
    [[nodiscard]] QStringList types() const
    {
        QStringList out;
        for (const auto &entity : entities)
            out << entity->entityType();
        return out;
    }
    [[nodiscard]] QStringList entityHandles() const
    {
        QStringList out;
        for (const auto &entity : entities)
            out << (entity->handleEntity() ? entity->handleEntity()->stringLinePair() : QString());
        return out;
    }
    // The entities as a file writes them.
    QByteArray written()
    {
        QByteArray out;
        for (const auto &entity : entities)
            out += dxfWrittenPairs(exportPairs(*entity));
        return out;
    }
    // The entities read back by our reader as a drawing's ENTITIES section.
    BuiltDXF readBack() { return buildDXF(dxfFile(written())); }
    void clear() { entities.clear(); }
};

// An export entity's pairs, made once (making them again would append them again).
inline const DXFPairList &exportPairs(DXFEntity &entity)
{
    if (entity.linePairsBase().empty())
        entity.loadEntityLinePairs();
    return entity.linePairsBase();
}

// The "code value" lines of an entity's written pairs.
inline QStringList pairLines(DXFEntity &entity)
{
    exportPairs(entity);
    QStringList out;
    for (const DXFLinePair *pair : entity.linePairsBase())
        out << QString::number(pair->codeLinePair()) + QLatin1Char(' ') + pair->stringLinePair();
    return out;
}

// The value of the first pair of the code, as a number.
inline double pairValue(DXFEntity &entity, int code, int occurrence = 0)
{
    exportPairs(entity);
    int seen = 0;
    for (const DXFLinePair *pair : entity.linePairsBase()) {
        if (pair->codeLinePair() == code && seen++ == occurrence)
            return pair->stringLinePair().toDouble();
    }
    ADD_FAILURE() << "no pair " << code;
    return 0;
}

} // namespace velloran::test
