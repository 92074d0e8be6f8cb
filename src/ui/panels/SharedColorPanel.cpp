#include "ui/panels/SharedColorPanel.h"

#include "ui/panels/PanelChoiceForwarding.h"

#include <QColorDialog>
#include <QPointer>

namespace velloran {

namespace {

QPointer<QColorDialog> &colorPanelInstance()
{
    static QPointer<QColorDialog> panel;
    return panel;
}

} // namespace

QColorDialog *existingColorPanel() { return colorPanelInstance().data(); }

QColorDialog &sharedColorPanel()
{
    QPointer<QColorDialog> &panel = colorPanelInstance();
    if (!panel) {
        panel = new QColorDialog();
        panel->setObjectName(QStringLiteral("sharedColorPanel"));
        panel->setWindowTitle(QStringLiteral("Colors"));
        panel->setModal(false);
        // A panel that stays open: choices apply as they are made, with nothing to accept.
        panel->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        // Each colour chosen goes to the front drawing, whose text being edited takes it.
        sendPanelChoicesUpTheChain(panel.data(), &QColorDialog::currentColorChanged, "changeColor:");
    }
    return *panel;
}

void orderFrontColorPanel()
{
    QColorDialog &panel = sharedColorPanel();
    panel.show();
    panel.raise();
    panel.activateWindow();
}

} // namespace velloran
