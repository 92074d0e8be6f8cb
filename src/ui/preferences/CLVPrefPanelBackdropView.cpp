/*
 * Paints the frame behind the toolbar buttons and the marks on the buttons, from rectangles and
 * flag words that the owner sets beforehand. The setters for flags and rectangles only store; the
 * owner then asks for a redraw, while a change of the window's state redraws by itself. paintEvent
 * draws the frame first, so that the marks lie over it, then takes each flag word's button
 * rectangle by the index held in the word and the marks' places from defaultsMarkGeometry.
 */
#include "ui/preferences/CLVPrefPanelBackdropView.h"

#include "platform/GraphicsContextColor.h"
#include "ui/WidgetTheme.h"
#include "ui/preferences/DefaultsItems.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace velloran {

namespace {

// A theme without a colour of that name gives the fallback, so the frame is drawn either way.
QColor namedColorOr(const UserInterfaceTheme &theme, QStringView name, const QColor &fallback)
{
    const std::optional<GraphicsColor> color = theme.namedColor(name);
    return color ? toQColor(*color) : fallback;
}

} // namespace

// A button at (10, 0), 40 wide and 30 high, has its lower edge at 30: the outline runs from 2 to
// 32, the stored line from (18, 26) to (42, 26) and the changed line from (22, 22) to (38, 22).
DefaultsMarkGeometry defaultsMarkGeometry(const QRectF &button)
{
    // In y-up terms the outline is the button moved down by 2, and the lines lie 4 and 8 above
    // the lower edge; here the lower edge is the bottom.
    const double x = button.x();
    const double w = button.width();
    const double bottom = button.bottom();
    return {
        button.translated(0, 2),
        QLineF(x + 8, bottom - 4, x + w - 8, bottom - 4),
        QLineF(x + 12, bottom - 8, x + w - 12, bottom - 8),
    };
}

CLVPrefPanelBackdropView::CLVPrefPanelBackdropView(QWidget *parent) : QWidget(parent) {}

void CLVPrefPanelBackdropView::setWindowIsMain(bool flag)
{
    if (flag)
        options_ |= 1U;
    else
        options_ &= ~std::uint64_t(1);
    update();
}

void CLVPrefPanelBackdropView::setItemRect(int index, const QRectF &rect)
{
    // An index outside the 27 places is ignored here and gives an empty rectangle in itemRect,
    // which paintEvent takes as no marks.
    if (index >= 0 && index < int(rects_.size()))
        rects_[std::size_t(index)] = rect;
}

QRectF CLVPrefPanelBackdropView::itemRect(int index) const
{
    return index >= 0 && index < int(rects_.size()) ? rects_[std::size_t(index)] : QRectF();
}

void CLVPrefPanelBackdropView::invalidateButtonRect()
{
    // The 4 take in the group outline, which hangs 2 below its button plus half its pen. Rounding
    // outward to whole pixels keeps a fractional edge from being cut off.
    update(buttonsRect_.adjusted(-4, -4, 4, 4).toAlignedRect());
}

void CLVPrefPanelBackdropView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const UserInterfaceTheme theme = widgetTheme(this);
    if (!buttonsRect_.isEmpty()) {
        const bool on = windowIsMainBit();
        QPainterPath frame;
        frame.addRoundedRect(buttonsRect_.adjusted(-8, -8, 8, 8), 10, 10);
        painter.fillPath(frame, namedColorOr(theme, on ? u"CLV_Palette_Inner_Fill" : u"CLV_Palette_Border_Fill_Disabled",
                                             on ? QColor(237, 240, 245) : QColor(245, 245, 245)));
        painter.strokePath(frame, QPen(namedColorOr(theme, on ? u"CLV_Palette_Border_Stroke" : u"CLV_Palette_Border_Stroke_Disabled",
                                                    on ? QColor(140, 148, 163) : QColor(191, 191, 191)),
                                       2));
    }
    const QColor accent = toQColor(theme.controlAccentColor());
    const QRectF dirty = event->rect();
    // The rectangle is found by the index inside the word, not by the word's place in the array. A
    // word with no state bits, such as the initial 0, is skipped before its index is read.
    for (std::uint32_t flags : flags_) {
        if ((flags & kDefaultsItemFlagsMask) == 0)
            continue;
        const QRectF rect = itemRect(int(flags & kDefaultsItemIndexMask));
        if (rect.isEmpty() || !rect.intersects(dirty))
            continue;
        const DefaultsMarkGeometry marks = defaultsMarkGeometry(rect);
        if (flags & kDefaultsItemInGroup) {
            QPainterPath outline;
            outline.addRoundedRect(marks.groupOutline, 8, 8);
            painter.strokePath(outline, QPen(accent, 1));
        }
        QPen line(accent, 1.5, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(line);
        if (flags & kDefaultsItemStored)
            painter.drawLine(marks.storedLine);
        if (flags & kDefaultsItemChanged)
            painter.drawLine(marks.changedLine);
    }
}

} // namespace velloran
