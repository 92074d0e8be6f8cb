// Edit > Paste Special in a drawing window made as the application makes it: each attribute on
// the clipboard, under its own kind or in a copied graphic, goes onto the selection through its
// palette as one step named after the menu; a kind that does not read changes nothing; Paste
// Attributes applies every offered kind as one step; kinds whose palette the program lacks stay
// disabled.
#include "DocumentWindowFixture.h"

#include "canvas/clipboard/CanvasClipboardCommands.h"
#include "canvas/context/CanvasContext.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasBeep.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/TextFontManager.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/menus/repeat/RepeatEnablingAnswers.h"
#include "ui/window/CanvasCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <array>
#include <functional>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds a style with its fill on and a black line on. The two fixture rectangles differ in the
// fill colour passed here, so a test can tell whose style a graphic carries from fillColor()
// alone.
std::shared_ptr<const CLVGraphicStyle> pasteSpecialFilledStyle(const Color &fill)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(fill);
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(0, 0, 0));
    return std::make_shared<const CLVGraphicStyle>(style);
}

// The count of 2 matches the two lengths in the pattern. The on length comes first, and that is
// the entry the dashes checks compare, so (9, 3) is recognised by its 9.
std::shared_ptr<const CLVDashPattern> pasteSpecialDashes(double on, double off)
{
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    dashes.setPatternDash({on, off});
    dashes.setCountDash(2);
    return std::make_shared<const CLVDashPattern>(dashes);
}

// The drop of 7 is a marker: a check that finds it knows this very shadow arrived and not just
// some shadow that was switched on.
std::shared_ptr<const CLVShadow> pasteSpecialShadow()
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowDrop(7);
    return std::make_shared<const CLVShadow>(shadow);
}

// Encodes an attribute's property list as binary plist bytes, the form in which these tests place
// a kind on the clipboard.
QByteArray pasteSpecialPlist(const PlistValue &value)
{
    return plistToData(value, PlistFormat::Binary);
}

// Translates the pasteboard type to its MIME name before storing, so the bytes sit under the same
// name that nativeCopyOf() looks up. Storing a kind adds it beside the formats already in the
// data.
void pasteSpecialPut(QMimeData &data, const char *type, const QByteArray &bytes)
{
    data.setData(mimeTypeForPasteboardType(QString::fromLatin1(type)), bytes);
}

// Stands in for the view's repeat host and records each offer instead of acting on it. An entry
// holds the action at index 0, the enabler at 1 and the menu name at 2.
struct PasteSpecialRepeats : CanvasRepeatHost {
    void offerCommandRepeat(const QString &action, const QString &enabler, const QString &menuName) override
    {
        offers.push_back({action, enabler, menuName});
    }
    std::vector<std::array<QString, 3>> offers;
};

