/*
 * Edits one immutable CLVGridRef value: that of the lead graphic, or the one kept for new graphics
 * when there is no lead or it has none. Control signals arrive at the action methods, which build
 * a fresh reference from panelTarget() and pass it through applyNamed() to applyGridRef(), where
 * it is swapped into the processed graphics or becomes the default. That ends in requestSync(),
 * and syncPanel() later writes the result back into the controls and repaints the picture. While
 * syncPanel() runs, the hold-off flag makes the editing actions return at once, so showing a value
 * does not count as an edit.
 */
#include "ui/palettes/gridref/CLVGridRefPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/roles/PathRole.h"
#include "model/shapes/RectangleFrameRole.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/gridref/CLVGridRefMini.h"
#include "ui/palettes/gridref/CLVGridRefView.h"
#include "ui/palettes/PaletteLocaleUnits.h"
#include "ui/panels/LineEditEntry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// Codes 0 to 12 fill the popup in order, so a row's index equals its GridRefPosition code;
// syncPanel() relies on that when it selects and disables rows by code.
constexpr int kNamedPositions = 13;

void setPopupItemEnabled(QComboBox *popup, int index, bool enabled)
{
    // A combo box keeps its rows in a QStandardItemModel unless given another model; with another
    // model, or an index out of range, the item is null and nothing changes.
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    if (QStandardItem *item = model ? model->item(index) : nullptr)
        item->setEnabled(enabled);
}

// Whether a graphic's own path has end points to name: a drawn path of more than one element
// that is no rectangle.
bool hasPathEnds(CLVGraphic &graphic)
{
    if (graphic.role<RectangleFrameRole>())
        return false;
    PathRole *path = graphic.role<PathRole>();
    // A graphic without a path role, or with no path to draw, gives nullopt and so has no ends; a
    // single element, such as a lone move, cannot supply both a first and a last point.
    const std::optional<BezierPath> drawn = path ? path->bezPathForDrawing() : std::nullopt;
    return drawn && drawn->elementCount() > 1;
}

} // namespace

CLVGridRefPanel::CLVGridRefPanel(CLVPanelServices services) : CLVGraphicPanel(std::move(services))
{
    useLocaleLengthUnits(2, 1, false);
    useMeasureLengthUnits(fineScale(), 2, 1);
    fineScale().setPercentUsed(true);
}

// Drops this panel from the sync manager, so that a sync still pending from requestSync() cannot
// reach a destroyed object.
CLVGridRefPanel::~CLVGridRefPanel() { syncManager().forget(this); }

CLVGridRefPanel &CLVGridRefPanel::sharedPanelController() { return sharedPanel<CLVGridRefPanel>(); }

bool CLVGridRefPanel::sharedPanelVisible() { return sharedPanelController().isPanelVisible(); }

CLVPanel &CLVGridRefPanel::otherController() { return CLVGridRefMini::sharedPanelController(); }

const PanelIdentity &CLVGridRefPanel::identity() const
{
    static const PanelIdentity identity{QStringLiteral("Align to Grid"), 9618000, 150, 196, 250,
                                        QString::fromLatin1(kGridRefPanelHelpPage)};
    return identity;
}

std::optional<PlistDictionary> CLVGridRefPanel::defaultDefault() const
{
    return CLVGridRef::sharedDefaultDefault()->propertyListRepresentation();
}

std::optional<PlistDictionary> CLVGridRefPanel::defaultPanelTarget() const
{
    return userDefaultGridRef()->propertyListRepresentation();
}

void CLVGridRefPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    setUserDefault<CLVGridRef>(std::make_shared<const CLVGridRef>(dictionary));
}

void CLVGridRefPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // Without a lead graphic, or with one that has no reference, the current default stays as it
    // is.
    if (lead && lead->gridRef())
        setUserDefault<CLVGridRef>(lead->gridRef());
    // Comes after the default is replaced: what goes to the preferences is the default now in
    // effect, which is the unchanged one if the lead had nothing to give.
    if (panelCommandKeyHeld(buttonModifiers))
        UserDefaults::standard().setValue(userDefaultKey(), PlistValue(userDefaultGridRef()->propertyListRepresentation()));
    requestSync();
}

