// Private to the text layout: one paragraph's QTextLayout and what turns the model's attributes
// into Qt's fonts, formats and options, all measured at 72 dots per inch.
//
// Scale. The font engine sizes a font in whole pixels, so a paragraph whose fonts are not a whole
// number of points would be laid out at the nearest whole point. Such a paragraph's QTextLayout
// is given its fonts `scale` times larger, where they are whole: every length handed to it
// (widths, positions, tab stops, letter spacing) is multiplied by the scale and every length
// read from it (line positions and metrics, caret positions, glyph positions) divided by it.
// A paragraph of one size is laid out where that size is one reference size of pixels, so that
// all of them share a face's font engine; one of several sizes at the smallest whole multiple
// that makes them all whole. A paragraph whose sizes are all whole has a scale of 1, and its
// layout is as it always was.
//
// Line places. Qt keeps a line's position in 1/64 of the layout's units, so a line placed at 20
// points in a layout 12.19 times larger stands a little off 20 points. A scaled paragraph keeps
// how far each line's exact place is from the layout's, and every position read from the layout
// along or across a line is moved by it: its carets and glyphs stand where they would in the
// paragraph's points, whatever the scale. Its lines all stand at 0 down the layout, each moved
// down by its shift, so that a tall text at a large scale cannot overflow Qt's fixed point.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "text/layout/TextLayoutManager.h"

#include <QFont>
#include <QTextFormat>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPaintDevice;

namespace velloran {

struct TextLayoutManager::Paragraph {
    Index start = 0;            // first character in the storage
    Index length = 0;           // characters laid out by the QTextLayout
    Index separatorLength = 0;  // the paragraph separator that follows (0, 1 or 2 for CR LF)
    ParagraphStyle style;
    std::unique_ptr<QTextLayout> layout;
    // How much larger than the paragraph's points its layout measures (see the top).
    double scale = 1;
    // By line number, where each line stands, in points, from where the layout placed it (see
    // the top); none at a scale of 1, where the layout's places are the paragraph's.
    std::vector<Point> lineShifts;
    // The layout font of each run of attributes in the paragraph (storage ranges), and the line
    // spacing of a line that starts in it once asked for.
    struct RunFont {
        CLVRange part;
        QFont font;
        mutable std::optional<double> lineSpacing;
    };
    std::vector<RunFont> runFonts;
    // Where the walk stood when the paragraph began, so that a later pass can start here.
    std::size_t startContainerIndex = 0;
    double startRowTop = 0;
    std::size_t firstFragment = 0;

    // Where the line stands, in points, from where the layout placed it.
    [[nodiscard]] Point lineShift(const QTextLine &line) const;
    // An x of the line in the layout (a caret's, a glyph's) in the paragraph's points, container
    // coordinates; and back.
    [[nodiscard]] double pointsX(const QTextLine &line, double layoutX) const;
    [[nodiscard]] double layoutX(const QTextLine &line, double pointsX) const;
};

// A 1 × 1 image at 72 dots per inch: fonts measured against it measure in points.
[[nodiscard]] const QPaintDevice *pointsPaintDevice();
// The run's font (or the fallback) with its kern and expansion, at 72 dots per inch.
[[nodiscard]] QFont textRunLayoutFont(const TextRunAttributes &attributes, const QFont &fallback);
// The scale a paragraph of fonts of these sizes (in points) is laid out at: 1 when every size is
// whole; for one fractional size, the one where it is the reference size of pixels (or, for a
// size too small for that, the whole number of pixels just under it at the largest scale); else
// the smallest scale at which all are whole within 1/64 of a point of the layout, and where none
// up to the largest is, the one that comes nearest.
[[nodiscard]] double textLayoutScale(std::span<const double> pointSizes);
[[nodiscard]] double textLayoutScaleForFont(const QFont &font);
// The font `scale` times larger, its absolute letter and word spacing with it.
[[nodiscard]] QFont scaledTextFont(const QFont &font, double scale);
// The line spacing of a layout font laid out at the scale, in the paragraph's points.
[[nodiscard]] double textLineSpacing(const QFont &layoutFont, double scale);
// The font a paragraph's QTextLayout is given for a layout font: the same glyphs and sizes in
// points times the scale, at a resolution where Qt keeps an absolute letter spacing (the kern).
[[nodiscard]] QFont textRunShapingFont(const QFont &layoutFont, double scale = 1);
// The format of a run shaped in the layout font at the scale: its shaping font, every property set.
[[nodiscard]] QTextCharFormat textRunShapingFormat(const QFont &layoutFont, double scale);
// The font a QTextLayout of formats is given, equal to the format's font with the same properties
// set, so that Qt shapes each item of that format in the layout's own font.
[[nodiscard]] QFont textLayoutFontOfFormat(const QTextCharFormat &format);
[[nodiscard]] QTextOption paragraphTextOption(const ParagraphStyle &style, double scale = 1);
// A line's height without the rounding up of QTextLine::height(): ascent, descent and leading.
[[nodiscard]] double textLineHeight(const QTextLine &line);
// How far superscript and baseline offset lift the run's glyphs (negative y is up).
[[nodiscard]] double textRunVerticalShift(const TextRunAttributes &attributes, const QFont &font);

} // namespace velloran
