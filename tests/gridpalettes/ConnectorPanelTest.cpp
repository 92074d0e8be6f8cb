// The connectors palette over a drawing with a plain and an orthogonal connector: what it shows
// for each, its edits as one undo step per connector set, and the default for new connectors
// when no connector is selected.
#include "../panels/GraphicPanelTestDrawing.h"

#include "model/connectors/CLVConnector.h"
#include "model/connectors/ConnectorSpecDefaults.h"
#include "model/graphic/CLVGraphicClass.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/connector/CLVConnectorPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Gives each test a new palette on a document holding a rectangle, a plain connector and an
// orthogonal one. The default connector spec is shared by the whole process, so it is reset both
// before and after a test; otherwise a default changed in one test would show up in the connectors
// of the next.
class ConnectorPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        // Must come before the connectors are made, since new ones take their spec from the shared
        // default.
        useConnectorSpecDefaults(std::nullopt);
        palette = std::make_unique<CLVConnectorPanel>();
        // The slider limits and typed values in the tests are written for points, so the unit is
        // fixed here.
        palette->fineScale().setUnitsFineScale(CLVUnits::points());
        palette->fineScale().syncFormatters();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        box = addRectangle();
        plain = addConnector(u"CLVConnector", {{100, 100}, {200, 100}});
        orthogonal = addConnector(u"CLVOrthConnector", {{100, 200}, {150, 200}, {150, 250}, {200, 250}});
        syncManager().flush();
    }
    void TearDown() override
    {
        // The palette goes first, so none is alive when the default is reset.
        palette.reset();
        useConnectorSpecDefaults(std::nullopt);
    }
    // className must name a class derived from CLVConnector, because the cast gives null for
    // anything else. The first point becomes the move-to and the rest become lines.
    std::shared_ptr<CLVConnector> addConnector(std::u16string_view className, std::initializer_list<Point> points)
    {
        auto connector = std::dynamic_pointer_cast<CLVConnector>(graphicClassNamed(className)->make());
        bool first = true;
        for (Point point : points) {
            if (first)
                connector->bezPath().moveTo(point);
            else
                connector->bezPath().lineTo(point);
            first = false;
        }
        // The points were written straight into the path, so the bounds are invalidated by hand
        // before the document receives the connector.
        connector->invalidateBounds();
        document->layers().front()->insertGraphic(connector, kNotFound);
        return connector;
    }
    // Syncs the panel at once, so a test can read the controls straight after the call.
    void show(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        select(std::move(graphics));
        palette->syncPanel();
    }
    void choose(QComboBox *popup, const QString &title)
    {
        const int item = popup->findText(title);
        // A fatal assertion leaves only this helper; the calling test carries on and fails at its
        // own checks.
        ASSERT_GE(item, 0) << title.toStdString();
        userStep([&] {
            popup->setCurrentIndex(item);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the signal is sent by hand.
            Q_EMIT popup->activated(item);
        });
    }
    void click(QCheckBox *check)
    {
        userStep([&] { check->click(); });
    }
    static const CLVConnectorSpec &specOf(const CLVConnector &connector) { return connector.connectionTarget().connectorSpec(); }

    std::unique_ptr<CLVConnectorPanel> palette;
    std::shared_ptr<CLVRectangle> box;
    std::shared_ptr<CLVConnector> plain;
    std::shared_ptr<CLVConnector> orthogonal;
};

TEST_F(ConnectorPanelTest, TheJoinControlsAreForOrthogonalConnectorsOrNothingSelected)
{
    struct Row {
        const char *what;
        std::vector<std::shared_ptr<CLVGraphic>> selection;
        bool joins;
    };
    // A rectangle alone counts as no connector selected and gives the same state as an empty
    // selection. Of these rows, only the plain connector turns the join controls off.
    for (const Row &row : {Row{"plain", {plain}, false}, Row{"orthogonal", {orthogonal}, true}, Row{"nothing", {}, true},
                           Row{"a rectangle only", {box}, true}}) {
        SCOPED_TRACE(row.what);
        show(row.selection);
        EXPECT_EQ(palette->orthogonalJoinPopUp()->isEnabled(), row.joins);
        EXPECT_EQ(palette->joinRadiusSlider()->isEnabled(), row.joins);
        EXPECT_EQ(palette->joinRadiusTextField()->isEnabled(), row.joins);
        EXPECT_TRUE(palette->connectorResolutionPopUp()->isEnabled());
    }
}

TEST_F(ConnectorPanelTest, TheDynamicTargetSetsItsOwnDistanceAndRange)
{
    show({plain});
    // The clicks below toggle the box, so what they expect depends on this starting state.
    ASSERT_TRUE(specOf(*plain).dynamicSnapDistance());
    click(palette->dynamicTargetCheckbox());
    EXPECT_FALSE(specOf(*plain).dynamicSnapDistance());
    // The distance is replaced along with the flag, because the same number means points when the
    // target is fixed and handle widths when it is dynamic.
    EXPECT_EQ(specOf(*plain).snapDistance(), 20);
    EXPECT_EQ(palette->connectorRangeSlider()->minimum(), 500) << "5 to 50 points, in hundredths";
    EXPECT_EQ(palette->connectorRangeSlider()->maximum(), 5000);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Dynamic Target"));
    click(palette->dynamicTargetCheckbox());
    // Switching back gives 5, the dynamic distance, and not the 20 held a moment ago. The slider
    // works in whole hundredths, so 0.5 to 15 becomes 50 to 1500.
    EXPECT_EQ(specOf(*plain).snapDistance(), 5);
    EXPECT_EQ(palette->connectorRangeSlider()->minimum(), 50) << "0.5 to 15 handle widths";
    EXPECT_EQ(palette->connectorRangeSlider()->maximum(), 1500);
    EXPECT_EQ(palette->connectorRangeTextField()->text(), QStringLiteral("5.0"));
    typeIntoField(palette->connectorRangeTextField(), QStringLiteral("7.5"));
    EXPECT_EQ(specOf(*plain).snapDistance(), 7.5);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Connector Range"));
}