void CLVGridRefPanel::useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    UserDefaults &defaults = UserDefaults::standard();
    // Removal has to precede the read below, so that with Command held the lookup no longer finds
    // the dictionary stored earlier.
    if (panelCommandKeyHeld(buttonModifiers))
        defaults.removeValue(userDefaultKey());
    const PlistValue &stored = defaults.value(userDefaultKey());
    // A missing value, or one of another kind, is not a dictionary and falls back to the factory
    // reference.
    setUserDefault<CLVGridRef>(stored.isDictionary() ? std::make_shared<const CLVGridRef>(stored.toDictionary())
                                                : CLVGridRef::sharedDefaultDefault());
    requestSync();
}

std::shared_ptr<const CLVGridRef> CLVGridRefPanel::panelTarget()
{
    // syncPanel() and the actions use the result without a null check, so the default for new
    // graphics must exist whenever the lead has no reference.
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (lead && lead->gridRef())
        return lead->gridRef();
    return userDefaultGridRef();
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVGridRefPanel::makeWindow()
{
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
    });
}

void CLVGridRefPanel::makeControls(QWidget *content)
{
    view_ = new CLVGridRefView(*this, content);
    xSlider_ = new QSlider(Qt::Horizontal, content);
    ySlider_ = new QSlider(Qt::Horizontal, content);
    xField_ = new QLineEdit(content);
    yField_ = new QLineEdit(content);
    popup_ = new QComboBox(content);
    for (QSlider *slider : {xSlider_, ySlider_})
        slider->setRange(0, 100);
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so syncing
    // cannot trigger it.
    QObject::connect(popup_, &QComboBox::activated, this, [this](int index) { gridRefPositionAction(popup_->itemText(index)); });
    // valueChanged also fires when code moves a slider; syncPanel() therefore blocks the signal,
    // and percentAction() checks the hold-off flag as well.
    QObject::connect(xSlider_, &QSlider::valueChanged, this, [this](int value) { xGridRefPercentAction(value); });
    QObject::connect(ySlider_, &QSlider::valueChanged, this, [this](int value) { yGridRefPercentAction(value); });
    QObject::connect(xField_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field merely loses focus, so the action runs only if
        // takeLineEditEdit() returns true.
        if (takeLineEditEdit(xField_))
            xGridRefPercentAction(doubleValueOfLineEdit(xField_));
    });
    QObject::connect(yField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(yField_))
            yGridRefPercentAction(doubleValueOfLineEdit(yField_));
    });
}

void CLVGridRefPanel::layOutControls(QWidget *content)
{
    auto *help = new QPushButton(QStringLiteral("?"), content);
    help->setFixedWidth(28);
    QObject::connect(help, &QPushButton::clicked, this, [this] { helpAlignToGridAction(); });
    auto *form = new QFormLayout;
    form->addRow(view_);
    form->addRow(clvLocalizedString(QStringLiteral("Position")), popup_);
    form->addRow(clvLocalizedString(QStringLiteral("Across")), xSlider_);
    form->addRow(QString(), xField_);
    form->addRow(clvLocalizedString(QStringLiteral("Down")), ySlider_);
    form->addRow(QString(), yField_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(makeOptionButtons(content));
    buttons->addStretch();
    buttons->addWidget(help);
    auto *column = new QVBoxLayout(content);
    column->addLayout(form);
    column->addLayout(buttons);
}

void CLVGridRefPanel::windowDidLoad()
{
    // The first row added to an empty combo box becomes the current one and signals that; the
    // blocker keeps this quiet while the rows go in.
    const QSignalBlocker blocker(popup_);
    // The true flag must match the one in gridRefPositionAction(), which turns a row's text back
    // into its position.
    for (int code = 0; code < kNamedPositions; ++code)
        popup_->addItem(nameFromGridRefPosition(GridRefPosition(code), true));
    registerForm();
    syncPanel();
}

void CLVGridRefPanel::helpAlignToGridAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kGridRefPanelHelpPage));
}

// --- synchronising -----------------------------------------------------------------------------------

