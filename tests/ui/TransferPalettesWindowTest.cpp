// A graphic whose transfer rules carry properties only, dropped or pasted on a real drawing
// window: nothing is added; its attributes in scope go onto the graphic under the drop (or the
// selection) through their palettes, as one step named after the kinds that arrived; over empty
// canvas the drag is refused.
#include "DocumentWindowFixture.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "application/CLVCopyPastePref.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "canvas/clipboard/CanvasPasteDispatch.h"
#include "model/graphic/CLVTransfer.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/UndoManager.h"
#include "support/widgets/ViewportDrop.h"
#include "ui/palettes/annotate/CLVAnnotatePanel.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/crossover/CLVCrossOverPanel.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/window/TransferPalettes.h"

#include <QMimeData>

#include <functional>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Builds the sources as well as the paths that receive them. Targets are blue and sources green,
// so the green component tells whether a fill colour has travelled.
std::shared_ptr<CLVBezier> transferWindowPath(const Rect &rect, const Color &fill, bool shadowOn)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath outline;
    outline.appendRect(rect);
    path->setBezPath(outline);
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(fill);
    // The same width on source and target would hide a transferred width, so the tests that care
    // about it give their source another one and look for 3 on the target.
    style.setLineWidth(3);
    // The cast picks the copy from the constant base type, so the path ends up holding a plain
    // shared style and not the mutable one that is edited here.
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    CLVMutableShadow shadow;
    shadow.setShadowOn(shadowOn);
    // The shadow is rebuilt from its property list, which gives the path a constant object of its
    // own. It is set even when switched off, so both cases take the same way.
    path->setGraphicShadow(std::make_shared<const CLVShadow>(shadow.propertyListRepresentation()));
    // Comes last, so that no bounds worked out before the outline, line width and shadow were in
    // place remain in use.
    path->invalidateBounds();
    return path;
}

// The palettes that take transfers, made before the window whose canvas is handed them.
struct TransferTakingPalettes {
    TransferPalettes palettes;
    // The returned services carry a bare pointer to the palettes member, so this object has to
    // outlive the canvas that receives them.
    [[nodiscard]] CanvasServices services()
    {
        CanvasServices services;
        services.transferProperties = &palettes;
        return services;
    }
};

// The order of the two bases matters. The palettes are built first because services() is called
// while the window's base is being initialised, and they are destroyed after the window that
// points to them.
struct TransferWindow : TransferTakingPalettes, DocumentWindowFixture {
    TransferWindow() : DocumentWindowFixture({}, 2, services())
    {
        // Covers 300 to 380 across and 300 to 360 down, so the drop at (340, 330) hits its middle.
        // The other path lies well away, from 100 to 140 both ways.
        target = transferWindowPath({300, 300, 80, 60}, Color::srgb(0, 0, 1), false);
        other = transferWindowPath({100, 100, 40, 40}, Color::srgb(0, 0, 1), false);
        // The two paths are added with undo registration off, so the history starts empty and the
        // step a test undoes is the transfer. Registration must be on again before the transfer,
        // or there would be no step at all.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(target);
        document->addGraphic(other);
        document->undoManager().enableUndoRegistration();

        // The source: a green, shadowed path whose rules carry the fill colour and the shadow.
        const std::shared_ptr<CLVBezier> source = transferWindowPath({0, 0, 10, 10}, Color::srgb(0, 1, 0), true);
        // Starts with every scope off and then turns on the two that should travel. The line width
        // stays out, which the drop test checks.
        CLVTransfer rules = CLVTransfer::noneTransfer();
        rules.setScope(TransferScope::FillColor, true);
        rules.setScope(TransferScope::Shadow, true);
        // The rules must be on the source before it is copied, since the copied item is what the
        // drop and the paste later read them from.
        source->setCLVTransfer(std::make_shared<CLVTransfer>(rules));
        loadCopyPasteboardItem(*document, {source}, CLVCopyPastePref(), data);
        // An EXPECT and not an ASSERT, because the fatal form returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(data.hasFormat(QStringLiteral("application/x-velloran-copy")));
    }
    // Turns a point of the drawing into a pixel of the view, as drag events need it. The result is
    // rounded to whole pixels, so test points should lie clear of a path's edge.
    QPoint device(Point at) const
    {
        const Point point = view->canvasGeometry().documentToDevice(at);
        return QPointF(point.x, point.y).toPoint();
    }
    // Component 1 is green: 0 for the blue the target starts with and 1 once the source's fill has
    // arrived.
    [[nodiscard]] double targetGreen() const { return target->graphicStyle()->fillColor()->components[1]; }

