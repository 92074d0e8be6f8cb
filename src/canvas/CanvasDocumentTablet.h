// The drawing's tablet as the canvas and the creation steps ask for it: each call reaches the
// tablet the document holds at that moment, so a tablet the palette puts in its place serves the
// next stroke without the window handing it over again.
#pragma once

#include "canvas/tracking/CanvasGestureServices.h"
#include "model/document/CLVDocument.h"
#include "model/document/CLVTablet.h"
#include "model/hosts/CreationTablet.h"

namespace velloran {

class CanvasDocumentTablet : public CanvasTablet, public CreationTablet {
public:
    explicit CanvasDocumentTablet(CLVDocument &document) : document_(document) {}

    void initForDrawingWithLineWidth(double lineWidth) override { document_.clvTablet().initForDrawingWithLineWidth(lineWidth); }
    [[nodiscard]] double lineWidthWithPressure(double pressure) override { return document_.clvTablet().lineWidthWithPressure(pressure); }
    void resetMaxPressure() override { document_.clvTablet().resetMaxPressure(); }

private:
    CLVDocument &document_;
};

} // namespace velloran
