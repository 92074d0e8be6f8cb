// How the stroke of a path is broken into dashes: whether dashing is on, the alternating dash
// and space lengths, where along the pattern the path starts (the phase, a fraction of the total
// length), an optional name, and an optional colour painted in the spaces. Immutable and shared;
// CLVMutableDashPattern builds the next one.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/Color.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class BezierPath;
class CLVGraphicStyle;
class MorphMethodScaling;

// Stored keys of the dash-pattern dictionary, current form.
inline constexpr char kDashOnKey[] = "DashOn";
inline constexpr char kDashSequenceKey[] = "DashSequence";
inline constexpr char kDashPhaseFractionKey[] = "DashPhaseFraction";
inline constexpr char kDashNameKey[] = "DashName";
inline constexpr char kDashUseColorSpaceKey[] = "UseColorSpace";
inline constexpr char kDashColorSpaceKey[] = "ColorSpace";
// Older form, read only.
inline constexpr char kDashPhaseKey[] = "DashPhase";
inline constexpr char kDashLengthKey[] = "DashLength";
inline constexpr char kDashSpaceKey[] = "DashSpace";
inline constexpr char kDashDotOnKey[] = "DashDotOn";
inline constexpr char kDotLengthKey[] = "DotLength";
inline constexpr char kIndependentSpaceKey[] = "IndependentSpace";
inline constexpr char kIndependentSpaceLengthKey[] = "IndependentSpaceLength";
// The user-defaults key of the dash pattern for new graphics.
inline constexpr char kDashPatternDefaultsKey[] = "DashPattern.Calvorn";

// Tolerances of the comparisons.
inline constexpr double kDashPhaseTolerance = 0.001;
inline constexpr double kDashLengthStoreTolerance = 0.005;
inline constexpr double kDashLengthMatchTolerance = 0.01;
// Lengths below this draw a solid line.
inline constexpr double kDashMinimumLength = 0.001;
// A stored pattern reads at most this many lengths; the rest of a longer sequence is dropped.
inline constexpr int kDashMaximumCount = 1024;

// "Long Dash", "Dash Dot", "Dash Dot Tight", "Long Dash Tight", "Sparse Dot", "Dot Dash",
// "Dotted", in this order.
[[nodiscard]] const std::vector<QString> &standardDashNames();

class CLVDashPattern : public ArchivableAttribute {
public:
    // Dashing off, no lengths, phase 0, no name, no space colour.
    CLVDashPattern();
    CLVDashPattern(const CLVDashPattern &other);
    // Reads the current form ("DashSequence") or the older one (dash, space, dot); an older
    // dictionary is kept in the current form. Lengths that are not finite numbers read as 0, a
    // phase that is not a finite number as 0.
    explicit CLVDashPattern(const PlistDictionary &propertyList);
    ~CLVDashPattern() override;

    [[nodiscard]] static const std::shared_ptr<const CLVDashPattern> &sharedDefaultDefault();
    // sRGB grey 0.4 at alpha 0.7: the space colour of a pattern whose space colour is switched on
    // without one.
    [[nodiscard]] static Color defaultDashSpaceColor();
    // The name as given; the writer and the named-pattern pop-up pass names through it.
    [[nodiscard]] static QString dashNamedListName(const QString &name);

    [[nodiscard]] bool dash() const { return dash_; }
    // The number of lengths in use; patternDash() may hold more (kept for editing).
    [[nodiscard]] Index countDash() const { return countDash_; }
    [[nodiscard]] const std::vector<double> &patternDash() const { return patternDash_; }
    [[nodiscard]] double phaseDash() const { return phaseDash_; }
    [[nodiscard]] const QString &nameDash() const { return nameDash_; }
    [[nodiscard]] bool useColorSpaceDash() const { return useColorSpaceDash_; }
    [[nodiscard]] const std::optional<Color> &colorSpaceDash() const { return colorSpaceDash_; }
    // The sum of the counted lengths; 0 for no count.
    [[nodiscard]] double totalDashLength() const;

