// The small fixture of the interactive-group tests: a 100 x 20 rectangle member, a text double
// whose box follows its transforms, a horizontal line, and a window controller with a known
// half-handle width, all in one document.
#pragma once

#include "support/TextAreaRoleDouble.h"
#include "GroupTestFixture.h"
#include "model/document/CLVDocument.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/hosts/GroupMemberRoles.h"
#include "platform/GraphicsContext.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeViewHost.h"
#include "support/GeometryAssertions.h"
#include "support/RoleAnswers.h"

#include <QImage>

#include <cmath>
#include <memory>

namespace velloran::test {

inline constexpr char kTestTextBoxClassName[] = "TestTextBox";

// A text area whose geometry is its box, so that a test sees where a transform puts it.
class TestTextBox : public TestBoxGraphic, public test::TextAreaRoleDouble {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<TextAreaRole>(this, role, TestBoxGraphic::roleFor(role)); }
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kTestTextBoxClassName,
                                                  .superclass = &TestBoxGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TestTextBox>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    void setNeedsReflow(bool) override {}
};

// Point i of the group's transformed outline, brought up to date first.
inline Point outlinePointOf(CLVFreeTransformInteractive &group, Index index)
{
    (void)group.hiddenBounds();
    const BezierPath &outline = group.transHiddenBoundsPath();
    if (index < 0 || index >= outline.elementCount() || outline.elementPoints(index).empty())
        return kZeroPoint;
    return outline.elementPoints(index).back();
}

class InteractiveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerGroupTestKinds();
        registerGraphicClass(TestTextBox::staticGraphicClass());
        document.setGraphicController(&controller);
        controller.halfHandleWidth = 4;
    }

    // The 100 x 20 rectangle at (0, 0).
    static std::shared_ptr<TestBoxGraphic> rectangleMember() { return TestBoxGraphic::make({0, 0, 100, 20}); }
    // A horizontal line: no height.
    static std::shared_ptr<TestBoxGraphic> horizontalLine() { return TestBoxGraphic::make({0, 0, 100, 0}); }
    static std::shared_ptr<TestTextBox> textMember(const Rect &box)
    {
        auto text = std::make_shared<TestTextBox>();
        text->box = box;
        text->makeBoundsValid();
        return text;
    }

    // A group of the class around the member, in the document.
    template <class Kind>
    std::shared_ptr<Kind> wrap(const std::shared_ptr<CLVGraphic> &member, bool inDocument = true)
    {
        auto group = std::make_shared<Kind>();
        group->groupAddGraphic(member);
        if (inDocument)
            group->setGraphicDocument(&document);
        group->invalidateBounds();
        return group;
    }

    // The group's handles drawn into a transparent square image.
    QImage drawHandlesOf(CLVGraphic &group, int size)
    {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        GraphicsContext context(image, 1);
        {
            GraphicsContextScope scope(context);
            group.drawHandlesInView(&view);
        }
        context.finish();
        return image;
    }
    // Whether the pixel under the point is opaque and close to the colour.
    static bool isColorNear(const QImage &image, Point point, const GraphicsColor &color)
    {
        const QColor pixel = image.pixelColor(int(std::floor(point.x)), int(std::floor(point.y)));
        return pixel.alpha() > 200 && std::abs(pixel.redF() - color.red) < 0.25
            && std::abs(pixel.greenF() - color.green) < 0.25 && std::abs(pixel.blueF() - color.blue) < 0.25;
    }

    FakeViewHost view;
    // What the document is handed; a test puts in the services it watches.
    FakeDocumentServices services;
    CLVDocument document{services};
    FakeDocumentController controller{&document, &view};
};

} // namespace velloran::test
