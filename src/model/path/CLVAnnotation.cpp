#include "model/path/CLVAnnotation.h"

#include "model/archive/CLVArchiveStore.h"

namespace velloran {

CLVAnnotation::CLVAnnotation(const CLVAnnotation &other)
    : CLVArchiveStoreTargetO(), propertyList_(other.propertyList_), hidden_(other.hidden_),
      annotateText_(other.annotateText_), annotationFormat_(other.annotationFormat_),
      annotateWidth_(other.annotateWidth_), annotateAngle_(other.annotateAngle_), annotateShift_(other.annotateShift_),
      annotateSlide_(other.annotateSlide_), annotateSpacing_(other.annotateSpacing_), annotationShowMode_(other.annotationShowMode_),
      annotationShadow_(other.annotationShadow_)
{
}

bool CLVAnnotation::hasAnnotation() const
{
    const PlistValue &text = propertyList_.value(QString::fromLatin1(kAnnotateTextKey));
    return !text.isNone() && !(text.isString() && text.toString().isEmpty());
}

bool CLVAnnotation::annotationInUse() const
{
    const PlistValue &show = propertyList_.value(QString::fromLatin1(kAnnotateShowKey));
    return !hidden_ && hasAnnotation() && show.isString() && show.toString() == QLatin1String("Show");
}

void CLVAnnotation::loadNullProperties()
{
    propertyList_ = PlistDictionary();
    hidden_ = false;
    annotateText_.reset();
    annotationFormat_ = kAnnotationFormatTextBox;
    annotateWidth_ = annotateAngle_ = annotateShift_ = annotateSlide_ = annotateSpacing_ = 0;
    annotationShowMode_ = kAnnotationShowShow;
    annotationShadow_.reset();
}

PlistValue CLVAnnotation::propertyListRepresentation()
{
    return storePropertyList(propertyList_, ArchiveWriting{});
}

bool CLVAnnotation::loadPropertyListRepresentation(const PlistValue &written)
{
    std::optional<PlistDictionary> resolved = resolveDictionary(written);
    if (!resolved)
        return false;
    // A reply names its shared part by index; what is kept is the whole dictionary.
    resolved->remove(QString::fromLatin1(kArchiveReplyIndexKey));
    propertyList_ = std::move(*resolved);
    return true;
}

int CLVAnnotation::hashIndex() const
{
    return int(propertyList_.count() % 16);
}

bool CLVAnnotation::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    const auto *other = archiveTargetAs<CLVAnnotation>(candidate);
    return other && other->propertyList_ == propertyList_;
}

QString CLVAnnotation::archiveClassName() const
{
    return QString::fromLatin1(kCLVAnnotationClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVAnnotation::archiveCopy() const
{
    return std::make_shared<const CLVAnnotation>(*this);
}

} // namespace velloran
