// The pattern palette's set-up, window and defaults.
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include "attributes/SupportedColorSpaceNames.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/shapes/rounded/CLVRadiusRectangle.h"
#include "ui/palettes/PaletteDragSample.h"
#include "ui/palettes/pattern/CLVPatternBrowser.h"
#include "ui/palettes/pattern/CLVPatternView.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>

namespace velloran {

namespace {

// The colour-space pop-up's codes, in menu order; 0 ("???") last.
constexpr CLVSupportedColorSpace kPatternColorSpaceCodes[] = {
    CLVSupportedColorSpace::Gray,      CLVSupportedColorSpace::CMYK, CLVSupportedColorSpace::GenericRGB,
    CLVSupportedColorSpace::DisplayP3, CLVSupportedColorSpace::AdobeRGB1998, CLVSupportedColorSpace::SRGB,
    CLVSupportedColorSpace::None};

// Hands out a changeable reference to one process-wide value, which accessPatternPopupAction
// assigns through. It starts as Lists and is shared by all palettes in the process, not kept per
// panel.
PatternAccessTarget &currentPatternAccessTarget()
{
    static PatternAccessTarget target = PatternAccessTarget::Lists;
    return target;
}

// The pattern for new graphics: where it lives and what the palette does after
// use current, use default and the factory reset (nothing unless named).
const AttributeDefaultsSlot<CLVPattern> kPatternDefaults{
    kGraphicPatternDefaultsKey, userDefaultPattern, setUserDefault<CLVPattern>,
    [](const CLVGraphic &graphic) { return graphic.graphicPattern(); },
    DefaultsFollowUp::Nothing, DefaultsFollowUp::Sync, DefaultsFollowUp::Sync};

} // namespace

CLVPatternPanel::CLVPatternPanel(CLVPanelServices services)
    : AttributeDefaultsPanel<CLVPattern>(kPatternDefaults, std::move(services))
{
}

CLVPatternPanel::~CLVPatternPanel() = default;

CLVPatternPanel &CLVPatternPanel::sharedPanelController()
{
    return sharedPanel<CLVPatternPanel>();
}

bool CLVPatternPanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

// Built at the first call and then kept, so the returned reference stays valid for later callers.
const PanelIdentity &CLVPatternPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Patterns"), 9603000, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kPatternPanelHelpPage)};
    return panel;
}

PatternAccessTarget CLVPatternPanel::accessTarget()
{
    return currentPatternAccessTarget();
}

QString CLVPatternPanel::propertyDragType() const
{
    return QString::fromLatin1(kPatternPasteboardType);
}

// A pattern that is on is encoded as it stands. One that is off is changed in a working copy, so
// dragging it out leaves the shown pattern switched off.
QByteArray CLVPatternPanel::propertyDragData() const
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (pattern->patternIsOn())
        return CLVGraphic::dataFromPesistentAttribute(*pattern);
    CLVMutablePattern filled(*pattern);
    filled.setPatternFill(true);
    return CLVGraphic::dataFromPesistentAttribute(CLVPattern(filled));
}

// Follows the same rule as propertyDragData, so that the image shows what a drop will deliver; a
// change to one belongs in the other.
QImage CLVPatternPanel::propertyDraggingImage() const
{
    std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern->patternIsOn()) {
        CLVMutablePattern filled(*pattern);
        filled.setPatternFill(true);
        pattern = std::make_shared<const CLVPattern>(filled);
    }
    // The lambda holds the local pointer by reference, so it must run before this method returns.
    return paletteDragSampleImage([&pattern](CLVRadiusRectangle &sample) {
        sample.setGraphicPattern(pattern);
        return true;
    });
}

// A null panelTarget_ stands for the default pattern. The drag methods use the result without a
// null check, so the default must exist whenever there is no target.
std::shared_ptr<const CLVPattern> CLVPatternPanel::shownPattern() const
{
    return panelTarget_ ? panelTarget_ : userDefaultPattern();
}

// --- window ---------------------------------------------------------------------------------------

QWidget *CLVPatternPanel::makeWindow()
{
    auto *window = new QWidget;
    preparePanelWindow(window, QStringLiteral("CLVPattern"));
    window->setWindowTitle(panelNameForMenu());
    // The order matters: the layout and the connections both use the control pointers that
    // makeControls sets, and those are null before it.
    makeControls(window);
    layOutControls(window);
    connectControls();
    installPropertyDragView(window);
    return window;
}

