// The annotation a measuring graphic carries: text of which one range (the dimension range) holds
// a measured value the annotation writes itself, the user's words before and after it kept; how
// that value is written (report kind, units, number form, area form, precision, leading zero:
// the core formatter CLVDimension does the writing); the box drawn behind the text, the style of
// the dimension and witness lines and the arrows the graphic draws; and the lengths of those lines
// by the groups of graphics that use them.
//
// Stored under the class name "CLVDimension", the static part shared through the archive store
// and the range written per use. New dimensions start from the user's default
// (userDefaultDimension, the user defaults' "Dimension.Calvorn" over the factory values).
#pragma once

#include "attributes/CLVArrow.h"
#include "attributes/CLVGraphicStyle.h"
#include "model/archive/CLVRange.h"
#include "model/dimensions/CLVDimension.h"
#include "model/path/CLVAnnotation.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

class CLVGraphic;

inline constexpr char kCLVDimensionStoredClassName[] = "CLVDimension";
inline constexpr char kDimensionDefaultsKey[] = "Dimension.Calvorn";
// Posted, with the graphic's drawing as the sender, when a re-measure rewrote the text of the
// dimension of the one graphic selected on its canvas: the dimension palette, while it shows
// that drawing, shows the new measurement at once.
inline constexpr char kDimensionDidRemeasureNotification[] = "DimensionDidRemeasure";
// Posted, with the graphic's drawing as the sender, when a dimension graphic set one of its
// witness-line lengths (a knob drag, a clamped edit): the palette shows that length from then on
// for graphics of those length groups. The user info holds the graphic's length groups and the
// length's code (3356 "Standoff" to 3359 "Gap").
inline constexpr char kDimensionInspectingDidChangeNotification[] = "DimensionInspectingDidChange";
inline constexpr char kDimensionInspectingGroupsKey[] = "Groups";
inline constexpr char kDimensionInspectingVariableKey[] = "Variable";

// Which groups of lengths the owning graphic uses.
inline constexpr std::int32_t kDimensionVariablesLinear = 1;
inline constexpr std::int32_t kDimensionVariablesReport = 2;
inline constexpr std::int32_t kDimensionVariablesCenterMark = 4;

// Tells the palette, through kDimensionInspectingDidChangeNotification, which length of the
// groups the graphic last set; nothing for a graphic in no drawing.
void postDimensionInspectingChange(const CLVGraphic &graphic, std::int32_t groups, std::int32_t variable);

class CLVDimensionAnnotation : public CLVAnnotation {
public:
    // A copy of the user's default dimension.
    CLVDimensionAnnotation();
    CLVDimensionAnnotation(const CLVDimensionAnnotation &other);
    CLVDimensionAnnotation &operator=(const CLVDimensionAnnotation &other);

    // The factory dimension: text "0.0" (range {0, 3}) in the dimension format, units Nothing,
    // Decimal, precision 3, report Auto, void 4, lengths 4, 8, 100, 8, 40, 10 and 0.
    [[nodiscard]] static CLVDimensionAnnotation makeDefaultDefault();
    // The settings new dimensions start from, made on first use: the factory dimension with the
    // user defaults' dictionary read over it. The dimension palette edits it (main thread only).
    [[nodiscard]] static const CLVDimensionAnnotation &userDefaultDimension();
    [[nodiscard]] static CLVDimensionAnnotation &editableUserDefaultDimension();
    // Every setting of the source but the annotation's own text-box placement, as new dimensions
    // and copies take them.
    void copyDimensionSettings(const CLVDimensionAnnotation &source);

    // A dimension is always laid out and written, whatever its text and show mode.
    [[nodiscard]] bool annotationInUse() const override { return true; }
    [[nodiscard]] bool hasAnnotation() const override { return true; }
    [[nodiscard]] CLVDimensionAnnotation *asDimensionAnnotation() override { return this; }
    using CLVAnnotation::asDimensionAnnotation;
    // A copy that is a dimension too, so a path's copy keeps measuring.
    [[nodiscard]] std::unique_ptr<CLVAnnotation> copyAnnotation() const override;

