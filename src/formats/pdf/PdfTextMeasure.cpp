#include "formats/pdf/PdfTextMeasure.h"

#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextLayoutManager.h"

#include <algorithm>

namespace velloran {

namespace {

QFont pdfRunFont(const TextRunAttributes *attributes)
{
    return TextLayoutManager::layoutFont(attributes && attributes->font ? *attributes->font : QFont());
}

} // namespace

double pdfTextWidth(const QString &text, const TextRunAttributes *attributes)
{
    const double width = ExactFontMetrics(pdfRunFont(attributes)).horizontalAdvance(text);
    // A kern is added after every character.
    const double kern = attributes ? attributes->kern : 0;
    return width + kern * double(text.size());
}

Size pdfMeasureAttributedText(const AttributedText &text)
{
    double width = 0, lineWidth = 0, height = 0, lineHeight = 0;
    const auto endLine = [&] {
        width = std::max(width, lineWidth);
        height += lineHeight;
        lineWidth = 0;
        lineHeight = 0;
    };
    for (const TextRun &run : text.runs) {
        const ExactFontMetrics metrics(pdfRunFont(run.attributes.get()));
        const QString piece = text.text.mid(run.location, run.length);
        lineHeight = std::max(lineHeight, metrics.ascent() + metrics.descent());
        qsizetype from = 0;
        while (true) {
            const qsizetype feed = piece.indexOf(u'\n', from);
            lineWidth += pdfTextWidth(piece.mid(from, feed < 0 ? -1 : feed - from), run.attributes.get());
            if (feed < 0)
                break;
            endLine();
            lineHeight = metrics.ascent() + metrics.descent();
            from = feed + 1;
        }
    }
    endLine();
    return {width, height};
}

} // namespace velloran
