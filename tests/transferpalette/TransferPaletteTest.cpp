// The transfer palette over two small drawings and a stand-in library palette: what it follows in
// each mode, which controls it enables, the rules of its boxes, edits to a library's elements,
// the current default when nothing is selected, the compact form's control sets and the band
// that marks its disabled instructions tab.
#include "../panels/GraphicPanelTestDrawing.h"

#include "application/AppDelegateFields.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVPanelStates.h"
#include "model/graphic/CLVTransfer.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContextColor.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/palettes/transfer/CLVTransferMini.h"
#include "ui/palettes/transfer/CLVTransferPalette.h"
#include "ui/palettes/transfer/CLVTransferTabView.h"
#include "ui/palettes/transfer/TransferLibraryTargets.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Runs the full and the compact transfer palette against drawings and libraries whose state the
// tests set directly. The fixture installs the fake libraries and a known default, then builds a
// fresh palette whose list of open drawings is read from two flags. A test changes a selection, a
// window or a flag, calls the action a control would call, and lets the sync manager deliver what
// is pending before it reads controls, rules or undo names. The current default, the library
// targets, the stored defaults and the shared controllers belong to the whole process, so tests
// that change them have to put them back.
constexpr char kTestLibrarySelectionNotification[] = "TransferPaletteTestLibrarySelection";

// A library whose selection is a plain public field: a test assigns what the library should
// report, and the palette sees it at its next sync. The counter records how often the palette said
// that it had changed the elements.
class FakeLibraryTarget final : public TransferLibraryTarget {
public:
    // The window title is read from the member, because the parameter has already been moved from.
    explicit FakeLibraryTarget(QString title) : title_(std::move(title)) { window_.setWindowTitle(title_); }
    // The interface asks for a mutable widget from a const method, hence the cast. The widget is a
    // member, so the pointer is valid for as long as the target lives.
    [[nodiscard]] QWidget *libraryWindow() const override { return const_cast<QWidget *>(&window_); }
    [[nodiscard]] QString libraryTitle() const override { return title_; }
    [[nodiscard]] bool libraryAcceptsPropertyDrag() const override { return true; }
    [[nodiscard]] TransferLibrarySelection librarySelection() const override { return selection; }
    void libraryElementsChanged() override { ++changes; }

    TransferLibrarySelection selection;
    int changes = 0;

private:
    QString title_;
    QWidget window_;
};

// Holds plain pointers and owns none of them, so each target put in the list has to outlive its
// use by the palette.
class FakeLibraries final : public TransferLibraryTargets {
public:
    [[nodiscard]] std::vector<TransferLibraryTarget *> openLibraryTargets() const override { return open; }
    [[nodiscard]] QString selectionChangedNotificationName() const override
    {
        // Tests post a notification under this same name to announce a new library selection, so
        // both sides must use the one constant.
        return QString::fromLatin1(kTestLibrarySelectionNotification);
    }
    std::vector<TransferLibraryTarget *> open;
};

// A second drawing, for the palette to choose between.
struct SecondDrawing : GraphicPanelTestDrawing {};