TEST_F(ConnectorPanelTest, CenterShowsTheCentreBoxOnAndDisabled)
{
    CLVConnectorSpec spec = specOf(*plain);
    // With the flag off beforehand, a checked box after choosing Center can come only from the
    // resolution, not from the stored flag.
    spec.setConnectCenter(false);
    plain->setConnectorSpec(spec);
    show({plain});
    EXPECT_TRUE(palette->connectCenterCheckbox()->isEnabled());
    EXPECT_FALSE(palette->connectCenterCheckbox()->isChecked());
    choose(palette->connectorResolutionPopUp(), QStringLiteral("Center"));
    EXPECT_EQ(specOf(*plain).connectorResolution(), CLVConnectorSpec::kCenterResolution);
    EXPECT_FALSE(specOf(*plain).connectCenter()) << "the stored flag is left as it was";
    EXPECT_FALSE(palette->connectCenterCheckbox()->isEnabled());
    EXPECT_TRUE(palette->connectCenterCheckbox()->isChecked());
}

TEST_F(ConnectorPanelTest, TwoConnectorsChangeInOneStepAndKeepTheirOwnCopies)
{
    // The plain connector's start is attached to the rectangle.
    plain->setTargetGraphicForSpot(box, ConnectionTargetEnds::kSourceSpot);
    // The index is counted under the initial Halves resolution. Quarters numbers the spots
    // differently, so the same place needs another index after the change.
    plain->connectionTarget().setTargetIndex(1, ConnectionTargetEnds::kSourceSpot);
    plain->registerWithTargetGraphics();
    // Moves the start from where it was drawn to the chosen spot, so the target and index have to
    // be set by now and attachedAt has to be read afterwards.
    plain->snapConnectorEnds();
    const Point attachedAt = plain->path().elementPoints(0)[0];
    show({plain, orthogonal});
    choose(palette->connectorResolutionPopUp(), QStringLiteral("Quarters"));
    EXPECT_EQ(specOf(*plain).connectorResolution(), CLVConnectorSpec::kQuartersResolution);
    EXPECT_EQ(specOf(*orthogonal).connectorResolution(), CLVConnectorSpec::kQuartersResolution);
    EXPECT_EQ(plain->path().elementPoints(0)[0], attachedAt) << "the attached end keeps its spot under the new numbering";
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Connector Resolution"));

    // Editing one later leaves the other alone.
    show({orthogonal});
    choose(palette->orthogonalJoinPopUp(), QStringLiteral("Radius"));
    typeIntoField(palette->joinRadiusTextField(), QStringLiteral("12"));
    EXPECT_EQ(specOf(*orthogonal).orthogonalJoin(), CLVConnectorSpec::kOrthogonalJoinRadius);
    EXPECT_EQ(specOf(*orthogonal).orthogonalJoinRadius(), 12);
    // Both connectors were just given the same resolution in one edit; this shows that they did
    // not end up sharing one spec.
    EXPECT_EQ(specOf(*plain).orthogonalJoin(), CLVConnectorSpec::kOrthogonalJoinSquare);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Connector Corner Radius"));

    // Takes back the radius, the join and the resolution, newest first. The third undo must
    // restore both connectors, since their resolution changed in a single step.
    ASSERT_TRUE(undo().undo());
    ASSERT_TRUE(undo().undo());
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(specOf(*plain).connectorResolution(), CLVConnectorSpec::kHalvesResolution);
    EXPECT_EQ(specOf(*orthogonal).connectorResolution(), CLVConnectorSpec::kHalvesResolution);
    EXPECT_EQ(plain->path().elementPoints(0)[0], attachedAt);
}

TEST_F(ConnectorPanelTest, WithNothingSelectedTheDefaultChangesForNewConnectors)
{
    show({});
    choose(palette->connectorResolutionPopUp(), QStringLiteral("Thirds"));
    EXPECT_EQ(sharedDefaultConnectorSpec().connectorResolution(), CLVConnectorSpec::kThirdsResolution);
    // Connectors that already exist keep the spec they were made with, and changing the default
    // leaves nothing to undo.
    EXPECT_EQ(specOf(*plain).connectorResolution(), CLVConnectorSpec::kHalvesResolution);
    EXPECT_FALSE(undo().canUndo());
    auto fresh = std::dynamic_pointer_cast<CLVConnector>(graphicClassNamed(u"CLVConnector")->make());
    EXPECT_EQ(specOf(*fresh).connectorResolution(), CLVConnectorSpec::kThirdsResolution);
    // Has to be checked before the button action below, which writes this key.
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kConnectorSpecDefaultsKey)).isNone())
        << "kept for this run only";

    // Use current with Command stores it.
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    const PlistValue stored = UserDefaults::standard().value(QString::fromLatin1(kConnectorSpecDefaultsKey));
    ASSERT_TRUE(stored.isDictionary());
    // The resolution is stored as its name, not as a number.
    EXPECT_EQ(stored.toDictionary().value(QStringLiteral("ConnectorResolution")).toString(), QStringLiteral("Thirds"));
}

} // namespace
} // namespace velloran
