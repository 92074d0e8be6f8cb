#include "formats/dxf/entities/DXFMTextEntity.h"

#include "formats/dxf/DXFColor.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFTextColor.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "text/area/CLVTextArea.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr double kDXFMTextMinimumExtent = 0.01;
constexpr double kDXFMTextMinimumHeight = 0.001;
constexpr double kDXFMTextPaddingMultiple = 3.0;
// The padding on both sides of a wrapping text's lines, and no more.
constexpr double kDXFMTextWrapPaddingMultiple = 2.0;
constexpr double kDXFMTextMinimumStretch = 0.1;
constexpr double kDXFMTextMaskBorder = 1.15;
constexpr double kDXFMTextLeastLineSpacing = 0.25;
constexpr double kDXFMTextMostLineSpacing = 4.0;
// From baseline to baseline, in text heights, at a line spacing factor of 1.
constexpr double kDXFMTextLineAdvance = 5.0 / 3.0;
constexpr double kDXFMTextSmallestMeasuredSize = 4;
constexpr double kDXFMTextLargestMeasuredSize = 1000;
// The line spacing style CAD programs read in 73: "at least" the factor's distance, a line of
// taller letters standing further down, as our lines with a multiple or a spacing do.
constexpr std::int64_t kDXFMTextLineSpacingAtLeast = 1;

// The font's own line height at its size. Past the sizes fonts measure well (a fraction of a
// point, or thousands of points for a drawing in metres) the font answers rounded or clamped
// metrics, and the lines would stand twice as far apart: there it is measured at the nearest size
// that measures well, and scaled.
double dxfFontOwnLine(const QFont &font)
{
    const double size = font.pointSizeF();
    const double measuredSize = std::clamp(size, kDXFMTextSmallestMeasuredSize, kDXFMTextLargestMeasuredSize);
    QFont measured = font;
    measured.setPointSizeF(measuredSize);
    return TextLayoutManager::defaultLineHeightForFont(measured) * size / measuredSize;
}

// The font's line as designed, which a line height multiple is a share of: measured where its
// metrics are the least rounded, so that the share holds at every size the text is fitted to.
double dxfFontDesignedLine(const QFont &font)
{
    QFont designed = font;
    designed.setPointSizeF(kDXFMTextLargestMeasuredSize);
    return TextLayoutManager::defaultLineHeightForFont(designed) * font.pointSizeF() / kDXFMTextLargestMeasuredSize;
}

} // namespace

std::optional<double> dxfMTextLineSpacingFactor(const AttributedText &text, double height)
{
    const TextRun *first = nullptr;
    for (const TextRun &run : text.runs) {
        if (run.length > 0 && run.attributes) {
            first = &run;
            break;
        }
    }
    if (!first || !first->attributes->font || !first->attributes->paragraphStyle || !(height > 0))
        return std::nullopt;
    const QFont &font = *first->attributes->font;
    const ParagraphStyle &paragraph = *first->attributes->paragraphStyle;
    // As the layout spaces the lines: a usable multiple of the font's line, then the spacing.
    const std::optional<double> multiple = usableLineHeightMultiple(paragraph);
    const double spacing = std::isfinite(paragraph.lineSpacing) ? std::max(0.0, paragraph.lineSpacing) : 0.0;
    if (!multiple && !(spacing > 0))
        return std::nullopt;
    const double pitch = (multiple ? dxfFontDesignedLine(font) * *multiple : dxfFontOwnLine(font)) + spacing;
    const double factor = pitch / (kDXFMTextLineAdvance * height);
    if (!std::isfinite(factor) || !(factor > 0))
        return std::nullopt;
    return std::clamp(factor, kDXFMTextLeastLineSpacing, kDXFMTextMostLineSpacing);
}

