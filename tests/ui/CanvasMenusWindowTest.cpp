// The canvas's menus in a drawing window made as the application makes it: the validation of
// its items by tag over a few selections, the menu state the preparation writes, and the
// context menus built for a click (read back from the built menu; nothing is shown).
#include "DocumentWindowFixture.h"
#include "canvas/menus/CanvasMenuState.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVShadow.h"
#include "canvas/clipboard/CanvasClipboard.h"
#include "canvas/clipboard/CanvasCopyMimeData.h"
#include "canvas/context/CanvasContext.h"
#include "model/dimensiongraphics/CLVReportDimension.h"
#include "model/graphic/MeasurementReport.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVWeld.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/knife/CLVKnife.h"
#include "model/layer/CLVLayer.h"
#include "model/line/CLVLine.h"
#include "model/roles/HighlightsRole.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/PathConversionRole.h"
#include "model/roles/TextLinkKnobRole.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UserDefaults.h"
#include "support/FakeCanvasServices.h"
#include "support/FakeTextServices.h"
#include "support/PathFixtures.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/NewTextStyle.h"
#include "text/attributes/TextFontManager.h"
#include "text/fonts/FavoriteFontFamilies.h"
#include "ui/menus/MainMenu.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/palettelist/PaletteToFrontMenu.h"
#include "ui/menus/validation/MenuCanvas.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/toolbar/picks/TextColorPickCanvasActions.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "model/path/CLVAnnotation.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "ui/window/canvasmenus/CanvasContextMenu.h"
#include "ui/window/canvasmenus/CanvasMenuValidation.h"
#include "ui/window/canvasmenus/CanvasPasteboardCheck.h"
#include "ui/window/canvasmenus/CanvasTextContextMenu.h"
#include "ui/window/canvasmenus/ContextColorList.h"
#include "ui/window/canvasmenus/PastedAttributeKinds.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QSignalBlocker>

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Each window's canvas has a style for new text of its own, starting from none stored.
struct MenusWindowFixture : test::FakeApplicationTextStyle, DocumentWindowFixture {
    // Bases are built in the order listed and destroyed in reverse, so FakeApplicationTextStyle
    // comes first: the text style whose address goes into the services must exist before the
    // window is built and must outlive it. Swapping the two bases would hand the window a pointer
    // to an object not yet constructed.
    explicit MenusWindowFixture(int layerCount = 1, CanvasServices services = {}, const WindowServices &windowServices = {})
        : DocumentWindowFixture({}, layerCount, withTextStyle(services, textStyle), windowServices)
    {
        // Building a drawing for a test should leave no undo steps, so registration starts off. A
        // test that looks at undo turns it on itself, usually after its graphics are in place, so
        // that what it undoes is the command under test.
        document->undoManager().disableUndoRegistration();
    }
    // Answers the disabling in the constructor while the document still exists; the bases, and the
    // document with them, go only after this body has run.
    ~MenusWindowFixture() { document->undoManager().enableUndoRegistration(); }
    // Takes the services by value, so the caller's set stays as it was, and stores only the
    // address of the style. It is static because it runs while the base is being initialised,
    // before this object is complete.
    static CanvasServices withTextStyle(CanvasServices services, ApplicationTextStyle &style)
    {
        services.text.applicationTextStyle = &style;
        return services;
    }

    // The bounds are invalidated before the graphic goes into the document, so none worked out
    // before its path or members were set are used. The same pointer comes back with its concrete
    // type, which lets the makers below end in a single call.
    template <class Kind>
    std::shared_ptr<Kind> add(std::shared_ptr<Kind> graphic)
    {
        graphic->invalidateBounds();
        document->addGraphic(graphic);
        return graphic;
    }
    // A Rect is an origin and a size: {{100, 100}, {80, 60}} reaches from 100 to 180 across and
    // from 100 to 160 down. The click points in the tests are worked out from these edges. No
    // style is set here, so a test that needs a fill or a line colour gives one with
    // menusColorStyle.
    std::shared_ptr<CLVRectangle> rectangle(Rect rect)
    {
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect(rect);
        return add(shape);
    }
    // Makes an open path of two points, with nothing to enclose. Several rows of the validation
    // table depend on that difference between a line and a rectangle.
    std::shared_ptr<CLVLine> line(Point a, Point b)
    {
        auto made = std::make_shared<CLVLine>();
        made->setBezPath(polylinePath({a, b}));
        return add(made);
    }
    // Sets the bounds by hand and marks them valid, so it must not go through add(), which would
    // invalidate them again. The text has five characters and no runs; tests that need attributes
    // replace the contents with a run that starts at 0 and is 5 long.
    std::shared_ptr<CLVTextArea> textArea(Rect rect)
    {
        auto area = std::make_shared<CLVTextArea>();
        area->setHiddenBounds(rect);
        area->setHiddenBoundsValid(true);
        AttributedText text;
        text.text = QStringLiteral("Words");
        area->setClvAttributedContents(text);
        document->addGraphic(area);
        return area;
    }
    // Replaces the selection instead of adding to it, so an empty list means nothing selected. The
    // menus are prepared at once, without waiting for the preparation timer, so a validation
    // straight after the call sees this selection. When the services hold the menus off, the
    // selection changes but the prepared state does not.
    void select(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
    {
        view->selection().clearSelection();
        for (const auto &graphic : graphics)
            view->selection().selectGraphic(graphic);
        view->prepareMenus();
    }
    // The answers for the selection come from the state the last preparation wrote. A test that
    // changes the selection by another way than select() has to prepare the menus, or wait for the
    // timer, before it asks.
    [[nodiscard]] const CanvasMenuValidation &validation() const { return window->canvasCommands()->menuValidation(); }
    // The builder is a temporary and is gone when the menu comes back, yet the menu's items can
    // still be triggered. The caller owns the menu and must keep it as long as it uses an item or
    // submenu found in it.
    [[nodiscard]] std::unique_ptr<QMenu> menuAt(Point point)
    {
        return CanvasContextMenuBuilder(*view, *window->canvasCommands()).menuForPoint(point);
    }
};

// Looks at one level only: a submenu counts as the title of its item and its contents are not
// listed. Separators are dropped, so a test that cares about them has to look at actions() itself.
QStringList titles(const QMenu &menu)
{
    QStringList found;
    for (const QAction *item : menu.actions()) {
        if (!item->isSeparator())
            found << menuItemTitle(item);
    }
    return found;
}

// Gives the first match on this level, or null when there is none. Tests use the null to show that
// an item is not offered, and assert on the pointer before they use it. An item in a submenu is
// found by passing that submenu.
QAction *itemTitled(const QMenu &menu, const QString &title)
{
    for (QAction *item : menu.actions()) {
        if (menuItemTitle(item) == title)
            return item;
    }
    return nullptr;
}

// Runs every tag of the table against four selections, and then checks three states the table
// can't express: the limit on kept text areas, everything selected, and nothing selected while
// text exists.
TEST(CanvasMenusWindow, tagsAreValidatedByMenuAndSelection)
{
    MenusWindowFixture fixture;
    // The window's three test rectangles stay out of the way: the drawing is built here.
    for (const auto &rect : fixture.rects)
        fixture.document->removeGraphic(rect);
    auto rectangle = fixture.rectangle({{100, 100}, {80, 60}});
    auto first = fixture.line({300, 100}, {400, 100});
    auto second = fixture.line({300, 200}, {400, 260});
    std::vector<std::shared_ptr<CLVGraphic>> areas;
    // The areas start at 50, 90 and so on up to 490, each 30 wide, so there is a gap of 10 between
    // neighbours. Twelve is chosen to be more than the ten that the menu state keeps.
    for (int i = 0; i < 12; ++i)
        areas.push_back(fixture.textArea({{50.0 + 40 * i, 400}, {30, 20}}));

    // One row holds a tag and its expected answer for each selection. The four answers stand in
    // the same order as the selections below; a new selection needs a new field here, a new entry
    // in the expected array and a value in each row.
    struct TagCase {
        int tag;
        bool empty, oneRectangle, twoLines, twelveTexts;
    };
    // The rows differ by more than the number of graphics. Tag 613005 is on for two lines and for
    // twelve texts, while 621001 stays off even for the two lines, and 419001 is on for the
    // rectangle only because the text areas are in the drawing too.
    const TagCase cases[] = {
        // Cut needs a selection before Edit is asked; the "9" prefix is always on.
        {7304000, false, true, true, true},
        {9401001, true, true, true, true},
        // Find: a text area selected, or a selection while the drawing holds text elsewhere.
        {419001, false, true, true, true},
        {318000, true, true, true, true},
        {509001, false, false, true, true},
        // Union and difference need exactly two.
        {621001, false, false, false, false},
        {613005, false, false, true, true},
        {404003, false, false, false, true},
        // Underline items follow "text attributes apply": text selected, or nothing selected.
        {403028, true, false, false, true},
        {726009, false, false, true, true},
        {726010, false, true, true, true},
        // Line width items follow the prepared flag of the first capable graphic; text areas
        // draw no line.
        {810001, false, true, true, false},
    };
    // The order must match the expected array in the loop, since both are read with the same
    // index. The areas stay in the drawing during all four selections.
    const std::vector<std::vector<std::shared_ptr<CLVGraphic>>> selections{
        {}, {rectangle}, {first, second}, areas};
    // The selection is made and prepared again for each tag, so no answer depends on the tag
    // before it. The two traces name the tag and the index of the selection in a failure message;
    // index 2, for example, is the two lines.
    for (const TagCase &c : cases) {
        SCOPED_TRACE(c.tag);
        const bool expected[] = {c.empty, c.oneRectangle, c.twoLines, c.twelveTexts};
        for (std::size_t s = 0; s < selections.size(); ++s) {
            SCOPED_TRACE(s);
            fixture.select(selections[s]);
            EXPECT_EQ(fixture.validation().validateTag(c.tag), expected[s]);
        }
    }
    // Only the first ten text areas are kept for the text items.
    fixture.select(areas);
    // Twelve areas are selected here, so a size of 10 shows that the list is cut off and not that
    // it ran out.
    EXPECT_EQ(fixture.view->menuState().textAreasForValidation().size(), 10u);
    // Select all: once everything is selected, Select All is off.
    fixture.view->selection().selectAll();
    // selectAll() bypasses the fixture's select(), so the preparation has to be asked for here;
    // without it the validation would still answer for the earlier selection.
    fixture.view->prepareMenus();
    EXPECT_FALSE(fixture.validation().validateTag(318000));
    // Nothing selected and nothing edited: Find is off although the drawing holds text.
    fixture.select({});
    // The counterpart of the oneRectangle column: with a rectangle selected the same text in the
    // drawing was enough to turn this tag on. The selection is what makes the difference.
    EXPECT_FALSE(fixture.validation().validateTag(419001));
}

TEST(CanvasMenusWindow, theMenuStateIsWhatTheLastPreparationSaw)
{
    // Declared before the fixture so that it is destroyed after it: the services refer back to
    // this object, which is why setting menusHeldOff later changes what the window does.
    FakeCanvasServices fakes;
    MenusWindowFixture fixture(1, fakes.services());
    const auto &rects = fixture.rects;
    // A burst of selection changes: nothing is prepared before the timer fires.
    fixture.view->prepareMenus();
    // Selects directly and not through select(), which would prepare at once. The state therefore
    // still describes the empty selection prepared just above, and the new selection only starts
    // the timer.
    fixture.view->selection().selectGraphic(rects[0]);
    EXPECT_TRUE(fixture.view->menuState().menuPreparationTimer().isActive());
    EXPECT_FALSE(fixture.validation().validateTag(613001));
    // Waiting runs the event loop, which the timer needs in order to fire. The wait ends as soon
    // as the timer is no longer active; the 5000 milliseconds are only the limit after which the
    // expectation fails.
    EXPECT_TRUE(QTest::qWaitFor([&fixture] { return !fixture.view->menuState().menuPreparationTimer().isActive(); }, 5000));
    EXPECT_TRUE(fixture.validation().validateTag(613001));
    // rects[0] lies at the bottom, so one of the two tags is on and the other off. The top
    // rectangle, used below, gives exactly the opposite answers, which makes the pair a good
    // witness of which selection the state was prepared for.
    EXPECT_FALSE(fixture.validation().validateTag(613002));

    // Held off while launching: the state stays as it was.
    fakes.menusHeldOff = true;
    // The selection moves to rects[2], but the preparation inside select() is held off. The answer
    // checked after this is therefore still the one for rects[0].
    fixture.select({rects[2]});
    fakes.menusHeldOff = false;
    EXPECT_TRUE(fixture.validation().validateTag(613001));
    // Ending the hold does not prepare anything by itself, as the check just before shows. This
    // explicit call is what brings the state to rects[2].
    fixture.view->prepareMenus();
    EXPECT_FALSE(fixture.validation().validateTag(613001));
    EXPECT_TRUE(fixture.validation().validateTag(613002));

    // A send command brings its own flags up to date.
    fixture.window->canvasCommands()->performAction(QStringLiteral("sendToBack:"), nullptr);
    // After the command rects[2] lies at the bottom, so the answers are those rects[0] gave
    // earlier. No preparation is asked for between the command and this check, so the command
    // itself must have refreshed the flags.
    EXPECT_TRUE(fixture.validation().validateTag(613001));
    EXPECT_FALSE(fixture.validation().validateTag(613002));
}

// Checks the bits in the view and the tag that reads them, first with two graphics that overlap
// and then with two that do not.
TEST(CanvasMenusWindow, theImageBitsNameCropsFramesAndWhatCanBeCropped)
{
    MenusWindowFixture fixture;
    auto under = fixture.rectangle({{300, 300}, {100, 100}});
    // The two rectangles share the square from 350 to 400 both ways, which is the overlap that
    // cropping and framing need.
    auto over = fixture.rectangle({{350, 350}, {100, 100}});
    // Covers 600 to 620 both ways and so meets neither of the others. It is added last and thus
    // lies on top, in whatever order a selection names it.
    auto apart = fixture.rectangle({{600, 600}, {20, 20}});
    fixture.select({under, over});
    EXPECT_TRUE(fixture.view->docViewFlag(kSelectionCanCropBit));
    EXPECT_TRUE(fixture.view->docViewFlag(kSelectionCanFrameBit));
    EXPECT_TRUE(fixture.validation().validateTag(523001));
    // Nothing else meets the top graphic: nothing to crop.
    fixture.select({apart, under});
    EXPECT_FALSE(fixture.validation().validateTag(523001));
}

// Walks through the three forms of the menu for an empty, a single and a multiple selection, and
// triggers items of the last two to show that they act on the drawing.
TEST(CanvasMenusWindow, contextMenusFollowWhatWasClicked)
{
    MenusWindowFixture fixture;
    // Nothing selected: the canvas items.
    fixture.select({});
    auto canvasMenu = fixture.menuAt({600, 600});
    ASSERT_FALSE(titles(*canvasMenu).isEmpty());
    EXPECT_EQ(titles(*canvasMenu).front(), QStringLiteral("Select All"));
    EXPECT_TRUE(itemTitled(*canvasMenu, QStringLiteral("Select All"))->isEnabled());
    EXPECT_TRUE(titles(*canvasMenu).contains(QStringLiteral("Toggle Full Screen")));
    // Building the menu also records the click in the menu state. The point must come back
    // unchanged from the one given to menuAt().
    EXPECT_EQ(fixture.view->menuState().contextMenuHitPoint(), (Point{600, 600}));

    // One rectangle: its own items, the Send submenu enabled by the flags, flips, Lock.
    auto rectangle = fixture.rectangle({{300, 300}, {100, 80}});
    fixture.select({rectangle});
    // The middle of the rectangle, which reaches from 300 to 400 across and from 300 to 380 down.
    // The rectangle was added last, so it is on top of the fixture's own three.
    auto one = fixture.menuAt({350, 340});
    const QStringList oneTitles = titles(*one);
    EXPECT_TRUE(oneTitles.contains(QStringLiteral("Deselect All")));
    EXPECT_TRUE(oneTitles.contains(QStringLiteral("Zoom In")));
    EXPECT_TRUE(oneTitles.contains(QStringLiteral("Lock")));
    EXPECT_FALSE(oneTitles.contains(QStringLiteral("Select All")));
    QAction *send = itemTitled(*one, QStringLiteral("Send"));
    // The submenu is used without further checks below, so a missing item and an item without a
    // submenu must both stop the test here.
    ASSERT_TRUE(send && send->menu());
    // The top graphic cannot go to the front, but can go back.
    EXPECT_FALSE(itemTitled(*send->menu(), QStringLiteral("Front"))->isEnabled());
    // Front and Back are judged separately: the topmost of several graphics can still move in one
    // of the two directions. With a single graphic in the layer this check would not be possible.
    EXPECT_TRUE(itemTitled(*send->menu(), QStringLiteral("Back"))->isEnabled());
    // Chosen, Back sends it back.
    itemTitled(*send->menu(), QStringLiteral("Back"))->trigger();
    // Index 0 is the back of the layer. The rectangle started above the three others, so the value
    // proves that the triggered item really moved it.
    EXPECT_EQ(rectangle->graphicLayerIndex(), 0);

    // Two graphics: the several-graphics items, Group among them.
    fixture.select({fixture.rects[0], fixture.rects[1]});
    // The click lies on neither of the selected rectangles, so it is the selection that decides
    // which items are offered.
    auto several = fixture.menuAt({600, 600});
    QAction *group = itemTitled(*several, QStringLiteral("Group"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isEnabled());
    group->trigger();
    // Grouping replaces the two selected graphics with one. The size is asserted first because
    // front() on an empty selection would be undefined.
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().front()->isKindOfClassNamed("CLVGroup"));
}

// All four compounds lead to the same action and differ only in the title of the item, so the
// action name is checked along with the title in each round.
TEST(CanvasMenusWindow, ungroupItemsAreTitledByTheKindOfCompound)
{
    MenusWindowFixture fixture;
    // The pointer is to CLVGroup because the crop, the frame and the weld are all passed as
    // groups. That lets one loop fill, select and remove them in the same way.
    struct KindCase {
        std::shared_ptr<CLVGroup> group;
        const char *title;
    };
    const KindCase cases[] = {
        {std::make_shared<CLVGroup>(), "Ungroup"},
        {std::make_shared<CLVCrop>(), "Remove Crop"},
        {std::make_shared<CLVFrame>(), "Remove Frame"},
        {std::make_shared<CLVWeld>(), "Unjoin"},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.title);
        auto member = std::make_shared<CLVRectangle>();
        member->bezCreateWithRect({{500, 500}, {40, 40}});
        member->invalidateBounds();
        // The member goes in before the group is added to the drawing, so the bounds that add()
        // invalidates are worked out again with the member in place.
        c.group->groupAddGraphic(member);
        fixture.add(c.group);
        fixture.select({c.group});
        // Far from the member, which covers 500 to 540 both ways. The compound's item is offered
        // on the strength of the selection alone.
        auto menu = fixture.menuAt({900, 900});
        QAction *ungroup = itemTitled(*menu, QString::fromLatin1(c.title));
        ASSERT_NE(ungroup, nullptr);
        EXPECT_EQ(menuItemAction(ungroup), QStringLiteral("unGroupGraphicsAction:"));
        // Leaves the drawing as it was at the start of the round, so that the next compound is not
        // stacked on this one.
        fixture.document->removeGraphic(c.group);
    }
}

