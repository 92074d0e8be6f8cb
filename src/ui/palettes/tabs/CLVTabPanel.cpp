// The tabs palette's set-up, window, menus and synchronisation.
#include "ui/palettes/tabs/CLVTabPanel.h"

#include "ui/palettes/paragraph/TextFormAppSettings.h"
#include "ui/palettes/tabs/CLVTabPanelMini.h"
#include "ui/palettes/tabs/CLVTabsTableDataSource.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVMutableArrow.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/hosts/GraphicRoles.h"
#include "model/page/PaperCatalogue.h"
#include "model/path/ArrowHeads.h"
#include "platform/GraphicsContext.h"
#include "text/area/CLVTextArea.h"
#include "ui/menus/MainMenu.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The palette's item in the main menu: Text > Paragraph > Tabs...
constexpr int kTabPanelMenuItemTag = 9404010;
// Pop-up items carry a number under this role, and popupItemTag and selectPopupTag read it, so the
// code does not depend on item positions, which shift with the separators and the loaded dash
// patterns.
constexpr int kPopupTagRole = Qt::UserRole;
// Set on the arrow pop-up's items alone. The form items and the four size items share tag 0 there,
// so this second value is what tells them apart.
constexpr int kPopupKindRole = Qt::UserRole + 1;

// The arrow forms the pop-up offers, in its order.
constexpr std::int32_t kLeaderArrowForms[] = {kArrowFormSolid, kArrowFormSwept,   kArrowFormCurved,    kArrowFormDiode,
                                              kArrowFormBar,   kArrowFormOrigin,  kArrowFormSlash,     kArrowFormBackSlash,
                                              kArrowFormDatum, kArrowFormBox,     kArrowFormIntegral,  kArrowFormUpLine,
                                              kArrowFormDownLine, kArrowFormDot};

// The menu images: 23 by 11 points, drawn at the screen's pixel ratio.
constexpr double kMenuImageWidth = 23;
constexpr double kMenuImageHeight = 11;
// Dash images are wider and flatter than the arrow images, so a pattern can repeat a few times.
// The longest pattern's total length maps onto this width.
constexpr double kDashImageWidth = 40;
constexpr double kDashImageHeight = 8;

// Without an application object there is no screen to ask, and images are then drawn at one pixel
// per point.
double screenPixelRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

