// The free transform palette over a real drawing window: Add and a typed rotation, then Apply,
// which bakes the turn into the rectangle; Flip Horizontal with a translation; Clear and the
// ranges it recomputes; named transforms applied, deleted and read from a file that does not
// parse; Paste Transform; Reset Pivot; the enabling table; the compact form's control sets.
#include "../support/RecordingSupportFailures.h"
#include "../support/ScopedEnvironmentVariable.h"
#include "../ui/DocumentWindowFixture.h"

#include "foundation/PanelSync.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "text/TextGraphicClasses.h"
#include "ui/context/MenuItemTags.h"
#include "ui/palettes/transform/CLVFreeTransformPanel.h"
#include "ui/palettes/transform/CLVMiniFreeTransform.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/PasteSpecialPalettes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran::test {
namespace {

// Drives the transform palettes through a live document window and checks the graphics, the undo
// names and the controls after each action. The fixture builds the palette against a temporary
// data directory, attaches it to the document and offers helpers that select a rectangle or wrap
// one in a group. A user action normally runs through step(), which closes an undo group and then
// flushes the deferred updates, so the next undo() takes back that one action and the controls are
// current when they are read. The palette type is a parameter, so the full and the compact form
// share the same setup. Tests that touch named transforms also share one file below that
// directory.
template <typename Palette = CLVFreeTransformPanel>
struct FreeTransformFixture : DocumentWindowFixture {
    FreeTransformFixture()
    {
        registerTextGraphicClasses();
        palette = std::make_unique<Palette>();
        palette->window()->show();
        // The palette needs its document before the flush, so that the pending updates already see
        // it and a test's first check reads settled controls.
        palette->setInspectingDocument(document);
        syncManagerFlush();
    }
    // The palette goes first, while the document and window of the base fixture and the redirected
    // data directory still exist.
    ~FreeTransformFixture() { palette.reset(); }