TEST(CanvasMenusWindow, aVertexOfAPlainBezierGivesTheNodeItems)
{
    MenusWindowFixture fixture;
    auto path = std::make_shared<CLVBezier>();
    // An open path with vertices at (300, 300), (400, 300) and (400, 380). The first click below
    // falls exactly on the first vertex, the second one between the first two.
    path->setBezPath(polylinePath({{300, 300}, {400, 300}, {400, 380}}));
    fixture.add(path);
    fixture.select({path});
    auto onFirst = fixture.menuAt({300, 300});
    EXPECT_EQ(titles(*onFirst), (QStringList{QStringLiteral("Split"), QStringLiteral("Drop"), QStringLiteral("Halve"),
                                             QStringLiteral("Remove"), QStringLiteral("Delete")}));
    // The node items are listed even where they don't apply: at this first vertex Remove and
    // Delete are present but disabled, so a test of titles alone would not notice the difference.
    EXPECT_FALSE(itemTitled(*onFirst, QStringLiteral("Remove"))->isEnabled());
    EXPECT_FALSE(itemTitled(*onFirst, QStringLiteral("Delete"))->isEnabled());
    // Away from its vertices, the path's own items.
    auto away = fixture.menuAt({350, 300});
    EXPECT_TRUE(titles(*away).contains(QStringLiteral("Deselect All")));
    // A path carries text along it: "Annotation" asks for the palette that edits it (the
    // program's palette commands answer it; this window has none).
    QAction *annotation = itemTitled(*away, QStringLiteral("Annotation"));
    ASSERT_NE(annotation, nullptr);
    // Only the name of the action is checked and the item is not triggered, since nothing in this
    // window would answer it.
    EXPECT_EQ(menuItemAction(annotation), QStringLiteral("showCLVAnnotationAction:"));
}

// The item must not rely on the graphic found when the menu was built still being in the drawing.
// The test removes that graphic in between, and later puts it back.
TEST(CanvasMenusWindow, selectAboveFindsItsGraphicAgainAndDoesNothingWhenItIsGone)
{
    MenusWindowFixture fixture;
    auto below = fixture.rectangle({{300, 300}, {100, 100}});
    auto above = fixture.rectangle({{320, 320}, {100, 100}});
    fixture.select({below});
    // Where their outlines cross (the rectangles are not filled).
    auto menu = fixture.menuAt({400, 320});
    QAction *selectAbove = itemTitled(*menu, QStringLiteral("Select Above"));
    ASSERT_NE(selectAbove, nullptr);
    // The drawing changes while the menu shows: the graphic above goes.
    fixture.document->removeGraphic(above);
    // The item has to look for its graphic at this moment. As it is gone, the selection must stay
    // exactly as it was, neither cleared nor moved to something else.
    selectAbove->trigger();
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().front(), below);
    // Back again, the same item selects it.
    fixture.document->addGraphic(above);
    fixture.select({below});
    // Assigning the new menu destroys the old one, so selectAbove must not be used past this
    // point. The item is looked up again in the new menu instead.
    menu = fixture.menuAt({400, 320});
    itemTitled(*menu, QStringLiteral("Select Above"))->trigger();
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    EXPECT_EQ(fixture.view->selection().selectedGraphics().front(), above);
}

