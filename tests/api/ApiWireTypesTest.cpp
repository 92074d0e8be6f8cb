// What the automation interface calls each kind: the kinds built on a family that names a token
// take the nearest family's, every other kind the token made of its class name.
#include "api/ApiWireObjects.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVJPGImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/shapes/CLVRectangle.h"
#include "model/walls/CLVWallFreePath.h"
#include "model/walls/CLVWallLine.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/CLVRoundedTextBubble.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(ApiWireTypes, aKindTakesItsNearestFamilysTokenElseTheTokenOfItsName)
{
    struct Row {
        const CLVGraphicClass &(*kind)();
        const char *type;
    };
    const Row rows[] = {
        // The placed PDF page is an image, but the nearer family names its own token.
        {&CLVPDFImage::staticGraphicClass, "pdf-image"},
        {&CLVImage::staticGraphicClass, "image"},
        {&CLVJPGImage::staticGraphicClass, "image"},
        {&CLVCenterText::staticGraphicClass, "centered-text"},
        {&CLVTextArea::staticGraphicClass, "text"},
        {&CLVRoundedTextBubble::staticGraphicClass, "text"},
        {&CLVGroup::staticGraphicClass, "group"},
        {&CLVCrop::staticGraphicClass, "group"},
        {&CLVFrame::staticGraphicClass, "group"},
        {&CLVWallLine::staticGraphicClass, "conduit"},
        {&CLVWallFreePath::staticGraphicClass, "conduit"},
        {&CLVRectangle::staticGraphicClass, "rectangle"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind().name);
        EXPECT_EQ(apiTypeForClass(&row.kind()), QString::fromLatin1(row.type));
    }
    EXPECT_EQ(apiTypeForClass(nullptr), QStringLiteral("graphic"));
}

} // namespace
} // namespace velloran
