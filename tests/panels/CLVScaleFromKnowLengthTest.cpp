/*
 * Drives the sheet that works out a drawing's scale from one line whose real length is known. The
 * fixture opens it from the scale palette's menu, feeds it selections through a fake view and
 * notifications, and types lengths as a user would. The results are read from the layer's scale,
 * the undo name and the beep and question counters. A selection has to be announced before the
 * sheet can react to it.
 */
#include "ui/scale/CLVScaleFromKnowLengthController.h"

#include "foundation/NumericEntry.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/layer/CLVLayer.h"
#include "model/line/LineRole.h"
#include "model/page/PaperCatalogue.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ShapeClassNames.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"
#include "support/widgets/PanelLayoutChecks.h"
#include "support/widgets/PanelServicesFakes.h"
#include "ui/ControlTouches.h"
#include "ui/scale/CLVScalePanel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velloran;

namespace {

// A two-point path of the straight line's class that answers the line's role; the sheet asks
// only for that role and the path's points.
class KnownLengthTestLine final : public CLVPath, public LineRole {
public:
    KnownLengthTestLine(Point start, Point end)
    {
        bezPath().moveTo(start);
        bezPath().lineTo(end);
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override
    {
        // It takes the straight line's class name with the path class above it. Being static, it
        // gives each line the same class object.
        static const CLVGraphicClass lineClass{.name = kCLVLineClassName,
                                               .superclass = &CLVPath::staticGraphicClass()};
        return lineClass;
    }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        // Answers for the line role itself and passes other roles on to the path.
        return id == LineRole::kRoleId ? roleAs<LineRole>(this) : CLVPath::roleFor(id);
    }
    [[nodiscard]] bool loadLinePoints(Point *start, Point *end) const override
    {
        *start = CLVPath::pathVertex(path(), 0);
        *end = CLVPath::pathVertex(path(), 1);
        return true;
    }
};

class ScaleFromKnowLengthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Units, separators and the default scale are shared by the whole process, so they are
        // fixed here and put back in TearDown. Typed numbers then read the same on any machine.
        setUsesMetricSystem(false);
        setLocaleSeparators(QStringLiteral("."), QStringLiteral(","));
        setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
        layer().clvScale().setUnits(CLVUnits::inches());
        CLVPanelServices services = test::countingBeeps(beeps);
        // Counts the alerts instead of showing them. It holds a pointer to the fixture, so the
        // palette must be gone before the fixture is.
        services.questions = [this](QWidget *, const AlertQuestion &, AlertAnswer) { ++questions; };
        palette = std::make_unique<CLVScalePanel>(std::move(services));
        palette->window()->show();
        document->setGraphicController(&controller);
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        // The controller is destroyed before the document, as members go in reverse order, so the
        // document has to let go of it first.
        document->setGraphicController(nullptr);
        setUsesMetricSystem(std::nullopt);
        setUserDefault<CLVScale>(CLVScale::scaleOfUserDefaults());
    }

    CLVLayer &layer() { return *document->layers().front(); }
    CLVScaleFromKnowLengthController &openSheet()
    {
        // Brings pending updates through, so the menu item's enabled state is current when it is
        // checked.
        syncManager().flush();
        for (QAction *item : palette->scaleMenu()->actions()) {
            if (item->text() == QStringLiteral("From Known Length")) {
                EXPECT_TRUE(item->isEnabled());
                item->trigger();
            }
        }
        CLVScaleFromKnowLengthController *sheet = palette->fromKnownLengthPanel();
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    void select(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        view.selection = std::move(graphics);
        // Setting the fake view's selection tells nobody, so the change is posted by hand.
        NotificationCenter::defaultCenter().postNotificationName(
            QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), &view);
    }
    static std::shared_ptr<CLVGraphic> line(double length)
    {
        return std::make_shared<KnownLengthTestLine>(Point{10, 10}, Point{10 + length, 10});
    }
    static std::shared_ptr<CLVGraphic> square()
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect({0, 0, 72, 72});
        return rectangle;
    }
    static void typeLength(CLVScaleFromKnowLengthController &sheet, const QString &typed)
    {
        sheet.lengthField()->setFocus();
        sheet.lengthField()->selectAll();
        QTest::keyClicks(sheet.lengthField(), typed);
        // Return commits the typed text as the length; it does not press Set.
        QTest::keyClick(sheet.lengthField(), Qt::Key_Return);
    }
    static bool asksForALine(const CLVScaleFromKnowLengthController &sheet)
    {
        return sheet.instructions()->text() == QStringLiteral("Select a line of known length.");
    }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{document.get(), &view};
    std::unique_ptr<CLVScalePanel> palette;
    int beeps = 0;
    int questions = 0;
};

