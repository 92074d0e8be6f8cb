/*
 * Ties positions and spacings to the text by recording its length at the moment they are pushed,
 * so each must be pushed before the text it applies to. Once the text is complete,
 * buildSubstringBoxesWithAttributedString turns the positions into boxes, and
 * captureStringPrepBuild compares neighbouring boxes to decide where line feeds and spaces belong.
 * Insertions go through applyInsertions, which rebuilds the text and moves the position indexes in
 * the same step. individualPlacementRequired reads the same boxes, so it also needs them built
 * first.
 */
#include "formats/pdf/CLVPDFStringCapture.h"

#include "formats/pdf/PdfTextMeasure.h"
#include "text/editing/EditRichText.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velloran {

void appendPdfAttributedText(AttributedText &to, const AttributedText &text)
{
    if (text.text.isEmpty())
        return;
    // Taken before the text grows: the runs of the appended text count from its own start and are
    // shifted by this. Appending "cd" with run {0, 2} to "ab" with run {0, 2} of equal attributes
    // leaves the single run {0, 4}.
    const Index offset = to.text.size();
    to.text.append(text.text);
    for (const TextRun &run : text.runs) {
        if (run.length <= 0)
            continue;
        // Runs of one shown string share their attributes: keep them one run.
        if (!to.runs.empty() && to.runs.back().attributes == run.attributes
            && to.runs.back().location + to.runs.back().length == offset + run.location) {
            to.runs.back().length += run.length;
            continue;
        }
        to.runs.push_back(TextRun{offset + run.location, run.length, run.attributes});
    }
}

void CLVPDFStringCapture::appendAttributedString(const AttributedText &text)
{
    appendPdfAttributedText(m_text, text);
}

void CLVPDFStringCapture::insertNewline()
{
    if (m_text.text.isEmpty() || !m_returnText)
        return;
    appendPdfAttributedText(m_text, m_returnText("\n"));
}

void CLVPDFStringCapture::pushTextCharPosition(double x, double y)
{
    // The current length is the index of the next character to be appended, so the position marks
    // the start of what is shown after it.
    m_positions.push_back(Position{m_text.text.size(), float(x), float(y)});
}

void CLVPDFStringCapture::clearTextCharPositions()
{
    m_positions.clear();
}

Index CLVPDFStringCapture::charCountForTextCharPosition(Index i) const
{
    if (i < 0 || i >= nTextCharPositions())
        return kNotFound;
    return m_positions[std::size_t(i)].characterIndex;
}

Point CLVPDFStringCapture::positionTextCharPosition(Index i) const
{
    if (i < 0 || i >= nTextCharPositions())
        return {};
    const Position &p = m_positions[std::size_t(i)];
    return {double(p.x), double(p.y)};
}

std::vector<Index> CLVPDFStringCapture::characterIndexesOfPositions() const
{
    std::vector<Index> indexes;
    indexes.reserve(m_positions.size());
    for (const Position &p : m_positions)
        indexes.push_back(p.characterIndex);
    return indexes;
}

void CLVPDFStringCapture::setCaptureString(AttributedText text)
{
    m_text = std::move(text);
    // Spacings set before this text hold from its start: the entries recorded so far refer to
    // text that is gone.
    m_spacesOfEarlierText = m_spaces.size();
}

void CLVPDFStringCapture::pushCharacterSpace(double spacing)
{
    m_spaces.push_back(Spacing{m_text.text.size(), float(spacing)});
}

