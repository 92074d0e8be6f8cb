/*
 * Turns a visible document range into numbered labels. A pass derives an interval from the zoom
 * and the layer, widens it if the first number needs more room, then steps through the range, adds
 * the labels and records the range. A refresh empties the set before the pass; a scroll marks the
 * present labels as available, lets the pass claim those whose text recurs and drops the rest. The
 * recorded range lets a scroll return early, so clearing it forces the next one to rebuild.
 */
#include "model/ruler/RulerLabels.h"

#include "foundation/CLVUnits.h"
#include "model/layer/CLVLayer.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Beyond this zoom the 1e-9 range test is too coarse to see a scroll; the ruler then compares
// the change in view points instead.
constexpr double kRulerHugeZoomPercent = 1000000;
constexpr double kRulerHugeZoomMoveTolerance = 0.1;

} // namespace

const char *formatStrForNumber(double interval)
{
    if (interval >= 9.9999)
        return "%.0f";
    if (interval > 0.3)
        return "%.1f";
    if (interval > 0.01)
        return "%.2f";
    if (interval > 0.001)
        return "%.3f";
    if (interval > 0.0001)
        return "%.4f";
    return "%f";
}

// The format must take exactly one double.
QString rulerLabelText(const char *format, double value)
{
    // Adding 0 turns -0 into 0, so that a reversed axis does not label its origin "-0".
    return QString::asprintf(format, value + 0.0);
}

std::vector<RulerLabelSet::Label> RulerLabelSet::rulerTextArray() const
{
    // Sorts a copy of the pointers and leaves labels_ alone. After a scroll, labels_ holds the
    // reused labels ahead of the new ones, so its order need not follow the ruler.
    std::vector<Label> sorted = labels_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Label &a, const Label &b) { return a->compareRulerText(*b); });
    return sorted;
}

// Needs a non-null active layer. For an interval 100 points long on screen the room is 70: a text
// 60 wide keeps the interval, 80 doubles it and 150 quadruples it.
double RulerLabelSet::checkIntervalForFirstNumber(double first, double interval, const char *format,
                                                  const RulerLabelContext &context)
{
    const double width = QFontMetricsF(context.font).horizontalAdvance(rulerLabelText(format, first));
    const double onScreen = context.activeLayer->nativeLengthFromDocLength(interval) * (context.zoomPercent / 100);
    const double room = kRulerLabelWidthShare * onScreen;
    if (width > 2 * room)
        return 4 * interval;
    if (width > room)
        return 2 * interval;
    return interval;
}

RulerLabelSet::Label RulerLabelSet::findRulerTextInArray(const QString &text)
{
    for (const Label &label : labels_) {
        if (label->availableForReuse() && label->text() == text) {
            // Claiming clears the flag, so two values that print the same text cannot receive the
            // same label in one pass.
            label->setAvailableForReuse(false);
            return label;
        }
    }
    return nullptr;
}

