// The arrows palette's form and name pop-ups over the named set: their items in order, built at
// the first opening; the previews and menu images by their pixels; the forms a lead graphic
// refuses; the choices from "Custom", from the named whole arrows and from the name pop-up; Save
// through the sheet, Remove while an entry matches, and the match of the shown page.
#include "NamedArrowsFixture.h"

#include "../arrowspalette/ArrowPanelFixture.h"

#include "platform/NotificationCenter.h"
#include "ui/palettes/arrows/ArrowMenuButton.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/arrows/NamedArrowMenus.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace velloran::test {
namespace {

// A path kind that takes only the open head, as walls take only some forms.
class OpenOnlyPath : public CLVBezier {
public:
    [[nodiscard]] bool acceptsArrowForm(int form) const override { return form == kArrowFormOpen; }
};

// An arrowhead pointing right: its tip is at the origin and it reaches back to x = -10, 8 high at
// scale 1. The scale works on both axes alike, so the proportions stay; the tests stretch one axis
// when they need an outline that matches no entry.
BezierPath triangle(double scale = 1)
{
    BezierPath outline;
    outline.moveTo({0, 0});
    outline.lineTo({-10 * scale, 4 * scale});
    outline.lineTo({-10 * scale, -4 * scale});
    outline.closePath();
    return outline;
}

// The shape has no name and is switched on, so when the palette finds it in the named set, the
// outline alone has led there.
CLVArrowShape shapeOn(const BezierPath &outline)
{
    CLVArrowShape shape(outline, QString(), false);
    shape.setOnArrowShape(true);
    return shape;
}

// Separators become "-", so one list comparison checks the order of the items and their grouping
// together.
QStringList titlesOf(const QMenu &menu)
{
    QStringList titles;
    for (const QAction *item : menu.actions())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    return titles;
}

// Opaque pixels of the image in the columns [from, to), outside the rows of the stroke.
int headPixels(const QImage &image, int from, int to)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const double ratio = image.devicePixelRatio();
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        // Rows whose centre lies within 1.2 points of y = 6 belong to the stroke. At a ratio of 2
        // this skips rows 10 to 13: 9.5 / 2 = 4.75 is just outside, 10.5 / 2 = 5.25 is inside.
        if (std::abs((y + 0.5) / ratio - 6) < 1.2)
            continue;
        // The columns are given in points and scaled to device pixels here; the bound on the width
        // keeps pixel() inside the image. The alpha limit leaves out the faint edges of
        // antialiasing.
        for (int x = int(from * ratio); x < int(to * ratio) && x < pixels.width(); ++x)
            count += qAlpha(pixels.pixel(x, y)) > 128;
    }
    return count;
}

// Puts the palette over a drawing with a named set of four entries: Tri 0, Wide 1, Bar 2 and Kite
// 3. The tests rely on these indices. Wide is the one whole arrow, the others are shapes. The
// helpers open a menu first, so that its items are built, and the tests then choose an item inside
// userStep.
class NamedArrowMenusTest : public PaletteOverDrawing<CLVArrowPanel, CLVArrow>, protected NamedArrowsFolder {
protected:
    NamedArrowMenusTest() : PaletteOverDrawing(kArrowDefaultsKey, setUserDefault<CLVArrow>) {}
    void SetUp() override
    {
        // Written before the base class sets up, so the entries are already in the file by then.
        // Bar's outline has two elements, too few for a menu image.
        writeFile(namedArrowsPlist(shapeEntry(QStringLiteral("Tri")) + arrowEntry(QStringLiteral("Wide")) +
                                   shapeEntry(QStringLiteral("Bar"), QStringLiteral("M0 0L-5 0")) +
                                   shapeEntry(QStringLiteral("Kite"), QStringLiteral("M0 0L-6 3L-12 0L-6 -3Z"))));
        PaletteOverDrawing::SetUp();
    }
    NamedArrowMenus &menus() { return *palette->namedArrowMenus(); }
    QMenu &formMenu() { return *palette->arrowFormPopUp()->popupMenu(); }
    QMenu &nameMenu() { return *palette->arrowCustomShapeNamePopUp()->popupMenu(); }
    // Emits the signal that an opening menu sends, so the items are built and updated without a
    // window on the screen.
    void openFormMenu() { Q_EMIT formMenu().aboutToShow(); }
    void openNameMenu() { Q_EMIT nameMenu().aboutToShow(); }
    // The pages are 0 for the start, 1 for along, 2 for the end and 3 for the working page. The
    // sync at the end is needed because the match index and the name pop-up's title depend on the
    // page shown.
    void selectShapePage(int page)
    {
        palette->panelTabView()->setCurrentIndex(kArrowPanelShapeTab);
        palette->arrowCustomShapeNamePopUp()->parentWidget()->findChild<QTabWidget *>()->setCurrentIndex(page);
        palette->syncPanel();
    }
    QAction *customItem(const QString &title)
    {
        // The submenu exists only once the form menu has been built, so that comes first. The
        // result is null when no item has the title.
        openFormMenu();
        for (QAction *item : menus().customSubmenu()->actions()) {
            if (item->text() == title)
                return item;
        }
        return nullptr;
    }
    void chooseName(const QString &title)
    {
        openNameMenu();
        // The look-up needs the built items, hence the opening before it. ASSERT_NE leaves only
        // this helper: after a failure here the calling test goes on.
        QAction *item = palette->arrowCustomShapeNamePopUp()->itemAt(palette->arrowCustomShapeNamePopUp()->findText(title));
        ASSERT_NE(item, nullptr) << title.toStdString();
        userStep([&] { palette->arrowCustomShapeNamePopUp()->chooseItem(*item); });
    }
};

