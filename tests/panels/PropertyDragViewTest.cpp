// The palettes' library drag icon: the attributes it drags, when it drags (the dimension
// palette's with no library too, for dropping onto graphics), and its picture.
#include "ui/panels/CLVPropertyDragView.h"

#include "attributes/CLVShadow.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include "GraphicPanelTestDrawing.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// Presses and moves the mouse on a palette's drag icon and records what would have been dragged,
// in place of running a real drag. The fixture hands each palette services whose drag function
// copies the QDrag's formats, first data and picture into one shared record, and whose library
// answer comes from a flag. setLibraryAvailable changes that flag and posts the notification,
// after which tests read the icon's look, tip and drags. The record adds up over a whole test, so
// a count of 1 also says that earlier, shorter moves dragged nothing.
struct RecordedPropertyDrag {
    QStringList formats;
    QByteArray data;
    QImage picture;
    int count = 0;
};

// Presses in the middle of the view and moves once with the left button held. No release is sent;
// the drag, if there is one, starts during the move. The events are delivered directly, so the
// result is recorded when this returns.
void pressAndMoveOn(QWidget *view, QPoint by)
{
    const QPoint start(view->width() / 2, view->height() / 2);
    const auto send = [view](QEvent::Type type, QPoint point) {
        QMouseEvent event(type, QPointF(point), view->mapToGlobal(QPointF(point)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, start);
    send(QEvent::MouseMove, start + by);
}

// Sets up a style palette showing a selected rectangle. The tests for other palettes build their
// own panel and share this fixture's recording services.
class PropertyDragViewTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        // Clears the stored style as well as the one in use, so that settings from an earlier test
        // cannot reach the palette.
        UserDefaults::standard().removeValue(QString::fromLatin1(kGraphicStyleDefaultsKey));
        setUserDefault<CLVGraphicStyle>(CLVGraphicStyle::sharedDefaultDefault());
        palette = std::make_unique<CLVStylePanel>(recordingDrags());
        palette->window()->show();
        palette->setMainWindowDocument(document);
        // A plain red fill with no line makes the middle of the sample picture a known colour for
        // the drag test.
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        style.setFillColor(Color::srgb(1, 0, 0, 1));
        style.setDrawsLine(false);
        select({addRectangle(std::make_shared<const CLVGraphicStyle>(style))});
        view = palette->propertyDragView();
        ASSERT_NE(view, nullptr);
    }
    // The palette's drags end here, recorded.
    CLVPanelServices recordingDrags()
    {
        CLVPanelServices services;
        // Takes the QDrag in place of running it, which would wait for a real mouse. A default
        // outcome is returned. The lambdas hold this fixture, so a palette given these services
        // must go before the fixture does.
        services.drags = [this](QDrag &drag) {
            record(drag);
            return PaletteDragOutcome{};
        };
        services.libraryAcceptsPropertyDrag = [this] { return libraryAvailable; };
        return services;
    }
    void TearDown() override
    {
        // The palette goes first, as it still holds services that refer to this fixture.
        palette.reset();
        setUserDefault<CLVGraphicStyle>(nullptr);
    }
    void record(QDrag &drag)
    {
        // Everything is copied out here, because the drag belongs to the caller and is not kept.
        // With no formats the data keeps its former value, so check the count or formats first.
        ++recorded.count;
        recorded.formats = drag.mimeData()->formats();
        if (!recorded.formats.isEmpty())
            recorded.data = drag.mimeData()->data(recorded.formats.front());
        recorded.picture = drag.pixmap().toImage();
    }
    void setLibraryAvailable(bool available)
    {
        // The flag is set before the notification is posted, so a palette that asks again on
        // hearing it gets the new answer.
        libraryAvailable = available;
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kLibraryDropAcceptanceDidChange));
    }

    // What the palette's services answer when it asks whether a library window takes drags.
    bool libraryAvailable = false;
    std::unique_ptr<CLVStylePanel> palette;
    // Taken from the palette in SetUp and not owned here.
    CLVPropertyDragView *view = nullptr;
    RecordedPropertyDrag recorded;
};

} // namespace