DXFMTextEntity::DXFMTextEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFTextEntity(pairs, index, arena, MTextReading{})
{
    const bool found = informationFound();
    loadValue(&refRectangleWidth_, 41, false);
    loadSignedInteger(&attachmentPoint_, 71, false);
    double factor = 1;
    // CAD programs keep the factor between 0.25 and 4.
    if (loadValue(&factor, 44, false) && factor >= kDXFMTextLeastLineSpacing && factor <= kDXFMTextMostLineSpacing)
        lineSpacingFactor_ = factor;
    std::vector<DXFArrayValue> chunks;
    if (loadArray(&chunks, 3, false)) {
        QString joined;
        for (const DXFArrayValue &chunk : chunks) {
            if (const QString *text = std::get_if<QString>(&chunk))
                joined += *text;
        }
        setTextTextEntity(decodeUnicodeEscapes(joined) + textTextEntity());
        hasText_ = true;
    }
    setInformationFound(found);
}

DXFMTextEntity::DXFMTextEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y,
                               double boxWidth, double angle, std::unique_ptr<DXFAttributedString> codedText,
                               std::optional<Color> maskColor, double baseTextHeight)
    : DXFTextEntity(arena, std::move(graphic), x, y)
    , maskColor_(std::move(maskColor))
    , refRectangleWidth_(boxWidth)
    , exportAngle_(angle)
{
    textRect_ = Rect(x, y, boxWidth, 0);
    attributedString_ = std::move(codedText);
    rotationAngle_ = angle;
    height_ = baseTextHeight;
}

void DXFMTextEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFTextEntity::crosslink(context);
}

void DXFMTextEntity::placeTextRect()
{
    textRect_.origin = layoutPoint(positionPt());
    if (refRectangleWidth_ > kDXFMTextMinimumExtent)
        textRect_.size.width = documentLength(refRectangleWidth_);
    if (height_ > kDXFMTextMinimumExtent)
        textRect_.size.height = documentLength(height_);
    const double w = textRect_.size.width;
    const double h = textRect_.size.height;
    // Columns: left, center, right; rows: top, middle, bottom (document y grows downwards).
    if (attachmentPoint_ < 1 || attachmentPoint_ > 9)
        return;
    const std::int64_t column = (attachmentPoint_ - 1) % 3;
    const std::int64_t row = (attachmentPoint_ - 1) / 3;
    textRect_.origin.x -= column == 1 ? w / 2 : column == 2 ? w : 0;
    textRect_.origin.y -= row == 1 ? h / 2 : row == 2 ? h : 0;
}

std::shared_ptr<CLVTextArea> DXFMTextEntity::clvTextAreaWithDocument(CLVDocument *document)
{
    prepareText();
    if (!attributedString_)
        return nullptr;
    auto area = std::make_shared<CLVTextArea>();
    area->setFramesByCapitals(true);
    if (document)
        area->setGraphicDocument(document);
    area->setCLVContents(dxfTextInColor(attachedLines(cadSpacedLines(attributedString_->attributedString())),
                                        dxfColor().color(false, trueColorSpace())));
    area->setOverlines(attributedString_->overlinesRangeArray());
    // The width factor stretches the drawn lines: they are laid out unstretched in the reference
    // width divided by it, and the box is as wide as the stretched lines. Without a reference
    // width an MTEXT breaks its lines only where its text does.
    const double stretch = xStretch_ > kDXFMTextMinimumStretch ? xStretch_ : 1;
    const bool wraps = refRectangleWidth_ > kDXFMTextMinimumExtent;
    // An empty text measures nothing and keeps its own box, as a TEXT does.
    const bool empty = attributedString_->attributedString().text.isEmpty();
    const double layoutWidth =
        wraps ? textRect_.size.width / stretch : empty ? textRect_.size.width : kLargeTextContainerExtent;
    area->setHiddenBounds(Rect(textRect_.origin, Size{layoutWidth, textRect_.size.height}));
    area->setHiddenBoundsValid(true);
    styleTextArea(*area);
    // A wrapping text is measured where its glyphs wrap at the reference width, in a container
    // of that width and its padding on both sides.
    const Rect needed = area->importDetermineBoundsWithPaddingMultiple(wraps ? kDXFMTextWrapPaddingMultiple
                                                                              : kDXFMTextPaddingMultiple);
    const double padding = area->lineFragmentPadding();
    // Lines centred or right-aligned stand in a box as wide as the widest of them, where they
    // would in the reference width: a box wider than its lines would move centred ones once
    // fitted to the pages, which sizes a box to its lines' right end.
    const bool aligned = attachedColumn() != 0 && breaksLines(area->clvAttributedContents());
    double width = aligned ? needed.size.width * stretch : std::max(needed.size.width * stretch, textRect_.size.width);
    if (wraps && !empty) {
        // The box keeps the lines as measured, centred or not: the area lays out in its box and a
        // slack wider, so a box of the reference width and its padding, less the slack, wraps
        // its glyphs at the reference width. A box as wide as the measure (its lines' width and
        // the padding twice) would wrap them past it.
        width = (layoutWidth + 2 * padding - kTextLayoutWidthSlack) * stretch;
    }
    // As tall as its lines and the slack: a box exactly as tall as the measure loses its last
    // line wherever a later layout of the same lines comes out a hair taller.
    area->setHiddenBounds(Rect(needed.origin.x, needed.origin.y, width,
                               std::max(needed.size.height, textRect_.size.height) + kTextLayoutWidthSlack));
    area->setHiddenBoundsValid(true);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    if (stretch != 1)
        area->setXStretch(stretch);
    standOnAttachmentPoint(*area, stretch);
    return area;
}

