// Text laid along a path. This build keeps the annotation's dictionary and answers whether the
// path carries text; the text is not laid out or drawn yet and adds no bounds. Owned by its path
// and copied with it; written through the archive store as one shared dictionary.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"
#include "platform/PropertyList.h"

#include <memory>

namespace velloran {

inline constexpr char kCLVAnnotationClassName[] = "CLVAnnotation";
inline constexpr char kAnnotateTextKey[] = "Text";
inline constexpr char kAnnotateShowKey[] = "AnnotateShow";

class CLVAnnotation : public CLVArchiveStoreTargetO {
public:
    CLVAnnotation() = default;
    CLVAnnotation(const CLVAnnotation &other);
    CLVAnnotation &operator=(const CLVAnnotation &) = delete;

    // Text is held (the writer stores "Text" only for text that is not empty).
    [[nodiscard]] bool hasAnnotation() const;
    // Text is held and shown.
    [[nodiscard]] bool annotationInUse() const;
    // Hiding keeps the dictionary as it was; only the answers change.
    void setAnnotationShow(bool show) { hidden_ = !show; }
    // Forgets the text and settings.
    void loadNullProperties();

    // The dictionary with the store: its index text; without one: the dictionary itself.
    [[nodiscard]] PlistValue propertyListRepresentation();
    // An index text or a dictionary (an index beside per-use keys included); anything else, or an
    // index the store does not hold, leaves the annotation as it was. Answers whether it read.
    bool loadPropertyListRepresentation(const PlistValue &written);
    [[nodiscard]] const PlistDictionary &storedPropertyList() const { return propertyList_; }

    [[nodiscard]] int hashIndex() const override;
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

private:
    PlistDictionary propertyList_;
    bool hidden_ = false;
};

} // namespace velloran
