#include "formats/dxf/entities/DXFTextEntity.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFTextCapitals.h"
#include "formats/dxf/entities/DXFTextColor.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "foundation/Angles.h"
#include "foundation/CLVAffineTrans.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <cmath>

namespace velloran {

namespace {

constexpr double kDXFTextMinimumHeight = 0.001;
// The tallest capitals, in points, a text is laid out at.
constexpr double kDXFTextLargestLaidOutHeight = 1000;
constexpr double kDXFTextBoxWidening = 5;
constexpr double kDXFTextBaselineShare = 0.212;
constexpr double kDXFTextBoundsCharacterWidth = 0.6;
constexpr double kDXFTextPaddingMultiple = 3.0;
constexpr double kDXFTextMinimumStretch = 0.1;
constexpr std::int64_t kDXFTextBackwardBit = 2;
constexpr std::int64_t kDXFAttributeInvisibleBit = 1;
// Slants below this many degrees are taken as none.
constexpr double kDXFTextMinimumObliqueDegrees = 0.01;
constexpr std::int64_t kDXFTextUpsideDownBit = 4;
constexpr std::int64_t kDXFUnderlineSingle = 1;
constexpr std::int64_t kDXFUnderlineMask = 15;

enum : std::int32_t {
    kJustifyCenter = kDXFJustifyBase + 1,
    kJustifyRight = kDXFJustifyBase + 2,
    kJustifyAligned = kDXFJustifyBase + 3,
    kJustifyMiddle = kDXFJustifyBase + 4,
    kJustifyFit = kDXFJustifyBase + 5,
    kVerticalBaseline = kDXFVerticalJustifyBase,
    kVerticalBottom = kDXFVerticalJustifyBase + 1,
    kVerticalMiddle = kDXFVerticalJustifyBase + 2,
    kVerticalTop = kDXFVerticalJustifyBase + 3,
};

// Opens a range at the position, or closes the open one there.
void toggleRange(std::vector<CLVRange> &ranges, Index position)
{
    if (ranges.empty() || ranges.back().length != 0) {
        ranges.push_back({position, 0});
        return;
    }
    ranges.back().length = position - ranges.back().location;
    if (ranges.back().length == 0)
        ranges.pop_back();
}

DXFFontServices buildFontServices()
{
    const DXFGraphicBuild &build = DXFGraphicBuild::current();
    return DXFFontServices{build.fontMapSet(), build.baseTextFont()};
}

} // namespace

QString decodePercentCodes(const QString &text, std::vector<CLVRange> *underlines, std::vector<CLVRange> *overlines)
{
    if (text.size() < 3)
        return text;
    QString decoded;
    decoded.reserve(text.size());
    bool changed = false;
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size) {
        if (at + 2 < size && text[at] == u'%' && text[at + 1] == u'%') {
            const QChar code = text[at + 2];
            QChar replacement;
            switch (code.unicode()) {
            case u'c':
                replacement = QChar(0x2300);
                break;
            case u'd':
                replacement = QChar(0x00B0);
                break;
            case u'p':
                replacement = QChar(0x00B1);
                break;
            case u'%':
                replacement = QChar(u'%');
                break;
            default:
                break;
            }
            if (!replacement.isNull()) {
                decoded.append(replacement);
                at += 3;
                changed = true;
                continue;
            }
            std::vector<CLVRange> *ranges = code == u'u' ? underlines : code == u'o' ? overlines : nullptr;
            if ((code == u'u' || code == u'o') && ranges) {
                toggleRange(*ranges, decoded.size());
                at += 3;
                changed = true;
                continue;
            }
        }
        decoded.append(text[at]);
        ++at;
    }
    if (!changed)
        return text;
    // An underline or overline never closed lasts to the end of the text.
    for (std::vector<CLVRange> *ranges : {overlines, underlines}) {
        if (ranges && !ranges->empty() && ranges->back().length == 0) {
            ranges->back().length = decoded.size() - ranges->back().location;
            if (ranges->back().length == 0)
                ranges->pop_back();
        }
    }
    return decoded;
}