// With entries (0, 1.5), (5, 2) and (5, 3) in a text of 9 characters, index 2 gives 1.5 over {0,
// 5} and index 5 gives 3 over {5, 4}: upper_bound lands after both entries at 5, so the later one
// wins.
double CLVPDFStringCapture::charSpacingAtIndex(Index index, CLVRange *longestRange) const
{
    index = std::max<Index>(index, 0);
    // The spacing carried from earlier text holds from 0, then the entries of this text in order:
    // their lengths never decrease while the text grows, so the entry in effect is found by
    // halving (a text object may set the spacing before every glyph).
    double spacing = m_spacesOfEarlierText > 0 ? double(m_spaces[m_spacesOfEarlierText - 1].spacing) : 0.0;
    Index from = 0;
    const auto first = m_spaces.begin() + std::ptrdiff_t(m_spacesOfEarlierText);
    const auto after = std::upper_bound(first, m_spaces.end(), index,
                                        [](Index at, const Spacing &entry) { return at < entry.characterIndex; });
    if (after != first) {
        spacing = double(std::prev(after)->spacing);
        from = std::prev(after)->characterIndex;
    }
    // The last entry reaches to the end of the text, or just past the index when that lies beyond
    // the text, which keeps the range from being empty.
    const Index to = after != m_spaces.end() ? after->characterIndex : std::max<Index>(m_text.text.size(), index + 1);
    if (longestRange)
        *longestRange = CLVRange{from, std::max<Index>(to, index + 1) - from};
    return spacing;
}

void CLVPDFStringCapture::buildSubstringBoxesWithAttributedString(const AttributedText &text, double scale,
                                                                  PdfTextMeasurer &measurer)
{
    const Index count = nTextCharPositions();
    if (count < 2)
        return;
    m_boxes.assign(std::size_t(count), Rect());
    const Index length = text.text.size();
    // Each piece runs from the end of the last measured one to the next position's index, the
    // first from 0. With positions at 0, 3 and 5 in 8 characters, the boxes measure {0, 3} and {3,
    // 2}, and the last one keeps the fixed size.
    Index start = 0;
    for (Index i = 0; i < count; ++i) {
        const Position &p = m_positions[std::size_t(i)];
        // The scale applies to the position alone; the width and height come from the measurer or
        // the constants.
        Rect box(double(p.x) * scale, double(p.y) * scale, kLastBoxWidth, kLastBoxHeight);
        const Index next = i + 1 < count ? m_positions[std::size_t(i + 1)].characterIndex : kNotFound;
        if (i + 1 < count && start < length && next < length && next >= start) {
            const Size measured = measurer.measureAttributedText(attributedSubstring(text, CLVRange{start, next - start}));
            // The lower limits keep a box usable when little or nothing is left after the padding:
            // a measured width of 24 gives 20, and 5 gives 2, not 1.
            box.size.width = std::max(measured.width - kBoxPadding, 2.0);
            box.size.height = std::max(measured.height - kBoxPadding, 4.0);
            start = next;
        }
        m_boxes[std::size_t(i)] = box;
    }
}

Size CLVPDFStringCapture::captureStringPrepBuild()
{
    if (m_boxes.empty())
        return {};
    Rect all = m_boxes.front();
    // Gathered first and applied together after the loop, because their indexes refer to the text
    // before anything is inserted.
    std::vector<Insertion> insertions;
    for (std::size_t i = 1; i < m_boxes.size(); ++i) {
        const Rect prev = m_boxes[i - 1];
        const Rect cur = m_boxes[i];
        all = rectUnion(all, cur);
        const Index at = charCountForTextCharPosition(Index(i));
        if (at == kNotFound)
            continue;
        const double prevBottom = prev.minY() + prev.height();
        // The next box starts about where the previous one ends, within a fifth of its height, so
        // it is the following line. After a box at y = 0 of height 10, a start between 8 and 12
        // gives one line feed.
        if (std::fabs(cur.minY() - prevBottom) < 0.2 * prev.height()) {
            insertions.push_back(Insertion{at, '\n', 1});
        } else if (cur.minY() > prevBottom) {
            // The distance in line heights, rounded to the nearest: from y = 0 with height 10, a
            // box at 30 gives floor(35 / 10) = 3 line feeds. A previous box without height gives
            // none and avoids the division.
            const double k = prev.height() > 0 ? std::floor((cur.minY() - prev.minY() + prev.height() / 2) / prev.height()) : 0;
            // A gap of many lines is capped: the line feeds only stand for the distance.
            if (k >= 1)
                insertions.push_back(Insertion{at, '\n', int(std::min(k, 64.0))});
        } else {
            // The box starts above the previous one's bottom edge, so it is taken to be on the
            // same line and is set apart by a space.
            insertions.push_back(Insertion{at, ' ', 1});
        }
    }
    applyInsertions(insertions);
    return all.size;
}

