// Private to the text layout: one paragraph's QTextLayout and what turns the model's attributes
// into Qt's fonts, formats and options, all measured at 72 dots per inch.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "text/layout/TextLayoutManager.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

#include <memory>

class QPaintDevice;

namespace velloran {

struct TextLayoutManager::Paragraph {
    Index start = 0;            // first character in the storage
    Index length = 0;           // characters laid out by the QTextLayout
    Index separatorLength = 0;  // the paragraph separator that follows (0, 1 or 2 for CR LF)
    ParagraphStyle style;
    std::unique_ptr<QTextLayout> layout;
    // Where the walk stood when the paragraph began, so that a later pass can start here.
    std::size_t startContainerIndex = 0;
    double startRowTop = 0;
    std::size_t firstFragment = 0;
};

// A 1 × 1 image at 72 dots per inch: fonts measured against it measure in points.
[[nodiscard]] const QPaintDevice *pointsPaintDevice();
// The run's font (or the fallback) with its kern and expansion, at 72 dots per inch.
[[nodiscard]] QFont textRunLayoutFont(const TextRunAttributes &attributes, const QFont &fallback);
// The font a paragraph's QTextLayout is given for a layout font: the same glyphs and sizes in
// points, at a resolution where Qt keeps an absolute letter spacing (the kern).
[[nodiscard]] QFont textRunShapingFont(const QFont &layoutFont);
[[nodiscard]] QTextOption paragraphTextOption(const ParagraphStyle &style);
// A line's height without the rounding up of QTextLine::height(): ascent, descent and leading.
[[nodiscard]] double textLineHeight(const QTextLine &line);
// How far superscript and baseline offset lift the run's glyphs (negative y is up).
[[nodiscard]] double textRunVerticalShift(const TextRunAttributes &attributes, const QFont &font);

} // namespace velloran