TEST_F(NamedArrowMenusTest, bothMenusAreBuiltAtTheFirstOpeningInTheirOrder)
{
    EXPECT_TRUE(formMenu().actions().isEmpty()) << "nothing is built before it is needed";
    openFormMenu();
    ASSERT_TRUE(menus().arrowMenusBuilt());

    // Wide leads because whole arrows are offered at the top of the form menu; the shapes Tri, Bar
    // and Kite are found only in the Custom submenu, which lists Wide as well.
    QStringList expectedForm{"Wide", "-", "None", "-"};
    expectedForm += CLVArrow::arrowFormNameStrings();
    expectedForm += QStringList{"-", "Custom"};
    EXPECT_EQ(titlesOf(formMenu()), expectedForm);
    ASSERT_NE(menus().customSubmenu(), nullptr);
    EXPECT_EQ(titlesOf(*menus().customSubmenu()), (QStringList{"Tri", "Wide", "Bar", "Kite"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menus().customSubmenu()->actions().at(i)->data().toLongLong(), i) << "tagged by entry index";

    // The name menu has not been opened in this test: opening the form menu built both.
    EXPECT_EQ(titlesOf(nameMenu()),
              (QStringList{"Standard", "None", "Custom", "-", "Tri", "Wide", "Bar", "Kite", "-", "Save", "Remove"}));
    EXPECT_EQ(menus().standardNameMenuIndex(), 0);
    EXPECT_EQ(menus().noneNameMenuIndex(), 1);
    EXPECT_EQ(menus().customNameMenuIndex(), 2);
    // The indices count separators: three fixed items, a separator, four entries and another
    // separator put Save at 3 + 1 + 4 + 1 = 9. They move with the number of entries.
    EXPECT_EQ(menus().saveNameMenuIndex(), 9);
    EXPECT_EQ(menus().removeNameMenuIndex(), 10);
}

TEST_F(NamedArrowMenusTest, eachFormsPreviewHasItsHeadAtTheLeftEndAndShapesTheirImages)
{
    QSet<QByteArray> distinct;
    for (std::int32_t form = 0; form < kArrowFormCount; ++form) {
        const QString name = CLVArrow::arrowFormName(form, false);
        const QImage image = arrowFormPreviewImage(*CLVArrow::sharedDefaultDefault(), form, nullptr, Qt::black, 2);
        ASSERT_EQ(image.size(), QSize(2 * kArrowPreviewWidth, 2 * kArrowPreviewHeight)) << name.toStdString();
        EXPECT_GT(headPixels(image, 0, 19), 0) << name.toStdString() << " shows a head at the left end";
        EXPECT_EQ(headPixels(image, 30, kArrowPreviewWidth), 0) << name.toStdString() << " has no head at the right";
        // The set compares raw pixels: two forms drawn alike would fall together and make it
        // smaller than kArrowFormCount. The byte array copies the data, so it outlasts the image.
        distinct.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())));
    }
    EXPECT_EQ(distinct.size(), kArrowFormCount) << "each preview shows its own form";

    // The menu draws them when it first shows, the named whole arrow's too.
    openFormMenu();
    for (const QAction *item : formMenu().actions()) {
        if (!item->isSeparator() && !item->menu() && item->text() != QStringLiteral("None"))
            EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
    }
    // The submenu's images are drawn when it shows: a whole arrow and a shape of two elements
    // have none.
    EXPECT_TRUE(menus().customSubmenu()->actions().at(0)->icon().isNull());
    Q_EMIT menus().customSubmenu()->aboutToShow();
    const QList<QAction *> custom = menus().customSubmenu()->actions();
    EXPECT_FALSE(custom.at(0)->icon().isNull());
    EXPECT_TRUE(custom.at(1)->icon().isNull()) << "a whole arrow has no image";
    EXPECT_TRUE(custom.at(2)->icon().isNull()) << "two elements give no image";

    // A triangle 30 wide and 24 high fits 10 wide, right-aligned, centred up and down.
    const QImage image = menuImageWithArrowShape(shapeOn(triangle(3)), 1).convertToFormat(QImage::Format_ARGB32);
    // Fitting the width scales by 10 / 30, so the height becomes 24 / 3 = 8, which leaves one free
    // row above and one below in the 10 pixel square.
    ASSERT_EQ(image.size(), QSize(kArrowMenuImageSide, kArrowMenuImageSide));
    const auto columnInked = [&image](int x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(columnInked(9)) << "the tip touches the right edge";
    EXPECT_TRUE(columnInked(0)) << "the wide end reaches the left edge";
    EXPECT_EQ(qAlpha(image.pixel(5, 0)), 0) << "a free row above";
    EXPECT_EQ(qAlpha(image.pixel(5, 9)), 0) << "and one below";
    EXPECT_GT(qAlpha(image.pixel(1, 5)), 128);
    EXPECT_TRUE(menuImageWithArrowShape(CLVArrowShape(), 1).isNull());
}

