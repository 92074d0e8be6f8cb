/*
 * Turns a typed control text into a numbered row of styled labels, and lays that row out,
 * hit-tests it, moves it and stores it. Parsing splits the text into prefix, number, suffix, step
 * and optional format. The layout then walks from one point towards another, formats the running
 * value for each place, puts the typed number's attribute runs on it and joins prefix and suffix
 * around it. The bounds, hit test, selection path and move work on the labels of the last layout,
 * so a changed value or format shows there after the next layout. Storing covers the settings but
 * not the laid-out labels.
 */
#include "model/properties/CLVLabelSequence.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/Angles.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/RealPrintfFormat.h"
#include "foundation/StoredNumber.h"
#include "model/archive/KeyedAttributedText.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

constexpr char kLabelPrefixKey[] = "Prefix";
constexpr char kLabelSuffixKey[] = "Suffix";
constexpr char kLabelNumberKey[] = "Number";
constexpr char kLabelStrokeColorKey[] = "StrokeColor";
constexpr char kLabelFillColorKey[] = "FillColor";
constexpr char kLabelFormatKey[] = "Format";
constexpr char kLabelStrokeWidthKey[] = "StrokeWidth";
constexpr char kLabelFirstValueKey[] = "FirstValue";
constexpr char kLabelDeltaValueKey[] = "DeltaValue";
constexpr char kLabelAngleKey[] = "Angle";
// Spelled as the files spell it.
constexpr char kLabelPrecisionKey[] = "Precison";
constexpr char kLabelModeKey[] = "Mode";
constexpr char kLabelFormKey[] = "FormLabelText";
// A stroke width stored only beyond this magnitude.
constexpr double kLabelStoredStrokeWidthMin = 0.0001;
// A stroke-width attribute this small draws no stroke.
constexpr double kLabelStrokeAttributeMin = 0.001;
constexpr double kLabelStrokeWidthShare = 0.1;
constexpr QChar kLabelQuote = u'"';

// Digits, signs and both comma and point count whatever the locale, but an exponent letter does
// not: "1e5" is read as the number "1" followed by the suffix "e5".
bool isLabelNumberChar(QChar c) { return c.isDigit() || c == u'+' || c == u'-' || c == u',' || c == u'.'; }
bool isLabelSeparator(QChar c) { return c == u':' || c == u';'; }

// The locale's decimal separator, "." until it is known.
QString labelDecimalSeparator()
{
    const QString &separator = localeDecimalSeparator();
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

// The characters [from, from + length) of the text with their attributes.
AttributedText labelSubstring(const AttributedText &text, Index from, Index length)
{
    AttributedText part;
    if (length <= 0 || from < 0 || from >= text.text.size())
        return part;
    length = std::min<Index>(length, text.text.size() - from);
    part.text = text.text.mid(from, length);
    for (const TextRun &run : text.runs) {
        // Each run is cut to the wanted range and rebased to the part's start. A run at 2 of
        // length 5, taken from 4 for 6 characters, overlaps 4 to 7 and becomes a run at 0 of
        // length 3.
        const Index start = std::max(run.location, from);
        const Index end = std::min(run.location + run.length, from + length);
        if (end > start)
            part.runs.push_back({start - from, end - start, run.attributes});
    }
    return part;
}

std::shared_ptr<const TextRunAttributes> labelAttributesAt(const AttributedText &text, Index index)
{
    for (const TextRun &run : text.runs) {
        if (index >= run.location && index < run.location + run.length)
            return run.attributes;
    }
    return nullptr;
}

// Runs that cover the text without gaps: unattributed stretches get runs without attributes, so
// that run arithmetic sees every character.
std::vector<TextRun> labelCoveringRuns(const AttributedText &text)
{
    // Relies on runs that are sorted and do not overlap, because one position is carried forward
    // as the end of the last run seen.
    std::vector<TextRun> runs;
    Index at = 0;
    for (const TextRun &run : text.runs) {
        if (run.location > at)
            runs.push_back({at, run.location - at, nullptr});
        if (run.length > 0)
            runs.push_back(run);
        at = run.location + run.length;
    }
    if (at < text.text.size())
        runs.push_back({at, text.text.size() - at, nullptr});
    return runs;
}

PlistValue labelStoredNumber(int digits, double value) { return PlistValue::string(compactNumberString(digits, value)); }

} // namespace

