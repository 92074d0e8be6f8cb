/*
 * Carries news between the palettes and the application in both directions. The free functions ask
 * a palette to refresh itself, but only while it is visible; AppPaletteNews listens to the
 * palettes' notifications and writes what they report into the delegate's fields and recorded
 * state. Its observers last as long as the object and hold the delegate by reference, so the
 * delegate must outlive it.
 */
#include "AppPaletteSyncs.h"

#include "application/ApplicationSettingsObjects.h"
#include "application/CLVAppDelegate.h"
#include "foundation/PanelSync.h"
#include "platform/NotificationCenter.h"
#include "ui/context/PaletteFormFields.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/grid/CLVGridPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/palettes/transform/CLVFreeTransformPanel.h"
#include "ui/palettes/transform/CLVMiniFreeTransform.h"
#include "ui/panels/CLVPanel.h"

namespace velloran {

// A hidden palette gets no request, so a change made meanwhile does not reach it from here.
void syncStylePaletteWhenShown()
{
    CLVStylePanel &palette = CLVStylePanel::sharedPanelController();
    if (palette.isPanelVisible())
        syncManagerRequest(&palette, &SyncTarget::syncPanel);
}

void syncGridPaletteWhenShown()
{
    CLVGridPanel &palette = CLVGridPanel::sharedPanelController();
    if (palette.isPanelVisible())
        syncManagerRequest(&palette, &SyncTarget::syncPanel);
}

void syncFreeTransformPaletteWhenShown()
{
    // The cast gives both entries one type, as the braced list requires. Each palette is judged by
    // itself, so both, one or neither may be asked.
    for (CLVFreeTransformPanel *palette : {&CLVFreeTransformPanel::sharedPanelController(),
                                           static_cast<CLVFreeTransformPanel *>(&CLVMiniFreeTransform::sharedPanelController())}) {
        if (palette->isPanelVisible())
            syncManagerRequest(palette, &SyncTarget::syncPanel);
    }
}

AppPaletteNews::AppPaletteNews(CLVAppDelegate &delegate)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver([&delegate](const Notification &) { delegate.recordPanelStates(); },
                       QString::fromLatin1(kPaletteStatesChangedNotification), nullptr, this);
    center.addObserver([&delegate](const Notification &) { delegate.pendingWindowShade().clearPendingWindowShade(); },
                       QString::fromLatin1(kPaletteHandledByUserNotification), nullptr, this);
    center.addObserver(
        [&delegate](const Notification &notification) {
            // Kept in a local because constData() points into it during the lookup below.
            const QByteArray name =
                notification.userInfo.value(QString::fromLatin1(kPaletteFormLayoutNameKey)).toString().toLatin1();
            // The reported name selects which field of the delegate is written; a name without a
            // field changes nothing.
            if (const PaletteFormField field = paletteFormField(name.constData()))
                delegate.fields().*field = std::int32_t(notification.userInfo.value(QString::fromLatin1(kPaletteFormKey)).toInteger());
        },
        QString::fromLatin1(kPaletteFormChangedNotification), nullptr, this);
    center.addObserver(
        [&delegate](const Notification &notification) {
            const PlistValue &shapes = notification.userInfo.value(QString::fromLatin1(kBurstShapesKey));
            // Anything but an array counts as an empty list, which then replaces the reference
            // graphics and the recorded ones.
            const PlistArray graphics = shapes.isArray() ? shapes.toArray() : PlistArray();
            delegate.setReferenceGraphics(graphics);
            delegate.recordPanelState(PlistValue(graphics), QString::fromLatin1(kBurstShapesKey));
        },
        QString::fromLatin1(kBurstShapesChangedNotification), nullptr, this);
    center.addObserver(
        [&delegate](const Notification &notification) {
            // Stored first, because recordPanelStates is passed no path.
            delegate.fields().colorListPath = notification.userInfo.value(QString::fromLatin1(kColorListFolderKey)).toString();
            delegate.recordPanelStates();
        },
        QString::fromLatin1(kColorListFolderChangedNotification), nullptr, this);
}

AppPaletteNews::~AppPaletteNews()
{
    // Removes all the observers above at once, as each was registered under this object.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

} // namespace velloran