TEST_F(NamedArrowMenusTest, theShownMenuDrawsEachFormsPreviewAtItsOwnWidth)
{
    QMenu &menu = formMenu();
    // The menu is really shown here, because the row's geometry and the grabbed picture depend on
    // layout and painting, which the signal alone does not bring about.
    menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    ASSERT_TRUE(menu.isVisible());
    const int solid = palette->arrowFormPopUp()->findText(CLVArrow::arrowFormName(kArrowFormSolid, true));
    QAction *item = palette->arrowFormPopUp()->itemAt(solid);
    ASSERT_NE(item, nullptr);
    const QRect row = menu.actionGeometry(item);
    const QImage shot = menu.grab().toImage();
    menu.hide();
    // The preview's stroke: the longest dark run across the row (a title's letters make short
    // ones).
    const double ratio = shot.devicePixelRatio();
    int longest = 0;
    for (int y = int(row.top() * ratio); y < int(row.bottom() * ratio); ++y) {
        int run = 0;
        for (int x = int(row.left() * ratio); x < int(row.right() * ratio); ++x) {
            // A light pixel ends the run by setting it back to 0. The runs are counted in device
            // pixels, hence the division by the ratio below.
            run = qGray(shot.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GE(longest / ratio, kArrowPreviewWidth / 2) << "the preview is squeezed into a small icon";
    EXPECT_EQ(palette->arrowFormPopUp()->iconSize(), QSize(kArrowPreviewWidth, kArrowPreviewHeight));
}

TEST_F(NamedArrowMenusTest, formsALeadGraphicRefusesAreDisabled)
{
    auto open = std::make_shared<OpenOnlyPath>();
    BezierPath line;
    line.moveTo({0, 0});
    line.lineTo({50, 0});
    open->setBezPath(line);
    open->setArrow(arrowWith([](CLVMutableArrow &arrow) { arrow.setArrowAtBackEnd(true); }));
    document->layers().front()->insertGraphic(open, kNotFound);
    showSelection({open});
    ASSERT_TRUE(menus().arrowMenusBuilt()) << "a standard head shown needs the items";
    for (const QAction *item : formMenu().actions()) {
        if (item->isSeparator() || item->menu())
            continue;
        // The comparison covers the plain items too, so None and the named arrow Wide have to be
        // disabled for this graphic as well. This bool hides the shared pointer of the same name
        // inside the loop.
        const bool open = item->text() == CLVArrow::arrowFormName(kArrowFormOpen, true);
        EXPECT_EQ(item->isEnabled(), open) << item->text().toStdString();
    }
    // The title shows the form the graphic has, even though the graphic refuses that form and its
    // item is disabled.
    EXPECT_EQ(palette->arrowFormPopUp()->currentText(), CLVArrow::arrowFormName(kArrowFormSolid, true));

    auto plain = addPath(arrowWith([](CLVMutableArrow &arrow) { arrow.setArrowAtBackEnd(true); }));
    showSelection({plain});
    for (const QAction *item : formMenu().actions())
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
}

TEST_F(NamedArrowMenusTest, aNamedShapeFromCustomGoesWhereAStandardHeadShowsElseWhereAShapeIsInUseElseTheEnd)
{
    // front and back say whether the ends have heads, startShape and endShape whether those heads
    // are custom shapes. startTakes and endTakes mark the ends where Kite must land.
    struct Case {
        const char *what;
        bool front, back, startShape, endShape;
        bool startTakes, endTakes;
    };
    // Ends with a standard head come first: in the first row the start takes the shape, and the
    // custom end keeps its own. With no standard head, the ends with a custom shape take it, as in
    // rows three and four. With no head at all it goes to the end, which is then switched on.
    const Case cases[] = {
        {"standard start, custom end", true, true, false, true, true, false},
        {"both standard", true, true, false, false, true, true},
        {"custom start only", true, false, true, false, true, false},
        {"custom at both", true, true, true, true, true, true},
        {"no heads", false, false, false, false, false, true},
    };
    const BezierPath other = triangle();
    for (const Case &c : cases) {
        auto path = addPath(arrowWith([&](CLVMutableArrow &arrow) {
            arrow.setArrowAtFrontEnd(c.front);
            arrow.setArrowAtBackEnd(c.back);
            if (c.startShape)
                arrow.setStartArrowShape(shapeOn(BezierPath(other).transformed(AffineTransform::scaling(1, 2))));
            if (c.endShape)
                arrow.setEndArrowShape(shapeOn(BezierPath(other).transformed(AffineTransform::scaling(1, 2))));
        }));
        showSelection({path});
        const std::shared_ptr<const CLVArrow> before = path->arrow();
        QString nameAtNotice = QStringLiteral("(not posted)");
        // Records the undo name at the moment the notice arrives, which shows the order of the two
        // steps. The start text "(not posted)" tells a missing notice from one that came before
        // the naming.
        NotificationCenter::defaultCenter().addObserver(
            [&](const Notification &) { nameAtNotice = undo().undoActionName(); },
            QString::fromLatin1(kColorSpaceChangeNotificationName), nullptr, this);
        QAction *kite = customItem(QStringLiteral("Kite"));
        ASSERT_NE(kite, nullptr);
        userStep([&] { palette->arrowFormPopUp()->chooseItem(*kite); });
        // The observer writes to a local of this loop pass, so it has to be gone before the pass
        // ends. The fixture's address, given when it was added, identifies it.
        NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));

        // A reference into the arrow the path holds now. The undo below replaces that arrow, so
        // the reference must not be used after it.
        const CLVArrow &after = *path->arrow();
        const auto isKite = [](const std::optional<CLVArrowShape> &shape) {
            return shape && shape->onArrowShape() && shape->arrowShapeName() == QStringLiteral("Kite");
        };
        EXPECT_EQ(isKite(after.startArrowShape()), c.startTakes) << c.what;
        EXPECT_EQ(isKite(after.endArrowShape()), c.endTakes) << c.what;
        EXPECT_EQ(after.arrowAtFrontEnd(), c.front || c.startTakes) << c.what;
        EXPECT_EQ(after.arrowAtBackEnd(), c.back || c.endTakes) << c.what << ": a receiving end is switched on";
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set Named Custom Arrow")) << c.what;
        EXPECT_NE(nameAtNotice, QStringLiteral("Set Named Custom Arrow")) << c.what << ": posted before the naming";
        EXPECT_NE(nameAtNotice, QStringLiteral("(not posted)")) << c.what;
        EXPECT_EQ(palette->arrowFormPopUp()->currentText(), QStringLiteral("Custom")) << c.what;
        undo().undo();
        // Compares pointers, so undo has to put the very same arrow object back, not an equal
        // copy.
        EXPECT_EQ(path->arrow(), before) << c.what;
    }
}

// Typing into the form pop-up's menus: each menu looks up its own word, however soon after the
// word typed into the menu before it the keys come.
TEST_F(NamedArrowMenusTest, typingInASubmenuStartsItsOwnWord)
{
    // The events carry their text with key code 0, so the menu has just the character to go by.
    // sendEvent() delivers at once, without waiting for the event loop.
    const auto typeInto = [](QMenu &menu, const QString &text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&menu, &press);
        }
    };
    const auto pressKey = [](QMenu &menu, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &press);
    };
    const auto activeTitle = [](const QMenu &menu) {
        return menu.activeAction() ? menu.activeAction()->text() : QStringLiteral("(none)");
    };
    openFormMenu();
    QMenu &custom = *menus().customSubmenu();
    struct Case {
        const char *what;
        bool arrowKeyBetween;
    };
    // If both menus gathered their letters in one word, "CustKi" would be looked up in the submenu
    // and match no item. The second pass leaves out the Right key, so the change of menu alone has
    // to start a new word.
    for (const Case c : {Case{"the submenu opened with Right", true}, Case{"the submenu typed into at once", false}}) {
        typeInto(formMenu(), QStringLiteral("Cust"));
        EXPECT_EQ(activeTitle(formMenu()), QStringLiteral("Custom")) << c.what;
        if (c.arrowKeyBetween)
            pressKey(formMenu(), Qt::Key_Right);
        typeInto(custom, QStringLiteral("Ki"));
        EXPECT_EQ(activeTitle(custom), QStringLiteral("Kite")) << c.what;
        // An arrow key ends the word in the same menu too.
        pressKey(custom, Qt::Key_Down);
        // Had the arrow key not ended the word, "KiT" would be looked up, and no item starts with
        // that.
        typeInto(custom, QStringLiteral("T"));
        EXPECT_EQ(activeTitle(custom), QStringLiteral("Tri")) << c.what;
    }
    // The Shift pressed on its own for a capital moves nothing: "Open Diamond" stays one word.
    pressKey(formMenu(), Qt::Key_Escape);
    // The space belongs to the word and must not trigger the active item. If Shift ended the word,
    // "Diamond" would be looked up by itself.
    typeInto(formMenu(), QStringLiteral("Open "));
    pressKey(formMenu(), Qt::Key_Shift);
    typeInto(formMenu(), QStringLiteral("Diamond"));
    EXPECT_EQ(activeTitle(formMenu()), QStringLiteral("Open Diamond"));
}

