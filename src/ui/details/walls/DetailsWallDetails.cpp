// The pages of the floor-plan graphics drawn along one straight stretch: "Wall" (a straight wall:
// start, length, direction, thickness, dimension line, automatic mating), "Window" and
// "BayWindow" (their proportions instead of the direction) and "Door" (its proportions, swing
// angles and hinge side). Their rows choose them by exact class; each reads the focus graphic's
// path and its WallDetailsRole (model/walls/WallDetailsRole.h); the edits are the actions of
// DetailsWallActions.h.
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/walls/CLVWallSpec.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/walls/DetailsWallActions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// What every wall page shows: start, length, thickness, dimension line and mating; the wall
// page adds its direction pop-up.
class WallPage : public DetailsFormPage {
public:
    // Builds the shared rows; a derived page's own fields come below them, since its constructor
    // body runs after this one. Object names join the prefix and a suffix, so "wall" and
    // "XStartTextField" give "wallXStartTextField".
    WallPage(CLVGDetailsDrawer &drawer, const char *identifier, const char *prefix, const char *title, bool direction)
        : DetailsFormPage(drawer, QString::fromLatin1(identifier))
        , title_(QString::fromLatin1(title))
    {
        // Each result is a temporary that lives to the end of its statement, so constData() may be
        // used within the call but not kept.
        const auto named = [prefix](const char *suffix) { return QByteArray(prefix) + suffix; };
        xStart_ = addNumberField(named("XStartTextField").constData(), "Start X", &wallSpecXStartTextFieldAction);
        yStart_ = addNumberField(named("YStartTextField").constData(), "Start Y", &wallSpecYStartTextFieldAction);
        length_ = addNumberField(named("LengthTextField").constData(), "Length", &wallSpecLengthTextFieldAction);
        if (direction) {
            direction_ = addPopup(named("DirectionPopupButton").constData(), "Direction");
            // activated comes from the user's choice alone, not from clear, addItems or
            // setCurrentIndex, so loading the page does not edit the wall. The pop-up is also the
            // connection's context, which ends the connection with it.
            QObject::connect(direction_, &QComboBox::activated, direction_,
                             [&drawer](int index) { changeWallDirectionWithNumber(drawer, index); });
        }
        thickness_ = addNumberField(named("ThicknessTextField").constData(), "Thickness", &wallSpecThicknessTextFieldAction);
        dimension_ = addPopup(named("WallDimensionPopupButton").constData(), "Dimension");
        QObject::connect(dimension_, &QComboBox::textActivated, dimension_,
                         [&drawer](const QString &name) { setWallSpecWallDimensionWithString(drawer, name); });
        automate_ = new QCheckBox(clvLocalizedString(QStringLiteral("Automate")), pageWidget());
        automate_->setObjectName(QString::fromLatin1(named("AutomateButton")));
        form()->addRow(automate_);
        // clicked, unlike toggled, is not sent by the setChecked in loadPage.
        QObject::connect(automate_, &QCheckBox::clicked, automate_,
                         [&drawer](bool on) { wallSpecAutomateButtonAction(drawer, on); });
    }

    bool loadPage(const DetailsPageLoad &load) override
    {
        // Both are tested before a field is touched, so a false result leaves the page as it was.
        auto *role = load.graphic ? load.graphic->role<WallDetailsRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        if (!role || !layer)
            return false;
        setStringValueFittingField(*title(), clvLocalizedString(title_));
        const CLVWallSpec &spec = role->wallSpec();
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        // The proportions and the check box come from the settings alone, so they are loaded even
        // when loadShared stops at a path that is too short.
        loadExtras(spec, report);
        automate_->setChecked(spec.autoMate());
        loadShared(load, spec, report);
        return true;
    }

protected:
    // Fills the fields a derived page has added. It is called from loadPage, after construction,
    // so the derived page's field pointers are set by then.
    virtual void loadExtras(const CLVWallSpec &spec, const DetailsReporter &report) = 0;

