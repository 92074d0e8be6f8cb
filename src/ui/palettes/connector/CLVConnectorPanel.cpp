/*
 * Shows one connector spec in the palette's controls and writes edits back. A control's signal
 * reaches an action method, which goes through edit(): it copies what panelTarget() returns,
 * changes the copy and hands it to applyConnectorSpec(), which puts it on the connectors to
 * process or, when there are none, into the shared default. syncPanel() runs the other way, from
 * spec to controls, and must keep its own writes from being taken for edits. Lengths are converted
 * between native and shown units at the controls, except a dynamic range, which is a bare factor.
 */
#include "ui/palettes/connector/CLVConnectorPanel.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "foundation/PlatformUtilities.h"
#include "model/connectors/ConnectorSpecDefaults.h"
#include "model/hosts/ConnectorSpecRole.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/PaletteLocaleUnits.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

const QString kConnectorPanelName = QStringLiteral("Connectors");
const QString kConnectorPanelAutosaveName = QStringLiteral("CLVConnector");
constexpr std::int64_t kConnectorPanelMenuTag = 9606000;
constexpr double kConnectorPanelMinHeight = 82;
constexpr double kConnectorPanelMidHeight = 104;
constexpr double kConnectorPanelMaxHeight = 176;
// A dynamic range counts handle widths, a fixed one points.
constexpr double kDynamicRangeLeast = 0.5;
constexpr double kDynamicRangeMost = 15;
// The limits bound the slider only; this panel passes a typed value on without clamping it.
constexpr double kFixedRangeLeastPoints = 5;
constexpr double kFixedRangeMostPoints = 50;
constexpr double kRadiusLeastPoints = 5;
constexpr double kRadiusMostPoints = 50;
// The sliders move in hundredths of what they show.
constexpr double kSliderSteps = 100;

ConnectorSpecRole *specRoleOf(CLVGraphic &graphic) { return graphic.role<ConnectorSpecRole>(); }

// QSlider holds whole numbers, so 0.5 to 15 becomes 50 to 1500 and 3.25 sits at 325. Signals are
// blocked because both setters can emit valueChanged, which would come back as an edit. A value
// outside the range is pinned to the nearer end by the slider, while the spec keeps its real
// value.
void showOnSlider(QSlider *slider, double least, double most, double value)
{
    const QSignalBlocker blocker(slider);
    // The range goes first: QSlider cuts a value to the range in force, which may still be that of
    // the other kind of target.
    slider->setRange(int(std::lround(least * kSliderSteps)), int(std::lround(most * kSliderSteps)));
    slider->setValue(int(std::lround(value * kSliderSteps)));
}

void selectTitle(QComboBox *popup, const std::optional<QString> &title)
{
    const QSignalBlocker blocker(popup);
    // No title, or one the popup does not hold, gives index -1, which leaves the popup blank
    // instead of showing a wrong name.
    popup->setCurrentIndex(title ? popup->findText(*title) : -1);
}

// Puts the settings on one connector, registering the change back on its drawing.
void applySpecToConnector(const std::shared_ptr<CLVGraphic> &graphic, const CLVConnectorSpec &spec)
{
    // A graphic without the role is left alone before any undo step is registered for it.
    ConnectorSpecRole *role = specRoleOf(*graphic);
    if (!role)
        return;
    const CLVConnectorSpec previous = role->connectorSpec();
    if (CLVDocument *document = graphic->graphicDocument()) {
        // The lambda shares ownership of the graphic, so a connector removed from the drawing in
        // the meantime still exists when the step runs. Running it calls this function again,
        // which registers the settings it replaces, so the step can itself be reversed. A graphic
        // outside a document changes without an undo step.
        documentContextOf(document)->undoManager().registerUndo(graphic.get(), [graphic, previous] {
            CLVGraphicPanel::GridSnapSuspension suspension(graphic->graphicDocument());
            applySpecToConnector(graphic, previous);
        });
    }
    // The two notifications bracket the change, so setConnectorSpec() has to stay between them.
    graphic->willChange();
    role->setConnectorSpec(spec);
    graphic->didChangeAttribute();
}

} // namespace

CLVConnectorPanel::CLVConnectorPanel(CLVPanelServices services) : CLVGraphicPanel(std::move(services))
{
    useLocaleLengthUnits(2, 2, false);
    useMeasureLengthUnits(fineScale(), 2, 2);
}

// requestSync() asks for a sync that runs later, so the manager must let go of this panel before
// it is destroyed.
CLVConnectorPanel::~CLVConnectorPanel() { syncManager().forget(this); }

bool CLVConnectorPanel::sharedPanelVisible() { return sharedPanelController().isPanelVisible(); }