TEST_F(NamedArrowMenusTest, aNamedWholeArrowAppliesUnadjustedAndNamesItsStep)
{
    // A round-capped path in Offset: the offset tweak would move the head.
    auto path = addPath(arrowWith([](CLVMutableArrow &arrow) { arrow.setArrowAtBackEnd(true); }));
    CLVMutableGraphicStyle style(*path->graphicStyle());
    style.setLineCapStyle(LineCap::Round);
    style.setLineWidth(6);
    path->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    showSelection({path});
    openFormMenu();
    // A reference into the named set, good as long as no entry is added or removed, which holds
    // throughout this test.
    const NamedArrowEntry &wide = *palette->localNamedCustomArrows().entryAt(1);

    userStep([&] { palette->arrowFormPopUp()->chooseItem(*formMenu().actions().at(0)); });
    EXPECT_TRUE(path->arrow()->targetMatches(*wide.arrow)) << "applied whole";
    EXPECT_DOUBLE_EQ(path->arrow()->arrowOffset(), wide.arrow->arrowOffset()) << "without the offset tweak";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Arrow : Wide"));
    EXPECT_EQ(palette->arrowFormPopUp()->currentText(), QStringLiteral("Wide")) << "the sync finds the named arrow";

    // Undone so that the second way, through the Custom submenu, starts from the same arrow. Both
    // ways apply the same arrow, but the undo step is named differently for each.
    undo().undo();
    userStep([&] { palette->arrowFormPopUp()->chooseItem(*customItem(QStringLiteral("Wide"))); });
    EXPECT_TRUE(path->arrow()->targetMatches(*wide.arrow));
    EXPECT_DOUBLE_EQ(path->arrow()->arrowOffset(), wide.arrow->arrowOffset());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set Named Custom Arrow : Wide"));

    // A tag that is no index changes nothing.
    const auto shown = path->arrow();
    // The valid indices here are 0 to 3. The check compares pointers, so the path must not even
    // get an equal copy.
    menus().customNameFromArrowFormPopup(9);
    EXPECT_EQ(path->arrow(), shown);
}

