// An entity of a kind the program has no class for (a custom object's ACAD_PROXY_ENTITY, or a
// kind of an application's own) that carries the graphics its program last drew it with: the
// proxy graphics of codes 92 (their byte count) and 310 (the bytes, in chunks of hexadecimal
// text). Their circles, arcs, polylines and polygons (filled when the fill attribute says so)
// are drawn in the entity's colour, one group for the entity; texts, meshes and shells are not.
// ACIS solids (3DSOLID, REGION, BODY, SURFACE) need a modeller: they draw nothing, proxy or not.
#pragma once

#include "formats/dxf/entities/DXFEntity.h"

#include <vector>

namespace velloran {

// One outline of a proxy's graphics, in the drawing's coordinates (y up).
struct DXFProxyOutline {
    std::vector<Point> points;
    bool closed = false;
    bool filled = false;
};

// The outlines of proxy graphics bytes; none for bytes that are not proxy graphics. Reading
// stops at the first record that does not fit in what is left, keeping what came before.
[[nodiscard]] std::vector<DXFProxyOutline> dxfProxyOutlines(const QByteArray &bytes);

class DXFProxyGraphicEntity final : public DXFEntity {
public:
    DXFProxyGraphicEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);

    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    // Every outline's points, in DXF units.
    [[nodiscard]] Rect dxfBounds() const override;

private:
    std::vector<DXFProxyOutline> outlines_;
    std::vector<std::vector<Point>> documentOutlines_;
};

} // namespace velloran