    // Makes a labelled, empty pop-up; loadShared fills in its items.
    QComboBox *addPopup(const char *name, const char *label)
    {
        auto *popup = new QComboBox(pageWidget());
        popup->setObjectName(QString::fromLatin1(name));
        form()->addRow(clvLocalizedString(QString::fromLatin1(label)), popup);
        return popup;
    }

private:
    // A path of fewer than two elements leaves the fields as they were.
    void loadShared(const DetailsPageLoad &load, const CLVWallSpec &spec, const DetailsReporter &report)
    {
        const auto *path = pathGraphicOf(load.graphic);
        if (!path || path->path().elementCount() < 2)
            return;
        for (QLineEdit *field : {xStart_, yStart_, length_})
            setDetailsFieldTextColor(*field, load.lockTextColor);
        // The last point of an element counts as its end, so paths that wallStretch turns down can
        // still show numbers here, though the geometry actions leave them alone. Without points
        // the start is the origin and the end falls on the start, which gives length 0.
        const Point p0 = path->path().elementPoints(0).empty() ? Point{} : path->path().elementPoints(0).back();
        const Point p1 = path->path().elementPoints(1).empty() ? p0 : path->path().elementPoints(1).back();
        report.across(*xStart_, p0.x);
        report.down(*yStart_, p0.y);
        // The straight distance, also for a slanted stretch: 30 across and 40 down show as 50.
        report.length(*length_, std::hypot(p1.x - p0.x, p1.y - p0.y));
        if (direction_) {
            direction_->clear();
            direction_->addItems(wallDirectionNames());
            // Works because wallDirectionNames lists the names in code order, so the code is the
            // item's index.
            direction_->setCurrentIndex(wallDirectionOf(p0, p1));
        }
        // The thickness is no part of the position a move lock holds.
        report.length(*thickness_, spec.wallThickness());
        setDetailsFieldTextColor(*thickness_, detailsLockTextColor(load.windowIsMain, false));
        dimension_->clear();
        dimension_->addItems(CLVWallSpec::wallDimensionNameStrings());
        // The item is found by its text, so this name must be spelled as in
        // wallDimensionNameStrings. With no match the pop-up, not being editable, stays on the
        // first item, which addItems selected.
        dimension_->setCurrentText(CLVWallSpec::wallDimensionName(spec.wallDimension(), true).value_or(QString()));
    }

    // Kept unlocalised and put through clvLocalizedString at each load.
    QString title_;
    QLineEdit *xStart_ = nullptr;
    QLineEdit *yStart_ = nullptr;
    QLineEdit *length_ = nullptr;
    // Set on the straight wall page alone and null on the others, so test it before use.
    QComboBox *direction_ = nullptr;
    QLineEdit *thickness_ = nullptr;
    QComboBox *dimension_ = nullptr;
    QCheckBox *automate_ = nullptr;
};

// The plain wall: the shared rows with the direction pop-up, and no fields of its own to load.
class StraightWallPage final : public WallPage {
public:
    explicit StraightWallPage(CLVGDetailsDrawer &drawer)
        : WallPage(drawer, DetailsPageId::kWall, "wall", "Wall", true)
    {
    }

private:
    void loadExtras(const CLVWallSpec &, const DetailsReporter &) override {}
};

class WindowPage final : public WallPage {
public:
    explicit WindowPage(CLVGDetailsDrawer &drawer)
        : WallPage(drawer, DetailsPageId::kWindow, "window", "Window", false)
    {
        approach_ = addNumberField("windowApproachTextField", "Approach", &windowApproachFractionTextFieldAction);
        // "Pane" edits the thickness fraction, although the field's object name speaks of extend;
        // loadExtras reads the same value back into it.
        extend_ = addNumberField("windowWindowExtendTextField", "Pane", &windowThicknessFractionTextFieldAction);
    }

private:
    void loadExtras(const CLVWallSpec &spec, const DetailsReporter &report) override
    {
        report.ratio(*approach_, spec.windowApproachFraction());
        report.ratio(*extend_, spec.windowThicknessFraction());
    }

    QLineEdit *approach_ = nullptr;
    QLineEdit *extend_ = nullptr;
};

