// CLVLabelSequence: how a label text numbers its labels: a first value and a step, the digits
// after the point, the notation (Fixed, Scientific or a printf format of the user's) and a styled
// prefix and suffix around each number. A copyable value; a label text holds one.
//
// The sequence is made from a control string the user types ("1.00:+1", "Room 12a; 2"): the
// prefix, the typed number (whose characters' attributes every label's number takes over, run by
// run) and the suffix, then the step after the first ":" or ";", with an optional printf format
// between double quotes anywhere. It lays the labels out along a line (labelElements), measured
// by whoever draws them: the model lays out no text.
//
// A printf format is the user's or a file's text: it is written through formatRealWithPrintfFormat
// (foundation/RealPrintfFormat.h), which takes it only when it holds exactly one floating
// conversion and otherwise writes the fixed form of the precision.
#pragma once

#include "attributes/Color.h"
#include "foundation/NumberText.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velloran {

class CLVArchiveStore;

inline constexpr std::int32_t kLabelFormFixed = 8812;
inline constexpr std::int32_t kLabelFormScientific = 8813;
inline constexpr std::int32_t kLabelFormPrintf = 8814;

// Labels are laid out only for an interval above this; a smaller one keeps the labels built.
inline constexpr double kLabelMinInterval = 0.01;
// More labels than this along one line give this short run instead (a file's or a drag's tiny
// interval never builds millions of labels).
inline constexpr std::int64_t kLabelMaxCount = 2000;
inline constexpr std::int64_t kLabelOverflowCount = 5;
// Labels are justified only when some width differs by more than this, and moved only by more.
inline constexpr double kLabelJustifySlack = 1;

// One placed label: its text from the point (the top-left corner before turning), turned by the
// angle (radians) about the point, with the size its text measured when laid out.
struct CLVLabelElement {
    AttributedText stringLabelElement;
    Point pointLabelElement;
    double angleLabelElement = 0;
    Size size;

    // The axis-aligned box holding the four turned corners.
    [[nodiscard]] Rect boundsLabelElement() const;
    // Right (1) or centre (2) alignment within the width: moved along its own angle by the
    // missing width (or half of it), only when that exceeds kLabelJustifySlack.
    void justify(std::int64_t alignment, double width);
};

// The size of a label's text as the drawing lays it out.
using LabelTextMeasure = std::function<Size(const AttributedText &)>;

class CLVLabelSequence {
public:
    [[nodiscard]] double firstValueLabelSequence() const { return first_; }
    void setFirstValueLabelSequence(double value) { first_ = value; }
    [[nodiscard]] double deltaValueLabelSequence() const { return delta_; }
    void setDeltaValueLabelSequence(double value) { delta_ = value; }
    [[nodiscard]] std::int64_t precisionLabelSequence() const { return precision_; }
    void setPrecisionLabelSequence(std::int64_t precision) { precision_ = precision; }
    // Stored and copied; the layout takes the label text's angle.
    [[nodiscard]] double angleLabelSequence() const { return angle_; }
    void setAngleLabelSequence(double angle) { angle_ = angle; }
    // 8812 "Fixed", 8813 "Scientific", 8814 "printf".
    [[nodiscard]] std::int32_t formLabelText() const { return form_; }
    void setFormLabelText(std::int32_t form) { form_ = form; }
    // The printf notation's format; none until one is given.
    [[nodiscard]] const std::optional<QString> &formatStr() const { return formatStr_; }
    void setFormatStr(std::optional<QString> format) { formatStr_ = std::move(format); }
    [[nodiscard]] const AttributedText &prefixAttrStr() const { return prefix_; }
    void setPrefixAttrStr(AttributedText text) { prefix_ = std::move(text); }
    [[nodiscard]] const AttributedText &suffixAttrStr() const { return suffix_; }
    void setSuffixAttrStr(AttributedText text) { suffix_ = std::move(text); }
    // The typed number with its attribute runs, which every label's number takes over.
    [[nodiscard]] const AttributedText &numberAttrStr() const { return number_; }
    void setNumberAttrStr(AttributedText text) { number_ = std::move(text); }
    // 0 fill, 1 stroke only, 2 fill and stroke, from the typed number's first character; with
    // its colours and stroke width stored and copied, not used for drawing.
    [[nodiscard]] std::int32_t textDrawingMode() const { return drawingMode_; }
    void setTextDrawingMode(std::int32_t mode) { drawingMode_ = mode; }
    [[nodiscard]] const std::optional<Color> &textFillColor() const { return fillColor_; }
    void setTextFillColor(std::optional<Color> color) { fillColor_ = std::move(color); }
    [[nodiscard]] const std::optional<Color> &textStrokeColor() const { return strokeColor_; }
    void setTextStrokeColor(std::optional<Color> color) { strokeColor_ = std::move(color); }
    [[nodiscard]] double textStrokeWidth() const { return strokeWidth_; }
    void setTextStrokeWidth(double width) { strokeWidth_ = width; }