QString decodeUnicodeEscapes(const QString &text)
{
    qsizetype at = text.indexOf(QLatin1String("\\U+"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    QString decoded;
    decoded.reserve(text.size());
    qsizetype copied = 0;
    while (at >= 0) {
        bool ok = at + 7 <= text.size();
        ushort value = 0;
        if (ok)
            value = QStringView(text).mid(at + 3, 4).toUShort(&ok, 16);
        if (ok) {
            decoded.append(QStringView(text).mid(copied, at - copied));
            decoded.append(QChar(value));
            copied = at + 7;
            at = text.indexOf(QLatin1String("\\U+"), copied, Qt::CaseInsensitive);
        } else {
            at = text.indexOf(QLatin1String("\\U+"), at + 1, Qt::CaseInsensitive);
        }
    }
    decoded.append(QStringView(text).mid(copied));
    return decoded;
}

DXFTextEntity::DXFTextEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    readCommonCodes(false);
}

DXFTextEntity::DXFTextEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena, MTextReading)
    : DXFEntity(pairs, index, arena)
{
    readCommonCodes(true);
}

DXFTextEntity::DXFTextEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y)
    : DXFEntity(arena, std::move(graphic), x, y)
{
    prepared_ = true;
}

DXFTextEntity::~DXFTextEntity() = default;

void DXFTextEntity::readCommonCodes(bool mtext)
{
    const bool found = informationFound();
    xStretch_ = 1;
    QString text;
    hasText_ = loadString(&text, 1, false);
    text = decodeUnicodeEscapes(text);
    if (text.contains(QLatin1String("%%")))
        text = decodePercentCodes(text, &underlines_, &overlines_);
    text_ = text;
    loadValue(&thickness_, 39, false);
    loadValue(&height_, 40, false);
    if (mtext) {
        rotationDefined_ = loadValueDeferred(&rotation_, 50, 11);
        orientVectorDefined_ = loadValueDeferred(&xOrient_, 11, 50);
        if (orientVectorDefined_)
            loadValue(&yOrient_, 21, false);
    } else {
        rotationDefined_ = loadValue(&rotation_, 50, false);
    }
    // MTEXT's 41 is the width of its box, not a width factor; it has no oblique angle of its own
    // (its slant is the style's, or a "\Q" code).
    if (!mtext) {
        widthFactorGiven_ = loadValue(&relativeXScale_, 41, false);
        obliqueAngleGiven_ = loadValue(&obliqueAngle_, 51, false);
    }
    loadString(&styleName_, 7, false);
    // MTEXT's 71 is its attachment point, 72 its drawing direction and 73 its line spacing, and
    // its 11 and 21 the direction vector: none of them is TEXT's mirroring, justification or
    // alignment point (read so, every MTEXT a drawing program writes would move off its point).
    if (mtext) {
        if (const DXFExtrusion plane = readExtrusion(); !plane.isDrawingPlane())
            otherPlane_ = std::make_unique<OtherPlane>(OtherPlane{plane, std::nullopt, true});
        setInformationFound(found);
        return;
    }
    if (const DXFExtrusion plane = readExtrusion(); !plane.isDrawingPlane())
        otherPlane_ = std::make_unique<OtherPlane>(OtherPlane{plane, std::nullopt, false});
    // An ATTRIB is a TEXT with a tag: its 70 says whether it is shown and its vertical
    // justification is 74 (its 73 is a field length).
    const bool attribute = nameEntity().compare(QLatin1String("ATTRIB"), Qt::CaseInsensitive) == 0;
    std::int64_t flags = 0;
    if (attribute && loadInteger(&flags, 70, false))
        invisible_ = (flags & kDXFAttributeInvisibleBit) != 0;
    flags = 0;
    if (loadInteger(&flags, 71, false)) {
        backward_ = (flags & kDXFTextBackwardBit) != 0;
        upsideDown_ = (flags & kDXFTextUpsideDownBit) != 0;
    }
    std::int64_t code = 0;
    if (loadInteger(&code, 72, false)) {
        useSecondAlignment_ = true;
        justify_ = code >= 0 && code <= 5 ? kDXFJustifyBase + std::int32_t(code) : kDXFJustifyBase;
    }
    if (loadInteger(&code, attribute ? 74 : 73, false)) {
        useSecondAlignment_ = true;
        verticalJustify_ = code >= 0 && code <= 3 ? kDXFVerticalJustifyBase + std::int32_t(code) : kDXFVerticalJustifyBase;
    }
    if (useSecondAlignment_) {
        const bool x = loadValue(&xSecond_, 11, false);
        const bool y = loadValue(&ySecond_, 21, false);
        useSecondAlignment_ = x && y;
        if (useSecondAlignment_)
            loadValue(&zSecond_, 31, false);
    }
    // Optional codes (and a missing text, read as an empty one) leave the record as found.
    setInformationFound(found);
}

void DXFTextEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    styleTable_ = context.styleTable;
    unitScale_ = context.clvLength(1.0);
    secondPointPt_ = context.clvPoint(xSecond_, ySecond_);
    rotationAngle_ = 0;
    // An aligned or fitted text runs in its points' direction, whatever its rotation says.
    if (runsBetweenPoints())
        rotationAngle_ = reverseAngle(std::atan2(ySecond_ - yPosition(), xSecond_ - xPosition()));
    else if (rotationDefined_)
        rotationAngle_ = reverseAngle(radiansFromDegrees(rotation_));
    else if (orientVectorDefined_)
        rotationAngle_ = reverseAngle(angleBetweenPoints(Point{0, 0}, Point{xOrient_, yOrient_}));
    prepared_ = false;
    attributedString_.reset();
    if (otherPlane_ && otherPlane_->atDrawingPoint) {
        otherPlaneMText(context);
    } else if (otherPlane_) {
        otherPlane_->transform.reset();
        const DXFExtrusion &plane = otherPlane_->plane;
        // The plane's map into the drawing's, carried into document points: DXF to document is
        // affine, so three points fix it.
        const Point o = context.clvPoint(0, 0);
        const Point ex = context.clvPoint(1, 0) - o;
        const Point ey = context.clvPoint(0, 1) - o;
        const auto document = [&](Point p) { return context.clvPoint(p.x, p.y); };
        const Point wo = document(plane.world(0, 0, zPosition()));
        const Point wx = document(plane.world(1, 0, zPosition())) - wo;
        const Point wy = document(plane.world(0, 1, zPosition())) - wo;
        // Document vectors of the plane's axes against the document's own: T maps the text laid
        // out as if the plane were the drawing's onto its place.
        const double det = ex.x * ey.y - ex.y * ey.x;
        if (std::abs(det) > 0 && std::isfinite(det)) {
            // Inverse of [ex ey] applied to a document vector gives its DXF components.
            const auto dxf = [&](Point v) { return Point{(v.x * ey.y - v.y * ey.x) / det, (ex.x * v.y - ex.y * v.x) / det}; };
            const Point ux = dxf(Point{1, 0});
            const Point uy = dxf(Point{0, 1});
            // A document vector v: its DXF components (a, b) go to a wx + b wy.
            AffineTransform t;
            t.m11 = ux.x * wx.x + ux.y * wy.x;
            t.m12 = ux.x * wx.y + ux.y * wy.y;
            t.m21 = uy.x * wx.x + uy.y * wy.x;
            t.m22 = uy.x * wx.y + uy.y * wy.y;
            // The document origin of the plane's (0, 0) goes to its place.
            t.tX = wo.x - (o.x * t.m11 + o.y * t.m21);
            t.tY = wo.y - (o.x * t.m12 + o.y * t.m22);
            otherPlane_->transform = t;
        }
    }
}