// Fixture for both forms of the palette, so the same setup serves the full and the compact class.
// The drawing it inherits is the first one, and a second is held as a member.
template <typename Palette>
class TransferPaletteOver : public ::testing::Test, protected GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        // The old default is saved before it is replaced. Default and libraries are both in place
        // before the palette is built, so its construction cannot pick up what an earlier test
        // left.
        savedDefault_ = CLVTransfer::currentDefaultTransfer();
        CLVTransfer::currentDefaultTransfer() = CLVTransfer::factoryTransfer();
        CLVTransferPalette::setTransferLibraryTargets(&libraries);
        drawingWindow.setWindowTitle(QStringLiteral("First"));
        otherWindow.setWindowTitle(QStringLiteral("Second"));
        palette = std::make_unique<Palette>();
        // The function runs anew each time the palette asks, so a test opens or closes a drawing
        // just by changing a flag. It captures the fixture, so the palette must be gone before the
        // fixture is.
        palette->setOpenDrawingsSource([this] {
            std::vector<TransferDrawingWindow> open;
            if (firstOpen)
                open.push_back({&drawingWindow, document});
            if (secondOpen)
                open.push_back({&otherWindow, second.document});
            return open;
        });
        palette->window()->show();
        // Syncs are queued. Flushing runs them now, so each test starts from a settled palette.
        syncManager().flush();
    }
    void TearDown() override
    {
        // The palette goes first, while the libraries it was given are still registered. The
        // global pointer is cleared next, because it points at a member of this fixture.
        palette.reset();
        CLVTransferPalette::setTransferLibraryTargets(nullptr);
        CLVTransfer::currentDefaultTransfer() = savedDefault_;
    }
    // The drawing's graphics selected and shown.
    void showSelection(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        select(std::move(graphics));
        // The panel is synced directly here, so callers can read the controls without a flush.
        palette->syncPanel();
    }
    void openLibrary()
    {
        libraries.open = {&library};
        palette->syncPanel();
    }
    QCheckBox *box(TransferScope scope) { return palette->scopeBox(scope); }

    FakeLibraries libraries;
    FakeLibraryTarget library{QStringLiteral("Parts")};
    QWidget drawingWindow;
    QWidget otherWindow;
    SecondDrawing second;
    bool firstOpen = true;
    // One drawing is open unless a test sets this flag.
    bool secondOpen = false;
    // Declared after the libraries, windows and drawing it refers to, so it is destroyed before
    // them even without TearDown.
    std::unique_ptr<Palette> palette;

private:
    // Just a starting value; SetUp stores the real default here before it is needed.
    CLVTransfer savedDefault_ = CLVTransfer::factoryTransfer();
};

using TransferPaletteTest = TransferPaletteOver<CLVTransferPalette>;
using TransferMiniTest = TransferPaletteOver<CLVTransferMini>;

// Starts from the factory rules and not from a default-constructed transfer, which takes on the
// current default and would tie the result to it. Each call returns a separate object, so graphics
// never share rules by accident.
std::shared_ptr<CLVTransfer> transferWith(const std::function<void(CLVTransfer &)> &edit)
{
    auto transfer = std::make_shared<CLVTransfer>(CLVTransfer::factoryTransfer());
    edit(*transfer);
    return transfer;
}

// --- modes ---------------------------------------------------------------------------------------------

TEST_F(TransferPaletteTest, modeNamesGoBothWaysAndANewPaletteIsAutomatic)
{
    EXPECT_EQ(palette->inspectingTransfer(), TransferInspecting::Automatic);
    EXPECT_EQ(CLVTransferPalette::inspectingTransfers(),
              QStringList({QStringLiteral("Automatic"), QStringLiteral("Libraries"), QStringLiteral("Drawings")}));
    // A name that matches no mode falls back to Automatic, as the last row shows.
    const std::pair<const char *, TransferInspecting> rows[] = {{"Libraries", TransferInspecting::Libraries},
                                                                {"Drawings", TransferInspecting::Drawings},
                                                                {"Automatic", TransferInspecting::Automatic},
                                                                {"Anything", TransferInspecting::Automatic}};
    for (const auto &[name, mode] : rows)
        EXPECT_EQ(CLVTransferPalette::inspectingTransferFromName(QString::fromLatin1(name), false), mode) << name;
    // A value outside the enumerators has no name, and the result is empty instead of falling back
    // as the other direction does.
    EXPECT_EQ(CLVTransferPalette::nameFromInspectingTransfer(TransferInspecting(2345), false), std::nullopt);
}

TEST_F(TransferPaletteTest, eachModeFollowsOnlyTheWindowsItInspects)
{
    secondOpen = true;
    openLibrary();
    enum Target { Library, First, Second };
    struct Row {
        TransferInspecting mode;
        Target from;
        QWidget *key;
        Target expected;
    };
    // Each row gives the mode, the starting target, the window that becomes key and the target
    // expected afterwards. In the first two rows the key window is of the kind the mode does not
    // inspect, so the target stays. In the last two, Automatic follows a drawing and then a
    // library. The palette is not rebuilt between rows, so each one sets its starting target
    // again.
    const Row rows[] = {
        {TransferInspecting::Libraries, Library, &otherWindow, Library},
        {TransferInspecting::Drawings, First, library.libraryWindow(), First},
        {TransferInspecting::Automatic, First, &otherWindow, Second},
        {TransferInspecting::Automatic, First, library.libraryWindow(), Library},
    };
    for (const Row &row : rows) {
        if (row.from == Library)
            palette->setInspectingPalette(&library);
        else
            palette->setInspectingDrawing(document);
        palette->setInspectingTransfer(row.mode);
        palette->pickAndSetKeyWindow(row.key);
        syncManager().flush();
        const std::shared_ptr<CLVDocument> drawing = palette->inspectingDocument();
        const Target now = palette->inspectingPalette() == &library ? Library
                           : drawing == second.document             ? Second
                                                                    : First;
        EXPECT_EQ(now, row.expected) << int(row.mode) << " " << int(row.from);
        // Drawing and library exclude each other as targets: following one must clear the other.
        EXPECT_TRUE(now == Library ? drawing == nullptr : palette->inspectingPalette() == nullptr);
    }
}