// Text along a path takes the Text menu's font commands: Paste Font gives it the copied family
// only (its size stays), and Heavier and Lighter step its weight, each one undoable step; and the
// font panel's choices.
TEST(CanvasMenusWindow, pasteFontAndTheWeightStepsReachTextAlongAPath)
{
    // Must come before text is put along a path, since the annotation's text has to be laid out by
    // an installed layout.
    installAnnotationTextLayout();
    MenusWindowFixture fixture;
    fixture.document->undoManager().enableUndoRegistration();
    auto path = std::make_shared<CLVBezier>();
    path->setBezPath(polylinePath({{300, 300}, {500, 300}}));
    auto attributes = std::make_shared<TextRunAttributes>();
    QFont sans(QStringLiteral("DejaVu Sans"));
    sans.setPointSizeF(12);
    attributes->font = sans;
    auto annotation = std::make_unique<CLVAnnotation>();
    // The run covers all five characters of the word, so reading the first run below is enough to
    // see what happened to the whole text.
    annotation->setAnnotateText(AttributedText{QStringLiteral("along"), {{0, 5, attributes}}});
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    path->setAnnotation(std::move(annotation));
    fixture.add(path);
    // Reads the font through the path each time and returns a copy. A command may replace the
    // annotation's text or its attributes, so a reference taken once could go stale.
    const auto font = [&path] { return *path->annotation()->annotateText()->runs.front().attributes->font; };
    CanvasCommands &commands = *fixture.window->canvasCommands();

    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPointSizeF(24);
    // The copied font is kept outside the fixture and would be seen by tests that run later; it is
    // therefore cleared again further down, once the steps that need it are done.
    setCopiedTextFont(serif);
    fixture.select({path});
    ASSERT_TRUE(commands.validateItem(QStringLiteral("pasteFont:"), 9401009));
    commands.performAction(QStringLiteral("pasteFont:"), nullptr);
    EXPECT_EQ(font().family(), QStringLiteral("DejaVu Serif"));
    // The copied font has 24 points and the text had 12. The size staying at 12 while the family
    // changes is the whole rule of pasting a font.
    EXPECT_EQ(font().pointSizeF(), 12);
    // Closing the group ends the step. Without it the weight change below could fall into the same
    // step, and the undo would take the pasted family back as well.
    fixture.document->undoManager().closeEventGroup();

    // Taken after the paste, since the weight belongs to the face now in use. It is both the value
    // to exceed and the value the undo must restore.
    const int regular = weightOfFont(font());
    fixture.select({path});
    ASSERT_TRUE(commands.validateItem(QStringLiteral("heavierText:"), 403007));
    commands.performAction(QStringLiteral("heavierText:"), nullptr);
    // Asks only for a heavier face and not for a particular weight, because the next step up
    // depends on the faces the family has.
    EXPECT_GT(weightOfFont(font()), regular);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Heavier Text"));
    fixture.document->undoManager().closeEventGroup();
    fixture.document->undoManager().undo();
    EXPECT_EQ(weightOfFont(font()), regular);
    setCopiedTextFont(std::nullopt);

    // A family chosen in the font panel reaches the path's text too.
    QFontDialog &panel = sharedFontPanel();
    showFontQuietly(panel, font());
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(12);
    {
        // With its signals blocked the panel reports no change of its own, so the new family can
        // reach the text only through the command performed below. The inner block ends the
        // silence before that command runs.
        const QSignalBlocker quiet(&panel);
        panel.setCurrentFont(mono);
    }
    fixture.select({path});
    // The panel is passed as the sender because the command takes the chosen font from it. Passing
    // null here would leave it without a choice to apply.
    commands.performAction(QStringLiteral("changeFont:"), &panel);
    EXPECT_EQ(font().family(), QStringLiteral("DejaVu Sans Mono"));
    fixture.document->undoManager().disableUndoRegistration();
}

TEST(CanvasMenusWindow, boldTogglesTheSelectedTextAsOneStepAndTheTextMenuFollows)
{
    MenusWindowFixture fixture;
    fixture.document->undoManager().enableUndoRegistration();
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    CanvasCommands &commands = *fixture.window->canvasCommands();
    fixture.select({area});
    ASSERT_TRUE(commands.validateItem(QStringLiteral("boldText:"), 405000));
    // The text area starts out plain. Without this check the flag seen after the command could
    // have been on from the start.
    EXPECT_FALSE(fixture.view->docViewFlag(kTextIsBoldBit));
    commands.performAction(QStringLiteral("boldText:"), nullptr);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Bold Text"));
    // No preparation lies between the command and this check: the command brings the flag up to
    // date itself, so that the mark in the menu and a second Bold both see the new state.
    EXPECT_TRUE(fixture.view->docViewFlag(kTextIsBoldBit));
    fixture.document->undoManager().closeEventGroup();
    fixture.document->undoManager().undo();
    // The undo changes the text, and the text part of the menu state is then prepared by hand
    // before the flag is read. Only that part is needed here.
    fixture.view->menuState().prepareValidateText();
    EXPECT_FALSE(fixture.view->docViewFlag(kTextIsBoldBit));
    fixture.document->undoManager().disableUndoRegistration();
}

// With nothing selected Bold and Italic change the font for new text: they are offered only
// where that font has a face to turn to.
TEST(CanvasMenusWindow, withNothingSelectedBoldAndItalicFollowTheFontForNewText)
{
    MenusWindowFixture fixture;
    CanvasCommands &commands = *fixture.window->canvasCommands();
    fixture.select({});
    // Puts the family into the style for new text and prepares the text flags; the checks
    // themselves follow each call. A failed assertion in here leaves only the lambda, not the
    // test, so the family must be installed for the checks after it to mean anything.
    const auto offered = [&](const QString &family) {
        ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
        // The stored style is copied before it is changed, and an immutable copy is handed back.
        // The object that others may share is thus never altered in place.
        CLVMutableTextStyle style(*fixture.textStyle.style());
        QFont font(family);
        font.setPointSizeF(12);
        style.setFontForNew(font);
        fixture.textStyle.replaceForRun(style.immutableCopy());
        fixture.view->menuState().prepareValidateText();
    };
    // The order of families matters: one without bold and italic faces, one with them, then the
    // first again. The third round would fail if the traits found for the second family were still
    // in use.
    offered(QStringLiteral("DejaVu Math TeX Gyre"));
    EXPECT_FALSE(commands.validateItem(QStringLiteral("boldText:"), 405000));
    EXPECT_FALSE(commands.validateItem(QStringLiteral("italicText:"), 403001));
    offered(QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(commands.validateItem(QStringLiteral("boldText:"), 405000));
    EXPECT_TRUE(commands.validateItem(QStringLiteral("italicText:"), 403001));
    // The traits found for a font are kept for it alone.
    offered(QStringLiteral("DejaVu Math TeX Gyre"));
    EXPECT_FALSE(commands.validateItem(QStringLiteral("boldText:"), 405000));
}

TEST(CanvasMenusWindow, fontSizeListPutsTheCurrentSizeInPlaceAndChecksIt)
{
    // Writes the entries as one string with a star after the checked size, so that order,
    // replacement and check mark are all compared at once.
    const auto listed = [](int current) {
        QStringList shown;
        for (const FontSizeMenuEntry &entry : fontSizeMenuEntries(current))
            shown << (QString::number(entry.size) + (entry.checked ? QStringLiteral("*") : QString()));
        return shown.join(QLatin1Char(' '));
    };
    // A size that is not in the list takes the place of the next larger one: 16 replaces 18 and 6
    // replaces 9, so there are still fifteen entries. 12 is listed already and is just checked.
    // Nothing is larger than 300, so the list stays as it is and no entry is checked.
    EXPECT_EQ(listed(16), QStringLiteral("9 10 11 12 13 14 16* 24 36 48 64 72 96 144 288"));
    EXPECT_EQ(listed(6), QStringLiteral("6* 10 11 12 13 14 18 24 36 48 64 72 96 144 288"));
    EXPECT_EQ(listed(12), QStringLiteral("9 10 11 12* 13 14 18 24 36 48 64 72 96 144 288"));
    EXPECT_EQ(listed(300), QStringLiteral("9 10 11 12 13 14 18 24 36 48 64 72 96 144 288"));
}

TEST(CanvasMenusWindow, colourGroupsAreTitledByTheirNinthOrLastColour)
{
    // With 37 colours the groups hold 16, 16 and 5, starting at 0, 16 and 32. The title is taken
    // from the colour 8 places after the first: 0 + 8 = 8 and 16 + 8 = 24. For the last group 32 +
    // 8 = 40 is past the end, so its last colour, 36, is used.
    const std::vector<ColorMenuGroup> groups = colorMenuGroups(37);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].titleIndex, 8);
    EXPECT_EQ(groups[1].first, 16);
    EXPECT_EQ(groups[1].titleIndex, 24);
    EXPECT_EQ(groups[2].count, 5);
    EXPECT_EQ(groups[2].titleIndex, 36);
    // No colours give no groups at all, instead of one empty group whose title index would point
    // nowhere.
    EXPECT_TRUE(colorMenuGroups(0).empty());
}

