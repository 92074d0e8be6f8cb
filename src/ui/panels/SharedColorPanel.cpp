#include "ui/panels/SharedColorPanel.h"

#include "platform/UndoEventGroupHold.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/responder/ResponderChain.h"

#include <QColorDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

namespace velloran {

namespace {

QPointer<QColorDialog> &colorPanelInstance()
{
    static QPointer<QColorDialog> panel;
    return panel;
}

// While a mouse button is down in the panel (a drag over the colour wheel or a slider), the
// colours it applies on each move make one undo step, as the user sees one gesture.
class ColorPanelGestureWatch final : public QObject {
public:
    explicit ColorPanelGestureWatch(QColorDialog &panel) : QObject(&panel)
    {
        panel.installEventFilter(this);
        for (QWidget *child : panel.findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    ~ColorPanelGestureWatch() override { endGesture(); }

    ColorPanelGestureWatch(const ColorPanelGestureWatch &) = delete;
    ColorPanelGestureWatch &operator=(const ColorPanelGestureWatch &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (!holding_) {
                holding_ = true;
                holdUndoEventGroups();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                endGesture();
            break;
        case QEvent::Hide:
            // A panel closed mid-drag sends no release.
            if (watched == parent())
                endGesture();
            break;
        default: break;
        }
        return false;
    }

private:
    void endGesture()
    {
        if (holding_) {
            holding_ = false;
            releaseUndoEventGroups();
        }
    }

    bool holding_ = false;
};

void colorPanelChoiceMade(QColorDialog *panel, const QColor &color)
{
    if (CLVColorWell *well = CLVColorWell::colorPanelTarget()) {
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
        // A tool window, which stands over the drawing windows as the palettes do.
        panel->setWindowFlag(Qt::Tool);
        QColorDialog *made = panel.data();
        new ColorPanelGestureWatch(*made);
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

CLVColorWell *colorPanelTarget()
{
    return CLVColorWell::colorPanelTarget();
}

} // namespace velloran