Rect CLVLabelElement::boundsLabelElement() const
{
    // The first axis runs along the text and the second is that axis turned by a quarter. For a 20
    // by 10 label at the origin turned by 90 degrees, the other corners are (0, 20), (-10, 20) and
    // (-10, 0), so the box spans -10 to 0 in x and 0 to 20 in y.
    const Point u{std::cos(angleLabelElement), std::sin(angleLabelElement)};
    const Point v{-u.y, u.x};
    const Point p = pointLabelElement;
    const Point corners[] = {p + u * size.width, p + u * size.width + v * size.height, p + v * size.height};
    double minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
    for (const Point corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void CLVLabelElement::justify(std::int64_t alignment, double width)
{
    // A 20 wide label in a width of 30 moves by 10 for right alignment and by 5 for centre. The
    // slack is tested after the halving, so a centred label that lacks 1.5 would move by 0.75 and
    // stays put.
    double distance = width - size.width;
    if (alignment == kTextAlignmentCenter)
        distance /= 2;
    else if (alignment != kTextAlignmentRight)
        return;
    if (distance <= kLabelJustifySlack)
        return;
    pointLabelElement = pointLabelElement + Point{std::cos(angleLabelElement), std::sin(angleLabelElement)} * distance;
}

void CLVLabelSequence::parseControlString(const AttributedText &control)
{
    // The step goes to 0 here, not to the member's default of 1, so a control text without a step
    // repeats its first value on each label. The notation is not reset: a quoted format found
    // below takes effect only while the form is printf.
    first_ = 0;
    delta_ = 0;
    precision_ = 2;
    prefix_ = {};
    number_ = {};
    suffix_ = {};
    formatStr_.reset();

    // The format between the first two quotes, the rest without it.
    AttributedText rest = control;
    const QString &text = control.text;
    if (text.size() >= 2) {
        const Index q1 = text.indexOf(kLabelQuote);
        const Index q2 = q1 >= 0 && q1 < text.size() - 1 ? text.indexOf(kLabelQuote, q1 + 1) : -1;
        // The quoted part needs at least two characters to count as a format; a shorter one stays
        // in the text with its quotes. Cutting the format out before the search for a separator
        // keeps a ":" or ";" inside it from ending the first part. The text Room "%.1f"1:2 gives
        // the format %.1f and the rest Room 1:2.
        if (q2 >= 0 && q2 - q1 - 1 >= 2) {
            formatStr_ = text.mid(q1 + 1, q2 - q1 - 1);
            rest = joinedAttributedText(labelSubstring(control, 0, q1),
                                        labelSubstring(control, q2 + 1, text.size() - q2 - 1));
        }
    }

    const QString &restText = rest.text;
    Index separator = -1;
    for (Index i = 0; i < restText.size(); ++i) {
        if (isLabelSeparator(restText[i])) {
            separator = i;
            break;
        }
    }
    // With nothing before the separator the reset values stand, and a step written after it is not
    // read. A format found above is kept.
    if (separator == 0)
        return;
    const Index part1Length = separator < 0 ? restText.size() : separator;
    Index numberStart = -1;
    for (Index i = 0; i < part1Length; ++i) {
        if (isLabelNumberChar(restText[i])) {
            numberStart = i;
            break;
        }
    }
    // A first part without number characters becomes the prefix whole, and the first value and
    // precision stay at their reset 0 and 2.
    if (numberStart < 0) {
        prefix_ = labelSubstring(rest, 0, part1Length);
    } else {
        // The number is the first unbroken stretch of number characters and all that follows it is
        // suffix. "Room 12a; 2" splits into "Room ", "12" and "a", and in "A-1" the sign belongs
        // to the number, leaving the prefix "A".
        Index numberEnd = numberStart;
        while (numberEnd < part1Length && isLabelNumberChar(restText[numberEnd]))
            ++numberEnd;
        prefix_ = labelSubstring(rest, 0, numberStart);
        number_ = labelSubstring(rest, numberStart, numberEnd - numberStart);
        suffix_ = labelSubstring(rest, numberEnd, part1Length - numberEnd);
        first_ = doubleValueOfText(number_.text);
        const Index decimal = number_.text.indexOf(labelDecimalSeparator());
        // The precision is the count of characters typed after the first decimal separator, so
        // where that is a point "1.00" gives 4 - 1 - 1 = 2 and "12" gives 0.
        precision_ = decimal < 0 ? 0 : number_.text.size() - decimal - labelDecimalSeparator().size();
    }
    // A separator that ends the text leaves the step at 0. Otherwise the first stretch of number
    // characters after it is the step, and text around that stretch is dropped: "1:+1 m" has the
    // step "+1".
    if (separator >= 0 && separator < restText.size() - 1) {
        const QString part2 = restText.mid(separator + 1);
        Index start = -1;
        for (Index i = 0; i < part2.size(); ++i) {
            if (isLabelNumberChar(part2[i])) {
                start = i;
                break;
            }
        }
        if (start >= 0) {
            Index end = start;
            while (end < part2.size() && isLabelNumberChar(part2[end]))
                ++end;
            delta_ = doubleValueOfText(QStringView(part2).mid(start, end - start));
        }
    }
    // Without a typed number there is no first character to take a style from, so the colours,
    // stroke width and mode keep their earlier values.
    if (!number_.text.isEmpty())
        loadTextDrawingMode();
}

void CLVLabelSequence::loadTextDrawingMode()
{
    const std::shared_ptr<const TextRunAttributes> first = labelAttributesAt(number_, 0);
    fillColor_ = first ? first->foreColor : std::nullopt;
    strokeColor_ = first ? first->strokeColor : std::nullopt;
    const double width = first ? first->strokeWidth : 0;
    // Passing this test means that the first character has attributes, since the width is 0
    // without them; the branch may therefore use them unchecked. Only the font still needs its own
    // test, and a missing one gives a stroke width of 0.
    if (std::abs(width) >= kLabelStrokeAttributeMin) {
        const double points = first->font ? first->font->pointSizeF() : 0;
        // The stroke attribute is relative to the font size, and its sign chooses the mode. At 12
        // points an attribute of -0.5 gives 12 * 0.5 * 0.1 = 0.6 and mode 2, fill and stroke; +0.5
        // gives the same width and mode 1, stroke only.
        strokeWidth_ = points * std::abs(width) * kLabelStrokeWidthShare;
        drawingMode_ = width > 0 ? 1 : 2;
    } else {
        drawingMode_ = 0;
    }
}

QString CLVLabelSequence::labelFormatStr() const
{
    // The printf form without a format string falls through to the fixed notation below.
    if (form_ == kLabelFormPrintf && formatStr_)
        return *formatStr_;
    return QStringLiteral("%.") + QString::number(precision_) + QChar(form_ == kLabelFormScientific ? u'e' : u'f');
}

QString CLVLabelSequence::formattedLabelValue(double value) const
{
    // The precision is a 64-bit value that may come from a file, so it is brought into range
    // before it is narrowed to int.
    const int precision = int(std::clamp<std::int64_t>(precision_, 0, kRealPrintfMaxPrecision));
    return localizeDecimalPoint(formatRealWithPrintfFormat(labelFormatStr(), value, precision));
}

AttributedText CLVLabelSequence::buildAttributedLabelWithValue(double value) const
{
    AttributedText label;
    label.text = formattedLabelValue(value);
    // The typed number and the formatted value can differ in length, so the runs are refitted by
    // the difference d. Gaps are filled with runs without attributes first, otherwise a shift or a
    // cut would miscount the characters between styled runs.
    const std::vector<TextRun> runs = labelCoveringRuns(number_);
    if (runs.empty())
        return label;
    const Index t = label.text.size();
    const Index n = number_.text.size();
    const Index d = t - n;
    // Brings the refitted runs back inside the new text and drops the empty ones, along with the
    // gap fillers, which served only the arithmetic.
    const auto clipped = [t](std::vector<TextRun> placed) {
        std::vector<TextRun> kept;
        for (TextRun &run : placed) {
            run.location = std::clamp<Index>(run.location, 0, t);
            run.length = std::clamp<Index>(run.length, 0, t - run.location);
            if (run.length > 0 && run.attributes)
                kept.push_back(run);
        }
        return kept;
    };
    const Index decimal = number_.text.indexOf(labelDecimalSeparator());
    if (d == 0) {
        // Equal lengths carry the style over position by position, as from "1.00" to "2.00".
        label.runs = clipped(runs);
    } else if (d > 0 && (runs.size() == 1 || decimal < 0)) {
        // The added characters go in front with the first run's attributes and the typed runs move
        // right by d. From "9" to "10", d is 1, giving a run at 0 of length 1 and the typed run at
        // 1.
        std::vector<TextRun> placed{{0, d, runs.front().attributes}};
        for (TextRun run : runs) {
            run.location += d;
            placed.push_back(run);
        }
        label.runs = clipped(std::move(placed));
    } else if (d > 0) {
        // With several runs and a decimal separator, one run takes up the whole difference: the
        // first that starts after the separator, or the last run when none does. The runs behind
        // it shift by the same amount, so the cover stays without gaps.
        std::size_t grown = runs.size() - 1;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].location > decimal) {
                grown = i;
                break;
            }
        }
        std::vector<TextRun> placed = runs;
        placed[grown].length += d;
        for (std::size_t i = grown + 1; i < placed.size(); ++i)
            placed[i].location += d;
        label.runs = clipped(std::move(placed));
    } else if (-d < n) {
        // A shorter value loses style positions from the front, so the digits at the end keep
        // theirs. From "10.00" to "9.00" the cut is 1: runs at 0 of length 2 and at 2 of length 3
        // become a run at 0 of length 1 and one at 1 of length 3.
        const Index cut = -d;
        std::vector<TextRun> placed;
        for (TextRun run : runs) {
            const Index end = run.location + run.length;
            if (end <= cut)
                continue;
            if (run.location >= cut) {
                run.location -= cut;
            } else {
                run.length = end - cut;
                run.location = 0;
            }
            placed.push_back(run);
        }
        label.runs = clipped(std::move(placed));
    } else {
        // Reached only when the formatted text is empty, since -d < n is the same as t > 0; the
        // clipping then leaves no runs.
        label.runs = clipped({{0, t, runs.front().attributes}});
    }
    return label;
}