TEST_F(TransferPaletteTest, theWindowThatBecomesActiveIsFollowed)
{
    secondOpen = true;
    libraries.open = {&library};
    palette->setInspectingDrawing(document);
    for (QWidget *window : {&otherWindow, library.libraryWindow(), &drawingWindow}) {
        window->show();
        window->activateWindow();
        // Activation arrives through the window system, so the test waits for it; the flush after
        // it then lets the palette act on the change.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        syncManager().flush();
    }
    // The drawings and the library palette in turn; the first drawing last.
    EXPECT_EQ(palette->inspectingDocument(), document);
    EXPECT_EQ(palette->inspectingPalette(), nullptr);
    library.libraryWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(library.libraryWindow()));
    syncManager().flush();
    EXPECT_EQ(palette->inspectingPalette(), &library);
    // The fake library has no selection set here, so there is no element name to show.
    EXPECT_EQ(palette->targetNameField()->text(), QStringLiteral("???"));
}

TEST_F(TransferPaletteTest, automaticPicksTheNextDrawingWhenTheTargetsWindowCloses)
{
    secondOpen = true;
    palette->setInspectingDrawing(document);
    palette->syncPanel();
    drawingWindow.show();
    syncManager().flush();
    // The window is hidden but the source still lists it, since firstOpen stays true. The palette
    // therefore has to move on to the other entry by itself.
    drawingWindow.hide();
    syncManager().flush();
    EXPECT_EQ(palette->inspectingDocument(), second.document);
}

// --- enabling ------------------------------------------------------------------------------------------

