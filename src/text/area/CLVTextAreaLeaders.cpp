// Tab leaders over laid-out text: the settings that carry leaders are walked along the text, and
// each tab they cover that opens more than the narrowest tab gets its stop's leader drawn across
// the tab's rectangle.
#include "text/area/CLVTextArea.h"

#include "text/layout/TextLayoutManager.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr char16_t kLeaderTabCharacter = u'\t';

bool isLeaderLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The attributes of the run that holds the character; null outside every run.
const TextRunAttributes *leaderRunAttributes(const AttributedText &text, Index index)
{
    // Runs are half open: a run at 5 with length 3 holds 5, 6 and 7, and an empty run holds
    // nothing.
    const auto run = std::find_if(text.runs.begin(), text.runs.end(), [index](const TextRun &candidate) {
        return index >= candidate.location && index < candidate.location + candidate.length;
    });
    return run == text.runs.end() ? nullptr : run->attributes.get();
}

} // namespace

// False as well when the area has no tab settings, so a true result also tells forEachTabLeader
// that tabs_ may be dereferenced.
bool CLVTextArea::anyTabLeaders() const
{
    return tabs_ && std::any_of(tabs_->begin(), tabs_->end(), [](const CLVTabs &tabs) { return tabs.anyTabLeaders(); });
}

// Finds the stop a tab jumps to: the first in list order lying strictly beyond the tab's start,
// measured from the left of its line. With stops at 50 and 100, a tab starting at 50 goes to index
// 1. The list must be ascending for this to be the nearest stop. Nothing is returned without a
// location or past the last stop.
std::optional<Index> CLVTextArea::locateTabStopWithTabStops(const std::vector<CLVTabStop> &stops,
                                                            TextLayoutManager &layoutManager, Index charIndex)
{
    const std::optional<Point> location = layoutManager.locationForGlyphAtIndex(charIndex);
    if (!location)
        return std::nullopt;
    const double x = location->x - layoutManager.lineFragmentRectForGlyphAtIndex(charIndex).minX();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].positionTabStop() > x)
            return Index(i);
    }
    return std::nullopt;
}

void CLVTextArea::drawLeadersWithLayoutManager(GraphicsContext &context, TextLayoutManager &layoutManager,
                                               CLVRange range, const TextContainer &container,
                                               const CLVColorModification *colorModification)
{
    // The walk chooses the tabs and works out their rectangles; this visitor does the painting and
    // ignores the line number.
    forEachTabLeader(layoutManager, range, container,
                     [&](CLVTabLeader &leader, const Rect &rect, const Color &textColor, double descent, bool lineAlternate,
                         int) { leader.drawLeaderLineInRect(context, rect, textColor, descent, lineAlternate, colorModification); });
}

