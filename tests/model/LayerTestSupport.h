// Graphic kinds for the layer tests: one whose display weight, dimension flag and verification
// the test sets, and one that records the transforms applied to it and can mirror itself into
// another graphic, as kinds that swap class on a flip do.
#pragma once

#include "support/TextAreaRoleDouble.h"
#include "foundation/CLVAffineTrans.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVLayer.h"
#include "support/RoleAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velloran::test {

inline constexpr char kLayerTestUnverifiedClassName[] = "LayerTestUnverified";

class WeightedGraphic : public CLVGraphic {
public:
    explicit WeightedGraphic(Index weight = 1, bool dimension = false) : weight_(weight), dimension_(dimension) {}
    Index graphicCount() const override { return weight_; }
    bool isDimension() const override { return dimension_; }

private:
    Index weight_;
    bool dimension_;
};

// A stored kind whose graphics never pass verification, so loading leaves them out.
class UnverifiedGraphic : public CLVGraphic {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kLayerTestUnverifiedClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<UnverifiedGraphic>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    bool verifyGraphic() const override { return false; }
};

class LayerTextArea : public CLVGraphic, public test::TextAreaRoleDouble {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<TextAreaRole>(this, role, CLVGraphic::roleFor(role)); }
    void setNeedsReflow(bool) override {}
};

inline constexpr char kLayerTestRecordingClassName[] = "LayerTestRecording";

class TransformRecordingGraphic : public CLVGraphic {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kLayerTestRecordingClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<TransformRecordingGraphic>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    void transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool) override
    {
        transforms.push_back(static_cast<const AffineTransform &>(transform));
    }
    bool acceptsFlipWithFlipSpec(int) const override { return mirrorsItself || mirroredForm != nullptr; }
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override
    {
        flips.push_back(flipSpec);
        return mirroredForm ? mirroredForm : shared_from_this();
    }

    std::vector<AffineTransform> transforms;
    std::vector<int> flips;
    bool mirrorsItself = false;
    std::shared_ptr<CLVGraphic> mirroredForm;
};

// Every graphic of the layer knows it and its own position.
inline ::testing::AssertionResult backReferencesMatchPositions(const CLVLayer &layer)
{
    for (std::size_t i = 0; i < layer.graphics().size(); ++i) {
        const CLVGraphic &graphic = *layer.graphics()[i];
        if (graphic.graphicLayer() != &layer || graphic.graphicLayerIndex() != Index(i))
            return ::testing::AssertionFailure() << "graphic at " << i << " has index " << graphic.graphicLayerIndex();
    }
    return ::testing::AssertionSuccess();
}

} // namespace velloran::test
