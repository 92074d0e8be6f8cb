// The annotation palette: one path gets the whole edited annotation, several only the changed
// setting; widths below 30 points; control characters refused; emptying the text hides it and
// typing shows it; enabling by format; "Shadow Only" only with a shadow; the default annotation
// edited with nothing selected.
#include "ui/palettes/annotate/CLVAnnotatePanel.h"

#include "attributes/CLVShadow.h"
#include "model/page/PaperCatalogue.h"
#include "model/path/CLVBezier.h"
#include "platform/UserDefaults.h"
#include "support/widgets/PanelServicesFakes.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/SharedFontPanel.h"

#include "GraphicPanelTestDrawing.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontDialog>
#include <QToolButton>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Drives the annotation palette through its action methods and reads the results from the selected
// paths' annotations, or from the user default when nothing is selected. Paths are put straight
// into the test document, selected, and then edited inside userStep, which groups an edit so that
// one undo reverts it. Tests that look at the controls or type text call syncPanel first, so that
// the palette shows the selected annotation. The text built here has one run of default attributes
// over its full length, so a run with other attributes stands out.
AttributedText annoPanelPlain(const QString &text)
{
    return {text, {{0, text.size(), std::make_shared<const TextRunAttributes>()}}};
}

// The drawing base supplies the document, selection, undo and sync manager; this class adds a live
// palette and a way to make annotated paths.
class AnnotatePanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        // Units and defaults are settled before the palette is built, so it starts from known
        // values. Both the stored value and the default annotation are cleared, or an annotation
        // edited in an earlier test could be the starting point.
        setUsesMetricSystem(false);
        UserDefaults::standard().removeValue(QString::fromLatin1(kAnnotationDefaultsKey));
        setUserDefault<CLVAnnotation>(nullptr);
        palette = std::make_unique<CLVAnnotatePanel>(test::countingBeeps(beeps));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        // The palette goes first, so it is no longer there to react when the units and the default
        // change under it. Clearing the default again keeps the edit of the last test from
        // reaching others.
        palette.reset();
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVAnnotation>(nullptr);
    }
    // The show mode follows the text, as the palette itself keeps it: empty text is hidden, other
    // text is shown. Tests that need another pairing replace the annotation afterwards.
    std::shared_ptr<CLVBezier> addAnnotatedPath(const QString &text, std::int32_t format, double width)
    {
        auto path = std::make_shared<CLVBezier>();
        path->bezPath().moveTo({0, 0});
        path->bezPath().lineTo({200, 0});
        auto annotation = std::make_unique<CLVAnnotation>();
        annotation->setAnnotateText(annoPanelPlain(text));
        annotation->setAnnotationShowMode(text.isEmpty() ? kAnnotationShowHide : kAnnotationShowShow);
        annotation->setAnnotationFormat(format);
        annotation->setAnnotateWidth(width);
        path->setAnnotation(std::move(annotation));
        document->layers().front()->insertGraphic(path, kNotFound);
        return path;
    }
    void chooseFormat(const char *name)
    {
        userStep([&] { palette->annotationFormatPopupAction(QString::fromLatin1(name)); });
    }

    int beeps = 0;
    std::unique_ptr<CLVAnnotatePanel> palette;
};

TEST_F(AnnotatePanelTest, onePathTakesTheWholeEditedCopyAndSeveralOnlyTheChangedSetting)
{
    const auto first = addAnnotatedPath(QStringLiteral("One"), kAnnotationFormatTextBox, 80);
    const auto second = addAnnotatedPath(QStringLiteral("Two"), kAnnotationFormatTextBox, 120);
    select({first});
    // The fields and sliders show the palette's units.
    userStep([&] { palette->annotateShiftAction(palette->scaleToTargetUnits(4)); });
    EXPECT_NEAR(first->annotation()->annotateShift(), 4, 1e-9);
    EXPECT_EQ(first->annotation()->annotateWidth(), 80);

    // The two paths now differ in text, width and shift. Copying the whole annotation of the first
    // would give the second "One", 80 and 4 in place of "Two", 120 and 0.
    select({first, second});
    chooseFormat("Contour");
    EXPECT_EQ(first->annotation()->annotationFormat(), kAnnotationFormatContour);
    EXPECT_EQ(second->annotation()->annotationFormat(), kAnnotationFormatContour);
    // Each keeps its own other settings.
    EXPECT_EQ(second->annotation()->annotateText()->text, QStringLiteral("Two"));
    EXPECT_EQ(second->annotation()->annotateWidth(), 120);
    EXPECT_EQ(second->annotation()->annotateShift(), 0);
    EXPECT_NEAR(first->annotation()->annotateShift(), 4, 1e-9);

    // One undo takes the step back on both.
    undo().undo();
    // Both formats return after a single undo, so the change to several paths has to be one step
    // and not one for each path.
    EXPECT_EQ(first->annotation()->annotationFormat(), kAnnotationFormatTextBox);
    EXPECT_EQ(second->annotation()->annotationFormat(), kAnnotationFormatTextBox);
}