bool DXFMTextEntity::breaksLines(const AttributedText &text) const
{
    return text.text.contains(QChar(u'\n')) || text.text.contains(QChar::ParagraphSeparator) ||
           text.text.contains(QChar::LineSeparator) || (refRectangleWidth_ > kDXFMTextMinimumExtent && !text.text.isEmpty());
}

AttributedText DXFMTextEntity::cadSpacedLines(const AttributedText &text) const
{
    if (!breaksLines(text) || text.runs.empty() || !text.runs.front().attributes || !text.runs.front().attributes->font)
        return text;
    const QFont &font = *text.runs.front().attributes->font;
    const double ownLine = dxfFontOwnLine(font);
    const double pitch = kDXFMTextLineAdvance * preparedHeight() * lineSpacingFactor_;
    const double extra = pitch - ownLine;
    if (!std::isfinite(extra) || extra == 0 || !(ownLine > 0))
        return text;
    double multiple = 1;
    if (extra < 0) {
        multiple = pitch / dxfFontDesignedLine(font);
        if (!std::isfinite(multiple) || !(multiple > 0))
            return text;
    }
    AttributedText spaced = text;
    for (TextRun &run : spaced.runs) {
        if (!run.attributes)
            continue;
        auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
        ParagraphStyle paragraph = attributes->paragraphStyle.value_or(ParagraphStyle{});
        // Further apart than the font's lines: the difference added below every line, a
        // paragraph's last one too. Closer (a factor of 1 in most faces, whose own lines are
        // 1.2 to 1.4 of their size): each line takes that share of the font's height, as CAD
        // programs space the lines of a text of one height whether at least or exactly so far
        // apart (73 1 or 2); a line of taller letters ("\H") stands as much further down.
        if (extra > 0)
            paragraph.lineSpacing = extra;
        else
            paragraph.lineHeightMultiple = multiple;
        attributes->paragraphStyle = paragraph;
        run.attributes = std::move(attributes);
    }
    return spaced;
}

int DXFMTextEntity::attachedColumn() const
{
    return attachmentPoint_ >= 1 && attachmentPoint_ <= 9 ? int((attachmentPoint_ - 1) % 3) : 0;
}