void DXFTextEntity::otherPlaneMText(const DXFCrosslinkContext &context)
{
    // An MTEXT's x axis is its direction vector in the drawing's coordinates, else its rotation
    // in its plane, else the drawing's x; its y axis is the plane's normal across that direction.
    // Seen from above, a text in a plane seen from below reads along its direction with its
    // letters mirrored across the line it stands on, as CAD programs draw it.
    const DXFExtrusion &plane = otherPlane_->plane;
    otherPlane_->transform.reset();
    double direction = 0;
    if (orientVectorDefined_)
        direction = angleBetweenPoints(Point{0, 0}, Point{xOrient_, yOrient_});
    else if (rotationDefined_)
        direction = plane.worldAngle(radiansFromDegrees(rotation_));
    rotationAngle_ = reverseAngle(direction);
    // The text is laid out in the drawing's plane along its direction and turned about its
    // point; across the direction its lines are then scaled by the normal's height (mirrored
    // for a plane seen from below), the point staying where it is.
    const Point at = context.clvPoint(xPosition(), yPosition());
    const Point along = context.clvPoint(xPosition() + std::cos(direction), yPosition() + std::sin(direction)) - at;
    const double length = std::hypot(along.x, along.y);
    const double across = plane.normalZ();
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(across))
        return;
    const double ux = along.x / length;
    const double uy = along.y / length;
    AffineTransform t;
    t.m11 = ux * ux + across * uy * uy;
    t.m22 = uy * uy + across * ux * ux;
    t.m12 = (1 - across) * ux * uy;
    t.m21 = t.m12;
    t.tX = at.x - (at.x * t.m11 + at.y * t.m21);
    t.tY = at.y - (at.x * t.m12 + at.y * t.m22);
    otherPlane_->transform = t;
}

void DXFTextEntity::prepareText()
{
    if (prepared_)
        return;
    prepared_ = true;
    DXFFontStyleRecord *style = nullptr;
    if (styleTable_)
        style = dynamic_cast<DXFFontStyleRecord *>(styleTable_->styleRecordWithName(styleName_));
    if (style)
        xStretch_ = style->widthFactor();
    // A TEXT's own width factor and oblique angle stand over its style's.
    if (widthFactorGiven_ && relativeXScale_ > 0 && std::isfinite(relativeXScale_))
        xStretch_ = relativeXScale_;
    double oblique = style ? style->obliqueAngle() : 0;
    if (obliqueAngleGiven_ && std::isfinite(obliqueAngle_))
        oblique = obliqueAngle_;
    // Angles past a right angle are the same slant written another way (DXF keeps them within
    // ±85 degrees).
    oblique = std::remainder(oblique, 360.0);
    const double obliqueness = std::abs(oblique) > kDXFTextMinimumObliqueDegrees && std::abs(oblique) < 90
                                   ? mtextAngleToObliqueness(oblique)
                                   : 0;
    const double height = height_ > kDXFTextMinimumHeight ? height_ : (style ? style->heightDXFStyleRecord() : 0);
    layOutAtHeight(height, style, obliqueness);
    // An aligned text is scaled whole to run from its insertion point to its alignment point,
    // keeping its width factor's proportion (its height changes): laid out again at that height.
    // A fitted one keeps its height and is stretched across to run between them.
    // The line runs from its start to its last glyph's right edge, as CAD programs measure it.
    if (const double run = lengthBetweenPoints(), width = inkWidth(); run > 0 && width > 0 && justify_ == kJustifyAligned) {
        const double scale = run / (width * xStretch_);
        if (std::isfinite(scale) && scale > 0)
            layOutAtHeight(height * scale, style, obliqueness);
    }
    // Both then meet their points exactly: the aligned one's stretch moves off its width factor
    // by what its fonts measure out of proportion at the new height (font engines lay a text out
    // at a whole number of pixels per em: a few hundredths at a few points, nothing to see large).
    if (const double run = lengthBetweenPoints(), width = inkWidth(); run > 0 && width > 0 && std::isfinite(run / width))
        xStretch_ = run / width;
    const Size size = measure_.used;
    const double w = size.width;
    const double h = size.height;
    Point origin = layoutPoint(positionPt());
    if (useSecondAlignment_ && !runsBetweenPoints()) {
        origin = layoutPoint(secondPointPt_);
        if (justify_ == kJustifyCenter || justify_ == kJustifyMiddle)
            origin.x -= w / 2;
        else if (justify_ == kJustifyRight)
            origin.x -= w;
        if (verticalJustify_ == kVerticalMiddle)
            origin.y += h / 2;
        else if (verticalJustify_ == kVerticalTop)
            origin.y += h;
        else if (verticalJustify_ == kVerticalBaseline)
            origin.y += kDXFTextBaselineShare * h;
    }
    textRect_ = Rect(origin.x - kDXFTextBoxWidening, origin.y, w + kDXFTextBoxWidening, h);
    placeTextRect();
}