void CLVLabelSequence::buildLabelSequence(Point a, Point b, float interval, double orient, std::int64_t alignment,
                                          const LabelTextMeasure &measure)
{
    const double step = interval;
    // Written as a negated comparison so that a NaN interval is turned away too. This has to come
    // before the clear, because a refused interval keeps the labels already built, while a line
    // that is not finite leaves none.
    if (!(step > kLabelMinInterval))
        return;
    labels_.clear();
    const double length = distanceBetweenPoints(a, b);
    const double theta = angleBetweenPoints(a, b);
    if (!std::isfinite(length) || !std::isfinite(theta))
        return;
    // A place is filled when at least a fifth of a step of the line lies beyond it. With a step of
    // 4, a length of 10 gives floor(13.2 / 4) = 3 labels at 0, 4 and 8, while a length of 8 gives
    // floor(11.2 / 4) = 2, at 0 and 4.
    const double counted = std::floor((length + 0.8 * step) / step);
    // The comparison is made in floating point before the conversion, since a huge quotient would
    // not fit the integer type.
    std::int64_t count = counted > double(kLabelMaxCount) ? kLabelOverflowCount : std::int64_t(counted);
    const Point along{std::cos(theta), std::sin(theta)};
    double value = first_;
    labels_.reserve(std::size_t(std::max<std::int64_t>(count, 0)));
    for (std::int64_t k = 0; k < count; ++k) {
        CLVLabelElement label;
        label.stringLabelElement
            = joinedAttributedText(joinedAttributedText(prefix_, buildAttributedLabelWithValue(value)), suffix_);
        // The place is computed afresh from k, so rounding does not build up along the line; the
        // value, in contrast, is a running sum of steps.
        label.pointLabelElement = a + along * (double(k) * step);
        label.angleLabelElement = orient;
        // Without a measuring function the sizes are zero, so the widths agree and the
        // justification below is skipped.
        label.size = measure ? measure(label.stringLabelElement) : Size{};
        labels_.push_back(std::move(label));
        value += delta_;
    }
    if ((alignment != kTextAlignmentRight && alignment != kTextAlignmentCenter) || labels_.size() < 2)
        return;
    // Justification needs every label measured first, as the target is the widest one. Whether it
    // is needed at all is judged against the first label's width: widths of 10, 10.5 and 10.8
    // leave the row as it is.
    const double firstWidth = labels_.front().size.width;
    double widest = firstWidth;
    bool differs = false;
    for (const CLVLabelElement &label : labels_) {
        widest = std::max(widest, label.size.width);
        differs = differs || std::abs(label.size.width - firstWidth) > kLabelJustifySlack;
    }
    if (!differs)
        return;
    for (CLVLabelElement &label : labels_)
        label.justify(alignment, widest);
}

