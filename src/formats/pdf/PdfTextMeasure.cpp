/*
 * Measures text by shaping it in its layout font and adding the kern of its attributes for every
 * character. The measurer keeps the metrics and piece widths of one font at a time, while the
 * space widths keep a short list of fonts. Both hold widths without kern, since the kern belongs
 * to the attributes and may differ between runs of the same font.
 */
#include "formats/pdf/PdfTextMeasure.h"

#include "text/layout/TextLayoutManager.h"

#include <algorithm>

namespace velloran {

namespace {

// Missing attributes or a missing font give the default font, which also passes through
// layoutFont, so that cached fonts and new ones are compared in the same form.
QFont pdfRunFont(const TextRunAttributes *attributes)
{
    return TextLayoutManager::layoutFont(attributes && attributes->font ? *attributes->font : QFont());
}

// A kern is added after every character.
double withKern(double width, const QString &text, const TextRunAttributes *attributes)
{
    // The last character counts too: three characters with a kern of 2 add 6, not 4.
    const double kern = attributes ? attributes->kern : 0;
    return width + kern * double(text.size());
}

double widthWithKern(const ExactFontMetrics &metrics, const QString &text, const TextRunAttributes *attributes)
{
    return withKern(metrics.horizontalAdvance(text), text, attributes);
}

} // namespace

// Makes the attributes' font the current one, and must run before advanceOf and before runHeight_
// is read. The returned reference holds until the font changes.
const ExactFontMetrics &PdfTextMeasurer::metricsFor(const TextRunAttributes *attributes)
{
    QFont font = pdfRunFont(attributes);
    if (!metrics_ || font != font_) {
        metrics_.emplace(font);
        font_ = std::move(font);
        runHeight_ = metrics_->ascent() + metrics_->descent();
        // These widths were shaped in the previous font and would be wrong for the new one.
        advances_.clear();
    }
    return *metrics_;
}

// Expects metrics_ to be set already, and answers the width without kern.
double PdfTextMeasurer::advanceOf(const QString &piece)
{
    const auto known = advances_.constFind(piece);
    if (known != advances_.constEnd())
        return known.value();
    const double advance = metrics_->horizontalAdvance(piece);
    // A full table is emptied as a whole before the insert, which bounds its size and still keeps
    // the newest piece.
    if (advances_.size() >= kMostWidths)
        advances_.clear();
    advances_.insert(piece, advance);
    return advance;
}

Size PdfTextMeasurer::measureAttributedText(const AttributedText &text)
{
    double width = 0, lineWidth = 0, height = 0, lineHeight = 0;
    // Folds the finished line into the totals and starts an empty one; the widths compete while
    // the heights add up.
    const auto endLine = [&] {
        width = std::max(width, lineWidth);
        height += lineHeight;
        lineWidth = 0;
        lineHeight = 0;
    };
    for (const TextRun &run : text.runs) {
        (void)metricsFor(run.attributes.get());
        const double runHeight = runHeight_;
        const QString piece = text.text.mid(run.location, run.length);
        lineHeight = std::max(lineHeight, runHeight);
        qsizetype from = 0;
        while (true) {
            const qsizetype feed = piece.indexOf(u'\n', from);
            // Without a further line feed, the length -1 takes the rest of the piece. The feed
            // itself is neither shaped nor kerned.
            const QString part = piece.mid(from, feed < 0 ? -1 : feed - from);
            lineWidth += withKern(advanceOf(part), part, run.attributes.get());
            if (feed < 0)
                break;
            endLine();
            // The run goes on into the new line, so that line has its height even when nothing
            // follows: "a" and a line feed measure two lines high.
            lineHeight = runHeight;
            from = feed + 1;
        }
    }
    // The last line has no feed to close it. A text without runs comes out as 0 by 0.
    endLine();
    return {width, height};
}

double PdfSpaceWidths::widthIn(const TextRunAttributes *attributes)
{
    static const QString space = QStringLiteral(" ");
    QFont font = pdfRunFont(attributes);
    const auto known = std::find_if(widths_.begin(), widths_.end(), [&font](const auto &entry) { return entry.first == font; });
    // The kern is added after the lookup, so attributes that differ only in kern share one entry.
    if (known != widths_.end())
        return known->second + (attributes ? attributes->kern : 0);
    ExactFontMetrics metrics(font);
    const double width = metrics.horizontalAdvance(space);
    if (widths_.size() < kMostFonts)
        widths_.emplace_back(std::move(font), width);
    return width + (attributes ? attributes->kern : 0);
}

double pdfTextWidth(const QString &text, const TextRunAttributes *attributes)
{
    // The text is shaped as one piece, without being split at line feeds.
    return widthWithKern(ExactFontMetrics(pdfRunFont(attributes)), text, attributes);
}

Size pdfMeasureAttributedText(const AttributedText &text)
{
    return PdfTextMeasurer().measureAttributedText(text);
}

} // namespace velloran
