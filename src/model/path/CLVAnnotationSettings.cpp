// The settings of an annotation that other graphics give it (a text area turned into a path
// graphic carries its text this way), each kept and written under its stored key.
#include "model/path/CLVAnnotation.h"

#include "attributes/CLVShadow.h"
#include "foundation/NumberText.h"

#include <array>
#include <cmath>

namespace velloran {

namespace {

constexpr std::array<const char *, 7> kAnnotationFormatNames = {"Text Box", "Along",   "Contour",  "Mirror",
                                                                "Flipped",  "Reverse", "Dimension"};
constexpr std::array<const char *, 3> kAnnotationShowNames = {"Hide", "Show", "Shadow Only"};

} // namespace

QString CLVAnnotation::annotationFormatName(std::int32_t format)
{
    return format >= 0 && std::size_t(format) < kAnnotationFormatNames.size()
               ? QString::fromLatin1(kAnnotationFormatNames[std::size_t(format)])
               : QString();
}

QString CLVAnnotation::annotationShowName(std::int32_t mode)
{
    return mode >= 0 && std::size_t(mode) < kAnnotationShowNames.size()
               ? QString::fromLatin1(kAnnotationShowNames[std::size_t(mode)])
               : QString();
}

void CLVAnnotation::setAnnotateText(std::optional<AttributedText> text)
{
    annotateText_ = std::move(text);
    const QString key = QString::fromLatin1(kAnnotateTextKey);
    if (annotateText_ && !annotateText_->text.isEmpty()) {
        CLVAttrStrArchive archive;
        archive.setAttrStr(*annotateText_);
        propertyList_.insert(key, PlistValue(archive.propertyListRepresentation()));
    } else {
        propertyList_.remove(key);
    }
}

void CLVAnnotation::setAnnotationFormat(std::int32_t format)
{
    const QString name = annotationFormatName(format);
    if (name.isEmpty())
        return;
    annotationFormat_ = format;
    propertyList_.insert(QString::fromLatin1(kAnnotateFormatKey), PlistValue::string(name));
}

void CLVAnnotation::setAnnotateWidth(double width)
{
    if (!std::isfinite(width))
        return;
    annotateWidth_ = width;
    propertyList_.insert(QString::fromLatin1(kAnnotateWidthKey),
                         PlistValue::string(compactNumberString(kDefaultArchivePrecision, width)));
}

void CLVAnnotation::setStoredLength(double &field, const char *key, double value)
{
    if (!std::isfinite(value))
        return;
    field = value;
    propertyList_.insert(QString::fromLatin1(key), PlistValue::string(compactNumberString(kDefaultArchivePrecision, value)));
}

void CLVAnnotation::setAnnotationShowMode(std::int32_t mode)
{
    const QString name = annotationShowName(mode);
    if (name.isEmpty())
        return;
    annotationShowMode_ = mode;
    hidden_ = mode == kAnnotationShowHide;
    propertyList_.insert(QString::fromLatin1(kAnnotateShowKey), PlistValue::string(name));
}

void CLVAnnotation::setAnnotationShadow(std::shared_ptr<const CLVShadow> shadow)
{
    annotationShadow_ = std::move(shadow);
    const QString key = QString::fromLatin1(kAnnotationShadowKey);
    if (annotationShadow_ && annotationShadow_->shadowOn())
        propertyList_.insert(key, PlistValue(annotationShadow_->propertyListRepresentation()));
    else
        propertyList_.remove(key);
}

} // namespace velloran