TEST(CanvasMenusWindow, aSwatchHoldsItsColourInsideABlackOutline)
{
    for (const double ratio : {1.0, 2.0}) {
        // Asks for the same logical size at both ratios; at ratio 2 the image has twice as many
        // pixels each way. The outline must sit at the same logical place in both.
        const QImage image = colorSwatchIcon(Color::srgb(1, 0, 0), ratio).pixmap(QSize(32, 16), ratio).toImage();
        ASSERT_FALSE(image.isNull());
        // Takes logical coordinates and cuts them down to a pixel. For x = 1.2 that is pixel 1 at
        // ratio 1 and pixel 2 at ratio 2, while 0.2 gives pixel 0 in both cases, in the
        // transparent margin.
        const auto at = [&](double x, double y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
        EXPECT_EQ(at(16, 8), QColor(Qt::red)) << ratio;
        EXPECT_EQ(at(1.2, 8), QColor(Qt::black)) << ratio;
        EXPECT_EQ(at(0.2, 8).alpha(), 0) << ratio;
    }
}

// Builds one menu for a text area and then uses several of its parts in turn. The menu stays valid
// while its items change the text, so the size list can be read after a colour has been applied.
TEST(CanvasMenusWindow, aTextAreaMenuHoldsTheTextItemsAndItsSizeAndColourItemsAct)
{
    MenusWindowFixture fixture;
    fixture.document->undoManager().enableUndoRegistration();
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    AttributedText sized;
    sized.text = QStringLiteral("Words");
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("Sans"));
    // The size must be one that the standard list lacks, so that the replacement of an entry can
    // be seen in the real menu as well as in fontSizeMenuEntries().
    attributes->font->setPointSizeF(16);
    sized.runs = {{0, 5, attributes}};
    area->setClvAttributedContents(sized);
    fixture.select({area});
    const auto menu = fixture.menuAt({310, 310});
    const QStringList shown = titles(*menu);
    for (const char *title : {"Edit", "Bigger", "Smaller", "Font Size", "Text Style", "Alignment", "Text Colors", "Tighten", "Loosen"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(title))) << title;
    // The text's own family heads the font list.
    QAction *fonts = itemTitled(*menu, QStringLiteral("Font"));
    // The conditions are tested from left to right, so a missing item or submenu fails the
    // assertion before the next part would use it.
    ASSERT_TRUE(fonts && fonts->menu() && !fonts->menu()->actions().isEmpty());
    EXPECT_TRUE(fonts->menu()->actions().front()->isChecked());
    // No stroke, underline or strike on the text: only the two colours, no separator.
    QAction *colors = itemTitled(*menu, QStringLiteral("Text Colors"));
    ASSERT_TRUE(colors && colors->menu());
    EXPECT_EQ(titles(*colors->menu()), (QStringList{QStringLiteral("Color"), QStringLiteral("Highlight Color")}));
    // titles() leaves separators out, but actions() counts them. Two actions for two titles
    // therefore means that no separator was added.
    EXPECT_EQ(colors->menu()->actions().size(), 2);
    // The highlight menu starts with None and a separator, the text colour menu with colours.
    QMenu *highlight = itemTitled(*colors->menu(), QStringLiteral("Highlight Color"))->menu();
    ASSERT_TRUE(highlight && highlight->actions().size() > 2);
    // The entry is recognised by its tag and not by its title, together with the separator after
    // it. Both come before any colour, which is why the size was checked to be above 2.
    EXPECT_EQ(menuItemTag(highlight->actions().at(0)), 424027);
    EXPECT_TRUE(highlight->actions().at(1)->isSeparator());
    QMenu *textColors = itemTitled(*colors->menu(), QStringLiteral("Color"))->menu();
    ASSERT_TRUE(textColors && !textColors->actions().isEmpty());
    // The colour menu has two levels: its entries are groups, and the swatches that can be chosen
    // lie in each group's submenu.
    QAction *group = textColors->actions().front();
    ASSERT_TRUE(group->menu() && !group->menu()->actions().isEmpty());
    QAction *first = group->menu()->actions().front();
    ASSERT_TRUE(first->isEnabled());
    first->trigger();
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Text Color"));
    // Ends the step for the colour, so that the size change below is named and undone on its own.
    fixture.document->undoManager().closeEventGroup();

    // Picking 24 from the size list makes the text 24 points, as one step.
    QMenu *sizes = itemTitled(*menu, QStringLiteral("Font Size"))->menu();
    ASSERT_TRUE(sizes);
    // 16 points: listed in place of 18, and checked.
    QStringList listed;
    for (QAction *item : sizes->actions())
        listed << (menuItemTitle(item) + (item->isChecked() ? QStringLiteral("*") : QString()));
    EXPECT_EQ(listed.join(QLatin1Char(' ')), QStringLiteral("9 10 11 12 13 14 16* 24 36 48 64 72 96 144 288"));
    QAction *big = itemTitled(*sizes, QStringLiteral("24"));
    ASSERT_TRUE(big && big->isEnabled());
    big->trigger();
    // The size is optional, and value_or(0) turns a missing font into a plain mismatch instead of
    // reading an empty optional.
    EXPECT_EQ(int(area->firstFontPointSize().value_or(0)), 24);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Font Size"));
    fixture.document->undoManager().disableUndoRegistration();
}

TEST(CanvasMenusWindow, theEditingItemsCarryTheirTags)
{
    MenusWindowFixture fixture;
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    fixture.select({area});
    // Calls the text menu builder directly instead of going through a click, which gives the form
    // of the menu used while the text is being edited.
    const auto menu = CanvasTextMenuBuilder(*fixture.view, *fixture.window->canvasCommands()).editTextMenu(*area);
    std::vector<int> tags;
    for (const QAction *item : menu->actions()) {
        // A tag of 0 stands for an item without one, such as a separator, and is skipped. The
        // vector therefore holds the tagged items alone, in menu order, and the comparison below
        // fixes both their number and their sequence.
        if (const int tag = menuItemTag(item))
            tags.push_back(tag);
    }
    EXPECT_EQ(tags, (std::vector<int>{406000, 407000, 403011, 403012}));
    EXPECT_EQ(titles(*menu).front(), QStringLiteral("Text Colors"));
}


TEST(CanvasMenusWindow, listMoreAndFewerColoursChangeTheCountByHalf)
{
    // Halving rounds up and never goes below 4: 9 becomes 5 and 12 becomes 6, while 5 would give 3
    // and stays at 4. A count that is already 4 does not change.
    const std::pair<std::uint64_t, std::uint64_t> fewer[] = {{8, 4}, {5, 4}, {9, 5}, {12, 6}, {4, 4}};
    for (const auto &[from, to] : fewer)
        EXPECT_EQ(fewerListedColors(from), to) << from;
    // Adds half of the present count: 8 + 4 = 12, then 12 + 6 = 18. Halving does not undo this
    // exactly, since 12 goes to 6 and not back to 8.
    EXPECT_EQ(moreListedColors(8), 12u);
    EXPECT_EQ(moreListedColors(12), 18u);
}

namespace {
// Replaces the graphic's whole style with a new one. An empty fill turns filling off and also
// leaves the style without a fill colour, so such a graphic can add only its line colour to a
// colour list.
void menusColorStyle(CLVGraphic &graphic, Color line, std::optional<Color> fill)
{
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsLine(true);
    style->setLineColor(line);
    style->setDrawsFill(fill.has_value());
    style->setFillColor(fill);
    graphic.setGraphicStyle(style);
}

bool menusValidationOfTag(MenusWindowFixture &fixture, int tag)
{
    return fixture.validation().validateTag(tag);
}

// The items for plain colours are titled with their key, a number sign and six hexadecimal digits.
// Filtering on that first character leaves out the commands and the gradient pairs, which have
// other titles.
QStringList menusColorKeys(const QMenu &menu)
{
    QStringList keys;
    for (const QString &title : titles(menu)) {
        if (title.startsWith(QLatin1Char('#')))
            keys << title;
    }
    return keys;
}
} // namespace

TEST(CanvasMenusWindow, anOutlineClickListsTheNearestLineColoursButTheGraphicsOwn)
{
    MenusWindowFixture fixture;
    // Away from the window fixture's own graphics, which lie near the top left.
    auto clicked = fixture.rectangle({{400, 400}, {100, 100}});
    // Starts 30 to the right of the clicked rectangle, much closer than the other graphic with a
    // colour of its own. It carries two colours, a green line and a blue fill, which is just
    // enough to fill a list of two.
    auto near = fixture.rectangle({{530, 400}, {50, 50}});
    auto far = fixture.rectangle({{50, 700}, {50, 50}});
    menusColorStyle(*clicked, Color::srgb(1, 0, 0), std::nullopt);
    menusColorStyle(*near, Color::srgb(0, 1, 0), Color::srgb(0, 0, 1));
    menusColorStyle(*far, Color::srgb(1, 1, 0), std::nullopt);
    fixture.select({clicked});
    // The count is read when a menu is built, so it has to be set before menuAt(). With 2 the
    // search ends at the nearest graphic, and the yellow of the far one must not appear.
    fixture.document->setNColorsToListInContextMenu(2);
    // On the left edge: line colours; the clicked red is dropped, the nearest graphic's come
    // first and the walk stops once two are found.
    const auto menu = fixture.menuAt({400, 450});
    for (const char *title : {"No Stroke", "Thicker", "Thinner", "List More Colors"})
        EXPECT_TRUE(itemTitled(*menu, QString::fromLatin1(title))) << title;
    // The count of 2 is already below the 4 at which fewerListedColors() stops, and no item for a
    // shorter list is offered.
    EXPECT_FALSE(itemTitled(*menu, QStringLiteral("List Fewer Colors")));
    const QStringList keys = menusColorKeys(*menu);
    EXPECT_FALSE(keys.contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(keys.contains(QStringLiteral("#00ff00")));
    EXPECT_TRUE(keys.contains(QStringLiteral("#0000ff")));
    EXPECT_FALSE(keys.contains(QStringLiteral("#ffff00")));
    // "List More" raises the document's count.
    itemTitled(*menu, QStringLiteral("List More Colors"))->trigger();
    // Half of 2 is added, as in moreListedColors(): 2 + 1 = 3. The number belongs to the document,
    // so the next menu built for it lists more.
    EXPECT_EQ(fixture.document->nColorsToListInContextMenu(), 3u);

    // An outline that draws no line offers no stroke items.
    menusColorStyle(*clicked, Color::srgb(1, 0, 0), std::nullopt);
    // Starts from a copy of the current style and switches off the line only. The line colour is
    // still there, so the items must depend on whether the line is drawn and not on whether it has
    // a colour.
    auto style = std::make_shared<CLVMutableGraphicStyle>(*clicked->graphicStyle());
    style->setDrawsLine(false);
    clicked->setGraphicStyle(style);
    const auto bare = fixture.menuAt({400, 450});
    EXPECT_FALSE(itemTitled(*bare, QStringLiteral("No Stroke")));
}

// A gradient has two colours but a colour item names only one, so the place of the click decides
// which end is changed. The test makes the same choice near either end, with an undo in between to
// restore the gradient.
TEST(CanvasMenusWindow, insideAGradientTheColoursSetTheEndTheClickBelongsTo)
{
    MenusWindowFixture fixture;
    auto clicked = fixture.rectangle({{100, 100}, {200, 100}});
    auto other = fixture.rectangle({{320, 100}, {50, 50}});
    menusColorStyle(*clicked, Color::srgb(0, 0, 0), Color::srgb(1, 1, 1));
    // The fill of this rectangle puts the colour with key #00ffff into the list. It differs from
    // both ends of the gradient, so a change of either end can be told apart from the old state.
    menusColorStyle(*other, Color::srgb(0, 0, 0), Color::srgb(0, 1, 1));
    auto gradient = std::make_shared<CLVMutableGradientFill>(*CLVGradientFill::sharedDefaultDefault());
    gradient->setGradientFillType(GradientFillType::Horizontal);
    gradient->setStartGradientColor(Color::srgb(1, 0, 0));
    gradient->setEndGradientColor(Color::srgb(0, 0, 1));
    clicked->setGradientFill(gradient);
    // Only the colour changes are undone between the rounds.
    fixture.document->undoManager().enableUndoRegistration();
    for (const bool nearStart : {true, false}) {
        // The undo of the previous round may have changed the selection.
        fixture.select({clicked});
        // The rectangle reaches from 100 to 300 across and the gradient runs horizontally, so 130
        // lies near the start and 270 near the end.
        const Point hit = nearStart ? Point{130, 150} : Point{270, 150};
        const auto menu = fixture.menuAt(hit);
        ASSERT_TRUE(itemTitled(*menu, QStringLiteral("No Gradient"))) << nearStart;
        // A gradient and a plain fill are alternatives in this menu: while the gradient is on, the
        // item that removes the fill is not shown.
        EXPECT_FALSE(itemTitled(*menu, QStringLiteral("No Fill")));
        QAction *blue = itemTitled(*menu, QStringLiteral("#00ffff"));
        ASSERT_TRUE(blue) << nearStart;
        // Must be asked before the item is triggered, since that changes the gradient. The end to
        // check comes from the gradient's own answer for the click, so the test compares the menu
        // with the same rule the gradient uses.
        const bool startAnswer = clicked->gradientFill()->pointAppliesToStartColor(hit, *clicked->bezPathForDrawing());
        blue->trigger();
        EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Gradient Fill"));
        const auto &changed = startAnswer ? clicked->gradientFill()->startGradientColor() : clicked->gradientFill()->endGradientColor();
        ASSERT_TRUE(changed);
        EXPECT_EQ(colorListKeyOfColor(*changed), QStringLiteral("#00ffff")) << nearStart;
        fixture.document->undoManager().closeEventGroup();
        // Brings back the red and blue ends for the next round. The group has to be closed first,
        // so that the undo takes back precisely this round's change.
        fixture.document->undoManager().undo();
    }
    fixture.document->undoManager().disableUndoRegistration();
}

TEST(CanvasMenusWindow, noGradientIsOneUndoableStepThroughTheGradientPalette)
{
    MenusWindowFixture fixture;
    auto clicked = fixture.rectangle({{100, 100}, {200, 100}});
    auto other = fixture.rectangle({{320, 100}, {50, 50}});
    menusColorStyle(*clicked, Color::srgb(0, 0, 0), Color::srgb(1, 1, 1));
    auto gradient = std::make_shared<CLVMutableGradientFill>(*CLVGradientFill::sharedDefaultDefault());
    gradient->setGradientFillType(GradientFillType::Horizontal);
    // Both rectangles are given the same gradient object. Turning it off for one must therefore
    // work on a copy; altered in place, it would go off for the other as well.
    clicked->setGradientFill(gradient);
    other->setGradientFill(gradient);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.select({clicked});
    const auto menu = fixture.menuAt({150, 150});
    QAction *noGradient = itemTitled(*menu, QStringLiteral("No Gradient"));
    ASSERT_TRUE(noGradient) << titles(*menu).join(u'|').toStdString();
    noGradient->trigger();
    EXPECT_FALSE(clicked->gradientFillIsOn());
    // Shows that neither the shared gradient object nor the unselected rectangle was touched by
    // the command.
    EXPECT_TRUE(other->gradientFillIsOn());
    UndoManager &undo = fixture.document->undoManager();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Turn off Gradient"));
    undo.closeEventGroup();
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(clicked->gradientFillIsOn());
    // Registration was turned on only after the drawing was built, so once this single undo is
    // done nothing else may be left. That is what proves the command made one step and not
    // several.
    EXPECT_FALSE(undo.canUndo());
    undo.disableUndoRegistration();
}

// Offers the gradient used by one shape as a single item for another. Choosing it has to carry
// over the type together with both end colours.
TEST(CanvasMenusWindow, insideAClosedShapeTheDrawingsGradientsArePairItems)
{
    MenusWindowFixture fixture;
    auto clicked = fixture.rectangle({{100, 100}, {200, 100}});
    auto other = fixture.rectangle({{320, 100}, {50, 50}});
    menusColorStyle(*clicked, Color::srgb(0, 0, 0), Color::srgb(1, 1, 1));
    auto gradient = std::make_shared<CLVMutableGradientFill>(*CLVGradientFill::sharedDefaultDefault());
    gradient->setGradientFillType(GradientFillType::Vertical);
    gradient->setStartGradientColor(Color::srgb(1, 0, 0));
    gradient->setEndGradientColor(Color::srgb(0, 0, 1));
    other->setGradientFill(gradient);
    fixture.document->undoManager().enableUndoRegistration();
    fixture.select({clicked});
    const auto menu = fixture.menuAt({150, 150});
    // The title is made of the start colour, a slash, the end colour and a suffix for the type;
    // red to blue in a vertical gradient gives the text looked for here.
    QAction *pair = itemTitled(*menu, QStringLiteral("RGB_FF0000/0000FF.VT"));
    ASSERT_TRUE(pair) << titles(*menu).join(u'|').toStdString();
    const QImage icon = pair->icon().pixmap(QSize(16, 16)).toImage();
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixelColor(0, 8), QColor(255, 0, 0));
    // The icon blends from left to right in sixteenths: pixel 0 is the pure start colour, and
    // pixel 15 holds 15/16 of the blue, 255 * 15 / 16 = 239. The pure end colour is not reached,
    // and a difference of 1 is allowed for rounding.
    EXPECT_NEAR(icon.pixelColor(15, 8).blue(), 239, 1);
    pair->trigger();
    // The rectangle had no gradient of its own before, so this is asserted before the three
    // properties are read through the pointer.
    ASSERT_TRUE(clicked->gradientFill());
    EXPECT_EQ(clicked->gradientFill()->gradientFillType(), GradientFillType::Vertical);
    EXPECT_EQ(colorListKeyOfColor(*clicked->gradientFill()->startGradientColor()), QStringLiteral("#ff0000"));
    EXPECT_EQ(colorListKeyOfColor(*clicked->gradientFill()->endGradientColor()), QStringLiteral("#0000ff"));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Gradient Colors"));
    fixture.document->undoManager().disableUndoRegistration();
}