TEST_F(ScaleFromKnowLengthTest, SetStaysDisabledUntilExactlyOneLineWithLengthIsSelected)
{
    struct Case {
        const char *what;
        std::vector<std::shared_ptr<CLVGraphic>> selection;
        bool asksForALine;
    };
    // The line of no length is the special row: it is a line, so the sheet stops asking for one,
    // but Set stays off because a scale cannot be formed from a drawn length of 0.
    const std::vector<Case> cases{{"nothing", {}, true},
                                  {"two lines", {line(72), line(36)}, true},
                                  {"a square", {square()}, true},
                                  {"a line of no length", {line(0)}, false}};
    CLVScaleFromKnowLengthController &sheet = openSheet();
    EXPECT_TRUE(sheet.isVisible());
    for (const Case &selected : cases) {
        select(selected.selection);
        EXPECT_FALSE(sheet.setButton()->isEnabled()) << selected.what;
        EXPECT_EQ(asksForALine(sheet), selected.asksForALine) << selected.what;
    }
    select({line(72)});
    EXPECT_TRUE(sheet.setButton()->isEnabled());
    EXPECT_EQ(sheet.instructions()->text(), QStringLiteral("Enter line length."));
    // 72 points, one inch on the drawing.
    EXPECT_DOUBLE_EQ(sheet.lineLengthOnDrawing(), 72);
    EXPECT_EQ(sheet.lengthField()->text(), QStringLiteral(" "));
}

TEST_F(ScaleFromKnowLengthTest, TenFeetOnAnInchLineGivesOneHundredTwentyShownInFeet)
{
    // Ten feet are 120 inches, drawn as one inch, which gives the scale factor of 120.
    select({line(72)});
    CLVScaleFromKnowLengthController &sheet = openSheet();
    // The palette's to-units show inches, so the sheet starts there.
    EXPECT_EQ(sheet.unitsIndexKnownLength(), kUnitsInches);
    typeLength(sheet, QStringLiteral("10"));
    const int feet = sheet.unitsPopup()->findText(CLVUnits::unitNameFromIndex(kUnitsFeet, true));
    sheet.unitsPopup()->setCurrentIndex(feet);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
    // signal is sent by hand.
    Q_EMIT sheet.unitsPopup()->activated(feet);
    EXPECT_DOUBLE_EQ(sheet.knownLengthEntered(), 10) << "the number stays, read in the new unit";
    QTest::mouseClick(sheet.setButton(), Qt::LeftButton);
    syncManager().flush();

    EXPECT_FALSE(sheet.isVisible());
    const CLVScale &scale = layer().clvScale();
    EXPECT_DOUBLE_EQ(scale.scaleScale(), 120);
    EXPECT_EQ(scale.units().units(), kUnitsFeet);
    ASSERT_TRUE(scale.unitsTo().has_value());
    EXPECT_EQ(scale.unitsTo()->units(), kUnitsFeet);
    ASSERT_TRUE(scale.unitsFrom().has_value());
    EXPECT_EQ(scale.unitsFrom()->units(), kUnitsInches);
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Change Scale"));
    EXPECT_EQ(palette->scalePanelFlags() & 3u, 3u);
    EXPECT_EQ(questions, 0) << "a drawing without graphics is rescaled at once";

    // The sheet no longer follows the selection once it has ended.
    select({});
    // The selection is now empty, yet the button keeps its last state, because the closed sheet no
    // longer listens.
    EXPECT_TRUE(sheet.setButton()->isEnabled());
}

TEST_F(ScaleFromKnowLengthTest, NoLengthOrAnUnstorableFactorChangesNothing)
{
    struct Case {
        const char *typed;
        double drawn;
        int beeps;
    };
    // A length of 0 closes the sheet quietly. The second row asks for 1000000000000 inches on
    // 0.001 points, a factor of about 7.2e16, which is refused with one beep.
    for (const Case &entered : {Case{"0", 72, 0}, Case{"1000000000000", 0.001, 1}}) {
        beeps = 0;
        select({line(entered.drawn)});
        CLVScaleFromKnowLengthController &sheet = openSheet();
        typeLength(sheet, QString::fromLatin1(entered.typed));
        QTest::mouseClick(sheet.setButton(), Qt::LeftButton);
        EXPECT_FALSE(sheet.isVisible()) << entered.typed;
        // The scale is still the 1 it started with, so the next round opens on the same state.
        EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 1) << entered.typed;
        EXPECT_FALSE(layer().clvScale().unitsTo().has_value()) << entered.typed;
        EXPECT_EQ(beeps, entered.beeps) << entered.typed;
        EXPECT_EQ(sheet.host(), nullptr) << "the palette detached itself";
    }
}

TEST_F(ScaleFromKnowLengthTest, CancelDetachesTheHostAndTheWindowIsSound)
{
    select({line(72)});
    CLVScaleFromKnowLengthController &sheet = openSheet();
    EXPECT_EQ(sheet.host(), palette.get());
    // Gives the sheet its natural size before its layout is checked.
    sheet.adjustSize();
    test::expectPanelLayoutSound(sheet);
    EXPECT_FALSE(test::grabPanelWindow(sheet, QStringLiteral("KnownLengthSheet")).isNull());
    typeLength(sheet, QStringLiteral("5"));
    EXPECT_TRUE(sheet.isVisible()) << "Return only enters the length";
    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.host(), nullptr);
    EXPECT_DOUBLE_EQ(layer().clvScale().scaleScale(), 1);
    // The same address comes back, so a cancelled sheet is hidden and kept, not deleted.
    EXPECT_EQ(&openSheet(), &sheet) << "made once and reused";
}

} // namespace