TEST_F(NamedArrowMenusTest, theNamePopUpMatchesThePageAndRemoveIsEnabledOnlyThen)
{
    // A scale of 2.5 on both axes keeps Tri's proportions and so matches it; the stretch of 1 to 3
    // in the next path does not, and it shows as "Custom".
    auto tri = addPath(arrowWith([](CLVMutableArrow &arrow) {
        arrow.setArrowAtBackEnd(true);
        arrow.setEndArrowShape(shapeOn(triangle(2.5)));
    }));
    auto unnamed = addPath(arrowWith([](CLVMutableArrow &arrow) {
        arrow.setArrowAtBackEnd(true);
        arrow.setEndArrowShape(shapeOn(triangle().transformed(AffineTransform::scaling(1, 3))));
    }));
    showSelection({tri});
    selectShapePage(2);
    EXPECT_EQ(palette->arrowShapeMatchIndex(), 0) << "the end page's outline is Tri at another size";
    EXPECT_EQ(palette->arrowCustomShapeNamePopUp()->currentText(), QStringLiteral("Tri"));
    openNameMenu();
    EXPECT_TRUE(nameMenu().actions().at(menus().removeNameMenuIndex())->isEnabled());

    selectShapePage(0);
    EXPECT_EQ(palette->arrowShapeMatchIndex(), -1) << "the start page shows no shape";
    // Opened again so that the enabled state is read for the page now shown.
    openNameMenu();
    EXPECT_FALSE(nameMenu().actions().at(menus().removeNameMenuIndex())->isEnabled());

    showSelection({unnamed});
    selectShapePage(2);
    EXPECT_EQ(palette->arrowShapeMatchIndex(), -1);
    EXPECT_EQ(palette->arrowCustomShapeNamePopUp()->currentText(), QStringLiteral("Custom"));

    // The working page matches whole arrows.
    auto wide = addPath(palette->localNamedCustomArrows().entryAt(1)->arrow);
    showSelection({wide});
    selectShapePage(3);
    EXPECT_EQ(palette->arrowShapeMatchIndex(), 1);
    EXPECT_EQ(palette->arrowCustomShapeNamePopUp()->currentText(), QStringLiteral("Wide"));

    // Remove takes the matching entry out of the file and both menus.
    chooseName(QStringLiteral("Remove"));
    EXPECT_EQ(palette->localNamedCustomArrows().currentArrowNames(), (QStringList{"Tri", "Bar", "Kite"}));
    EXPECT_EQ(titlesOf(formMenu()).first(), QStringLiteral("None")) << "no named whole arrow is left on top";
    EXPECT_FALSE(fileBytes().contains("Wide"));
}