    // Sets the path's line dash for this pattern, or clears it when dashing is off, there are no
    // lengths or one of them is below 0.001. A pattern of two whose dash is 1.4 times its space,
    // at a phase above half a point, is set with the dash 0.05 longer.
    void setDashPatternInBezier(BezierPath &path) const;
    // As above, the pattern continued from a distance already run along the path.
    void setDashPatternInBezier(BezierPath &path, double phaseDistanceToStart) const;
    // Strokes the path into the current drawing context in the style's line colour, dashed by
    // this pattern; with the space colour on, the whole path is first stroked solid in it. A
    // pattern that cannot dash strokes solid.
    void strokeWithBezier(BezierPath &path, const CLVGraphicStyle &style) const;
    // "stroke-dasharray:4,2;stroke-dashoffset:1.5"; a null string when dashing is off.
    [[nodiscard]] QString svgDashes() const;

    // None unless dashing and the space colour are on; then the space colour's code.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;

    // The equality of the panels and named patterns: flags, counts and space colours equal, the
    // phases within 0.001 when asked, each counted length within 0.01; the name is not compared.
    [[nodiscard]] bool matchesPattern(const CLVDashPattern &other, bool includePhase) const;

    // (1 when the phase is above 0) + (2 for three lengths or more, 4 more when the first is
    // longer than the second) + (8 when named); a switched-off pattern only its name's 8.
    [[nodiscard]] int hashIndex() const override;
    // Flags, counts, space colours (when on) and names equal, phases within 0.001, each counted
    // length within 0.005. Switched-off patterns compare their names alone: their stored form
    // keeps nothing else, so one read back must match the one it was written from.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    // Assignment is for the mutable subclass, whose values change.
    CLVDashPattern &operator=(const CLVDashPattern &) = default;
    struct NoKeptPropertyList {};
    CLVDashPattern(const CLVDashPattern &other, NoKeptPropertyList);
    // Answers whether the dictionary was in the current form.
    bool readPropertyList(const PlistDictionary &propertyList);

    bool dash_ = false;
    Index countDash_ = 0;
    std::vector<double> patternDash_;
    double phaseDash_ = 0;
    QString nameDash_;
    bool useColorSpaceDash_ = false;
    std::optional<Color> colorSpaceDash_;
};

class CLVMutableDashPattern : public CLVDashPattern {
public:
    CLVMutableDashPattern();
    explicit CLVMutableDashPattern(const CLVDashPattern &other);
    CLVMutableDashPattern(const CLVMutableDashPattern &other);
    explicit CLVMutableDashPattern(const PlistDictionary &propertyList);
    CLVMutableDashPattern &operator=(const CLVMutableDashPattern &other) = default;

    void setDash(bool flag) { dash_ = flag; }
    void setCountDash(Index count) { countDash_ = count; }
    void setPatternDash(std::vector<double> lengths) { patternDash_ = std::move(lengths); }
    void setPhaseDash(double phase) { phaseDash_ = phase; }
    void setNameDash(QString name) { nameDash_ = std::move(name); }
    void setUseColorSpaceDash(bool flag) { useColorSpaceDash_ = flag; }
    void setColorSpaceDash(std::optional<Color> color) { colorSpaceDash_ = std::move(color); }

    // The phase from a start offset in points: the fractional part of offset / total.
    void setPhaseDashWithLength(double length);
    // Moves the phase on by the first dash, so the pattern begins with its first space.
    void setToSpaceFirstPhase();
    // Multiplies the counted lengths and the phase by the factor.
    void applyScale(double factor);
    // applyScale with the horizontal factor when the options scale dashes and dashing is on.
    bool applyMorphMethod(const MorphMethodScaling &morph);
    // Takes the path's line dash (the name is kept).
    void loadDashPatternFromBezier(const BezierPath &path);
};

// The dash pattern for new graphics: the dictionary stored under "DashPattern.Calvorn", else
// the factory default; read on the first request (on the main thread) and kept.
[[nodiscard]] std::shared_ptr<const CLVDashPattern> userDefaultDashPattern();
template <>
void setUserDefault<CLVDashPattern>(std::shared_ptr<const CLVDashPattern> pattern);

} // namespace velloran