Rect CLVLabelSequence::labelBounds() const
{
    Rect bounds;
    for (const CLVLabelElement &label : labels_)
        bounds = rectUnion(bounds, label.boundsLabelElement());
    return bounds;
}

bool CLVLabelSequence::graphicIsUnderPoint(Point point, double hitDistance) const
{
    return std::any_of(labels_.begin(), labels_.end(), [point, hitDistance](const CLVLabelElement &label) {
        const Rect box = label.boundsLabelElement();
        // The margin is added to the axis-aligned box, so a turned label also answers in the box
        // corners outside its text. A box from 0 to 20 with a distance of 3 takes x from -3 to 23,
        // both ends included.
        const Rect grown{box.minX() - hitDistance, box.minY() - hitDistance, box.width() + 2 * hitDistance,
                         box.height() + 2 * hitDistance};
        return point.x >= grown.minX() && point.x <= grown.maxX() && point.y >= grown.minY() && point.y <= grown.maxY();
    });
}

BezierPath CLVLabelSequence::bezPathForRubberBandSelect() const
{
    BezierPath path;
    bool first = true;
    for (const CLVLabelElement &label : labels_) {
        const Rect box = label.boundsLabelElement();
        // Only the first box starts with a move. Each later one is reached by a line from the
        // previous box's origin, which keeps the whole row a single subpath; without labels the
        // path is empty.
        if (first)
            path.moveTo(box.origin);
        else
            path.lineTo(box.origin);
        first = false;
        path.lineTo({box.maxX(), box.minY()});
        path.lineTo({box.maxX(), box.maxY()});
        path.lineTo({box.minX(), box.maxY()});
        path.lineTo(box.origin);
    }
    return path;
}

