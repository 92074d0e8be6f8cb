// The text of one PDF text object as the capture collects it: the styled text shown so far, a
// text position for every move of the text position inside the object (with the text length
// when it was recorded) and the character spacings set (with the text length when each was set).
// From the positions it builds one box per position, which sizes the text area and tells whether
// the characters must be placed one by one.
//
// One capture lives for the whole conversion (PdfCaptureContext::captureTextCapture): its text
// and positions are emptied at every text object and every flushed line; its spacing entries
// are never cleared, so the spacing in effect carries from one text object to the next.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRange.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <vector>

namespace velloran {

class PdfTextMeasurer;

class CLVPDFStringCapture {
public:
    // Makes the styled text of bytes read as UTF-8 with the attributes of the moment: what the
    // line feeds and spaces the capture inserts are made of (the current state's
    // returnAttributedText). None gives nothing.
    using ReturnTextMaker = std::function<AttributedText(QByteArrayView bytes)>;

    CLVPDFStringCapture() = default;

    [[nodiscard]] const AttributedText &captureString() const { return m_text; }
    // The text replaced (the capture's empty text at each text object).
    void setCaptureString(AttributedText text);
    // Appends the text unless it is empty.
    void appendAttributedString(const AttributedText &text);
    // A line feed with the current attributes, only when the text is not empty.
    void insertNewline();
    void setReturnTextMaker(ReturnTextMaker maker) { m_returnText = std::move(maker); }

    // --- positions -------------------------------------------------------------------------------
    // Records (current text length, x, y).
    void pushTextCharPosition(double x, double y);
    void clearTextCharPositions();
    [[nodiscard]] Index nTextCharPositions() const { return Index(m_positions.size()); }
    // The character index of position i; kNotFound past the end.
    [[nodiscard]] Index charCountForTextCharPosition(Index i) const;
    // Position i's point; (0, 0) past the end.
    [[nodiscard]] Point positionTextCharPosition(Index i) const;
    // Every position's character index, in order.
    [[nodiscard]] std::vector<Index> characterIndexesOfPositions() const;

    // --- character spacing ---------------------------------------------------------------------
    // Records (current text length, spacing).
    void pushCharacterSpace(double spacing);
    [[nodiscard]] Index nTextCharSpaces() const { return Index(m_spaces.size()); }
    // The spacing of the first entry ever recorded; 0 without entries.
    [[nodiscard]] double firstCharacterSpacing() const { return m_spaces.empty() ? 0.0 : double(m_spaces.front().spacing); }
    // The spacing in effect at the text index and the range of text indexes it holds over: an
    // entry holds from its text length to the next entry's that is greater (to the end of the
    // text for the last); entries recorded at the same length give way to the latest. Before the
    // first entry's length no spacing holds (0 over the range up to it). The range always holds
    // the index and is never empty, so a walk that moves to its end always advances.
    [[nodiscard]] double charSpacingAtIndex(Index index, CLVRange *longestRange) const;

    // --- boxes -----------------------------------------------------------------------------------
    // One box per position, from the text t measured at scale s by the measurer (nothing with
    // fewer than two positions).
    void buildSubstringBoxesWithAttributedString(const AttributedText &text, double scale, PdfTextMeasurer &measurer);
    // The size of the union of all boxes; inserts line feeds and spaces between the positions
    // into the capture's own text.
    Size captureStringPrepBuild();
    // Box i; the zero rectangle past the stored boxes.
    [[nodiscard]] Rect captureStringBoxAtIndex(Index i) const;
    [[nodiscard]] Index boxCount() const { return Index(m_boxes.size()); }
    // Whether the boxes scatter so that the characters must be placed one by one.
    [[nodiscard]] bool individualPlacementRequired() const;
    // Inserts the one byte (read as UTF-8 with the current attributes) at the character index and
    // moves every later position along; nothing while the text is empty.
    void insert(char byte, Index characterIndex);

    // The padding subtracted from each measured box: the typesetter's line fragment padding.
    static constexpr double kBoxPadding = 4.0;
    // The box of the last position, and of one whose character index lies past the text.
    static constexpr double kLastBoxWidth = 60.0;
    static constexpr double kLastBoxHeight = 12.0;

private:
    struct Position {
        Index characterIndex;
        float x, y;
    };
    struct Spacing {
        Index characterIndex;
        float spacing;
    };
    // A line feed or space, count times, at a character index of the text as it stands.
    struct Insertion {
        Index at;
        char byte;
        int count;
    };
    void applyInsertions(std::vector<Insertion> insertions);

    AttributedText m_text;
    std::vector<Position> m_positions;
    std::vector<Spacing> m_spaces;
    // The entries recorded before the present text was set: the last of them holds from its start.
    std::size_t m_spacesOfEarlierText = 0;
    std::vector<Rect> m_boxes;
    ReturnTextMaker m_returnText;
};

// Appends styled text to styled text, keeping one run where the attributes go on.
void appendPdfAttributedText(AttributedText &to, const AttributedText &text);

} // namespace velloran