    std::shared_ptr<CLVBezier> target;
    std::shared_ptr<CLVBezier> other;
    QMimeData data;
};

TEST(TransferPalettesWindow, aDropGivesTheGraphicUnderItThePropertiesAsOneStep)
{
    TransferWindow window;
    // Taken before the drop, so that the later comparison shows whether the source itself was
    // added as a new graphic.
    const std::size_t count = window.document->activeLayer()->graphics().size();
    EXPECT_FALSE(dragEntersWidget(window.view->viewport(), window.data, window.device({20, 500}))) << "refused over empty canvas";
    // The other path is selected on purpose, to show that a drop goes to the graphic under the
    // pointer and not to the selection, as a paste does.
    window.view->selection().selectGraphic(window.other);

    ASSERT_TRUE(dropsOnWidget(window.view->viewport(), window.data, window.device({340, 330})));
    // The test does not return to the event loop, so the group that collects the drop's changes is
    // closed by hand before the step's name is read and the step undone.
    window.document->undoManager().closeEventGroup();
    EXPECT_EQ(window.document->activeLayer()->graphics().size(), count) << "nothing is added";
    EXPECT_NEAR(window.targetGreen(), 1, 1e-6);
    EXPECT_TRUE(window.target->shadowIsOn());
    EXPECT_EQ(window.target->graphicStyle()->lineWidth(), 3) << "only the fill colour travels";
    EXPECT_FALSE(window.other->shadowIsOn()) << "the earlier selection is not a target";
    EXPECT_TRUE(window.other->selected() && window.target->selected()) << "both selected afterwards";
    // The name begins with the general word and adds one part for each kind that arrived, here the
    // fill colour and then the shadow.
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Transfer, Color, Shadow"));

    // One undo has to take back both the fill and the shadow, although they are separate
    // attributes; the two checks below look at one each.
    window.document->undoManager().undo();
    EXPECT_NEAR(window.targetGreen(), 0, 1e-6);
    EXPECT_FALSE(window.target->shadowIsOn()) << "one step";
}

TEST(TransferPalettesWindow, aPasteGivesTheSelectionThePropertiesAndAddsNothing)
{
    TransferWindow window;
    const std::size_t count = window.document->activeLayer()->graphics().size();
    // The selection is reduced to the target, since a paste has no drop point and goes by the
    // selection alone.
    window.view->selection().clearSelection();
    window.view->selection().selectGraphic(window.target);
    ASSERT_TRUE(pasteMimeDataOnCanvas(*window.view, window.data, 1));
    window.document->undoManager().closeEventGroup();
    EXPECT_EQ(window.document->activeLayer()->graphics().size(), count);
    EXPECT_NEAR(window.targetGreen(), 1, 1e-6);
    EXPECT_TRUE(window.target->shadowIsOn());
    EXPECT_FALSE(window.other->shadowIsOn());
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Transfer, Color, Shadow"));
}

