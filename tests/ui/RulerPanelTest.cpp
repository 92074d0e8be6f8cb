/*
 * Drives the one shared ruler palette through its popups, text fields and check box, then reads
 * the result from a window's CLVDocumentRuler, the document's undo manager or the default style.
 * Where a window is edited, its RulerWindowFixture is declared first and the ShownRulerPanel after
 * it, so the panel lets go of the document before the fixture closes its window. The panel, the
 * default style and the saved styles outlive a test, so the tests clear or restore them around
 * their work.
 */
#include "RulerWindowFixture.h"

#include "platform/UndoManager.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "ui/ruler/CLVRulerPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// The shared palette shown, inspecting the drawing given (none for the default style); hidden
// and let go of at the end.
struct ShownRulerPanel {
    // The explicit sync fills the controls at once, so a test can read them without running the
    // event loop.
    explicit ShownRulerPanel(const std::shared_ptr<CLVDocument> &document)
    {
        panel.setMainWindowDocument(document);
        panel.window()->show();
        panel.syncPanel();
    }
    ~ShownRulerPanel()
    {
        panel.window()->hide();
        panel.setMainWindowDocument(nullptr);
    }
    CLVRulerPanel &panel = CLVRulerPanel::sharedPanelController();
};

// A popup without the title makes findText return -1; the assertion then leaves just this helper,
// and the calling test goes on with the failure recorded.
void chooseRulerPopupTitle(QComboBox *popup, const QString &title)
{
    const int index = popup->findText(title);
    ASSERT_GE(index, 0) << title.toStdString();
    popup->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand.
    Q_EMIT popup->activated(index);
}

