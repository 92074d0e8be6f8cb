// The pages of the shapes framed by a rectangle that take their own page: ovals, circles,
// squares, diamonds, rounded and radius rectangles. Width, height and positions act through the
// rectangle-family actions; a circle's sizes and a square's side through the circle actions
// (DetailsCircleActions.h), the radii and the corner number through the corner actions
// (DetailsCornerActions.h).
#include "ui/details/DetailsDrawerPages.h"

#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/shapes/rounded/CornerRadiiRole.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsActionStepper.h"
#include "ui/details/shapes/DetailsCircleActions.h"
#include "ui/details/shapes/DetailsCornerActions.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsRectActions.h"
#include "ui/details/DetailsReports.h"

#include <QLabel>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <numbers>

namespace velloran {

namespace {

// The role numbers the corners 0 to 3, while the page shows them as 1 to 4; the stepper's range
// and the check on the touched corner are both derived from this count.
constexpr int kRadiusRectangleCorners = 4;

using KindFramePage = DetailsKindFramePage;

// Shows one measure in three ways. The frame's own size rows are turned off with Size::None, and
// circumference, diameter and radius take their place, each with its own action.
class CirclePage final : public KindFramePage {
public:
    explicit CirclePage(CLVGDetailsDrawer &drawer)
        : KindFramePage(drawer, DetailsPageId::kCircle, {.prefix = "circle", .size = DetailsFrameLayout::Size::None})
    {
        circumference_ = addNumberField("circleCircumferenceTextField", "Circumference",
                                        &circleCircumferenceTextFieldAction);
        diameter_ = addNumberField("circleDiameterTextField", "Diameter", &circleDiameterTextFieldAction);
        radius_ = addNumberField("circleRadiusTextField", "Radius", &circleRadiusTextFieldAction);
    }

private:
    void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &bounds) override
    {
        // The width alone stands for the diameter; the height is not read, as a circle's bounds
        // are square. A width of 100 gives a circumference of about 314.16, a diameter of 100 and
        // a radius of 50.
        const double width = bounds.width();
        report.length(*circumference_, std::numbers::pi * width);
        report.length(*diameter_, width);
        report.length(*radius_, 0.5 * width);
        setDetailsFieldTextColor(*radius_, load.lockTextColor);
    }
    QLineEdit *circumference_ = nullptr;
    QLineEdit *diameter_ = nullptr;
    QLineEdit *radius_ = nullptr;
};

// Replaces the frame's width and height rows by a single side, so that the two cannot be typed
// apart. The side shown is the width of the bounds.
class SquarePage final : public KindFramePage {
public:
    explicit SquarePage(CLVGDetailsDrawer &drawer)
        : KindFramePage(drawer, DetailsPageId::kSquare,
                        {.prefix = "square", .opposite = true, .size = DetailsFrameLayout::Size::None})
    {
        side_ = addNumberField("squareSideTextField", "Side", &squareSideTextFieldAction);
    }

private:
    void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &bounds) override
    {
        report.length(*side_, bounds.width());
        setDetailsFieldTextColor(*side_, load.lockTextColor);
    }
    QLineEdit *side_ = nullptr;
};

// A diamond has no pin: its centre is shown.
class DiamondPage final : public DetailsFormPage {
public:
    // Built on the plain form page, so title, colours and all four rows are handled here. Width
    // and height use the rectangle actions; the centre has no action and is shown only.
    explicit DiamondPage(CLVGDetailsDrawer &drawer)
        : DetailsFormPage(drawer, QString::fromLatin1(DetailsPageId::kDiamond))
    {
        width_ = addNumberField("diamondWidthTextField", "Width", &rectWidthTextFieldAction);
        height_ = addNumberField("diamondHeightTextField", "Height", &rectHeightTextFieldAction);
        xCenter_ = addShownField("diamondXCenterTextField", "Center X");
        yCenter_ = addShownField("diamondYCenterYTextField", "Center Y");
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        CLVLayer *layer = detailsReportLayer(load);
        if (!layer || !load.graphic)
            return false;
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        const Rect bounds = load.graphic->hiddenBounds();
        setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
        report.length(*width_, bounds.width());
        report.length(*height_, bounds.height());
        // The centre is worked out from the bounds at each load: with a left edge at 20 and a
        // width of 60 it lies at 20 + 30 = 50 across, and the same way down.
        report.across(*xCenter_, bounds.minX() + 0.5 * bounds.width());
        report.down(*yCenter_, bounds.minY() + 0.5 * bounds.height());
        for (QLineEdit *field : {width_, height_, xCenter_, yCenter_})
            setDetailsFieldTextColor(*field, load.lockTextColor);
        return true;
    }

private:
    QLineEdit *width_ = nullptr;
    QLineEdit *height_ = nullptr;
    QLineEdit *xCenter_ = nullptr;
    QLineEdit *yCenter_ = nullptr;
};