TEST(TransferPalettesWindow, anAnnotationTravelsToTheSelectedPathsAsPartOfTheStep)
{
    // The layout has to be installed before text is measured; the check for a width above 0
    // further down depends on it.
    installAnnotationTextLayout();
    TransferWindow window;
    // Green like the other sources although its fill is out of scope, so a fill that travelled by
    // mistake would show on the blue target.
    const std::shared_ptr<CLVBezier> source = transferWindowPath({0, 0, 10, 10}, Color::srgb(0, 1, 0), false);
    // As a drawing stores it, so that it survives the copy.
    PlistDictionary stored;
    // The text is a dictionary of its own, nested under the annotation's text key, and the show
    // mode is stored as a word beside it.
    PlistDictionary text;
    text.insert(QStringLiteral("String"), PlistValue::string(QStringLiteral("North wall")));
    stored.insert(QString::fromLatin1(kAnnotateTextKey), PlistValue(text));
    stored.insert(QString::fromLatin1(kAnnotateShowKey), PlistValue::string(QStringLiteral("Show")));
    auto label = std::make_unique<CLVAnnotation>();
    // If the stored form were not accepted, the paste would have nothing to carry, so the test
    // stops here instead of failing later on the target.
    ASSERT_TRUE(label->loadPropertyListRepresentation(PlistValue(stored)));
    // The source takes ownership, and label is empty from here on.
    source->setAnnotation(std::move(label));
    CLVTransfer rules = CLVTransfer::noneTransfer();
    rules.setScope(TransferScope::Annotation, true);
    source->setCLVTransfer(std::make_shared<CLVTransfer>(rules));
    // A fresh item is filled here, because the one in the window carries the green source with its
    // fill and shadow rules.
    QMimeData data;
    loadCopyPasteboardItem(*window.document, {source}, CLVCopyPastePref(), data);

    window.view->selection().clearSelection();
    window.view->selection().selectGraphic(window.target);
    ASSERT_TRUE(pasteMimeDataOnCanvas(*window.view, data, 1));
    window.document->undoManager().closeEventGroup();
    ASSERT_NE(window.target->annotation(), nullptr);
    EXPECT_TRUE(window.target->annotation()->annotationInUse());
    // Through the Annotation palette, which lays the text out on its new path at once.
    EXPECT_GT(window.target->annotation()->enclosingRect().width(), 0);
    // A path may have no annotation object or hold one without content; both count as having none,
    // here and after the undo.
    EXPECT_TRUE(window.other->annotation() == nullptr || !window.other->annotation()->hasAnnotation())
        << "only the selection takes it";
    EXPECT_NEAR(window.targetGreen(), 0, 1e-6) << "the fill is out of scope";
    EXPECT_EQ(window.document->undoManager().undoActionName(), QStringLiteral("Transfer, Annotation"));

    window.document->undoManager().undo();
    EXPECT_TRUE(window.target->annotation() == nullptr || !window.target->annotation()->hasAnnotation())
        << "the undo takes it away again";
}

// A drawing opened for the automation interface alone has no canvas: the annotation still goes
// through the Annotation palette, borrowed to inspect that drawing, and lays out at once.
TEST(TransferPalettesWindow, anAnnotationReachesAPathOfADrawingWithoutACanvasThroughThePalette)
{
    installAnnotationTextLayout();
    auto document = std::make_shared<CLVDocument>();
    const std::shared_ptr<CLVBezier> target = transferWindowPath({0, 0, 80, 60}, Color::srgb(0, 0, 1), false);
    // The path is tied to the document directly and is not added to a layer, as nothing here goes
    // through a canvas or a selection.
    target->setGraphicDocument(document.get());
    CLVAnnotation label;
    label.setAnnotateText(AttributedText{QStringLiteral("North wall"), {}});
    label.setAnnotationShowMode(kAnnotationShowShow);
    // The panel is shared by the whole program and outlives this test. The document it inspects
    // and its default text are therefore noted before the transfer and compared afterwards.
    CLVAnnotatePanel &panel = CLVAnnotatePanel::sharedPanelController();
    const std::shared_ptr<CLVDocument> inspected = panel.inspectingDocument();
    // The text is copied out as a string, with an empty one standing for a default without text.
    // Keeping a reference to the default would make the later comparison look at the same object
    // twice.
    const QString defaultText = CLVAnnotatePanel::defaultAnnotation().annotateText()
                                    ? CLVAnnotatePanel::defaultAnnotation().annotateText()->text
                                    : QString();

    UndoManager &undo = document->undoManager();
    // Without event grouping the explicit pair below bounds the step, so it is complete and can be
    // undone as soon as the group ends.
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    WindowGraphicTransfer transfer;
    // Called directly on a path and its document, without a view. A true result means that the
    // annotation was taken, and the checks that follow look at what it did.
    ASSERT_TRUE(transfer.applyAnnotationToPath(label, *target, *document));
    undo.endUndoGrouping();
    ASSERT_NE(target->annotation(), nullptr);
    EXPECT_EQ(target->annotation()->annotateText()->text, QStringLiteral("North wall"));
    EXPECT_GT(target->annotation()->enclosingRect().width(), 0) << "laid out on its path at once";
    EXPECT_EQ(panel.inspectingDocument(), inspected) << "the palette inspects what it did before";
    const QString defaultAfter = CLVAnnotatePanel::defaultAnnotation().annotateText()
                                     ? CLVAnnotatePanel::defaultAnnotation().annotateText()->text
                                     : QString();
    EXPECT_EQ(defaultAfter, defaultText) << "the default for new paths is left alone";

    ASSERT_TRUE(undo.canUndo());
    undo.undo();
    EXPECT_TRUE(target->annotation() == nullptr || !target->annotation()->hasAnnotation());
    // Redo must bring the annotation back in use, so the step has to hold the annotation itself
    // and not merely remove it.
    undo.redo();
    ASSERT_NE(target->annotation(), nullptr);
    EXPECT_TRUE(target->annotation()->annotationInUse());
}