// Runs the given drawing code in point coordinates on a bitmap sized in device pixels. The sizes
// round up so that a fractional ratio cuts nothing off: 23 points at ratio 1.5 are 34.5, which
// gives 35 pixels.
template <typename Draw>
QIcon drawnMenuImage(double width, double height, Draw draw)
{
    const double ratio = screenPixelRatio();
    QImage image(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so without this fill, stray colours would show
    // wherever the drawing leaves gaps.
    image.fill(Qt::transparent);
    {
        // The inner block ends the context's life before the image gets its ratio and is turned
        // into a pixmap, so nothing is still drawing on it by then.
        GraphicsContext context(image, ratio);
        context.setShouldAntialias(true);
        draw(context);
        context.finish();
    }
    // Set after drawing. It makes Qt show the bitmap at its size in points; without it a
    // 46-pixel-wide image for ratio 2 would count as 46 points wide instead of 23.
    image.setDevicePixelRatio(ratio);
    return QIcon(QPixmap::fromImage(image));
}

// Round caps reach half the line width past both end points, so a line of width 1 that starts at x
// = 0 begins half a point outside the image and is cut there.
BezierPath roundLine(Point from, Point to, double width = 1)
{
    BezierPath line;
    line.moveTo(from);
    line.lineTo(to);
    line.setLineWidth(width);
    line.setLineCapStyle(LineCap::Round);
    return line;
}

BezierPath triangle(Point a, Point b, Point c)
{
    BezierPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closePath();
    return path;
}

// Draws the line from x = 0 to 14 and puts a head on the chosen ends. A head is 4 points long and
// 8 high, with its tip exactly on the line's end and its middle on the line's height of 5.5.
QIcon endsImage(bool start, bool end)
{
    return drawnMenuImage(kMenuImageWidth, kMenuImageHeight, [start, end](GraphicsContext &context) {
        context.setColor(kBlackGraphicsColor);
        context.strokePath(roundLine({0, 5.5}, {14, 5.5}));
        if (start)
            context.fillPath(triangle({0, 5.5}, {4, 1.5}, {4, 9.5}));
        if (end)
            context.fillPath(triangle({14, 5.5}, {10, 1.5}, {10, 9.5}));
    });
}

// The form's head, scaled into the image with its right edge at x = 15, beside a short line.
QIcon menuImageWithArrowPath(const BezierPath &head)
{
    // A form without a head path gives a null icon, and its menu item then shows its title alone.
    if (head.isEmpty())
        return {};
    const Rect bounds = head.bounds();
    // A head that is flat in one direction would divide by nearly zero, so that direction counts
    // as scale 1. Otherwise the tighter direction decides, with 15 per cent left as margin: a head
    // 10 by 5 gives 1.5 and 2.2, so the factor is 1.5 * 0.85 = 1.275 and the drawn head is 12.75
    // by about 6.4.
    const double sx = bounds.size.width <= 0.001 ? 1 : 15 / bounds.size.width;
    const double sy = bounds.size.height <= 0.001 ? 1 : 11 / bounds.size.height;
    const double factor = std::min(sx, sy) * 0.85;
    BezierPath scaled = head.transformed(AffineTransform::scaling(factor, factor));
    const Rect placed = scaled.bounds();
    // The bounds are measured again after scaling, because the head need not start at the origin.
    // The shift puts its right edge at 15 and its vertical middle at 5.5, the height of the line
    // drawn beside it.
    scaled.transform(AffineTransform::translation(15 - (placed.origin.x + placed.size.width),
                                                  5.5 - (placed.origin.y + placed.size.height / 2)));
    scaled.setLineWidth(1);
    return drawnMenuImage(kMenuImageWidth, kMenuImageHeight, [scaled](GraphicsContext &context) {
        context.setColor(kBlackGraphicsColor);
        context.fillAndStrokePath(scaled);
        context.strokePath(roundLine({0, 5.5}, {12, 5.5}));
    });
}

// Works on a mutable copy, so the shared default arrow keeps its own form and ends. Where the head
// is placed hardly matters, since menuImageWithArrowPath scales and moves it afterwards.
QIcon arrowFormImage(std::int32_t form)
{
    CLVMutableArrow arrow(*CLVArrow::sharedDefaultDefault());
    arrow.setArrowForm(form);
    arrow.setArrowAtFrontEnd(true);
    return menuImageWithArrowPath(arrowHeadAt(arrow, {0, 0}, 0, ArrowPosition::Standard, 1));
}

// The pattern as dashes of its lengths, each followed by a gap as long, across the image.
QIcon dashPatternImage(const CLVDashPattern &pattern, double longest)
{
    // Takes the button text colour of the moment the menu is built, unlike the arrow images, which
    // are drawn in plain black.
    const GraphicsColor color = fromQColor(QApplication::palette().color(QPalette::ButtonText));
    return drawnMenuImage(kDashImageWidth, kDashImageHeight, [&pattern, longest, color](GraphicsContext &context) {
        context.setColor(color);
        const std::vector<double> &lengths = pattern.patternDash();
        // The smaller of the stored lengths and the pattern's own count is used, with a negative
        // count taken as zero, so the index below stays inside the list.
        const std::size_t count = std::min<std::size_t>(lengths.size(), std::size_t(std::max<Index>(pattern.countDash(), 0)));
        // All patterns of a menu get the same longest length and so the same scale, which keeps
        // them comparable. With a longest pattern of 20, the scale is 2, and a length of 3 is
        // drawn 6 points long.
        const double scale = longest > 0 ? kDashImageWidth / longest : 1;
        bool drew = false;
        double x = 0;
        // Goes round the lengths until the image is full. The test of count comes first, so an
        // empty pattern ends the loop before the remainder by count is ever taken.
        for (std::size_t i = 0; count > 0 && x < kDashImageWidth; i = (i + 1) % count) {
            const double length = lengths[i] * scale;
            if (length <= 0.01) {
                // Tiny lengths do not move x. If a whole pass has drawn nothing, x would stay at 0
                // and the loop would run forever, so it stops here. Once a dash has been drawn,
                // later passes are sure to advance again.
                if (i + 1 == count && !drew)
                    break;
                continue;
            }
            drew = true;
            context.strokePath(roundLine({x, kDashImageHeight / 2}, {std::min(x + length, kDashImageWidth), kDashImageHeight / 2}));
            // The step covers the dash and its equally long gap: a dash of 6 points from x = 0
            // puts the next one at 12.
            x += 2 * length;
        }
        // Patterns that are empty or hold nothing but tiny lengths appear as an unbroken line, so
        // the menu item is not blank.
        if (!drew)
            context.strokePath(roundLine({0, kDashImageHeight / 2}, {kDashImageWidth, kDashImageHeight / 2}));
    });
}

} // namespace

// The target starts from the shared default tabs, as there is no lead text to read yet. Units and
// precision are set before syncFormatters, so the formatters are brought up to date with the final
// choice. The registration with TextPalettes at the end is undone by the destructor.
CLVTabPanel::CLVTabPanel(CLVPanelServices services)
    : CLVGraphicPanel(std::move(services)), panelTarget_(userDefaultTabs())
{
    CLVFineScale &scale = fineScale();
    const bool metric = usesMetricSystem();
    scale.setUnitsFineScale(metric ? CLVUnits::mm() : CLVUnits::points());
    scale.setPrecisionFineScale(metric ? 1 : 0);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(true);
    scale.setAngleUsed(false);
    scale.syncFormatters();
    TextPalettes::addPalette(*this);
}

// Leaves the TextPalettes list first, so the list does not keep a palette that is being destroyed.
// The table lets go of its model before the model is deleted. The table may be gone already, hence
// the test, and deleting a null data source does nothing.
CLVTabPanel::~CLVTabPanel()
{
    TextPalettes::removePalette(*this);
    if (table_)
        table_->setModel(nullptr);
    // The data source is made without a parent and QTableView does not own its model, so the
    // palette has to delete it.
    delete dataSource_.data();
}

