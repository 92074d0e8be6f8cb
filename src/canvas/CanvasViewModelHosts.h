// Hosts of the model's side of the canvas over the canvas view, for what still takes the view:
// the host of the model's roles (roles/CanvasModelRoles.h: the paste of library elements), and the canvas's side of GraphicTransferHost
// (model/hosts/GraphicTransferHost.h: the target selected alone on the canvas, the transfer
// applied by the palettes, the selection restored; clipboard/TransferApplication.h).
#pragma once

#include "canvas/roles/CanvasModelRoles.h"
#include "model/hosts/GraphicTransferHost.h"

namespace velloran {

class CLVDocumentView;

// The view owns one for its life.
class CanvasViewRolesHost final : public CanvasModelRolesHost {
public:
    explicit CanvasViewRolesHost(CLVDocumentView &view) : view_(view) {}

    bool pasteGraphicsOfDictionary(const PlistDictionary &dictionary) override;

private:
    CLVDocumentView &view_;
};

// Handed to the automation interface by WindowProgram in src/app/ProgramServices.cpp.
class CanvasGraphicTransfer : public GraphicTransferHost {
public:
    bool applyTransferToGraphic(GraphicViewHost &view, const CLVGraphic &source, const std::shared_ptr<CLVGraphic> &target) override;
    // The canvas has no palettes of its own: the window program's WindowGraphicTransfer gives
    // annotations to drawings without a canvas through the Annotation palette.
    bool applyAnnotationToPath(const CLVAnnotation &annotation, CLVBezier &path, CLVDocument &document) override
    {
        (void)annotation;
        (void)path;
        (void)document;
        return false;
    }
};

} // namespace velloran
