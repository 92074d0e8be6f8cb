// Two programs in one process: the drawings each makes get that program's services, and so do the
// graphics in them, however the calls interleave; a graphic of no drawing sees none. Nothing is
// installed process-wide, so neither program's service can leak into the other's drawings.
#include "attributes/CLVArrow.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/document/services/DocumentLayerFanOuts.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/ArrowDecorations.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ShapeApplicationSettings.h"

#include "BezierTestSupport.h"
#include "GroupTestFixture.h"
#include "support/FakeDocumentServices.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace velloran {
namespace {

using test::TestImageTile;

// One program's application, shape settings, arrow heads and tile stitching, counted, with the
// services its drawings are handed. Declared before its drawings.
struct Program {
    class Application : public DocumentApplicationHost {
    public:
        explicit Application(std::int32_t cursor) : cursor_(cursor) {}
        [[nodiscard]] std::int32_t cursorMode() const override { return cursor_; }
        void syncScalePanel() override { ++scaleSyncs; }
        void detachPalettesFromDocument(CLVDocument *document) override { detached.push_back(document); }
        int scaleSyncs = 0;
        std::vector<CLVDocument *> detached;

    private:
        std::int32_t cursor_;
    };
    class Shapes : public ShapeApplicationSettings {
    public:
        explicit Shapes(CircleAndSquareCreate mode) : mode_(mode) {}
        [[nodiscard]] std::int32_t circleAndSquareCreate() const override { return std::int32_t(mode_); }

    private:
        CircleAndSquareCreate mode_;
    };
    class Heads : public ArrowDecorations {
    public:
        std::optional<Rect> arrowBoundsForPath(const CLVArrow &, const BezierPath &, const CLVGraphicStyle &,
                                               double) override
        {
            ++asked;
            return std::nullopt;
        }
        int asked = 0;
    };

    Program(std::int32_t cursor, CircleAndSquareCreate mode) : application(cursor), shapes(mode)
    {
        services.application = &application;
        services.shapeSettings = &shapes;
        services.arrows = &heads;
        services.imageTiling.nextImageTileGroup = [this](CLVGraphic::GraphicList &images, Index *) {
            ++tilingChecks;
            images.clear();
            return std::optional<CLVGraphic::GraphicList>();
        };
        services.imageTiling.imageFromTileGroup = [](const CLVGraphic::GraphicList &, Index) { return QImage(); };
    }

    Application application;
    Shapes shapes;
    Heads heads;
    int tilingChecks = 0;
    test::FakeDocumentServices services;
};

// A line with a head at its front end, whose bounds ask the heads of its drawing.
std::shared_ptr<CLVBezier> headedLine()
{
    auto line = test::bezierWithPath("M20,60 L180,60");
    line->setGraphicStyle(test::bezierTestStyle(false, true, 4));
    PlistDictionary heads;
    heads.insert(QString::fromLatin1(kArrowFrontEndKey), PlistValue::string(QStringLiteral("YES")));
    line->setArrow(std::make_shared<const CLVArrow>(heads));
    return line;
}

// Four image tiles on the drawing's first layer, for its tile check.
void addTiles(CLVDocument &document)
{
    CLVLayer &layer = *document.layers().front();
    for (int k = 0; k < 4; ++k)
        layer.insertGraphic(std::make_shared<TestImageTile>(), Index(layer.graphics().size()));
}

TEST(DocumentServicesSideBySide, eachProgramsDrawingsAndGraphicsSeeTheirOwnServices)
{
    std::array<Program, 2> programs{Program(3, CircleAndSquareCreate::CenterOutCreate),
                                    Program(5, CircleAndSquareCreate::BoxCreate)};
    std::array<std::shared_ptr<CLVDocument>, 2> drawings;
    std::array<std::shared_ptr<CLVBezier>, 2> lines;
    // Made in turn, used in turn: nothing one program does is seen by the other's drawing.
    for (std::size_t k = 0; k < 2; ++k) {
        drawings[k] = std::make_shared<CLVDocument>(programs[k].services);
        lines[k] = headedLine();
        drawings[k]->layers().front()->insertGraphic(lines[k], 0);
        addTiles(*drawings[k]);
    }
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const Program &own = programs[k];
        const Program &other = programs[1 - k];
        EXPECT_EQ(drawings[k]->cursorMode(), k == 0 ? 3 : 5) << "a new drawing copies its own application";
        EXPECT_EQ(&lines[k]->documentServices(), &own.services);
        EXPECT_EQ(CLVRectangle::centerOutCreationWithModifierFlags(lines[k]->documentServices(), 0), k == 0);

        const int heads = own.heads.asked;
        const int otherHeads = other.heads.asked;
        (void)lines[k]->exactBounds();
        EXPECT_GT(own.heads.asked, heads) << "the line's bounds ask its own drawing's heads";
        EXPECT_EQ(other.heads.asked, otherHeads);

        const int checks = own.tilingChecks;
        const int otherChecks = other.tilingChecks;
        documentImageTilingCheck(*drawings[k]);
        EXPECT_EQ(own.tilingChecks, checks + 1);
        EXPECT_EQ(other.tilingChecks, otherChecks);

        const int syncs = other.application.scaleSyncs;
        drawings[k]->layers().front()->setWithoutUndoCLVScale(CLVScale());
        EXPECT_EQ(own.application.scaleSyncs, 1);
        EXPECT_EQ(other.application.scaleSyncs, syncs);
    }

    // A graphic moved into the other program's drawing sees that program's services; out of
    // every drawing, none.
    drawings[0]->layers().front()->removeGraphic(*lines[0]);
    drawings[1]->layers().front()->insertGraphic(lines[0], 0);
    EXPECT_EQ(&lines[0]->documentServices(), &programs[1].services);
    drawings[1]->layers().front()->removeGraphic(*lines[0]);
    EXPECT_EQ(&lines[0]->documentServices(), &DocumentServices::none());
    EXPECT_FALSE(CLVRectangle::centerOutCreationWithModifierFlags(lines[0]->documentServices(), 0));
    const int asked = programs[0].heads.asked + programs[1].heads.asked;
    lines[0]->invalidateBounds();
    (void)lines[0]->exactBounds();
    EXPECT_EQ(programs[0].heads.asked + programs[1].heads.asked, asked) << "the line ends of no program";

    // Closing a drawing detaches the palettes of its own program only.
    drawings[1]->setDocLoadPhase(kDocLoadPhaseLoaded);
    drawings[1]->close();
    EXPECT_TRUE(programs[0].application.detached.empty());
    ASSERT_EQ(programs[1].application.detached.size(), 1u);
    EXPECT_EQ(programs[1].application.detached.front(), drawings[1].get());
}

} // namespace
} // namespace velloran