QTableView *CLVTabPanel::tabsTableView() const
{
    return table_.data();
}

CLVTabPanel &CLVTabPanel::sharedPanelController()
{
    return sharedPanel<CLVTabPanel>();
}

bool CLVTabPanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

CLVPanel &CLVTabPanel::otherController()
{
    return CLVTabPanelMini::sharedPanelController();
}

// The identity is built on the first call and kept for the life of the program, which is why a
// reference can be returned.
const PanelIdentity &CLVTabPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Tab"), 0, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kTabPanelHelpPage)};
    return panel;
}

// Keeps the order of kLeaderArrowForms. constructArrowLeaderMenu pairs names and forms by index,
// so the two lists must stay in step.
const QStringList &CLVTabPanel::leaderArrowNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (std::int32_t form : kLeaderArrowForms)
            list.push_back(CLVArrow::arrowFormName(form, true));
        return list;
    }();
    return names;
}

// A graphic stands either for its own text area or, failing that, for the one its tabTarget leads
// to. An area reached twice is listed once, at its first place: with a text area and another
// graphic that targets it both chosen, the result holds one entry, and a change made per entry is
// made once.
std::vector<std::shared_ptr<CLVTextArea>> CLVTabPanel::tabTextAreasForProcessing()
{
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForProcessing()) {
        std::shared_ptr<CLVTextArea> area = sharedGraphicOf(graphic, textAreaGraphicOf(graphic.get()));
        if (!area) {
            const std::shared_ptr<CLVGraphic> target = graphic->tabTarget();
            area = sharedGraphicOf(target, textAreaGraphicOf(target.get()));
        }
        if (area && std::find(areas.begin(), areas.end(), area) == areas.end())
            areas.push_back(std::move(area));
    }
    return areas;
}

// Finds the text whose tabs the palette shows, by the same two steps as tabTextAreasForProcessing
// but for the lead graphic alone. The result is null without a lead graphic or when neither step
// yields a text area, and callers then turn to defaults or pass on nothing.
std::shared_ptr<CLVTextArea> CLVTabPanel::leadTextArea()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (!lead)
        return nullptr;
    if (auto area = sharedGraphicOf(lead, textAreaGraphicOf(lead.get())))
        return area;
    const std::shared_ptr<CLVGraphic> target = lead->tabTarget();
    return sharedGraphicOf(target, textAreaGraphicOf(target.get()));
}

// The graphics passed in are not needed, because syncPanel looks up the lead text itself. Before
// the window is loaded there are no controls to update.
void CLVTabPanel::updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    (void)graphics;
    if (windowHasLoaded())
        requestSync();
}

// Moving the selection inside edited text can change what the palette has to show, so this asks
// for the same sync as a change of selected graphics.
void CLVTabPanel::selectionChangedTextView(CLVEditTextView &view)
{
    (void)view;
    if (windowHasLoaded())
        requestSync();
}

// --- defaults for new text ------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVTabPanel::defaultDefault() const
{
    // The built-in tabs, independent of what the user has made the shared default; compare
    // defaultPanelTarget, which gives the shared default as it stands.
    CLVTabs tabs = CLVTabs::makeDefaultDefault();
    return tabs.propertyListRepresentation().toDictionary();
}

std::optional<PlistDictionary> CLVTabPanel::defaultPanelTarget() const
{
    CLVTabs tabs = userDefaultTabs();
    return tabs.propertyListRepresentation().toDictionary();
}

void CLVTabPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // The dictionary is read into fresh built-in tabs and not into the shared ones, so the loaded
    // record does not start from the previous default's settings. The shared object stays in place
    // and receives the settings by copy.
    CLVTabs loaded = CLVTabs::makeDefaultDefault();
    loaded.loadPropertyListRepresentation(PlistValue(dictionary));
    copyTabsSettings(userDefaultTabs(), loaded);
}

void CLVTabPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    const std::shared_ptr<CLVTextArea> lead = leadTextArea();
    // Empty both when there is no lead text and when that text has no tabs. In either case
    // useCurrent gets no dictionary, not one made from the shared default.
    std::optional<CLVTabs> current = lead ? lead->graphicTabs() : std::nullopt;
    useCurrent(current ? std::optional<PlistDictionary>(current->propertyListRepresentation().toDictionary())
                       : std::nullopt,
               buttonModifiers);
}

// The base class handles the dictionary and scope first, then the shared default is brought into
// line. Without a dictionary the built-in tabs are copied over it, which amounts to a reset.
void CLVTabPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    CLVTabs fresh = CLVTabs::makeDefaultDefault();
    if (dictionary)
        fresh.loadPropertyListRepresentation(PlistValue(*dictionary));
    copyTabsSettings(userDefaultTabs(), fresh);
}

// Positions are in points whatever unit is shown; the unit only chooses the grid. Halves round up:
// in points, 14 goes to 10 and 15 to 20, while -15 goes to -10. In inches the grid is a quarter
// inch, so 31 / 18 is about 1.72, rounds to 2 and gives 36.
double CLVTabPanel::snapTabPosition(double position) const
{
    // Units without a case of their own snap to whole points.
    double step = 1;
    switch (fineScale().unitsFineScale().units()) {
    case kUnitsInches: step = 18; break;
    // Five millimetres expressed in points, about 14.17. A position of 20 is about 1.41 steps and
    // snaps back to 14.17.
    case kUnitsMillimeters: step = 72.0 / 25.4 * 5; break;
    case kUnitsPoints: step = 10; break;
    default: break;
    }
    return step * std::floor(position / step + 0.5);
}