// One kind of attribute: what the source carries, the rules that take it, the palette it goes
// through, the step's name, and whether the selected target shows it afterwards.
struct TransferKind {
    const char *name;
    CLVTransfer rules;
    // Puts the attribute on a new source. It is called before the rules are set, and it should
    // leave the green fill alone, because the pattern's row checks for it on the target.
    std::function<void(CLVBezier &source)> give;
    // Null for a kind that goes through no palette, so users of the table have to test it first.
    // The palettes are shared objects and are not owned here.
    CLVPanel *palette;
    const char *undoName;
    // Must be false for an untouched target and for the other path, and true after the transfer.
    // Otherwise the checks before the transfer or after the undo fail.
    std::function<bool(const CLVBezier &target)> arrived;
    // The target measures with a dimension (of other units), so that the dimension palette takes it.
    bool targetMeasures = false;
    // With nothing selected the palette changes its default undoably (the style's parameters).
    bool undoableDefault = false;
};

// Gives rules with the listed scopes on and the rest off; an empty list gives rules that carry
// nothing.
CLVTransfer scopedTransfer(std::initializer_list<TransferScope> scopes)
{
    CLVTransfer rules = CLVTransfer::noneTransfer();
    for (const TransferScope scope : scopes)
        rules.setScope(scope, true);
    return rules;
}

// The units are what tells two dimensions apart in these tests: the target starts with one value
// and the source brings another.
std::unique_ptr<CLVDimensionAnnotation> shownDimension(std::int32_t units)
{
    auto dimension = std::make_unique<CLVDimensionAnnotation>();
    dimension->setDimensionUnits(units);
    dimension->setAnnotationShowMode(kAnnotationShowShow);
    return dimension;
}