TEST_F(AnnotatePanelTest, aWidthBelowThirtyPointsIsAppliedAsThirty)
{
    const auto path = addAnnotatedPath(QStringLiteral("W"), kAnnotationFormatTextBox, 80);
    select({path});
    // The value passed stands for 12 points. The result equals the minimum exactly, with no
    // tolerance, because the limit replaces the converted number.
    userStep([&] { palette->annotateWidthAction(palette->scaleToTargetUnits(12)); });
    EXPECT_EQ(path->annotation()->annotateWidth(), kAnnotateMinimumWidth);
}

TEST_F(AnnotatePanelTest, typingShowsEmptyingHidesAndControlCharactersBeep)
{
    // An empty text starts out hidden, so the change to shown below has to come from the typing.
    const auto path = addAnnotatedPath(QString(), kAnnotationFormatTextBox, 80);
    select({path});
    palette->syncPanel();
    userStep([&] { palette->textDidChange(QStringLiteral("Hi")); });
    EXPECT_EQ(path->annotation()->annotateText()->text, QStringLiteral("Hi"));
    EXPECT_EQ(path->annotation()->annotationShowMode(), kAnnotationShowShow);

    userStep([&] { palette->textDidChange(QStringLiteral("H\ti")); });
    // Dropping just the tab would also leave "Hi", so the beep is what shows that the edit was
    // refused. The count must stay at one for one refused edit.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(path->annotation()->annotateText()->text, QStringLiteral("Hi"));

    // Empty text is a valid edit, unlike the tab. It changes the show mode and leaves the
    // annotation in place.
    userStep([&] { palette->textDidChange(QString()); });
    EXPECT_EQ(path->annotation()->annotationShowMode(), kAnnotationShowHide);
}