void DXFTextEntity::layOutAtHeight(double height, DXFFontStyleRecord *style, double obliqueness)
{
    // Fonts answer wrong metrics thousands of points tall (TrueType faces' fixed-point ascents
    // overflow near 17,000 pixels): a taller text is laid out at a size they measure well.
    const double documentHeight = height * unitScale_;
    layoutScale_ = documentHeight > kDXFTextLargestLaidOutHeight && std::isfinite(documentHeight)
                       ? documentHeight / kDXFTextLargestLaidOutHeight
                       : 1;
    preparedHeight_ = documentLength(height);
    // The height is the capitals': the attributed text sizes its fonts so.
    const double pointSize = documentLength(height);
    attributedString_ = std::make_unique<DXFAttributedString>(hasText_ ? std::optional<QString>(text_) : std::nullopt,
                                                              style, pointSize, unitScale_ / layoutScale_, buildFontServices(),
                                                              obliqueness);
    // The one layout of the text: its size places the box, and the area keeps it for the steps
    // after (its bounds, its baseline, the fit to the pages).
    measure_ = measureUnwrappedText(attributedString_->attributedString());
}

bool DXFTextEntity::runsBetweenPoints() const
{
    return useSecondAlignment_ && (justify_ == kJustifyAligned || justify_ == kJustifyFit) &&
           (xSecond_ != xPosition() || ySecond_ != yPosition());
}

double DXFTextEntity::lengthBetweenPoints() const
{
    if (!runsBetweenPoints())
        return 0;
    const Point from = layoutPoint(positionPt());
    const Point to = layoutPoint(secondPointPt_);
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    return std::isfinite(length) ? length : 0;
}

double DXFTextEntity::inkWidth() const
{
    const AttributedText &text = attributedString_ ? attributedString_->attributedString() : AttributedText{};
    const double advances = measure_.used.width;
    if (text.text.isEmpty() || text.runs.empty() || !text.runs.back().attributes || !text.runs.back().attributes->font)
        return advances;
    // A glyph that reaches past its advance has a negative bearing, which widens the line.
    const QFont font = TextLayoutManager::layoutFont(*text.runs.back().attributes->font);
    const double bearing = ExactFontMetrics(font).rightBearing(text.text.back());
    return std::isfinite(bearing) ? advances - bearing : advances;
}

Point DXFTextEntity::pivotPoint() const
{
    const bool fromSecond = useSecondAlignment_ && (justify_ == kJustifyCenter || justify_ == kJustifyMiddle ||
                                                    justify_ == kJustifyRight || justify_ == kDXFJustifyBase);
    return layoutPoint(fromSecond ? secondPointPt_ : positionPt());
}

Rect DXFTextEntity::clvTextRect()
{
    prepareText();
    return Rect(textRect_.origin.x * layoutScale_, textRect_.origin.y * layoutScale_, textRect_.size.width * layoutScale_,
                textRect_.size.height * layoutScale_);
}