const PanelIdentity &CLVConnectorPanel::identity() const
{
    static const PanelIdentity identity{kConnectorPanelName,      kConnectorPanelMenuTag,   kConnectorPanelMinHeight,
                                        kConnectorPanelMidHeight, kConnectorPanelMaxHeight, QStringLiteral("connectorPanel.htm")};
    return identity;
}

bool CLVConnectorPanel::panelAccepts(const CLVGraphic &graphic) const { return graphic.role<ConnectorSpecRole>() != nullptr; }

QString CLVConnectorPanel::userDefaultKey() const { return QString::fromLatin1(kConnectorSpecDefaultsKey); }

// A freshly constructed spec stands for the factory settings, here and in
// restoreFactoryDefaults().
std::optional<PlistDictionary> CLVConnectorPanel::defaultDefault() const { return CLVConnectorSpec().sharedPropertyList(); }

// The shared default itself, even when a connector is selected, unlike panelTarget(), which
// prefers the lead connector.
std::optional<PlistDictionary> CLVConnectorPanel::defaultPanelTarget() const
{
    return sharedDefaultConnectorSpec().sharedPropertyList();
}

void CLVConnectorPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // The dictionary is loaded over a copy of the current shared default, not over a fresh spec.
    CLVConnectorSpec spec = sharedDefaultConnectorSpec();
    spec.loadPropertyListRepresentation(PlistValue(dictionary));
    setSharedDefaultConnectorSpec(spec, ConnectorSpecStoring::ForThisRun);
}

void CLVConnectorPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    // The scope is a bit mask. With the stored bit set, useConnectorSpecDefaults() does the whole
    // job; otherwise only this run's default changes, and a missing dictionary is passed on as an
    // empty PlistValue.
    if ((scope & kPanelDefaultsStoredScope) != 0) {
        useConnectorSpecDefaults(dictionary);
        return;
    }
    setSharedDefaultConnectorSpec(connectorSpecDefaultFromStoredValue(dictionary ? PlistValue(*dictionary) : PlistValue()),
                                  ConnectorSpecStoring::ForThisRun);
}

void CLVConnectorPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    // What the controls show is what gets used: the lead connector's settings if there is one,
    // else the shared default.
    useCurrent(panelTarget().sharedPropertyList(), buttonModifiers);
}

void CLVConnectorPanel::restoreFactoryDefaults()
{
    // Both steps are needed: removing only the stored value would leave the old default in force
    // for this run. Selected connectors are not changed, so with one selected the controls go on
    // showing its settings.
    UserDefaults::standard().removeValue(userDefaultKey());
    setSharedDefaultConnectorSpec(CLVConnectorSpec(), ConnectorSpecStoring::ForThisRun);
    requestSync();
}

CLVConnectorSpec CLVConnectorPanel::panelTarget()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // A lead without the role falls back to the shared default just as an empty selection does.
    // The spec is returned by value, so changing the result changes nothing until it is applied.
    if (ConnectorSpecRole *role = lead ? specRoleOf(*lead) : nullptr)
        return role->connectorSpec();
    return sharedDefaultConnectorSpec();
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVConnectorPanel::makeWindow()
{
    // The controls are children of the content widget, which deletes them; the members only point
    // at them. They stay null until this builder runs, and syncPanel() relies on that.
    return makeRollupPanelWindow(kConnectorPanelAutosaveName, [this](QWidget *content) {
        rangeSlider_ = new QSlider(Qt::Horizontal, content);
        rangeField_ = new QLineEdit(content);
        resolutionPopup_ = new QComboBox(content);
        dynamicBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Dynamic Target")), content);
        centerBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Connect Center")), content);
        joinPopup_ = new QComboBox(content);
        radiusSlider_ = new QSlider(Qt::Horizontal, content);
        radiusField_ = new QLineEdit(content);
        auto *help = new QPushButton(QStringLiteral("?"), content);
        help->setFixedWidth(28);

        auto *form = new QFormLayout;
        form->addRow(clvLocalizedString(QStringLiteral("Resolution")), resolutionPopup_);
        form->addRow(clvLocalizedString(QStringLiteral("Range")), rangeSlider_);
        form->addRow(QString(), rangeField_);
        form->addRow(dynamicBox_);
        form->addRow(centerBox_);
        form->addRow(clvLocalizedString(QStringLiteral("Corners")), joinPopup_);
        form->addRow(clvLocalizedString(QStringLiteral("Radius")), radiusSlider_);
        form->addRow(QString(), radiusField_);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(makeOptionButtons(content));
        buttons->addStretch();
        buttons->addWidget(help);
        auto *outer = new QVBoxLayout(content);
        outer->addLayout(form);
        outer->addLayout(buttons);

        QObject::connect(help, &QPushButton::clicked, this,
                         [this] { (void)openHelpPage(panelServices().helpPages, QStringLiteral("connectorPanel.htm")); });
        // valueChanged also fires for changes made in code, which is why showOnSlider() blocks
        // signals. The divisor is a double, so 1250 comes back as 12.5 and not 12.
        QObject::connect(rangeSlider_, &QSlider::valueChanged, this,
                         [this](int value) { connectorRangeAction(value / kSliderSteps); });
        QObject::connect(radiusSlider_, &QSlider::valueChanged, this, [this](int value) { joinRadiusAction(value / kSliderSteps); });
        // editingFinished also comes when the field merely loses focus, so takeLineEditEdit() is
        // asked first. Otherwise tabbing through could write the rounded text back over a more
        // exact value.
        QObject::connect(rangeField_, &QLineEdit::editingFinished, this, [this] {
            if (takeLineEditEdit(rangeField_))
                connectorRangeAction(doubleValueOfLineEdit(rangeField_));
        });
        QObject::connect(radiusField_, &QLineEdit::editingFinished, this, [this] {
            if (takeLineEditEdit(radiusField_))
                joinRadiusAction(doubleValueOfLineEdit(radiusField_));
        });
        // activated, and clicked on the boxes below, are not emitted by setCurrentIndex() or
        // setChecked(), so syncing does not set them off.
        QObject::connect(resolutionPopup_, &QComboBox::activated, this,
                         [this](int index) { connectorResolutionPopupAction(resolutionPopup_->itemText(index)); });
        QObject::connect(joinPopup_, &QComboBox::activated, this,
                         [this](int index) { orthogonalJoinPopupAction(joinPopup_->itemText(index)); });
        QObject::connect(dynamicBox_, &QCheckBox::clicked, this, [this](bool on) { dynamicTargetAction(on); });
        QObject::connect(centerBox_, &QCheckBox::clicked, this, [this](bool on) { connectCenterAction(on); });
    });
}