// A drawing with a red source and a blue target. A test fills the clipboard, selects the target,
// performs a command and looks at the target and the undo stack. The clipboard step has to come
// before the selection step, because copying a graphic changes the selection.
struct PasteSpecialWindow : DocumentWindowFixture {
    PasteSpecialWindow()
    {
        source = addStyledRectangle({{100, 100}, {60, 40}}, pasteSpecialFilledStyle(Color::srgb(1, 0, 0)));
        target = addStyledRectangle({{300, 100}, {60, 40}}, pasteSpecialFilledStyle(Color::srgb(0, 0, 1)));
        // Empties the undo stack after the setup, so that a later canUndo() speaks of what the
        // test did and not of the two rectangles.
        document->undoManager().removeAllActions();
    }
    // The clipboard and the shared panels outlive this fixture, so what a test left in them would
    // reach the next one. This body runs before the base fixture is destroyed, so the panels let
    // go while the document still exists.
    ~PasteSpecialWindow()
    {
        QGuiApplication::clipboard()->clear();
        // The list type is spelled out because the six controllers have different classes; a bare
        // braced list could not settle on one pointer type.
        for (CLVPanel *panel : std::initializer_list<CLVPanel *>{
                 &CLVStylePanel::sharedPanelController(), &CLVDashesPanel::sharedPanelController(),
                 &CLVShadowPanel::sharedPanelController(), &CLVHatchPanel::sharedPanelController(),
                 &CLVGradientFillPanel::sharedPanelController(), &CLVDimensionPanel::sharedPanelController()})
            panel->setInspectingDocument(nullptr);
    }
    // The clipboard as a copy of the graphic leaves it, keeping only the native copy.
    [[nodiscard]] QMimeData *nativeCopyOf(const std::shared_ptr<CLVGraphic> &graphic)
    {
        // The copy goes through the selection, so the copied graphic stays selected and the
        // clipboard is overwritten. Callers put the returned data on the clipboard and select the
        // target again afterwards.
        view->selection().clearSelection();
        view->selection().selectGraphic(graphic);
        copyAction(*view);
        // A separate object is needed because the clipboard owns its own data. The caller owns
        // this one until QClipboard::setMimeData() takes it over.
        auto *data = new QMimeData;
        // Carrying over just these two types drops the attribute kinds that a copy may also write
        // under their own types. A paste from this data has to find the attribute inside the
        // copied graphic.
        for (const char *type : {kCopyPasteboardType, kCopyJSONPasteboardType}) {
            const QString mime = mimeTypeForPasteboardType(QString::fromLatin1(type));
            // A type the copy did not write is skipped, so the result holds none, one or both of
            // the native forms.
            if (const QMimeData *copied = QGuiApplication::clipboard()->mimeData(); copied && copied->hasFormat(mime))
                data->setData(mime, copied->data(mime));
        }
        return data;
    }
    CanvasCommands &table() { return *window->canvasCommands(); }
    void selectTarget()
    {
        view->selection().clearSelection();
        view->selection().selectGraphic(target);
    }
    // As the menu sends it: one event, one undo step.
    void perform(const char *action)
    {
        // A failed assertion leaves perform() but not the calling test, which then goes on with
        // nothing performed.
        ASSERT_TRUE(table().respondsToAction(QString::fromLatin1(action))) << action;
        table().performAction(QString::fromLatin1(action), nullptr);
        // No event loop turns between two calls here, so the undo group is closed by hand. Each
        // perform() then ends its own step, and the next undo() takes back that command and not an
        // earlier one with it.
        document->undoManager().closeEventGroup();
    }
    UndoManager &undo() { return document->undoManager(); }

    std::shared_ptr<CLVRectangle> source;
    std::shared_ptr<CLVRectangle> target;
};