// --- window ------------------------------------------------------------------------------------------------

QWidget *CLVTabPanel::makeWindow()
{
    // The order matters: layOutControls and connectControls use the member pointers that
    // makeControls fills. The pop-ups and the table's model are still empty when this returns, and
    // windowDidLoad supplies them.
    auto *window = new QWidget;
    preparePanelWindow(window, frameAutosaveName());
    window->setWindowTitle(panelNameForMenu());
    QWidget *content = makeRollupContent(window);
    makeControls(content);
    layOutControls(content);
    connectControls();
    installRollup(window);
    installFineScaleView(window);
    return window;
}

// Creates the controls without placing or connecting them. The table and its two buttons get a box
// of their own, so the outer grid can treat them as one item.
void CLVTabPanel::makeControls(QWidget *window)
{
    tableBox_ = new QWidget(window);
    table_ = new QTableView(tableBox_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells open for editing on a double click, on the platform's edit key, or on a click in a row
    // that is already selected. A first click just selects.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::SelectedClicked);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setMinimumHeight(110);
    addButton_ = new QPushButton(QStringLiteral("+"), tableBox_);
    addButton_->setToolTip(clvLocalizedString(QStringLiteral("Add Tab")));
    removeButton_ = new QPushButton(QStringLiteral("\u2212"), tableBox_);
    removeButton_->setToolTip(clvLocalizedString(QStringLiteral("Remove Tab")));
    for (QPushButton *button : {addButton_, removeButton_})
        button->setFixedWidth(32);
    auto *tableColumn = new QVBoxLayout(tableBox_);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->addWidget(table_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addButton_);
    buttons->addWidget(removeButton_);
    buttons->addStretch();
    tableColumn->addLayout(buttons);

    tabsOnScreen_ = new QCheckBox(clvLocalizedString(QStringLiteral("Show Tabs")), window);
    colorFromText_ = new QCheckBox(clvLocalizedString(QStringLiteral("Color From Text")), window);
    useAlternate_ = new QCheckBox(clvLocalizedString(QStringLiteral("Alternate Color")), window);
    leaderWell_ = new CLVColorWell(window);
    alternateWell_ = new CLVColorWell(window);
    for (CLVColorWell *well : {leaderWell_, alternateWell_})
        well->setFixedSize(36, 22);
    defaultLength_ = new QLineEdit(window);
    shiftSlider_ = new CLVDoubleSlider(window);
    shiftField_ = new QLineEdit(window);
    weightSlider_ = new CLVDoubleSlider(window);
    weightField_ = new QLineEdit(window);
    for (QLineEdit *field : {defaultLength_, shiftField_, weightField_})
        field->setMaximumWidth(70);
    typePopup_ = new QComboBox(window);
    leaderPopup_ = new QComboBox(window);
    arrowPopup_ = new QComboBox(window);
}

// Fills a grid of three columns. The row number goes up with the last widget placed in a row, so a
// control added to a row must go before the one that carries the increment.
void CLVTabPanel::layOutControls(QWidget *window)
{
    auto *grid = new QGridLayout;
    int row = 0;
    const auto label = [window](const char *title) { return new QLabel(clvLocalizedString(QString::fromLatin1(title)), window); };
    grid->addWidget(tableBox_, row++, 0, 1, 3);
    grid->addWidget(tabsOnScreen_, row++, 0, 1, 3);
    grid->addWidget(label("Align"), row, 0);
    grid->addWidget(typePopup_, row++, 1, 1, 2);
    grid->addWidget(label("Leader"), row, 0);
    grid->addWidget(leaderPopup_, row++, 1, 1, 2);
    grid->addWidget(label("Shift"), row, 0);
    grid->addWidget(shiftSlider_, row, 1);
    grid->addWidget(shiftField_, row++, 2);
    grid->addWidget(label("Weight"), row, 0);
    grid->addWidget(weightSlider_, row, 1);
    grid->addWidget(weightField_, row++, 2);
    grid->addWidget(label("Arrow"), row, 0);
    grid->addWidget(arrowPopup_, row++, 1, 1, 2);
    grid->addWidget(colorFromText_, row, 0, 1, 2);
    grid->addWidget(leaderWell_, row++, 2);
    grid->addWidget(useAlternate_, row, 0, 1, 2);
    grid->addWidget(alternateWell_, row++, 2);
    grid->addWidget(label("Run"), row, 0);
    // The row is not advanced here, because the help button goes into the middle column of this
    // same row and advances it.
    grid->addWidget(defaultLength_, row, 2);
    auto *help = new QToolButton(window);
    help->setText(QStringLiteral("?"));
    help->setToolTip(clvLocalizedString(QStringLiteral("Help")));
    connect(help, &QToolButton::clicked, this, [this] { tabsHelpAction(); });
    grid->addWidget(help, row++, 1, Qt::AlignLeft);
    // Giving the window to this layout makes it the window's own layout. The grid was made without
    // a parent, and its widgets come under the window's layout when it is added here.
    auto *column = new QVBoxLayout(window);
    column->addLayout(grid);
    column->addWidget(makeOptionButtons(window));
}

// Check boxes are connected through clicked and pop-ups through activated, which Qt sends for user
// actions but not for setChecked or setCurrentIndex. That lets syncPanel set these controls
// without starting their actions.
void CLVTabPanel::connectControls()
{
    connect(addButton_, &QPushButton::clicked, this, [this] { addTab(); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { removeTab(); });
    connect(tabsOnScreen_, &QCheckBox::clicked, this, [this] { tabsOnScreenAction(); });
    connect(colorFromText_, &QCheckBox::clicked, this, [this] { colorFromTextTabAction(); });
    connect(useAlternate_, &QCheckBox::clicked, this, [this] { useAlternateColorTabAction(); });
    leaderWell_->setPickHandler([this](const Color &) { colorLeaderTabAction(); });
    alternateWell_->setPickHandler([this](const Color &) { alternateColorTabAction(); });
    connect(typePopup_, &QComboBox::activated, this, [this] { typeTabStopPopupAction(); });
    connect(leaderPopup_, &QComboBox::activated, this, [this] { leaderTabStopPopupAction(); });
    connect(arrowPopup_, &QComboBox::activated, this, [this](int index) { arrowPopupAction(index); });
    // The signal can also come when the field merely loses the focus, so the action waits for
    // takeLineEditEdit to report an edit.
    connect(defaultLength_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(defaultLength_))
            defaultLengthTabAction();
    });
    // syncPanel moves the slider from code while the hold-off is set. Without this test, showing a
    // value could write it straight back to the text. The weight slider is guarded in the same
    // way.
    shiftSlider_->setMoveHandler([this](double value) {
        if (!holdoffSync())
            shiftLeaderTabAction(value);
    });
    weightSlider_->setMoveHandler([this](double value) {
        if (!holdoffSync())
            weightLeaderTabAction(value);
    });
    connect(shiftField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(shiftField_))
            shiftLeaderTabAction(doubleValueOfLineEdit(shiftField_));
    });
    connect(weightField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(weightField_))
            weightLeaderTabAction(doubleValueOfLineEdit(weightField_));
    });
}

