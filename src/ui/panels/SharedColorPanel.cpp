#include "ui/panels/SharedColorPanel.h"

#include "ui/panels/CLVColorWell.h"
#include "ui/responder/ResponderChain.h"

#include <QColorDialog>
#include <QPointer>
#include <QScopedValueRollback>

namespace velloran {

namespace {

QPointer<QColorDialog> &colorPanelInstance()
{
    static QPointer<QColorDialog> panel;
    return panel;
}

QPointer<CLVColorWell> &colorPanelTargetWell()
{
    static QPointer<CLVColorWell> well;
    return well;
}

void colorPanelChoiceMade(QColorDialog *panel, const QColor &color)
{
    if (CLVColorWell *well = colorPanelTargetWell().data()) {
        well->takeColorFrom(color);
        return;
    }
    // A text that tells the panel its colour in turn sends nothing back.
    static bool sending = false;
    if (sending)
        return;
    const QScopedValueRollback<bool> guard(sending, true);
    (void)ResponderChain::shared().sendAction(QStringLiteral("changeColor:"), panel);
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
        QColorDialog *made = panel.data();
        QObject::connect(made, &QColorDialog::currentColorChanged, made,
                         [made](const QColor &color) { colorPanelChoiceMade(made, color); });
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

void setColorPanelTarget(CLVColorWell *well)
{
    colorPanelTargetWell() = well;
}

CLVColorWell *colorPanelTarget()
{
    return colorPanelTargetWell().data();
}

} // namespace velloran