TEST_F(TransferPaletteTest, aGraphicWithoutRulesEnablesOnlyUseInstructionsWhichGivesThemAll)
{
    auto first = addRectangle();
    auto withRules = addRectangle();
    auto bare = addRectangle();
    withRules->setCLVTransfer(transferWith([](CLVTransfer &t) {
        t.setUseInstructionsTransfer(false);
        t.setSizeTransfer(TransferSize::LargeDrawing);
    }));
    // Three different sizes are in play: Large Drawing in the second graphic, Small Screen in the
    // current default, and the factory size. Finding Small Screen afterwards proves where the new
    // rules came from.
    CLVTransfer::currentDefaultTransfer().setSizeTransfer(TransferSize::SmallScreen);
    // Order matters: the first graphic decides what the controls show, and it has no rules
    // although the second one does.
    showSelection({first, withRules, bare});
    EXPECT_TRUE(palette->useInstructionsBox()->isEnabled());
    EXPECT_FALSE(palette->useInstructionsBox()->isChecked());
    for (int scope = 0; scope < kTransferScopeCount; ++scope)
        EXPECT_FALSE(box(TransferScope(scope))->isEnabled()) << scope;
    EXPECT_FALSE(palette->sizePopup()->isEnabled());

    userStep([&] { palette->useInstructionsTransferAction(true); });
    // The first graphic's new rules, from the current default, go to all three, switched on.
    for (const auto &graphic : {first, withRules, bare}) {
        ASSERT_TRUE(graphic->clvTransfer());
        EXPECT_TRUE(graphic->clvTransfer()->useInstructionsTransfer());
        EXPECT_EQ(graphic->clvTransfer()->sizeTransfer(), TransferSize::SmallScreen);
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Use Instructions Transfer"));
    EXPECT_TRUE(palette->sizePopup()->isEnabled());
    // Undo takes the step back; the rules given first stay, inactive.
    undo().undo();
    EXPECT_FALSE(first->clvTransfer()->useInstructionsTransfer());
    // Only this graphic had rules before the step, so it is the one that gets a different size
    // back.
    EXPECT_EQ(withRules->clvTransfer()->sizeTransfer(), TransferSize::LargeDrawing);
    ASSERT_TRUE(bare->clvTransfer());
    EXPECT_FALSE(bare->clvTransfer()->useInstructionsTransfer());
}

TEST_F(TransferPaletteTest, graphicScopeOffDisablesTheOptionsAndTheirTab)
{
    auto rectangle = addRectangle();
    // An empty edit leaves plain factory rules, in which the graphic scope is on.
    rectangle->setCLVTransfer(transferWith([](CLVTransfer &) {}));
    showSelection({rectangle});
    palette->setPanelTabSelection(CLVTransferPalette::kInstructionsTab);
    EXPECT_EQ(palette->panelTabSelection(), 1u);
    EXPECT_TRUE(box(TransferScope::ColorAndStyle)->isEnabled());
    // Placed whole, a graphic brings its own annotation and dimension.
    EXPECT_FALSE(box(TransferScope::Annotation)->isEnabled());

    userStep([&] { palette->graphicScopeTransferAction(false); });
    EXPECT_FALSE(rectangle->clvTransfer()->graphicScopeTransfer());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Graphic Transfer"));
    // Nobody chose another tab: switching the scope off disabled the one in front, so the palette
    // went back to the first.
    EXPECT_EQ(palette->panelTabSelection(), 0u);
    EXPECT_FALSE(palette->tabView()->enableTabBar()->enabledTabViewItem(CLVTransferPalette::kInstructionsTab));
    // These popups all describe how a graphic is placed, so none of them applies once the graphic
    // itself is not transferred.
    for (QComboBox *popup : {palette->referencePopup(), palette->positionPopup(), palette->sizePopup(),
                             palette->formatPopup(), palette->interactionPopup()})
        EXPECT_FALSE(popup->isEnabled());
    // The instructions tab cannot be chosen now.
    palette->tabView()->setCurrentIndex(CLVTransferPalette::kInstructionsTab);
    EXPECT_EQ(palette->panelTabSelection(), 0u);
    // An index past the last tab is ignored and the selection stays as it was.
    palette->setPanelTabSelection(7);
    EXPECT_EQ(palette->panelTabSelection(), 0u);
}

TEST_F(TransferPaletteTest, scaledShowsAsDrawnWithoutATravellingScale)
{
    auto rectangle = addRectangle();
    rectangle->setCLVTransfer(transferWith([](CLVTransfer &t) { t.setSizeTransfer(TransferSize::Scaled); }));
    // Whether a popup entry can be chosen is kept in the combo box's item model. The entry is
    // looked up by title at each call, so the lambda holds no pointer across a sync.
    const auto scaledItem = [this] {
        auto *items = qobject_cast<QStandardItemModel *>(palette->sizePopup()->model());
        return items->item(palette->sizePopup()->findText(QStringLiteral("Scaled")));
    };
    showSelection({rectangle});
    EXPECT_EQ(palette->sizePopup()->currentText(), QStringLiteral("As Drawn"));
    EXPECT_FALSE(scaledItem()->isEnabled());
    // The rules themselves still say Scaled.
    EXPECT_EQ(rectangle->clvTransfer()->sizeTransfer(), TransferSize::Scaled);

    // The dictionary is empty: its presence is enough to make Scaled available. The change is made
    // on the graphic directly, so the panel has to be synced by hand.
    rectangle->setTravelingScaleDictionary(PlistDictionary{});
    palette->syncPanel();
    EXPECT_EQ(palette->sizePopup()->currentText(), QStringLiteral("Scaled"));
    EXPECT_TRUE(scaledItem()->isEnabled());
}

// --- box rules ----------------------------------------------------------------------------------------

TEST_F(TransferPaletteTest, colorAndStyleAndItsPartsExcludeEachOther)
{
    auto rectangle = addRectangle();
    // Starts with the whole off and both parts on, so that switching the whole on has something to
    // clear.
    rectangle->setCLVTransfer(transferWith([](CLVTransfer &t) {
        t.setScope(TransferScope::ColorAndStyle, false);
        t.setScope(TransferScope::FillColor, true);
        t.setScope(TransferScope::LineStyle, true);
    }));
    showSelection({rectangle});
    // The rules are fetched from the graphic at each call, because an edit or an undo may give it
    // another object.
    const auto scopes = [&] {
        const CLVTransfer &t = *rectangle->clvTransfer();
        return std::tuple(t.scope(TransferScope::ColorAndStyle), t.scope(TransferScope::FillColor),
                          t.scope(TransferScope::LineStyle));
    };
    userStep([&] { palette->colorAndStyleScopeTransferAction(true); });
    EXPECT_EQ(scopes(), std::tuple(true, false, false));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Color and Style Scope Transfer"));
    EXPECT_TRUE(box(TransferScope::ColorAndStyle)->isChecked());
    EXPECT_FALSE(box(TransferScope::FillColor)->isChecked());

    // Switching one part on clears the whole but not its sibling. From (true, false, false) the
    // line style leads to (false, false, true), and fill colour then to (false, true, true).
    userStep([&] { palette->lineStyleScopeTransferAction(true); });
    EXPECT_EQ(scopes(), std::tuple(false, false, true));
    userStep([&] { palette->fillColorScopeTransferAction(true); });
    // Fill colour on leaves the line style as it was.
    EXPECT_EQ(scopes(), std::tuple(false, true, true));
    // Switching a part off affects that part alone; the whole does not come back on.
    userStep([&] { palette->fillColorScopeTransferAction(false); });
    EXPECT_EQ(scopes(), std::tuple(false, false, true));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Fill Color Scope Transfer"));
    // A box changes every graphic processed, and undo puts the old rules back.
    userStep([&] { palette->scopeTransferAction(TransferScope::Pattern, false); });
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Pattern Scope Transfer"));
    EXPECT_FALSE(rectangle->clvTransfer()->scope(TransferScope::Pattern));
    undo().undo();
    EXPECT_TRUE(rectangle->clvTransfer()->scope(TransferScope::Pattern));
}

TEST_F(TransferPaletteTest, withNothingSelectedThePopupsChangeTheCurrentDefault)
{
    showSelection({});
    EXPECT_EQ(palette->targetNameField()->text(), QStringLiteral("None"));
    // Nothing to accept: every attribute box is off and disabled; the default is still editable.
    EXPECT_FALSE(box(TransferScope::Gradient)->isEnabled());
    EXPECT_FALSE(box(TransferScope::ColorAndStyle)->isChecked());
    EXPECT_TRUE(palette->sizePopup()->isEnabled());
    palette->sizeTransferAction(QStringLiteral("Large Drawing"));
    syncManager().flush();
    EXPECT_EQ(CLVTransfer::currentDefaultTransfer().sizeTransfer(), TransferSize::LargeDrawing);
    // A default-constructed transfer takes the current default, so this shows that new rules would
    // start from the edited values.
    EXPECT_EQ(CLVTransfer().sizeTransfer(), TransferSize::LargeDrawing);
    EXPECT_EQ(palette->sizePopup()->currentText(), QStringLiteral("Large Drawing"));
    // A title that names no size sets the family's first.
    palette->sizeTransferAction(QStringLiteral("Huge"));
    EXPECT_EQ(CLVTransfer::currentDefaultTransfer().sizeTransfer(), TransferSize::MediumScreen);
    // The default belongs to no drawing, so changing it must not leave a step in the drawing's
    // undo list.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TransferPaletteTest, theDefaultsButtonsKeepTheShownRulesUnderTheirKey)
{
    const QString key = QString::fromLatin1(kTransferDefaultsKey);
    // Stored defaults outlast a single test, so a value left under the key would spoil the check
    // that a plain click stores nothing.
    UserDefaults::standard().removeValue(key);
    auto rectangle = addRectangle();
    rectangle->setCLVTransfer(transferWith([](CLVTransfer &t) { t.setSizeTransfer(TransferSize::LargeDrawing); }));
    showSelection({rectangle});
    // A plain click changes this run's default only; with Command it is stored too.
    palette->useCurrentForNewItemsButtonAction(0);
    EXPECT_EQ(CLVTransfer::currentDefaultTransfer().sizeTransfer(), TransferSize::LargeDrawing);
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    // The stored form is a dictionary that holds the size by its popup title, not by an enum
    // number.
    EXPECT_EQ(UserDefaults::standard().value(key).toDictionary().value(u"SizeTransfer").toString(),
              QStringLiteral("Large Drawing"));
    palette->restoreFactoryDefaults();
    // Restoring undoes both effects of the Command click: the stored value is removed and the
    // default in memory returns to the factory rules.
    EXPECT_TRUE(UserDefaults::standard().value(key).isNone());
    EXPECT_EQ(CLVTransfer::currentDefaultTransfer(), CLVTransfer::factoryTransfer());
}

// --- library targets --------------------------------------------------------------------------------

TEST_F(TransferPaletteTest, aLibraryTargetsEditMarksItsLibraryChangedWithoutUndo)
{
    auto held = std::make_shared<CLVRectangle>();
    held->bezCreateWithRect({0, 0, 10, 10});
    held->setCLVTransfer(transferWith([](CLVTransfer &) {}));
    auto another = std::make_shared<CLVRectangle>();
    another->bezCreateWithRect({0, 0, 5, 5});
    // The fields are whether there is a selection, the name to show, the first graphic and all
    // selected graphics. Only the first has rules, so the second can show whether they are passed
    // on.
    library.selection = {true, QStringLiteral("Bolt"), held, {held, another}};
    // Selected in the drawing at the same time, so an edit that reached the wrong target would
    // show up as rules on this rectangle.
    auto drawn = addRectangle();
    select({drawn});
    openLibrary();
    // Automatic: an open library palette is the target before the drawing.
    EXPECT_EQ(palette->inspectingPalette(), &library);
    EXPECT_EQ(palette->inspectingDocument(), nullptr);
    EXPECT_EQ(palette->targetNameField()->text(), QStringLiteral("Bolt"));
    EXPECT_EQ(palette->targetPopup()->text(), QStringLiteral("Parts"));
    EXPECT_TRUE(palette->targetPopup()->isEnabled());

    palette->referenceTransferAction(QStringLiteral("Page"));
    syncManager().flush();
    // Both selected graphic elements take the first one's rules with the change.
    EXPECT_EQ(held->clvTransfer()->referenceTransfer(), TransferReference::Page);
    ASSERT_TRUE(another->clvTransfer());
    EXPECT_EQ(*another->clvTransfer(), *held->clvTransfer());
    // One edit gives one notice, although two elements were changed.
    EXPECT_EQ(library.changes, 1);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(drawn->clvTransfer());

    // A library notice of a new selection resyncs at once.
    library.selection = {true, std::nullopt, nullptr, {}};
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kTestLibrarySelectionNotification));
    EXPECT_EQ(palette->targetNameField()->text(), QStringLiteral("???"));
    // A creation tool first: its name, no graphic, the default shown with every attribute box off.
    library.selection = {true, QStringLiteral("Circle Tool"), nullptr, {}};
    palette->syncPanel();
    EXPECT_EQ(palette->targetNameField()->text(), QStringLiteral("Circle Tool"));
    // Without a graphic the palette falls back to the current default as its target, while the
    // name still comes from the library.
    EXPECT_EQ(palette->panelTarget(), CLVTransfer::currentDefaultTransfer());
    for (const TransferScope scope : {TransferScope::ColorAndStyle, TransferScope::Gradient, TransferScope::Shadow})
        EXPECT_FALSE(box(scope)->isEnabled()) << int(scope);
}