TEST_F(PropertyDragViewTest, WithoutALibraryNothingIsDraggedAndTheTipSaysWhy)
{
    setLibraryAvailable(false);
    EXPECT_FALSE(view->libraryAcceptingPropertyDragIsAvailable());
    EXPECT_EQ(view->toolTip(), CLVPropertyDragView::longToolTip());
    EXPECT_EQ(view->shownLook(), CLVPropertyDragView::Look::White);
    // Eight pixels would be enough for a drag if a library were there, so the zero count comes
    // from the missing library and not from a short move.
    pressAndMoveOn(view, QPoint(8, 0));
    EXPECT_EQ(recorded.count, 0);
}

// Moves of 5 pixels or less stay a click; a longer one drags the shown style's stored form under
// the style drag type, with the faded sample as the picture.
TEST_F(PropertyDragViewTest, ADragCarriesTheShownStyleUnderThePaletteType)
{
    setLibraryAvailable(true);
    EXPECT_TRUE(view->libraryAcceptingPropertyDragIsAvailable());
    // With a library the tip is just the opening part of the long one, cut to the short tip's
    // length.
    EXPECT_EQ(view->toolTip(), CLVPropertyDragView::longToolTip().left(CLVPropertyDragView::shortToolTip().size()));
    EXPECT_EQ(view->shownLook(), CLVPropertyDragView::Look::Light);

    // The distance is the sum of both axes: 3 + 2 = 5 stays a click, and 4 + 3 = 7 drags. In a
    // straight line the second move is exactly 5, so measuring it that way would not start a drag.
    pressAndMoveOn(view, QPoint(3, 2));
    EXPECT_EQ(recorded.count, 0);
    pressAndMoveOn(view, QPoint(4, 3));
    ASSERT_EQ(recorded.count, 1);
    EXPECT_EQ(recorded.formats, QStringList{QStringLiteral("com.calvorn.dragndrop.graphicstyle")});
    EXPECT_EQ(recorded.data, palette->propertyDragData());
    const PlistValue stored = plistFromData(recorded.data);
    ASSERT_TRUE(stored.isDictionary());

    const QImage sample = palette->propertyDraggingImage();
    ASSERT_FALSE(sample.isNull());
    EXPECT_EQ(recorded.picture.size(), sample.size());
    // The picture's size is in device pixels, so it is divided by the ratio to get the size on
    // screen. At a ratio of 2, a width of 120 gives 60.
    const qreal ratio = sample.devicePixelRatio();
    EXPECT_NEAR(sample.width() / ratio, 60, 2);
    EXPECT_NEAR(sample.height() / ratio, 36, 2);
    const QColor middle = sample.pixelColor(sample.width() / 2, sample.height() / 2);
    // Faded to 0.6, the alpha is 0.6 * 255 = 153, give or take 3. pixelColor gives the colour
    // without the alpha multiplied in, so the red stays near 255.
    EXPECT_NEAR(middle.alpha(), 0.6 * 255, 3);
    EXPECT_GT(middle.red(), 240);
    EXPECT_LT(middle.green(), 15);
}

TEST_F(PropertyDragViewTest, TheLooksFollowTheLibraryState)
{
    setLibraryAvailable(true);
    // Each state has a stronger look and a gray one. Losing the library moves both one step
    // lighter: Dark and Light become Light and White.
    EXPECT_EQ(view->propertyDragLook(), CLVPropertyDragView::Look::Dark);
    EXPECT_EQ(view->grayPropertyDragLook(), CLVPropertyDragView::Look::Light);
    setLibraryAvailable(false);
    EXPECT_EQ(view->propertyDragLook(), CLVPropertyDragView::Look::Light);
    EXPECT_EQ(view->grayPropertyDragLook(), CLVPropertyDragView::Look::White);
    // The icon stays in the top-right corner as the window's width changes.
    palette->window()->resize(palette->window()->width() + 40, palette->window()->height());
    QApplication::processEvents();
    // QRect::right() is left + width - 1, so 1 is added to get the true edge.
    EXPECT_EQ(view->geometry().right() + 1, palette->window()->width() - kPropertyDragViewRightInset);
}

