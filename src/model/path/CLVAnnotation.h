// Text laid along a path. This build keeps the annotation's dictionary and answers whether the
// path carries text; the text is not laid out or drawn yet and adds no bounds. Owned by its path
// and copied with it; written through the archive store as one shared dictionary.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

inline constexpr char kCLVAnnotationClassName[] = "CLVAnnotation";
inline constexpr char kAnnotateTextKey[] = "Text";
inline constexpr char kAnnotateShowKey[] = "AnnotateShow";
inline constexpr char kAnnotateFormatKey[] = "AnnotateFormat";
inline constexpr char kAnnotateWidthKey[] = "AnnotateWidth";
inline constexpr char kAnnotationShadowKey[] = "AnnotationShadow";
inline constexpr char kAnnotateAngleKey[] = "AnnotateAngle";
inline constexpr char kAnnotateShiftKey[] = "AnnotateShift";
inline constexpr char kAnnotateSlideKey[] = "AnnotateSlide";
inline constexpr char kAnnotateSpacingKey[] = "AnnotateSpacing";

class AnnotationTextTarget;
class CLVShadow;

// How the text lies on its path, and whether it is drawn; the stored names follow the codes.
enum AnnotationFormat : std::int32_t {
    kAnnotationFormatTextBox = 0,
    kAnnotationFormatAlong = 1,
    kAnnotationFormatContour = 2,
    kAnnotationFormatMirror = 3,
    kAnnotationFormatFlipped = 4,
    kAnnotationFormatReverse = 5,
    kAnnotationFormatDimension = 6,
};
enum AnnotationShowMode : std::int32_t {
    kAnnotationShowHide = 0,
    kAnnotationShowShow = 1,
    kAnnotationShowShadowOnly = 2,
};

class CLVAnnotation : public CLVArchiveStoreTargetO {
public:
    CLVAnnotation() = default;
    CLVAnnotation(const CLVAnnotation &other);
    CLVAnnotation &operator=(const CLVAnnotation &) = delete;

    // The annotation's side of the text commands (periphery/AnnotationTextTarget.h), answered by
    // an annotation that edits its text; none for one that holds no editable text.
    [[nodiscard]] virtual AnnotationTextTarget *asAnnotationTextTarget() { return nullptr; }
    // The same for an annotation that may be none.
    [[nodiscard]] static AnnotationTextTarget *textTargetOf(CLVAnnotation *annotation)
    {
        return annotation ? annotation->asAnnotationTextTarget() : nullptr;
    }

    // Text is held (the writer stores "Text" only for text that is not empty).
    [[nodiscard]] bool hasAnnotation() const;
    // Text is held and shown.
    [[nodiscard]] bool annotationInUse() const;
    // Hiding keeps the dictionary as it was; only the answers change.
    void setAnnotationShow(bool show) { hidden_ = !show; }
    // Forgets the text and settings.
    void loadNullProperties();

    // --- the settings a converted text area carries (CLVAnnotationSettings.cpp) ---------------
    // Each setter keeps the value and writes its stored key into the dictionary, which is what is
    // written and read; reading fills only the dictionary. The text is stored only when its
    // string is not empty.
    [[nodiscard]] const std::optional<AttributedText> &annotateText() const { return annotateText_; }
    void setAnnotateText(std::optional<AttributedText> text);
    [[nodiscard]] std::int32_t annotationFormat() const { return annotationFormat_; }
    // Codes outside 0 to 6 are refused.
    void setAnnotationFormat(std::int32_t format);
    [[nodiscard]] double annotateWidth() const { return annotateWidth_; }
    // A width that is not finite is refused.
    void setAnnotateWidth(double width);
    // The text's turn in degrees, its distance from the path, its slide along the path and its
    // extra letter spacing, in points; values that are not finite are refused.
    [[nodiscard]] double annotateAngle() const { return annotateAngle_; }
    void setAnnotateAngle(double degrees) { setStoredLength(annotateAngle_, kAnnotateAngleKey, degrees); }
    [[nodiscard]] double annotateShift() const { return annotateShift_; }
    void setAnnotateShift(double shift) { setStoredLength(annotateShift_, kAnnotateShiftKey, shift); }
    [[nodiscard]] double annotateSlide() const { return annotateSlide_; }
    void setAnnotateSlide(double slide) { setStoredLength(annotateSlide_, kAnnotateSlideKey, slide); }
    [[nodiscard]] double annotateSpacing() const { return annotateSpacing_; }
    void setAnnotateSpacing(double spacing) { setStoredLength(annotateSpacing_, kAnnotateSpacingKey, spacing); }
    [[nodiscard]] std::int32_t annotationShowMode() const { return annotationShowMode_; }
    // 0 hides the text (kept), 1 shows it, 2 shows its shadow only; other codes are refused.
    void setAnnotationShowMode(std::int32_t mode);
    [[nodiscard]] const std::shared_ptr<const CLVShadow> &annotationShadow() const { return annotationShadow_; }
    // The shadow is stored only while it is on. The path is not needed to keep the text's own
    // shadow in step until the text is laid out along it.
    void setAnnotationShadow(std::shared_ptr<const CLVShadow> shadow);
    [[nodiscard]] static QString annotationFormatName(std::int32_t format);
    [[nodiscard]] static QString annotationShowName(std::int32_t mode);

    // The dictionary with the store: its index text; without one: the dictionary itself.
    [[nodiscard]] PlistValue propertyListRepresentation();
    // An index text or a dictionary (an index beside per-use keys included); anything else, or an
    // index the store does not hold, leaves the annotation as it was. Answers whether it read.
    bool loadPropertyListRepresentation(const PlistValue &written);
    [[nodiscard]] const PlistDictionary &storedPropertyList() const { return propertyList_; }

    [[nodiscard]] int hashIndex() const override;
    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::Annotation;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

private:
    void setStoredLength(double &field, const char *key, double value);

    PlistDictionary propertyList_;
    bool hidden_ = false;
    std::optional<AttributedText> annotateText_;
    std::int32_t annotationFormat_ = kAnnotationFormatTextBox;
    double annotateWidth_ = 0;
    double annotateAngle_ = 0;
    double annotateShift_ = 0;
    double annotateSlide_ = 0;
    double annotateSpacing_ = 0;
    std::int32_t annotationShowMode_ = kAnnotationShowShow;
    std::shared_ptr<const CLVShadow> annotationShadow_;
};

} // namespace velloran
