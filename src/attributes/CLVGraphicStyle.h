// The fill-and-line style every graphic carries: whether its outline is filled and stroked, with
// which colours, how wide the line is, how corners, ends and self-intersections are treated, and
// whether the line is painted in front of or behind the fill.
//
// CLVGraphicStyle is immutable and shared by many graphics (std::shared_ptr<const>); an edit
// copies it into a CLVMutableGraphicStyle, changes that, and makes a new CLVGraphicStyle from it.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/Color.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/BezierPath.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

#include <QStringList>

namespace velloran {

class GraphicsContext;
class MorphMethodScaling;

// 992 "Front": the line is painted after the fill; 993 "Back": before it, so the fill covers the
// inner half of the line.
enum class StrokePosition : std::int32_t { Front = 992, Back = 993 };

// Stored keys of the style dictionary.
inline constexpr char kStyleFillRGBKey[] = "FillRGB";
inline constexpr char kStyleFillColorKey[] = "FillColor";
inline constexpr char kStyleLineRGBKey[] = "LineRGB";
inline constexpr char kStyleLineColorKey[] = "LineColor";
inline constexpr char kStyleDrawsFillKey[] = "DrawsFill";
inline constexpr char kStyleDrawsLineKey[] = "DrawsLine";
inline constexpr char kStyleMiterLimitKey[] = "MiterLimit";
inline constexpr char kStyleLineWidthKey[] = "LineWidth";
inline constexpr char kStyleLineCapStyleKey[] = "LineCapStyle";
inline constexpr char kStyleLineJoinStyleKey[] = "LineJoinStyle";
inline constexpr char kStyleWindingRuleKey[] = "WindingRule";
inline constexpr char kStyleStrokePositionKey[] = "StrokePosition";
// The user-defaults key of the style for new graphics.
inline constexpr char kGraphicStyleDefaultsKey[] = "GraphicStyle.Calvorn";

// Tolerances of the archive-store equality.
inline constexpr double kStyleLineWidthTolerance = 0.001;
inline constexpr double kStyleMiterLimitTolerance = 0.05;

// The fixed English names of the codes ("Miter", "Round", "Bevel"; "Butt", "Round", "Square";
// "Non-Zero", "Even-Odd"; "Front", "Back"), localised when asked; a null string for a code
// outside its table. The readers fall back to join Bevel, cap Butt, winding NonZero and
// position Front for a name they do not know.
[[nodiscard]] QString lineJoinName(LineJoin join, bool localize);
[[nodiscard]] QString lineCapName(LineCap cap, bool localize);
[[nodiscard]] QString windingRuleName(WindingRule rule, bool localize);
[[nodiscard]] QString strokePositionName(StrokePosition position, bool localize);
[[nodiscard]] LineJoin lineJoinFromString(QStringView name, bool localize);
[[nodiscard]] LineCap lineCapFromString(QStringView name, bool localize);
[[nodiscard]] WindingRule windingRuleFromString(QStringView name, bool localize);
[[nodiscard]] StrokePosition strokePositionFromString(QStringView name, bool localize);

class CLVGraphicStyle : public ArchivableAttribute {
public:
    // The factory values: a black line 1 point wide, square caps, miter joins, miter limit 10,
    // non-zero winding, line in front, no fill (whose colour is the default fill colour).
    CLVGraphicStyle();
    // Copies every value of a style, immutable or mutable, the always-accept flag included.
    CLVGraphicStyle(const CLVGraphicStyle &other);
    // Reads a style dictionary over the factory values and keeps the dictionary it was read from.
    // Values of the wrong kind, not-a-number and negative widths or miter limits keep the factory
    // value.
    explicit CLVGraphicStyle(const PlistDictionary &propertyList);
    ~CLVGraphicStyle() override;

    // Whether this is the SVG reader's own style, which also carries what it inherits and the
    // definitions it refers to; the reader asks so that it keeps those through its copies.
    [[nodiscard]] virtual bool isSvgImportStyle() const { return false; }

    // The factory default, read back from its own dictionary once and shared.
    [[nodiscard]] static const std::shared_ptr<const CLVGraphicStyle> &sharedDefaultDefault();
    // Black and (0.06, 0.44, 0.98), opaque, in the default RGB colour space.
    [[nodiscard]] static Color defaultLineColor();
    [[nodiscard]] static Color defaultFillColor();

