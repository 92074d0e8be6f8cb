/*
 * Connects the gradient palette to the delegate through a pair of functions, one reading the
 * shapes and one storing them.
 */
#include "AppBurstShapes.h"

#include "application/CLVAppDelegate.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

namespace velloran {

namespace {

constexpr char kReferenceGraphicsPanelStateKey[] = "ReferenceGraphics";

} // namespace

void installBurstShapesStore(CLVAppDelegate &delegate)
{
    // Both lambdas hold the delegate by reference, so removeBurstShapesStore must run before the
    // delegate is destroyed.
    CLVGradientFillPanel::setReferenceGraphicsFunctions([&delegate] { return delegate.referenceGraphics(); },
                                                    [&delegate](const PlistArray &graphics) {
                                                        delegate.setReferenceGraphics(graphics);
                                                        // The getter answers from the value set above; this
                                                        // records the same shapes as panel state.
                                                        delegate.recordPanelState(graphics, QString::fromLatin1(kReferenceGraphicsPanelStateKey));
                                                    });
}

void removeBurstShapesStore()
{
    CLVGradientFillPanel::setReferenceGraphicsFunctions(nullptr, nullptr);
}

} // namespace velloran
