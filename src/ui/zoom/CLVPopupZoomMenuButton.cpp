/*
 * Paints a flat pop-up button for the zoom strip and finds the title it shows by a tag on its
 * menu's items. Whoever fills the menu tags one item as selected and then calls syncTitle, which
 * copies that item's title to the button. The outline paths are built lazily: a resize drops them
 * and the next paint builds them for the new size. Colours come from a fixed table with separate
 * values for main and other windows.
 */
#include "ui/zoom/CLVPopupZoomMenuButton.h"

#include "ui/zoom/ZoomMenuEntries.h"

#include <QMenu>
#include <QPainter>
#include "ui/context/MenuItemFields.h"

namespace velloran {

namespace {

QAction *findPopupItemWithTag(const QMenu &menu, int tag)
{
    for (QAction *action : menu.actions()) {
        if (action->data().toInt() == tag && !action->isSeparator())
            return action;
    }
    return nullptr;
}

} // namespace

QColor zoomStripNamedColor(const QString &name, bool windowIsMain)
{
    // The values of the application's named colours for the strip, light appearance.
    struct NamedStripColor {
        const char *name;
        QColor main;
        QColor notMain;
    };
    static const NamedStripColor kStripColors[] = {
        {"CLV_Popup_Border", QColor(150, 150, 150), QColor(190, 190, 190)},
        {"CLV_Popup_Background", QColor(252, 252, 252), QColor(240, 240, 240)},
        {"CLV_Popup_Pull_Down", QColor(60, 60, 60), QColor(150, 150, 150)},
        {"CLV_Popup_Warning_Color", QColor(200, 40, 30), QColor(200, 90, 80)},
    };
    for (const NamedStripColor &color : kStripColors) {
        if (name == QLatin1String(color.name))
            return windowIsMain ? color.main : color.notMain;
    }
    // An unknown name is no error: it gives black in the main window and gray elsewhere, so a
    // misspelt name shows only as a wrong colour.
    return windowIsMain ? QColor(Qt::black) : QColor(Qt::gray);
}

CLVPopupZoomMenuButton::CLVPopupZoomMenuButton(QWidget *parent)
    : QToolButton(parent), menu_(new QMenu(this))
{
    setMenu(menu_);
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::NoFocus);
}

QAction *CLVPopupZoomMenuButton::selectedItem() const
{
    return findPopupItemWithTag(*menu_, kPopupSelectedTag);
}

// The button's text is a copy, so this must run after the tags or the tagged item's title change;
// with no tagged item the text becomes empty.
void CLVPopupZoomMenuButton::syncTitle()
{
    QAction *selected = selectedItem();
    setText(selected ? menuItemTitle(selected) : QString());
    update();
}

void CLVPopupZoomMenuButton::setWindowIsMain(bool flag)
{
    windowIsMain_ = flag;
    update();
}

void CLVPopupZoomMenuButton::cleanAndDeactivate()
{
    framePath_.reset();
    rightSidePath_.reset();
}

void CLVPopupZoomMenuButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    cleanAndDeactivate();
}

void CLVPopupZoomMenuButton::buildPaths()
{
    const double x = 0;
    const double y = 0;
    const double w = width();
    const double h = height();
    QPainterPath frame;
    frame.addRoundedRect(QRectF(QPointF(x + 3, y + 4), QPointF(x + w - 5.5, y + h - 5)), 0.5, 0.5);
    framePath_ = frame;
    QPainterPath side;
    side.moveTo(x + w - 5.5, y + h - 5);
    side.lineTo(x + w - 5.5, y + 3);
    rightSidePath_ = side;
    // Drawn pointing down in our top-down coordinates.
    QPainterPath arrow;
    // On a button 100 wide and 20 high the arrow runs from (87, 8) down to (83.5, 13) and up to
    // (80, 8); its size follows the height alone.
    arrow.moveTo(x + w - 13, y + 0.4 * h);
    arrow.lineTo(x + w - 13 - 0.175 * h, y + 0.65 * h);
    arrow.lineTo(x + w - 13 - 0.35 * h, y + 0.4 * h);
    discloseArrowPath_ = arrow;
}

void CLVPopupZoomMenuButton::paintEvent(QPaintEvent *)
{
    // buildPaths sets both optional paths and cleanAndDeactivate resets both, so testing one is
    // enough before either is dereferenced.
    if (!framePath_)
        buildPaths();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(*framePath_, zoomStripNamedColor(QStringLiteral("CLV_Popup_Background"), windowIsMain_));
    painter.setPen(QPen(zoomStripNamedColor(QStringLiteral("CLV_Popup_Border"), windowIsMain_), 0.7));
    painter.drawPath(*rightSidePath_);
    QAction *selected = selectedItem();
    painter.setPen(selected && selected->property("clvTitleColor").isValid()
                       ? selected->property("clvTitleColor").value<QColor>()
                       : palette().color(QPalette::ButtonText));
    painter.setFont(font());
    // The text stops 3 short of the arrow: at 100 by 20 it gets x from 8 to 77, and the arrow
    // starts at 80.
    painter.drawText(QRectF(8, 0, width() - 8 - 0.35 * height() - 16, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    QPen arrowPen(zoomStripNamedColor(QStringLiteral("CLV_Popup_Pull_Down"), windowIsMain_), 1.6);
    arrowPen.setCapStyle(Qt::RoundCap);
    arrowPen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(arrowPen);
    painter.drawPath(discloseArrowPath_);
}

} // namespace velloran