void CLVConnectorPanel::windowDidLoad()
{
    // The items must be in place before the first sync, since selectTitle() looks a setting up by
    // its title.
    resolutionPopup_->addItems(CLVConnectorSpec::allNamesForConnectionResolution());
    joinPopup_->addItems(CLVConnectorSpec::allNamesForOrthogonalJoin());
    syncPanel();
}

// --- synchronising -----------------------------------------------------------------------------------

void CLVConnectorPanel::syncPanel()
{
    // The range slider is the first control made, so null means that the window has not been built
    // and there is nothing to show.
    if (!rangeSlider_)
        return;
    // From here to the matching call at the end, edit() returns at once. A return added in between
    // would leave the flag set, and the palette would ignore edits until a later sync ran through.
    setHoldoffSync(true);
    fineScale().syncFormatters();
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    ConnectorSpecRole *leadRole = lead ? specRoleOf(*lead) : nullptr;
    const CLVConnectorSpec target = panelTarget();

    // All go off first and come back by case: these four at once, the corner controls only where a
    // join applies, the centre box according to the resolution.
    for (QWidget *control : std::initializer_list<QWidget *>{rangeSlider_, rangeField_, resolutionPopup_, dynamicBox_,
                                                             centerBox_, joinPopup_, radiusSlider_, radiusField_})
        control->setEnabled(false);
    for (QWidget *control : std::initializer_list<QWidget *>{rangeSlider_, rangeField_, resolutionPopup_, dynamicBox_})
        control->setEnabled(true);

    {
        const QSignalBlocker blocker(rangeField_);
        if (target.dynamicSnapDistance()) {
            showOnSlider(rangeSlider_, kDynamicRangeLeast, kDynamicRangeMost, target.snapDistance());
            rangeField_->setText(QString::asprintf("%.1f", target.snapDistance()));
        } else {
            // Limits and value are converted alike. If the units shown were plain inches at 72
            // points each, 5 to 50 points would be 0.07 to 0.69, slider positions 7 to 69.
            showOnSlider(rangeSlider_, scaleToTargetUnits(kFixedRangeLeastPoints), scaleToTargetUnits(kFixedRangeMostPoints),
                         scaleToTargetUnits(target.snapDistance()));
            rangeField_->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(target.snapDistance())));
        }
    }
    // With no lead connector the palette shows the default, which orthogonal connectors start from
    // too, so the corner controls are on. For a connector that takes no join they stay disabled
    // and keep what they last showed.
    if (!leadRole || leadRole->acceptsOrthogonalJoin()) {
        for (QWidget *control : std::initializer_list<QWidget *>{radiusSlider_, radiusField_, joinPopup_})
            control->setEnabled(true);
        showOnSlider(radiusSlider_, scaleToTargetUnits(kRadiusLeastPoints), scaleToTargetUnits(kRadiusMostPoints),
                     scaleToTargetUnits(target.orthogonalJoinRadius()));
        const QSignalBlocker blocker(radiusField_);
        radiusField_->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(target.orthogonalJoinRadius())));
        selectTitle(joinPopup_, CLVConnectorSpec::nameFromOrthogonalJoin(target.orthogonalJoin(), true));
    }
    selectTitle(resolutionPopup_, CLVConnectorSpec::nameFromConnectorResolution(target.connectorResolution(), true));
    {
        const QSignalBlocker dynamicBlocker(dynamicBox_);
        const QSignalBlocker centerBlocker(centerBox_);
        dynamicBox_->setChecked(target.dynamicSnapDistance());
        // Connecting at the centre is all a "Center" resolution does.
        const bool centerOnly = target.connectorResolution() == CLVConnectorSpec::kCenterResolution;
        // The tick is forced for display only; the spec's own flag is not changed here.
        centerBox_->setEnabled(!centerOnly);
        centerBox_->setChecked(centerOnly || target.connectCenter());
    }
    setHoldoffSync(false);
}

