// Where the spelling panel stands so that it does not cover the word it shows: the panel moves
// aside, to the nearest side of the word where its whole frame fits on the screen; where no side
// has room, the view scrolls the word out from under the panel.
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

namespace velloran {

// The gap kept between the panel's frame and the word.
inline constexpr int kSpellingPanelWordGap = 12;

// The top-left corner for the panel's frame (global coordinates): the frame unchanged when it
// does not meet the word; else the closest of the places right of, left of, below and above the
// word (each slid along the word's side only as far as it must to stay inside the available
// area) that fits wholly inside it; none when no side has room.
[[nodiscard]] std::optional<QPoint> spellingPanelPlaceClearOfWord(const QRect &frame, const QRect &word,
                                                                  const QRect &available);

// How far the word (global coordinates) moves on the screen, as the view scrolls, to lie inside
// the view clear of the panel's frame by the gap, moving as little as it can: nothing when it
// already does; none when no part of the view beside the panel holds it.
[[nodiscard]] std::optional<QPoint> spellingWordShiftClearOfPanel(const QRect &word, const QRect &panel, const QRect &view);

} // namespace velloran