TEST_F(TransferPaletteTest, theTargetPopupListsLibrariesDrawingsAndModes)
{
    secondOpen = true;
    openLibrary();
    QStringList titles;
    for (QAction *item : palette->targetMenu()->actions())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    // Separators are written as "-". The groups follow in a fixed order: none, libraries, drawings
    // in the order the source lists them, and the mode submenu.
    EXPECT_EQ(titles, QStringList({"None", "-", "Parts", "-", "First", "Second", "-", "Inspect"}));
    palette->inspectionSelectionPopupAction(QStringLiteral("Drawings"));
    syncManager().flush();
    EXPECT_EQ(palette->inspectingTransfer(), TransferInspecting::Drawings);
    // The library was the target until now. Changing the mode drops it, and the first drawing
    // listed takes its place.
    EXPECT_EQ(palette->inspectingDocument(), document);
    EXPECT_EQ(palette->targetPopup()->text(), QStringLiteral("First"));
    // The actions are fetched again after the change of mode, so no pointer from the earlier list
    // is used. Index 2 is "Parts", behind "None" and a separator.
    const QList<QAction *> items = palette->targetMenu()->actions();
    EXPECT_FALSE(items.at(2)->isEnabled()); // the library, while drawings are inspected
    // The action is called with a title and does not depend on the menu item being enabled, so the
    // library becomes the target here.
    palette->libraryTargetPopupAction(QStringLiteral("Parts"));
    EXPECT_EQ(palette->inspectingPalette(), &library);
}