void CLVGridRefPanel::syncPanel()
{
    // A sync may come before makeWindow() has made the controls; the null popup_ stands for all of
    // them.
    if (!popup_)
        return;
    // From here to the matching call at the end there must be no early return, or the editing
    // actions would stay switched off.
    setHoldoffSync(true);
    fineScale().syncFormatters();
    const std::shared_ptr<const CLVGridRef> target = panelTarget();
    const Point fractions = target->gridRefPoint();
    const bool userDefined = target->gridRefPosition() == GridRefPosition::UserDefined;
    const auto show = [this, userDefined](QSlider *slider, QLineEdit *field, double fraction) {
        const QSignalBlocker sliderBlocker(slider);
        const QSignalBlocker fieldBlocker(field);
        slider->setRange(0, 100);
        // The slider moves in whole percent while the field formats the fraction itself: 0.256
        // puts the slider at 26, but the field is not tied to that rounding.
        slider->setValue(int(std::lround(100 * fraction)));
        field->setText(formattedNumberString(panelTargetPercentFormatter(), fraction));
        // For a named position the stored point is still shown, but it can be edited only while
        // the position is UserDefined.
        slider->setEnabled(userDefined);
        field->setEnabled(userDefined);
    };
    show(xSlider_, xField_, fractions.x);
    show(ySlider_, yField_, fractions.y);
    {
        const QSignalBlocker blocker(popup_);
        // A reference without a position shows as Top Left, in step with gridRefPositionAction(),
        // which stores Top Left for a title that reads as None.
        const GridRefPosition shown =
            target->gridRefPosition() == GridRefPosition::None ? GridRefPosition::TopLeft : target->gridRefPosition();
        popup_->setCurrentIndex(int(shown));
        const std::shared_ptr<CLVGraphic> lead = leadGraphic();
        // Judged on the lead graphic alone; with no lead both end point rows are off.
        const bool ends = lead && hasPathEnds(*lead);
        setPopupItemEnabled(popup_, int(GridRefPosition::FirstPoint), ends);
        setPopupItemEnabled(popup_, int(GridRefPosition::LastPoint), ends);
    }
    view_->update();
    setHoldoffSync(false);
}

// --- editing -----------------------------------------------------------------------------------------

void CLVGridRefPanel::applyGridRef(const std::shared_ptr<const CLVGridRef> &gridRef)
{
    if (!gridRef)
        return;
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        setUserDefault<CLVGridRef>(gridRef);
    } else {
        // The graphics come to share one immutable object; the getter and setter tell the swap
        // which attribute to replace.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            swapImmutableObject<CLVGridRef>(gridRef, graphic, &CLVGraphic::gridRef, &CLVGraphic::setGridRef);
    }
    requestSync();
}

void CLVGridRefPanel::applyNamed(const std::shared_ptr<const CLVGridRef> &gridRef, const char *undoName)
{
    // The change comes first, so that the name lands on the undo step the swaps have registered.
    applyGridRef(gridRef);
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
}

void CLVGridRefPanel::percentAction(bool across, double percent)
{
    if (holdoffSync())
        return;
    const std::shared_ptr<const CLVGridRef> target = panelTarget();
    Point point = target->gridRefPoint();
    const double fraction = percent * 0.01;
    // For example, 25 becomes 0.25; with 0.2496 as the current value the difference of 0.0004 is
    // within 0.0005 and no undo step arises. An infinity or NaN is dropped here too.
    if (!std::isfinite(fraction) || std::fabs((across ? point.x : point.y) - fraction) <= kGridRefFractionTolerance)
        return;
    (across ? point.x : point.y) = fraction;
    // The position and the other axis are carried over from the target, so a change across leaves
    // the down value alone.
    applyNamed(std::make_shared<const CLVGridRef>(target->gridRefPosition(), point),
               across ? "Change Align to Grid - Across" : "Change Align to Grid - Down");
}

void CLVGridRefPanel::xGridRefPercentAction(double percent) { percentAction(true, percent); }

void CLVGridRefPanel::yGridRefPercentAction(double percent) { percentAction(false, percent); }

void CLVGridRefPanel::gridRefPositionAction(const QString &title)
{
    GridRefPosition position = gridRefPositionFromName(title, true);
    if (position == GridRefPosition::None)
        position = GridRefPosition::TopLeft;
    setGridRefPosition(position);
}

void CLVGridRefPanel::setGridRefPosition(GridRefPosition position)
{
    // Carrying the point along means that going from UserDefined to a named position and back
    // brings the old fractions up again.
    setGridRefPosition(position, panelTarget()->gridRefPoint());
}

void CLVGridRefPanel::setGridRefPosition(GridRefPosition position, Point definedPoint)
{
    // Both overloads end here, so this one check covers the popup, clicks in the view and callers
    // elsewhere.
    if (holdoffSync())
        return;
    applyNamed(std::make_shared<const CLVGridRef>(position, definedPoint), "Change Grid Reference");
}

} // namespace velloran
