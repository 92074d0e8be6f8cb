/*
 * Keeps a bounded history of selections, each with the measures it offered and a position among
 * them, and answers which measure to show for a given selection. Three vectors hold the history
 * side by side, so an insertion, removal or move has to touch all three at the same index. A
 * lookup that yields a measure leaves its entry last, and a click advances the last entry's
 * position before it runs the callback, so that the next lookup of that selection reads the new
 * position.
 */
#include "ui/details/CLVMetricButtonText.h"

#include "model/graphic/ContentMetrics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velloran {

CLVMetricButtonText::CLVMetricButtonText(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(48);
}

std::int32_t CLVMetricButtonText::contentMetricWithGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    std::vector<QString> tags;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            graphic->loadGraphicTags(tags);
    }
    // The newest entry of the same tags wins.
    std::size_t found = tagsHistory_.size();
    for (std::size_t i = 0; i < tagsHistory_.size(); ++i) {
        if (tagsHistory_[i] == tags)
            found = i;
    }
    if (found < tagsHistory_.size()) {
        const std::vector<std::int32_t> &metrics = orderedContentMetrics_[found];
        const Index position = contentMetricIndex_[found];
        // A selection that offered nothing is stored with position 0, which lies outside its empty
        // list, so None is returned before any indexing.
        if (position < 0 || std::size_t(position) >= metrics.size())
            return kContentMetricNone;
        // Copied out now, because the move below empties the list that metrics refers to.
        const std::int32_t metric = metrics[std::size_t(position)];
        const std::size_t newest = tagsHistory_.size() - 1;
        if (found != newest) {
            std::vector<std::int32_t> movedMetrics = std::move(orderedContentMetrics_[found]);
            tagsHistory_.erase(tagsHistory_.begin() + std::ptrdiff_t(found));
            orderedContentMetrics_.erase(orderedContentMetrics_.begin() + std::ptrdiff_t(found));
            contentMetricIndex_.erase(contentMetricIndex_.begin() + std::ptrdiff_t(found));
            tagsHistory_.push_back(std::move(tags));
            orderedContentMetrics_.push_back(std::move(movedMetrics));
            contentMetricIndex_.push_back(position);
        }
        return metric;
    }
    std::vector<std::int32_t> metrics;
    contentMetricsOfGraphics(graphics, metrics);
    const std::int32_t metric = metrics.empty() ? kContentMetricNone : metrics.front();
    // Dropping the oldest entry before the push keeps the history at 20 or fewer.
    if (tagsHistory_.size() >= kContentMetricHistory) {
        tagsHistory_.erase(tagsHistory_.begin());
        orderedContentMetrics_.erase(orderedContentMetrics_.begin());
        contentMetricIndex_.erase(contentMetricIndex_.begin());
    }
    tagsHistory_.push_back(std::move(tags));
    orderedContentMetrics_.push_back(std::move(metrics));
    contentMetricIndex_.push_back(0);
    return metric;
}

void CLVMetricButtonText::cycleContentMetric()
{
    if (tagsHistory_.empty())
        return;
    Index &position = contentMetricIndex_.back();
    // With three measures the position runs 0, 1, 2 and back to 0; with one or none it stays 0. It
    // is written before the callback, which may rearrange the history and leave this reference
    // dangling.
    position = std::size_t(position + 1) < orderedContentMetrics_.back().size() ? position + 1 : 0;
    if (gDetailsRef_)
        gDetailsRef_();
}

void CLVMetricButtonText::mousePressEvent(QMouseEvent *event)
{
    // The click is the label's own: it never starts editing or a drag.
    event->accept();
    cycleContentMetric();
}

void CLVMetricButtonText::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before QLabel::paintEvent paints the same widget,
        // since Qt allows one active painter per device. The text lands over the border.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset a point at each side, the bottom raised by half a point and the height 1.5 less.
        const QRectF frame(1, 1, width() - 2, height() - 1.5);
        QPainterPath border;
        border.addRoundedRect(frame, 3, 3);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.drawPath(border);
    }
    QLabel::paintEvent(event);
}

} // namespace velloran
