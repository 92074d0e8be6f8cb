/*
 * Shows the trait tree with a painted switch per row and reports presses on the switches. The view
 * never changes a trait itself: it reads the row's flag word from the model and passes it to the
 * click handler. The delegate paints from the same flag word, so a switch looks different only
 * once the model's data has changed and the row is repainted. Both classes take their measures
 * from one font and one switch size.
 */
#include "ui/layers/matchtraits/CLVMatchTraitOutlineView.h"

#include "application/matchtraits/CLVMatchTrait.h"
#include "ui/layers/matchtraits/CLVMatchTraitsDataSource.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velloran {

CLVMatchTraitOutlineView::CLVMatchTraitOutlineView(QWidget *parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("matchTraitsOutlineView"));
    setItemDelegate(new CLVMatchTraitCell(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(20);
    setFont(outlineFont());
}

const QFont &CLVMatchTraitOutlineView::outlineFont()
{
    // Made at the first call and kept, so the application object must exist by then; a later
    // change of the application font is not followed.
    static const QFont font = [] {
        QFont controlFont = QApplication::font();
        controlFont.setPointSizeF(12);
        return controlFont;
    }();
    return font;
}

QSizeF CLVMatchTraitOutlineView::switchSize()
{
    static const QSizeF size = [] {
        const QFontMetricsF metrics(outlineFont());
        return QSizeF(metrics.horizontalAdvance(QStringLiteral("WHW")), metrics.height()) * 0.9;
    }();
    return size;
}

void CLVMatchTraitOutlineView::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, so selecting and opening rows work as usual before the switch is
    // considered.
    QTreeView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The whole cell of the switch column counts, not just the painted track.
    if (!index.isValid() || index.column() != kMatchTraitIncludeColumn || event->button() != Qt::LeftButton)
        return;
    const QVariant flags = index.data(kMatchTraitFlagsRole);
    if (flags.isValid() && clickHandler_)
        clickHandler_(flags.toULongLong());
}

void CLVMatchTraitCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != kMatchTraitIncludeColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QVariant flags = index.data(kMatchTraitFlagsRole);
    if (!flags.isValid())
        return;
    const bool on = (flags.toULongLong() & kMatchTraitIncludedBit) != 0;
    const QSizeF size = CLVMatchTraitOutlineView::switchSize();
    const QRectF track(QPointF(option.rect.center()) - QPointF(size.width() / 2, size.height() / 2), size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QPalette &palette = option.palette;
    painter->setBrush(on ? palette.color(QPalette::Highlight) : palette.color(QPalette::Disabled, QPalette::Text));
    painter->drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob keeps a margin of 1 within the track: a track 36 wide and 14 high gets a knob of
    // 12, starting 1 from the left when off and 23 when on.
    const double knob = track.height() - 2;
    const double x = on ? track.right() - 1 - knob : track.left() + 1;
    painter->setBrush(Qt::white);
    painter->drawEllipse(QRectF(x, track.top() + 1, knob, knob));
    painter->restore();
}

QSize CLVMatchTraitCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    const QSizeF size = CLVMatchTraitOutlineView::switchSize();
    // Leaves room around the switch even where the text is lower: a switch 14.4 high asks for at
    // least 15 + 4 = 19.
    hint.setHeight(std::max(hint.height(), int(std::ceil(size.height())) + 4));
    return hint;
}

} // namespace velloran
