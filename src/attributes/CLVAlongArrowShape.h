// A custom shape stamped along the whole length of a path, like a chain of arrow heads: every so
// many points (Interval) or a given number of times (Count), anchored at the path's start, centre
// or end, each copy turned to the local direction of the path and scaled to the arrow size. A
// sequence transform makes each copy differ from the one before: its linear part and y shift act
// once more on every copy, and its x shift widens every gap by a further amount.
//
// A plain value like CLVArrowShape, which it extends; CLVArrow stores it under
// "AlongArrowShape" and also puts it at the inner vertices of a path.
#pragma once

#include "attributes/CLVArrowShape.h"

#include <cstdint>

namespace velloran {

inline constexpr std::int32_t kAlongSpecInterval = 88221;
inline constexpr std::int32_t kAlongSpecCount = 88222;
inline constexpr std::int32_t kAlongReferenceStart = 98221;
inline constexpr std::int32_t kAlongReferenceCenter = 98222;
inline constexpr std::int32_t kAlongReferenceEnd = 98223;

inline constexpr char kAlongReferenceMethodKey[] = "AlongReferenceMethod";
inline constexpr char kAlongSpecificationMethodKey[] = "AlongSpecificationMethod";
inline constexpr char kCountAlongArrowShapeKey[] = "CountAlongArrowShape";
inline constexpr char kRepeatAlongArrowShapeValueKey[] = "RepeatAlongArrowShape";
inline constexpr char kSequenceAlongTransformKey[] = "SequenceAlongTransform";

// At most this many copies are placed within one piece of the host path, and this many in all
// by one call, however long the path or however the sequence transform shrinks the gaps.
inline constexpr int kAlongCopiesPerPiece = 2000;
inline constexpr int kAlongCopiesPerCall = 100'000;

class CLVAlongArrowShape : public CLVArrowShape {
public:
    // The shape defaults; every 45 points from the start, a count of 3, no sequence transform.
    CLVAlongArrowShape() = default;
    explicit CLVAlongArrowShape(const CLVArrowShape &shape) : CLVArrowShape(shape) {}

    [[nodiscard]] double repeatAlongArrowShape() const { return repeat_; }
    void setRepeatAlongArrowShape(double interval) { repeat_ = interval; }
    [[nodiscard]] double countAlongArrowShape() const { return count_; }
    void setCountAlongArrowShape(double count) { count_ = count; }
    [[nodiscard]] const std::optional<AffineTransform> &sequenceAlongTransform() const { return sequence_; }
    void setSequenceAlongTransform(std::optional<AffineTransform> transform) { sequence_ = std::move(transform); }
    [[nodiscard]] std::int32_t alongSpecMethod() const { return specMethod_; }
    void setAlongSpecMethod(std::int32_t code) { specMethod_ = code; }
    [[nodiscard]] std::int32_t alongReferenceMethod() const { return referenceMethod_; }
    void setAlongReferenceMethod(std::int32_t code) { referenceMethod_ = code; }

    // Where the first copy sits when the sequence is anchored at the far end of a length:
    // length minus the largest whole multiple of the interval not above it (0 for an interval
    // not above 0.01).
    [[nodiscard]] static double startWithInterval(double interval, double referenceLength);
    // Every placed copy as one outline, each `length` long (the arrow size).
    [[nodiscard]] BezierPath drawShapesAlongPath(const BezierPath &host, double length) const;
    // The host path's length as the placement measures it: straight segments whole, curves in
    // ten pieces.
    [[nodiscard]] static double alongPathLength(const BezierPath &host);

    // Switching the method keeps the picture on the host path: the interval from the count, or
    // the count from the interval; then the method is stored (any code).
    void changeAlongSpecMethod(std::int32_t code, const BezierPath &host);
    void changeRepeatFromCountToInterval(const BezierPath &host);
    void changeRepeatFromIntervalToCount(const BezierPath &host);

    // The shape keys, then the along keys, numbers at the writing's digits.
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const;
    // The same at the default precision.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return propertyListWith(ArchiveWriting{}); }
    // Missing, malformed or non-finite values read as the defaults.
    [[nodiscard]] static CLVAlongArrowShape fromPropertyList(const PlistDictionary &dictionary);
    // The shape matches; equal codes; with Interval the intervals within 0.001, with Count equal
    // counts; sequence transforms within 1e-4 (a missing one counting as all zeros).
    [[nodiscard]] bool targetMatches(const CLVAlongArrowShape &other) const;

    // Names of the codes, for files and menus: "Interval"/"Count", "Start"/"Center"/"End".
    [[nodiscard]] static QString stringFromIntervalCount(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t intervalCountFromString(const QString &text);
    [[nodiscard]] static QString stringFromStartCenterEnd(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t startCenterEndFromString(const QString &text);

    friend bool operator==(const CLVAlongArrowShape &a, const CLVAlongArrowShape &b);

private:
    double repeat_ = 45.0;
    double count_ = 3.0;
    std::optional<AffineTransform> sequence_;
    std::int32_t specMethod_ = kAlongSpecInterval;
    std::int32_t referenceMethod_ = kAlongReferenceStart;
};

} // namespace velloran