// The second press of a double click on the ruler, in the ruler's own pixels. (Its first press
// drags nothing when released in place: the ruler drag tests cover that.)
void doubleClickRuler(QWidget *ruler, QPointF at)
{
    QMouseEvent second(QEvent::MouseButtonDblClick, at, ruler->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(ruler, &second);
    QCoreApplication::processEvents();
}

TEST(RulerPanel, ADoubleClickOnARulerOpensThePaletteOnItsWindowAndAnotherClosesIt)
{
    RulerWindowFixture fixture;
    CLVRulerPanel &panel = CLVRulerPanel::sharedPanelController();
    // The double click toggles the palette, so it has to start hidden; left open, the first click
    // would close it.
    panel.window()->hide();
    panel.setMainWindowDocument(nullptr);
    const Point originBefore = fixture.document->activeLayer()->clvScale().origin();
    // Counts over all layers, and the layers are counted too, so a guide shows up whether it lands
    // on an existing layer or brings a new one.
    const auto graphicCount = [&fixture] {
        std::size_t count = 0;
        for (const std::shared_ptr<CLVLayer> &layer : fixture.document->layers())
            count += layer->graphics().size();
        return count;
    };
    const std::size_t graphicsBefore = graphicCount();
    const std::size_t layersBefore = fixture.document->layers().size();

    // The casts give both rulers one type for the list. Each round ends with the palette closed,
    // which is the state the next ruler starts from.
    for (QWidget *ruler : {static_cast<QWidget *>(fixture.ruler->horizRulerView()),
                           static_cast<QWidget *>(fixture.ruler->vertRulerView())}) {
        ASSERT_TRUE(ruler);
        doubleClickRuler(ruler, QPointF(ruler->width() / 2.0, ruler->height() / 2.0));
        EXPECT_TRUE(panel.isPanelVisible());
        EXPECT_EQ(panel.inspectedRuler(), fixture.ruler) << "the palette inspects the clicked window's rulers";
        doubleClickRuler(ruler, QPointF(ruler->width() / 2.0, ruler->height() / 2.0));
        EXPECT_FALSE(panel.isPanelVisible());
    }
    // The clicks moved no origin and pulled out no guide.
    EXPECT_EQ(fixture.document->activeLayer()->clvScale().origin(), originBefore);
    EXPECT_EQ(graphicCount(), graphicsBefore);
    EXPECT_EQ(fixture.document->layers().size(), layersBefore);
    // No ShownRulerPanel is used here, so the shared panel is made to drop the document before the
    // fixture goes.
    panel.setMainWindowDocument(nullptr);
}

TEST(RulerPanel, EditsTheInspectedWindowUndoably)
{
    RulerWindowFixture fixture;
    ShownRulerPanel shown(fixture.document);
    CLVRulerPanel &panel = shown.panel;
    UndoManager &undo = fixture.document->undoManager();
    // Ends any group the set-up left open, so that the undo below takes back the tick change
    // alone.
    undo.closeEventGroup();

    chooseRulerPopupTitle(panel.tickPatternPopup(), *CLVTickPattern::tickPatternName(kTickPatternTenths, true));
    EXPECT_EQ(fixture.ruler->rulerStyle().tickPattern().tickPatternStyle(), kTickPatternTenths);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change Ruler Ticks"));
    undo.closeEventGroup();
    ASSERT_TRUE(undo.undo());
    EXPECT_NE(fixture.ruler->rulerStyle().tickPattern().tickPatternStyle(), kTickPatternTenths);

    // A new height turns the shown rulers off and on: they are made again at that height.
    CLVHorizRulerView *before = fixture.ruler->horizRulerView();
    panel.rulerHeightTextField()->setText(QStringLiteral("10"));
    Q_EMIT panel.rulerHeightTextField()->editingFinished();
    ASSERT_NE(fixture.ruler->horizRulerView(), nullptr);
    // The old pointer is compared but not followed, since the rebuild may have deleted that view.
    EXPECT_NE(fixture.ruler->horizRulerView(), before);
    EXPECT_DOUBLE_EQ(fixture.ruler->heightHorizontalRuler(), panel.scaleFromTargetUnits(10));
    // The field's 10 is in the panel's target units; the widget's height is a whole number of
    // pixels, hence the rounding.
    EXPECT_EQ(fixture.ruler->horizRulerView()->height(), qRound(panel.scaleFromTargetUnits(10)));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change Ruler Height"));
}

TEST(RulerPanel, AThicknessChangeBuildsNoRulersThatAreNotShown)
{
    RulerWindowFixture fixture;
    CLVPagesSpec pages = fixture.document->pagesSpec();
    pages.setDisplayRulers(false);
    fixture.document->setPagesSpec(pages);
    // The fixture has already shown the rulers, so setRulerOn is called again to make the window
    // follow the changed pages spec.
    fixture.window->setRulerOn();
    ShownRulerPanel shown(fixture.document);
    shown.panel.rulerWidthTextField()->setText(QStringLiteral("20"));
    Q_EMIT shown.panel.rulerWidthTextField()->editingFinished();
    EXPECT_FALSE(fixture.ruler->isRulerOn());
    EXPECT_DOUBLE_EQ(fixture.ruler->widthVerticalRuler(), shown.panel.scaleFromTargetUnits(20));
}

TEST(RulerPanel, WithoutAWindowTheDefaultChangesWithoutUndo)
{
    // A copy by value, needed because defaultRulerStyle() hands out the live object that the inner
    // scope edits.
    const CLVRulerStyle saved = defaultRulerStyle();
    {
        ShownRulerPanel shown(nullptr);
        const bool border = defaultRulerStyle().rulerHasBorder();
        // The border box is enabled only outside automatic mode.
        defaultRulerStyle().setAutoLightDarkMode(false);
        // Refreshes the check box after the mode change: click() does nothing on a disabled
        // button.
        shown.panel.syncPanel();
        shown.panel.rulerBorderCheckbox()->click();
        EXPECT_NE(defaultRulerStyle().rulerHasBorder(), border);
        EXPECT_EQ(shown.panel.undoManager(), nullptr);
    }
    defaultRulerStyle() = saved;
}

TEST(RulerPanel, ALogPatternShowsNoTitle)
{
    RulerWindowFixture fixture;
    fixture.ruler->rulerStyle().tickPattern().setTickPatternStyle(kTickPatternLog);
    ShownRulerPanel shown(fixture.document);
    // An index of -1 is a combo box with nothing chosen: the log pattern is not among the ten
    // titles.
    EXPECT_EQ(shown.panel.tickPatternPopup()->currentIndex(), -1);
    EXPECT_EQ(shown.panel.tickPatternPopup()->count(), 10);
}

TEST(RulerPanel, NamedStylesAreSavedRecognisedAndRemoved)
{
    // A "Mine" left on disk by an earlier run would make the first save below count as a
    // duplicate.
    QFile::remove(namedRulerStylesFilePath());
    RulerWindowFixture fixture;
    ShownRulerPanel shown(fixture.document);
    CLVRulerPanel &panel = shown.panel;
    panel.namedRulerStyles().constructLocalNamedRulerStyles();
    int beeps = 0;
    test::SharedPaletteFakes::Scope fakes{{.beeps = &beeps}};

    panel.addCurrentDashWithName(QStringLiteral("Mine"));
    panel.syncPanel();
    EXPECT_EQ(panel.nameOfCurrentSelection(), QStringLiteral("Mine"));
    EXPECT_EQ(panel.rulerSaveAndNamePopup()->currentText(), QStringLiteral("Mine"));
    // The name is taken now, so this second save is refused with a beep.
    panel.addCurrentDashWithName(QStringLiteral("Mine"));
    EXPECT_EQ(beeps, 1);

    // Another style is recognised as none; choosing the named one brings it back.
    CLVRulerStyle other = fixture.ruler->rulerStyle();
    other.setHeightHorizontalRuler(40);
    panel.applyRulerStyle(other);
    panel.syncPanel();
    // A style that matches no name selects the entry second from the end.
    EXPECT_EQ(panel.rulerSaveAndNamePopup()->currentIndex(), panel.rulerSaveAndNamePopup()->count() - 2);
    chooseRulerPopupTitle(panel.rulerSaveAndNamePopup(), QStringLiteral("Mine"));
    // 20 is the height stored under "Mine", back in place of the 40 applied above.
    EXPECT_DOUBLE_EQ(fixture.ruler->heightHorizontalRuler(), 20);
    EXPECT_EQ(fixture.document->undoManager().undoActionName(), QStringLiteral("Change Ruler Style"));

    panel.syncPanel();
    panel.removeRulerStyleAction();
    EXPECT_TRUE(panel.currentDashNames().isEmpty());
    // The list is already empty, so this removal only beeps, which brings the count from 1 to 2.
    panel.removeRulerStyleAction();
    EXPECT_EQ(beeps, 2);
    QFile::remove(namedRulerStylesFilePath());
}

} // namespace