// --- the compact form and the disabled tab ---------------------------------------------------------

TEST_F(TransferMiniTest, controlSetsKeepTheirTagsSlotsAndDividers)
{
    EXPECT_EQ(palette->panelForm(), kPanelFormMini);
    const std::vector<CLVControlSet> &sets = palette->controlSets();
    // The order of slots is not the order of tags: 1100002 stands seventh, after 1100007. The list
    // is therefore written out and not counted up.
    const std::int64_t tags[] = {1100001, 1100003, 1100004, 1100005, 1100006, 1100007, 1100002, 1100008, 1100009,
                                 1100010, 1100011, 1100012, 1100013, 1100014, 1100015, 1100016, 1100017};
    ASSERT_EQ(sets.size(), std::size(tags));
    for (std::size_t slot = 0; slot < sets.size(); ++slot) {
        EXPECT_EQ(sets[slot].paletteTag, kTransferPanelPaletteTag);
        EXPECT_EQ(sets[slot].controlSetTag, tags[slot]) << slot;
        EXPECT_EQ(sets[slot].panelSlotControlSet, std::int64_t(slot));
        // Slots 0 to 5 are included at first; the other eleven of the seventeen start out left
        // out.
        EXPECT_EQ(sets[slot].includeControlSet, slot < 6) << slot;
    }
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Rollup), 4);
    EXPECT_EQ(palette->dividerSlot(CLVWindowController::Divider::Shorten), 7);
    // The divider in force at first is the Rollup one, at slot 4.
    EXPECT_EQ(palette->currentDividerSlot(), 4);
    EXPECT_EQ(palette->tabView(), nullptr);
    // It edits as the full form does.
    auto rectangle = addRectangle();
    rectangle->setCLVTransfer(transferWith([](CLVTransfer &) {}));
    showSelection({rectangle});
    userStep([&] { palette->interactionTransferAction(QStringLiteral("Frozen")); });
    EXPECT_EQ(rectangle->clvTransfer()->interactionTransfer(), TransferInteraction::Frozen);
}