TEST(CanvasMenusWindow, withNothingSelectedTheTextStyleCommandsChangeNewTextWithoutAnUndoStep)
{
    MenusWindowFixture fixture;
    fixture.document->undoManager().enableUndoRegistration();
    CanvasCommands &commands = *fixture.window->canvasCommands();
    fixture.select({});
    for (const char *action : {"boldText:", "italicText:", "styleToggleSingleUnderline:", "styleSingleStrike:"})
        EXPECT_TRUE(commands.validateItem(QString::fromLatin1(action), 0)) << action;
    // Each of the three commands changes a different part of the stored style, so the later ones
    // must keep what the earlier ones set. The traits read below show all three together.
    commands.performAction(QStringLiteral("boldText:"), nullptr);
    commands.performAction(QStringLiteral("styleThickUnderline:"), nullptr);
    commands.performAction(QStringLiteral("styleDashStrike:"), nullptr);
    // The style for new text does not belong to the document, so changing it must leave the
    // document's undo list empty even though registration is on.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    const NewTextStyle stored = fixture.textStyle.traits();
    EXPECT_TRUE(stored.bold);
    EXPECT_FALSE(stored.italic);
    EXPECT_EQ(stored.underline, 0x2);
    EXPECT_EQ(stored.strike, 0x200);
    // The Text menu's marks follow the style, and a new text area takes it.
    fixture.view->menuState().prepareValidateText();
    EXPECT_TRUE(fixture.view->docViewFlag(kTextIsBoldBit));
    EXPECT_EQ(fixture.view->menuState().underlineBits(), 0x2);
    // The application answers the stored style, as the program's host does.
    class StyleHost : public DocumentApplicationHost {
    public:
        explicit StyleHost(const ApplicationTextStyle &style) : style(style) {}
        std::optional<PlistDictionary> defaultTextStyle() const override { return style.stored(); }
        const ApplicationTextStyle &style;
    } host(fixture.textStyle);
    // The host is a local object declared after the fixture and so is destroyed before it. The
    // pointer is set back to null right after use, so that the window never finds it dangling
    // while it closes.
    fixture.documentServices.application = &host;
    const auto attributes = CLVTextArea::defaultTextAttributesForDocument(fixture.document.get());
    fixture.documentServices.application = nullptr;
    EXPECT_EQ(attributes->underline, 0x2);
    EXPECT_EQ(attributes->strike, 0x200);
    ASSERT_TRUE(attributes->font);
    // The traits are a set of bits, so Bold is tested with a mask; an equality test would fail as
    // soon as the font had another trait.
    EXPECT_TRUE(textFontTraits(*attributes->font) & kTextFontTraitBold);
    // Bold again turns it off.
    commands.performAction(QStringLiteral("boldText:"), nullptr);
    EXPECT_FALSE(fixture.textStyle.traits().bold);
    fixture.document->undoManager().disableUndoRegistration();
}

// Follows one value through a series of commands. The bits come from several independent parts,
// the kind of line, its pattern and the by-word setting, and each command must leave the other
// parts alone.
TEST(CanvasMenusWindow, underlineTogglesWithinItsMaskAndOverlineTogglesTwice)
{
    MenusWindowFixture fixture;
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    CanvasCommands &commands = *fixture.window->canvasCommands();
    fixture.select({area});
    // Prepares the text state before reading it, so the value is taken from the text as it now is
    // and not from the last preparation.
    const auto underline = [&] {
        fixture.view->menuState().prepareValidateText();
        return fixture.view->menuState().underlineBits();
    };
    commands.performAction(QStringLiteral("styleThickUnderline:"), nullptr);
    commands.performAction(QStringLiteral("styleDashUnderline:"), nullptr);
    // The thick line gives 0x2 and the dash pattern 0x200, and the second command adds to the
    // first: 0x2 | 0x200 = 0x202.
    EXPECT_EQ(underline(), 0x202);
    // By word toggles its bit alone.
    commands.performAction(QStringLiteral("styleByWordUnderline:"), nullptr);
    // Adds 0x8000 to 0x202 and nothing else. The second call removes the same bit, which gives
    // 0x202 back with line and dash unharmed.
    EXPECT_EQ(underline(), 0x8202);
    commands.performAction(QStringLiteral("styleByWordUnderline:"), nullptr);
    EXPECT_EQ(underline(), 0x202);
    // The toggle removes a thick line and keeps the dash; again it puts a single line back.
    commands.performAction(QStringLiteral("styleToggleSingleUnderline:"), nullptr);
    EXPECT_EQ(underline(), 0x200);
    commands.performAction(QStringLiteral("styleToggleSingleUnderline:"), nullptr);
    // The toggle does not remember that the line was thick: it adds the single line, 0x1, to the
    // dash that was kept, so the result is 0x200 | 0x1 = 0x201 and not 0x202.
    EXPECT_EQ(underline(), 0x201);
    // Overline twice without a menu update between: on, then off.
    commands.performAction(QStringLiteral("styleOverline:"), nullptr);
    EXPECT_TRUE(fixture.view->docViewFlag(kTextHasOverlineBit));
    // The second call must see that the first one turned the overline on. Working from a state
    // that had not been refreshed, it would turn it on once more.
    commands.performAction(QStringLiteral("styleOverline:"), nullptr);
    fixture.view->menuState().prepareValidateText();
    EXPECT_FALSE(fixture.view->docViewFlag(kTextHasOverlineBit));
    // The new text style is untouched by changes to selected text.
    EXPECT_EQ(fixture.textStyle.traits(), NewTextStyle{});
}

TEST(CanvasMenusWindow, pasteAttributeItemsFollowTheClipboardAsLastChanged)
{
    MenusWindowFixture fixture;
    auto shape = fixture.rectangle({{100, 100}, {50, 50}});
    fixture.select({shape});
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    // The clipboard takes ownership of the data when it is set below, so the test must neither
    // delete it nor use it afterwards.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("com.calvorn.dragndrop.dashes"), QByteArray("x"));
    clipboard->setMimeData(data);
    // Lets a pending change notice from the clipboard be delivered before the tag is validated.
    QCoreApplication::processEvents();
    const PasteboardFlag *dashes = pasteboardFlagOfType("com.calvorn.dragndrop.dashes");
    ASSERT_NE(dashes, nullptr);
    // Compared with the shape's own answer, since two things have to hold: the clipboard carries
    // dashes and the selected graphic can take them.
    EXPECT_EQ(menusValidationOfTag(fixture, 311006), shape->acceptsDashes());
    EXPECT_TRUE(fixture.view->docViewFlag(dashes->bit));
    EXPECT_FALSE(menusValidationOfTag(fixture, 311009));
    // Unchanged clipboard: the bits are not read again.
    fixture.view->setDocViewFlag(dashes->bit, false);
    checkPasteboard(*fixture.view);
    EXPECT_FALSE(fixture.view->docViewFlag(dashes->bit));
    // A changed clipboard is read again.
    clipboard->clear();
    QCoreApplication::processEvents();
    checkPasteboard(*fixture.view);
    EXPECT_FALSE(fixture.view->docViewFlag(dashes->bit));
    EXPECT_FALSE(menusValidationOfTag(fixture, 311006));
    // The selection is taken away as well, so neither of the two conditions for the item is left.
    fixture.select({});
    EXPECT_FALSE(menusValidationOfTag(fixture, 311006));
}