void CLVPatternPanel::makeControls(QWidget *content)
{
    const auto field = [content] {
        auto *spin = new QSpinBox(content);
        // A value arrives when typing ends or a step is taken, never at each keystroke.
        spin->setKeyboardTracking(false);
        return spin;
    };
    paintWell_ = new CLVColorWell(content);
    focusWell_ = new CLVColorWell(content);
    for (CLVColorWell *well : {paintWell_, focusWell_})
        well->setFixedSize(44, 26);
    fillCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Fill")), content);
    overlayCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Overlay")), content);
    transparencyCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Transparency")), content);
    colorSpacePopup_ = new QComboBox(content);
    accessPopup_ = new QComboBox(content);
    widthField_ = field();
    heightField_ = field();
    // Typed sizes reach the action whole, which refuses the ones it cannot make.
    for (QSpinBox *size : {widthField_, heightField_})
        size->setRange(0, std::numeric_limits<int>::max());
    // These four get no range here, so until one is set they have QSpinBox's own, 0 to 99.
    xFocusField_ = field();
    yFocusField_ = field();
    xPhaseField_ = field();
    yPhaseField_ = field();
    // Has to set patternView_ and toolButtons_, which layOutControls places without checking them.
    makePatternEditor(content);
    browser_ = new CLVPatternBrowser(content);
    openButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Open…")), content);
    saveButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Save…")), content);
    helpButton_ = new QPushButton(QStringLiteral("?"), content);
}

void CLVPatternPanel::layOutControls(QWidget *content)
{
    const auto label = [content](const char *text) { return new QLabel(clvLocalizedString(QString::fromLatin1(text)), content); };
    auto *grid = new QGridLayout;
    // Each grid line raises the row in its last addWidget call: Paint and Pixel are row 0, Width
    // and Height row 1, and the Fill and Overlay boxes row 4, each two columns wide. A new line
    // needs exactly one row++, on its last item.
    int row = 0;
    grid->addWidget(label("Paint"), row, 0);
    grid->addWidget(paintWell_, row, 1);
    grid->addWidget(label("Pixel"), row, 2);
    grid->addWidget(focusWell_, row++, 3);
    grid->addWidget(label("Width"), row, 0);
    grid->addWidget(widthField_, row, 1);
    grid->addWidget(label("Height"), row, 2);
    grid->addWidget(heightField_, row++, 3);
    grid->addWidget(label("Focus X"), row, 0);
    grid->addWidget(xFocusField_, row, 1);
    grid->addWidget(label("Focus Y"), row, 2);
    grid->addWidget(yFocusField_, row++, 3);
    grid->addWidget(label("Phase X"), row, 0);
    grid->addWidget(xPhaseField_, row, 1);
    grid->addWidget(label("Phase Y"), row, 2);
    grid->addWidget(yPhaseField_, row++, 3);
    grid->addWidget(fillCheckbox_, row, 0, 1, 2);
    grid->addWidget(overlayCheckbox_, row++, 2, 1, 2);
    grid->addWidget(transparencyCheckbox_, row, 0, 1, 2);
    grid->addWidget(colorSpacePopup_, row++, 2, 1, 2);

    auto *editor = new QHBoxLayout;
    editor->addWidget(patternView_);
    editor->addLayout(grid);
    auto *files = new QHBoxLayout;
    files->addWidget(accessPopup_);
    files->addWidget(openButton_);
    files->addWidget(saveButton_);
    files->addStretch();
    files->addWidget(helpButton_);
    auto *column = new QVBoxLayout(content);
    column->addSpacing(16);
    column->addWidget(toolButtons_);
    column->addLayout(editor);
    column->addLayout(files);
    column->addWidget(browser_);
    column->addWidget(makeOptionButtons(content));
}