// Builds the table anew at each call. The last two flags of a row are positional, so a row that
// needs just the undoable default has to write false for the measuring flag first.
std::vector<TransferKind> transferKinds()
{
    // Edits a copy of the path's present style, so the parts a row does not mention, such as the
    // green fill, stay as they were. The rows capture this helper by value because they are still
    // called after this function has returned.
    const auto style = [](CLVBezier &path, const std::function<void(CLVMutableGraphicStyle &)> &change) {
        CLVMutableGraphicStyle edited(*path.graphicStyle());
        change(edited);
        path.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(edited)));
    };
    // Switches on a pattern fill and leaves the style alone. The row that uses it expects both on
    // the target, the pattern and the green fill beneath it.
    const auto patternFills = [](CLVBezier &path) {
        CLVMutablePattern pattern;
        pattern.setPatternFill(true);
        path.setGraphicPattern(std::make_shared<const CLVPattern>(static_cast<const CLVPattern &>(pattern)));
    };
    return {
        {"gradient", scopedTransfer({TransferScope::Gradient}),
         [](CLVBezier &path) {
             CLVMutableGradientFill gradient;
             gradient.setGradientFillType(GradientFillType::Vertical);
             path.setGradientFill(std::make_shared<const CLVGradientFill>(static_cast<const CLVGradientFill &>(gradient)));
         },
         &CLVGradientFillPanel::sharedPanelController(), "Transfer, Gradient Fill", [](const CLVBezier &t) { return t.gradientFillIsOn(); }},
        {"hatch", scopedTransfer({TransferScope::Hatch}),
         [](CLVBezier &path) {
             // Starts from a copy of the built-in default hatch, so just the switch has to be set
             // to make it show.
             CLVMutableHatch hatch(*CLVHatch::sharedDefaultDefault());
             hatch.setOnHatch(true);
             path.setGraphicHatch(std::make_shared<const CLVHatch>(hatch));
         },
         &CLVHatchPanel::sharedPanelController(), "Transfer, Hatch", [](const CLVBezier &t) { return t.hatchIsOn(); }},
        // A fill-colour transfer whose source fills with a pattern is named after the pattern.
        {"pattern under the fill colour", CLVTransfer::attributeTransfer(TransferScope::FillColor), patternFills,
         &CLVPatternPanel::sharedPanelController(), "Transfer, Pattern",
         [](const CLVBezier &t) { return t.patternIsOn() && t.graphicStyle()->fillColor()->components[1] > 0.99; }, false,
         true},
        // Its gradient of kind 0 leaves the style's name standing.
        {"colour and style", CLVTransfer::attributeTransfer(TransferScope::ColorAndStyle),
         [style](CLVBezier &path) { style(path, [](CLVMutableGraphicStyle &s) { s.setLineWidth(7); }); },
         &CLVStylePanel::sharedPanelController(), "Transfer, Color and Style",
         [](const CLVBezier &t) { return t.graphicStyle()->lineWidth() == 7; }},
        {"line style", scopedTransfer({TransferScope::LineStyle}),
         [style](CLVBezier &path) {
             // The source gets a red line of width 9, but the row expects the target red and still
             // 3 wide. That is how it shows that the line style scope carries the colour and not
             // the width.
             style(path, [](CLVMutableGraphicStyle &s) {
                 s.setDrawsLine(true);
                 s.setLineColor(Color::srgb(1, 0, 0));
                 s.setLineWidth(9);
             });
         },
         &CLVStylePanel::sharedPanelController(), "Transfer, Line Style",
         [](const CLVBezier &t) { return t.graphicStyle()->lineColor() == Color::srgb(1, 0, 0) && t.graphicStyle()->lineWidth() == 3; },
         false, true},
        {"dashes", scopedTransfer({TransferScope::Dashes}),
         [](CLVBezier &path) {
             CLVMutableDashPattern dashes;
             dashes.setDash(true);
             path.setDashPattern(std::make_shared<const CLVDashPattern>(dashes));
         },
         &CLVDashesPanel::sharedPanelController(), "Transfer, Dash", [](const CLVBezier &t) { return t.dashPattern()->dash(); }},
        {"cross-over", scopedTransfer({TransferScope::CrossOver}),
         [](CLVBezier &path) {
             CLVMutableCrossOver crossOver;
             crossOver.setActiveCrossOver(true);
             path.setCrossOver(crossOver.crossOver());
         },
         &CLVCrossOverPanel::sharedPanelController(), "Transfer, Cross Over",
         [](const CLVBezier &t) { return t.crossOver() && t.crossOver()->activeCrossOver(); }},
        {"arrows", scopedTransfer({TransferScope::Arrows}),
         [](CLVBezier &path) {
             // An arrow at one end is enough for arrowIsOn() to hold, so the front end can stay as
             // it is.
             CLVMutableArrow arrow;
             arrow.setArrowAtBackEnd(true);
             path.setArrow(arrow.arrow());
         },
         &CLVArrowPanel::sharedPanelController(), "Transfer, Arrow", [](const CLVBezier &t) { return t.arrow() && t.arrow()->arrowIsOn(); }},
        {"shadow", scopedTransfer({TransferScope::Shadow}),
         [](CLVBezier &path) {
             CLVMutableShadow shadow;
             shadow.setShadowOn(true);
             path.setGraphicShadow(std::make_shared<const CLVShadow>(shadow.propertyListRepresentation()));
         },
         &CLVShadowPanel::sharedPanelController(), "Transfer, Shadow", [](const CLVBezier &t) { return t.shadowIsOn(); }},
        {"annotation", scopedTransfer({TransferScope::Annotation}),
         [](CLVBezier &path) {
             // Set through the annotation's own methods, since this source is handed over directly
             // and does not have to survive a copy through the clipboard.
             auto label = std::make_unique<CLVAnnotation>();
             label->setAnnotateText(AttributedText{QStringLiteral("North wall"), {}});
             label->setAnnotationShowMode(kAnnotationShowShow);
             path.setAnnotation(std::move(label));
         },
         &CLVAnnotatePanel::sharedPanelController(), "Transfer, Annotation",
         [](const CLVBezier &t) { return t.annotation() && t.annotation()->annotationInUse(); }},
        {"dimension", scopedTransfer({TransferScope::Dimension}),
         [](CLVBezier &path) { path.setAnnotation(shownDimension(kDimensionUnitsFullUnits)); },
         &CLVDimensionPanel::sharedPanelController(), "Transfer, Dimension",
         [](const CLVBezier &t) {
             // Any annotation that is not a dimension gives null here, so a plain label on the
             // target does not count as an arrived dimension.
             const CLVDimensionAnnotation *d = t.annotation() ? t.annotation()->asDimensionAnnotation() : nullptr;
             return d && d->dimensionUnits() == kDimensionUnitsFullUnits;
         },
         true},
        // No palette yet: swapped onto the selected paths, and no name of its own.
        {"brush", scopedTransfer({TransferScope::Brush}),
         [](CLVBezier &path) {
             // The brush is described by its stored form, and the type entry is all this row needs
             // for brushIsOn() to hold on the target.
             PlistDictionary stored;
             stored.insert(QString::fromLatin1(kBrushTypeKey), PlistValue::string(QStringLiteral("Artistic")));
             path.setBrush(std::make_shared<const CLVBrush>(stored));
         },
         nullptr, "Transfer", [](const CLVBezier &t) { return t.brush() && t.brush()->brushIsOn(); }},
    };
}