// Runs after makeWindow, when the controls exist, and fills them with their model and menu items.
void CLVTabPanel::windowDidLoad()
{
    dataSource_ = new CLVTabsTableDataSource;
    // QTableView makes a new selection model whenever a model is set, so the selectionChanged
    // connection at the end must come after this line; made earlier, it would listen to the wrong
    // object.
    table_->setModel(dataSource_);
    dataSource_->setHostTabPanel(this);
    typePopup_->clear();
    typePopup_->addItems(CLVTabStop::typeTabStopNameStrings());
    constructNamedLeaderMenu();
    constructArrowLeaderMenu();
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { changedSelection(); });
}

// Builds the menu in groups: None at index 0, a separator, the solid and dotted types at 2 and 3,
// then, if there are dash patterns, another separator and the patterns from index 5 on.
void CLVTabPanel::constructNamedLeaderMenu()
{
    leaderPopup_->clear();
    leaderPopup_->addItem(clvLocalizedString(QStringLiteral("None")));
    noneLeaderIndex_ = leaderPopup_->count() - 1;
    // The tag -1 is also what popupItemTag gives for separators and for no item at all, so it does
    // not identify None. clearLeaderControls therefore selects None by the index remembered above.
    leaderPopup_->setItemData(noneLeaderIndex_, -1, kPopupTagRole);
    leaderPopup_->insertSeparator(leaderPopup_->count());
    // Names and types are paired by position, so the list of names must start with solid and then
    // dots.
    const QStringList &names = CLVTabLeader::allNamesTypeLeader();
    const std::int32_t types[] = {kTabLeaderSolid, kTabLeaderDots};
    for (int i = 0; i < 2; ++i) {
        leaderPopup_->addItem(names.value(i), types[i]);
        leaderPopup_->setItemData(leaderPopup_->count() - 1, types[i], kPopupTagRole);
    }
    // The patterns are loaded at most on first need; if they are in memory already, the menu uses
    // them as they are.
    if (!namedDashPatternsLoaded())
        loadNamedDashPatterns();
    const auto &patterns = namedDashPatterns();
    // Returning here also leaves out the second separator, which would otherwise end the menu with
    // nothing below it.
    if (patterns.empty())
        return;
    leaderPopup_->insertSeparator(leaderPopup_->count());
    double longest = 0;
    // The longest total has to be known before the first image is drawn, since it sets the common
    // scale for all of them.
    for (const auto &pattern : patterns)
        longest = std::max(longest, pattern ? pattern->totalDashLength() : 0.0);
    leaderPopup_->setIconSize(QSize(int(kDashImageWidth), int(kDashImageHeight) + 2));
    for (const auto &pattern : patterns) {
        if (!pattern)
            continue;
        leaderPopup_->addItem(dashPatternImage(*pattern, longest), pattern->nameDash());
        // All named patterns share this one tag, so a particular pattern is recognised by its item
        // text, as syncLeaderControls does.
        leaderPopup_->setItemData(leaderPopup_->count() - 1, kTabLeaderNamedDashTag, kPopupTagRole);
    }
}