    // --- layout and drawing on the host path ---
    // Nothing while hidden (or shown as a shadow without one) or with no form and no text; a
    // host that measures is measured first, then the text is laid out as annotations are.
    void rebuildAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification) override;
    // The laid-out text's bounds with the box's.
    [[nodiscard]] Rect annotationBoundsForPath(CLVBezier &path) override;
    // The box (its style through the colour modification, lines at least the window's least
    // width), then the text over it.
    void drawAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification, int renderTarget) override;
    // The base's font scaling, then the lengths a transform scales.
    void transformAnnotation(double scale) override;

    // --- how the value is written ---
    [[nodiscard]] const CLVDimension &formatter() const { return formatter_; }
    [[nodiscard]] std::int32_t dimensionUnits() const { return formatter_.dimensionUnits(); }
    void setDimensionUnits(std::int32_t units) { formatter_.setDimensionUnits(units); }
    [[nodiscard]] std::int32_t dimensionForm() const { return formatter_.dimensionForm(); }
    void setDimensionForm(std::int32_t form) { formatter_.setDimensionForm(form); }
    [[nodiscard]] std::int32_t dimensionAreaForm() const { return formatter_.dimensionAreaForm(); }
    void setDimensionAreaForm(std::int32_t form) { formatter_.setDimensionAreaForm(form); }
    [[nodiscard]] std::int64_t dimensionPrecision() const { return formatter_.dimensionPrecision(); }
    void setDimensionPrecision(std::int64_t precision) { formatter_.setDimensionPrecision(precision); }
    [[nodiscard]] bool leadingZero() const { return formatter_.leadingZero(); }
    void setLeadingZero(bool flag) { formatter_.setLeadingZero(flag); }
    [[nodiscard]] std::int32_t dimensionReport() const { return report_; }
    void setDimensionReport(std::int32_t report) { report_ = report; }
    [[nodiscard]] QString dimFormatStr() const { return formatter_.dimFormatStr(); }

    // --- the range, the box, lines and arrows ---
    [[nodiscard]] CLVRange dimensionRange() const { return range_; }
    void setDimensionRange(CLVRange range) { range_ = range; }
    [[nodiscard]] const std::shared_ptr<const CLVGraphicStyle> &dimensionBoxStyle() const { return boxStyle_; }
    void setDimensionBoxStyle(std::shared_ptr<const CLVGraphicStyle> style) { boxStyle_ = std::move(style); }
    [[nodiscard]] const std::shared_ptr<const CLVGraphicStyle> &dimensionLineStyle() const { return lineStyle_; }
    void setDimensionLineStyle(std::shared_ptr<const CLVGraphicStyle> style) { lineStyle_ = std::move(style); }
    [[nodiscard]] const std::shared_ptr<const CLVArrow> &dimensionArrow() const { return arrow_; }
    void setDimensionArrow(std::shared_ptr<const CLVArrow> arrow) { arrow_ = std::move(arrow); }
    // The box style of new dimensions: no fill, a black line of width 1, bevel joins; and the
    // line style: no fill, a black line of width 0.5, bevel joins, butt caps.
    [[nodiscard]] static const std::shared_ptr<const CLVGraphicStyle> &sharedDimensionBoxStyle();
    [[nodiscard]] static const std::shared_ptr<const CLVGraphicStyle> &sharedDimensionLineStyle();

    // --- lengths, in points ---
    [[nodiscard]] double dimensionVoid() const { return void_; }
    void setDimensionVoid(double value) { void_ = value; }
    [[nodiscard]] double dimensionStandoff() const { return standoff_; }
    void setDimensionStandoff(double value) { standoff_ = value; }
    [[nodiscard]] double dimensionOverhang() const { return overhang_; }
    void setDimensionOverhang(double value) { overhang_ = value; }
    [[nodiscard]] double dimensionSize() const { return size_; }
    void setDimensionSize(double value) { size_ = value; }
    [[nodiscard]] double reportStandoff() const { return reportStandoff_; }
    void setReportStandoff(double value) { reportStandoff_ = value; }
    [[nodiscard]] double reportArmLength() const { return reportArmLength_; }
    void setReportArmLength(double value) { reportArmLength_ = value; }
    [[nodiscard]] double centerMarkLength() const { return centerMarkLength_; }
    void setCenterMarkLength(double value) { centerMarkLength_ = value; }
    [[nodiscard]] double faintLineStandoff() const { return faintLineStandoff_; }
    void setFaintLineStandoff(double value) { faintLineStandoff_ = value; }
    [[nodiscard]] std::int32_t dimensionVariablesInUse() const { return variablesInUse_; }
    void setDimensionVariablesInUse(std::int32_t bits) { variablesInUse_ = bits; }

    // --- the boxed pairs the palettes' generic apply and its undo exchange ---
    [[nodiscard]] PlistValue leadingZeroParameter() const { return PlistValue::boolean(leadingZero()); }
    void setLeadingZeroParameter(const PlistValue &value) { setLeadingZero(value.toBoolean()); }
    [[nodiscard]] PlistValue dimensionUnitsParameter() const { return PlistValue::integer(dimensionUnits()); }
    void setDimensionUnitsParameter(const PlistValue &value) { setDimensionUnits(std::int32_t(value.toInteger())); }
    [[nodiscard]] PlistValue dimensionFormParameter() const { return PlistValue::integer(dimensionForm()); }
    void setDimensionFormParameter(const PlistValue &value) { setDimensionForm(std::int32_t(value.toInteger())); }
    [[nodiscard]] PlistValue dimensionPrecisionParameter() const { return PlistValue::integer(dimensionPrecision()); }
    void setDimensionPrecisionParameter(const PlistValue &value) { setDimensionPrecision(value.toInteger()); }
    [[nodiscard]] PlistValue dimensionAreaFormParameter() const { return PlistValue::integer(dimensionAreaForm()); }
    void setDimensionAreaFormParameter(const PlistValue &value) { setDimensionAreaForm(std::int32_t(value.toInteger())); }
    [[nodiscard]] PlistValue dimensionReportParameter() const { return PlistValue::integer(report_); }
    void setDimensionReportParameter(const PlistValue &value) { report_ = std::int32_t(value.toInteger()); }
    [[nodiscard]] PlistValue dimensionVoidParameter() const { return PlistValue::real(void_); }
    void setDimensionVoidParameter(const PlistValue &value) { void_ = value.toReal(); }

    // --- text parts ---
    // The text before the range (none when the range starts the text), in it, and after it
    // (none when it ends the text); each clipped to the text.
    [[nodiscard]] std::optional<QString> dimensionPrefix() const;
    [[nodiscard]] QString dimensionDimension() const;
    [[nodiscard]] std::optional<QString> dimensionSuffix() const;

    // --- measuring ---
    // Replaces the characters of the range (clipped to the text) with the measurement text; the
    // new characters take the attributes of the first replaced one (of the one before when none
    // is replaced). A range that starts beyond the text puts the measurement at its end. The
    // range keeps its start and takes the measurement's length.
    void spliceMeasurement(const QString &measurement);
    // Re-measures a host that takes the auto-dimension role: its reports of the dimension's kind
    // written through the layer of the host, spliced into the range. Nothing for another host.
    void updateDimensionForPath(CLVGraphic &host);

    // --- geometry ---
    // The box behind the laid-out text: only in the dimension format, with text, and a box style
    // that draws; the text's exact bounds grown by the void.
    [[nodiscard]] bool drawsBox() const;
    [[nodiscard]] std::optional<Rect> boxRectWithTextBounds(const Rect &exactTextBounds) const;
    // What the box adds to the annotation's bounds: the exact bounds grown by the void, or by
    // twice the void and half the line width when the box draws a line; none without a box.
    [[nodiscard]] std::optional<Rect> boxBoundsWithTextBounds(const Rect &exactTextBounds) const;
    // A transform's scale: the arrow's size, the void, the overhang, the size and the standoff
    // scaled; the report and centre-mark lengths are not.
    void scaleDimensionLengths(double scalar);

    // --- names ---
    // The report kinds' names; a name matching none gives Length (540). "(x,y)" is never
    // localised.
    [[nodiscard]] static QString dimensionReportName(std::int32_t report, bool localize);
    [[nodiscard]] static std::int32_t dimensionReportFromString(const QString &name, bool localize);
    // The annotation palette's format names with "Dimension" first.
    [[nodiscard]] static const QStringList &dimensionAnnotationFormatNameStrings();

    // --- archive ---
    // Whether a path's stored annotation is a dimension: its dictionary carries the dimension's
    // own keys.
    [[nodiscard]] static bool isStoredDimension(const PlistValue &written);
    [[nodiscard]] PlistDictionary staticPropertyList() const;
    // With a store: the index text of an equal stored dimension (or the reply with the range),
    // else a new entry's; without one: the dictionary with the per-use keys.
    [[nodiscard]] PlistValue propertyListRepresentation() override;
    // An index text or a dictionary; the base's keys, then the dimension's. Absent keys keep
    // their fields; the range reads as the whole text without its key. A stored precision is
    // limited to what its form can write.
    bool loadPropertyListRepresentation(const PlistValue &written) override;
    // The palette's use-current: only the length groups of the bits given are taken.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary, std::int32_t variablesInUse);

    [[nodiscard]] int hashIndex() const override;
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    // None: a dimension compares its own settings, not the annotation's.
    [[nodiscard]] bool addArchiveMatchKey(ArchiveMatchKey &) const override { return false; }
    [[nodiscard]] bool hasDynamicContent() const override { return true; }
    void addDynamicProperties(PlistDictionary &properties, const ArchiveWriting &writing) override;
    [[nodiscard]] QString archiveClassName() const override { return QString::fromLatin1(kCLVDimensionStoredClassName); }
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;
    // Not a plain annotation: a stored annotation never matches a dimension.
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return ArchiveTargetKind::Other; }

private:
    // Posts kDimensionDidRemeasureNotification when the path is the one graphic its canvas has selected.
    void tellPaletteOfMeasurement(CLVBezier &path);
    struct FactoryTag {};
    explicit CLVDimensionAnnotation(FactoryTag);
    void readDimensionKeys(const PlistDictionary &dictionary, std::int32_t lengthGroups, bool stylesFromDictionaryOnly);
    [[nodiscard]] Index textLength() const;

    CLVDimension formatter_;
    CLVRange range_{0, 3};
    std::shared_ptr<const CLVGraphicStyle> boxStyle_;
    std::shared_ptr<const CLVGraphicStyle> lineStyle_;
    std::shared_ptr<const CLVArrow> arrow_;
    std::int32_t report_ = 538;
    double void_ = 4;
    double standoff_ = 4;
    double overhang_ = 8;
    double size_ = 100;
    double reportStandoff_ = 8;
    double reportArmLength_ = 40;
    double centerMarkLength_ = 10;
    double faintLineStandoff_ = 0;
    std::int32_t variablesInUse_ = 0;
};

} // namespace velloran