void CLVPDFStringCapture::insert(char byte, Index characterIndex)
{
    applyInsertions({Insertion{characterIndex, byte, 1}});
}

void CLVPDFStringCapture::applyInsertions(std::vector<Insertion> insertions)
{
    if (m_text.text.isEmpty() || !m_returnText || insertions.empty())
        return;
    const Index length = m_text.text.size();
    // An index outside the text goes to its nearer end, so the substring ranges below stay inside
    // it.
    for (Insertion &insertion : insertions)
        insertion.at = std::clamp<Index>(insertion.at, 0, length);
    // One insertion after another, each at a position's index and moving the positions past it:
    // the same as placing every one in the original text at once, those at one index in the
    // reverse of their order (a later one is inserted before the earlier ones there).
    std::stable_sort(insertions.begin(), insertions.end(), [](const Insertion &a, const Insertion &b) { return a.at < b.at; });
    for (auto group = insertions.begin(); group != insertions.end();) {
        auto end = std::find_if(group, insertions.end(), [group](const Insertion &i) { return i.at != group->at; });
        std::reverse(group, end);
        group = end;
    }
    const AttributedText feed = m_returnText("\n");
    const AttributedText space = m_returnText(" ");
    AttributedText made;
    made.text.reserve(length + qsizetype(insertions.size()));
    Index from = 0;
    std::vector<std::pair<Index, Index>> added;  // (original index, characters inserted there)
    // The text is rebuilt in one pass: the original up to each insertion, then the inserted piece.
    // "abcd" with a line feed at 2 and a space at 4 becomes "ab", line feed, "cd", space.
    for (const Insertion &insertion : insertions) {
        if (insertion.at > from) {
            appendPdfAttributedText(made, attributedSubstring(m_text, CLVRange{from, insertion.at - from}));
            from = insertion.at;
        }
        const AttributedText other = insertion.byte == '\n' || insertion.byte == ' '
                                         ? AttributedText()
                                         : m_returnText(QByteArrayView(&insertion.byte, 1));
        const AttributedText &piece = insertion.byte == '\n' ? feed : insertion.byte == ' ' ? space : other;
        for (int n = 0; n < insertion.count; ++n)
            appendPdfAttributedText(made, piece);
        // Counted from the piece actually made, since the maker may return no text; the positions
        // then do not move.
        const Index count = piece.text.size() * insertion.count;
        if (!added.empty() && added.back().first == insertion.at)
            added.back().second += count;
        else
            added.emplace_back(insertion.at, count);
    }
    if (from < length)
        appendPdfAttributedText(made, attributedSubstring(m_text, CLVRange{from, length - from}));
    m_text = std::move(made);
    // A position moves by what was inserted before its index (not at it).
    std::size_t next = 0;
    // Both lists are walked once, so the positions must be in ascending order. With one character
    // added at 2 and one at 4, positions 0, 2 and 4 become 0, 2 and 5. The comparison uses the
    // index before it is moved, because the added entries hold original indexes.
    Index moved = 0;
    for (Position &p : m_positions) {
        while (next < added.size() && added[next].first < p.characterIndex)
            moved += added[next++].second;
        p.characterIndex += moved;
    }
}

Rect CLVPDFStringCapture::captureStringBoxAtIndex(Index i) const
{
    if (i < 0 || i >= Index(m_boxes.size()))
        return {};
    return m_boxes[std::size_t(i)];
}

bool CLVPDFStringCapture::individualPlacementRequired() const
{
    // The position count is asked first because the builder returns early with fewer than two
    // positions and leaves the boxes of an earlier build in place.
    if (nTextCharPositions() < 2)
        return false;
    for (std::size_t i = 1; i < m_boxes.size(); ++i) {
        const Rect &prev = m_boxes[i - 1];
        const Rect &cur = m_boxes[i];
        if (prev.minX() > cur.minX() || prev.minY() > cur.minY() || cur.minX() > prev.minX() + 2 * prev.width()
            || cur.minY() > prev.minY() + 2 * prev.width())
            return true;
    }
    return false;
}

} // namespace velloran