// A copy of two graphics offers no single attribute: the first copied graphic stands for it.
TEST(CanvasMenusWindow, aCopyOfSeveralGraphicsFlagsWhatItsFirstGraphicCarries)
{
    MenusWindowFixture fixture;
    auto first = fixture.rectangle({{100, 100}, {50, 50}});
    auto second = fixture.rectangle({{200, 100}, {50, 50}});
    CLVMutableShadow shadow(*CLVShadow::sharedDefaultDefault());
    shadow.setShadowOn(true);
    // Only the first graphic gets a shadow, so the flags found below can be traced to that
    // graphic.
    first->setGraphicShadow(std::make_shared<const CLVShadow>(shadow));
    // This data never goes to the clipboard, so nobody else takes ownership and the test deletes
    // it when it is done.
    auto *data = new CanvasCopyMimeData(canvasContextOf(*fixture.view));
    data->loadGraphics({first, second});
    ASSERT_TRUE(mimeDataOffersGraphics(*data));
    // A type without an entry in the table counts as not flagged, which keeps a null pointer from
    // being followed.
    const auto flagged = [&fixture](const char *type) {
        const PasteboardFlag *flag = pasteboardFlagOfType(type);
        return flag && fixture.view->docViewFlag(flag->bit);
    };
    setPasteboardFlagsFromData(*fixture.view, data);
    EXPECT_TRUE(flagged("com.calvorn.dragndrop.shadow"));
    EXPECT_FALSE(flagged("com.calvorn.dragndrop.pattern"));
    EXPECT_FALSE(flagged("com.calvorn.dragndrop.hatch"));

    // A single-attribute kind on the clipboard decides alone.
    data->setData(QStringLiteral("com.calvorn.dragndrop.dashes"), QByteArray("x"));
    // The same data still holds both graphics, but now also a single attribute. The shadow flag
    // must go off again, which shows that the flags are set anew on each call and do not pile up.
    setPasteboardFlagsFromData(*fixture.view, data);
    EXPECT_TRUE(flagged("com.calvorn.dragndrop.dashes"));
    EXPECT_FALSE(flagged("com.calvorn.dragndrop.shadow"));
    delete data;

    // No transform reads as the all-zero matrix, which is not the identity.
    const auto hasTransformKind = [](const CLVGraphic &graphic) {
        const std::vector<const char *> kinds = pasteboardTypesOfGraphic(graphic);
        return std::any_of(kinds.begin(), kinds.end(),
                           [](const char *kind) { return std::string_view(kind) == "com.calvorn.dragndrop.transform"; });
    };
    second->setGraphicTransform(std::nullopt);
    EXPECT_TRUE(hasTransformKind(*second));
    // A default transform is the identity and has nothing to offer, whereas having no transform at
    // all, as just above, does list the kind. The two states must not be merged.
    second->setGraphicTransform(CLVAffineTrans());
    EXPECT_FALSE(hasTransformKind(*second));
}

TEST(CanvasMenusWindow, checkMarksAndLayerSubmenusOfTheMainMenu)
{
    // A cut-down menu with just the tags the test asks for. The two layer submenus start with an
    // item called None that the preparation has to replace.
    const QByteArray json = R"({"menus": [{"title": "Text", "tag": 400000, "items": [
        {"title": "Bold", "tag": 405000, "action": "boldText:", "key": "b"},
        {"title": "Italic", "tag": 403001, "action": "italicText:", "key": "i"},
        {"title": "Oblique", "tag": 403026, "action": "obliqueText:"}]},
        {"title": "Format", "tag": 500000, "items": [
        {"title": "Cloak", "tag": 9516000, "items": [
            {"title": "Vertices", "tag": 7516001, "action": "cloakVerticesAction:"},
            {"title": "Guidelines", "tag": 7516002, "action": "cloakGuidelinesAction:"},
            {"title": "Layers", "tag": 9516004, "items": [{"title": "None", "tag": 9516099}]}]},
        {"title": "Outline", "tag": 9524000, "items": [
            {"title": "Layers", "tag": 9524002, "items": [{"title": "None", "tag": 9524099}]}]},
        {"title": "Lock", "tag": 518000, "items": [
            {"title": "Move", "tag": 518001, "action": "lockMoveGraphicAction:"}]}]}]})";
    QString error;
    const std::unique_ptr<MainMenu> menu = MainMenu::fromJson(json, &error);
    ASSERT_TRUE(menu) << error.toStdString();
    // The callback refers to the local menu, so the menu is declared before the fixture and
    // outlives it. The document gets two layers, which is what gives the layer submenus two
    // entries.
    MenusWindowFixture fixture(2, {}, windowServicesWithMainMenu([&menu]() -> MainMenuItems * { return menu.get(); }));
    MenuCanvas &canvas = fixture.window->canvasCommands()->menuCanvas();
    // Three graphics of which one cloaks its vertices: mixed; the guidelines agree: off.
    fixture.rects[1]->setCloakVertices(true);
    fixture.select({fixture.rects[0], fixture.rects[1], fixture.rects[2]});
    canvas.prepareCloakCheckmarks();
    // One of the three selected rectangles differs from the others, so neither on nor off would be
    // true for the selection. For the guidelines all three give the same answer and the mark is
    // plain.
    EXPECT_EQ(menuItemState(menu->itemWithTag(7516001)), MenuItemState::Mixed);
    EXPECT_EQ(menuItemState(menu->itemWithTag(7516002)), MenuItemState::Off);
    auto lock = std::make_shared<CLVMutableLock>();
    lock->setMoveLock(true);
    fixture.rects[0]->setCLVLock(lock);
    fixture.select({fixture.rects[0]});
    canvas.prepareLockCheckMarks();
    EXPECT_EQ(menuItemState(menu->itemWithTag(518001)), MenuItemState::On);

    // One item per layer, "Paper" localised. Cloaking needs more than one visible layer: with
    // the active layer alone shown, both are off.
    const QMenu *format = menu->topLevelMenuWithTag(500000);
    canvas.prepareCloakLayerVerticesSubmenu();
    // A submenu is searched for one level at a time: first the Cloak menu inside Format, then the
    // layer list inside it. Their tags are not unique by title, as two submenus are called Layers.
    const QMenu *cloakLayers = submenuWithTag(submenuWithTag(format, 9516000), 9516004);
    ASSERT_NE(cloakLayers, nullptr);
    // Two layers give two items, so the entry from the menu file is gone and not merely followed
    // by new ones.
    ASSERT_EQ(cloakLayers->actions().size(), 2);
    EXPECT_EQ(menuItemTitle(cloakLayers->actions()[0]), QStringLiteral("Paper"));
    EXPECT_FALSE(cloakLayers->actions()[0]->isEnabled());
    // Outlining needs the layer shown: choosing Paper outlines it.
    canvas.prepareOutlineLayersSubmenu();
    const QMenu *outlineLayers = submenuWithTag(submenuWithTag(format, 9524000), 9524002);
    ASSERT_NE(outlineLayers, nullptr);
    ASSERT_EQ(outlineLayers->actions().size(), 2);
    EXPECT_TRUE(outlineLayers->actions()[0]->isEnabled());
    EXPECT_FALSE(outlineLayers->actions()[1]->isEnabled());
    // Shows that an item built by the preparation is tied to its layer: triggering the first entry
    // changes the first layer of the document.
    outlineLayers->actions()[0]->trigger();
    EXPECT_TRUE(fixture.document->layers()[0]->outlineLayer());

    // A selection without text that can be made italic (here: no text at all) moves Ctrl+I to
    // Oblique; text that can takes it back to Italic. Never both.
    const MenuKeyEquivalent commandI{QStringLiteral("i"), kMenuKeyCommandMask};
    fixture.select({fixture.rects[0]});
    canvas.prepareBoldAndItalicCheckMarks();
    // The key has to be taken from one item and given to the other. If both had it, the shortcut
    // would be ambiguous and Qt would trigger neither action.
    EXPECT_EQ(menuItemKeyEquivalent(menu->itemWithTag(403026)), commandI);
    EXPECT_TRUE(menuItemKeyEquivalent(menu->itemWithTag(403001)).isEmpty());
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    fixture.select({area});
    // Whether the text can be made italic depends on the font found on the machine, so this half
    // is checked only where the flag says that it can.
    if (fixture.view->docViewFlag(kTextAcceptsItalicBit)) {
        canvas.prepareBoldAndItalicCheckMarks();
        EXPECT_EQ(menuItemKeyEquivalent(menu->itemWithTag(403001)), commandI);
        EXPECT_TRUE(menuItemKeyEquivalent(menu->itemWithTag(403026)).isEmpty());
    }
}


// A text area whose one run has every line on (stroke, underline, strike) or none.
std::shared_ptr<CLVTextArea> menusLinedTextArea(MenusWindowFixture &fixture, bool lined)
{
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    auto attributes = std::make_shared<TextRunAttributes>();
    if (lined) {
        attributes->underline = 1;
        attributes->strike = 1;
        attributes->strokeWidth = 3;
    }
    area->setClvAttributedContents({QStringLiteral("Words"), {TextRun{0, 5, attributes}}});
    return area;
}

TEST(CanvasMenusWindow, strokeUnderlineAndStrikeColoursNeedTheirLineAndColourItsRuns)
{
    // The pointer to member lets one loop read the stroke, underline or strike colour of a run,
    // whichever the row is about. The command, the tag, the step name and the label belong
    // together and must be kept in the same row.
    struct LineColorRow {
        const char *command;
        int tag;
        std::optional<Color> TextRunAttributes::*member;
        const char *stepName;
        const char *label;
    };
    const LineColorRow rows[] = {
        {"textStrokeColorAction:", 425003, &TextRunAttributes::strokeColor, "Stroke Color", "Stroke Color"},
        {"textUnderlineColorAction:", 425004, &TextRunAttributes::underlineColor, "Underline Color", "Underline Color"},
        {"textStrikeColorAction:", 425005, &TextRunAttributes::strikeColor, "Strikethrough Color", "Strikethrough Color"},
    };
    MenusWindowFixture fixture;
    fixture.document->undoManager().enableUndoRegistration();
    CanvasCommands &commands = *fixture.window->canvasCommands();
    auto plain = menusLinedTextArea(fixture, false);
    fixture.select({plain});
    for (const LineColorRow &row : rows)
        EXPECT_FALSE(commands.validateItem(QString::fromLatin1(row.command), row.tag)) << row.command;

    auto lined = menusLinedTextArea(fixture, true);
    fixture.select({lined});
    // The context form lists the three after one separator.
    const auto menu = fixture.menuAt({310, 310});
    QAction *colors = itemTitled(*menu, QStringLiteral("Text Colors"));
    ASSERT_TRUE(colors && colors->menu());
    EXPECT_EQ(titles(*colors->menu()), (QStringList{QStringLiteral("Color"), QStringLiteral("Highlight Color"),
                                                    QStringLiteral("Stroke Color"), QStringLiteral("Underline Color"),
                                                    QStringLiteral("Strikethrough Color")}));
    // Position 2 is directly after the two colours that are listed for any text, so the separator
    // divides them from the three that need a line.
    EXPECT_TRUE(colors->menu()->actions().at(2)->isSeparator());
    const Color red = Color::srgb(1, 0, 0);
    for (const LineColorRow &row : rows) {
        SCOPED_TRACE(row.command);
        // Looks the run up again on each call and returns a copy, because the commands may replace
        // the contents or the attributes in between.
        const auto memberOfRun = [&] { return (*lined->clvAttributedContents().runs.front().attributes).*row.member; };
        EXPECT_TRUE(commands.validateItem(QString::fromLatin1(row.command), row.tag));
        // Chosen from the context menu's colour list: the run takes the listed colour.
        QMenu *list = itemTitled(*colors->menu(), QString::fromLatin1(row.label))->menu();
        // As in the text colour menu, the list has groups at the top and swatches below, and the
        // first swatch of the first group is the one chosen.
        ASSERT_TRUE(list && !list->actions().isEmpty() && list->actions().front()->menu());
        QAction *swatch = list->actions().front()->menu()->actions().front();
        ASSERT_TRUE(swatch->isEnabled());
        swatch->trigger();
        // Only asks that a colour was set, since which one comes first depends on the list. The
        // exact colour is checked next, with a red the test passes itself.
        EXPECT_TRUE(memberOfRun().has_value());
        EXPECT_EQ(fixture.document->undoManager().undoActionName(), QString::fromLatin1(row.stepName));
        fixture.document->undoManager().closeEventGroup();
        ASSERT_TRUE(applyTextColorCommandToSelection(canvasContextOf(*fixture.view), QString::fromLatin1(row.command), red));
        EXPECT_EQ(memberOfRun(), red);
        // The red needs a step of its own: the undo at the end of the round should bring back the
        // red, not the swatch chosen before it.
        fixture.document->undoManager().closeEventGroup();
        // From the main menu (no colour): the run's own colour goes, and undo brings it back.
        commands.performAction(QString::fromLatin1(row.command), nullptr);
        EXPECT_FALSE(memberOfRun().has_value());
        fixture.document->undoManager().closeEventGroup();
        fixture.document->undoManager().undo();
        EXPECT_EQ(memberOfRun(), red);
    }
    fixture.document->undoManager().disableUndoRegistration();
}