void CLVTabPanel::constructArrowLeaderMenu()
{
    arrowPopup_->clear();
    arrowPopup_->setIconSize(QSize(int(kMenuImageWidth), int(kMenuImageHeight)));
    // Appends an item and then writes to the index it landed on, so that separators added between
    // groups cannot throw the tags out of step.
    const auto add = [this](const QIcon &icon, const QString &title, int tag, ArrowItem kind) {
        arrowPopup_->addItem(icon, title);
        const int at = arrowPopup_->count() - 1;
        arrowPopup_->setItemData(at, tag, kPopupTagRole);
        arrowPopup_->setItemData(at, int(kind), kPopupKindRole);
    };
    add(endsImage(false, false), clvLocalizedString(QStringLiteral("None")), kTabArrowNoneTag, ArrowItem::None);
    add(endsImage(true, false), clvLocalizedString(QStringLiteral("Start")), kTabArrowStartTag, ArrowItem::Start);
    add(endsImage(false, true), clvLocalizedString(QStringLiteral("End")), kTabArrowEndTag, ArrowItem::End);
    add(endsImage(true, true), clvLocalizedString(QStringLiteral("Both")), kTabArrowBothTag, ArrowItem::Both);
    arrowPopup_->insertSeparator(arrowPopup_->count());
    const QStringList &names = leaderArrowNames();
    // The tag is 0 for all forms, so the form cannot be read from it. The item's position among
    // the forms matches kLeaderArrowForms.
    for (int i = 0; i < names.size(); ++i)
        add(arrowFormImage(kLeaderArrowForms[i]), names.at(i), 0, ArrowItem::Form);
    arrowPopup_->insertSeparator(arrowPopup_->count());
    add({}, clvLocalizedString(QStringLiteral("Bigger")), 0, ArrowItem::Bigger);
    add({}, clvLocalizedString(QStringLiteral("Smaller")), 0, ArrowItem::Smaller);
    add({}, clvLocalizedString(QStringLiteral("Fatter")), 0, ArrowItem::Fatter);
    add({}, clvLocalizedString(QStringLiteral("Thinner")), 0, ArrowItem::Thinner);
}

// Gives -1 for a missing pop-up, a negative index or an item without a tag, such as a separator,
// so callers can compare the result without checking first.
int CLVTabPanel::popupItemTag(const QComboBox *popup, int index)
{
    const QVariant tag = popup && index >= 0 ? popup->itemData(index, kPopupTagRole) : QVariant();
    return tag.isValid() ? tag.toInt() : -1;
}

// Chooses the first item with the tag. If none has it, the pop-up keeps its present choice.
void CLVTabPanel::selectPopupTag(QComboBox *popup, int tag)
{
    for (int i = 0; i < popup->count(); ++i) {
        if (popupItemTag(popup, i) == tag) {
            popup->setCurrentIndex(i);
            return;
        }
    }
}

bool CLVTabPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Watches the palette's own window to keep the menu's check mark true however the window is
    // shown or closed. Events of other objects are left alone, and the base class gets all of them
    // in any case.
    if (windowHasLoaded() && watched == window()) {
        if (event->type() == QEvent::Show)
            markMenuItem(true);
        else if (event->type() == QEvent::Hide)
            markMenuItem(false);
    }
    return CLVGraphicPanel::eventFilter(watched, event);
}

// The main menu or its item may not exist, and then nothing is marked. The item is made checkable
// first, since a check mark does not show on an action that is not.
void CLVTabPanel::markMenuItem(bool shown)
{
    const MainMenu *menu = MainMenu::shared();
    if (QAction *item = menu ? menu->itemWithTag(kTabPanelMenuItemTag) : nullptr) {
        item->setCheckable(true);
        item->setChecked(shown);
    }
}

// --- synchronisation -------------------------------------------------------------------------------------------

std::set<Index> CLVTabPanel::selectedRows() const
{
    // A set returns the rows in ascending order. It is empty while there is no table or the table
    // has no model yet.
    std::set<Index> rows;
    if (!table_ || !table_->selectionModel())
        return rows;
    for (const QModelIndex &index : table_->selectionModel()->selectedRows())
        rows.insert(Index(index.row()));
    return rows;
}

// Shows the state without a leader, used when no stop is chosen and when the chosen one has none.
// The leader pop-up keeps its enabled state, so syncPanel can leave it usable for giving a stop
// its first leader.
void CLVTabPanel::clearLeaderControls()
{
    deactivateAllColorWells();
    leaderWell_->setColor(Color::gray(0));
    alternateWell_->setColor(Color::gray(0.5));
    leaderPopup_->setCurrentIndex(noneLeaderIndex_);
    selectPopupTag(arrowPopup_, kTabArrowNoneTag);
    arrowPopup_->setEnabled(false);
    for (QWidget *control : std::initializer_list<QWidget *>{shiftSlider_, shiftField_, weightSlider_, weightField_,
                                                              leaderWell_, alternateWell_, colorFromText_, useAlternate_})
        control->setEnabled(false);
    shiftField_->setText(QStringLiteral("--"));
    weightField_->setText(QStringLiteral("--"));
    // The result is ignored on purpose: taking the edit here keeps the dashes just written from
    // counting as a typed value when editing finishes.
    takeLineEditEdit(shiftField_);
    takeLineEditEdit(weightField_);
}