// The defaults for new graphics of every palette a transfer goes through, put back afterwards:
// other tests draw with them.
class PaletteDefaultsKept {
public:
    // Reads the defaults at construction, so it has to exist before the first transfer that might
    // change one of them.
    PaletteDefaultsKept()
    {
        // Two rows share the style palette, so its default is noted more than once. That repeats
        // the same values and needs no special case.
        for (const TransferKind &kind : transferKinds()) {
            if (kind.palette)
                kept_.emplace_back(kind.palette, kind.palette->defaultPanelTarget());
        }
        // The style palette is noted once more as the last entry. The defaults are loaded back in
        // list order, so the style's own comes after the loads of the other palettes.
        CLVStylePanel &style = CLVStylePanel::sharedPanelController();
        kept_.emplace_back(&style, style.defaultPanelTarget());
    }
    // A palette that had no default to give has an empty entry and is skipped, which leaves its
    // present default in place.
    ~PaletteDefaultsKept()
    {
        for (const auto &[palette, dictionary] : kept_) {
            if (dictionary)
                palette->loadDefaultPanelTarget(*dictionary);
        }
    }
    // Copying is ruled out because a second object would load the old defaults again at the end of
    // its own life.
    PaletteDefaultsKept(const PaletteDefaultsKept &) = delete;
    PaletteDefaultsKept &operator=(const PaletteDefaultsKept &) = delete;

private:
    std::vector<std::pair<CLVPanel *, std::optional<PlistDictionary>>> kept_;
};

