/*
 * Gives the attribute views their painted background, their one-time building of controls and the
 * hiding of groups that do not fit. A resize leads to adjustContentClip, which asks the derived
 * view for its groups the first time and then compares each group with the current width. The row
 * helper supplies the positions that this comparison later reads back from the widgets.
 */
#include "ui/attributebar/CLVAttributeView.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContextColor.h"
#include "ui/WidgetTheme.h"
#include "ui/attributebar/AttributeBarColors.h"
#include "ui/attributebar/CLVSegmentedControl.h"

#include <QPainter>

namespace velloran {

CLVAttributeView::CLVAttributeView(QWidget *parent) : CLVWindowView(parent)
{
    // Qt no longer erases the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CLVAttributeView::~CLVAttributeView()
{
    cleanControllerTriad();
}

void CLVAttributeView::syncAttributesView()
{
    update();
}

void CLVAttributeView::adjustContentClip()
{
    // The count is tested and not groups_, so a view that answers no groups is not asked again.
    if (buildCount_ == 0) {
        groups_ = buildAttributeGroupViews();
        ++buildCount_;
        if (groups_)
            clipped_.resize(groups_->size());
    }
    if (!groups_)
        return;
    // In a bar 400 wide the limit is 395: a group ending at 395 stays and one ending at 396 goes.
    const double rightLimit = width() - kRightEdgeMargin;
    for (std::size_t i = 0; i < groups_->size(); ++i) {
        const AttributeGroup &group = (*groups_)[i];
        if (group.empty() || !group.back())
            continue;
        std::vector<QPointer<QWidget>> &hidden = clipped_[i];
        const QRect last = group.back()->geometry();
        if (last.x() + last.width() > rightLimit) {
            if (!hidden.empty())
                continue;
            for (const QPointer<QWidget> &item : group) {
                // Items the view hid itself are not recorded, so widening the bar does not bring
                // them back.
                if (item && !item->isHidden()) {
                    item->hide();
                    hidden.push_back(item);
                }
            }
        } else {
            for (const QPointer<QWidget> &item : hidden) {
                if (item)
                    item->show();
            }
            hidden.clear();
        }
    }
}

void CLVAttributeView::paintEvent(QPaintEvent *)
{
    const bool main = windowIsMain();
    const QRectF bounds = rect();
    QPainter painter(this);
    // One path for every pass: the bar redraws often while the selection changes.
    background_.clear();
    background_.addRect(bounds);
    painter.fillPath(background_, toQColor(widgetTheme(this).color(kThemeAttributeBarColor, main)));
    // A highlight along the top and the separator along the bottom.
    painter.setPen(QPen(attributeNamedColor(widgetTheme(this), "CLV_Attribute_Highlight"), 1));
    // The quarter point keeps the line inside the edge row of pixels: at height 26 the lines run
    // at 0.25 and 25.75.
    painter.drawLine(QPointF(bounds.left(), bounds.top() + 0.25), QPointF(bounds.right(), bounds.top() + 0.25));
    painter.setPen(QPen(attributeNamedColor(widgetTheme(this), "CLV_Separator_Color"), 1));
    painter.drawLine(QPointF(bounds.right(), bounds.bottom() - 0.25), QPointF(bounds.left(), bounds.bottom() - 0.25));
}

void AttributeBarRow::place(QWidget &item, double gapAfter)
{
    const QSize size = item.size().isEmpty() ? item.sizeHint() : item.size();
    // The position is cut to whole pixels: on a bar 26 high, an item 21 high gets 13 - 10.5 = 2.5
    // and lands at 2.
    item.setGeometry(int(x_), int(midY_ - size.height() / 2.0), size.width(), size.height());
    x_ += size.width() + gapAfter;
}

void AttributeBarRow::place(CLVSegmentedControl &control, double gapAfter)
{
    const QSizeF size = control.contentSize();
    control.layoutWithFrame(QRectF(x_, midY_ - size.height() / 2, size.width(), size.height()));
    x_ += size.width() + gapAfter;
}

} // namespace velloran
