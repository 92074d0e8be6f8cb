#include "ui/details/DetailsMarkCenter.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"

#include <QCheckBox>

namespace velloran {

namespace {

void registerUndoOnDrawer(CLVGDetailsDrawer &drawer, void (*action)(CLVGDetailsDrawer &))
{
    if (CLVDocument *document = drawer.document()) {
        CLVGDetailsDrawer *target = &drawer;
        documentContextOf(document)->undoManager().registerUndo(target, [target, action] { action(*target); });
    }
}

// Undoing (or redoing) the marks runs the first before the graphics' swaps and the second after
// them; each registers the other for the way back, so that the swaps stay between them.
void endHeldOffMarks(CLVGDetailsDrawer &drawer);

void beginHeldOffMarks(CLVGDetailsDrawer &drawer)
{
    if (CLVDocumentController *controller = drawer.controller())
        controller->pushHoldOffSync(HoldOffLevel::Size);
    registerUndoOnDrawer(drawer, &endHeldOffMarks);
}

void endHeldOffMarks(CLVGDetailsDrawer &drawer)
{
    if (CLVDocumentController *controller = drawer.controller())
        controller->popHoldOffSync();
    registerUndoOnDrawer(drawer, &beginHeldOffMarks);
    drawer.syncGDetailsDrawer();
}

} // namespace

void markCenterAction(CLVGDetailsDrawer &drawer, bool markCenter)
{
    CanvasContext *canvas = drawer.canvas();
    if (!canvas)
        return;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    if (const std::shared_ptr<CLVGraphic> &creating = canvas->commandServices().creatingGraphic())
        graphics.push_back(creating);
    else
        graphics = drawer.orderedSelectedGraphics();
    if (graphics.empty())
        return;
    // Every graphic takes the box's state as it is, whether it draws a mark or already has the
    // state, so that undo gives each one back exactly what it had.
    // Each graphic's change would resynchronise the drawer over the whole selection: held off
    // until the last, then the drawer is filled once; undo and redo hold it off the same way.
    registerUndoOnDrawer(drawer, &endHeldOffMarks);
    if (CLVDocumentController *controller = drawer.controller())
        controller->pushHoldOffSync(HoldOffLevel::Size);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        graphic->swapMarkCenter(markCenter, graphic->markCenter());
    if (CLVDocumentController *controller = drawer.controller())
        controller->popHoldOffSync();
    registerUndoOnDrawer(drawer, &beginHeldOffMarks);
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