// Walks the range once, moving forward through text and settings together, and hands each
// qualifying tab rectangle to the visitor. The visitor receives the stored leader by reference, so
// changes it makes stay in the settings.
void CLVTextArea::forEachTabLeader(TextLayoutManager &layoutManager, CLVRange range, const TextContainer &container,
                                   const LeaderVisit &visit)
{
    const QString &text = contents_.text;
    if (text.size() < 2 || range.location < 0 || range.location >= text.size() || !anyTabLeaders())
        return;
    const Index end = std::min<Index>(range.end(), text.size());
    const Point origin = hiddenBounds().origin;
    std::vector<CLVTabs> &settings = *tabs_;
    // Index of the next setting with a leader, or the size of the list when none is left, which
    // ends the main loop. The walk doesn't go back to an earlier setting, so it counts on them
    // being in text order.
    auto nextWithLeaders = [&settings](std::size_t from) {
        while (from < settings.size() && !settings[from].anyTabLeaders())
            ++from;
        return from;
    };

    // One line of leaders, from the tab that opened it to the line's end.
    int lineNumber = 0;
    // Handles the rest of a line with the setting of the tab that opened it, even where the line
    // runs past that setting or the requested range. lineAlternate is a copy, so flips made in
    // here do not reach the outer loop.
    auto drawLine = [&](CLVRange line, Index start, CLVTabs &setting, bool lineAlternate) {
        if (!setting.stopsTab())
            return;
        std::vector<CLVTabStop> &stops = *setting.stopsTab();
        for (Index k = start; k < line.end(); ++k) {
            if (isLeaderLineBreak(text[k])) {
                // A single break flips the alternation, while a break directly followed by another
                // sets it back to true.
                lineAlternate = k + 1 < text.size() && isLeaderLineBreak(text[k + 1]) ? true : !lineAlternate;
                continue;
            }
            if (text[k] != kLeaderTabCharacter)
                continue;
            const std::optional<Index> stop = locateTabStopWithTabStops(stops, layoutManager, k);
            if (!stop)
                continue;
            std::optional<CLVTabLeader> &leader = stops[std::size_t(*stop)].leaderTabStop();
            if (!leader || !leader->onLeader())
                continue;
            const TextRunAttributes *attributes = leaderRunAttributes(contents_, k);
            const Color textColor = attributes && attributes->foreColor ? *attributes->foreColor : Color::gray(0);
            const double descent = attributes && attributes->font
                ? TextLayoutManager::baselineDescentForFont(*attributes->font)
                : 0.0;
            // Example for the height test below: with spacing 6 and a 12 point font the limit is
            // 19, so a rectangle 18 high stays whole and one 20 high shrinks to 14.
            const double lineSpacing = attributes && attributes->paragraphStyle ? attributes->paragraphStyle->lineSpacing : 0.0;
            const double pointSize = attributes && attributes->font ? attributes->font->pointSizeF() : 0.0;
            for (Rect rect : layoutManager.rectsForCharacterRange({k, 1}, container)) {
                if (!(rect.size.width > CLVTabs::minTabAllowed()))
                    continue;
                // Layout rectangles are relative to the text container; this moves them to the
                // unturned box's place in the document.
                rect.origin.x += origin.x;
                rect.origin.y += origin.y;
                // The line spacing below a line is no room for its leader.
                if (lineSpacing > 0 && !(rect.size.height < lineSpacing + pointSize + 1))
                    rect.size.height -= lineSpacing;
                visit(*leader, rect, textColor, descent, lineAlternate, lineNumber);
            }
        }
    };

    std::size_t current = nextWithLeaders(0);
    bool lineAlternate = true;
    for (Index i = range.location; i < end && current < settings.size();) {
        // The position stays put when a setting is exhausted, so the same character is tested
        // again against the next one.
        if (i >= settings[current].rangeTab().end()) {
            current = nextWithLeaders(current + 1);
            continue;
        }
        // Characters in another container are stepped over, as the text may be laid out through
        // several and the caller draws one.
        if (text[i] != kLeaderTabCharacter || !settings[current].rangeTab().containsIndex(i)
            || layoutManager.textContainerForGlyphAtIndex(i) != &container) {
            ++i;
            continue;
        }
        CLVRange line;
        (void)layoutManager.lineFragmentRectForGlyphAtIndex(i, &line);
        // A line range that does not reach past i would set i back or leave it in place below, and
        // the loop would not end.
        if (line.end() <= i) {
            ++i;
            continue;
        }
        drawLine(line, i, settings[current], lineAlternate);
        // Counts lines opened by a tab under a leader setting, whether or not a leader was visited
        // there. Other lines neither count nor flip the alternation.
        ++lineNumber;
        lineAlternate = !lineAlternate;
        // drawLine has already dealt with the line's later tabs, so going on from i + 1 would
        // visit them twice.
        i = line.end();
        // An empty line between paragraphs starts the alternation again with the leader colour.
        if (i < end && isLeaderLineBreak(text[i])) {
            lineAlternate = true;
            while (i < end && isLeaderLineBreak(text[i]))
                ++i;
        }
    }
}

} // namespace velloran
