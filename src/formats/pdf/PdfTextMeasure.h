// The size of styled text as the import places it: each line's runs measured with their
// layout fonts (kerning included), the widest line's width and the sum of the lines' heights.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "platform/Geometry.h"
#include "text/fonts/ExactFontMetrics.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velloran {

// Measures text run after run, keeping the metrics of the last font it measured with, so that
// the many pieces of a page's strings (a box for each glyph placed) find their font's engine
// once: metrics made anew look it up again for each piece. Every layout font has the layout's
// own resolution, so fonts that compare equal measure alike. Each measure is the same as the
// free functions' below.
class PdfTextMeasurer {
public:
    [[nodiscard]] Size measureAttributedText(const AttributedText &text);

private:
    static constexpr qsizetype kMostWidths = 4096;

    const ExactFontMetrics &metricsFor(const TextRunAttributes *attributes);
    // The piece's advance in the last font, shaped once a piece while the font stays: a page's
    // words come back again and again.
    double advanceOf(const QString &piece);

    QFont font_;
    std::optional<ExactFontMetrics> metrics_;
    double runHeight_ = 0;
    QHash<QString, double> advances_;
};

[[nodiscard]] Size pdfMeasureAttributedText(const AttributedText &text);

// The width of a space in each font of a conversion, measured once a font: a page's text arrays
// ask it at every gap between their pieces, and metrics made anew each time look the font's
// engine up and shape the space again. Each width is pdfTextWidth's of a space; a conversion of
// more fonts than it keeps measures the rest each time.
class PdfSpaceWidths {
public:
    [[nodiscard]] double widthIn(const TextRunAttributes *attributes);

private:
    static constexpr std::size_t kMostFonts = 32;
    std::vector<std::pair<QFont, double>> widths_;
};

// The width of a run of text in the attributes (their font, or the layout's default).
[[nodiscard]] double pdfTextWidth(const QString &text, const TextRunAttributes *attributes);

} // namespace velloran
