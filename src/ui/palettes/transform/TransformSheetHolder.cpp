/*
 * Hands out one transform sheet through a QPointer, which turns null when the sheet is deleted
 * elsewhere; the next request then makes a new one, and only then do host and beep count.
 */
#include "ui/palettes/transform/TransformSheetHolder.h"

#include "ui/palettes/transform/CLVTransformPanel.h"
#include "ui/palettes/transform/TransformSheetHost.h"

namespace velloran {

TransformSheetHolder::~TransformSheetHolder()
{
    delete sheet_.data();
}

CLVTransformPanel &TransformSheetHolder::sheet(TransformSheetHost &host, const std::function<void()> &beep)
{
    if (!sheet_) {
        sheet_ = new CLVTransformPanel(host.transformSheetWindow(), beep);
        sheet_->setHostPanel(&host);
    }
    return *sheet_;
}

CLVTransformPanel *TransformSheetHolder::existingSheet() const
{
    return sheet_.data();
}

} // namespace velloran