void DXFTextEntity::scaleToDocumentSize(CLVTextArea &area) const
{
    const double k = layoutScale_;
    if (k == 1)
        return;
    // Scaled without laying the text out again at its size, which fonts would measure wrong: the
    // fonts and the spacing between lines exactly, the box about the document's origin but for
    // the lines' padding, which stays as long as it is (stretched with the text), so that the
    // lines are where the scaling takes them, turned or not.
    AttributedText text = area.clvAttributedContents();
    for (TextRun &run : text.runs) {
        if (!run.attributes)
            continue;
        auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
        if (attributes->font)
            attributes->font->setPointSizeF(attributes->font->pointSizeF() * k);
        if (attributes->paragraphStyle) {
            ParagraphStyle &paragraph = *attributes->paragraphStyle;
            paragraph.lineSpacing *= k;
            paragraph.paragraphSpacing *= k;
            paragraph.paragraphSpacingBefore *= k;
        }
        run.attributes = std::move(attributes);
    }
    area.setCLVContents(text);
    const double held = area.lineFragmentPadding() * area.xStretch();
    const Rect box = area.hiddenBounds();
    area.setHiddenBounds(Rect((box.origin.x + held) * k - held, box.origin.y * k,
                              std::max(0.0, box.size.width - 2 * held) * k + 2 * held, box.size.height * k));
    area.setHiddenBoundsValid(true);
    area.setVisibleBoundsValid(false);
    area.setSelectedBoundsValid(false);
}

DXFAttributedString *DXFTextEntity::dxfAttributedString()
{
    prepareText();
    return attributedString_.get();
}

void DXFTextEntity::loadGraphicStyle(CLVMutableGraphicStyle &style) const
{
    DXFEntity::loadGraphicStyle(style);
    style.setDrawsLine(false);
}

void DXFTextEntity::styleTextArea(CLVTextArea &area) const
{
    const std::shared_ptr<const CLVGraphicStyle> given = area.graphicStyle();
    CLVMutableGraphicStyle style = given ? CLVMutableGraphicStyle(*given) : CLVMutableGraphicStyle();
    loadGraphicStyle(style);
    area.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
}

std::shared_ptr<CLVTextArea> DXFTextEntity::clvTextAreaWithZone()
{
    prepareText();
    if (!attributedString_)
        return nullptr;
    auto area = std::make_shared<CLVTextArea>();
    area->setFramesByCapitals(true);
    area->setAllowTextLink(false);
    area->setFlowAround(false);
    if (!underlines_.empty()) {
        TextStorage storage(attributedString_->attributedString());
        for (const CLVRange &range : underlines_)
            applyStyleMaskInRange(kDXFUnderlineSingle, kDXFUnderlineMask, range.location, range.length, storage,
                                  QString::fromLatin1(kUnderlineStyleAttributeName));
        attributedString_->replaceAttributedString(storage.attributedText());
    }
    area->setCLVContents(dxfTextInColor(attributedString_->attributedString(), dxfColor().color(false, trueColorSpace())));
    // Measured before the underlines went in: those are drawn over the laid-out glyphs and move
    // none of them, but the area keeps only a measure of exactly its contents.
    if (underlines_.empty())
        area->keepUnwrappedMeasure(measure_);
    if (!overlines_.empty()) {
        CLVRangeArray overlines = area->overlines().value_or(CLVRangeArray());
        for (const CLVRange &range : overlines_)
            overlines.addRange(range);
        area->setOverlines(overlines);
    }
    // A TEXT is one line whatever font stands in for the one it names: it is measured in a
    // container wider than any line, so that nothing wraps.
    // An empty text measures nothing: it keeps its own box, not the container's width (which
    // would reach millions of points past the drawing and shrink the whole of it to fit).
    const bool empty = attributedString_->attributedString().text.isEmpty();
    area->setHiddenBounds(Rect(textRect_.origin,
                               Size{empty ? textRect_.size.width : kLargeTextContainerExtent, textRect_.size.height}));
    area->setHiddenBoundsValid(true);
    styleTextArea(*area);
    const Rect needed = area->importDetermineBoundsWithPaddingMultiple(kDXFTextPaddingMultiple);
    const Point glyph = area->dxfGlyphOrigin();
    // The width factor stretches the drawn line; the box is as wide as the stretched line, so
    // that the line laid out in the box unstretched still fits it.
    const double stretch = xStretch_ > kDXFTextMinimumStretch ? xStretch_ : 1;
    area->setHiddenBounds(Rect(needed.origin.x - glyph.x, needed.origin.y - glyph.y,
                               std::max(needed.size.width, textRect_.size.width) * stretch,
                               std::max(needed.size.height, textRect_.size.height)));
    area->setHiddenBoundsValid(true);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    // The style's width factor widens a TEXT as it does an MTEXT.
    if (stretch != 1)
        area->setXStretch(stretch);
    standOnBaseline(*area, stretch);
    return area;
}