void RulerLabelSet::insertRulerTextForStart(double start, double end, const RulerLabelContext &context)
{
    const CLVLayer *layer = context.activeLayer;
    const double zoom = context.zoomPercent;
    if (layer && std::isfinite(start) && std::isfinite(end) && std::isfinite(zoom) && zoom > 0) {
        // Converts the wanted spacing from view points to document units: at 200 percent, 119 view
        // points are about 59.5 native ones, which the layer then converts.
        const double target = layer->docLengthFromNativeLength(kRulerLabelTargetSpacing / kRulerLabelDensity / (zoom / 100));
        double interval = CLVUnits::displayIntervalForActualInterval(target);
        // Chosen before the interval may be widened; a multiple of the interval needs no more
        // decimals.
        const char *format = formatStrForNumber(interval);
        if (std::isfinite(interval) && interval > 0) {
            // The multiple of the interval nearest the start: with interval 5, a start of 12 gives
            // 10 and a start of 13 gives 15.
            const double first = interval * std::trunc(std::floor((start + interval / 2) / interval));
            interval = checkIntervalForFirstNumber(first, interval, format, context);
            // The intervals in the range, rounded, plus two so that the ends stay covered: a range
            // of 100 with interval 20 makes 7 labels.
            const double count = std::abs(std::floor((end - start) / interval + 0.5)) + 2;
            // Tested while still a double, so a huge count never reaches the conversion to int.
            if (count >= 1 && count <= kRulerMaxLabels) {
                const bool reversed = end < start;
                const double step = reversed ? -interval : interval;
                // A reversed range steps downwards. From 100 to 0 with interval 20 the step is
                // -20, the quotient -4.5 floors to -5 and the first value is 100, followed by 80.
                const double firstValue = step * std::trunc(std::floor((start + step / 2) / step));
                const int n = static_cast<int>(count);
                for (int k = 0; k < n; ++k) {
                    const double value = firstValue + k * step;
                    const QString text = rulerLabelText(format, value);
                    double offset = layer->nativeLengthFromDocLength(zoom / 100 * (value - start));
                    // Values fall along a reversed range, so the sign is flipped to keep offsets
                    // growing from the start edge.
                    if (reversed)
                        offset = -offset;
                    if (Label reused = reusing_ ? findRulerTextInArray(text) : nullptr) {
                        reused->setPointInNativeUnits(offset);
                        reused->setPointInDocUnits(value);
                        // The exact offset is stored above in any case; only the placed one waits
                        // for a visible move.
                        if (std::abs(reused->placedOffset() - offset) > kRulerLabelMoveTolerance)
                            reused->setPlacedOffset(offset);
                        // A reused label keeps its font, colour and font key flag; the context's
                        // values go to new labels only.
                        continue;
                    }
                    auto label = std::make_shared<CLVRulerText>();
                    label->setFontKey(context.makesFontKey && k == 1);
                    label->softUpdateRulerTextWithColor(context.textColor);
                    label->setPointInNativeUnits(offset);
                    label->setPointInDocUnits(value);
                    label->setPlacedOffset(offset);
                    label->setFont(context.font);
                    label->setText(text);
                    labels_.push_back(std::move(label));
                }
            }
        }
    }
    // Recorded even when no labels were made.
    setLastStart(start, end);
}

void RulerLabelSet::refreshRulerLabels(double start, double end, const RulerLabelContext &context)
{
    // The pass only appends, so the old labels must go first or they would stay beside the new
    // ones.
    cleanRulerText();
    insertRulerTextForStart(start, end, context);
}

bool RulerLabelSet::targetViewMoved(double start, double end, const RulerLabelContext &context)
{
    if (!isRangeDifferentForStart(start, end, context.zoomPercent))
        return false;
    // Every label is marked before the pass and the unclaimed ones are erased after it. New labels
    // start unmarked and so survive the erase.
    for (const Label &label : labels_)
        label->setAvailableForReuse(true);
    reusing_ = true;
    insertRulerTextForStart(start, end, context);
    reusing_ = false;
    std::erase_if(labels_, [](const Label &label) { return label->availableForReuse(); });
    return true;
}

bool RulerLabelSet::isRangeDifferentForStart(double start, double end, double zoomPercent) const
{
    if (!lastRangeSet_)
        return true;
    const double startMove = std::abs(start - lastStart_);
    const double endMove = std::abs(end - lastEnd_);
    if (startMove > kRulerRangeTolerance || endMove > kRulerRangeTolerance)
        return true;
    // Moves that get here are at most 1e-9. At 1e9 percent a move of 5e-10 gives 0.5 and counts as
    // a change; at 2e6 percent it gives 0.001 and does not.
    return zoomPercent > kRulerHugeZoomPercent && std::max(startMove, endMove) * zoomPercent > kRulerHugeZoomMoveTolerance;
}

void RulerLabelSet::setLastStart(double start, double end)
{
    lastStart_ = start;
    lastEnd_ = end;
    lastRangeSet_ = true;
}

void RulerLabelSet::cleanRulerText()
{
    // Forgetting the range makes the next scroll rebuild even if the range is the same.
    clearLastRange();
    labels_.clear();
}

void RulerLabelSet::softUpdateRulerFont(const QFont &font)
{
    for (const Label &label : labels_)
        label->setFont(font);
}

void RulerLabelSet::softUpdateRulerTextColor(const std::optional<Color> &color)
{
    for (const Label &label : labels_) {
        if (!label->text().isEmpty())
            label->softUpdateRulerTextWithColor(color);
    }
}

} // namespace velloran
