// The numbered labels of a ruler: which values a visible range shows, where each stands, and
// which label objects survive a scroll. Labels are plain objects that their ruler paints (no
// widget each), so that the reuse while scrolling, the 0.01-point move rule and the range test
// stay exact and cheap with many labels.
//
// Positions: a label's pointInNativeUnits is its offset in view points from the ruler's start
// edge; pointInDocUnits is the value it shows, in the active layer's units.
#pragma once

#include "attributes/Color.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVLayer;

// A target spacing of 50 view points at this density: about 119 points between labels.
inline constexpr double kRulerLabelDensity = 0.42;
inline constexpr double kRulerLabelTargetSpacing = 50.0;
// A label wider than this part of an interval doubles the interval (twice as wide: quadruples).
inline constexpr double kRulerLabelWidthShare = 0.7;
// More values than this in the visible range (or fewer than 1) make no labels at all.
inline constexpr int kRulerMaxLabels = 99;
// A reused label moves only when its place changed by more than this many points.
inline constexpr double kRulerLabelMoveTolerance = 0.01;
// A visible range that moved less than this (document units) keeps its labels untouched.
inline constexpr double kRulerRangeTolerance = 1e-9;

class CLVRulerText {
public:
    [[nodiscard]] bool availableForReuse() const { return availableForReuse_; }
    void setAvailableForReuse(bool flag) { availableForReuse_ = flag; }
    [[nodiscard]] double pointInNativeUnits() const { return pointInNativeUnits_; }
    void setPointInNativeUnits(double offset) { pointInNativeUnits_ = offset; }
    [[nodiscard]] double pointInDocUnits() const { return pointInDocUnits_; }
    void setPointInDocUnits(double value) { pointInDocUnits_ = value; }
    [[nodiscard]] const QString &text() const { return text_; }
    void setText(QString text) { text_ = std::move(text); }
    [[nodiscard]] const QFont &font() const { return font_; }
    void setFont(const QFont &font) { font_ = font; }
    [[nodiscard]] const std::optional<Color> &textColor() const { return textColor_; }
    void softUpdateRulerTextWithColor(std::optional<Color> color) { textColor_ = color; }
    // Where the ruler last placed the label along its axis.
    [[nodiscard]] double placedOffset() const { return placedOffset_; }
    void setPlacedOffset(double offset) { placedOffset_ = offset; }
    // The font label: the second label of a pass on the horizontal ruler, which selects the font.
    [[nodiscard]] bool isFontKey() const { return fontKey_; }
    void setFontKey(bool flag) { fontKey_ = flag; }

    // Orders by position along the ruler.
    [[nodiscard]] bool compareRulerText(const CLVRulerText &other) const
    {
        return pointInNativeUnits_ < other.pointInNativeUnits_;
    }

private:
    bool availableForReuse_ = false;
    double pointInNativeUnits_ = 0;
    double pointInDocUnits_ = 0;
    double placedOffset_ = 0;
    QString text_;
    QFont font_;
    std::optional<Color> textColor_;
    bool fontKey_ = false;
};

// The printf-style format of label values for an interval (also the measuring tape's).
[[nodiscard]] const char *formatStrForNumber(double interval);
[[nodiscard]] QString rulerLabelText(const char *format, double value);

// What a pass of label building reads of its window.
struct RulerLabelContext {
    const CLVLayer *activeLayer = nullptr;
    double zoomPercent = 100;
    QFont font;
    std::optional<Color> textColor;
    // The horizontal ruler makes its second label the font label.
    bool makesFontKey = false;
};

class RulerLabelSet {
public:
    using Label = std::shared_ptr<CLVRulerText>;

    // The labels sorted along the ruler.
    [[nodiscard]] std::vector<Label> rulerTextArray() const;
    [[nodiscard]] const std::vector<Label> &labels() const { return labels_; }

    // Builds the labels for the range from start to end (document units). During a scroll the
    // labels marked available are taken again where their text recurs.
    void insertRulerTextForStart(double start, double end, const RulerLabelContext &context);
    // All labels made anew.
    void refreshRulerLabels(double start, double end, const RulerLabelContext &context);
    // After a scroll: labels whose text stays are moved, the others replaced; nothing at all
    // when the range is unchanged. Answers whether the labels were rebuilt.
    bool targetViewMoved(double start, double end, const RulerLabelContext &context);

    // The interval, widened to 2 or 4 times when the first label does not fit.
    [[nodiscard]] static double checkIntervalForFirstNumber(double first, double interval, const char *format,
                                                            const RulerLabelContext &context);
    [[nodiscard]] bool isRangeDifferentForStart(double start, double end, double zoomPercent) const;
    void setLastStart(double start, double end);
    void clearLastRange() { lastRangeSet_ = false; }
    void cleanRulerText();

    // Every label gets the font (a font change through the font label) or the colour.
    void softUpdateRulerFont(const QFont &font);
    void softUpdateRulerTextColor(const std::optional<Color> &color);

private:
    [[nodiscard]] Label findRulerTextInArray(const QString &text);

    std::vector<Label> labels_;
    bool reusing_ = false;
    double lastStart_ = 0;
    double lastEnd_ = 0;
    bool lastRangeSet_ = false;
};

} // namespace velloran
