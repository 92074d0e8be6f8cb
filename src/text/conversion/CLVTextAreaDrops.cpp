// Text dropped onto a text area, the area's answers to the libraries (short texts are stored as
// outlines) and its content metrics (characters, or words for longer texts).
#include "text/area/CLVTextArea.h"

#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextContainer.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/TextLayoutManager.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace velloran {

namespace {

// The stretch is undone for a drop only when both scales are at least this large.
constexpr double kDropStretchSmallestScale = 0.025;
// Past this fraction of a glyph's width the drop goes after it.
constexpr double kDropGlyphHalf = 0.5;
// Texts shorter than this are stored in libraries as outlines.
constexpr Index kLibraryConversionLength = 6;
// Texts up to this length are measured in characters whatever their words.
constexpr Index kCharacterMetricLength = 20;
constexpr Index kWordMetricWords = 10;

// Words that hold a letter or a digit, as the platform's spelling checker counts them.
Index dropAreaWordCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    Index words = 0;
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        for (qsizetype i = start; i < end; ++i) {
            if (text[i].isLetterOrNumber()) {
                ++words;
                break;
            }
        }
        start = end;
    }
    return words;
}

} // namespace

std::optional<Index> CLVTextArea::dropIndexAtPoint(Point dropPoint)
{
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty())
        return std::nullopt;
    const Rect hidden = hiddenBounds();
    Point point = dropPoint;
    if (combinedTransforms_ && std::fabs(combinedTransforms_->m11) > kDropStretchSmallestScale
        && std::fabs(combinedTransforms_->m22) > kDropStretchSmallestScale) {
        // Into the unstretched text, where the layout is measured. The turn is not undone.
        AffineTransform working = AffineTransform::translation(-hidden.origin.x, -hidden.origin.y);
        working.append(*combinedTransforms_);
        working.append(AffineTransform::translation(hidden.origin.x, hidden.origin.y));
        if (const std::optional<AffineTransform> inverse = working.inverted())
            point = inverse->transformPoint(point);
    }
    const Rect layout = layoutBounds();
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, {layout.size.width + kTextLayoutWidthSlack, layout.size.height},
                            true);
    TextLayoutManager &manager = pass.layoutManager();
    CLVTextContainer &container = pass.container();
    const double offset = verticalAlignmentOffsetInLayoutManager(manager, container, layout.size.height);
    double fraction = 0;
    const Index glyph =
        manager.glyphIndexForPoint(point - Point{layout.origin.x, layout.origin.y + offset}, container, &fraction);
    if (glyph == kNotFound)
        return std::nullopt;
    // Past the last character the text goes at the end.
    return std::min(glyph + (fraction > kDropGlyphHalf ? 1 : 0), Index(contents_.text.size()));
}

bool CLVTextArea::clvDropFromDraggingInfo(Point dropPoint, const AttributedText &dropped)
{
    const std::optional<Index> index = dropIndexAtPoint(dropPoint);
    if (!index)
        return false;
    TextStorage storage(contents_);
    if (dropped.runs.empty()) {
        // Plain text takes the style of the character where it lands (the last one at the end).
        const Index styled = std::min(*index, storage.length() - 1);
        const AttributedText styledText{dropped.text, {TextRun{0, Index(dropped.text.size()), storage.attributesAtIndex(styled)}}};
        storage.replaceCharactersWithAttributedText({*index, 0}, styledText);
    } else {
        storage.replaceCharactersWithAttributedText({*index, 0}, dropped);
    }
    setTextContents(storage.attributedText());
    return true;
}

bool CLVTextArea::requiresLibraryConversion() const
{
    return contents_.text.size() < kLibraryConversionLength;
}

std::shared_ptr<CLVGraphic> CLVTextArea::convertForLibrary()
{
    const GraphicList outlines = convertToBezierClass(CLVBezier::staticGraphicClass());
    return outlines.size() == 1 ? outlines.front() : nullptr;
}

bool CLVTextArea::hasContent(std::int32_t metric)
{
    return metric == kContentMetricChars || metric == kContentMetricWords;
}

std::int32_t CLVTextArea::primaryContentMetric()
{
    if (contents_.text.size() <= kCharacterMetricLength)
        return kContentMetricChars;
    return dropAreaWordCount(contents_.text) > kWordMetricWords ? kContentMetricWords : kContentMetricChars;
}

double CLVTextArea::metricForContent(std::int32_t metric)
{
    if (metric == kContentMetricWords)
        return double(dropAreaWordCount(contents_.text));
    if (metric == kContentMetricChars)
        return double(contents_.text.size());
    return 0;
}

std::optional<std::vector<CLVReportInfo>> CLVTextArea::dimensionReport(std::int32_t kind, Index,
                                                                       const CLVConnectorSpec *)
{
    return boundsReport(kind);
}

} // namespace velloran
