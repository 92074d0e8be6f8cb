/*
 * Works out how far the current paste is moved from the copied position, from the cascade number
 * and the two remembered graphic tags. A tag of 0 means that no graphic is remembered.
 */
#include "canvas/clipboard/CLVPasteMemory.h"

#include "canvas/context/CanvasContext.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"

namespace velloran {

// The canvas pointer is left alone, so a reset memory still finds its knob size and document.
void CLVPasteMemory::resetPasteMemoryForChangeCount(std::int64_t changeCount)
{
    pasteboardChangeCount_ = changeCount;
    pasteCascadeNumber_ = 0;
    masterGraphicTag_ = 0;
    referenceGraphicTag_ = 0;
    zeroDelta_ = false;
}

Point CLVPasteMemory::delta() const
{
    if (zeroDelta_ || !canvas_)
        return kZeroPoint;
    const double n = double(pasteCascadeNumber_);
    // Tags are looked up on each call, so if either graphic is gone the default step applies. With
    // the master at (10, 10), the reference at (40, 30) and cascade number 2, the offset is (60,
    // 40).
    if (masterGraphicTag_ != 0 && referenceGraphicTag_ != 0) {
        if (const CLVDocument *document = canvas_->document()) {
            CLVGraphic *master = editContextOf(document)->graphicWithTag(masterGraphicTag_);
            CLVGraphic *reference = editContextOf(document)->graphicWithTag(referenceGraphicTag_);
            if (master && reference) {
                const Point step = reference->hiddenBounds().origin - master->hiddenBounds().origin;
                return {step.x * n, step.y * n};
            }
        }
    }
    // With a half knob width of 4 the step is 20, so the third paste moves by 60 both ways.
    const double step = kCascadeStepHandles * canvas_->halfKnobWidth();
    return {step * n, step * n};
}

void CLVPasteMemory::rememberMasterGraphic(const CLVGraphic &graphic)
{
    masterGraphicTag_ = graphic.graphicTag();
}

void CLVPasteMemory::rememberReferenceGraphic(const CLVGraphic &graphic)
{
    // Needs a master first, and keeps the first reference until the next reset.
    if (masterGraphicTag_ != 0 && referenceGraphicTag_ == 0)
        referenceGraphicTag_ = graphic.graphicTag();
}

} // namespace velloran