// A window prepared for one row of the table. The base has already added the target with undo
// registration switched back on when this constructor's body runs.
struct TransferKindsWindow : TransferWindow {
    explicit TransferKindsWindow(const TransferKind &kind)
    {
        installAnnotationTextLayout();
        // A dimension with other units than the source's is put on the target. The row's check is
        // therefore still false before the transfer, and becomes true when the units change.
        if (kind.targetMeasures)
            target->setAnnotation(shownDimension(kDimensionUnitsNothing));
    }
    std::shared_ptr<CLVBezier> sourceOf(const TransferKind &kind) const
    {
        // Made without a shadow, so the shadow row shows a shadow because its own function
        // switched it on.
        std::shared_ptr<CLVBezier> source = transferWindowPath({0, 0, 10, 10}, Color::srgb(0, 1, 0), false);
        kind.give(*source);
        source->setCLVTransfer(std::make_shared<CLVTransfer>(kind.rules));
        return source;
    }
    // An earlier step of the drawing's, so that a transfer that registers nothing shows whether
    // it renamed that step.
    void earlierStep()
    {
        UndoManager &undo = document->undoManager();
        // The action does nothing when undone; it is there to put a step into the history. The
        // closed group that follows keeps the transfer from joining it.
        undo.registerUndo(this, [] {});
        undo.setActionName(QStringLiteral("Move"));
        undo.closeEventGroup();
    }
};

TEST(TransferPalettesWindow, eachKindGoesThroughItsPaletteAsOneNamedStep)
{
    for (const TransferKind &kind : transferKinds()) {
        SCOPED_TRACE(kind.name);
        TransferKindsWindow window(kind);
        // Guards the row itself: if the target carried the attribute from the start, its later
        // presence would prove nothing.
        ASSERT_FALSE(kind.arrived(*window.target)) << "the target does not carry it yet";
        window.view->selection().clearSelection();
        window.view->selection().selectGraphic(window.target);
        // The source is handed over directly, without the clipboard, so a row tests the path
        // through the palette and not the copying.
        window.palettes.applyTransferFromGraphic(*window.view, *window.sourceOf(kind));
        // Closed before the name is read and the step undone, so all that the palettes registered
        // for this row counts as one step.
        window.document->undoManager().closeEventGroup();
        EXPECT_TRUE(kind.arrived(*window.target));
        EXPECT_FALSE(kind.arrived(*window.other)) << "only the selection takes it";
        EXPECT_EQ(window.document->undoManager().undoActionName(), QString::fromLatin1(kind.undoName));
        window.document->undoManager().undo();
        EXPECT_FALSE(kind.arrived(*window.target)) << "one step takes it away again";
    }
}

TEST(TransferPalettesWindow, withNothingSelectedEachPaletteChangesItsDefaultForNewGraphics)
{
    for (const TransferKind &kind : transferKinds()) {
        SCOPED_TRACE(kind.name);
        // Declared before the window and so destroyed after it: the old defaults return at the end
        // of each round, and the next kind starts from them.
        const PaletteDefaultsKept defaults;
        TransferKindsWindow window(kind);
        window.earlierStep();
        window.view->selection().clearSelection();
        // A kind without a palette has no default to compare, so it gets an empty value and its
        // check below is skipped.
        const std::optional<PlistDictionary> before = kind.palette ? kind.palette->defaultPanelTarget() : std::nullopt;
        const std::shared_ptr<CLVBezier> source = window.sourceOf(kind);
        window.palettes.applyTransferFromGraphic(*window.view, *source);
        window.document->undoManager().closeEventGroup();
        EXPECT_FALSE(kind.arrived(*window.target)) << "no graphic is a target";
        if (kind.palette)
            EXPECT_NE(kind.palette->defaultPanelTarget(), before) << "the default for new graphics";
        // A default that changed undoably is this step, named; one that changed without undo
        // leaves the drawing's earlier step as it was.
        UndoManager &undo = window.document->undoManager();
        // The earlier step alone satisfies this, also for a kind that registers nothing; the name
        // tells the two cases apart.
        ASSERT_TRUE(undo.canUndo());
        // The pattern and the line style give their own names here, as their defaults change
        // undoably. For the other kinds "Move" must still stand, which shows that the transfer did
        // not rename a step it had no part in.
        EXPECT_EQ(undo.undoActionName(), kind.undoableDefault ? QString::fromLatin1(kind.undoName) : QStringLiteral("Move"));
    }
}

} // namespace
} // namespace velloran::test
