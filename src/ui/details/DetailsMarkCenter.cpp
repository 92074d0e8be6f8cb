#include "ui/details/DetailsMarkCenter.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/details/CLVGDetailsDrawer.h"

#include <QCheckBox>

namespace velloran {

void markCenterAction(CLVGDetailsDrawer &drawer, bool markCenter)
{
    CLVDocumentView *view = drawer.canvas();
    if (!view)
        return;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    if (const std::shared_ptr<CLVGraphic> &creating = view->creatingGraphic())
        graphics.push_back(creating);
    else
        graphics = drawer.orderedSelectedGraphics();
    if (graphics.empty())
        return;
    // Every graphic takes the box's state as it is, whether it draws a mark or already has the
    // state, so that undo gives each one back exactly what it had.
    // Each graphic's change would resynchronise the drawer over the whole selection: held off
    // until the last, then the drawer is filled once.
    CLVDocumentController *controller = drawer.controller();
    if (controller)
        controller->pushHoldOffSync(HoldOffLevel::Size);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        graphic->swapMarkCenter(markCenter, graphic->markCenter());
    if (controller)
        controller->popHoldOffSync();
    // The box shows the focus graphic's mark again, also when nothing took the click.
    drawer.syncGDetailsDrawer();
}

QCheckBox *CLVGDetailsDrawer::makeMarkCenterButton(QWidget *parent)
{
    auto *button = new QCheckBox(clvLocalizedString(QStringLiteral("Mark Center")), parent);
    button->setObjectName(QStringLiteral("markCenterButton"));
    button->setEnabled(false);
    QObject::connect(button, &QCheckBox::clicked, button, [this](bool checked) { markCenterAction(*this, checked); });
    return button;
}

void CLVGDetailsDrawer::syncMarkCenterButton(const CLVGraphic *focus)
{
    if (!markCenterButton_)
        return;
    const bool accepts = focus && focus->acceptsMarkCenter();
    markCenterButton_->setEnabled(accepts);
    markCenterButton_->setChecked(accepts && focus->markCenter());
}

} // namespace velloran
