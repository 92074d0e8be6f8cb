#include "ui/panels/SharedFontPanel.h"

#include "ui/panels/PanelChoiceForwarding.h"

#include <QFontDialog>
#include <QPointer>

namespace velloran {

namespace {

QPointer<QFontDialog> &fontPanelInstance()
{
    static QPointer<QFontDialog> panel;
    return panel;
}

} // namespace

QFontDialog &sharedFontPanel()
{
    QPointer<QFontDialog> &panel = fontPanelInstance();
    if (!panel) {
        panel = new QFontDialog();
        panel->setObjectName(QStringLiteral("sharedFontPanel"));
        panel->setModal(false);
        panel->setOption(QFontDialog::NoButtons);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        // Each font chosen goes to the front drawing, whose text being edited takes it.
        sendPanelChoicesUpTheChain(panel.data(), &QFontDialog::currentFontChanged, "changeFont:");
    }
    return *panel;
}

QFontDialog *existingFontPanel() { return fontPanelInstance().data(); }

} // namespace velloran
