// The canvas's side of GraphicTransferHost (model/hosts/GraphicTransferHost.h): the target
// selected alone on the canvas, the transfer applied by the palettes, the selection restored
// (clipboard/TransferApplication.h). Installed by WindowProgram in src/app/ProgramServices.cpp.
#pragma once

#include "model/hosts/GraphicTransferHost.h"

#include <memory>

namespace velloran {

class CanvasGraphicTransfer : public GraphicTransferHost {
public:
    bool applyTransferToGraphic(GraphicViewHost &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target) override;
};

} // namespace velloran
