/*
 * Forwards toolbar actions, given as selector names, to the methods of the one shared zoom
 * palette, and enables the items while the main window has a drawing. It keeps no zoom state of
 * its own.
 */
#include "ui/zoom/ZoomPanelToolbarTarget.h"

#include "ui/zoom/CLVZoomPanel.h"

#include <QHash>

#include <functional>

namespace velloran {

CLVToolController *ZoomPanelToolbarTarget::toolController() const { return &CLVZoomPanel::sharedZoomPanel(); }

void ZoomPanelToolbarTarget::performToolbarAction(const QString &action, CLVToolbarItem *sender)
{
    Q_UNUSED(sender);
    using ZoomMember = void (CLVZoomPanel::*)();
    // Built once, on the first action. The trailing colon is part of each key, so a name without
    // it finds nothing. A new zoom tool needs an entry here as well as in the palette's own table.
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
    // An unknown name yields a null member pointer and is ignored.
    if (ZoomMember member = members.value(action, nullptr))
        std::invoke(member, CLVZoomPanel::sharedZoomPanel());
}

// The item itself plays no part: the zoom tools are enabled or disabled together, whatever the
// current zoom or selection.
bool ZoomPanelToolbarTarget::validateToolbarItem(const CLVToolbarItem &item) const
{
    Q_UNUSED(item);
    return CLVZoomPanel::sharedZoomPanel().documentZoomPaletteController() != nullptr;
}

ZoomPanelToolbarTarget &ZoomPanelToolbarTarget::shared()
{
    // The static initialiser runs once, so the object name is already set when the first caller
    // receives the target.
    static auto *target = [] {
        auto *made = new ZoomPanelToolbarTarget;
        made->setObjectName(QString::fromLatin1(kZoomPaletteName));
        return made;
    }();
    return *target;
}

} // namespace velloran