TEST_F(TransferPaletteTest, theDisabledInstructionsTabIsCrossedWithTheNamedColour)
{
    showSelection({});
    // With nothing selected, the action changes the current default, and that is enough to disable
    // the tab. TearDown puts the default back.
    palette->graphicScopeTransferAction(false);
    syncManager().flush();
    CLVEnableTabBar *bar = palette->tabView()->enableTabBar();
    ASSERT_FALSE(bar->enabledTabViewItem(CLVTransferPalette::kInstructionsTab));
    const std::optional<GraphicsColor> named = appNamedColor(u"CLV_Transfer_Disable");
    ASSERT_TRUE(named);
    const QColor band = toQColor(*named);
    EXPECT_EQ(bar->disableColor(), band);
    // The same disabled tab drawn with a clear band shows what the band lies over.
    bar->setDisableColor(Qt::transparent);
    const QImage plain = bar->grab().toImage();
    bar->setDisableColor(band);
    const QImage grabbed = bar->grab().toImage();
    const QRect tab = bar->tabRect(CLVTransferPalette::kInstructionsTab);
    // tabRect gives logical units while pixelColor counts device pixels, so each position is
    // multiplied by this ratio. Without it the samples would miss their place on a high-density
    // screen.
    const double scale = grabbed.devicePixelRatio();
    // Left of the label: inside the band, and above it.
    const QPoint inside(int((tab.left() + 3) * scale), int((tab.top() + tab.height() / 2.0) * scale));
    // A tenth of the way down the tab, and at the same x as the inside sample, so only the height
    // decides whether the band covers it.
    const QPoint above(inside.x(), int((tab.top() + tab.height() * 0.1) * scale));
    const QColor over = grabbed.pixelColor(inside);
    const QColor under = plain.pixelColor(inside);
    // Ordinary alpha blending. The band's colour runs from 0 to 1 and is scaled to 255; the
    // background already runs to 255. With an alpha of 0.5, a colour of 1 and a background of 200,
    // the result is 127.5 + 100 = 227.5.
    const auto blended = [&](double colour, double background) {
        return band.alphaF() * colour * 255 + (1 - band.alphaF()) * background;
    };
    // A tolerance of 2 allows for rounding to whole colour steps.
    EXPECT_NEAR(over.red(), blended(band.redF(), under.red()), 2);
    EXPECT_NEAR(over.green(), blended(band.greenF(), under.green()), 2);
    EXPECT_NEAR(over.blue(), blended(band.blueF(), under.blue()), 2);
    // Outside the band, and on the enabled first tab, nothing is painted over.
    EXPECT_EQ(grabbed.pixelColor(above), plain.pixelColor(above));
    // Taken at the height where the band crosses the other tab, so a band drawn over the whole bar
    // would be caught.
    const QPoint first(int((bar->tabRect(0).left() + 3) * scale), inside.y());
    EXPECT_EQ(grabbed.pixelColor(first), plain.pixelColor(first));
}