TEST_F(NamedArrowMenusTest, saveRunsTheSheetAndKeepsThePagesShapeOrTheWholeArrow)
{
    // The arrow has both a form and a custom end shape, so the two saves differ: the end page
    // keeps the outline alone, the working page the whole arrow.
    auto path = addPath(arrowWith([](CLVMutableArrow &arrow) {
        arrow.setArrowAtBackEnd(true);
        arrow.setArrowForm(kArrowFormDiamond);
        arrow.setEndArrowShape(shapeOn(triangle().transformed(AffineTransform::scaling(1, 3))));
    }));
    showSelection({path});
    selectShapePage(2);
    chooseName(QStringLiteral("Save"));
    CLVSaveNamedAttribute *sheet = menus().saveNamedAttributePanel();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    sheet->nameField()->setText(QStringLiteral("Kite"));
    sheet->syncSaveNamedArrowPanel();
    EXPECT_FALSE(sheet->saveButton()->isEnabled()) << "a name in use is refused";
    sheet->nameField()->setText(QStringLiteral("Tall"));
    sheet->syncSaveNamedArrowPanel();
    ASSERT_TRUE(sheet->saveButton()->isEnabled());
    sheet->saveButton()->click();
    // Runs the pending sync now, so that the match index and the title below are checked in their
    // new state.
    syncManager().flush();

    NamedArrows &set = palette->localNamedCustomArrows();
    ASSERT_EQ(set.currentArrowNames().last(), QStringLiteral("Tall"));
    EXPECT_TRUE(set.entries().back().isShape()) << "the end page's outline is saved as a shape";
    EXPECT_TRUE(fileBytes().contains("<string>Tall</string>"));
    // The four entries from the file hold 0 to 3, so the one just added is 4.
    EXPECT_EQ(palette->arrowShapeMatchIndex(), 4) << "the page now shows the saved shape";
    EXPECT_EQ(palette->arrowCustomShapeNamePopUp()->currentText(), QStringLiteral("Tall"));

    // On the working page the whole arrow is saved, and the form pop-up offers it.
    selectShapePage(3);
    // Saves by name without going through the sheet. Tall is missing from the top of the form menu
    // because it is a shape; Diamond end is there as a whole arrow.
    menus().addCurrentArrowShapeWithName(QStringLiteral("Diamond end"));
    ASSERT_FALSE(set.entries().back().isShape());
    EXPECT_TRUE(set.entries().back().arrow->targetMatches(*path->arrow()));
    EXPECT_EQ(titlesOf(formMenu()).mid(0, 3), (QStringList{"Wide", "Diamond end", "-"}));
}