TEST_F(AnnotatePanelTest, typedCharactersKeepTheAttributesOfTheTextTheyJoin)
{
    const auto path = addAnnotatedPath(QString(), kAnnotationFormatTextBox, 80);
    auto attributes = std::make_shared<TextRunAttributes>();
    // The value and its flag are set together. A kern of 2.5 differs from the default attributes,
    // so a typed character that fell back to those would be noticed.
    attributes->kern = 2.5;
    attributes->hasKern = true;
    auto annotation = path->annotation()->copyAnnotation();
    annotation->setAnnotateText(AttributedText{QStringLiteral("ab"), {{0, 2, attributes}}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    path->setAnnotation(std::move(annotation));
    select({path});
    palette->syncPanel();
    // The new text differs from "ab" by one character at the end. That character has no run of its
    // own yet and must take the attributes of the "b" before it.
    userStep([&] { palette->textDidChange(QStringLiteral("abc")); });
    const AttributedText &text = *path->annotation()->annotateText();
    ASSERT_EQ(text.text, QStringLiteral("abc"));
    // The runs are checked one by one because either result is right: a single run of three
    // characters, or the old run followed by one for the "c".
    for (const TextRun &run : text.runs)
        EXPECT_EQ(run.attributes->kern, 2.5);
}

TEST_F(AnnotatePanelTest, undoAndRedoOfTypingBringTheTextViewsSelectionBackWithTheText)
{
    const auto path = addAnnotatedPath(QStringLiteral("Hello world"), kAnnotationFormatTextBox, 80);
    select({path});
    palette->syncPanel();
    QTextEdit *view = palette->annotateTextView();
    // Gives the selection as start and length, so (6, 5) is "world" and (11, 0) is a bare cursor
    // after the last character.
    const auto selection = [view] {
        const QTextCursor cursor = view->textCursor();
        return std::pair<int, int>(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    };
    // "world" is selected as the editing begins, and typing replaces it.
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    QFocusEvent focus(QEvent::FocusIn);
    // The event is sent by hand because a window in a test run may never get the real focus. It
    // must come after the selection is set, since that selection is the one undo has to restore.
    QCoreApplication::sendEvent(view, &focus);
    userStep([&] { view->textCursor().insertText(QStringLiteral("there")); });
    ASSERT_EQ(path->annotation()->annotateText()->text, QStringLiteral("Hello there"));

    undo().undo();
    // The view follows the annotation through the sync manager, so its text and selection are read
    // after the flush.
    syncManager().flush();
    EXPECT_EQ(path->annotation()->annotateText()->text, QStringLiteral("Hello world"));
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Hello world"));
    EXPECT_EQ(selection(), std::make_pair(6, 5));

    undo().redo();
    syncManager().flush();
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Hello there"));
    // Redo restores the state after typing: "there" was put in at 6 and is five characters long,
    // so the cursor stands at 11 with nothing selected.
    EXPECT_EQ(selection(), std::make_pair(11, 0));
}

TEST_F(AnnotatePanelTest, theFontsButtonShowsTheFontPanelWhichFollowsTheSelectedCharacters)
{
    const auto path = addAnnotatedPath(QString(), kAnnotationFormatTextBox, 80);
    // The families differ and the size is the same, so the family name alone tells which run the
    // font panel shows.
    const auto runOf = [](const char *family) {
        auto attributes = std::make_shared<TextRunAttributes>();
        QFont font(QString::fromLatin1(family));
        font.setPointSizeF(18);
        attributes->font = font;
        return attributes;
    };
    auto annotation = path->annotation()->copyAnnotation();
    annotation->setAnnotateText(
        AttributedText{QStringLiteral("abcd"), {{0, 2, runOf("DejaVu Serif")}, {2, 2, runOf("DejaVu Sans Mono")}}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    path->setAnnotation(std::move(annotation));
    select({path});
    palette->syncPanel();
    QTextEdit *view = palette->annotateTextView();
    QTextCursor cursor = view->textCursor();
    // Positions 2 to 4 cover "cd", the second run. textCursor returns a copy, so the view changes
    // only when the cursor is set back.
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);

    palette->fontsButton()->click();
    QFontDialog &panel = sharedFontPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.currentFont().family(), QStringLiteral("DejaVu Sans Mono"));
    // Position 0 to 1 lies in the first run. There is no second click and no sync in between, so
    // the open panel has to follow the selection change itself.
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    EXPECT_EQ(panel.currentFont().family(), QStringLiteral("DejaVu Serif"));
    // The panel is shared and does not belong to the palette, so it is hidden here instead of
    // being left open for later tests.
    panel.hide();
}

TEST_F(AnnotatePanelTest, controlsAreEnabledByFormatAndShadowOnlyNeedsAShadow)
{
    const auto path = addAnnotatedPath(QStringLiteral("abc"), kAnnotationFormatTextBox, 80);
    auto annotation = path->annotation()->copyAnnotation();
    // The mode is written straight into the annotation, because the palette does not offer it to a
    // path without a shadow.
    annotation->setAnnotationShowMode(kAnnotationShowShadowOnly);
    path->setAnnotation(std::move(annotation));
    select({path});
    palette->syncPanel();
    EXPECT_TRUE(palette->annotateAngle().field->isEnabled());
    EXPECT_TRUE(palette->annotateWidth().field->isEnabled());
    EXPECT_FALSE(palette->annotateSpacing().field->isEnabled());
    // QComboBox has no query for whether a single item is enabled, so its item model is asked. The
    // lookup relies on the popup's rows being in the order of the show mode values.
    auto *model = qobject_cast<QStandardItemModel *>(palette->showAnnotatePopup()->model());
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->item(kAnnotationShowShadowOnly)->isEnabled());
    // Shown as "Shadow Only" without a shadow: shown again.
    EXPECT_EQ(path->annotation()->annotationShowMode(), kAnnotationShowShow);

    // Contour turns the picture round: angle and width go off and spacing comes on. The sync is
    // needed before the fields show it.
    chooseFormat("Contour");
    palette->syncPanel();
    EXPECT_FALSE(palette->annotateAngle().field->isEnabled());
    EXPECT_FALSE(palette->annotateWidth().field->isEnabled());
    EXPECT_FALSE(palette->annotateSlide().field->isEnabled());
    EXPECT_TRUE(palette->annotateSpacing().field->isEnabled());
}

TEST_F(AnnotatePanelTest, withNothingSelectedTheDefaultAnnotationIsEdited)
{
    select({});
    palette->syncPanel();
    // With an empty selection the action has no path to change and writes to the user default.
    // SetUp cleared that default, so the 40 can only come from this step.
    userStep([&] { palette->annotatePositionAction(40); });
    EXPECT_EQ(CLVAnnotation::userDefaultAnnotation().annotatePosition(), 40);
    // A newly made annotation has to start from the edited default, not just the stored copy show
    // it.
    EXPECT_EQ(CLVAnnotation::makeAnnotation()->annotatePosition(), 40);
}

} // namespace
