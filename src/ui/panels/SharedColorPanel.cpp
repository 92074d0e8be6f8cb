#include "ui/panels/SharedColorPanel.h"

#include "platform/UndoEventGroupHold.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/hexpicker/CLVHexColorPicker.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QTabWidget>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

namespace velloran {

namespace {

QPointer<CLVColorPanel> &colorPanelInstance()
{
    static QPointer<CLVColorPanel> panel;
    return panel;
}

// While a mouse button is down in the panel (a drag over the colour wheel or a slider), the
// colours it applies on each move make one undo step, as the user sees one gesture.
class ColorPanelGestureWatch final : public QObject {
public:
    explicit ColorPanelGestureWatch(QWidget &panel) : QObject(&panel)
    {
        panel.installEventFilter(this);
        watchChildrenOf(panel);
    }
    // The web page is made after the panel: its widgets are watched once it is there.
    void watchChildrenOf(QWidget &widget)
    {
        for (QWidget *child : widget.findChildren<QWidget *>())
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

void colorPanelChoiceMade(CLVColorPanel *panel, const Color &color)
{
    if (CLVColorWell *well = CLVColorWell::colorPanelTarget()) {
        well->takeColor(color);
        return;
    }
    // A text that tells the panel its colour in turn sends nothing back.
    static bool sending = false;
    if (sending)
        return;
    const QScopedValueRollback<bool> guard(sending, true);
    (void)sendUpTheChainThrough(sharedPaletteServices(), QStringLiteral("changeColor:"), panel);
}

} // namespace

CLVColorPanel *existingColorPanel() { return colorPanelInstance().data(); }

CLVColorPanel &sharedColorPanel()
{
    QPointer<CLVColorPanel> &panel = colorPanelInstance();
    if (!panel) {
        panel = new CLVColorPanel();
        panel->setObjectName(QStringLiteral("sharedColorPanel"));
        panel->setWindowTitle(QStringLiteral("Colors"));
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        // A tool window, which stands over the drawing windows as the palettes do.
        panel->setWindowFlag(Qt::Tool);
        CLVColorPanel *made = panel.data();
        auto *watch = new ColorPanelGestureWatch(*made);
        QObject::connect(&made->tabs(), &QTabWidget::currentChanged, watch, [made, watch] {
            if (CLVHexColorPicker *picker = made->existingHexPicker())
                watch->watchChildrenOf(*picker);
        });
        made->setChoiceHandler([](CLVColorPanel &chosen, const Color &color) { colorPanelChoiceMade(&chosen, color); });
    }
    return *panel;
}

void orderFrontColorPanel()
{
    CLVColorPanel &panel = sharedColorPanel();
    panel.show();
    panel.raise();
    panel.activateWindow();
}

CLVColorWell *colorPanelTarget()
{
    return CLVColorWell::colorPanelTarget();
}

} // namespace velloran