    [[nodiscard]] const std::optional<Color> &lineColor() const { return lineColor_; }
    [[nodiscard]] const std::optional<Color> &fillColor() const { return fillColor_; }
    [[nodiscard]] bool drawsFill() const { return drawsFill_; }
    [[nodiscard]] bool drawsLine() const { return drawsLine_; }
    [[nodiscard]] double lineWidth() const { return lineWidth_; }
    [[nodiscard]] double miterLimit() const { return miterLimit_; }
    [[nodiscard]] LineCap lineCapStyle() const { return lineCapStyle_; }
    [[nodiscard]] LineJoin lineJoinStyle() const { return lineJoinStyle_; }
    [[nodiscard]] WindingRule clvWindingRule() const { return windingRule_; }
    [[nodiscard]] StrokePosition strokePosition() const { return strokePosition_; }
    // The line settings count even when no line is drawn (grids set it); never stored.
    [[nodiscard]] bool alwaysAcceptLineStyle() const { return alwaysAcceptLineStyle_; }
    // alwaysAcceptLineStyle, else drawsLine.
    [[nodiscard]] bool acceptLineStyle() const { return alwaysAcceptLineStyle_ || drawsLine_; }

    // Localised names of the codes, as the palette shows them.
    [[nodiscard]] QString lineJoinStyleName() const { return velloran::lineJoinName(lineJoinStyle_, true); }
    [[nodiscard]] QString lineCapStyleName() const { return lineCapName(lineCapStyle_, true); }
    [[nodiscard]] QString strokePositionName() const { return velloran::strokePositionName(strokePosition_, true); }
    [[nodiscard]] QString clvWindingRuleName() const { return velloran::windingRuleName(windingRule_, true); }
    [[nodiscard]] QString windingRuleName() const { return clvWindingRuleName(); }

    // The number forms the palette passes with each change: the flags as integers 0 or 1, the
    // width and miter limit as reals.
    [[nodiscard]] PlistValue drawsFillNumber() const { return PlistValue::integer(drawsFill_ ? 1 : 0); }
    [[nodiscard]] PlistValue drawsLineNumber() const { return PlistValue::integer(drawsLine_ ? 1 : 0); }
    [[nodiscard]] PlistValue lineWidthNumber() const { return PlistValue::real(lineWidth_); }
    [[nodiscard]] PlistValue miterLimitNumber() const { return PlistValue::real(miterLimit_); }

    // The localised names of the palette's pop-ups, built on first use (after start-up has
    // settled the localisation) and kept: joins "Miter", "Round", "Bevel"; caps "Butt",
    // "Square", "Round" (the pop-up's order, not the codes'); "Non-Zero", "Even-Odd"; "Front",
    // "Back".
    [[nodiscard]] static const QStringList &lineJoinNameStrings();
    [[nodiscard]] static const QStringList &lineCapNameStrings();
    [[nodiscard]] static const QStringList &windingRuleNameStrings();
    [[nodiscard]] static const QStringList &strokePositionNameStrings();

    // Make the fill (line) colour the context's fill and stroke colour; nothing without a colour.
    void applyFillColor(GraphicsContext &context) const;
    void applyLineColor(GraphicsContext &context) const;

    // Sets on the path the larger of the style's width and minLineWidth, the miter limit, join,
    // cap and winding rule; colours and stroke position are the caller's.
    void applyStyleToBezier(BezierPath &path, double minLineWidth) const;

    // The code of the colours that are drawn: both combined when fill and line are drawn, else
    // the fill's when it is drawn, else the line's.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;
    // A new style whose colours are converted to the code; none when nothing changes.
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> mapToColorSpace(CLVSupportedColorSpace space) const;

    // (1 when filled) + (2 when no line) + (4 for butt caps) + (8 for miter joins).
    [[nodiscard]] int hashIndex() const override;
    // Same winding rule and draw flags, widths within 0.001, equal caps, joins and stroke
    // positions, miter limits within 0.05, equal line colours where either style writes one (it
    // draws its line or always accepts line styles) and equal fill colours for a drawn fill:
    // everything the style writes, drawn or not, so that a shared store entry reads back as
    // each style it stands for.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    // What targetMatches compares: the flags, codes and colours, the width and miter limit
    // within their tolerances, each where targetMatches looks at it.
    [[nodiscard]] bool addArchiveMatchKey(ArchiveMatchKey &key) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    // Assignment is for the mutable subclass, whose values change.
    CLVGraphicStyle &operator=(const CLVGraphicStyle &) = default;
    // For the mutable subclass: values read without keeping the dictionary.
    struct NoKeptPropertyList {};
    CLVGraphicStyle(const CLVGraphicStyle &other, NoKeptPropertyList);
    CLVGraphicStyle(const PlistDictionary &propertyList, NoKeptPropertyList);

    // Reads the keys as a new style does (fill colour always replaced, absent keys keep the
    // current values); `loading` selects the in-place rules for the line colour.
    void readPropertyList(const PlistDictionary &propertyList, bool loading);