// Shows one leader and does not change it. The pop-ups, sliders, fields and wells are set from it,
// and which of them are enabled depends on its type and on where its colour comes from.
void CLVTabPanel::syncLeaderControls(const CLVTabLeader &leader)
{
    bool named = false;
    if (const std::shared_ptr<const CLVDashPattern> &pattern = leader.dashPatternLeader()) {
        const int at = leaderPopup_->findText(pattern->nameDash());
        // A pattern may share its name with None or a basic type, so the tag has to confirm that
        // the found item is a pattern. If not, or if the pattern is not in the menu, the leader's
        // type is selected instead.
        if (at >= 0 && popupItemTag(leaderPopup_, at) == kTabLeaderNamedDashTag) {
            leaderPopup_->setCurrentIndex(at);
            named = true;
        }
    }
    if (!named)
        selectPopupTag(leaderPopup_, leader.typeLeader());
    const NumberFormatter &percent = panelTargetPercentFormatter();
    // Sliders work in per cent while the leader stores fractions: a shift of 0.25 stands at 25 on
    // a scale from -20 to 100. The fields below get the plain fraction, which the percent
    // formatter turns into text.
    shiftSlider_->setDoubleRange(-20, 100);
    shiftSlider_->setDoubleValue(leader.shiftLeader() * 100);
    weightSlider_->setDoubleRange(2, 100);
    weightSlider_->setDoubleValue(leader.weightLeader() * 100);
    shiftField_->setText(formattedNumberString(percent, leader.shiftLeader()));
    weightField_->setText(formattedNumberString(percent, leader.weightLeader()));
    takeLineEditEdit(shiftField_);
    takeLineEditEdit(weightField_);
    const QString inactive = clvLocalizedString(QStringLiteral("Inactive"));
    if (leader.colorFromTextLeader()) {
        // With the colour taken from the text, neither well may stay active, as a picked colour
        // would have no use. The black and mid grey set below are mere placeholders; the leader's
        // own colours are not touched.
        deactivateAllColorWells();
        leaderWell_->setColor(Color::gray(0));
        leaderWell_->setToolTip(clvLocalizedString(QStringLiteral("Text Color")));
        alternateWell_->setColor(Color::gray(0.5));
        alternateWell_->setToolTip(inactive);
        colorFromText_->setChecked(true);
        useAlternate_->setChecked(false);
        useAlternate_->setEnabled(false);
        leaderWell_->setEnabled(false);
        alternateWell_->setEnabled(false);
    } else {
        if (leader.colorLeader()) {
            leaderWell_->setColor(leader.colorLeader());
            leaderWell_->setToolTip(colorWellDescription(*leader.colorLeader()));
        }
        colorFromText_->setChecked(false);
        useAlternate_->setEnabled(true);
        leaderWell_->setEnabled(true);
        if (leader.useAlternateColorLeader()) {
            useAlternate_->setChecked(true);
            alternateWell_->setEnabled(true);
            if (leader.alternateColorLeader()) {
                alternateWell_->setColor(leader.alternateColorLeader());
                alternateWell_->setToolTip(colorWellDescription(*leader.alternateColorLeader()));
            }
        } else {
            useAlternate_->setChecked(false);
            // Just the alternate well is let go here. The main well may stay active, so a user
            // picking a colour does not lose it at the next sync.
            alternateWell_->deactivate();
            alternateWell_->setEnabled(false);
            alternateWell_->setColor(Color::gray(0.5));
            alternateWell_->setToolTip(inactive);
        }
    }
    // A dotted leader takes no arrowheads in this palette, so the pop-up shows None and is
    // disabled, whatever arrow the leader holds.
    if (leader.typeLeader() == kTabLeaderDots) {
        selectPopupTag(arrowPopup_, kTabArrowNoneTag);
        arrowPopup_->setEnabled(false);
    } else {
        const std::shared_ptr<const CLVArrow> &arrow = leader.arrowLeader();
        // A missing arrow counts as no head at either end. Heads at both ends select Both, a head
        // at the front alone selects Start, and one at the back alone selects End.
        const bool front = arrow && arrow->arrowAtFrontEnd();
        const bool back = arrow && arrow->arrowAtBackEnd();
        selectPopupTag(arrowPopup_, front && back ? kTabArrowBothTag
                                    : front       ? kTabArrowStartTag
                                    : back        ? kTabArrowEndTag
                                                  : kTabArrowNoneTag);
        arrowPopup_->setEnabled(true);
    }
    // Undoes the disabling done by clearLeaderControls. The wells and the alternate colour box are
    // left out, because the colour branches above have already decided their state.
    for (QWidget *control : std::initializer_list<QWidget *>{shiftSlider_, shiftField_, weightSlider_, weightField_, colorFromText_})
        control->setEnabled(true);
}