void CLVLabelSequence::moveBoundsWithVector(double dx, double dy)
{
    // Shifts the placed labels without measuring them again. The next layout starts from its own
    // end points and replaces this shift.
    for (CLVLabelElement &label : labels_)
        label.pointLabelElement = label.pointLabelElement + Point{dx, dy};
}

PlistDictionary CLVLabelSequence::propertyListRepresentation(const ArchiveWriting &writing) const
{
    PlistDictionary stored;
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    if (store_) {
        const auto writePart = [&](const char *name, const AttributedText &part) {
            // An empty part gets no key, and reading leaves a field alone when its key is absent.
            // Reading into a sequence that already holds a prefix therefore keeps that prefix; the
            // same goes for the format and for a stroke width too small to be stored.
            if (part.text.isEmpty())
                return;
            CLVAttrStrArchive archive;
            archive.setArchiveStoreRef(store_);
            archive.setAttrStr(part);
            stored.insert(key(name), PlistValue(archive.propertyListRepresentation(writing)));
        };
        writePart(kLabelPrefixKey, prefix_);
        writePart(kLabelSuffixKey, suffix_);
        writePart(kLabelNumberKey, number_);
        if (const std::optional<PlistDictionary> color = strokeColor_ ? propertyListFromColor(strokeColor_) : std::nullopt)
            stored.insert(key(kLabelStrokeColorKey), PlistValue(*color));
        if (const std::optional<PlistDictionary> color = fillColor_ ? propertyListFromColor(fillColor_) : std::nullopt)
            stored.insert(key(kLabelFillColorKey), PlistValue(*color));
    }
    if (formatStr_)
        stored.insert(key(kLabelFormatKey), PlistValue::string(*formatStr_));
    if (std::abs(strokeWidth_) > kLabelStoredStrokeWidthMin)
        stored.insert(key(kLabelStrokeWidthKey), labelStoredNumber(writing.digits, strokeWidth_));
    stored.insert(key(kLabelFirstValueKey), labelStoredNumber(writing.digits, first_));
    stored.insert(key(kLabelDeltaValueKey), labelStoredNumber(writing.digits, delta_));
    stored.insert(key(kLabelAngleKey), labelStoredNumber(writing.digits, angle_));
    stored.insert(key(kLabelPrecisionKey), PlistValue::string(QString::number(precision_)));
    stored.insert(key(kLabelModeKey), PlistValue::string(QString::number(drawingMode_)));
    // The name is written and read unlocalised, so a file made under one language reads the same
    // under another.
    stored.insert(key(kLabelFormKey), PlistValue::string(*formLabelTextName(form_, false)));
    return stored;
}

