// The IMAGE entity: a picture the drawing links to (its IMAGEDEF object names the file), placed
// from its insertion point (the lower-left corner) along its pixel vectors. The picture is drawn
// when it lies beside the DXF file (under the name the file gives, or its last part); otherwise,
// and for a turned or slanted picture, its frame is drawn with the file's name inside it.
#pragma once

#include "formats/dxf/entities/DXFEntity.h"

#include <memory>

namespace velloran {

class DXFTextEntity;

class DXFImageEntity : public DXFEntity {
public:
    DXFImageEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFImageEntity() override;
    [[nodiscard]] bool hasPosition() const override { return true; }
    void crosslink(const DXFCrosslinkContext &context) override;
    [[nodiscard]] Rect dxfBounds() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;

    // The file name its IMAGEDEF gives (code 1), empty when none is found.
    [[nodiscard]] const QString &imageFileName() const { return fileName_; }

private:
    [[nodiscard]] std::shared_ptr<CLVGraphic> picture() const;
    [[nodiscard]] std::shared_ptr<CLVGraphic> frame();

    // The pixel vectors (11/21, 12/22) and the size in pixels (13/23).
    double uX_ = 1, uY_ = 0, vX_ = 0, vY_ = 1;
    double pixelsWide_ = 0, pixelsHigh_ = 0;
    QString definitionHandle_;
    QString fileName_;
    // The four corners in document points, from the insertion point round the frame.
    Point corners_[4];
    // The label naming the file, placed inside the frame.
    std::unique_ptr<DXFTextEntity> label_;
};

} // namespace velloran
