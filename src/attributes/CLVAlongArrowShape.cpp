/*
 * Lays copies of an arrow shape along a host path, and converts, stores and compares the settings
 * that space them. Drawing cuts the host into pieces, derives an interval from the stored interval
 * or count, picks the first position from the reference method and then walks the pieces,
 * measuring positions from the start of the whole host. The conversions between interval and count
 * share their piece lengths and the 0.49 with the drawing, so these have to change together or a
 * switch of method would move the copies.
 */
#include "attributes/CLVAlongArrowShape.h"

#include "attributes/AttributeValues_p.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "foundation/GeometryDictionaries.h"
#include "geometry/CLVBezSegment.h"

#include <algorithm>
#include <cmath>

namespace velloran {

using namespace attributevalues;

namespace {

// The host path as the placement walks it: straight segments whole, each curve in ten pieces of
// equal parameter span; the jumps between subpaths are no part of it.
CLVBezSegmentList alongPieces(const BezierPath &host)
{
    CLVBezSegmentList pieces;
    const std::optional<CLVBezSegmentList> segments = bezSegmentsOfPath(host);
    // A host that gives no segments yields an empty list, hence length 0 and no copies.
    if (!segments)
        return pieces;
    for (const CLVBezSegmentPtr &segment : *segments) {
        if (segment->curved()) {
            for (CLVBezSegmentPtr &piece : segment->splitIntoSegments(10))
                pieces.push_back(std::move(piece));
        } else if (segment->lineSeg()) {
            segment->setLinearControls();
            pieces.push_back(segment);
        }
    }
    return pieces;
}

bool pathIsFinite(const BezierPath &path)
{
    for (Index i = 0; i < path.elementCount(); ++i)
        for (const Point p : path.elementPoints(i))
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
    return true;
}

// The result is filled in every case: a wrong kind or a coefficient that is not finite reads as
// identity, which drawing, writing and matching treat as no sequence.
std::optional<AffineTransform> readTransform(const PlistValue &value)
{
    if (value.isString()) {
        QByteArray scratch;
        AffineTransform t = transformFromMatrixString(value.toString(), scratch);
        return transformIsFinite(t) ? t : AffineTransform::identity();
    }
    if (value.isDictionary()) {
        AffineTransform t = transformStructFromPlist(value.toDictionary());
        return transformIsFinite(t) ? t : AffineTransform::identity();
    }
    return AffineTransform::identity();
}

} // namespace

double CLVAlongArrowShape::startWithInterval(double interval, double referenceLength)
{
    // Written as a negated comparison so that a NaN interval gives 0 too.
    if (!(interval > 0.01))
        return 0;
    // The remainder puts a step exactly on the reference length: 100 at interval 30 gives 10, and
    // the steps 10, 40, 70 reach 100. An exact multiple gives 0, which the drawing replaces with
    // one whole interval.
    return referenceLength - std::floor(referenceLength / interval) * interval;
}

double CLVAlongArrowShape::alongPathLength(const BezierPath &host)
{
    double total = 0;
    for (const CLVBezSegmentPtr &piece : alongPieces(host))
        total += piece->segmentLength();
    return total;
}

BezierPath CLVAlongArrowShape::drawShapesAlongPath(const BezierPath &host, double length) const
{
    BezierPath result;
    if (!std::isfinite(length))
        return result;
    // The sequence transform's x shift widens the gaps instead of moving the copies; its other
    // coefficients accumulate from the shape's own transform on.
    const bool sequenceMode = sequence_ && arrowTransformIsNotIdentity(*sequence_);
    double q = 0;
    AffineTransform step;
    AffineTransform running;
    if (sequenceMode) {
        // The shift is held apart as q and zeroed in the step; left in, it would move the copies
        // as well as widen the gaps.
        q = sequence_->tX;
        step = *sequence_;
        step.tX = 0;
        running = arrowShapeTransform().value_or(AffineTransform::identity());
    }

    const CLVBezSegmentList pieces = alongPieces(host);
    // A negative total means not summed yet; the lengths are added up only if the count method or
    // an end or centre reference needs them.
    double total = -1;
    const auto totalLength = [&]() {
        if (total < 0) {
            total = 0;
            for (const CLVBezSegmentPtr &piece : pieces)
                total += piece->segmentLength();
        }
        return total;
    };
    double interval = repeat_;
    // The extra 0.49 leaves about half an interval free after the last copy. A host 300 long with
    // count 3 gets an interval of about 85.96, so copies from the start sit near 86, 172 and 258,
    // and a fourth, near 344, falls off the end. Counts below 0.5 are spaced as for one copy.
    if (specMethod_ == kAlongSpecCount)
        interval = count_ < 0.5 ? totalLength() / 1.49 : totalLength() / (count_ + 0.49);
    if (!std::isfinite(interval))
        return result;
    double position = interval;
    if (referenceMethod_ == kAlongReferenceEnd)
        position = startWithInterval(interval, totalLength());
    else if (referenceMethod_ == kAlongReferenceCenter)
        position = startWithInterval(interval, totalLength() / 2);
    if (position < 0.01)
        position = interval;
    // The floor of 3 keeps the walk moving forward when the interval is tiny, zero or negative.
    double gap = std::max(interval, 3.0);
    const double minimumGap = q < 0 ? 5.0 : 3.0;
    double widening = q;

    int placedInCall = 0;
    double before = 0;
    for (const CLVBezSegmentPtr &piece : pieces) {
        const double pieceLength = piece->segmentLength();
        const double after = before + pieceLength;
        // The position carries over from piece to piece, so spacing ignores piece borders. A
        // position within 0.01 of a piece's end is left to the next piece, and at the end of the
        // host it gets no copy.
        for (int inPiece = 0; position < after - 0.01 && inPiece < kAlongCopiesPerPiece; ++inPiece) {
            // At the limit the copies laid so far are still returned.
            if (placedInCall >= kAlongCopiesPerCall)
                return result;
            // A piece too short to divide by takes its copy at its middle.
            const double t = pieceLength > 0.1 ? (position - before) / pieceLength : 0.5;
            const Point at = piece->evalAtPercentAlong(t);
            double angle = 0;
            piece->loadTangent(&angle, t);
            const BezierPath copy =
                sequenceMode ? placedAt(at, angle, length, running) : placedAt(at, angle, length);
            // Counted before the test for finite points, so that copies left out also use up the
            // limit.
            ++placedInCall;
            // A sequence that grows every copy ends in coordinates no drawing can hold.
            if (pathIsFinite(copy))
                result.appendPath(copy);
            // Widening itself grows with each copy: from a gap of 10 with q 2, the next gaps are
            // 14, 20 and 28. With q -2 they are 6 and then 5, the floor for a negative q.
            if (sequenceMode) {
                widening += q;
                gap = std::max(minimumGap, gap + widening);
                // Appended after placing, so the first copy has the shape's own transform and the
                // second is the first to carry the step.
                running.append(step);
            }
            position += gap;
        }
        before = after;
    }
    return result;
}

void CLVAlongArrowShape::changeRepeatFromCountToInterval(const BezierPath &host)
{
    // A count of 0.1 or less leaves the stored interval as it was.
    if (count_ > 0.1)
        repeat_ = alongPathLength(host) / (count_ + 0.49);
}

void CLVAlongArrowShape::changeRepeatFromIntervalToCount(const BezierPath &host)
{
    // The count keeps its fraction: 300 at interval 45 gives about 6.18, and dividing 300 by 6.18
    // + 0.49 leads back to 45. A rounded count would shift the copies.
    if (repeat_ > 0.1)
        count_ = alongPathLength(host) / repeat_ - 0.49;
}

void CLVAlongArrowShape::changeAlongSpecMethod(std::int32_t code, const BezierPath &host)
{
    if (code == kAlongSpecInterval)
        changeRepeatFromCountToInterval(host);
    else if (code == kAlongSpecCount)
        changeRepeatFromIntervalToCount(host);
    specMethod_ = code;
}

QString CLVAlongArrowShape::stringFromIntervalCount(std::int32_t code, bool localize)
{
    static const CodeName names[] = {{kAlongSpecInterval, "Interval"}, {kAlongSpecCount, "Count"}};
    return nameOfCode(names, code, localize);
}

std::int32_t CLVAlongArrowShape::intervalCountFromString(const QString &text)
{
    // The match is exact and on the English name; other text, and a missing key read as an empty
    // string, means Interval.
    return text == QLatin1String("Count") ? kAlongSpecCount : kAlongSpecInterval;
}

QString CLVAlongArrowShape::stringFromStartCenterEnd(std::int32_t code, bool localize)
{
    static const CodeName names[] = {
        {kAlongReferenceStart, "Start"}, {kAlongReferenceCenter, "Center"}, {kAlongReferenceEnd, "End"}};
    return nameOfCode(names, code, localize);
}

std::int32_t CLVAlongArrowShape::startCenterEndFromString(const QString &text)
{
    if (text == QLatin1String("Center"))
        return kAlongReferenceCenter;
    if (text == QLatin1String("End"))
        return kAlongReferenceEnd;
    return kAlongReferenceStart;
}

PlistDictionary CLVAlongArrowShape::propertyListWith(const ArchiveWriting &writing) const
{
    PlistDictionary dictionary;
    addShapeToDictionary(dictionary, writing);
    // A code without a name leaves its key out, and reading then falls back to Start here and to
    // Interval for the method below.
    if (const QString reference = stringFromStartCenterEnd(referenceMethod_, false); !reference.isNull())
        dictionary.insert(keyString(kAlongReferenceMethodKey), PlistValue::string(reference));
    if (const QString method = stringFromIntervalCount(specMethod_, false); !method.isNull())
        dictionary.insert(keyString(kAlongSpecificationMethodKey), PlistValue::string(method));
    // Both numbers are written whichever method is in force, so the unused one survives saving.
    dictionary.insert(keyString(kCountAlongArrowShapeKey), numberText(count_, writing.digits));
    dictionary.insert(keyString(kRepeatAlongArrowShapeValueKey), numberText(repeat_, writing.digits));
    if (sequence_ && arrowTransformIsNotIdentity(*sequence_))
        dictionary.insert(keyString(kSequenceAlongTransformKey), PlistValue::string(matrixStringFromTransform(*sequence_, writing.digits)));
    return dictionary;
}

CLVAlongArrowShape CLVAlongArrowShape::fromPropertyList(const PlistDictionary &dictionary)
{
    CLVAlongArrowShape shape;
    shape.readShapeKeys(dictionary);
    shape.referenceMethod_ = startCenterEndFromString(text(dictionary.value(keyString(kAlongReferenceMethodKey))).value_or(QString()));
    shape.specMethod_ = intervalCountFromString(text(dictionary.value(keyString(kAlongSpecificationMethodKey))).value_or(QString()));
    shape.count_ = strictFiniteDouble(dictionary.value(keyString(kCountAlongArrowShapeKey))).value_or(3.0);
    shape.repeat_ = strictFiniteDouble(dictionary.value(keyString(kRepeatAlongArrowShapeValueKey))).value_or(45.0);
    // The key is tested first because readTransform would turn a missing value into an identity
    // sequence instead of leaving it empty.
    if (dictionary.contains(keyString(kSequenceAlongTransformKey)))
        shape.sequence_ = readTransform(dictionary.value(keyString(kSequenceAlongTransformKey)));
    return shape;
}

bool CLVAlongArrowShape::targetMatches(const CLVAlongArrowShape &other) const
{
    if (this == &other)
        return true;
    if (!CLVArrowShape::targetMatches(other))
        return false;
    if (specMethod_ != other.specMethod_ || referenceMethod_ != other.referenceMethod_)
        return false;
    // Both are written as number text at the archive's precision: equal within it, as read back.
    if (specMethod_ == kAlongSpecInterval ? !(std::abs(repeat_ - other.repeat_) < 0.001) : !(std::abs(count_ - other.count_) < 0.001))
        return false;
    // An identity sequence is not written, so it must match a missing one, or a shape would not
    // match itself read back.
    const bool mine = sequence_ && arrowTransformIsNotIdentity(*sequence_);
    const bool theirs = other.sequence_ && arrowTransformIsNotIdentity(*other.sequence_);
    if (!mine && !theirs)
        return true;
    // Zeros, not identity, stand in for a missing sequence, so that a sequence close to identity
    // still differs from none: a scale near 1 against 0 is far beyond the 1e-4 allowed.
    const AffineTransform zero{0, 0, 0, 0, 0, 0};
    return transformsNear(mine ? *sequence_ : zero, theirs ? *other.sequence_ : zero, 1e-4);
}

// Stricter than targetMatches: numbers are compared exactly, the unused one of interval and count
// included, and an identity sequence differs from a missing one. The casts select the base class's
// comparison; without them this operator would call itself.
bool operator==(const CLVAlongArrowShape &a, const CLVAlongArrowShape &b)
{
    return static_cast<const CLVArrowShape &>(a) == static_cast<const CLVArrowShape &>(b) && a.repeat_ == b.repeat_
           && a.count_ == b.count_ && a.sequence_ == b.sequence_ && a.specMethod_ == b.specMethod_
           && a.referenceMethod_ == b.referenceMethod_;
}

} // namespace velloran