// Two installed families, or none (the test then has nothing to choose between).
QStringList menusTwoFamilies()
{
    const QString sans = dejaVuSansFamily();
    const QString serif = QStringLiteral("DejaVu Serif");
    if (sans.isEmpty() || !QFontDatabase::hasFamily(serif))
        return {};
    return {sans, serif};
}

TEST(CanvasMenusWindow, theFontListOffersTheTextsFamilyAndTheFavouritesAndChangesTheFamily)
{
    const QStringList families = menusTwoFamilies();
    if (families.isEmpty())
        GTEST_SKIP() << "needs DejaVu Sans and DejaVu Serif";
    // The favourites are the application style's, kept in the user defaults.
    MenusWindowFixture fixture;
    auto favourites = std::make_shared<CLVMutableTextStyle>();
    // The text's own family is put among the favourites on purpose. It would appear twice in the
    // font list if it were not left out there once it has been put at the top.
    favourites->setFontFavorites(std::make_shared<const QStringList>(QStringList{families[0], families[1]}));
    fixture.textStyle.record(favourites);
    fixture.document->undoManager().enableUndoRegistration();
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    area->setSelectionFont(dejaVuSans(14));
    fixture.select({area});
    const auto menu = fixture.menuAt({310, 310});
    QAction *fonts = itemTitled(*menu, QStringLiteral("Font"));
    ASSERT_TRUE(fonts && fonts->menu());
    // The text's family first (checked) and once only, then the others chosen before.
    EXPECT_EQ(titles(*fonts->menu()), families);
    EXPECT_TRUE(fonts->menu()->actions().at(0)->isChecked());
    EXPECT_FALSE(fonts->menu()->actions().at(1)->isChecked());
    QAction *serif = fonts->menu()->actions().at(1);
    ASSERT_TRUE(serif->isEnabled());
    serif->trigger();
    ASSERT_TRUE(area->selectionFont());
    EXPECT_EQ(area->selectionFont()->family(), families[1]);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Font Family"));
    // A family that is not a favourite yet goes to the front and the others keep their order, so
    // the list grows from two to three names.
    EXPECT_EQ(favoritesWithFamily(&fixture.textStyle, QStringLiteral("Other")), (QStringList{QStringLiteral("Other"), families[0], families[1]}));

    // A group passes the family to its text, with its own undo.
    fixture.document->undoManager().closeEventGroup();
    auto group = std::make_shared<CLVGroup>();
    auto member = std::make_shared<CLVTextArea>();
    // The run covers the six characters and has no font at all. That makes the undo below a test
    // of restoring the absence of a font.
    member->setClvAttributedContents({QStringLiteral("Inside"), {TextRun{0, 6, std::make_shared<TextRunAttributes>()}}});
    group->setGroupArray({member});
    fixture.document->addGraphic(group);
    fixture.select({group});
    // The menu was built for the text area, but its item acts on what is selected when it is
    // triggered, which is now the group.
    serif->trigger();
    ASSERT_TRUE(member->clvAttributedContents().runs.front().attributes->font);
    EXPECT_EQ(member->clvAttributedContents().runs.front().attributes->font->family(), families[1]);
    fixture.document->undoManager().closeEventGroup();
    fixture.document->undoManager().undo();
    // The undo must take the font away again and not put a default in its place. The test holds
    // its own pointer to the member, so it can be read whatever the undo did to the group.
    EXPECT_FALSE(member->clvAttributedContents().runs.front().attributes->font.has_value());
    fixture.document->undoManager().disableUndoRegistration();
}

TEST(CanvasMenusWindow, aTypefaceByNameChangesTheTextAndAnUnknownOneLeavesIt)
{
    const QStringList families = menusTwoFamilies();
    // The family alone is not enough here: the name used below must match a face that is
    // installed, so the test is skipped where there is no Bold.
    if (families.isEmpty() || !QFontDatabase::styles(families[1]).contains(QStringLiteral("Bold")))
        GTEST_SKIP() << "needs DejaVu Serif Bold";
    MenusWindowFixture fixture;
    fixture.document->undoManager().enableUndoRegistration();
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    area->setSelectionFont(dejaVuSans(14));
    fixture.select({area});
    CanvasCommands &commands = *fixture.window->canvasCommands();
    // The command reads the name of the typeface from a property of its sender, so a plain QObject
    // carrying that property can stand in for a menu item.
    QObject sender;
    sender.setProperty("fontName", QStringLiteral("Nowhere Grotesque Bold"));
    commands.performAction(QStringLiteral("changeToTypeFace:"), &sender);
    // An unknown name must change nothing, and in particular must not let the font system put some
    // substitute family in its place.
    EXPECT_EQ(area->selectionFont()->family(), families[0]);
    sender.setProperty("fontName", families[1] + QStringLiteral(" Bold"));
    commands.performAction(QStringLiteral("changeToTypeFace:"), &sender);
    const QFont changed = *area->selectionFont();
    EXPECT_EQ(changed.family(), families[1]);
    // The name has to be divided into family and style: the weight is compared with the one the
    // font database gives for that style, and the 14 points of the old font must be kept.
    EXPECT_EQ(int(changed.weight()), QFontDatabase::weight(families[1], QStringLiteral("Bold")));
    EXPECT_EQ(int(changed.pointSizeF()), 14);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Text Font"));
    fixture.document->undoManager().disableUndoRegistration();
}

TEST(CanvasMenusWindow, reverseSwapsTheColoursInPlaceAndPunchCutsTheTextOut)
{
    MenusWindowFixture fixture;
    fixture.document->undoManager().enableUndoRegistration();
    auto area = fixture.textArea({{300, 300}, {120, 30}});
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->foreColor = Color::srgb(0, 0, 1);
    attributes->font = dejaVuSans(14);
    area->setClvAttributedContents({QStringLiteral("Words"), {TextRun{0, 5, attributes}}});
    // Both are noted before the command, because reversing puts a new text area in the place of
    // the old one. The new one must take over the identity as well as the position.
    const auto uuid = area->graphicUUID();
    const Index place = area->graphicLayerIndex();
    CanvasCommands &commands = *fixture.window->canvasCommands();
    fixture.select({area});
    ASSERT_TRUE(commands.validateItem(QStringLiteral("reverseText:"), 412007));
    commands.performAction(QStringLiteral("reverseText:"), nullptr);
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    auto reversed = std::dynamic_pointer_cast<CLVTextArea>(fixture.view->selection().selectedGraphics().front());
    // The cast gives null if the selected graphic is of another kind. Being a different object
    // than before is required too, since the old one is what the undo returns to.
    ASSERT_TRUE(reversed && reversed != area);
    EXPECT_EQ(reversed->graphicUUID(), uuid);
    EXPECT_EQ(reversed->graphicLayerIndex(), place);
    // Blue text on no box: white text on a blue box.
    EXPECT_EQ(reversed->clvAttributedContents().runs.front().attributes->foreColor, Color::srgb(1, 1, 1, 1));
    ASSERT_TRUE(reversed->graphicStyle() && reversed->graphicStyle()->drawsFill());
    EXPECT_EQ(reversed->graphicStyle()->fillColor(), Color::srgb(0, 0, 1));
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Reverse Text"));
    fixture.document->undoManager().closeEventGroup();

    // Reversed again: a blue box gives blue text on white.
    const std::shared_ptr<CLVTextArea> twice = reversed->reverseText();
    EXPECT_EQ(twice->clvAttributedContents().runs.front().attributes->foreColor, Color::srgb(0, 0, 1));
    EXPECT_EQ(twice->graphicStyle()->fillColor(), Color::srgb(1, 1, 1, 1));

    commands.performAction(QStringLiteral("punchText:"), nullptr);
    // A reference to the layer's own list and not a copy, so the same name shows the list after
    // the command and again after the undo.
    const auto &graphics = fixture.document->activeLayer()->graphics();
    EXPECT_TRUE(std::find(graphics.begin(), graphics.end(), reversed) == graphics.end());
    ASSERT_EQ(fixture.view->selection().selectedGraphics().size(), 1u);
    EXPECT_TRUE(fixture.view->selection().selectedGraphics().front()->isKindOfClassNamed("CLVJoin"));
    // The cut-out shape takes the position of the text it replaces, so its order relative to the
    // other graphics does not change.
    EXPECT_EQ(fixture.view->selection().selectedGraphics().front()->graphicLayerIndex(), place);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Punch Text"));
    fixture.document->undoManager().closeEventGroup();
    fixture.document->undoManager().undo();
    EXPECT_TRUE(std::find(graphics.begin(), graphics.end(), reversed) != graphics.end());
    fixture.document->undoManager().disableUndoRegistration();
}

TEST(CanvasMenusWindow, aReportDimensionListsTheReportKindsInMenuOrder)
{
    const QStringList &names = dimensionReportNameStrings();
    // The size is asserted before the parts are compared. The lists below are read by position, 0
    // to 5 and 13 to 15, so an entry inserted anywhere before them would shift the names and fail
    // the test.
    ASSERT_EQ(names.size(), 18);
    EXPECT_EQ(names.mid(0, 6), (QStringList{QStringLiteral("Auto"), QStringLiteral("Free"), QStringLiteral("Position"),
                                            QStringLiteral("Radius"), QStringLiteral("Length"), QStringLiteral("Bounds")}));
    EXPECT_EQ(names.mid(13, 3), (QStringList{QStringLiteral("(x,y)"), QStringLiteral("Perimeter"), QStringLiteral("Area")}));
}

