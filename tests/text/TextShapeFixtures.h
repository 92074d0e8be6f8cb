// Graphics and a host for laying text out inside shapes and around obstacles without the text
// area: a shape graphic with a fixed outline (a path, so that text can lie inside it), a text
// host over a plain graphic, and a drawing that holds them.
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/BezierPath.h"
#include "text/area/TextContainerHost.h"

#include <memory>
#include <optional>

namespace velloran::test {

class OutlineShapeGraphic : public CLVBezier {
public:
    OutlineShapeGraphic(const BezierPath &outline, bool filled, double lineWidth = 1)
        : outline_(outline), filled_(filled)
    {
        setBezPath(outline);
        setHiddenBounds(outline.bounds());
        setHiddenBoundsValid(true);
        auto style = std::make_shared<CLVMutableGraphicStyle>();
        style->setLineWidth(lineWidth);
        setGraphicStyle(style);
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override
    {
        static const CLVGraphicClass shapeClass{kCLVBezierClassName, &CLVBezier::staticGraphicClass()};
        return shapeClass;
    }
    [[nodiscard]] std::optional<BezierPath> bezPath() const override { return outline_; }
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override
    {
        *filled = filled_;
        return outline_;
    }

private:
    BezierPath outline_;
    bool filled_;
};

class PlainTextHost : public TextContainerHost {
public:
    explicit PlainTextHost(const Rect &bounds) : graphic(std::make_shared<CLVGraphic>())
    {
        graphic->setHiddenBounds(bounds);
        graphic->setHiddenBoundsValid(true);
    }
    CLVGraphic &hostGraphic() override { return *graphic; }
    [[nodiscard]] double lineFragmentPadding() const override { return padding; }
    [[nodiscard]] double rotateRadiansText() const override { return rotation; }
    [[nodiscard]] bool flowAround() const override { return flows; }
    [[nodiscard]] bool isCenterText() const override { return false; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> containingGraphicO() const override { return containing; }

    std::shared_ptr<CLVGraphic> graphic;
    double padding = 0;
    double rotation = 0;
    bool flows = true;
    std::shared_ptr<CLVGraphic> containing;
};

// A drawing whose layers are given front first, as the document orders them.
struct ShapeDrawing {
    explicit ShapeDrawing(std::size_t layerCount = 1)
    {
        CLVDocument::LayerList list;
        for (std::size_t i = 0; i < layerCount; ++i) {
            auto layer = std::make_shared<CLVLayer>();
            layer->setLayerLoaded(true);
            list.push_back(layer);
        }
        document.setLayers(list);
        layers = list;
    }
    void add(std::size_t layer, std::shared_ptr<CLVGraphic> graphic)
    {
        layers[layer]->insertGraphic(std::move(graphic), Index(layers[layer]->graphics().size()));
    }
    CLVDocument document;
    CLVDocument::LayerList layers;
};

} // namespace velloran::test