// --- editing -----------------------------------------------------------------------------------------

void CLVConnectorPanel::edit(const std::function<void(CLVConnectorSpec &)> &change, const char *undoName, bool guarded,
                             bool flush)
{
    // The holdoff test drops signals raised while syncPanel() fills the controls.
    if (holdoffSync() || (guarded && !isPanelVisible()))
        return;
    // The whole copy is applied, not just the changed setting, so with several connectors selected
    // they all take on the lead's other settings too.
    CLVConnectorSpec copy = panelTarget();
    change(copy);
    applyConnectorSpec(copy);
    // The name is set after the change, when the undo steps it is meant for have been registered.
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    // Range and radius edits sync at once, so that the field keeps up with a dragged slider. The
    // others wait for the sync that applyConnectorSpec() requests.
    if (flush)
        syncManagerFlush();
}

void CLVConnectorPanel::connectorRangeAction(double value)
{
    // The spec decides how the number is read: a dynamic 3.5 is stored as 3.5, a fixed one is
    // first converted from the units shown.
    edit(
        [&](CLVConnectorSpec &spec) { spec.setSnapDistance(spec.dynamicSnapDistance() ? value : scaleFromTargetUnits(value)); },
        "Change Connector Range", true, true);
}

void CLVConnectorPanel::connectorResolutionPopupAction(const QString &title)
{
    // The title is the popup's own text, so the lookup passes the same flag as syncPanel() does
    // when it asks for the name.
    edit([&](CLVConnectorSpec &spec) { spec.setConnectorResolution(CLVConnectorSpec::connectorResolutionFromName(title, true)); },
         "Change Connector Resolution", true, false);
}

void CLVConnectorPanel::dynamicTargetAction(bool on)
{
    edit(
        [on](CLVConnectorSpec &spec) {
            // The distance is replaced along with the flag because the two kinds count
            // differently: a fixed 20 points left in place would be read as 20 handle widths, past
            // the slider's end of 15.
            spec.setDynamicSnapDistance(on);
            spec.setSnapDistance(on ? CLVConnectorSpec::kDefaultDynamicTargetRange : CLVConnectorSpec::kDefaultNativeTargetRange);
        },
        "Change Dynamic Target", false, false);
}

void CLVConnectorPanel::connectCenterAction(bool on)
{
    edit([on](CLVConnectorSpec &spec) { spec.setConnectCenter(on); }, "Change Connect Center", false, false);
}

void CLVConnectorPanel::orthogonalJoinPopupAction(const QString &title)
{
    edit([&](CLVConnectorSpec &spec) { spec.setOrthogonalJoin(CLVConnectorSpec::orthogonalJoinFromName(title, true)); },
         "Change Connector Corner Shape", true, false);
}

void CLVConnectorPanel::joinRadiusAction(double value)
{
    // The radius is a length whatever the kind of range, so it is converted in every case.
    edit([&](CLVConnectorSpec &spec) { spec.setOrthogonalJoinRadius(scaleFromTargetUnits(value)); },
         "Change Connector Corner Radius", true, true);
}

// --- applying ----------------------------------------------------------------------------------------

void CLVConnectorPanel::applyConnectorSpec(const CLVConnectorSpec &spec)
{
    const GraphicList connectors = graphicsForProcessing();
    if (connectors.empty()) {
        setSharedDefaultConnectorSpec(spec, ConnectorSpecStoring::ForThisRun);
    } else {
        // The hold-off covers the whole loop and ends with this block, before the sync is
        // requested below.
        FullHoldOff holdOff(*this);
        for (const std::shared_ptr<CLVGraphic> &connector : connectors)
            applySpecToConnector(connector, spec);
    }
    requestSync();
}

} // namespace velloran