TEST(CanvasMenusWindow, flowAroundAndTextLinkMarksFollowTheFirstLinkableText)
{
    const QByteArray json = R"({"menus": [{"title": "Text", "tag": 400000, "items": [
        {"title": "Paragraph", "tag": 404000, "items": [
            {"title": "Flow Around", "tag": 404011, "action": "flowAroundAction:"}]},
        {"title": "Allow Link", "tag": 424000, "action": "allowTextlinkMenuAction:"}]}]})";
    QString error;
    const std::unique_ptr<MainMenu> menu = MainMenu::fromJson(json, &error);
    ASSERT_TRUE(menu) << error.toStdString();
    // The menu is declared first for the sake of its lifetime: the window asks for it through a
    // callback that refers to the local variable.
    MenusWindowFixture fixture(1, {}, windowServicesWithMainMenu([&menu]() -> MainMenuItems * { return menu.get(); }));
    MenuCanvas &canvas = fixture.window->canvasCommands()->menuCanvas();
    CanvasCommands &commands = *fixture.window->canvasCommands();
    // Nothing selected: the settings for new text (none here: both off).
    fixture.select({});
    canvas.prepareParagraphAlignCheckMarks();
    // The title changes with the selection: with nothing selected the item speaks of links in
    // general, and with a graphic selected it becomes Allow Link, as the next part shows.
    EXPECT_EQ(menuItemTitle(menu->itemWithTag(424000)), QStringLiteral("Text Links"));
    EXPECT_EQ(menuItemState(menu->itemWithTag(404011)), MenuItemState::Off);
    EXPECT_TRUE(commands.validateItem(QStringLiteral("flowAroundAction:"), 404011));

    // A rectangle takes no links: Flow Around is off and disabled.
    fixture.select({fixture.rects[0]});
    canvas.prepareParagraphAlignCheckMarks();
    EXPECT_EQ(menuItemTitle(menu->itemWithTag(424000)), QStringLiteral("Allow Link"));
    EXPECT_FALSE(commands.validateItem(QStringLiteral("flowAroundAction:"), 404011));

    auto area = fixture.textArea({{300, 300}, {120, 30}});
    area->setFlowAround(true);
    // The rectangle is first in the selection but takes no links, so the marks have to pass over
    // it and follow the text area behind it.
    fixture.select({fixture.rects[0], area});
    canvas.prepareParagraphAlignCheckMarks();
    // The expected mark is worked out from the area's own answers, so the test holds whether or
    // not flowing around is available to it.
    EXPECT_EQ(menuItemState(menu->itemWithTag(404011)), area->acceptsFlowAround() ? MenuItemState::On : MenuItemState::Off);
    EXPECT_EQ(menuItemState(menu->itemWithTag(424000)),
              area->acceptsTextLink() && area->allowTextLink() ? MenuItemState::On : MenuItemState::Off);
    if (area->acceptsFlowAround()) {
        commands.performAction(QStringLiteral("flowAroundAction:"), nullptr);
        EXPECT_FALSE(area->flowAround());
        // The mark is not read until the menus have been prepared again, since the state of an
        // item is written by the preparation.
        canvas.prepareParagraphAlignCheckMarks();
        EXPECT_EQ(menuItemState(menu->itemWithTag(404011)), MenuItemState::Off);
    }
}

// The path commands that only some kinds take: a dashed path, a rectangle, a group of two dashed
// paths and a text area each enable them as the kind answers, and the knife takes as candidates
// exactly the graphics with an outline to cross.
TEST(CanvasMenusWindow, pathCommandsAndTheKnifeFollowTheKindsThatTakeThem)
{
    MenusWindowFixture fixture;
    for (const auto &rect : fixture.rects)
        fixture.document->removeGraphic(rect);
    // Gives a line a dash pattern of 4 on and 2 off and returns the line, so it can wrap the call
    // that makes it. The count has to agree with the number of lengths in the list.
    auto dashed = [](const std::shared_ptr<CLVLine> &line) {
        auto pattern = std::make_shared<CLVMutableDashPattern>();
        pattern->setDash(true);
        pattern->setCountDash(2);
        pattern->setPatternDash({4, 2});
        line->setDashPattern(pattern);
        return line;
    };
    auto path = dashed(fixture.line({300, 100}, {400, 100}));
    auto rectangle = fixture.rectangle({{100, 100}, {80, 60}});
    auto first = dashed(fixture.line({300, 300}, {400, 300}));
    auto second = dashed(fixture.line({300, 340}, {400, 380}));
    // line() has already added both to the drawing. They are taken out before they become members
    // of the group, so that neither is in the drawing twice.
    fixture.document->removeGraphic(first);
    fixture.document->removeGraphic(second);
    auto group = std::make_shared<CLVGroup>();
    group->setGroupArray({first, second});
    fixture.add(group);
    auto area = fixture.textArea({{500, 500}, {60, 30}});

    // The first four answers concern commands and the last one the knife. The reversing is noted
    // twice since it is asked in two ways, through the tag and through the command, and the two
    // must agree.
    struct KindCase {
        const char *kind;
        std::shared_ptr<CLVGraphic> graphic;
        bool reverses, reverseItem, fills, dashesToStrokes, knife;
    };
    // The rectangle can be reversed and filled but has no dashes to turn into strokes, whereas the
    // group takes its answer from its two dashed members. The text area refuses all the commands
    // and is still a candidate for the knife.
    const KindCase cases[] = {
        {"path", path, true, true, true, true, true},
        {"rectangle", rectangle, true, true, true, false, true},
        {"group of two paths", group, true, true, true, true, true},
        {"text area", area, false, false, false, false, true},
    };
    auto &commands = *fixture.window->canvasCommands();
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.kind);
        fixture.select({c.graphic});
        EXPECT_EQ(fixture.validation().validateTag(611009), c.reverses);
        // The Flip menu's item agrees with the validation: a group of paths reverses.
        EXPECT_EQ(commands.validateItem(QStringLiteral("reversePathMenuAction:"), 611009), c.reverseItem);
        EXPECT_EQ(fixture.validation().validateTag(612032), c.fills);
        EXPECT_EQ(commands.validateItem(QStringLiteral("dashesToStrokes:"), 0), c.dashesToStrokes);
        // The operations reach the kinds through their roles: paths and groups cut, reverse and
        // edit nodes; text areas and groups offer link knobs; a text area edits no nodes.
        EXPECT_EQ(c.graphic->role<KnifeTargetRole>() != nullptr, c.graphic != area);
        EXPECT_EQ(c.graphic->role<PathConversionRole>() != nullptr, c.graphic != area);
        EXPECT_EQ(c.graphic->role<KnobEditingRole>() != nullptr, c.graphic != area);
        EXPECT_EQ(c.graphic->role<TextLinkKnobRole>() != nullptr, c.graphic == area || c.graphic == group);
        EXPECT_NE(c.graphic->role<HighlightsRole>(), nullptr);
        // A new knife for each kind, so that the number of candidates counts this graphic alone
        // and not those of earlier rounds.
        auto knife = std::make_shared<CLVKnife>();
        const std::vector<std::shared_ptr<CLVGraphic>> onScreen{c.graphic};
        knife->loadGraphicsForKnife(onScreen);
        EXPECT_EQ(knife->graphicsForKnife().size(), c.knife ? 1u : 0u);
    }
}

// The preparation is meant to rebuild the list only when the palettes have changed since the last
// time. The test tells a rebuild from none by a title it changes by hand.
TEST(CanvasMenusWindow, thePaletteSubmenuFollowsTheShowingPalettesAndIsLeftAloneWhenTheyDidNot)
{
    QMenu submenu;
    submenu.addAction(QStringLiteral("left from the menu file"));
    const auto listed = [&submenu] {
        QStringList shown;
        for (const QAction *item : submenu.actions())
            shown << menuItemTitle(item);
        return shown;
    };
    // Both panels are shared by the whole program and not made by the test, so whatever is shown
    // here must be hidden again at the end.
    QWidget &fonts = sharedFontPanel();
    QWidget &colors = sharedColorPanel();
    fonts.setWindowTitle(QStringLiteral("Fonts"));
    colors.setWindowTitle(QString());
    fonts.show();
    colors.show();
    // The names in window order; the untitled colour panel is named by its place in the list.
    const auto expectedNames = [&] {
        QStringList names;
        const std::vector<QWidget *> windows = paletteToFrontWindows();
        for (std::size_t position = 0; position < windows.size(); ++position)
            names << (windows[position] == &fonts ? QStringLiteral("Fonts") : QStringLiteral("Palette %1").arg(position));
        return names;
    };
    preparePaletteToFrontMenu(submenu);
    ASSERT_EQ(listed().size(), 2);
    EXPECT_EQ(listed(), expectedNames());
    EXPECT_TRUE(submenu.actions().at(1)->isEnabled());
    // Another submenu follows the palettes itself: it is filled though the first is in line.
    QMenu other;
    // The record of what was last listed has to be kept for each submenu. With one record for all,
    // this empty menu would be taken for up to date and stay empty.
    preparePaletteToFrontMenu(other);
    EXPECT_EQ(listed(), expectedNames());
    EXPECT_EQ(other.actions().size(), 2);

    // Nothing changed: the submenu is not touched (a title changed by hand stays).
    setMenuItemTitle(submenu.actions().at(0), QStringLiteral("Renamed"));
    preparePaletteToFrontMenu(submenu);
    EXPECT_EQ(listed().front(), QStringLiteral("Renamed"));

    // A palette closes: its item goes and the others take their palettes' names again.
    colors.hide();
    preparePaletteToFrontMenu(submenu);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Fonts")});
    colors.show();
    preparePaletteToFrontMenu(submenu);
    ASSERT_EQ(submenu.actions().size(), 2);
    // Choosing an item brings its palette back to the front, showing it when it was hidden.
    colors.hide();
    for (QAction *item : submenu.actions()) {
        if (menuItemTitle(item) != QStringLiteral("Fonts"))
            item->trigger();
    }
    EXPECT_TRUE(colors.isVisible());
    // The panels outlive the test, and one left showing would turn up in the palette list of
    // whatever runs next.
    fonts.hide();
    colors.hide();
}

TEST(CanvasMenusWindow, aReportDimensionsMenuChoosesItsReportKindAsOneUndoableStep)
{
    MenusWindowFixture fixture;
    fixture.document->undoManager().enableUndoRegistration();
    auto report = std::make_shared<CLVReportDimension>();
    report->setBezPath(polylinePath({{300, 300}, {400, 250}}));
    fixture.add(report);
    fixture.select({report});
    // Half way between (300, 300) and (400, 250), so the click falls on the dimension's own line.
    auto menu = fixture.menuAt({350, 275});
    const QStringList kinds = titles(*menu);
    for (const QString &name : dimensionReportNameStrings())
        EXPECT_TRUE(kinds.contains(name)) << name.toStdString();
    // The item is looked up by the name the program itself gives the kind, so the title in the
    // menu and the title in the list cannot drift apart unnoticed.
    QAction *free = itemTitled(*menu, dimensionReportName(kReportFree, true));
    ASSERT_TRUE(free);
    EXPECT_TRUE(free->isEnabled());
    free->trigger();
    EXPECT_EQ(report->dimension()->dimensionReport(), kReportFree);
    fixture.document->undoManager().undo();
    // A new report dimension starts with the automatic kind, so that is the value the undo has to
    // restore. The test's own pointer keeps the report readable after the undo.
    EXPECT_EQ(report->dimension()->dimensionReport(), kReportAuto);
}

} // namespace
} // namespace velloran::test