    // A stroked rectangle, selected and shown.
    std::shared_ptr<CLVRectangle> selectRectangle(Rect bounds = {{200, 200}, {80, 40}})
    {
        // The style is filled in through the mutable class, then copied into a const
        // CLVGraphicStyle, so the rectangle does not share an object that can still be edited
        // here.
        CLVMutableGraphicStyle style;
        style.setDrawsLine(true);
        auto rectangle = addStyledRectangle(bounds, std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
        // Clearing first leaves the new rectangle as the one selected graphic, and so as the lead,
        // even when a test has already selected something else.
        view->selection().clearSelection();
        view->selection().selectGraphic(rectangle);
        sync();
        return rectangle;
    }
    // The rectangle wrapped by Add; the group it now stands in.
    std::shared_ptr<CLVGraphic> selectGroup()
    {
        (void)selectRectangle();
        // Add replaces the selected rectangle by a group, so the group has to be fetched from the
        // selection afterwards. An empty selection gives a null pointer, which callers assert on
        // before they use it.
        step([this] { palette->addButtonAction(); });
        const auto selection = view->selection().orderedSelectedGraphics();
        return selection.empty() ? nullptr : selection.front();
    }
    // One user step: its own undo group, then the deferred syncs.
    void step(const std::function<void()> &action)
    {
        // The order matters: the undo group is closed straight after the action, before the syncs.
        // Without the close, two successive steps could land in one group and a single undo()
        // would take back both.
        action();
        document->undoManager().closeEventGroup();
        sync();
    }
    void sync()
    {
        // Deferred updates run first; the explicit syncPanel() then reads the state they leave
        // behind.
        syncManagerFlush();
        palette->syncPanel();
    }
    [[nodiscard]] QString undoName() const { return document->undoManager().undoActionName(); }
    [[nodiscard]] static double rotationOf(const CLVGraphic &graphic)
    {
        // The angle is derived by splitting the graphic's matrix into scales and rotation, so it
        // checks the stored transform and not what the palette displays. The transform pointer is
        // dereferenced, so the graphic must have one.
        return transformScalesAndRotation(*graphic.graphicTransform()).rotationDegrees;
    }
    // The name is asked for on each call, so it follows the data directory in force at that
    // moment.
    [[nodiscard]] QString filePath() const { return namedCustomTransformsFileName(); }
    void writeFile(const QByteArray &bytes) const
    {
        // A fresh temporary root has no application folder yet, and opening a file for writing
        // does not create its parent directories.
        QDir().mkpath(applicationSupportFolderPath());
        QFile file(filePath());
        // A fatal assertion returns from this helper alone; the calling test is marked as failed
        // but carries on. It also requires the helper to return void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A file that cannot be opened and an empty file both give an empty array, so a check for
    // content also proves that the file exists. The suffix reaches neighbours such as the
    // ".corrupt" copy.
    [[nodiscard]] QByteArray fileBytes(const QString &suffix = {}) const
    {
        QFile file(filePath() + suffix);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared ahead of the environment variable, whose initialiser reads this path. Members are
    // destroyed in reverse order, so the directory outlives both the variable and the palette.
    QTemporaryDir dataRoot;
    ScopedEnvironmentVariable data{"XDG_DATA_HOME", dataRoot.path()};
    std::unique_ptr<Palette> palette;
};

using FreeTransformPanelTest = FreeTransformFixture<>;

TEST(FreeTransformPanel, addATypedRotationAndApplyTurnTheRectangle)
{
    FreeTransformPanelTest fixture;
    auto &palette = *fixture.palette;
    (void)fixture.selectRectangle();
    EXPECT_TRUE(palette.addButton()->isEnabled());
    EXPECT_FALSE(palette.applyButton()->isEnabled());
    fixture.step([&] { palette.addButtonAction(); });
    // The same group object is kept across the next step, so the rotation read later is that of
    // the graphic Add created.
    const auto group = fixture.view->selection().orderedSelectedGraphics().front();
    ASSERT_TRUE(group->isKindOfClassNamed(CLVGraphic::kFreeTransformInteractiveClassName));
    EXPECT_TRUE(palette.removeButton()->isEnabled());

    fixture.step([&] {
        QLineEdit *field = palette.rotatePair().field;
        // Selecting everything makes the typed digits replace the value shown instead of being
        // inserted into it; Return commits the edit.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("45"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_NEAR(FreeTransformPanelTest::rotationOf(*group), 45, 1e-9);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Rotation"));
    EXPECT_TRUE(palette.applyButton()->isEnabled());
    EXPECT_EQ(palette.onOffFreeTransformButton()->text(), QStringLiteral("Off"));

    fixture.step([&] { palette.applyButtonAction(); });
    const auto baked = fixture.view->selection().orderedSelectedGraphics();
    ASSERT_EQ(baked.size(), 1U);
    // After Apply the graphic no longer has the group role: the turn now lives in its geometry,
    // which the bounds below confirm. The width is (80 + 40) / sqrt 2, about 84.85, and the centre
    // stays at 200 + 40 = 240 and 200 + 20 = 220.
    EXPECT_FALSE(baked.front()->role<FreeTransformGroupRole>());
    // An 80 by 40 rectangle turned by 45 degrees spans 120 / sqrt 2 both ways, about its centre.
    const Rect bounds = baked.front()->hiddenBounds();
    EXPECT_NEAR(bounds.width(), 120 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(bounds.height(), 120 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(bounds.midX(), 240, 0.01);
    EXPECT_NEAR(bounds.midY(), 220, 0.01);
    fixture.document->undoManager().undo();
    // Undo may leave nothing selected or the group selected again, and both are accepted. The
    // empty test comes first because front() on an empty selection is undefined.
    EXPECT_TRUE(fixture.view->selection().orderedSelectedGraphics().empty()
                || fixture.view->selection().orderedSelectedGraphics().front()->role<FreeTransformGroupRole>());
}

// Rotation, shears and distortions are typed one after another on a single group. After each entry
// all five values are checked, because one matrix holds them together and a plain re-reading of it
// could shift the others.
TEST(FreeTransformPanel, aTypedValueStaysAsTypedAndTheOthersStayToo)
{
    FreeTransformPanelTest fixture;
    auto &palette = *fixture.palette;
    const auto group = fixture.selectGroup();
    ASSERT_TRUE(group);
    // Each typed value is a step of its own, which is why the single undo further down takes back
    // the size change and leaves the 80 percent typed before it.
    const auto type = [&](const CLVFreeTransformPanel::ValuePair &pair, const QString &text) {
        fixture.step([&] {
            pair.field->selectAll();
            QTest::keyClicks(pair.field, text);
            QTest::keyClick(pair.field, Qt::Key_Return);
        });
    };
    // The arguments are rotation, m11 and m22 in percent, then the m12 and m21 angles in degrees.
    const auto shows = [&](double rotation, double across, double down, double pitch, double tilt) {
        EXPECT_NEAR(palette.rotatePair().slider->doubleValue(), rotation, 1e-4);
        // The distortions by their fields: the sliders' ranges were set when the group came.
        const auto percent = [](const QLineEdit *field) {
            // Everything but digits, point and minus is stripped, so a text such as "80 %" reads
            // as 80. The text is copied first because remove() edits in place. A field without a
            // number reads as 0 and fails against the percentages expected here.
            return QString(field->text()).remove(QRegularExpression(QStringLiteral("[^0-9.-]"))).toDouble();
        };
        EXPECT_NEAR(percent(palette.m11Pair().field), across, 1e-3) << palette.m11Pair().field->text().toStdString();
        EXPECT_NEAR(percent(palette.m22Pair().field), down, 1e-3) << palette.m22Pair().field->text().toStdString();
        EXPECT_NEAR(palette.m12Pair().slider->doubleValue(), pitch, 1e-4);
        EXPECT_NEAR(palette.m21Pair().slider->doubleValue(), tilt, 1e-4);
    };
    type(palette.rotatePair(), QStringLiteral("20"));
    shows(20, 100, 100, 0, 0);
    // The pitch typed: the rotation, the tilt and the distortions keep their values, and the
    // group takes the turn of the sheared frame.
    type(palette.m12Pair(), QStringLiteral("15"));
    shows(20, 100, 100, 15, 0);
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Pitch Shear"));
    // A pitch of 15 is stored as m12 = tan(-15 degrees), about -0.268. The shear comes first and
    // the turn of 20 degrees is appended after it; the opposite order would give a different
    // matrix.
    AffineTransform wanted{1, std::tan(-15 * std::numbers::pi / 180), 0, 1, 0, 0};
    wanted.append(AffineTransform::rotationDegrees(20));
    EXPECT_TRUE(transformsNear(*group->graphicTransform(), wanted, 1e-12));
    type(palette.m21Pair(), QStringLiteral("10"));
    type(palette.m11Pair(), QStringLiteral("80"));
    shows(20, 80, 100, 15, 10);
    // The size multiplies both distortions by 2, so 80 becomes 160 and 100 becomes 200, while the
    // three angles keep their values.
    type(palette.scalePair(), QStringLiteral("200"));
    shows(20, 160, 200, 15, 10);
    // Undone, the palette shows the transform the group has again.
    fixture.document->undoManager().undo();
    fixture.sync();
    shows(20, 80, 100, 15, 10);
    // A transform set from elsewhere reads as the turn of its x axis, with no pitch.
    AffineTransform turned = AffineTransform::scaling(2, 1);
    turned.append(AffineTransform::rotationDegrees(30));
    fixture.step([&] { palette.applyTransformAbsolute(turned); });
    shows(30, 200, 100, 0, 0);
}

TEST(FreeTransformPanel, flipHorizontalNegatesTheTranslationAndTheSizeScalesEveryCoefficient)
{
    FreeTransformPanelTest fixture;
    auto &palette = *fixture.palette;
    const auto group = fixture.selectGroup();
    ASSERT_TRUE(group);
    fixture.step([&] { palette.applyTransformAbsolute(AffineTransform{2, 0, 0, 1, 30, 5}); });
    fixture.step([&] { palette.flipHorizontalFreeTransformAction(); });
    // The mirror acts on the result of the transform, translation included: m11 goes from 2 to -2
    // and the x offset from 30 to -30, while m22 and the y offset of 5 are untouched.
    EXPECT_EQ(AffineTransform(*group->graphicTransform()), (AffineTransform{-2, 0, 0, 1, -30, 5}));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Flip Horizontal"));
    fixture.document->undoManager().undo();
    EXPECT_EQ(AffineTransform(*group->graphicTransform()), (AffineTransform{2, 0, 0, 1, 30, 5}));

    // Starting again from the identity makes the expected result of a 150 percent size exactly 1.5
    // on both axes.
    fixture.step([&] { palette.applyTransformAbsolute(AffineTransform()); });
    fixture.step([&] { palette.scaleTransformAction(150); });
    EXPECT_TRUE(transformsNear(*group->graphicTransform(), AffineTransform::scaling(1.5, 1.5), 1e-12));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Size"));
    // A transform whose defined scale is 0 steps by 5 %.
    fixture.step([&] { palette.applyTransformAbsolute(AffineTransform{0, 0, 0, 0, 0, 0}); });
    fixture.step([&] { palette.applyTransformAbsolute(AffineTransform{0.001, 0, 0, 0.001, 0, 0}); });
    fixture.step([&] { palette.scaleTransformAction(150); });
    // The argument 150 is not used as a factor here: that would give 0.0015, whereas 0.001 * 1.05
    // is 0.00105.
    EXPECT_NEAR(group->graphicTransform()->m11, 0.00105, 1e-12);
}

TEST(FreeTransformPanel, clearResetsTheGroupAndItsSliderRanges)
{
    FreeTransformPanelTest fixture;
    auto &palette = *fixture.palette;
    const auto group = fixture.selectGroup();
    ASSERT_TRUE(group);
    // An m12 of -0.8 corresponds to an angle of about 38.7 degrees, outside the slider's range of
    // -30 to 30. That makes it visible whether the range has been recomputed.
    fixture.step([&] { palette.applyTransformAbsolute(AffineTransform{1, -0.8, 0, 1, 0, 0}); });
    EXPECT_DOUBLE_EQ(palette.m12Pair().slider->maxDoubleValue(), 30) << "ranges stay while the lead is the same";
    // Setting a transform leaves the ranges alone; this explicit action fits them to the current
    // value, and the pitch slider moves to 0 to 50.
    fixture.step([&] { palette.rescaleSlidersTransformAction(); });
    EXPECT_DOUBLE_EQ(palette.m12Pair().slider->minDoubleValue(), 0);
    EXPECT_DOUBLE_EQ(palette.m12Pair().slider->maxDoubleValue(), 50);
    EXPECT_TRUE(palette.clearButton()->isEnabled());

    // Clear restores the identity and also the default range, without a separate rescale. With an
    // identity there is nothing left to clear or apply, so both buttons go off.
    fixture.step([&] { palette.clearButtonAction(); });
    EXPECT_FALSE(transformIsNotIdentity(*group->graphicTransform()));
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Change Clear Free Transform"));
    EXPECT_DOUBLE_EQ(palette.m12Pair().slider->minDoubleValue(), -30);
    EXPECT_DOUBLE_EQ(palette.m12Pair().slider->maxDoubleValue(), 30);
    EXPECT_FALSE(palette.clearButton()->isEnabled());
    EXPECT_FALSE(palette.applyButton()->isEnabled());
}

// The table is asked directly for each kind of lead graphic, so most of these objects need not be
// selected. The braces fill Enabling by position, so reordering its fields changes what the
// expected rows mean.
TEST(FreeTransformPanel, theEnablingTableFollowsTheLeadGraphic)
{
    FreeTransformPanelTest fixture;
    auto &palette = *fixture.palette;
    using Enabling = CLVFreeTransformPanel::Enabling;
    EXPECT_EQ(palette.enablingForLead(nullptr), Enabling{});
    auto rectangle = fixture.selectRectangle();
    EXPECT_EQ(palette.enablingForLead(rectangle.get()), (Enabling{true, false, false, true, false, false, false}));
    // A plain rectangle that holds a transform differs from the previous row in one flag, the
    // third.
    rectangle->setHoldGraphicTransform(CLVAffineTrans(AffineTransform::scaling(2, 1)));
    EXPECT_EQ(palette.enablingForLead(rectangle.get()), (Enabling{true, false, true, true, false, false, false}));
    auto group = std::make_shared<CLVFreeTransformInteractive>();
    EXPECT_EQ(palette.enablingForLead(group.get()), (Enabling{false, true, false, false, false, false, true}));
    group->setGraphicTransform(CLVAffineTrans(AffineTransform::scaling(2, 1)));
    const Enabling held = palette.enablingForLead(group.get());
    EXPECT_TRUE(held.clear);
    // Whether a group can be applied is decided by the palette's own static test, so the row is
    // compared with that result and not with a fixed value; the on/off control must agree with it.
    EXPECT_EQ(held.apply, CLVFreeTransformPanel::canApplyFreeTransformWithLeadGraphic(*group));
    EXPECT_EQ(held.onOff, held.apply);
    EXPECT_FALSE(held.onOffShowsOn);
}

// An incremental record is combined with the transform the group already has, so two uses of 15
// degrees give 30. An absolute record replaces it: after those 30 degrees, 45 gives 45 both times
// and not 75 or 90.
TEST(FreeTransformPanel, anIncrementalNamedTransformAddsUpWhereAnAbsoluteOneDoesNot)
{
    FreeTransformPanelTest fixture;
    auto &palette = *fixture.palette;
    NamedFreeTransforms &named = palette.namedTransforms();
    ASSERT_GE(named.count(), 2) << "the factory set is written as the file";
    // The data directory is new for each fixture, so a file with content here was written while
    // the palette was being set up.
    EXPECT_FALSE(fixture.fileBytes().isEmpty());
    // A name that is not in the list gives -1, so the indexes are asserted to be at least 0 before
    // they reach recordAt().
    const auto index = [&](const char *name) { return Index(named.currentArrowNames().indexOf(QString::fromLatin1(name))); };
    ASSERT_GE(index("Turn 15"), 0);
    ASSERT_GE(index("Turned 45"), 0);
    EXPECT_TRUE(namedFreeTransformIsDelta(named.recordAt(index("Turn 15"))));
    EXPECT_FALSE(namedFreeTransformIsDelta(named.recordAt(index("Turned 45"))));

    const auto group = fixture.selectGroup();
    ASSERT_TRUE(group);
    for (int time = 1; time <= 2; ++time) {
        fixture.step([&] { palette.deltaNamedTransformAction(index("Turn 15")); });
        EXPECT_NEAR(FreeTransformPanelTest::rotationOf(*group), 15 * time, 1e-6) << time;
    }
    for (int time = 1; time <= 2; ++time) {
        fixture.step([&] { palette.absoluteNamedTransformAction(index("Turned 45")); });
        EXPECT_NEAR(FreeTransformPanelTest::rotationOf(*group), 45, 1e-6) << time;
    }
    EXPECT_EQ(palette.lastUsedNamedTransformIndex(), index("Turned 45"));
    // The pop-up lists each kind in its own submenu, named as the records are.
    const QList<QAction *> items = palette.standardTransformsMenu()->actions();
    QStringList absolute;
    QStringList incremental;
    for (QAction *item : items) {
        // Entries without a submenu are commands and are not counted. A submenu not titled
        // "Incremental" counts as absolute, and the sum compared with count() shows that no record
        // is missing or listed twice.
        if (!item->menu())
            continue;
        for (QAction *entry : item->menu()->actions())
            (item->text() == QStringLiteral("Incremental") ? incremental : absolute) << entry->text();
    }
    EXPECT_TRUE(incremental.contains(QStringLiteral("Turn 15")));
    EXPECT_TRUE(absolute.contains(QStringLiteral("Turned 45")));
    EXPECT_EQ(absolute.size() + incremental.size(), named.count());
    // The delete entry names the record used last together with its kind, so it follows the
    // absolute action performed just above.
    EXPECT_EQ(items.at(palette.removeNameMenuIndex())->text(), QStringLiteral("Delete Absolute Turned 45"));
    EXPECT_EQ(palette.standardTransformsPopUp()->text(), QStringLiteral("Choose"));
}

// Deletion works on the last used index, which stays put when a record goes. With One, Two and
// Three and index 1, the first delete removes Two, Three moves to index 1 and the next delete
// removes it. Index 1 then points past the end, so the entry loses its name and is disabled.
TEST(FreeTransformPanel, deleteNeverRemovesTheFirstRecordAndKeepsTheLastUsedIndex)
{
    FreeTransformPanelTest fixture;
    // Three records of the user's.
    auto &palette = *fixture.palette;
    PlistArray records;
    records.append(PlistValue(namedFreeTransformRecord(QStringLiteral("One"), AffineTransform(), false)));
    records.append(PlistValue(namedFreeTransformRecord(QStringLiteral("Two"), AffineTransform::scaling(2, 2), false)));
    records.append(PlistValue(namedFreeTransformRecord(QStringLiteral("Three"), AffineTransform::scaling(3, 3), true)));
    const QByteArray three = plistToData(PlistValue(records), PlistFormat::Xml);
    fixture.writeFile(three);
    // The palette was built before this file was written, so the records are read again first and
    // the pop-up is then rebuilt from them.
    palette.namedTransforms().readNamedTransforms();
    palette.buildStandardTransformsPopUp();
    (void)fixture.selectGroup();

    // Applying a record is what sets the last used index; here it makes the first record the
    // target, which the delete must refuse.
    fixture.step([&] { palette.absoluteNamedTransformAction(0); });
    fixture.step([&] { palette.removeNamedTransformAction(); });
    EXPECT_EQ(palette.namedTransforms().count(), 3) << "the first record stays";
    fixture.step([&] { palette.absoluteNamedTransformAction(1); });
    fixture.step([&] { palette.removeNamedTransformAction(); });
    EXPECT_EQ(palette.namedTransforms().currentArrowNames(), (QStringList{"One", "Three"}));
    fixture.step([&] { palette.removeNamedTransformAction(); });
    EXPECT_EQ(palette.namedTransforms().currentArrowNames(), QStringList{"One"}) << "the next one moved into its place";
    const QAction *remove = palette.standardTransformsMenu()->actions().at(palette.removeNameMenuIndex());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(remove->text(), QStringLiteral("Delete"));
    fixture.step([&] { palette.removeNamedTransformAction(); });
    EXPECT_EQ(palette.namedTransforms().count(), 1) << "the only record stays";
}

TEST(FreeTransformPanel, aTransformSavedInOneFormShowsInTheOtherFormsPopUp)
{
    FreeTransformPanelTest fixture;
    // Declared after the fixture, so it is destroyed first, while the document it inspects still
    // exists.
    CLVMiniFreeTransform mini;
    mini.window()->show();
    mini.setInspectingDocument(fixture.document);
    (void)fixture.selectGroup();
    fixture.step([&] { fixture.palette->applyTransformAbsolute(AffineTransform::scaling(2, 1)); });
    fixture.palette->addCurrentArrowShapeWithName(QStringLiteral("Mine"));
    const Index saved = fixture.palette->namedTransforms().currentArrowNames().indexOf(QStringLiteral("Mine"));
    ASSERT_GE(saved, 0);
    // The transform is read back out of the stored record, so the save is checked by value as well
    // as by name.
    EXPECT_EQ(namedFreeTransformOf(fixture.palette->namedTransforms().recordAt(saved)), AffineTransform::scaling(2, 1));
    // The second palette holds its own record list and menu; after this sync its menu must offer
    // the record saved through the first one.
    mini.syncPanel();
    QStringList absolute;
    for (QAction *item : mini.standardTransformsMenu()->actions()) {
        if (item->menu() && item->text() == QStringLiteral("Absolute"))
            for (QAction *entry : item->menu()->actions())
                absolute << entry->text();
    }
    EXPECT_TRUE(absolute.contains(QStringLiteral("Mine"))) << absolute.join(u',').toStdString();
    // The palette lets go of the document before either of them is destroyed.
    mini.setInspectingDocument(nullptr);
}

TEST(FreeTransformPanel, aNamedTransformsFileThatDoesNotParseIsToldAndKeptAsideBeforeASave)
{
    FreeTransformPanelTest fixture;
    // Set up before the read, so that the alert the read raises is recorded and can be counted.
    RecordingSupportFailures alerts;
    // The text stops inside a key element, so it starts like a property list but cannot be parsed
    // as one.
    const QByteArray damaged = QByteArrayLiteral("<?xml version=\"1.0\"?><plist><array><dict><key>Name");
    fixture.writeFile(damaged);
    // A separate list is used because the palette's own one was read before the file was damaged.
    // It ends up empty and flagged as unreadable, which keeps it distinct from a file that holds
    // no records.
    NamedFreeTransforms named;
    named.readNamedTransforms();
    EXPECT_EQ(named.count(), 0);
    EXPECT_TRUE(named.fileUnreadable());
    ASSERT_EQ(alerts.shown.size(), 1U);
    EXPECT_TRUE(alerts.shown[0].recoverySuggestion().contains(QStringLiteral("CLVFreeTransforms.vlodoc.corrupt")));
    EXPECT_EQ(fixture.fileBytes(), damaged) << "reading alone changes nothing";

    // Adding a record also saves. The unreadable bytes are set aside under the ".corrupt" suffix,
    // the new file holds just this record, and the flag is cleared because file and list agree
    // again.
    ASSERT_TRUE(named.addRecord(namedFreeTransformRecord(QStringLiteral("Mine"), AffineTransform::scaling(2, 1), false)));
    EXPECT_EQ(fixture.fileBytes(QStringLiteral(".corrupt")), damaged) << "the user's file is kept beside";
    EXPECT_EQ(named.currentArrowNames(), QStringList{"Mine"});
    EXPECT_FALSE(named.fileUnreadable());
}

TEST(FreeTransformPanel, pasteTransformMakesTheRectangleAGroupWithTheTransform)
{
    FreeTransformPanelTest fixture;
    auto rectangle = fixture.selectRectangle();
    const AffineTransform pasted{1, 0, -0.5, 1, 0, 0};
    ASSERT_TRUE(applyPastedTransform(*fixture.view, pasted));
    // The paste is called directly and not through step(), so its undo group is closed by hand.
    fixture.document->undoManager().closeEventGroup();
    const auto selection = fixture.view->selection().orderedSelectedGraphics();
    ASSERT_EQ(selection.size(), 1U);
    EXPECT_TRUE(selection.front()->role<FreeTransformGroupRole>());
    EXPECT_TRUE(transformsNear(*selection.front()->graphicTransform(), pasted, 1e-12));
    // With nothing selected there is no graphic to wrap, and the call reports that by returning
    // false.
    fixture.view->selection().clearSelection();
    EXPECT_FALSE(applyPastedTransform(*fixture.view, pasted)) << "nothing selected";
}

TEST(FreeTransformPanel, resetPivotPutsAPivotGroupsPivotBackAtItsCentreAsOneStep)
{
    FreeTransformPanelTest fixture;
    (void)fixture.selectRectangle();
    // Asks the window's commands whether the menu item would be enabled now. The temporary action
    // carries the same tag that is passed as an argument.
    const auto validates = [&] {
        QAction item;
        setMenuItemTag(&item, 618006);
        return fixture.window->canvasCommands()->validateItem(QStringLiteral("resetPivotAction:"), 618006, &item);
    };
    EXPECT_FALSE(validates()) << "a rectangle";
    fixture.step([&] { fixture.window->canvasCommands()->performAction(QStringLiteral("interactivePivotction:"), nullptr); });
    auto pivot = std::dynamic_pointer_cast<CLVPivotInteractive>(fixture.view->selection().orderedSelectedGraphics().front());
    ASSERT_TRUE(pivot);
    // Moving the pivot off the centre gives the command something to reset; the fractions run
    // across the group's extent, with 0.5, 0.5 as the centre.
    pivot->applyPivotRef(0, 1);
    ASSERT_EQ(pivot->pivotFractions(), (Point{0, 1}));
    EXPECT_TRUE(validates());
    fixture.step([&] { fixture.window->canvasCommands()->performAction(QStringLiteral("resetPivotAction:"), nullptr); });
    EXPECT_EQ(pivot->pivotFractions(), (Point{0.5, 0.5}));
    EXPECT_EQ(pivot->pivotRef(), CLVPivotInteractive::defaultPivotRef());
    EXPECT_EQ(fixture.undoName(), QStringLiteral("Reset Pivot"));
    fixture.document->undoManager().undo();
    // One undo returns to the moved pivot and not to the state before the group was made, so the
    // reset is a step of its own.
    EXPECT_EQ(pivot->pivotFractions(), (Point{0, 1}));
    fixture.document->undoManager().redo();
    EXPECT_EQ(pivot->pivotFractions(), (Point{0.5, 0.5}));

    (void)fixture.selectGroup();
    EXPECT_FALSE(validates()) << "a free-transform group";
}

TEST(FreeTransformPanel, theCompactFormKeepsItsSetsTagsSlotsAndDividers)
{
    FreeTransformFixture<CLVMiniFreeTransform> fixture;
    auto &palette = *fixture.palette;
    const std::vector<CLVControlSet> &sets = palette.controlSets();
    // Fatal on purpose: the loop below indexes the 13 expected pairs by the size of this list, so
    // a longer list would read past the array.
    ASSERT_EQ(sets.size(), 13U);
    // Each pair is a control set's tag and its slot. The list order is not the slot order: the
    // first set sits in slot 7 and the second in slot 0. The slots cover 0 to 12 once each.
    const std::pair<std::int64_t, std::int64_t> order[] = {{900006, 7},  {900005, 0},  {900009, 2}, {900011, 3}, {900013, 4},
                                                           {900015, 5},  {900010, 9},  {900012, 10}, {900014, 11},
                                                           {900016, 12}, {900007, 1},  {900008, 8}, {900017, 6}};
    for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(sets[i].controlSetTag, order[i].first) << i;
        EXPECT_EQ(sets[i].panelSlotControlSet, order[i].second) << i;
        EXPECT_EQ(sets[i].paletteTag, kFreeTransformPanelPaletteTag) << i;
    }
    // The dividers are given in the same slot numbers, so moving a control set to another slot can
    // also change which sets lie on either side of them.
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Furl), 2);
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Rollup), 7);
    EXPECT_EQ(palette.dividerSlot(CLVWindowController::Divider::Shorten), 9);
    EXPECT_EQ(palette.panelForm(), kPanelFormMini);
}

} // namespace
} // namespace velloran::test