// Adds one radius to the frame rows. The page reads corner 0 and shows it for the whole rectangle,
// in contrast to RadiusRectanglePage, which shows the corners one at a time.
class RoundRectPage final : public KindFramePage {
public:
    explicit RoundRectPage(CLVGDetailsDrawer &drawer)
        : KindFramePage(drawer, DetailsPageId::kRoundRect, {.prefix = "rndRect"})
    {
        radius_ = addNumberField("rndRectRadiusTextField", "Radius", &rndRectRadiusTextFieldAction);
    }

private:
    void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &) override
    {
        if (const auto *radii = roleOf<CornerRadiiRole>(load.graphic))
            report.length(*radius_, radii->cornerRadiusAt(0));
        setDetailsFieldTextColor(*radius_, load.lockTextColor);
    }
    QLineEdit *radius_ = nullptr;
};

// The corner whose radius is shown is the one last touched on the canvas, 0 to 3; one beyond
// them is set back to the first corner.
class RadiusRectanglePage final : public KindFramePage {
public:
    explicit RadiusRectanglePage(CLVGDetailsDrawer &drawer)
        : KindFramePage(drawer, DetailsPageId::kRadiusRectangle, {.prefix = "radiusRect"})
    {
        radius_ = addNumberField("radiusRectRadiusTextField", "Radius", &radiusRectRadiusTextFieldAction);
        cornerNumber_ = addNumberField("radiusRectCornerNumberTextField", "Corner", &radiusRectCornerTextFieldAction);
        // One step past either end is offered: the corner action wraps it round.
        corner_ = new DetailsActionStepper(pageWidget(), [this](int value) {
            // The number field is brought into line with the stepper before the action runs. For a
            // step past an end it holds 0 or 5 at that moment; loadExtras writes the real corner
            // number at the next load.
            cornerNumber_->setText(QString::number(value));
            radiusRectCornerStepperAction(this->drawer(), value);
        });
        corner_->setObjectName(QStringLiteral("radiusRectCornerNumberStepper"));
        // The range is 0 to 5 around the real corners 1 to 4. From corner 4 a step up passes 5 to
        // the action, and from corner 1 a step down passes 0; a range of 1 to 4 would stop the
        // spin box there instead.
        corner_->setRange(0, kRadiusRectangleCorners + 1);
        form()->addRow(QString(), corner_);
    }

private:
    void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &) override
    {
        CLVGraphic *rectangle = load.graphic;
        auto *radii = roleOf<CornerRadiiRole>(rectangle);
        if (!radii)
            return;
        // This load can change the shape's state. The reset has to come before the corner is read
        // below, so that cornerRadiusAt is not asked for a corner past the last one: a touched
        // corner of 4 becomes 0, and the page shows corner 1 with its radius.
        if (radii->tickledCorner() > kRadiusRectangleCorners - 1)
            radii->setTickledCorner(0);
        const int corner = int(radii->tickledCorner());
        report.length(*radius_, radii->cornerRadiusAt(corner));
        corner_->setValue(corner + 1);
        cornerNumber_->setText(QString::number(corner + 1));
        setDetailsFieldTextColor(*radius_, load.lockTextColor);
        // The tickled corner's mark is drawn anew.
        load.drawer.invalidateGraphic(*rectangle);
    }
    QLineEdit *radius_ = nullptr;
    QLineEdit *cornerNumber_ = nullptr;
    QSpinBox *corner_ = nullptr;
};

} // namespace

void addShapeDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    // An oval needs nothing beyond the frame rows, so the base class serves as its page directly.
    // The layout type is spelled out because make_unique cannot deduce an argument from a bare
    // braced list.
    pages.push_back(std::make_unique<KindFramePage>(drawer, DetailsPageId::kOval,
                                                    DetailsFrameLayout{.prefix = "oval", .opposite = true}));
    pages.push_back(std::make_unique<CirclePage>(drawer));
    pages.push_back(std::make_unique<SquarePage>(drawer));
    pages.push_back(std::make_unique<DiamondPage>(drawer));
    pages.push_back(std::make_unique<RoundRectPage>(drawer));
    pages.push_back(std::make_unique<RadiusRectanglePage>(drawer));
}

} // namespace velloran