void CLVPatternPanel::connectControls()
{
    // Setting a spin box from code emits valueChanged as well, so values written during a sync
    // would come back as edits; holdoffSync() stops them. The boxes and pop-ups below need no such
    // guard, as clicked and activated are not emitted by setChecked or setCurrentIndex.
    const auto onValue = [this](QSpinBox *field, void (CLVPatternPanel::*action)(std::int64_t)) {
        connect(field, &QSpinBox::valueChanged, this, [this, action](int value) {
            if (!holdoffSync())
                (this->*action)(value);
        });
    };
    connect(fillCheckbox_, &QCheckBox::clicked, this, [this] { fillPatternCheckboxAction(); });
    connect(overlayCheckbox_, &QCheckBox::clicked, this, [this] { overlayPatternCheckboxAction(); });
    connect(transparencyCheckbox_, &QCheckBox::clicked, this, [this] { transparencyPatternCheckboxAction(); });
    connect(colorSpacePopup_, &QComboBox::activated, this, [this] { colorSpacePatternPopupAction(); });
    connect(accessPopup_, &QComboBox::activated, this, [this] { accessPatternPopupAction(); });
    // The picked colour is not passed on, since the action takes no argument.
    focusWell_->setPickHandler([this](const Color &) { focusPixelPatternColorWellAction(); });
    // Picking a paint colour applies nothing to the pattern here; it just asks for a sync.
    paintWell_->setPickHandler([this](const Color &) { requestSync(); });
    onValue(widthField_, &CLVPatternPanel::pixelsWidePatternAction);
    onValue(heightField_, &CLVPatternPanel::pixelsHighPatternAction);
    onValue(xFocusField_, &CLVPatternPanel::xFocusDisplayPatternAction);
    onValue(yFocusField_, &CLVPatternPanel::yFocusDisplayPatternAction);
    onValue(xPhaseField_, &CLVPatternPanel::xPhaseStartPatternAction);
    onValue(yPhaseField_, &CLVPatternPanel::yPhaseStartPatternAction);
    connect(openButton_, &QPushButton::clicked, this, [this] { openPatternAction(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { savePatternAction(); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { helpPatternAction(); });
    // The closure keeps a bare pointer to the panel, so the browser must not call it after the
    // panel is gone.
    browser_->setChooseHandler([this](const CLVColorList &list, const QString &key) { applyBrowsePatternForKey(list, key); });
}

// Needs the controls from makeWindow. Both pop-ups are cleared before they are filled, so a second
// call does not double their items.
void CLVPatternPanel::windowDidLoad()
{
    accessPopup_->clear();
    // The title does double duty: accessPatternPopupAction turns the chosen text back into a
    // target with this same function, so each name must be one it can read.
    for (const QString &name : accessPatternTargetNameStrings())
        accessPopup_->addItem(name, int(accessPatternTargetFromString(name, true)));
    colorSpacePopup_->clear();
    // The code travels as item data, so an item can be recognised without relying on its displayed
    // title. None gets its title here instead of from supportedColorSpaceShortName.
    for (CLVSupportedColorSpace code : kPatternColorSpaceCodes) {
        const QString title = code == CLVSupportedColorSpace::None ? clvLocalizedString(QStringLiteral("???"))
                                                                   : supportedColorSpaceShortName(code);
        colorSpacePopup_->addItem(title, int(code));
    }
    // The browser has no list until this call fills its pop-up and loads one.
    browser_->reloadPatternBrowseLists();
}

void CLVPatternPanel::helpPatternAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kPatternPanelHelpPage));
}

void CLVPatternPanel::accessPatternPopupAction()
{
    // Stored before the sync, so that syncPanel runs with the new target in place.
    currentPatternAccessTarget() = accessPatternTargetFromString(accessPopup_->currentText(), true);
    syncPanel();
}

// The wells are null until makeControls has run, so the checks let this be called before the
// window has been made.
void CLVPatternPanel::deactivateAllColorWells()
{
    if (paintWell_)
        paintWell_->deactivate();
    if (focusWell_)
        focusWell_->deactivate();
}

// Visibility is tested first because the wells are then used without null checks: a visible panel
// must have its controls. The paint well wins if both are active, and the result is null when
// neither is.
CLVColorWell *CLVPatternPanel::activeColorWell() const
{
    if (!isPanelVisible())
        return nullptr;
    if (paintWell_->isActive())
        return paintWell_;
    return focusWell_->isActive() ? focusWell_ : nullptr;
}

} // namespace velloran
