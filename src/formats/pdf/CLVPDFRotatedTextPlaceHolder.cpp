/*
 * Measures each new run along the axes of the first one, so that turned text is joined by the same
 * comparisons as level text, and builds the final text area from the result. The constructor fixes
 * the two transforms and the first run; acceptAppendWithUserTransform then grows m_built and, from
 * the second line on, also tracks the current line's text, start and depth. closeOutGraphic reads
 * that state without changing it: it sizes a level area, puts its first glyph in place, then turns
 * it and, for an uneven scale, stretches it.
 */
#include "formats/pdf/CLVPDFRotatedTextPlaceHolder.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "formats/pdf/CLVPDFStringCapture.h"
#include "formats/pdf/PdfTextMeasure.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "text/area/CLVTextArea.h"
#include "text/area/CLVTextAreaJoining.h"

#include <cmath>

namespace velloran {

namespace {

// Padding multiple of the bounds the closed-out contents need.
constexpr double kCloseOutPaddingMultiple = 3.0;
// Stretches closer than this to each other are no stretch.
constexpr double kCloseOutStretchTolerance = 0.001;

// The shifts made while closing out go through here, so that moveBy is always followed by
// didMoveWithVector with the same vector.
void moveTextArea(CLVTextArea &area, Point by)
{
    area.moveBy(by.x, by.y);
    area.didMoveWithVector(by.x, by.y);
}

// The hidden bounds become the ones that count; the visible and selected bounds are marked invalid
// because they belong to the earlier rectangle.
void setImportBounds(CLVTextArea &area, const Rect &bounds)
{
    area.setHiddenBounds(bounds);
    area.setHiddenBoundsValid(true);
    area.setVisibleBoundsValid(false);
    area.setSelectedBoundsValid(false);
}

} // namespace

CLVPDFRotatedTextPlaceHolder::CLVPDFRotatedTextPlaceHolder(const AffineTransform &userTransform,
                                                           const AffineTransform &textTransform,
                                                           const AttributedText &text)
    : m_userTransform(userTransform), m_textTransform(textTransform), m_built(text)
{
}

const CLVGraphicClass &CLVPDFRotatedTextPlaceHolder::staticGraphicClass()
{
    // Not registered: it never reaches a drawing.
    static const CLVGraphicClass graphicClass{
        .name = "CLVPDFRotatedTextPlaceHolder",
        .superclass = &CLVGraphic::staticGraphicClass(),
        .make = nullptr,
    };
    return graphicClass;
}

const CLVGraphicClass &CLVPDFRotatedTextPlaceHolder::graphicClass() const
{
    return staticGraphicClass();
}

// The line-tracking state is copied along with the text, so the copy accepts or refuses the next
// run by the same measurements as this one.
std::shared_ptr<CLVGraphic> CLVPDFRotatedTextPlaceHolder::copyWithZone() const
{
    auto copy = std::make_shared<CLVPDFRotatedTextPlaceHolder>(m_userTransform, m_textTransform, m_built);
    copy->m_multiLine = m_multiLine;
    copy->m_longestLineSeen = m_longestLineSeen;
    copy->m_yCurrentLine = m_yCurrentLine;
    copy->m_currentBaseHeight = m_currentBaseHeight;
    copy->m_currentLine = m_currentLine;
    copy->m_currentLineStart = m_currentLineStart;
    copy->setGraphicDocument(graphicDocument());
    return copy;
}

bool CLVPDFRotatedTextPlaceHolder::acceptAppendWithUserTransform(const AffineTransform &userTransform,
                                                                 const AffineTransform &textTransform,
                                                                 const AttributedText &text)
{
    // The same turn, scale and shear: the linear parts agree. (Their translations differ for every
    // run but the first: they are where each run starts.)
    const auto linear = [](AffineTransform t) {
        t.tX = t.tY = 0;
        return t;
    };
    if (!transformsNear(linear(m_userTransform), linear(userTransform), kTransformTolerance)
        || !transformsNear(linear(m_textTransform), linear(textTransform), kTransformTolerance))
        return false;
    // Where the run starts, measured from the first run's start along the text's baseline (x) and
    // down its lines (y), in document points.
    AffineTransform m = m_textTransform;
    // Text transform first, capture transform second: m takes text space to the document, and its
    // image of the zero point is where the first run starts.
    m.append(m_userTransform);
    AffineTransform mf = textTransform;
    mf.append(userTransform);
    const Point start = m.transformPoint({});
    const Point runStart = mf.transformPoint({});
    // The length of the text's x axis in the document. At zero the text has no direction to
    // measure along, so the run is refused before the division below.
    const double length = std::hypot(m.m11, m.m12);
    if (!(length > 0))
        return false;
    const Point along{m.m11 / length, m.m12 / length};
    // The baseline direction turned by a quarter. For level text, along is (1, 0) and down is (0,
    // 1). For text turned by 90 degrees they are (0, 1) and (-1, 0), so a run starting 50 points
    // further in y has dx = 50 and dy = 0 and counts as the same line.
    const Point down{-along.y, along.x};
    const Point offset = runStart - start;
    const double dx = offset.x * along.x + offset.y * along.y;
    const double dy = offset.x * down.x + offset.y * down.y;

    // A new line starts after a line feed in the attributes of its first character.
    const auto startLine = [this, &text] {
        AttributedText feed;
        feed.text = QStringLiteral("\n");
        feed.runs.push_back(TextRun{0, 1, text.runs.empty() ? nullptr : text.runs.front().attributes});
        appendPdfAttributedText(m_built, feed);
        appendPdfAttributedText(m_built, text);
        m_currentLine = text;
    };
    // From the second line on, only the current line is measured. If it starts at 0, is 80 wide
    // and lies at depth 14, a run at dx = 83, dy = 14 continues it, since 3 is under the tolerance
    // of 5. If its height is 14, a run at dx = 0, dy = 28 starts the next line.
    if (m_multiLine) {
        const Size line = pdfMeasureAttributedText(m_currentLine);
        if (std::fabs(line.width + m_currentLineStart - dx) < kLineEndTolerance
            && std::fabs(m_yCurrentLine - dy) < kBaselineTolerance) {
            appendPdfAttributedText(m_currentLine, text);
            appendPdfAttributedText(m_built, text);
            m_longestLineSeen = std::max(m_longestLineSeen, pdfMeasureAttributedText(m_currentLine).width);
            return true;
        }
        if (std::fabs(dx) < kLineEndTolerance && std::fabs(m_yCurrentLine + line.height - dy) < kBaselineTolerance) {
            m_currentBaseHeight += line.height;
            m_longestLineSeen = std::max(m_longestLineSeen, line.width);
            m_yCurrentLine = dy;
            // The start actually found is kept, up to 5 points off zero, so that the end of this
            // line is later reckoned from where it really begins.
            m_currentLineStart = dx;
            startLine();
            m_longestLineSeen = std::max(m_longestLineSeen, pdfMeasureAttributedText(text).width);
            return true;
        }
        return false;
    }
    // While there is one line, m_built is that line and m_currentLine is still empty. The size is
    // taken before startLine adds the feed and the new text, because it also supplies the first
    // line's width for m_longestLineSeen.
    const Size built = pdfMeasureAttributedText(m_built);
    if (std::fabs(built.width - dx) < kLineEndTolerance && std::fabs(dy) < kBaselineTolerance) {
        appendPdfAttributedText(m_built, text);
        return true;
    }
    if (std::fabs(dx) < kLineEndTolerance && std::fabs(built.height - dy) < kBaselineTolerance) {
        m_longestLineSeen = built.width;
        m_yCurrentLine = dy;
        m_currentLineStart = dx;
        m_currentBaseHeight = built.height;
        startLine();
        m_longestLineSeen = std::max(m_longestLineSeen, pdfMeasureAttributedText(text).width);
        m_multiLine = true;
        return true;
    }
    // The placeholder is unchanged on every refusal, so later runs can still be offered to it.
    return false;
}

std::shared_ptr<CLVTextArea> CLVPDFRotatedTextPlaceHolder::closeOutGraphic() const
{
    auto area = std::make_shared<CLVTextArea>();
    area->setGraphicDocument(graphicDocument());
    // A changeable copy of the style, so that turning line and fill off does not touch the style
    // the placeholder holds.
    auto style = std::make_shared<CLVMutableGraphicStyle>(*graphicStyle());
    style->setDrawsLine(false);
    style->setDrawsFill(false);
    style->setLineWidth(1.0);
    area->setGraphicStyle(std::move(style));
    area->setGraphicPattern(std::make_shared<const CLVPattern>());
    Size box = pdfMeasureAttributedText(m_built);
    // m_longestLineSeen is set once a second line has begun; for a single line it is still 0 and
    // the measured width has to stand.
    if (m_multiLine)
        box.width = m_longestLineSeen;

    // M: text space to the document; O: where the text starts there; α: the direction of its x
    // axis; sx, sy: what is left of M once that turn is taken out.
    AffineTransform m = m_textTransform;
    m.append(m_userTransform);
    const Point o = m_userTransform.transformPoint({m_textTransform.tX, m_textTransform.tY});
    const double degrees = transformScalesAndRotation(m).rotationDegrees;
    const double alpha = normalizeAngle(radiansFromDegrees(degrees));
    AffineTransform unturned = m;
    unturned.prepend(AffineTransform::rotationDegrees(-degrees));
    const double sx = std::fabs(unturned.m11);
    const double sy = std::fabs(unturned.m22);

    // The contents are laid out in the measured box first, then the box is enlarged where the area
    // asks for more, never reduced: 80 by 14 measured and 92 by 12 needed gives 92 by 14.
    setImportBounds(*area, Rect(o, box));
    area->setCLVContents(m_built);
    const Rect needed = area->importDetermineBoundsWithPaddingMultiple(kCloseOutPaddingMultiple);
    setImportBounds(*area, Rect(o, Size{std::max(box.width, needed.width()), std::max(box.height, needed.height())}));

    const std::optional<TextAreaImportLayout> layout = textAreaImportLayout(*area);
    // The first glyph's offset inside the area, zero when there is no layout. Moving the area back
    // by it puts the glyph on o: with o = (100, 200) and g = (4, 11) the area's origin becomes
    // (96, 189) and p is (100, 200).
    const Point g = layout ? layout->glyphOrigin - area->hiddenBounds().origin : Point{};
    moveTextArea(*area, Point{-g.x, -g.y});
    const Point p = area->hiddenBounds().origin + g;

    // Turned about its centre, the first glyph would move: move it back.
    const Point c = area->hiddenBounds().center();
    const double cosA = std::cos(alpha), sinA = std::sin(alpha);
    // Where p lands when turned by alpha about the centre c. With c = (50, 10), p = (4, 10) and a
    // quarter turn, q is (50, -36), and the move by p - q is (-46, 46).
    const Point q{c.x + (p.x - c.x) * cosA - (p.y - c.y) * sinA, c.y + (p.x - c.x) * sinA + (p.y - c.y) * cosA};
    area->setRotateRadiansText(alpha);
    moveTextArea(*area, p - q);

    // Only an uneven scale is set as a stretch; with sx = sy = 2 this block is skipped. The
    // closing move works out to (1 - sx) * g.x and (1 - sy) * g.y: for sx = 2, sy = 1 and g = (4,
    // 11) it is (-4, 0).
    if (std::fabs(sx - sy) > kCloseOutStretchTolerance) {
        Rect bounds = area->hiddenBounds();
        bounds.size = {bounds.width() * sx, bounds.height() * sy};
        area->setHiddenBounds(bounds);
        area->setHiddenBoundsValid(true);
        area->setVisibleBoundsValid(false);
        area->setXStretch(sx);
        area->setYStretch(sy);
        moveTextArea(*area, (o + g) - Point{sx * g.x + o.x, sy * g.y + o.y});
    }
    return area;
}

} // namespace velloran