    // --- the control string -----------------------------------------------------------------------
    // Resets first value 0, delta 0, precision 2, prefix, number, suffix and format, then reads
    // them from the text.
    void parseControlString(const AttributedText &control);

    // The format in use: the format string for printf (when there is one), else "%.<p>f", or
    // "%.<p>e" for Scientific, with the precision p.
    [[nodiscard]] QString labelFormatStr() const;
    // A value written in the format in use (a refused printf format gives the fixed form), with
    // the locale's decimal separator.
    [[nodiscard]] QString formattedLabelValue(double value) const;
    // The formatted value in the typed number's attributes, run by run.
    [[nodiscard]] AttributedText buildAttributedLabelWithValue(double value) const;

    // --- the labels -------------------------------------------------------------------------------
    // Labels from a to b every `interval` (single precision, as stored), each turned by `orient`;
    // right (1) or centre (2) alignment justifies them to the widest. An interval of
    // kLabelMinInterval or less keeps the labels as they were.
    void buildLabelSequence(Point a, Point b, float interval, double orient, std::int64_t alignment,
                            const LabelTextMeasure &measure);
    [[nodiscard]] const std::vector<CLVLabelElement> &labelElements() const { return labels_; }
    // The union of the labels' boxes; the zero rectangle without labels.
    [[nodiscard]] Rect labelBounds() const;
    // Some label's box grown by the distance holds the point.
    [[nodiscard]] bool graphicIsUnderPoint(Point point, double hitDistance) const;
    // One open path over the label boxes in order, for rubber-band selection.
    [[nodiscard]] BezierPath bezPathForRubberBandSelect() const;
    void moveBoundsWithVector(double dx, double dy);

    // --- storing ----------------------------------------------------------------------------------
    // The store the owner sets around a write or a read; without one the styled parts and the
    // colours are neither written nor read.
    void setArchiveStoreRef(CLVArchiveStore *store) { store_ = store; }
    [[nodiscard]] PlistDictionary propertyListRepresentation(const ArchiveWriting &writing) const;
    // Keys that are missing or damaged leave their fields as they are.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    // "Fixed" and "Scientific", localised when asked; "printf" never; none for other codes.
    [[nodiscard]] static std::optional<QString> formLabelTextName(std::int32_t form, bool localize);
    // The code of a name (localised names when asked); an unknown name gives Fixed.
    [[nodiscard]] static std::int32_t formLabelTextFromString(const QString &name, bool localize);
    // The three names as a pop-up lists them, in code order, localised.
    [[nodiscard]] static QStringList formLabelTextNameStrings();

private:
    void loadTextDrawingMode();

    double first_ = 0;
    double delta_ = 1;
    std::int64_t precision_ = 2;
    double angle_ = 0;
    std::int32_t form_ = kLabelFormFixed;
    std::int32_t drawingMode_ = 0;
    std::optional<QString> formatStr_;
    std::optional<Color> fillColor_;
    std::optional<Color> strokeColor_;
    double strokeWidth_ = 0;
    AttributedText prefix_;
    AttributedText suffix_;
    AttributedText number_;
    std::vector<CLVLabelElement> labels_;
    CLVArchiveStore *store_ = nullptr;
};

// Same text and the same runs sharing the same attributes.
[[nodiscard]] bool sameAttributedText(const AttributedText &a, const AttributedText &b);
// The two texts one after the other, runs kept.
[[nodiscard]] AttributedText joinedAttributedText(const AttributedText &a, const AttributedText &b);

} // namespace velloran
