/*
 * Draws an item's number as a checkbox and flips it on a click. Painting and clicking read the
 * same display value, where 0 is unchecked and anything else checked. A click writes 0 or 1
 * through the model, so the box changes only when the model takes the value and the view paints
 * again. The drawing itself needs neither model nor index, just a frame, the state and the
 * colours.
 */
#include "ui/layers/CLVCheckboxOverride.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/shapes/rounded/RoundedRectPath.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContextColor.h"
#include "ui/WidgetTheme.h"
#include "ui/layers/LayersDrawerColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace velloran {

namespace {

// Both boxes share a centre. For one at (10, 10) the checked box spans 4 to 16 and the unchecked
// one 4.5 to 15.5, whose outline, 1 wide, reaches out to the same 4 to 16.
constexpr double kCheckedBoxSide = 12;
constexpr double kUncheckedBoxSide = 11;
constexpr double kBoxCornerRadius = 3;

// The tick, from the box's top-left corner (y grows downwards, as in the table).
constexpr std::array<QPointF, 7> kTickPoints{{{5.038, 9.35},
                                               {8.9078, 2.6818},
                                               {7.48, 1.8568},
                                               {4.51, 7.0004},
                                               {2.8633, 6.0511},
                                               {2.2, 6.0511},
                                               {2.2, 7.7}}};

QPainterPath roundedBoxPath(const QPointF &centre, double side)
{
    BezierPath path;
    const Rect box{{centre.x() - side / 2, centre.y() - side / 2}, {side, side}};
    loadRoundedRectPath(path, kBoxCornerRadius, kBoxCornerRadius, kBoxCornerRadius, kBoxCornerRadius, box);
    return path.toQPainterPath();
}

} // namespace

// The query is kept rather than its answer, and paint asks it each time; an empty one counts as
// main.
CLVCheckboxOverride::CLVCheckboxOverride(MainQuery windowIsMain, QObject *parent)
    : QStyledItemDelegate(parent), windowIsMain_(std::move(windowIsMain))
{
}

void CLVCheckboxOverride::drawCheckBox(QPainter &painter, const UserInterfaceTheme &theme, const QRectF &frame, bool checked,
                                       bool main, const QPalette &palette)
{
    const QPointF centre = frame.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (checked) {
        const QPainterPath box = roundedBoxPath(centre, kCheckedBoxSide);
        painter.fillPath(box, main ? toQColor(theme.controlAccentColor()) : palette.color(QPalette::Window));
        const QPointF origin(centre.x() - kCheckedBoxSide / 2, centre.y() - kCheckedBoxSide / 2);
        QPolygonF tick;
        // Half a unit is added in x only: in a box whose corner is (4, 4) the point (2.2, 7.7)
        // lands at (6.7, 11.7).
        for (const QPointF &point : kTickPoints)
            tick << QPointF(origin.x() + 0.5 + point.x(), origin.y() + point.y());
        painter.setPen(Qt::NoPen);
        painter.setBrush(main ? QColor(Qt::white) : palette.color(QPalette::PlaceholderText));
        painter.drawPolygon(tick);
    } else {
        const QPainterPath box = roundedBoxPath(centre, kUncheckedBoxSide);
        painter.fillPath(box, palette.color(QPalette::Base));
        if (!main) {
            painter.setPen(QPen(layersNamedColor(QStringLiteral("CLV_Layers_Checkbox_Inactive"), QColor(150, 150, 150)), 1));
            painter.drawPath(box);
        }
    }
    painter.restore();
}

void CLVCheckboxOverride::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The value would otherwise be drawn as text beneath the box; the style is left with the
    // cell's background and selection.
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    const bool main = !windowIsMain_ || windowIsMain_();
    drawCheckBox(*painter, widgetTheme(widget), option.rect, index.data(Qt::DisplayRole).toInt() != 0, main, option.palette);
}

bool CLVCheckboxOverride::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    // A double click is claimed without changing the value; other events except a release are left
    // to the view.
    if (!event || !model || event->type() != QEvent::MouseButtonRelease)
        return event && (event->type() == QEvent::MouseButtonDblClick);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The whole cell answers to the click, not just the drawn box.
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    model->setData(index, index.data(Qt::DisplayRole).toInt() != 0 ? 0 : 1, Qt::EditRole);
    return true;
}

QWidget *CLVCheckboxOverride::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The delegate offers no editor; it changes the value through editorEvent alone.
    return nullptr;
}

} // namespace velloran
