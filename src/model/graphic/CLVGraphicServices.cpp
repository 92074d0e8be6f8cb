// Small services every graphic shares: the handle colour of background windows, the lock
// relaxation of copies, the attribute-off dictionary of image graphics and the flow-around
// dispatch of layers and groups.
#include "model/graphic/CLVGraphic.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"

namespace velloran {

namespace {

// How far towards white the handles of a window in the background fade.
constexpr double kBackgroundHandleWhiteFraction = 0.6;

} // namespace

GraphicsColor CLVGraphic::adjustHandleColorForMainWindow(const GraphicsColor &color) const
{
    // A graphic with no window controller is drawn for export or a record: treat it as main.
    if (!controller_ || controller_->windowIsMain())
        return color;
    return blendedColorWithFraction(color, kBackgroundHandleWhiteFraction, kWhiteGraphicsColor);
}

void CLVGraphic::unlockForDuplicate()
{
    const std::shared_ptr<const CLVLock> lock = attributes_->lock;
    if (!lock || (!lock->moveLock() && !lock->deleteLock()))
        return;
    const bool otherLocks = lock->angleLock() || lock->lengthLock() || lock->centerLock() || lock->sendLock()
        || lock->groupLock() || lock->styleLock();
    if (!otherLocks) {
        setCLVLock(CLVLock::sharedDefaultDefault());
        return;
    }
    CLVMutableLock relaxed(*lock);
    relaxed.setMoveLock(false);
    relaxed.setDeleteLock(false);
    setCLVLock(std::make_shared<const CLVLock>(static_cast<const CLVLock &>(relaxed)));
}

void CLVGraphic::setAttributesOffInPropertyList(PlistDictionary &propertyList)
{
    PlistDictionary style;
    setNoFillNoLine(style);
    propertyList.insert(QString::fromLatin1(kGraphicStyleKey), PlistValue(std::move(style)));
    PlistDictionary gradient;
    setGradientOffInPropertyList(gradient);
    propertyList.insert(QString::fromLatin1(kGradinetFillKey), PlistValue(std::move(gradient)));
    PlistDictionary shadow;
    setShadowOffInPropertyList(shadow);
    propertyList.insert(QString::fromLatin1(kGraphicShadowKey), PlistValue(std::move(shadow)));
    PlistDictionary pattern;
    setPatternOffInPropertyList(pattern);
    propertyList.insert(QString::fromLatin1(kGraphicPatternKey), PlistValue(std::move(pattern)));
    PlistDictionary hatch;
    setHatchOffInPropertyList(hatch);
    propertyList.insert(QString::fromLatin1(kGraphicHatchKey), PlistValue(std::move(hatch)));
}

void CLVGraphic::flowAroundGraphicsInList(GraphicList &collector, const GraphicList &graphics, std::uint32_t tag,
                                          const Rect &bounds)
{
    std::size_t next = 0;
    if (tag != 0) {
        // Only graphics painted in front of the flowing text count: those after the one that
        // holds it. Without that graphic nothing stands in front.
        while (next < graphics.size() && !(graphics[next] && graphics[next]->graphicWithTag(tag)))
            ++next;
        if (next == graphics.size())
            return;
        graphics[next]->flowAroundGraphics(collector, bounds, tag);
        ++next;
    }
    for (; next < graphics.size(); ++next) {
        const std::shared_ptr<CLVGraphic> &graphic = graphics[next];
        if (graphic && rectsIntersect(graphic->visibleBounds(), bounds))
            graphic->flowAroundGraphics(collector, bounds, 0);
    }
}

} // namespace velloran