// A shadow that is off gives nothing to drag.
TEST_F(PropertyDragViewTest, AShadowPaletteDragsOnlyAShadowThatIsOn)
{
    setLibraryAvailable(true);
    CLVShadowPanel shadows(recordingDrags());
    shadows.window()->show();
    shadows.setMainWindowDocument(document);
    syncManager().flush();
    CLVPropertyDragView *shadowView = shadows.propertyDragView();
    ASSERT_NE(shadowView, nullptr);
    ASSERT_TRUE(shadows.panelTarget());
    // Whether the shadow starts on depends on the panel's target, so the refusal is checked only
    // when it is off.
    if (!shadows.panelTarget()->shadowOn()) {
        pressAndMoveOn(shadowView, QPoint(10, 0));
        EXPECT_EQ(recorded.count, 0);
    }
    // The change is made on a mutable copy and applied through the palette, so the rest of the
    // target's settings stay as they were.
    CLVMutableShadow on(*shadows.panelTarget());
    on.setShadowOn(true);
    userStep([&] { shadows.applyShadow(std::make_shared<const CLVShadow>(on)); });
    ASSERT_TRUE(shadows.panelTarget()->shadowOn());
    pressAndMoveOn(shadowView, QPoint(10, 0));
    ASSERT_EQ(recorded.count, 1);
    EXPECT_EQ(recorded.formats, QStringList{QStringLiteral("com.calvorn.dragndrop.shadow")});
    // The shadow palette uses the icon's dark look as its drag picture, unlike the style palette
    // with its sample.
    EXPECT_EQ(recorded.picture.size(), CLVPropertyDragView::lookPixmap(CLVPropertyDragView::Look::Dark).toImage().size());
}

// The dimension palette's settings also drop onto graphics, so its icon drags with no library.
TEST_F(PropertyDragViewTest, TheDimensionPaletteDragsTheShownDimensionWithNoLibrary)
{
    setLibraryAvailable(false);
    // A reference to the shared default dimension, edited in place. The copy taken next is what
    // restores it at the end.
    CLVDimensionAnnotation &defaults = CLVDimensionAnnotation::editableUserDefaultDimension();
    const CLVDimensionAnnotation kept = defaults;
    defaults.setDimensionUnits(kDimensionUnitsFullUnits);
    {
        // The palette lives in its own block so that it is gone before the defaults are put back.
        CLVDimensionPanel dimensions(recordingDrags());
        dimensions.window()->show();
        dimensions.setMainWindowDocument(document);
        syncManager().flush();
        CLVPropertyDragView *dimensionView = dimensions.propertyDragView();
        ASSERT_NE(dimensionView, nullptr);
        // The two questions differ here: no library takes the drag, yet dragging is available.
        EXPECT_FALSE(dimensionView->libraryAcceptingPropertyDragIsAvailable());
        EXPECT_TRUE(dimensionView->propertyDragIsAvailable());
        EXPECT_EQ(dimensionView->toolTip(), CLVPropertyDragView::graphicsToolTip());
        EXPECT_EQ(dimensionView->grayPropertyDragLook(), CLVPropertyDragView::Look::Light);

        pressAndMoveOn(dimensionView, QPoint(10, 0));
        ASSERT_EQ(recorded.count, 1);
        EXPECT_EQ(recorded.formats, QStringList{QStringLiteral("com.calvorn.dragndrop.dimension")});
        const PlistValue stored = plistFromData(recorded.data);
        ASSERT_TRUE(CLVDimensionAnnotation::isStoredDimension(stored));
        // Loads the dragged data into a fresh default dimension, so the units checked below come
        // through the stored form and not from the edited defaults.
        CLVDimensionAnnotation dragged = CLVDimensionAnnotation::makeDefaultDefault();
        ASSERT_TRUE(dragged.loadPropertyListRepresentation(stored));
        EXPECT_EQ(dragged.dimensionUnits(), kDimensionUnitsFullUnits);
    }
    defaults = kept;
}
