/*
 * Finds the smallest move that parts the spelling panel from the word in check, by rectangle
 * arithmetic alone. One function moves the panel around the word, the other the word around the
 * panel; each widens the obstacle by the gap, tries four sides and keeps the shortest move. Both
 * return std::nullopt when no side has room, and the rectangles of one call must share a
 * coordinate system.
 */
#include "ui/text/SpellingPanelPlacement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace velloran {

namespace {

// The value moved as little as possible to lie in [low, high]; low when the range is empty.
int clampedInto(int value, int low, int high)
{
    // std::clamp is undefined when low exceeds high, as with a panel wider than the screen area:
    // 500 in an area of 400 starting at 0 gives a high of -100, and 0 is returned.
    return high < low ? low : std::clamp(value, low, high);
}

} // namespace

std::optional<QPoint> spellingPanelPlaceClearOfWord(const QRect &frame, const QRect &word, const QRect &available)
{
    if (frame.isEmpty() || word.isEmpty())
        return frame.topLeft();
    const QRect kept = word.adjusted(-kSpellingPanelWordGap, -kSpellingPanelWordGap, kSpellingPanelWordGap,
                                     kSpellingPanelWordGap);
    if (!frame.intersects(kept))
        return frame.topLeft();
    const int width = frame.width();
    const int height = frame.height();
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 999, a panel 300
    // wide starts at 700 at most.
    const int alongX = clampedInto(frame.x(), available.left(), available.right() + 1 - width);
    const int alongY = clampedInto(frame.y(), available.top(), available.bottom() + 1 - height);
    const std::array<QPoint, 4> places{
        QPoint(kept.right() + 1, alongY),      // right of the word
        QPoint(kept.left() - width, alongY),   // left of it
        QPoint(alongX, kept.bottom() + 1),     // below it
        QPoint(alongX, kept.top() - height),   // above it
    };
    std::optional<QPoint> best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const QPoint &place : places) {
        const QRect moved(place, frame.size());
        // Only one axis of each place was clamped, so the other can still leave the area:
        // kept.left() at 200 less a width of 300 gives -100.
        if (!available.contains(moved) || moved.intersects(kept))
            continue;
        const long long dx = place.x() - frame.x();
        const long long dy = place.y() - frame.y();
        const long long distance = dx * dx + dy * dy;
        // Strictly less, so between equal moves the earlier place in the list wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = place;
        }
    }
    return best;
}

std::optional<QPoint> spellingWordShiftClearOfPanel(const QRect &word, const QRect &panel, const QRect &view)
{
    if (word.isEmpty() || view.isEmpty())
        return std::nullopt;
    const QRect kept = panel.adjusted(-kSpellingPanelWordGap, -kSpellingPanelWordGap, kSpellingPanelWordGap,
                                      kSpellingPanelWordGap);
    // A zero shift says the word is already clear, unlike std::nullopt, which says it cannot be
    // made so.
    if (view.contains(word) && (panel.isEmpty() || !word.intersects(kept)))
        return QPoint(0, 0);
    // The parts of the view left of, right of, above and below the panel.
    std::array<QRect, 4> bands{view, view, view, view};
    if (!panel.isEmpty()) {
        // Where the panel reaches past an edge of the view, the band there gets a width or height
        // of zero or less, and the size test below drops it.
        bands[0].setRight(kept.left() - 1);
        bands[1].setLeft(kept.right() + 1);
        bands[2].setBottom(kept.top() - 1);
        bands[3].setTop(kept.bottom() + 1);
    }
    std::optional<QPoint> best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const QRect &band : bands) {
        if (band.width() < word.width() || band.height() < word.height())
            continue;
        // The size test keeps both clamp ranges valid. In a band from x = 0 to 299, a word 60 wide
        // at 350 goes to 240, a shift of -110.
        const QPoint place(std::clamp(word.x(), band.left(), band.right() + 1 - word.width()),
                           std::clamp(word.y(), band.top(), band.bottom() + 1 - word.height()));
        const QPoint shift = place - word.topLeft();
        const long long dx = shift.x();
        const long long dy = shift.y();
        const long long distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = shift;
        }
    }
    return best;
}

} // namespace velloran