TEST(CanvasPasteSpecial, eachKindGoesOntoTheSelectionThroughItsPaletteAsOneNamedStep)
{
    // One case: how to fill the clipboard, which command to send, the undo name expected and a
    // test of the target. The predicate must hold after the paste and fail again after the undo,
    // so it has to look at something the untouched blue target lacks.
    struct Row {
        const char *name;
        std::function<QMimeData *(PasteSpecialWindow &)> clipboard;
        const char *action;
        const char *stepName;
        std::function<bool(const CLVRectangle &)> applied;
    };
    // The target starts blue, so red can have come from nothing but the paste.
    const auto redFill = [](const CLVRectangle &r) { return r.graphicStyle()->fillColor() == Color::srgb(1, 0, 0); };
    // Makes a predicate for a given on length. The empty check comes before front(), which is
    // undefined on an empty vector.
    const auto dashedBy = [](double on) {
        return [on](const CLVRectangle &r) {
            return r.dashPattern() && r.dashPattern()->dash() && !r.dashPattern()->patternDash().empty() &&
                   r.dashPattern()->patternDash().front() == on;
        };
    };
    const Row rows[] = {
        {"style kind",
         [](PasteSpecialWindow &) {
             // Allocated without a parent because the clipboard takes ownership when the loop
             // hands it over.
             auto *data = new QMimeData;
             pasteSpecialPut(*data, kGraphicStylePasteboardType,
                             pasteSpecialPlist(pasteSpecialFilledStyle(Color::srgb(1, 0, 0))->immutablePropertyList()));
             return data;
         },
         "pasteSpecialStyle:", "Paste Special : Paste Style", redFill},
        {"style of a copied graphic without the kind",
         [](PasteSpecialWindow &w) { return w.nativeCopyOf(w.source); }, "pasteSpecialStyle:",
         "Paste Special : Paste Style", redFill},
        {"style of a copied text area",
         [](PasteSpecialWindow &w) {
             // The text area gets explicit bounds marked as valid and a red style of its own. The
             // target can turn red here just by the style being read out of a copied graphic that
             // is not a path.
             auto text = std::make_shared<CLVTextArea>();
             text->setHiddenBounds({500, 100, 80, 30});
             text->setHiddenBoundsValid(true);
             text->setCLVContentsWithString(QStringLiteral("label"));
             text->setGraphicStyle(pasteSpecialFilledStyle(Color::srgb(1, 0, 0)));
             w.document->addGraphic(text);
             return w.nativeCopyOf(text);
         },
         "pasteSpecialStyle:", "Paste Special : Paste Style", redFill},
        {"dashes kind beats the copied graphic's dashes",
         [](PasteSpecialWindow &w) {
             // The clipboard offers two answers: the copied rectangle has dashes of 2 on, 2 off
             // and the separate kind has 9 on, 3 off. The predicate asks for 9, so falling back to
             // the graphic would fail the row.
             w.source->setDashPattern(pasteSpecialDashes(2, 2));
             QMimeData *data = w.nativeCopyOf(w.source);
             pasteSpecialPut(*data, kDashesPasteboardType, pasteSpecialPlist(pasteSpecialDashes(9, 3)->immutablePropertyList()));
             return data;
         },
         "pasteSpecialDashes:", "Paste Special : Paste Dashes", dashedBy(9)},
        {"shadow kind",
         [](PasteSpecialWindow &) {
             auto *data = new QMimeData;
             pasteSpecialPut(*data, kShadowPasteboardType, pasteSpecialPlist(pasteSpecialShadow()->immutablePropertyList()));
             return data;
         },
         "pasteSpecialShadow:", "Paste Special : Paste Shadow",
         [](const CLVRectangle &r) { return r.shadowIsOn() && r.graphicShadow()->shadowDrop() == 7; }},
        {"hatch kind",
         [](PasteSpecialWindow &) {
             // Starts from a copy of the shared default, so the remaining hatch settings are
             // filled in, and then switches it on, which is what the predicate reads.
             CLVMutableHatch hatch(*CLVHatch::sharedDefaultDefault());
             hatch.setOnHatch(true);
             auto *data = new QMimeData;
             pasteSpecialPut(*data, kHatchPasteboardType, pasteSpecialPlist(hatch.propertyListRepresentation()));
             return data;
         },
         "pasteSpecialHatch:", "Paste Special : Paste Hatch", [](const CLVRectangle &r) { return r.hatchIsOn(); }},
        {"gradient kind",
         [](PasteSpecialWindow &) {
             // Giving the gradient a type is enough for the predicate, which asks whether the
             // pasted fill counts as on.
             CLVMutableGradientFill gradient;
             gradient.setGradientFillType(GradientFillType::Vertical);
             auto *data = new QMimeData;
             pasteSpecialPut(*data, kGradientFillPasteboardType,
                             pasteSpecialPlist(std::make_shared<const CLVGradientFill>(gradient)->immutablePropertyList()));
             return data;
         },
         "pasteSpecialShade:", "Paste Special : Paste Gradient Fill",
         [](const CLVRectangle &r) { return r.gradientFill() && r.gradientFill()->gradientFillIsOn(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new window for each row keeps the selection, the undo stack and the target's
        // attributes of one case out of the next.
        PasteSpecialWindow drawing;
        // This runs before selectTarget() because several rows select and copy another graphic
        // while they build their data.
        QGuiApplication::clipboard()->setMimeData(row.clipboard(drawing));
        drawing.selectTarget();
        // Keeps the pointer to the style object. The comparison after the undo is by pointer, so
        // the undo must bring back that same object and not an equal one.
        const auto styleBefore = drawing.target->graphicStyle();
        // A failure here ends the whole test, so later rows are not tried.
        ASSERT_TRUE(drawing.table().commandEnabled(QString::fromLatin1(row.action)));
        drawing.perform(row.action);
        EXPECT_TRUE(row.applied(*drawing.target));
        EXPECT_EQ(drawing.undo().undoActionName(), QString::fromLatin1(row.stepName));
        // The paste changed the selected graphic in place: the selection still holds one graphic.
        EXPECT_EQ(drawing.view->selection().selectedGraphics().size(), 1u);
        ASSERT_TRUE(drawing.undo().undo());
        EXPECT_FALSE(row.applied(*drawing.target)) << "one undo takes the paste back";
        // Checked for the rows that paste dashes, shadow, hatch or gradient as well, where the
        // style must come through paste and undo as the same object.
        EXPECT_EQ(drawing.target->graphicStyle(), styleBefore);
    }
}

TEST(CanvasPasteSpecial, aKindThatDoesNotReadChangesNothingAndLeavesTheCopiedGraphicUnread)
{
    PasteSpecialWindow drawing;
    // The copied red rectangle stays on the clipboard beside the broken style. If the paste fell
    // back to it, the target would turn red and the comparison below would fail.
    QMimeData *data = drawing.nativeCopyOf(drawing.source);
    pasteSpecialPut(*data, kGraphicStylePasteboardType, QByteArrayLiteral("not a property list"));
    QGuiApplication::clipboard()->setMimeData(data);
    drawing.selectTarget();
    const auto before = drawing.target->graphicStyle();
    drawing.perform("pasteSpecialStyle:");
    EXPECT_EQ(drawing.target->graphicStyle(), before);
    // Not even an empty step may be left behind, since the user would find an Undo that does
    // nothing.
    EXPECT_FALSE(drawing.undo().canUndo());

    // A shadow is taken only from a copied path: a copied text area gives none.
    auto text = std::make_shared<CLVTextArea>();
    text->setHiddenBounds({500, 100, 80, 30});
    text->setHiddenBoundsValid(true);
    text->setCLVContentsWithString(QStringLiteral("label"));
    // Setting up the text is not part of what is tested, so it is kept off the undo stack.
    drawing.document->undoManager().disableUndoRegistration();
    drawing.document->addGraphic(text);
    // The text's shadow is on, so a target left without one shows that the source's class decided
    // and not a missing shadow.
    text->setGraphicShadow(pasteSpecialShadow());
    drawing.document->undoManager().enableUndoRegistration();
    QGuiApplication::clipboard()->setMimeData(drawing.nativeCopyOf(text));
    drawing.selectTarget();
    drawing.perform("pasteSpecialShadow:");
    EXPECT_FALSE(drawing.target->shadowIsOn());
}

TEST(CanvasPasteSpecial, pasteDimensionGivesTheSelectedDimensionsTheCopiedSettingsKeepingTheirText)
{
    PasteSpecialWindow drawing;
    // Adds a horizontal line from x = 100 to x = 300 that carries a dimension with its own text
    // and units. Two such lines at different heights serve as the source and the receiver.
    const auto dimensionedLine = [&drawing](double y, const QString &text, std::int32_t units) {
        auto path = std::make_shared<CLVBezier>();
        BezierPath line;
        line.moveTo({100, y});
        line.lineTo({300, y});
        path->setBezPath(line);
        // Each line starts from the default dimension, so they differ just in what is set here and
        // below. The graphic takes over ownership when the annotation is moved into it.
        auto dimension = std::make_unique<CLVDimensionAnnotation>(CLVDimensionAnnotation::makeDefaultDefault());
        dimension->setAnnotateText(AttributedText{text, {}});
        dimension->setDimensionUnits(units);
        path->setAnnotation(std::move(dimension));
        // With registration off while the line is added, the first undo further down meets the
        // paste.
        drawing.document->undoManager().disableUndoRegistration();
        drawing.document->addGraphic(path);
        drawing.document->undoManager().enableUndoRegistration();
        return path;
    };
    const auto copied = dimensionedLine(300, QStringLiteral("4.5"), kDimensionUnitsFullUnits);
    // A second setting besides the units, given to the copied line alone, so the test sees more
    // than one field arrive.
    copied->annotation()->asDimensionAnnotation()->setDimensionVoid(9);
    const auto pasted = dimensionedLine(400, QStringLiteral("about 7"), kDimensionUnitsNothing);
    // Edit > Copy writes the dimension under its own type.
    drawing.view->selection().clearSelection();
    drawing.view->selection().selectGraphic(copied);
    copyAction(*drawing.view);
    // The clipboard is used exactly as the copy left it. Data from nativeCopyOf() would not do,
    // because it drops the separate dimension kind.
    const QMimeData *copy = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copy && copy->hasFormat(mimeTypeForPasteboardType(QString::fromLatin1(kDimensionPasteboardType))));
    drawing.view->selection().clearSelection();
    drawing.view->selection().selectGraphic(pasted);
    ASSERT_TRUE(drawing.table().commandEnabled(QStringLiteral("pasteSpecialDimension:")));
    drawing.perform("pasteSpecialDimension:");
    // Fetched from the graphic after the paste rather than kept from before, since a paste may put
    // a new annotation in place of the old one.
    const CLVDimensionAnnotation *dimension = pasted->annotation()->asDimensionAnnotation();
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->dimensionUnits(), kDimensionUnitsFullUnits);
    EXPECT_EQ(dimension->dimensionVoid(), 9);
    // The copied dimension says "4.5", so finding "about 7" proves the text was left out while the
    // units and the void came across.
    EXPECT_EQ(dimension->annotateText()->text, QStringLiteral("about 7")) << "its own text stays";
    EXPECT_EQ(drawing.undo().undoActionName(), QStringLiteral("Paste Special : Paste Dimension"));
    ASSERT_TRUE(drawing.undo().undo());
    // Goes through the graphic again instead of using the pointer above, which the undo may have
    // left behind.
    EXPECT_EQ(pasted->annotation()->asDimensionAnnotation()->dimensionUnits(), kDimensionUnitsNothing);

    // A plain rectangle selected: nothing to paste onto.
    drawing.selectTarget();
    // The dimension is still on the clipboard, so it is the selection alone that disables the
    // command here.
    EXPECT_FALSE(drawing.table().commandEnabled(QStringLiteral("pasteSpecialDimension:")));
}

TEST(CanvasPasteSpecial, pasteAttributesAppliesEveryOfferedKindInOrderAsOneStep)
{
    PasteSpecialWindow drawing;
    auto *data = new QMimeData;
    // The shadow is put in first although it is applied last, so the step name checked below
    // cannot come from following the order of these calls.
    pasteSpecialPut(*data, kShadowPasteboardType, pasteSpecialPlist(pasteSpecialShadow()->immutablePropertyList()));
    pasteSpecialPut(*data, kGraphicStylePasteboardType,
                    pasteSpecialPlist(pasteSpecialFilledStyle(Color::srgb(1, 0, 0))->immutablePropertyList()));
    pasteSpecialPut(*data, kDashesPasteboardType, pasteSpecialPlist(pasteSpecialDashes(5, 1)->immutablePropertyList()));
    QGuiApplication::clipboard()->setMimeData(data);
    // A second receiver in green. Neither it nor the blue target is red beforehand, so both must
    // have been reached.
    auto other = drawing.addStyledRectangle({{300, 300}, {60, 40}}, pasteSpecialFilledStyle(Color::srgb(0, 1, 0)));
    drawing.view->selection().selectGraphics({drawing.target, other});
    ASSERT_TRUE(drawing.table().commandEnabled(QStringLiteral("pasteSpecialAll:")));
    drawing.perform("pasteSpecialAll:");
    for (const auto &rectangle : {drawing.target, other}) {
        EXPECT_EQ(rectangle->graphicStyle()->fillColor(), Color::srgb(1, 0, 0));
        EXPECT_TRUE(rectangle->dashPattern() && rectangle->dashPattern()->dash());
        EXPECT_TRUE(rectangle->shadowIsOn());
    }
    // Style, dashes, ..., shadow: the shadow came last and names the step.
    EXPECT_EQ(drawing.undo().undoActionName(), QStringLiteral("Paste Special : Paste Shadow"));
    // One undo has to take back three kinds on two graphics.
    ASSERT_TRUE(drawing.undo().undo());
    EXPECT_FALSE(drawing.undo().canUndo()) << "one step";
    for (const auto &rectangle : {drawing.target, other}) {
        // The target is blue again and the other green; comparing with the pasted red covers both
        // in one line.
        EXPECT_NE(rectangle->graphicStyle()->fillColor(), Color::srgb(1, 0, 0));
        EXPECT_FALSE(rectangle->dashPattern() && rectangle->dashPattern()->dash());
        EXPECT_FALSE(rectangle->shadowIsOn());
    }
}

TEST(CanvasPasteSpecial, itemsAreEnabledOnlyWithTheirKindASelectionThatTakesItAndAPalette)
{
    PasteSpecialWindow drawing;
    auto *data = new QMimeData;
    CLVArrow arrow;
    // These kinds are on the clipboard to test enabling, which here depends on a kind being
    // offered and not on its contents. Empty dictionaries are enough for several of them.
    pasteSpecialPut(*data, kArrowPasteboardType, pasteSpecialPlist(PlistValue(arrow.immutablePropertyList())));
    pasteSpecialPut(*data, kBrushPasteboardType, pasteSpecialPlist(PlistValue(PlistArray{})));
    pasteSpecialPut(*data, kCrossOverPasteboardType, pasteSpecialPlist(PlistValue(PlistDictionary{})));
    pasteSpecialPut(*data, kAnnotationPasteboardType, pasteSpecialPlist(PlistValue(PlistDictionary{})));
    // The dimension kind is offered too, so when its command is disabled below, the cause is the
    // selected rectangle and not a missing kind.
    pasteSpecialPut(*data, kDimensionPasteboardType, pasteSpecialPlist(PlistValue(PlistDictionary{})));
    pasteSpecialPut(*data, kTransformPasteboardType, pasteSpecialPlist(PlistValue(PlistDictionary{})));
    pasteSpecialPut(*data, kGraphicStylePasteboardType,
                    pasteSpecialPlist(pasteSpecialFilledStyle(Color::srgb(1, 0, 0))->immutablePropertyList()));
    QGuiApplication::clipboard()->setMimeData(data);

    // The clipboard is already full at this point, so the disabled style command can be blamed on
    // the empty selection.
    drawing.view->selection().clearSelection();
    EXPECT_FALSE(drawing.table().commandEnabled(QStringLiteral("pasteSpecialStyle:"))) << "nothing selected";
    drawing.selectTarget();
    EXPECT_TRUE(drawing.table().commandEnabled(QStringLiteral("pasteSpecialStyle:")));
    EXPECT_FALSE(drawing.table().commandEnabled(QStringLiteral("pasteSpecialShadow:"))) << "no shadow offered";
    for (const char *withPalette : {"pasteSpecialArrows:", "pasteSpecialCrossOver:", "pasteSpecialAnnotation:",
                                    "pasteSpecialTransform:", "pasteSpecialBrush:"})
        EXPECT_TRUE(drawing.table().commandEnabled(QString::fromLatin1(withPalette))) << withPalette;
    // An empty brush array gives no brush to paste; a rectangle takes no dimension.
    drawing.perform("pasteSpecialBrush:");
    EXPECT_FALSE(drawing.table().commandEnabled(QStringLiteral("pasteSpecialDimension:")));
    // Sent although the command is disabled: the table still runs it, so the command itself must
    // cope with a selection that takes no dimension.
    drawing.perform("pasteSpecialDimension:");
    EXPECT_FALSE(drawing.undo().canUndo()) << "neither changes anything";
    // Paste Attributes wants at least two of its kinds: arrows and style are two.
    EXPECT_TRUE(drawing.table().commandEnabled(QStringLiteral("pasteSpecialAll:")));
    // The menu item of the style agrees with the command.
    EXPECT_TRUE(drawing.table().validateItem(QStringLiteral("pasteSpecialStyle:"), 311004));
    // The second argument is the menu item's tag, passed along with the action as the menu would
    // do.
    EXPECT_TRUE(drawing.table().validateItem(QStringLiteral("pasteSpecialArrows:"), 311005));

    // A paste offers itself to Repeat, whose query the enabler answers.
    PasteSpecialRepeats repeats;
    // The recorder is a local, so the view is given the window's command table as its host again
    // right after the one paste, before the recorder goes out of scope.
    drawing.view->setRepeatHost(&repeats);
    drawing.perform("pasteSpecialStyle:");
    drawing.view->setRepeatHost(drawing.window->canvasCommands());
    // One paste makes exactly one offer. The assertion also guards the indexing of offers[0]
    // below.
    ASSERT_EQ(repeats.offers.size(), 1u);
    EXPECT_EQ(repeats.offers[0][0], QStringLiteral("pasteSpecialStyle:"));
    EXPECT_EQ(repeats.offers[0][1], QStringLiteral("pasteSpecialStyleMenuActionEnabled:"));
    EXPECT_EQ(repeats.offers[0][2], QStringLiteral("Paste Special : Paste Style"));
    RepeatEnablingAnswers answers;
    // The enabler is sent like any action, with the answers object in the sender's place. It
    // writes its answer there, and repeatEnablingAnswer() reads it back.
    drawing.table().performAction(repeats.offers[0][1], &answers);
    EXPECT_TRUE(repeatEnablingAnswer(answers));
}

TEST(CanvasPasteSpecial, copyFontTakesTheFirstSelectedTextsFontAndPasteFontPutsItOnEverySelectedText)
{
    PasteSpecialWindow drawing;
    // The copied font is kept outside any window, so it is cleared here and again at the end to
    // keep this test apart from others.
    setCopiedTextFont(std::nullopt);
    int beeps = 0;
    // The replacement counts beeps instead of sounding them. It captures a local by reference, so
    // the previous beeper must be back before this test returns.
    const auto previous = setCanvasBeeper([&beeps] { ++beeps; });
    drawing.selectTarget();
    // The command is disabled without a text, and sending it anyway beeps once and leaves the
    // copied font empty.
    EXPECT_FALSE(drawing.table().commandEnabled(QStringLiteral("copyFont:")));
    drawing.perform("copyFont:");
    EXPECT_EQ(beeps, 1) << "no text selected";
    EXPECT_FALSE(copiedTextFont());

    // Adds a text area in the given family. The text is selected before its font is set, and
    // registration stays off throughout so that neither change becomes an undo step.
    const auto addText = [&drawing](const QString &family, Rect bounds) {
        auto text = std::make_shared<CLVTextArea>();
        text->setHiddenBounds(bounds);
        text->setHiddenBoundsValid(true);
        text->setCLVContentsWithString(QStringLiteral("words"));
        drawing.document->undoManager().disableUndoRegistration();
        drawing.document->addGraphic(text);
        drawing.view->selection().selectGraphic(text);
        text->setSelectionFontFamily(family);
        drawing.document->undoManager().enableUndoRegistration();
        return text;
    };
    drawing.view->selection().clearSelection();
    const auto serif = addText(QStringLiteral("DejaVu Serif"), {100, 300, 120, 40});
    // Clearing between the two calls keeps the serif text out of the selection while the second
    // text is added and given its font.
    drawing.view->selection().clearSelection();
    const auto sans = addText(QStringLiteral("DejaVu Sans"), {300, 300, 120, 40});
    drawing.view->selection().clearSelection();
    drawing.view->selection().selectGraphics({serif});
    drawing.perform("copyFont:");
    ASSERT_TRUE(copiedTextFont());
    // Compared with the family the text itself reports rather than with the literal asked for
    // above.
    EXPECT_EQ(copiedTextFont()->family(), serif->selectionFont()->family());
    EXPECT_FALSE(drawing.undo().canUndo()) << "copying changes nothing";

    drawing.view->selection().clearSelection();
    // The rectangle is selected along with the text to show that a graphic without text neither
    // disables the command nor stops it.
    drawing.view->selection().selectGraphics({sans, drawing.target});
    ASSERT_TRUE(drawing.table().commandEnabled(QStringLiteral("pasteFont:")));
    drawing.perform("pasteFont:");
    EXPECT_EQ(sans->selectionFont()->family(), serif->selectionFont()->family());
    // This command's step name has no "Paste Special : " prefix, unlike the steps of the other
    // pastes.
    EXPECT_EQ(drawing.undo().undoActionName(), QStringLiteral("Paste Font"));
    ASSERT_TRUE(drawing.undo().undo());
    EXPECT_NE(sans->selectionFont()->family(), serif->selectionFont()->family());
    setCanvasBeeper(previous);
    setCopiedTextFont(std::nullopt);
}

} // namespace
} // namespace velloran::test
