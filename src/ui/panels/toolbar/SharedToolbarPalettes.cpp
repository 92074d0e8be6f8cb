#include "ui/panels/toolbar/SharedToolbarPalettes.h"

#include "canvas/context/CanvasToolPalette.h"
#include "platform/NotificationCenter.h"

#include "ui/WindowServices.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"

#include <QHash>

namespace velloran {

namespace {

// The stand-ins live as long as the process, as the shared palettes do, and are never torn
// down at exit, so palettes that windows still point to stay valid to the end. Installed
// palettes are kept by the palette registry.
QHash<QString, SharedToolbarPalette *> &madeToolbarPalettes()
{
    static auto *made = new QHash<QString, SharedToolbarPalette *>;
    return *made;
}

} // namespace

void SharedToolbarPalette::postSelectedToolDidChange()
{
    NotificationCenter::defaultCenter().postNotificationName(QLatin1String(kSelectedToolDidChangeNotification), this);
}

void RecordingToolbarPalette::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    sent_.push_back({action, sender ? sender->itemIdentifier() : QString()});
}

bool RecordingToolbarPalette::validateToolbarItem(const CLVToolbarItem &item) const
{
    Q_UNUSED(item);
    return !standsForMissingPalette_;
}

QString RecordingToolbarPalette::unavailableReason(const CLVToolbarItem &item) const
{
    Q_UNUSED(item);
    return standsForMissingPalette_ ? paletteNotInThisVersionReason() : QString();
}

void RecordingToolbarPalette::clearRecord()
{
    sent_.clear();
    clearCount_ = 0;
    holdButtonOnUse_ = false;
    toolbarButtonCall_ = false;
}

SharedToolbarPalette *sharedToolbarPalette(const QString &name)
{
    if (SharedToolbarPalette *registered = registeredToolbarTarget(name))
        return registered;
    SharedToolbarPalette *&made = madeToolbarPalettes()[name];
    if (!made) {
        // Kept for the life of the process, as the shared palettes are.
        auto *standIn = new RecordingToolbarPalette;
        // The application's own target is the program's (its windows' services); any other name
        // is a palette still to be built.
        standIn->setStandsForMissingPalette(name != QLatin1String(kAppDelegateTargetName));
        made = standIn;
        made->setObjectName(name);
    }
    return made;
}

SharedToolbarPalette *toolbarTargetNamed(const QString &name, const WindowServices *services)
{
    if (services && services->toolbarTargets) {
        if (SharedToolbarPalette *own = services->toolbarTargets(name))
            return own;
    }
    return sharedToolbarPalette(name);
}

} // namespace velloran
