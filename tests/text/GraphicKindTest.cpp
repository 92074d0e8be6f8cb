// graphicOfKind takes the class table for the graphic's kind tag: for every registered kind, the
// answer must agree with what the C++ class is, so that its checked static cast is never wrong.
#include "model/graphic/GraphicKind.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/guides/CLVGuideLine.h"
#include "model/guides/CLVTicker.h"
#include "model/image/CLVPDFImage.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "model/walls/CLVWallPath.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/CLVTextBubble.h"
#include "text/kinds/CLVUnknownGraphic.h"
#include "text/stamps/CLVLoadedText.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The dynamic cast is the reference, since it asks the C++ class itself. The two must agree in
// both directions: a kind wrongly accepted and a kind wrongly refused both fail.
template <class Kind>
void expectKindAgreesWithTheClass(const CLVGraphic &graphic, const char *kindName)
{
    SCOPED_TRACE(kindName);
    const bool isKind = dynamic_cast<const Kind *>(&graphic) != nullptr;
    const Kind *asKind = graphicOfKind<Kind>(&graphic);
    EXPECT_EQ(asKind != nullptr, isKind);
    // Compares bare addresses, so that a cast which accepts the right object but lands on a
    // different address within it is caught too.
    if (asKind)
        EXPECT_EQ(static_cast<const void *>(asKind), static_cast<const void *>(dynamic_cast<const Kind *>(&graphic)));
}

// Needs one name for each kind, in the same order, because the iterator is moved on without a
// check for the end. The comma fold runs from left to right, so the first kind takes the first
// name and so on.
template <class... Kinds>
void expectKindsAgree(const CLVGraphic &graphic, std::initializer_list<const char *> names)
{
    auto name = names.begin();
    (expectKindAgreesWithTheClass<Kinds>(graphic, *name++), ...);
}

TEST(GraphicKind, EveryRegisteredKindIsOfTheKindsItsClassNamesAndNoOthers)
{
    const std::vector<QString> names = registeredGraphicClassNames();
    // Without a lower limit, an empty or nearly empty registry would let the loop pass with hardly
    // anything tested.
    ASSERT_GT(names.size(), 40u);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const CLVGraphicClass *graphicClass = graphicClassNamed(name);
        ASSERT_NE(graphicClass, nullptr);
        // A registered class may have no maker, and a maker may return null; both are skipped,
        // since there is no object to compare.
        if (!graphicClass->make)
            continue;
        const std::shared_ptr<CLVGraphic> graphic = graphicClass->make();
        if (!graphic)
            continue;
        // Compares addresses, not contents: the graphic must refer to the very table the registry
        // holds under its name.
        EXPECT_EQ(&graphic->graphicClass(), graphicClass) << "a kind answers its own class";
        // Every graphic made is tried against the whole list, so most of these checks expect a
        // null answer. A kind added here needs its name at the same place in the list below.
        expectKindsAgree<CLVBezier, CLVPolygon, CLVRectangle, CLVRotatedRect, CLVRadiusRectangle, CLVArc,
                         CLVEquilateralPolygon, CLVPath, CLVWallPath, CLVFrame, CLVCrop, CLVFreeTransformInteractive,
                         CLVPivotInteractive, CLVImage, CLVPDFImage, CLVTicker, CLVHorizontalGuide, CLVVerticalGuide,
                         CLVTextArea, CLVUnknownGraphic, CLVTextBubble, CLVLoadedText,
                         CLVTimeStamp>(
            *graphic, {"CLVBezier", "CLVPolygon", "CLVRectangle", "CLVRotatedRect", "CLVRadiusRectangle", "CLVArc",
                       "CLVEquilateralPolygon", "CLVPath", "CLVWallPath", "CLVFrame", "CLVCrop",
                       "CLVFreeTransformInteractive", "CLVPivotInteractive", "CLVImage", "CLVPDFImage", "CLVTicker",
                       "CLVHorizontalGuide", "CLVVerticalGuide", "CLVTextArea", "CLVUnknownGraphic", "CLVTextBubble", "CLVLoadedText", "CLVTimeStamp"});
    }
    // The cast gives the null pointer a graphic type to call with. A null graphic gives a null
    // answer, so callers can pass on a pointer that may be empty.
    EXPECT_EQ(graphicOfKind<CLVBezier>(static_cast<CLVGraphic *>(nullptr)), nullptr);
}

// A copy keeps what its kind adds: the copy's own kind is found, so its fields are copied.
TEST(GraphicKind, CopiesKeepTheStateTheirKindAdds)
{
    CLVRectangle rectangle;
    rectangle.bezCreateWithRect({10, 20, 30, 40});
    // The copy comes back as a plain graphic pointer, so its rectangle fields can be reached only
    // if its kind tag was set as well. The last check makes sure that it does not answer to an
    // unrelated kind.
    const std::shared_ptr<CLVGraphic> copy = rectangle.copyWithZone();
    const CLVRectangle *copied = graphicOfKind<CLVRectangle>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->definingRect(), rectangle.definingRect());
    EXPECT_EQ(graphicOfKind<CLVTextArea>(copy.get()), nullptr);
}

} // namespace
} // namespace velloran
