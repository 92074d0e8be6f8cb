#include "ui/panels/SharedFontPanel.h"

#include "ui/responder/ResponderChain.h"

#include <QFontDialog>
#include <QPointer>
#include <QScopedValueRollback>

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
        QObject::connect(panel, &QFontDialog::currentFontChanged, panel, [dialog = panel.data()](const QFont &) {
            // A text that tells the panel its font or colour in turn sends nothing back.
            static bool sending = false;
            if (sending)
                return;
            const QScopedValueRollback<bool> guard(sending, true);
            (void)ResponderChain::shared().sendAction(QStringLiteral("changeFont:"), dialog);
        });
    }
    return *panel;
}

QFontDialog *existingFontPanel() { return fontPanelInstance().data(); }

} // namespace velloran