// Brings the controls into line with the lead text, or with the shared default when no text gives
// tabs. It reads the target, fills the table, restores the row selection, and then shows the first
// selected stop and its leader.
void CLVTabPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    // Held until the last line so that slider movements made here are not taken for the user's. A
    // return added in between would have to release it, or the sliders would stay without effect.
    setHoldoffSync(true);
    // Comes before any number is turned into text, so the fields follow the units in force now.
    fineScale().syncFormatters();
    const std::shared_ptr<CLVTextArea> lead = leadTextArea();
    std::optional<CLVTabs> leadTabs = lead ? lead->graphicTabs() : std::nullopt;
    const bool onScreen = lead ? lead->tabsOnScreen() : textFormAppSettingsFor(*this).tabsOnScreen();
    // A text area hands out a copy of its record each time: the rows chosen in the table stay
    // while the palette shows the same text with as many stops.
    if (leadTabs) {
        const std::optional<std::vector<CLVTabStop>> &stops = leadTabs->stopsTab();
        const std::size_t count = stops ? stops->size() : 0;
        // The remembered rows apply to the same text object with an unchanged number of stops. If
        // the former text is gone, the weak pointer gives null, which cannot equal the lead text,
        // and the old rows are dropped.
        if (lead.get() == selectionOwner_.lock().get() && count == selectionStopCount_)
            leadTabs->setSelectedTabIndices(ownerSelection_);
    }
    panelTarget_ = leadTabs ? *leadTabs : userDefaultTabs();
    tabsOnScreen_->setChecked(onScreen);
    const NumberFormatter &formatter = panelTargetFormatter();
    defaultLength_->setText(formattedNumberString(formatter, scaleToTargetUnits(panelTarget_.defaultLengthTab())));
    takeLineEditEdit(defaultLength_);

    QStringList texts;
    const std::optional<std::vector<CLVTabStop>> &stops = panelTarget_.stopsTab();
    // The table takes two strings per stop: its position and its distance from the stop before.
    // Starting at 0 makes the first distance equal the first position. Stops at 36, 90 and 108
    // points give 36 and 36, 90 and 54, 108 and 18.
    double previous = 0;
    if (stops) {
        for (const CLVTabStop &stop : *stops) {
            texts.push_back(formattedNumberString(formatter, scaleToTargetUnits(stop.positionTabStop())));
            texts.push_back(formattedNumberString(formatter, scaleToTargetUnits(stop.positionTabStop() - previous)));
            previous = stop.positionTabStop();
        }
    }
    // The table must have its new rows before the selection is restored, since the indices
    // selected below come from this data source.
    dataSource_->setTabsTable(texts);
    const std::size_t count = stops ? stops->size() : 0;
    std::optional<Index> first;
    if (QItemSelectionModel *selection = table_->selectionModel()) {
        selection->clearSelection();
        if (const std::optional<std::set<Index>> &selected = panelTarget_.selectedTabIndices()) {
            for (Index row : *selected) {
                // Remembered rows can lie beyond the present stops and are skipped. With three
                // stops and rows 1 and 4 remembered, row 1 is selected and 4 is ignored.
                if (row < 0 || std::size_t(row) >= count)
                    continue;
                selection->select(dataSource_->index(int(row), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                // The set is in ascending order, so this is the lowest valid row. Its stop is the
                // one the controls show when several are selected.
                if (!first)
                    first = row;
            }
        }
    }

    // Without a chosen stop nothing can be removed, aligned or given a leader, so those controls
    // are disabled along with the leader settings.
    if (!first) {
        removeButton_->setEnabled(false);
        typePopup_->setEnabled(false);
        leaderPopup_->setEnabled(false);
        clearLeaderControls();
    } else {
        // A first row is found only below count, which is zero when there is no list, so the list
        // exists and holds this row.
        const CLVTabStop &stop = (*stops)[std::size_t(*first)];
        typePopup_->setCurrentText(CLVTabStop::typeTabStopName(stop.typeTabStop(), true));
        // The last remaining stop cannot be removed with the button.
        removeButton_->setEnabled(count > 1);
        typePopup_->setEnabled(true);
        leaderPopup_->setEnabled(true);
        if (stop.hasLeaderOn()) {
            syncLeaderControls(*stop.leaderTabStop());
        } else {
            clearLeaderControls();
        }
    }
    setHoldoffSync(false);
}

// --- colour wells --------------------------------------------------------------------------------------------

CLVColorWell *CLVTabPanel::activeColorWell() const
{
    // The wells do not exist before the window is loaded. If both should be active, the leader's
    // well is the one reported.
    if (!windowHasLoaded())
        return nullptr;
    if (leaderWell_->isActive())
        return leaderWell_;
    return alternateWell_->isActive() ? alternateWell_ : nullptr;
}

// Tests both wells because they may not have been made yet.
void CLVTabPanel::deactivateAllColorWells()
{
    if (leaderWell_)
        leaderWell_->deactivate();
    if (alternateWell_)
        alternateWell_->deactivate();
}

void CLVTabPanel::tabsHelpAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kTabPanelHelpPage));
}

} // namespace velloran