void CLVLabelSequence::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    if (const PlistValue &form = propertyList.value(key(kLabelFormKey)); form.isString())
        form_ = formLabelTextFromString(form.toString(), false);
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kLabelStrokeWidthKey))
        strokeWidth_ = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kLabelFirstValueKey))
        first_ = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kLabelDeltaValueKey))
        delta_ = *value;
    if (const std::optional<double> value = finiteStoredNumber(propertyList, kLabelAngleKey))
        angle_ = *value;
    // The precision is accepted as text, which is how it is written above, and also as a plain
    // integer.
    if (const PlistValue &precision = propertyList.value(key(kLabelPrecisionKey)); precision.isString())
        precision_ = integerValueOfText(precision.toString());
    else if (precision.type() == PlistValue::Type::Integer)
        precision_ = precision.toInteger();
    // The value is limited to the three known modes before it is narrowed, so a large number in a
    // file becomes 2 and does not wrap round.
    if (const PlistValue &mode = propertyList.value(key(kLabelModeKey)); mode.isString())
        drawingMode_ = std::int32_t(std::clamp<std::int64_t>(integerValueOfText(mode.toString()), 0, 2));
    if (const PlistValue &color = propertyList.value(key(kLabelStrokeColorKey)); !color.isNone())
        strokeColor_ = colorFromPropertyList(color);
    if (const PlistValue &color = propertyList.value(key(kLabelFillColorKey)); !color.isNone())
        fillColor_ = colorFromPropertyList(color);
    if (const PlistValue &format = propertyList.value(key(kLabelFormatKey)); format.isString())
        formatStr_ = format.toString();
    const auto readPart = [&](const char *name, AttributedText &part) {
        const PlistValue &value = propertyList.value(key(name));
        // Older drawings stored the part as a keyed archive of an attributed string; it is taken
        // only when it decodes whole.
        if (value.type() == PlistValue::Type::Data) {
            QString error;
            if (std::optional<AttributedText> older = attributedTextFromKeyedArchive(value.toData(), &error);
                older && error.isEmpty())
                part = std::move(*older);
            return;
        }
        if (!value.isDictionary())
            return;
        CLVAttrStrArchive archive;
        archive.setArchiveStoreRef(store_);
        archive.loadPropertyListRepresentation(value.toDictionary());
        part = archive.attrStr();
    };
    readPart(kLabelPrefixKey, prefix_);
    readPart(kLabelSuffixKey, suffix_);
    readPart(kLabelNumberKey, number_);
}


std::optional<QString> CLVLabelSequence::formLabelTextName(std::int32_t form, bool localize)
{
    const auto named = [localize](const char *name) {
        const QString text = QString::fromLatin1(name);
        return localize ? clvLocalizedString(text) : text;
    };
    switch (form) {
    case kLabelFormFixed:
        return named("Fixed");
    case kLabelFormScientific:
        return named("Scientific");
    case kLabelFormPrintf:
        return QStringLiteral("printf");
    default:
        return std::nullopt;
    }
}

std::int32_t CLVLabelSequence::formLabelTextFromString(const QString &name, bool localize)
{
    // Searches through the name function itself, so the pairing of codes and names is kept in one
    // place. The localize flag has to match the one the name was made with.
    for (std::int32_t form : {kLabelFormFixed, kLabelFormScientific, kLabelFormPrintf}) {
        if (formLabelTextName(form, localize) == name)
            return form;
    }
    return kLabelFormFixed;
}

QStringList CLVLabelSequence::formLabelTextNameStrings()
{
    // Built on the first call and kept, so the names stay in the language in use at that time. The
    // three codes all have names, which is what allows the results to be used unchecked.
    static const QStringList names{*formLabelTextName(kLabelFormFixed, true),
                                   *formLabelTextName(kLabelFormScientific, true),
                                   *formLabelTextName(kLabelFormPrintf, true)};
    return names;
}

bool sameAttributedText(const AttributedText &a, const AttributedText &b)
{
    return a.text == b.text
        && std::equal(a.runs.begin(), a.runs.end(), b.runs.begin(), b.runs.end(), [](const TextRun &x, const TextRun &y) {
               // Attributes are compared by pointer: equal styling held in two separate objects
               // counts as different, and so does the same styling split into other runs.
               return x.location == y.location && x.length == y.length && x.attributes == y.attributes;
           });
}

AttributedText joinedAttributedText(const AttributedText &a, const AttributedText &b)
{
    AttributedText joined = a;
    joined.text += b.text;
    for (TextRun run : b.runs) {
        // The offset is the length of the first text alone, taken from the untouched argument and
        // not from the joined copy, which has already grown. Runs that meet at the seam are not
        // merged even when they share attributes.
        run.location += a.text.size();
        joined.runs.push_back(run);
    }
    return joined;
}

} // namespace velloran
