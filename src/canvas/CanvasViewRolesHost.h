// The host of the model's roles (roles/CanvasModelRoles.h) over the canvas view: the transform
// of the selection and the paste of library elements, which still take the view. The view owns
// one for its life.
#pragma once

#include "canvas/roles/CanvasModelRoles.h"

namespace velloran {

class CLVDocumentView;

class CanvasViewRolesHost final : public CanvasModelRolesHost {
public:
    explicit CanvasViewRolesHost(CLVDocumentView &view) : view_(view) {}

    void morphSelection(const CLVAffineTrans &transform, std::optional<Point> pivot, bool includeText) override;
    bool pasteGraphicsOfDictionary(const PlistDictionary &dictionary) override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
