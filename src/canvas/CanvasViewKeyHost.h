// The key chain's host over the canvas view: the view's event adapter and window. The view's key chain owns one.
#pragma once

#include "canvas/keys/CanvasKeyHosts.h"

namespace velloran {

class CLVDocumentView;

class CanvasViewKeyHost final : public CanvasKeyChainHost {
public:
    explicit CanvasViewKeyHost(CLVDocumentView &view) : view_(view) {}

    [[nodiscard]] std::optional<Point> mouseLocationInWindow() const override;
    [[nodiscard]] std::optional<Size> windowSize() const override;

private:
    CLVDocumentView &view_;
};

} // namespace velloran