    std::optional<Color> lineColor_;
    std::optional<Color> fillColor_;
    bool drawsFill_ = false;
    bool drawsLine_ = true;
    double lineWidth_ = 1.0;
    double miterLimit_ = 10.0;
    LineCap lineCapStyle_ = LineCap::Square;
    LineJoin lineJoinStyle_ = LineJoin::Miter;
    WindingRule windingRule_ = WindingRule::NonZero;
    StrokePosition strokePosition_ = StrokePosition::Front;
    bool alwaysAcceptLineStyle_ = false;
};

class CLVMutableGraphicStyle : public CLVGraphicStyle {
public:
    CLVMutableGraphicStyle();
    // An editable copy of any style; keeps no dictionary.
    explicit CLVMutableGraphicStyle(const CLVGraphicStyle &other);
    CLVMutableGraphicStyle(const CLVMutableGraphicStyle &other);
    explicit CLVMutableGraphicStyle(const PlistDictionary &propertyList);
    CLVMutableGraphicStyle &operator=(const CLVMutableGraphicStyle &other) = default;

    void setLineColor(std::optional<Color> color) { lineColor_ = std::move(color); }
    void setFillColor(std::optional<Color> color) { fillColor_ = std::move(color); }
    void setDrawsFill(bool flag) { drawsFill_ = flag; }
    void setDrawsLine(bool flag) { drawsLine_ = flag; }
    void setLineWidth(double width) { lineWidth_ = width; }
    void setMiterLimit(double limit) { miterLimit_ = limit; }
    void setLineCapStyle(LineCap cap) { lineCapStyle_ = cap; }
    void setLineJoinStyle(LineJoin join) { lineJoinStyle_ = join; }
    void setCLVWindingRule(WindingRule rule) { windingRule_ = rule; }
    void setStrokePosition(StrokePosition position) { strokePosition_ = position; }
    void setAlwaysAcceptLineStyle(bool flag) { alwaysAcceptLineStyle_ = flag; }
    // From the localised names the palette shows.
    void setLineJoinStyleWithName(QStringView name) { lineJoinStyle_ = lineJoinFromString(name, true); }
    void setLineCapStyleWithName(QStringView name) { lineCapStyle_ = lineCapFromString(name, true); }
    void setStrokePositionWithName(QStringView name) { strokePosition_ = strokePositionFromString(name, true); }
    void setCLVWindingRuleWithName(QStringView name) { windingRule_ = windingRuleFromString(name, true); }
    void setWindingRuleWithName(QStringView name) { setCLVWindingRuleWithName(name); }

    // From the number forms: a flag is set by a non-zero whole number. A width or miter limit
    // that is not a finite, non-negative number changes nothing, so no NaN reaches a pen.
    void setDrawsFillWithNumber(const PlistValue &number);
    void setDrawsLineWithNumber(const PlistValue &number);
    void setLineWidthWithNumber(const PlistValue &number);
    void setMiterLimitWithNumber(const PlistValue &number);

    // The colour dictionary of the fill (line) colour, for building a colour change record; none
    // without a colour.
    [[nodiscard]] std::optional<PlistDictionary> fillColorComponentCheck() const;
    [[nodiscard]] std::optional<PlistDictionary> lineColorComponentCheck() const;
    // Apply a colour change record (ColorChangeRecord.h) to the style's own colour, so that one
    // change of, say, the opacity keeps every selected graphic's own hue.
    void setFillColorComponentCheck(const PlistDictionary &record);
    void setLineColorComponentCheck(const PlistDictionary &record);

    // Reads a dictionary into this style in place: the fill colour is always replaced (absent:
    // the default fill colour); the line colour is kept when its keys are absent; every other
    // absent key keeps the current value.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);
    // Multiplies the line width by the horizontal factor when the options scale line widths.
    bool applyMorphMethod(const MorphMethodScaling &morph);
    // Takes the path's miter limit, line width, join, cap and winding rule.
    void loadGraphicStyleFromBezier(const BezierPath &path);
    // Both colours take the alpha max(0.1, fill alpha x fraction).
    void fadeColorsWithFraction(double fraction);
};

// The style for new graphics: the dictionary stored under "GraphicStyle.Calvorn" in the standard
// user defaults, else the factory default; read on the first request and kept. The first
// request is made on the main thread at start-up; later ones may come from loading threads.
[[nodiscard]] std::shared_ptr<const CLVGraphicStyle> userDefaultGraphicStyle();
// The palette replaces the kept style; none makes the next request read the user defaults again.
template <>
void setUserDefault<CLVGraphicStyle>(std::shared_ptr<const CLVGraphicStyle> style);
// "DrawsFill" and "DrawsLine" set to "NO": the style part of a graphic written switched off.
void setNoFillNoLine(PlistDictionary &propertyList);

} // namespace velloran
