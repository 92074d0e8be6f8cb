// The dimension palette's number settings: the default for new dimensions with nothing selected,
// two measuring graphics changed under one undo step, the forms the scale offers and the
// precision titles of a form.
#include "../panels/GraphicPanelTestDrawing.h"

#include "model/graphic/MeasurementReport.h"
#include "model/hosts/GraphicRoles.h"
#include "model/layer/CLVScale.h"
#include "model/roles/ContentMetricsRole.h"
#include "platform/UserDefaults.h"
#include "support/RoleAnswers.h"
#include "ui/palettes/dimension/CLVDimensionPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A measuring graphic that holds a dimension and reports a length.
class MeasuringGraphic : public CLVGraphic, public AutoDimensionRole, public ContentMetricsRole {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<AutoDimensionRole, ContentMetricsRole>(this, role, CLVGraphic::roleFor(role));
    }
    CLVDimensionAnnotation *dimension() override { return &dimension_; }
    bool hasContent(std::int32_t) override { return false; }
    std::int32_t primaryContentMetric() override { return 0; }
    double metricForContent(std::int32_t) override { return 0; }
    bool supportsDimensionReport(std::int32_t kind) override { return kind == kReportLength; }
    std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t, Index, const CLVConnectorSpec *) override
    {
        return std::vector<CLVReportInfo>{CLVReportInfo::reportWithDimensionReport(kReportLength, 72)};
    }
    CLVDimensionAnnotation dimension_ = CLVDimensionAnnotation::makeDefaultDefault();
};

class DimensionPanelTest : public ::testing::Test, protected test::GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        UserDefaults::standard().removeValue(QString::fromLatin1(kDimensionDefaultsKey));
        CLVDimensionAnnotation::editableUserDefaultDimension() = CLVDimensionAnnotation::makeDefaultDefault();
        palette = std::make_unique<CLVDimensionPanel>();
        palette->window()->show();
        palette->setMainWindowDocument(document);
        for (auto *made : {&first, &second}) {
            *made = std::make_shared<MeasuringGraphic>();
            document->layers().front()->insertGraphic(*made, kNotFound);
        }
        show({});
    }
    void TearDown() override
    {
        palette.reset();
        UserDefaults::standard().removeValue(QString::fromLatin1(kDimensionDefaultsKey));
        CLVDimensionAnnotation::editableUserDefaultDimension() = CLVDimensionAnnotation::makeDefaultDefault();
    }
    void show(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        select(std::move(graphics));
        palette->syncPanel();
    }
    void choose(QComboBox *popup, const QString &title)
    {
        const int item = popup->findText(title);
        ASSERT_GE(item, 0) << title.toStdString();
        userStep([&] {
            popup->setCurrentIndex(item);
            Q_EMIT popup->activated(item);
        });
    }
    [[nodiscard]] static bool enabled(QComboBox *popup, const QString &title)
    {
        auto *model = qobject_cast<QStandardItemModel *>(popup->model());
        return model->item(popup->findText(title))->isEnabled();
    }

    std::unique_ptr<CLVDimensionPanel> palette;
    std::shared_ptr<MeasuringGraphic> first;
    std::shared_ptr<MeasuringGraphic> second;
};

TEST_F(DimensionPanelTest, WithNothingSelectedTheDefaultChangesAndCommandStoresIt)
{
    choose(palette->dimUnitsPopup(), QStringLiteral("Abbreviate"));
    EXPECT_EQ(CLVDimensionAnnotation::userDefaultDimension().dimensionUnits(), kDimensionUnitsAbbreviate);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(first->dimension_.dimensionUnits(), kDimensionUnitsNothing);
    palette->useCurrentForNewItemsButtonAction(std::uint64_t(0));
    EXPECT_TRUE(UserDefaults::standard().value(QString::fromLatin1(kDimensionDefaultsKey)).isNone())
        << "a plain click keeps it for this run";
    palette->useCurrentForNewItemsButtonAction(kPanelCommandKeyMask);
    const PlistValue stored = UserDefaults::standard().value(QString::fromLatin1(kDimensionDefaultsKey));
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_EQ(stored.toDictionary().value(QStringLiteral("DimensionUnits")).toString(), QStringLiteral("Abbreviate"));
    // The factory reset forgets it.
    palette->restoreFactoryDefaults();
    EXPECT_EQ(CLVDimensionAnnotation::userDefaultDimension().dimensionUnits(), kDimensionUnitsNothing);
}

TEST_F(DimensionPanelTest, TwoSelectedDimensionsChangeUnderOneUndoStepEachBackToItsOwn)
{
    second->dimension_.setDimensionUnits(kDimensionUnitsFullUnits);
    show({first, second});
    EXPECT_TRUE(enabled(palette->reportPopup(), dimensionReportName(kReportLength, true)));
    EXPECT_FALSE(enabled(palette->reportPopup(), dimensionReportName(kReportArea, true)));
    choose(palette->dimUnitsPopup(), QStringLiteral("Punctuation"));
    EXPECT_EQ(first->dimension_.dimensionUnits(), kDimensionUnitsPunctuation);
    EXPECT_EQ(second->dimension_.dimensionUnits(), kDimensionUnitsPunctuation);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Dimension Units"));
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(first->dimension_.dimensionUnits(), kDimensionUnitsNothing);
    EXPECT_EQ(second->dimension_.dimensionUnits(), kDimensionUnitsFullUnits);
    EXPECT_FALSE(undo().canUndo()) << "one step";
}

TEST_F(DimensionPanelTest, TheScaleOffersItsFormsAndTheFormItsPrecisions)
{
    struct Row {
        CLVUnits units;
        const char *enabled;
        const char *disabled;
    };
    for (const Row &row : {Row{CLVUnits::meters(), "cm", "Feet-Inches"}, Row{CLVUnits::inches(), "Feet-Inches", "Inches"},
                           Row{CLVUnits::inches(), "fraction Inches", "Yards-Feet"}}) {
        SCOPED_TRACE(row.enabled);
        document->activeLayer()->clvScale().setUnits(row.units);
        palette->syncPanel();
        EXPECT_TRUE(enabled(palette->dimFormPopup(), QString::fromLatin1(row.enabled)));
        EXPECT_FALSE(enabled(palette->dimFormPopup(), QString::fromLatin1(row.disabled)));
    }
    // Fractions list None and 1/2 to 1/64; a stored 4 is 1/16.
    show({first});
    choose(palette->dimFormPopup(), QStringLiteral("Fractions"));
    first->dimension_.setDimensionPrecision(4);
    palette->syncPanel();
    EXPECT_EQ(palette->dimPrecisionPopup()->count(), 7);
    EXPECT_EQ(palette->dimPrecisionPopup()->currentText(), QStringLiteral("1/16"));
    choose(palette->dimPrecisionPopup(), QStringLiteral("1/64"));
    EXPECT_EQ(first->dimension_.dimensionPrecision(), 6);
}

} // namespace
} // namespace velloran
