// How one major interval of a ruler, the measuring tape or a pattern ticker is subdivided: a list
// of ticks, each a position (a fraction of the interval, 0 up to below 1) with a length (a
// fraction of a base height). Twelve patterns are built in, chosen by a small integer style;
// every pattern starts with a major tick at 0. A pattern that was never set has style 12 and no
// ticks. Positions are the exact doubles of the fractions and decimal logarithms.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace velloran {

class BezierPath;
class CLVGraphicStyle;

// The built-in styles, with their stored values.
enum CLVTickPatternStyle : std::int32_t {
    kTickPatternMajorOnly = 0,
    kTickPatternHalves = 1,
    kTickPatternQuarters = 2,
    kTickPatternEights = 3,
    kTickPatternSixteenths = 4,
    kTickPatternFifths = 5,
    kTickPatternEvenTenths = 6,
    kTickPatternTenths = 7,
    kTickPatternArchitectural = 8,
    kTickPatternTwentieths = 9,
    kTickPatternLog = 10,
    kTickPatternLogFine = 11,
    kTickPatternUnset = 12,
};

inline constexpr char kTickPatternStyleKey[] = "TickPatternStyle";

class CLVTickPattern {
public:
    static constexpr int kMaxTicks = 30;
    static constexpr std::int32_t kMinTickPatternIndex = kTickPatternMajorOnly;
    static constexpr std::int32_t kMaxTickPatternIndex = kTickPatternLogFine;

    struct TickRecord {
        double position = 1.0;
        double length = 0.0;
        friend bool operator==(const TickRecord &, const TickRecord &) = default;
    };

    // A new pattern is "Quarters".
    CLVTickPattern();

    [[nodiscard]] std::int32_t tickPatternStyle() const { return style_; }
    // Setting the current style again changes nothing, unless the pattern is still unset.
    // Styles outside 0 to 11 leave the pattern without ticks.
    void setTickPatternStyle(std::int32_t style);

    [[nodiscard]] const std::vector<double> &tickPositions() const { return positions_; }
    [[nodiscard]] const std::vector<double> &tickLengths() const { return lengths_; }
    // The packed records; those beyond the tick count hold (1.0, 0.0).
    [[nodiscard]] const std::array<TickRecord, kMaxTicks> &tickData() const { return tickData_; }

    [[nodiscard]] static constexpr int maxTicks() { return kMaxTicks; }
    [[nodiscard]] static constexpr std::int32_t minTickPatternIndex() { return kMinTickPatternIndex; }
    [[nodiscard]] static constexpr std::int32_t maxTickPatternIndex() { return kMaxTickPatternIndex; }

    void clearTicks();
    // Ignored once the pattern holds kMaxTicks ticks.
    void addTickPosition(double position, double length);

    // The pattern's name: localised, or as stored; none for a style above 12 (or below 0).
    [[nodiscard]] static std::optional<QString> tickPatternName(std::int32_t style, bool localize);
    // The style whose name equals the text (styles tried in the order 0-6, 8, 7, 9-11); 0 when
    // none does.
    [[nodiscard]] static std::int32_t tickPatternFromString(const QString &name, bool localize);
    // The localised names of styles 0 to 9 (no log patterns) and 0 to 11, built on first use.
    [[nodiscard]] static const QStringList &tickPatternNoLogNameStrings();
    [[nodiscard]] static const QStringList &tickPatternNameStrings();

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Sets the style from the stored name when the dictionary holds one (unknown names give 0).
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // The part of a major grid interval that a linked minor grid takes.
    [[nodiscard]] double minorGridSpacing() const;
    [[nodiscard]] bool tickerWillDraw() const;

    // --- the ticker: ticks laid along a line from start to end --------------------------------
    // Each period of `interval` gets the pattern's ticks, shifted by phase × interval; a tick
    // runs perpendicular to the line from `offset` to length × `height`.
    void appendTicksToBezier(BezierPath &path, Point start, Point end, double interval, double height,
                             double offset, double phase) const;
    // The bounds of a ticker's ticks along the path's first line, grown by half the larger of
    // the style's line width and the minimum; the zero rectangle unless the path starts with a
    // move-to and a line-to.
    [[nodiscard]] Rect tickerBoundsForPath(const BezierPath &path, const CLVGraphicStyle *hostStyle,
                                           double minLineWidth, double height, double offset) const;
    [[nodiscard]] bool graphicIsUnderPoint(Point point, double hitDistance, Point start, Point end, double interval,
                                           double height, double offset, double phase) const;

    // Built tick lists of the longer patterns.
    void buildSixteenthMarksTickPatternStyle();
    void buildEvenTenthsMarksTickPatternStyle();
    void buildTenthsWithHalfMarksTickPatternStyle();
    void buildArchitecturalMarksTickPatternStyle();
    void buildTwentysMarksTickPatternStyle();
    void buildLogMajorMarksTickPatternStyle();
    void buildLogMajorMinorMarksTickPatternStyle();

private:
    std::int32_t style_ = kTickPatternUnset;
    std::vector<double> positions_;
    std::vector<double> lengths_;
    std::array<TickRecord, kMaxTicks> tickData_{};
};

} // namespace velloran