std::optional<DXFTextEntity::AreaBaselines> DXFTextEntity::areaBaselines(CLVTextArea &area, double stretch)
{
    const AttributedText &text = area.clvAttributedContents();
    if (text.text.isEmpty() || !(stretch > 0))
        return std::nullopt;
    const Rect box = area.hiddenBounds();
    double first = 0;
    double last = 0;
    // A text the area measured on one line that its box holds as one line has both baselines
    // there; anything else is laid out in the box.
    const double padding = area.lineFragmentPadding();
    // Where the glyphs begin across the box and how long their line runs.
    double left = padding;
    double width = 0;
    const std::optional<UnwrappedTextMeasure> &measure = area.keptUnwrappedMeasure();
    if (measure && measure->startsAtLineStart && measure->laysOutAsMeasured(box.size.width / stretch - 2 * padding, box.size.height)) {
        first = measure->baseline;
        last = measure->baseline;
        width = measure->used.width;
    } else {
        const std::optional<DXFAreaGlyphPlaces> places = dxfAreaGlyphPlaces(area, stretch);
        if (!places)
            return std::nullopt;
        first = places->first.y;
        last = places->last.y;
        left = places->used.origin.x + padding;
        width = std::max(0.0, places->used.size.width - 2 * padding);
    }
    const TextRun *lastRun = nullptr;
    for (const TextRun &run : text.runs)
        if (run.length > 0 && run.attributes && run.attributes->font)
            lastRun = &run;
    const double descent = lastRun ? ExactFontMetrics(TextLayoutManager::layoutFont(*lastRun->attributes->font)).descent() : 0;
    return AreaBaselines{box.origin.y + first, box.origin.y + last, descent, left, width};
}

void DXFTextEntity::placeLinesAcross(CLVTextArea &area, const AreaBaselines &lines, double stretch, double x, int column)
{
    // The area draws its lines stretched about the box's left edge.
    const double begin = x - (column == 1 ? lines.width * stretch / 2 : column == 2 ? lines.width * stretch : 0);
    Rect box = area.hiddenBounds();
    const double dx = begin - (box.origin.x + lines.left * stretch);
    if (!std::isfinite(dx) || dx == 0)
        return;
    box.origin.x += dx;
    area.setHiddenBounds(box);
    area.setHiddenBoundsValid(true);
}

void DXFTextEntity::moveFirstBaseline(CLVTextArea &area, double from, double to)
{
    const double dy = to - from;
    if (!std::isfinite(dy) || dy == 0)
        return;
    Rect box = area.hiddenBounds();
    box.origin.y += dy;
    area.setHiddenBounds(box);
    area.setHiddenBoundsValid(true);
}