TEST_F(NamedArrowMenusTest, aNameChosenOnAPageSetsItsShapeAndOnTheWorkingPageChangesNothing)
{
    auto path = addPath(arrowWith([](CLVMutableArrow &arrow) { arrow.setArrowAtBackEnd(true); }));
    showSelection({path});
    selectShapePage(1);
    chooseName(QStringLiteral("Kite"));
    ASSERT_TRUE(path->arrow()->alongArrowShape().has_value());
    EXPECT_TRUE(path->arrow()->alongArrowShape()->onArrowShape());
    EXPECT_DOUBLE_EQ(path->arrow()->alongArrowShape()->repeatAlongArrowShape(), kNamedAlongShapeInterval)
        << "a shape without an interval repeats at 45 points";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set Named Custom Arrow : Kite"));

    selectShapePage(0);
    chooseName(QStringLiteral("Tri"));
    ASSERT_TRUE(path->arrow()->startArrowShape().has_value());
    EXPECT_TRUE(path->arrow()->arrowAtFrontEnd());

    // The None item keeps the along shape, off.
    chooseName(QStringLiteral("None"));
    // None was chosen with the start page shown, yet the along shape is the one checked: the
    // effect is not limited to the shown page. The shape itself is kept and just switched off.
    ASSERT_TRUE(path->arrow()->alongArrowShape().has_value());
    EXPECT_FALSE(path->arrow()->alongArrowShape()->onArrowShape());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Custom Arrow Shape"));

    const auto before = path->arrow();
    // Emptied so that canUndo() answers for the next choice alone.
    undo().removeAllActions();
    selectShapePage(3);
    chooseName(QStringLiteral("Kite"));
    EXPECT_EQ(path->arrow(), before) << "the working page only takes the outline";
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(NamedArrowMenusTest, theFormPopUpShowsTheWayTheShownArrowEndsBeforeItsMenuIsBuilt)
{
    auto none = addPath(arrowWith([](CLVMutableArrow &) {}));
    showSelection({none});
    // With no standard head there is no form item to select, so the title reads "None" while the
    // menu is still empty. A selection with a standard head builds the items at once.
    EXPECT_FALSE(menus().arrowMenusBuilt()) << "an arrow without a standard head needs no items";
    EXPECT_EQ(palette->arrowFormPopUp()->currentText(), QStringLiteral("None"));
}

} // namespace
} // namespace velloran::test