// Approach is the setting the window page edits too; Extend and Middle are the spec's out and
// along fractions, which no other page here shows.
class BayWindowPage final : public WallPage {
public:
    explicit BayWindowPage(CLVGDetailsDrawer &drawer)
        : WallPage(drawer, DetailsPageId::kBayWindow, "bayWindow", "Bay Window", false)
    {
        approach_ = addNumberField("bayWindowApproachTextField", "Approach", &windowApproachFractionTextFieldAction);
        extend_ = addNumberField("bayWindowExtendTextField", "Extend", &bayWindowExtendTextFieldAction);
        middle_ = addNumberField("bayWindowMiddleTextField", "Middle", &bayWindowMiddleTextFieldAction);
    }

private:
    void loadExtras(const CLVWallSpec &spec, const DetailsReporter &report) override
    {
        report.ratio(*approach_, spec.windowApproachFraction());
        report.ratio(*extend_, spec.bayWindowOutFraction());
        report.ratio(*middle_, spec.bayWindowAlongFraction());
    }

    QLineEdit *approach_ = nullptr;
    QLineEdit *extend_ = nullptr;
    QLineEdit *middle_ = nullptr;
};

// Has the swing angles and the hinge side beside two fractions it shares with the window page: the
// approach, and the thickness fraction under the label "Door".
class DoorPage final : public WallPage {
public:
    explicit DoorPage(CLVGDetailsDrawer &drawer)
        : WallPage(drawer, DetailsPageId::kDoor, "door", "Door", false)
    {
        approach_ = addNumberField("doorApproachTextField", "Approach", &windowApproachFractionTextFieldAction);
        door_ = addNumberField("doorDoorTextField", "Door", &windowThicknessFractionTextFieldAction);
        angle_ = addNumberField("doorAngleTextField", "Angle", &doorAngleTextFieldAction);
        sweep_ = addNumberField("doorSweepTextField", "Sweep", &doorSweepTextFieldAction);
        hingeRight_ = new QRadioButton(clvLocalizedString(QStringLiteral("Hinge Right")), pageWidget());
        hingeRight_->setObjectName(QStringLiteral("doorHingeRightRadioButton"));
        hingeLeft_ = new QRadioButton(clvLocalizedString(QStringLiteral("Hinge Left")), pageWidget());
        hingeLeft_->setObjectName(QStringLiteral("doorHingeLeftRadioButton"));
        // The group makes the two buttons exclusive, so checking one in loadExtras clears the
        // other. It is a child of the page widget and goes with it.
        auto *group = new QButtonGroup(pageWidget());
        group->addButton(hingeRight_);
        group->addButton(hingeLeft_);
        form()->addRow(hingeRight_);
        form()->addRow(hingeLeft_);
        // clicked is also sent for a button that is already checked; setDoorHinge then finds the
        // side unchanged and just reloads the page. The setChecked in loadExtras sends no clicked.
        QObject::connect(hingeRight_, &QRadioButton::clicked, hingeRight_,
                         [&drawer] { doorHingeRightButtonAction(drawer); });
        QObject::connect(hingeLeft_, &QRadioButton::clicked, hingeLeft_, [&drawer] { doorHingeLeftButtonAction(drawer); });
    }

private:
    void loadExtras(const CLVWallSpec &spec, const DetailsReporter &report) override
    {
        // The spec holds degrees and report.angle is given radians, the same unit the angle
        // actions compare entries in: 90 degrees go out as about 1.571.
        constexpr double kRadiansPerDegree = std::numbers::pi / 180;
        report.ratio(*approach_, spec.windowApproachFraction());
        report.ratio(*door_, spec.windowThicknessFraction());
        (spec.doorHingeRight() ? hingeRight_ : hingeLeft_)->setChecked(true);
        report.angle(*angle_, spec.doorAngleDegrees() * kRadiansPerDegree);
        report.angle(*sweep_, spec.doorArcDegrees() * kRadiansPerDegree);
    }

    QLineEdit *approach_ = nullptr;
    QLineEdit *door_ = nullptr;
    QLineEdit *angle_ = nullptr;
    QLineEdit *sweep_ = nullptr;
    QRadioButton *hingeRight_ = nullptr;
    QRadioButton *hingeLeft_ = nullptr;
};

} // namespace

// Appends the four pages and gives the vector ownership of them. Their signal handlers hold the
// drawer by reference, so the drawer must live as long as the pages' widgets can send signals.
void addWallDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<StraightWallPage>(drawer));
    pages.push_back(std::make_unique<WindowPage>(drawer));
    pages.push_back(std::make_unique<BayWindowPage>(drawer));
    pages.push_back(std::make_unique<DoorPage>(drawer));
}

} // namespace velloran
