#include "ui/toolbar/SharedToolbarPalettes.h"

#include "canvas/context/CanvasToolPalette.h"
#include "platform/NotificationCenter.h"

#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/palettes/layout/PaletteRegistry.h"
#include "ui/toolbar/CLVToolbarItem.h"
#include "ui/zoom/CLVZoomPanel.h"

#include <QHash>

#include <functional>

namespace velloran {

namespace {

// The zoom palette exists already: its tools are sent to it by their selector names.
class ZoomPanelToolbarTarget : public SharedToolbarPalette {
public:
    using SharedToolbarPalette::SharedToolbarPalette;

    CLVToolController *toolController() const override { return &CLVZoomPanel::sharedZoomPanel(); }

    void performToolbarAction(const QString &action, CLVToolbarItem *sender) override
    {
        Q_UNUSED(sender);
        using ZoomMember = void (CLVZoomPanel::*)();
        static const QHash<QString, ZoomMember> members{
            {QStringLiteral("zoomInAction:"), &CLVZoomPanel::zoomInAction},
            {QStringLiteral("zoomOutAction:"), &CLVZoomPanel::zoomOutAction},
            {QStringLiteral("zoomSelAction:"), &CLVZoomPanel::zoomSelAction},
            {QStringLiteral("zoomDragAction:"), &CLVZoomPanel::zoomDragAction},
            {QStringLiteral("zoomDocAction:"), &CLVZoomPanel::zoomDocAction},
            {QStringLiteral("zoom100Action:"), &CLVZoomPanel::zoom100Action},
            {QStringLiteral("zoomCalibrateAction:"), &CLVZoomPanel::zoomCalibrateAction},
            {QStringLiteral("zoomInteractiveAction:"), &CLVZoomPanel::zoomInteractiveAction},
        };
        if (ZoomMember member = members.value(action, nullptr))
            std::invoke(member, CLVZoomPanel::sharedZoomPanel());
    }

    // The zoom tools act on the main window's drawing: without one they cannot run.
    bool validateToolbarItem(const CLVToolbarItem &item) const override
    {
        Q_UNUSED(item);
        return CLVZoomPanel::sharedZoomPanel().documentZoomPaletteController() != nullptr;
    }
};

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
    if (SharedToolbarPalette *installed = registeredToolbarTarget(name))
        return installed;
    SharedToolbarPalette *&made = madeToolbarPalettes()[name];
    if (!made) {
        // Kept for the life of the process, as the shared palettes are.
        if (name == QLatin1String(kZoomPaletteName))
            made = new ZoomPanelToolbarTarget;
        else {
            auto *standIn = new RecordingToolbarPalette;
            // The application's own target is installed by the program; any other name is a
            // palette still to be built.
            standIn->setStandsForMissingPalette(name != QLatin1String(kAppDelegateTargetName));
            made = standIn;
        }
        made->setObjectName(name);
    }
    return made;
}

void installSharedToolbarPalette(const QString &name, SharedToolbarPalette *palette)
{
    setRegisteredToolbarTarget(name, palette);
}

} // namespace velloran