TEST(TransferPaletteRegistration, bothFormsAreRegisteredForFormatTransfer)
{
    const PaletteRegistration *full = registeredLayoutPalette(QStringLiteral("Transfer"), kPanelFormNormal);
    const PaletteRegistration *mini = registeredLayoutPalette(QStringLiteral("Transfer"), kPanelFormMini);
    ASSERT_TRUE(full && mini);
    // Addresses are compared, so the registration has to hand out the one shared controller and
    // not an equal second one.
    EXPECT_EQ(&full->sharedController(), &CLVTransferPalette::sharedPanelController());
    EXPECT_EQ(&mini->sharedController(), &CLVTransferMini::sharedPanelController());
    EXPECT_EQ(&CLVTransferPalette::sharedPanelController().otherController(), &CLVTransferMini::sharedPanelController());
    EXPECT_EQ(CLVTransferPalette::sharedPanelController().identity().menuTag, 9520000);
}

TEST(TransferPaletteStates, thePaletteStatesKeepItsModeAndTab)
{
    // This is the controller shared by the whole process and not a fresh palette, so whatever is
    // set here stays until it is changed back.
    CLVTransferPalette &palette = CLVTransferPalette::sharedPanelController();
    palette.window()->show();
    syncManager().flush();
    palette.setInspectingTransfer(TransferInspecting::Libraries);
    // Choosing this tab works only while the rules shown have the graphic scope on; otherwise the
    // request is refused and the captured tab would be 0.
    palette.setPanelTabSelection(CLVTransferPalette::kInstructionsTab);
    AppDelegateFields fields;
    CLVPanelStates states;
    grabPanelStatesWithPanelOrderArray(states, {palette.window()}, fields);
    const CLVPanelStates::PaletteWindowState &kept = *states.paletteState(u"Transfer");
    EXPECT_EQ(kept.inspecting, QStringLiteral("Libraries"));
    EXPECT_EQ(kept.tab, 1);
    EXPECT_TRUE(kept.visible);

    // Mode and tab are moved away from the captured values, so that only a working restore can
    // bring them back.
    palette.setInspectingTransfer(TransferInspecting::Automatic);
    palette.setPanelTabSelection(0);
    (void)setPanelStates(states, fields);
    EXPECT_EQ(palette.inspectingTransfer(), TransferInspecting::Libraries);
    // The mode reaches the compact form too, though only the full form's window was captured.
    EXPECT_EQ(CLVTransferMini::sharedPanelController().inspectingTransfer(), TransferInspecting::Libraries);
    EXPECT_EQ(palette.panelTabSelection(), 1u);
    // Returns the shared controller to the mode a new palette starts in and takes its window off
    // the screen.
    palette.setInspectingTransfer(TransferInspecting::Automatic);
    palette.window()->hide();
}

} // namespace
} // namespace velloran::test
