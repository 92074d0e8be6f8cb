// MULTILEADER (and its older name MLEADER): leader lines from the points they mark to the
// content, each with a filled arrow head at its first point, a dogleg where the file gives one,
// and the content's text placed as an MTEXT of the leader's height, attachment and width. All
// of it comes from the entity's context data (CONTEXT_DATA, LEADER and LEADER_LINE blocks),
// which is how the program that wrote the file last drew it; a block content draws its lines
// only.
#pragma once

#include "formats/dxf/entities/DXFEntity.h"

#include <memory>
#include <vector>

namespace velloran {

class DXFMTextEntity;
struct DXFMultiLeaderText;

class DXFMultiLeaderEntity final : public DXFEntity {
public:
    DXFMultiLeaderEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFMultiLeaderEntity() override;

    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    // Every leader point and the text's box, in DXF units.
    [[nodiscard]] Rect dxfBounds() const override;

private:
    struct Leader {
        // The line's points from the one marked (the arrow's) to the connection with the content.
        std::vector<Point> dxfPoints;
        std::vector<Point> points;
    };
    void readContext(const DXFPairList &pairs);
    // The content's text as an MTEXT record of its own, on the leader's layer, and its box.
    void makeContextText(const DXFMultiLeaderText &context, const DXFPairList &pairs);

    std::vector<Leader> leaders_;
    // Filled arrow heads at the leaders' first points, in document points.
    std::vector<std::vector<Point>> heads_;
    double arrowSize_ = 0;
    bool drawsLeaders_ = true;
    // The content's text, made as an MTEXT record of its own.
    DXFPairList textPairs_;
    std::unique_ptr<DXFMTextEntity> text_;
    Rect dxfTextBox_;
    bool hasTextBox_ = false;
};

} // namespace velloran