void DXFTextEntity::standOnBaseline(CLVTextArea &area, double stretch) const
{
    const std::optional<AreaBaselines> lines = areaBaselines(area, stretch);
    if (!lines)
        return;
    // Across, a left-justified text begins at its point, a centred one (or one in the middle) is
    // centred on its alignment point and a right-justified one ends there; an aligned or fitted
    // text begins at its insertion point.
    const int column = !useSecondAlignment_                                     ? 0
                       : justify_ == kJustifyCenter || justify_ == kJustifyMiddle ? 1
                       : justify_ == kJustifyRight                               ? 2
                                                                                 : 0;
    placeLinesAcross(area, *lines, stretch, pivotPoint().x, column);
    double baseline = pivotPoint().y;
    // An aligned or fitted text stands on its baseline between its points.
    if (useSecondAlignment_ && !runsBetweenPoints()) {
        // Document y grows downwards.
        baseline = pivotPoint().y;
        if (verticalJustify_ == kVerticalBottom)
            baseline -= lines->descent;
        else if (verticalJustify_ == kVerticalMiddle)
            baseline += preparedHeight_ / 2;
        else if (verticalJustify_ == kVerticalTop)
            baseline += preparedHeight_;
    }
    moveFirstBaseline(area, lines->first, baseline);
}

std::shared_ptr<CLVGraphic> DXFTextEntity::clvGraphicWithZone()
{
    if (invisible_)
        return keepBuiltGraphic(nullptr);
    std::shared_ptr<CLVTextArea> area = clvTextAreaWithZone();
    if (!area)
        return keepBuiltGraphic(nullptr);
    if (rotationAngle_ != 0) {
        area->setRotateRadiansText(rotationAngle_);
        area->setVisibleBoundsValid(false);
        area->setSelectedBoundsValid(false);
        area->setHiddenBoundsValid(true);
        area->makeBoundsValid();
        // A text turns about the point it stands on (its alignment point when justified), while a
        // text area turns its text about the box's centre: the box moves by the difference.
        const Point pivot = pivotPoint();
        const Point turned = area->rotationAboutCentre().transformPoint(pivot);
        const double dx = pivot.x - turned.x;
        const double dy = pivot.y - turned.y;
        area->moveBy(dx, dy);
        area->didMoveWithVector(dx, dy);
    }
    scaleToDocumentSize(*area);
    if (otherPlane_ && otherPlane_->transform)
        return keepBuiltGraphic(inDrawingPlane(std::move(area)));
    return keepBuiltGraphic(area);
}

std::shared_ptr<CLVGraphic> DXFTextEntity::inDrawingPlane(std::shared_ptr<CLVGraphic> graphic) const
{
    graphic->makeBoundsValid();
    CLVAffineTrans transform(*otherPlane_->transform);
    // The group's member is tagged as every member is; the group is tagged by its caller.
    if (!isValidGraphicTag(graphic->graphicTag()))
        DXFGraphicBuild::current().tagGraphic(*graphic);
    auto placed = std::make_shared<CLVFreeTransformInteractive>();
    placed->groupAddGraphic(graphic, nullptr);
    placed->transformGraphicAndGradientFill(transform, false);
    placed->invalidateBounds();
    placed->generateHiddenBounds();
    placed->generateVisibleBounds();
    placed->generateSelectedBounds();
    placed->didChange();
    return placed;
}

Rect DXFTextEntity::dxfBounds() const
{
    const double width = double(text_.size()) * height_ * kDXFTextBoundsCharacterWidth;
    if (!otherPlane_)
        return Rect(xPosition(), yPosition(), width, height_);
    // The box's corners taken into the drawing's plane.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const Point p = otherPlane_->plane.world(xPosition() + ((corner & 1) ? width : 0), yPosition() + ((corner & 2) ? height_ : 0), zPosition());
        minX = corner == 0 ? p.x : std::min(minX, p.x);
        minY = corner == 0 ? p.y : std::min(minY, p.y);
        maxX = corner == 0 ? p.x : std::max(maxX, p.x);
        maxY = corner == 0 ? p.y : std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace velloran
