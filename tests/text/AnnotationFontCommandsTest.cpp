// The font commands on a path's annotation with the text system in place, reached as the menus
// reach them (through the path): Copy Font keeps the font of one annotation, Paste Font gives
// another only its family, and the weight steps walk the family's styles, each an undoable step.
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "text/attributes/TextFontManager.h"

#include <QFont>
#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Each test builds this fixture for a document of its own, puts annotated paths on the front
// layer, runs a font command on a path inside step(), and reads the result from the annotation's
// first text run. The copied font is one value for the whole process, so it is emptied both when a
// fixture is made and when it goes; otherwise one test could paste what another copied. Grouping
// by event is off, which leaves step() to mark where each undoable step begins and ends, so that
// one undo() takes back one command.
struct AnnoFontFixture {
    AnnoFontFixture()
    {
        installAnnotationTextLayout();
        document->undoManager().setGroupsByEvent(false);
        setCopiedTextFont(std::nullopt);
    }
    ~AnnoFontFixture() { setCopiedTextFont(std::nullopt); }
    std::shared_ptr<CLVBezier> annotatedPath(const QFont &font)
    {
        auto path = std::make_shared<CLVBezier>();
        path->bezPath().moveTo({0, 0});
        path->bezPath().lineTo({300, 0});
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = font;
        auto annotation = std::make_unique<CLVAnnotation>();
        // The single run spans characters 0 to 5, all of "along"; a text of another length needs
        // its run changed with it.
        annotation->setAnnotateText(AttributedText{QStringLiteral("along"), {{0, 5, attributes}}});
        annotation->setAnnotationShowMode(kAnnotationShowShow);
        path->setAnnotation(std::move(annotation));
        document->layers().front()->insertGraphic(path, kNotFound);
        return path;
    }
    template <typename Step>
    void step(Step run)
    {
        document->undoManager().beginUndoGrouping();
        run();
        document->undoManager().endUndoGrouping();
    }
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
};

QFont annoFont(const char *family, double size, QFont::Weight weight = QFont::Normal)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(size);
    font.setWeight(weight);
    return font;
}

QFont annoFontOf(CLVBezier &path)
{
    // Nothing is checked on the way: the path must have an annotation whose first run carries a
    // font, as annotatedPath() makes it.
    return *path.annotation()->annotateText()->runs.front().attributes->font;
}

TEST(AnnotationFontCommands, pasteFontGivesTheCopiedFamilyOnlyAndUndoes)
{
    AnnoFontFixture fixture;
    const auto source = fixture.annotatedPath(annoFont("DejaVu Serif", 24, QFont::Bold));
    const auto target = fixture.annotatedPath(annoFont("DejaVu Sans", 12));
    source->copeeFontTextFontAction(nullptr);
    ASSERT_TRUE(copiedTextFont());
    // The copy holds the full 24 point font, so the size of 12 after the paste shows that the
    // paste left the size out, not the copy.
    EXPECT_EQ(copiedTextFont()->pointSizeF(), 24);

    fixture.step([&] { target->pasteFontTextFontAction(nullptr); });
    const QFont pasted = annoFontOf(*target);
    EXPECT_EQ(pasted.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(pasted.pointSizeF(), 12);
    EXPECT_FALSE(pasted.bold());
    fixture.document->undoManager().undo();
    EXPECT_EQ(annoFontOf(*target).family(), QStringLiteral("DejaVu Sans"));

    // Nothing copied: Paste Font changes nothing and records nothing.
    setCopiedTextFont(std::nullopt);
    const auto untouched = fixture.annotatedPath(annoFont("DejaVu Sans", 12));
    // The history is emptied first, so only the paste itself could make canUndo() true; the empty
    // group around it must not count as a step.
    fixture.document->undoManager().removeAllActions();
    fixture.step([&] { untouched->pasteFontTextFontAction(nullptr); });
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

TEST(AnnotationFontCommands, weightStepsWalkTheFamilysStylesAndStopAtItsEnds)
{
    AnnoFontFixture fixture;
    const auto path = fixture.annotatedPath(annoFont("DejaVu Sans", 12));
    QObject heavier;
    // The command takes its direction from the sender's integerValue property: 1 steps to a
    // heavier style, 0 to a lighter one.
    heavier.setProperty("integerValue", 1);
    QObject lighter;
    lighter.setProperty("integerValue", 0);
    // Weights are compared with this starting value and not with fixed numbers, so the test
    // depends only on their order.
    const int regular = weightOfFont(annoFontOf(*path));

    fixture.step([&] { path->changeTextWeight(&heavier); });
    EXPECT_GT(weightOfFont(annoFontOf(*path)), regular);
    EXPECT_EQ(annoFontOf(*path).family(), QStringLiteral("DejaVu Sans"));
    fixture.document->undoManager().undo();
    EXPECT_EQ(weightOfFont(annoFontOf(*path)), regular);

    // Lighter until the lightest style: past it nothing changes and nothing is recorded.
    for (int i = 0; i < 6; ++i)
        fixture.step([&] { path->changeTextWeight(&lighter); });
    // The family needs an installed style lighter than the regular one, or the first comparison
    // below fails.
    const int lightest = weightOfFont(annoFontOf(*path));
    EXPECT_LT(lightest, regular);
    // The steps that did reach a lighter style are still undoable here, so they are cleared before
    // the step that must record nothing.
    fixture.document->undoManager().removeAllActions();
    fixture.step([&] { path->changeTextWeight(&lighter); });
    EXPECT_EQ(weightOfFont(annoFontOf(*path)), lightest);
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
}

} // namespace
} // namespace velloran