AttributedText DXFMTextEntity::attachedLines(const AttributedText &text) const
{
    const int column = attachedColumn();
    if (column == 0 || !breaksLines(text))
        return text;
    // The lines are centred or right-aligned in the box, which then stands on the point by its
    // lines' glyphs.
    const std::int64_t alignment = column == 1 ? kTextAlignmentCenter : kTextAlignmentRight;
    AttributedText aligned = text;
    for (TextRun &run : aligned.runs) {
        auto attributes = run.attributes ? std::make_shared<TextRunAttributes>(*run.attributes)
                                         : std::make_shared<TextRunAttributes>();
        ParagraphStyle paragraph = attributes->paragraphStyle.value_or(ParagraphStyle{});
        paragraph.alignment = alignment;
        attributes->paragraphStyle = paragraph;
        run.attributes = std::move(attributes);
    }
    return aligned;
}

void DXFMTextEntity::standOnAttachmentPoint(CLVTextArea &area, double stretch) const
{
    const std::optional<AreaBaselines> lines = areaBaselines(area, stretch);
    if (!lines)
        return;
    const double capitals = preparedHeight();
    // From the first baseline to the bottom of the last line's descenders.
    const double below = lines->last - lines->first + lines->descent;
    const bool attached = attachmentPoint_ >= 1 && attachmentPoint_ <= 9;
    const std::int64_t row = attached ? (attachmentPoint_ - 1) / 3 : 0;
    // Where the first baseline belongs, document y growing downwards.
    const double at = layoutPoint(positionPt()).y;
    moveFirstBaseline(area, lines->first, row == 0 ? at + capitals : row == 1 ? at + (capitals - below) / 2 : at - below);
    // Across, the lines begin at the point, are centred on it or end at it by the attachment's
    // column.
    placeLinesAcross(area, *lines, stretch, layoutPoint(positionPt()).x, attachedColumn());
}

Rect DXFMTextEntity::dxfBounds() const
{
    return Rect(xPosition(), yPosition(), refRectangleWidth_, height_);
}

void DXFMTextEntity::loadEntityLinePairs()
{
    DXFEntity::loadEntityLinePairs();
    DXFPairArena &store = arena();
    appendPair(store.add(DXFLinePair::string(100, QStringLiteral("AcDbMText"))));
    loadEntityPositionLinePairs();
    if (height_ > kDXFMTextMinimumHeight)
        appendPair(store.add(DXFLinePair::real(40, height_)));
    appendPair(store.add(DXFLinePair::real(41, refRectangleWidth_)));
    if (attributedString_) {
        if (const DXFStyleRecord *base = attributedString_->baseStyleRecord()) {
            const QString &name = base->nameStyleRecord();
            if (!name.isEmpty() && name.compare(QLatin1String("Standard"), Qt::CaseInsensitive) != 0)
                appendPair(store.add(DXFLinePair::string(7, name)));
        }
    }
    appendPair(store.add(DXFLinePair::integer(71, 1)));
    appendPair(store.add(DXFLinePair::integer(72, 5)));
    const QString coded = attributedString_ ? attributedString_->string() : QString();
    qsizetype at = 0;
    while (coded.size() - at > kDXFMTextChunkLength) {
        appendPair(store.add(DXFLinePair::string(3, coded.mid(at, kDXFMTextChunkLength))));
        at += kDXFMTextChunkLength;
    }
    appendPair(store.add(DXFLinePair::string(1, coded.mid(at))));
    if (exportAngle_ != 0) {
        appendPair(store.add(DXFLinePair::real(11, std::cos(exportAngle_))));
        appendPair(store.add(DXFLinePair::real(21, std::sin(exportAngle_))));
    }
    if (exportLineSpacingFactor_) {
        appendPair(store.add(DXFLinePair::integer(73, kDXFMTextLineSpacingAtLeast)));
        appendPair(store.add(DXFLinePair::real(44, *exportLineSpacingFactor_)));
    }
    if (maskColor_) {
        appendPair(store.add(DXFLinePair::integer(90, 1)));
        appendPair(store.add(DXFLinePair::integer(63, dxfColorIndexForColor(*maskColor_, true))));
        appendPair(store.add(DXFLinePair::real(45, kDXFMTextMaskBorder)));
    }
}

} // namespace velloran
