#include "attributes/CLVMutableBrush.h"

namespace velloran {

CLVMutableBrush::CLVMutableBrush(const CLVBrush &brush, int type) : propertyList_(brush.propertyListRepresentation())
{
    propertyList_.insert(QString::fromLatin1(kBrushTypeKey),
                         PlistValue::string(type == kBrushTypeArtistic ? QStringLiteral("Artistic") : QStringLiteral("None")));
}

CLVMutableBrush::CLVMutableBrush(const CLVBrush &brush, int type, const CLVBrushPaths &paths) : CLVMutableBrush(brush, type)
{
    propertyList_.insert(QString::fromLatin1(kBrushPathsKey), PlistValue(paths.propertyListRepresentation()));
}

void CLVMutableBrush::setBrushStyle(int style)
{
    propertyList_.insert(QString::fromLatin1(kBrushStyleKey), PlistValue::string(style == 1 ? QStringLiteral("From Brush") : QStringLiteral("From Path")));
}

void CLVMutableBrush::setCurveLinear(bool linear)
{
    if (linear)
        propertyList_.insert(QString::fromLatin1(kBrushCurveLinearKey), PlistValue::string(QStringLiteral("YES")));
    else
        propertyList_.remove(QString::fromLatin1(kBrushCurveLinearKey));
}

std::shared_ptr<const CLVBrush> CLVMutableBrush::brush() const
{
    return std::make_shared<const CLVBrush>(propertyList_);
}

} // namespace velloran
