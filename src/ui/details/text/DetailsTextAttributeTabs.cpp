/*
 * Builds the font, style and shadow tabs of a text details page, plus a box for expansion and
 * obliqueness, for either the text kind or the label text kind. Edits leave the controls through
 * handlers that call free action functions with the drawer; values come back through loadTab,
 * which picks a loader by the tab's object name. While a loader runs, loading_ is raised so that
 * signals caused by setting controls are not sent out as edits. The shadow controls also act as
 * storage: shadowState() rebuilds a shadow from what they show. From the first style load that
 * finds a platform window, the colour wells follow that window's active state.
 */
#include "ui/details/text/DetailsTextAttributeTabs.h"

#include "attributes/CLVShadow.h"
#include "attributes/ColorText.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "text/area/CLVTextArea.h"
#include "text/fonts/FontMenuTitles.h"
#include "ui/context/MainMenuItems.h"
#include "ui/context/WindowContext.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsMoreDetails.h"
#include "ui/details/text/DetailsTextAttributeActions.h"
#include "ui/details/text/DetailsTextDetails.h"
#include "ui/details/text/DetailsTextPageTab.h"
#include "ui/frame/CLVWindowView.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/text/FontStyleMenus.h"
#include "ui/text/SharedFontFamilyMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QDial>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPalette>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace velloran {

namespace {

// Multiply radians by this to get degrees, divide degrees by it to get radians; both directions
// are used below.
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

// The family pop-up takes the shared family menu just before it opens, its family reselected.
class FamilyPopUp final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The menu has to be in place before the base class handles the press, because with
        // InstantPopup that handling is what opens it.
        SharedFontFamilyMenu::shared().setFontFamilyMenuOfPopUp(*this);
        QToolButton::mousePressEvent(event);
    }
};

// The button starts without a menu; the caller fills it or leaves that to a later load. The parent
// widget owns the button.
QToolButton *makePopUp(QWidget *parent, const QString &name)
{
    auto *popUp = new QToolButton(parent);
    popUp->setObjectName(name);
    popUp->setPopupMode(QToolButton::InstantPopup);
    popUp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return popUp;
}

// Read-only fields skip the undo key handling, since they hold no typed edits to undo.
QLineEdit *makeField(QWidget *parent, const QString &name, bool editable = true)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(!editable);
    // Edit > Undo and Redo reach the drawing's steps while the field has none of its own.
    if (editable)
        passUndoKeysThrough(*field);
    return field;
}

// The range is set here so that the slider is usable before the first load; the loaders set the
// same limits again before they set a value.
CLVDoubleSlider *makeSlider(QWidget *parent, const QString &name, double minimum, double maximum)
{
    auto *slider = new CLVDoubleSlider(parent);
    slider->setObjectName(name);
    slider->setOrientation(Qt::Horizontal);
    slider->setDoubleRange(minimum, maximum);
    return slider;
}

CLVColorWell *makeWell(QWidget *parent, const QString &name)
{
    auto *well = new CLVColorWell(parent);
    well->setObjectName(name);
    return well;
}

QSpinBox *makeStepper(QWidget *parent, const QString &name)
{
    auto *stepper = new QSpinBox(parent);
    stepper->setObjectName(name);
    stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return stepper;
}

// A typed edit (Return or leaving the field) sends the field's value; text the page wrote does not.
void onTypedValue(QLineEdit *field, std::function<void(double)> handler)
{
    // The field is also the connection's context, so the handler goes away with it. The handler
    // runs only when takeLineEditEdit reports an edit, which keeps a mere loss of focus from
    // sending the value again.
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, handler = std::move(handler)] {
        if (takeLineEditEdit(field))
            handler(doubleValueOfLineEdit(field));
    });
}

// The order matters: the text is set first, then takeLineEditEdit is called for its effect alone,
// so that the new text does not count as a typed edit when the field is left. Code here that
// writes a field goes through this function or makes the same second call.
void showText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    takeLineEditEdit(field);
}

// A field and its slider on one row, both sending the value to the action; with `decimals` the
// slider writes its value into the field first (else the action shows it).
struct FieldSlider {
    // The field and slider belong to the parent widget given to makeFieldSlider.
    QLineEdit *field;
    CLVDoubleSlider *slider;
    // Made without a parent, so the caller has to add it to a layout; the forms below take it in
    // with addRow.
    QHBoxLayout *row;
};

// The action is copied into two handlers, one for typed values and one for slider moves. A typed
// value does not move the slider here.
FieldSlider makeFieldSlider(QWidget *parent, const QString &fieldName, const QString &sliderName, double minimum,
                            double maximum, const std::function<void(double)> &action, std::optional<int> decimals)
{
    FieldSlider made{makeField(parent, fieldName), makeSlider(parent, sliderName, minimum, maximum), new QHBoxLayout};
    onTypedValue(made.field, action);
    // The field shows a rounded value while the action gets the exact one: with two decimals a
    // slider value of 1.234 shows as 1.23 and is sent as 1.234. Capturing the field by pointer
    // works because it shares its parent with the slider.
    made.slider->setMoveHandler([field = made.field, action, decimals](double value) {
        if (decimals)
            showText(field, QLocale().toString(value, 'f', *decimals));
        action(value);
    });
    made.row->addWidget(made.field);
    made.row->addWidget(made.slider);
    return made;
}

// One decimal when the value is more than 0.01 from a whole number, else none; the locale's
// decimal separator.
QString controlNumberText(double value)
{
    // For example, 2.41 is 0.41 from 2 and gives one decimal, 2.4, while 3.995 is 0.005 from 4 and
    // shows as 4.
    const bool whole = std::abs(value - std::round(value)) <= 0.01;
    return QLocale().toString(value, 'f', whole ? 0 : 1);
}

// Whole degrees only, so 314.7 shows as 315.
QString degreesText(double degrees)
{
    return QLocale().toString(degrees, 'f', 0);
}

// The dial holds 90 degrees less the angle, wrapped into [0, 360).
int dialValueOfAngle(double radians)
{
    // An angle of 315 degrees gives 90 - 315 = -225, which wraps to 135. Rounding comes after the
    // wrap, so a difference of 359.6 becomes 360 here and has to be folded back to 0 on the next
    // line.
    const int dial = int(std::lround(angleDifference(std::numbers::pi / 2, radians) * kDegreesPerRadian));
    return dial >= 360 ? dial - 360 : dial;
}

// Without a colour the well keeps the colour and tool tip it already had; it is not cleared.
void setWellColor(CLVColorWell *well, const std::optional<Color> &color)
{
    if (!color)
        return;
    well->setColor(color);
    well->setToolTip(colorDescription(color));
}

// Describes the colour the well holds now, for cases where it was not set through setWellColor. A
// well without a colour keeps its tool tip.
void refreshWellToolTip(CLVColorWell *well)
{
    if (well->color())
        well->setToolTip(colorDescription(well->color()));
}

} // namespace

// Serves two purposes: its values fill the shadow controls when the text has no shadow, and
// shadowState() starts from a copy of it, so the on state and the method, which have no value read
// back from a control, come from here. Each call makes a new object.
std::shared_ptr<const CLVShadow> defaultTextShadow()
{
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Bitmap);
    shadow->setShadowColor(Color::srgb(0.2, 0.2, 0.2, 0.4));
    shadow->setShadowDrop(4);
    shadow->setShadowAngleDegrees(315);
    shadow->setShadowBlurRadius(2.41);
    return shadow;
}

DetailsTextAttributeTabs::DetailsTextAttributeTabs(CLVGDetailsDrawer &drawer, DetailsTextPageKind kind)
    : drawer_(drawer)
    , kind_(kind)
{
    // The font tab has to exist before the expansion box is built, because the label text kind
    // puts the box into the font tab's form.
    buildFontTab();
    buildExpandOblique();
    buildStyleTab();
    buildShadowTab();
}

DetailsTextAttributeTabs::~DetailsTextAttributeTabs()
{
    // The connection's handler captures this object, while its context, the font tab, may by now
    // belong to a page that outlives it, so it is cut first.
    stopObservingWindowKeyState();
    // Tabs never added to a page are still ours.
    // Deleting one may delete another (the label text's font tab holds its expansion box): each
    // pointer is read only when its turn comes.
    for (QPointer<QWidget> *tab : {&fontTab_, &styleTab_, &shadowTab_, &expandOblique_}) {
        // A QPointer turns null when its widget is deleted, so a tab already destroyed by its
        // page, or the box that went with the font tab, is passed over. A widget with a parent is
        // left to that parent.
        if (*tab && !(*tab)->parent())
            delete tab->data();
    }
}

// Keeps the object names of the two kinds apart: name("KernSlider") gives textKernSlider on the
// text page and lbTxtKernSlider on the label text page.
QString DetailsTextAttributeTabs::name(const char *suffix) const
{
    return QString::fromLatin1(kind_ == DetailsTextPageKind::Text ? "text" : "lbTxt") + QString::fromLatin1(suffix);
}

namespace {

// One of the set's tabs as an inner tab of a text page.
class AttributePageTab final : public DetailsTextPageTab {
public:
    // Stores a reference, a widget pointer and a title pointer without owning what they point to:
    // the set of tabs must outlive the adapter, and the title has to be a string that stays in
    // memory, such as the literals passed by makePageTabs.
    AttributePageTab(DetailsTextAttributeTabs &tabs, QWidget *widget, const char *title)
        : tabs_(tabs)
        , widget_(widget)
        , title_(title)
    {
    }
    [[nodiscard]] QString tabIdentifier() const override { return widget_->objectName(); }
    // The stored title is the lookup key; it is translated each time the title is asked for.
    [[nodiscard]] QString tabTitle() const override { return clvLocalizedString(QString::fromLatin1(title_)); }
    [[nodiscard]] QWidget *tabWidget() override { return widget_; }
    // Goes back to the set of tabs with the widget's object name, the same identifier that ownsTab
    // compares, so one loadTab serves the three adapters.
    void loadTextTab(CLVTextArea &text, const DetailsPageLoad &) override { tabs_.loadTab(widget_->objectName(), text); }

private:
    DetailsTextAttributeTabs &tabs_;
    QWidget *widget_;
    const char *title_;
};

} // namespace

// Hands out the adapters once. A later call returns an empty vector, so the same widgets cannot be
// added to a second page through this method.
std::vector<std::unique_ptr<DetailsTextPageTab>> DetailsTextAttributeTabs::makePageTabs()
{
    std::vector<std::unique_ptr<DetailsTextPageTab>> made;
    if (tabsAdded_)
        return made;
    tabsAdded_ = true;
    made.push_back(std::make_unique<AttributePageTab>(*this, fontTab_, "Font"));
    made.push_back(std::make_unique<AttributePageTab>(*this, styleTab_, "Style"));
    made.push_back(std::make_unique<AttributePageTab>(*this, shadowTab_, "Shadow"));
    return made;
}

void addTextAttributeTabs(DetailsTextAttributeTabs &tabs, TextDetailsPage &page)
{
    // Counting starts at 1 so that the tab already at index 0 stays in front; Font, Style and
    // Shadow then land at 1, 2 and 3.
    int index = 1;
    for (std::unique_ptr<DetailsTextPageTab> &tab : tabs.makePageTabs())
        page.insertTextPageTab(index++, std::move(tab));
    QTabWidget *tabView = page.textFontTabView();
    // The size tab is looked up by object name inside the page's tab view. If the view, the tab or
    // a form layout on it is absent, the box is not added, and while it has no parent the
    // destructor deletes it.
    QWidget *size = tabView ? tabView->findChild<QWidget *>(QString::fromLatin1(kSizeTextTabIdentifier)) : nullptr;
    if (auto *form = size ? qobject_cast<QFormLayout *>(size->layout()) : nullptr)
        form->addRow(tabs.expandObliqueBox());
}

// A tab pointer is null once its widget has been destroyed, so each one is tested before its name
// is read.
bool DetailsTextAttributeTabs::ownsTab(const QString &identifier) const
{
    return (fontTab_ && identifier == fontTab_->objectName()) || (styleTab_ && identifier == styleTab_->objectName())
           || (shadowTab_ && identifier == shadowTab_->objectName());
}

// --- building ------------------------------------------------------------------------------------------

void DetailsTextAttributeTabs::buildFontTab()
{
    const bool text = kind_ == DetailsTextPageKind::Text;
    auto *tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(text ? kFontTextTabId : kFontLabelTextTabId));
    fontTab_ = tab;
    auto *form = new QFormLayout(tab);

    // Set up by hand because makePopUp creates a plain QToolButton, and this one needs the press
    // handling that fetches the shared menu.
    familyPopUp_ = new FamilyPopUp(tab);
    familyPopUp_->setObjectName(name("FontFamilyPopupButton"));
    familyPopUp_->setPopupMode(QToolButton::InstantPopup);
    familyPopUp_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The item's text is the family name that is sent, so the menu's titles are data here as well
    // as labels.
    QObject::connect(familyPopUp_, &QToolButton::triggered, tab, [this](QAction *item) {
        if (item && !loading_)
            textFontFamilyPopupAction(drawer_, item->text());
    });
    form->addRow(clvLocalizedString(QStringLiteral("Family")), familyPopUp_);

    auto *sizeRow = new QHBoxLayout;
    sizePopUp_ = makePopUp(tab, name("PointSizePopupButton"));
    QObject::connect(sizePopUp_, &QToolButton::triggered, tab, [this](QAction *item) {
        if (item && !loading_)
            textPointSizePopupAction(drawer_, item->text());
    });
    sizeStepper_ = makeStepper(tab, name("PointSizeStepper"));
    // QSpinBox emits valueChanged for setValue and for range changes that clamp the value, not
    // just for clicks, so without the loading_ test each load could apply a point size to the
    // text.
    QObject::connect(sizeStepper_, &QSpinBox::valueChanged, tab, [this](int value) {
        if (!loading_)
            textPointSizeStepperAction(drawer_, value);
    });
    actionPopUp_ = makePopUp(tab, name("FontActionMenuPopupButton"));
    // The items report both an action name and a tag; fontActionChosen needs the two of them to
    // choose what to do.
    buildTextFontActionMenu(*actionPopUp_, [this](const QString &action, int tag) { fontActionChosen(action, tag); });
    sizeRow->addWidget(sizePopUp_);
    sizeRow->addWidget(sizeStepper_);
    sizeRow->addWidget(actionPopUp_);
    form->addRow(clvLocalizedString(QStringLiteral("Size")), sizeRow);

    const FieldSlider kern = makeFieldSlider(tab, name("KernTextField"), name("KernSlider"), kTextKernMinimum,
                                             kTextKernMaximum, [this](double value) { textKernAction(drawer_, value); }, 2);
    kernField_ = kern.field;
    kernSlider_ = kern.slider;
    form->addRow(clvLocalizedString(QStringLiteral("Kern")), kern.row);

    // The range and padding controls exist on the text page only. Loader code that touches them
    // has to check the page kind first, as loadFontDetails does.
    if (text) {
        numberCharacters_ = makeField(tab, QStringLiteral("textNumberCharactersTextField"), false);
        totalRanges_ = makeField(tab, QStringLiteral("textTotalNumberOfRangesTextField"), false);
        auto *rangeRow = new QHBoxLayout;
        rangeRow->addWidget(numberCharacters_);
        rangeRow->addWidget(totalRanges_);
        rangeStepper_ = makeStepper(tab, QStringLiteral("textRangeStepper"));
        // The number sent is the stepper's own position, which loadFontDetails sets to the
        // inspected range's index plus one.
        QObject::connect(rangeStepper_, &QSpinBox::valueChanged, tab, [this](int value) {
            if (!loading_)
                textRangeStepperAction(drawer_, value);
        });
        rangeRow->addWidget(rangeStepper_);
        form->addRow(clvLocalizedString(QStringLiteral("Range")), rangeRow);
        rangeStart_ = makeField(tab, QStringLiteral("textRangeStartTextField"), false);
        rangeEnd_ = makeField(tab, QStringLiteral("textRangeEndTextField"), false);
        auto *endsRow = new QHBoxLayout;
        endsRow->addWidget(rangeStart_);
        endsRow->addWidget(rangeEnd_);
        form->addRow(clvLocalizedString(QStringLiteral("Start, End")), endsRow);
        padding_ = makeField(tab, QStringLiteral("textPaddingTextField"));
        onTypedValue(padding_, [this](double padding) { textPaddingAction(drawer_, padding); });
        form->addRow(clvLocalizedString(QStringLiteral("Padding")), padding_);
    }
}

// For the text kind the box is left without a parent here; addTextAttributeTabs later places it on
// the size tab. Until then the destructor is responsible for it.
void DetailsTextAttributeTabs::buildExpandOblique()
{
    auto *box = new QWidget;
    box->setObjectName(name("ExpandObliqueBox"));
    expandOblique_ = box;
    auto *form = new QFormLayout(box);
    // The box sits as a row inside another form, so margins of its own would push its rows out of
    // line with that form.
    form->setContentsMargins(0, 0, 0, 0);
    const FieldSlider expand = makeFieldSlider(box, name("ExpandTextField"), name("ExpandSlider"), kTextExpandMinimum,
                                               kTextExpandMaximum, [this](double value) { textExpandAction(drawer_, value); }, 2);
    expandField_ = expand.field;
    expandSlider_ = expand.slider;
    form->addRow(clvLocalizedString(QStringLiteral("Expansion")), expand.row);
    const FieldSlider oblique = makeFieldSlider(box, name("ObliqueTextField"), name("ObliqueSlider"), -kTextObliqueLimit,
                                                kTextObliqueLimit, [this](double value) { textObliqueAction(drawer_, value); }, 2);
    obliqueField_ = oblique.field;
    obliqueSlider_ = oblique.slider;
    form->addRow(clvLocalizedString(QStringLiteral("Obliqueness")), oblique.row);
    // The label text page shows them on its font tab.
    if (kind_ == DetailsTextPageKind::LabelText)
        static_cast<QFormLayout *>(fontTab_->layout())->addRow(box);
}

void DetailsTextAttributeTabs::buildStyleTab()
{
    const bool text = kind_ == DetailsTextPageKind::Text;
    auto *tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(text ? kStyleTextTabId : kStyleLabelTextTabId));
    styleTab_ = tab;
    auto *form = new QFormLayout(tab);

    bodyBorderStyle_ = makePopUp(tab, name("BodyBorderStylePopUp"));
    buildBodyBorderStylePopup(*bodyBorderStyle_);
    QObject::connect(bodyBorderStyle_, &QToolButton::triggered, tab, [this](QAction *item) {
        if (!item || loading_)
            return;
        const QString title = item->text();
        // The chosen style is found by comparing the item's title with the title of each style, so
        // the menu and textBodyStyleTitle have to use the same wording. An item that matches none
        // of the three changes nothing.
        for (const TextBodyStyle style : {TextBodyStyle::Normal, TextBodyStyle::Outline, TextBodyStyle::Stroke}) {
            if (title == textBodyStyleTitle(style)) {
                // The selection is recorded before the action runs, so bodyBorderStyleTitle()
                // already answers with the new style during the action and any load it causes.
                selectPopUpItem(*bodyBorderStyle_, item);
                textBodyBorderStyleAction(drawer_, style);
                return;
            }
        }
    });
    bodyWell_ = makeWell(tab, name("BodyColorWell"));
    bodyWell_->setPickHandler([this](const Color &color) { textBodyColorAction(drawer_, color); });
    auto *bodyRow = new QHBoxLayout;
    bodyRow->addWidget(bodyBorderStyle_);
    bodyRow->addWidget(bodyWell_);
    form->addRow(clvLocalizedString(QStringLiteral("Body")), bodyRow);

    // The action also gets this object, unlike the kern and expansion actions, which get the
    // drawer and the value alone.
    const FieldSlider stroke =
        makeFieldSlider(tab, name("StrokeWidthTextField"), name("StrokeWidthSlider"), kTextStrokeWidthMinimum,
                        kTextStrokeWidthMaximum, [this](double width) { textStrokeWidthAction(drawer_, *this, width); }, 1);
    strokeWidthField_ = stroke.field;
    strokeWidthSlider_ = stroke.slider;
    borderWell_ = makeWell(tab, name("BorderColorWell"));
    borderWell_->setPickHandler([this](const Color &color) { textBorderColorAction(drawer_, color); });
    // The border's colour well joins the row made by makeFieldSlider, so width and colour share
    // one line of the form.
    stroke.row->addWidget(borderWell_);
    form->addRow(clvLocalizedString(QStringLiteral("Border")), stroke.row);

    auto *underlineRow = new QHBoxLayout;
    // This pop-up and the strike one start without items: their menus are built from the main
    // menu, which buildLinePopUps looks up when the style tab is loaded.
    underlinePopUp_ = makePopUp(tab, name("UnderlinePopUpButton"));
    underlineWell_ = makeWell(tab, name("UnderlineColorWell"));
    underlineWell_->setPickHandler([this](const Color &color) { textUnderlineColorAction(drawer_, color); });
    underlineRow->addWidget(underlinePopUp_);
    underlineRow->addWidget(underlineWell_);
    form->addRow(clvLocalizedString(QStringLiteral("Underline")), underlineRow);

    auto *strikeRow = new QHBoxLayout;
    strikePopUp_ = makePopUp(tab, name("StrikePopUpButton"));
    strikeWell_ = makeWell(tab, name("StrikeColorWell"));
    strikeWell_->setPickHandler([this](const Color &color) { textStrikeColorAction(drawer_, color); });
    strikeRow->addWidget(strikePopUp_);
    strikeRow->addWidget(strikeWell_);
    form->addRow(clvLocalizedString(QStringLiteral("Strike")), strikeRow);
}

void DetailsTextAttributeTabs::buildShadowTab()
{
    const bool text = kind_ == DetailsTextPageKind::Text;
    auto *tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(text ? kShadowTextTabId : kShadowLabelTextTabId));
    shadowTab_ = tab;
    auto *form = new QFormLayout(tab);

    shadowCheckBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Shadow")), tab);
    shadowCheckBox_->setObjectName(name("ShadowCheckBox"));
    // The clicked signal is used because setChecked in loadShadow does not emit it, whereas
    // toggled would fire on a load.
    QObject::connect(shadowCheckBox_, &QCheckBox::clicked, tab, [this] {
        if (!loading_)
            textShadowCheckBoxAction(drawer_, *this);
    });
    shadowWell_ = makeWell(tab, name("ShadowColorWell"));
    // The picked colour is not passed on. The action gets this object instead, and shadowState()
    // reads the colour from the well together with the other shadow values.
    shadowWell_->setPickHandler([this](const Color &) { textShadowColorAction(drawer_, *this); });
    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(shadowCheckBox_);
    checkRow->addWidget(shadowWell_);
    form->addRow(checkRow);

    auto *angleRow = new QHBoxLayout;
    shadowAngleField_ = makeField(tab, name("ShadowAngleTextField"));
    // As with the colour, the typed number is dropped here; it stays in the angle field, where
    // shadowState() finds it.
    onTypedValue(shadowAngleField_, [this](double) { textShadowAngleAction(drawer_, *this); });
    shadowAngleDial_ = new QDial(tab);
    shadowAngleDial_->setObjectName(name("ShadowAngleSlider"));
    // With wrapping on, 0 and 360 are the same point of the dial, so it can be turned past the top
    // in either direction. dialValueOfAngle sets only 0 to 359.
    shadowAngleDial_->setRange(0, 360);
    shadowAngleDial_->setWrapping(true);
    QObject::connect(shadowAngleDial_, &QDial::valueChanged, tab, [this](int value) {
        // The value sent is on the dial's scale, not the shadow's: a dial value of 135 stands for
        // 90 - 135 = -45, that is 315 degrees.
        if (!loading_)
            textShadowAngleDialAction(drawer_, *this, value);
    });
    angleRow->addWidget(shadowAngleField_);
    angleRow->addWidget(shadowAngleDial_);
    form->addRow(clvLocalizedString(QStringLiteral("Angle")), angleRow);

    // The offset and blur actions show the value on both pages themselves.
    const FieldSlider offset =
        makeFieldSlider(tab, name("ShadowOffsetTextField"), name("ShadowOffsetSlider"), 0, kTextShadowOffsetMaximum,
                        [this](double value) { textShadowOffsetAction(drawer_, *this, value); }, std::nullopt);
    shadowOffsetField_ = offset.field;
    shadowOffsetSlider_ = offset.slider;
    form->addRow(clvLocalizedString(QStringLiteral("Offset")), offset.row);
    const FieldSlider blur =
        makeFieldSlider(tab, name("ShadowBlurTextField"), name("ShadowBlurSlider"), 0, kTextShadowBlurMaximum,
                        [this](double value) { textShadowBlurAction(drawer_, *this, value); }, std::nullopt);
    shadowBlurField_ = blur.field;
    shadowBlurSlider_ = blur.slider;
    form->addRow(clvLocalizedString(QStringLiteral("Blur")), blur.row);
}

// Runs at each style load until the pop-ups are filled. With no window context or main menu it
// returns without setting linePopUpsBuilt_, so the next load tries again.
void DetailsTextAttributeTabs::buildLinePopUps()
{
    if (linePopUpsBuilt_)
        return;
    const WindowContext *window = WindowContext::of(drawer_.controller());
    const MainMenuItems *mainMenu = window ? window->mainMenu() : nullptr;
    if (!mainMenu)
        return;
    // The action name is ignored: an underline or strike item is identified by its tag alone.
    const FontMenuTarget target = [this](const QString &, int tag) { lineStyleChosen(tag); };
    // It is not known beforehand which top-level menu holds the items, so each is tried in turn.
    // The test for an empty menu keeps a pop-up that was filled from one menu from being built
    // again from the next.
    for (QMenu *menu : mainMenu->topLevelMenus()) {
        if (!underlinePopUp_->menu() || underlinePopUp_->menu()->isEmpty())
            buildUnderlinePopup(*underlinePopUp_, menu, target);
        if (!strikePopUp_->menu() || strikePopUp_->menu()->isEmpty())
            buildStrikePopup(*strikePopUp_, menu, target);
    }
    linePopUpsBuilt_ = underlinePopUp_->menu() && !underlinePopUp_->menu()->isEmpty();
}

// The underline and strike items do what the main menu's items of the same tag do.
void DetailsTextAttributeTabs::lineStyleChosen(int tag)
{
    const WindowContext *window = WindowContext::of(drawer_.controller());
    MainMenuItems *mainMenu = window ? window->mainMenu() : nullptr;
    if (QAction *item = mainMenu ? mainMenu->itemWithTag(tag) : nullptr)
        mainMenu->sendItemAction(item);
}

// Acts on the text area that has the focus and does nothing without one. Copying and pasting a
// font are told apart by action name and return early; the other items are told apart by tag.
void DetailsTextAttributeTabs::fontActionChosen(const QString &action, int tag)
{
    CLVTextArea *text = focusTextArea(drawer_);
    if (!text)
        return;
    if (action == QLatin1String("copeeFontTextFontAction:")) {
        copeeFontTextFontAction(drawer_);
        return;
    }
    if (action == QLatin1String("pasteFontTextFontAction:")) {
        pasteFontTextFontAction(drawer_);
        return;
    }
    switch (tag) {
    case kFontMenuBoldTag: text->boldTextFontAction(); break;
    case kFontMenuItalicTag: text->italicTextFontAction(); break;
    case kFontMenuUnderlineTag: text->underlineTextFontAction(); break;
    case kFontMenuBiggerTag: text->biggerTextFontAction(); break;
    case kFontMenuSmallerTag: text->smallerTextFontAction(); break;
    case kFontMenuLoosenTag: text->loosenTextFontAction(); break;
    case kFontMenuTightenTag: text->tightenTextFontAction(); break;
    case kFontMenuKernOffTag: text->turnKerningOffWithUndo(); break;
    case kFontMenuKernDefaultTag: text->useStandardKerningWithUndo(); break;
    // An unknown tag leaves before the lines below, so the text is not reported as changed.
    default: return;
    }
    // loadFontDetails sets this mark once it has shown the range. After a font change the mark is
    // lowered first and the change announced second, so code that reacts to didChange sees the
    // range as not yet inspected.
    text->setRangeInspected(false);
    text->didChange();
}

// --- loading -------------------------------------------------------------------------------------------

bool DetailsTextAttributeTabs::loadTab(const QString &identifier, CLVTextArea &text)
{
    if (!ownsTab(identifier))
        return false;
    if (identifier == styleTab_->objectName()) {
        loadStyleDetails(text);
        return true;
    }
    if (identifier == fontTab_->objectName()) {
        // Starting from "not found" and length 0 gives a defined result if inspectingRange leaves
        // the range alone: kerning is then disabled and the start shows as 0.
        CLVRange range{kNotFound, 0};
        const std::shared_ptr<const TextRunAttributes> attributes = text.inspectingRange(&range);
        loadFontDetails(text, attributes, range);
        // Only the label text page has the expansion box on its font tab, so only there is it
        // loaded along with the font.
        if (kind_ == DetailsTextPageKind::LabelText)
            loadExpandOblique(text);
    } else {
        loadShadow(text);
    }
    deactivateColorWells();
    return true;
}

// Shows the font values of one inspected range. With null attributes the kern, size and range
// controls are disabled, the character count and range ends show 0, and the family and size menus
// are left as they were. Both ways out have to lower loading_, or later edits would be ignored.
void DetailsTextAttributeTabs::loadFontDetails(CLVTextArea &text, const std::shared_ptr<const TextRunAttributes> &attributes,
                                               CLVRange range)
{
    const bool textPage = kind_ == DetailsTextPageKind::Text;
    loading_ = true;
    if (!attributes) {
        kernSlider_->setEnabled(false);
        kernField_->setEnabled(false);
        sizeStepper_->setEnabled(false);
        if (textPage) {
            rangeStepper_->setEnabled(false);
            for (QLineEdit *field : {numberCharacters_, rangeStart_, rangeEnd_})
                showText(field, QStringLiteral("0"));
        }
        loading_ = false;
        return;
    }
    const double size = CLVTextArea::pointSizeWithAttributeDictionary(attributes.get());
    const double kern = CLVTextArea::kernValueWithAttributeDictionary(attributes.get());
    // The action menu is rebuilt with the attributes, so the handler given in buildFontTab has to
    // be passed again.
    buildTextFontFamilyMenu(*familyPopUp_, *sizePopUp_, *actionPopUp_, *attributes,
                            [this](const QString &action, int tag) { fontActionChosen(action, tag); });
    sizeStepper_->setEnabled(true);
    // A text kerns between characters: the label text's kerning needs two of them.
    const bool kerns = range.location != kNotFound && range.length >= (textPage ? 1 : 2);
    kernSlider_->setEnabled(kerns);
    kernField_->setEnabled(kerns);
    kernSlider_->setDoubleRange(kTextKernMinimum, kTextKernMaximum);
    kernSlider_->setDoubleValue(kern);
    showText(kernField_, QLocale().toString(kern, 'f', 2));
    if (textPage) {
        const Index ranges = text.nRangesCLVText();
        // The end shown is start plus length, one past the last character: location 5 with length
        // 3 shows 5 and 8.
        const Index location = range.location == kNotFound ? 0 : range.location;
        showText(numberCharacters_, QString::number(range.length));
        showText(totalRanges_, QStringLiteral("(%1)").arg(ranges));
        showText(rangeStart_, QString::number(location));
        showText(rangeEnd_, QString::number(location + range.length));
        rangeStepper_->setWrapping(false);
        // The limits are set before the value because QSpinBox clamps a value to its current
        // range. With 3 ranges the limits are 0 and 5 while the ranges themselves sit at 1 to 3,
        // so the arrows can step beyond the first and the last. The cap keeps the conversion to
        // int in range.
        rangeStepper_->setMinimum(0);
        rangeStepper_->setMaximum(int(std::min<Index>(ranges + 2, 1 << 30)));
        rangeStepper_->setEnabled(ranges >= 2);
        rangeStepper_->setValue(int(std::min<Index>(text.inspectingRangeIndex() + 1, 1 << 30)));
    }
    // The stepper works in whole points: 12.7 is cut to 12, and a size below 1, such as 0.5, is
    // raised to 1. The upper clamp also leaves room for the plus one below without overflowing an
    // int.
    const int points = int(std::clamp(std::trunc(size), 1.0, double(1 << 20)));
    sizeStepper_->setSingleStep(1);
    sizeStepper_->setWrapping(false);
    sizeStepper_->setMinimum(1);
    // The maximum is one above the present size, so at 12 points the up arrow can reach 13 and no
    // further; the next load moves the limit along.
    sizeStepper_->setMaximum(points + 1);
    sizeStepper_->setValue(points);
    text.setRangeInspected(true);
    if (textPage) {
        QLocale locale;
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        showText(padding_, locale.toString(text.lineFragmentPadding(), 'f', 2));
    }
    loading_ = false;
}

// Both values start at 0, which is what is shown if loadNumericAttribute does not write one. The
// null last argument means that mixed values in the text are not asked about here.
void DetailsTextAttributeTabs::loadExpandOblique(CLVTextArea &text)
{
    loading_ = true;
    double expansion = 0;
    double obliqueness = 0;
    text.loadNumericAttribute(&TextRunAttributes::expansion, &expansion, nullptr);
    text.loadNumericAttribute(&TextRunAttributes::obliqueness, &obliqueness, nullptr);
    expandSlider_->setDoubleRange(kTextExpandMinimum, kTextExpandMaximum);
    obliqueSlider_->setDoubleRange(-kTextObliqueLimit, kTextObliqueLimit);
    expandSlider_->setDoubleValue(expansion);
    obliqueSlider_->setDoubleValue(obliqueness);
    showText(expandField_, QLocale().toString(expansion, 'f', 2));
    showText(obliqueField_, QLocale().toString(obliqueness, 'f', 2));
    loading_ = false;
}

// Loads the border, body, underline and strike controls, and the shadow tab's controls through
// loadShadow. Text without characters only has controls disabled. The order inside matters: the
// line pop-ups are built before they are set, and the border style is set before its title is
// read.
void DetailsTextAttributeTabs::loadStyleDetails(CLVTextArea &text)
{
    loading_ = true;
    buildLinePopUps();
    const bool textPage = kind_ == DetailsTextPageKind::Text;
    if (!textPage)
        for (CLVColorWell *well : {bodyWell_, borderWell_, underlineWell_, strikeWell_})
            refreshWellToolTip(well);
    if (text.clvAttributedContents().text.isEmpty()) {
        for (QWidget *control : std::initializer_list<QWidget *>{bodyBorderStyle_, strokeWidthField_, strokeWidthSlider_,
                                                                  borderWell_, shadowAngleDial_, shadowWell_,
                                                                  shadowOffsetField_, shadowOffsetSlider_,
                                                                  shadowBlurField_, shadowBlurSlider_, strikeWell_})
            control->setEnabled(false);
    } else {
        double width = 0;
        bool multiple = false;
        text.loadNumericAttribute(&TextRunAttributes::strokeWidth, &width, &multiple);
        // The signed width goes to the pop-up function, while the slider further down gets its
        // magnitude, so a width of -3 puts the slider at 3.
        const bool normal = setBodyBorderStylePopup(*bodyBorderStyle_, strokeWidthField_, nullptr, width, multiple);
        // setBodyBorderStylePopup is handed the width field, so any edit mark on it is dropped
        // here, as showText does for other fields.
        takeLineEditEdit(strokeWidthField_);
        strokeWidthSlider_->setDoubleRange(kTextStrokeWidthMinimum, kTextStrokeWidthMaximum);
        strokeWidthSlider_->setDoubleValue(std::abs(width));
        for (QWidget *control : std::initializer_list<QWidget *>{strokeWidthField_, strokeWidthSlider_, borderWell_})
            control->setEnabled(!normal);
        // Null is allowed for: the underline and strike pop-ups are then set from 0.
        const std::shared_ptr<const TextRunAttributes> analyzed = text.analyzedAttributes();
        setWellColor(underlineWell_, text.textUnderlineColor());
        setWellColor(strikeWell_, text.textStrikeColor());
        setUnderlinePopup(*underlinePopUp_, analyzed ? analyzed->underline : 0);
        setStrikePopup(*strikePopUp_, analyzed ? analyzed->strike : 0);
        loadShadow(text);
        // loadShadow lowers loading_ when it finishes, so the flag has to be raised again or the
        // rest of this load could pass for edits.
        loading_ = true;
        for (QWidget *control : std::initializer_list<QWidget *>{bodyBorderStyle_, bodyWell_, strikeWell_, underlineWell_})
            control->setEnabled(true);
        // The title of the border style just set decides about the border and body wells. These
        // checks come last because they override the general enabling above, and a well whose
        // style does not use it keeps its old colour.
        const QString title = bodyBorderStyleTitle();
        const bool stroked = enableStrokeAttributesWithMenuSelection(title);
        if (stroked)
            setWellColor(borderWell_, text.textBorderColor());
        borderWell_->setEnabled(stroked);
        const bool bodied = enableBodyAttributesWithMenuSelection(title);
        if (bodied)
            setWellColor(bodyWell_, text.textBodyColor());
        bodyWell_->setEnabled(bodied);
    }
    if (textPage)
        for (CLVColorWell *well : {borderWell_, shadowWell_, strikeWell_, bodyWell_, underlineWell_})
            refreshWellToolTip(well);
    loading_ = false;
    // From the first load of the style tab on, the wells follow the drawing window's key state.
    const std::uint32_t flag = kind_ == DetailsTextPageKind::Text ? kDetailsTextWellsObserveKey : kDetailsLabelTextWellsObserveKey;
    if (!(drawer_.gDetailsOptions() & flag)) {
        QWidget *host = drawer_.backgroundView() ? drawer_.backgroundView()->window() : nullptr;
        observeWindowKeyState(host ? host->windowHandle() : nullptr);
        // A window not shown yet has no platform window: the next load tries again.
        if (observesWindowKeyState())
            drawer_.setGDetailsOptions(drawer_.gDetailsOptions() | flag);
    }
}

// Shows the text's shadow. Without one, the box is unchecked and the listed controls are disabled,
// yet they are still filled from defaultTextShadow(), so shadowState() has usable values to read
// if the shadow is switched on next.
void DetailsTextAttributeTabs::loadShadow(CLVTextArea &text)
{
    loading_ = true;
    const std::shared_ptr<const TextRunAttributes> analyzed = text.analyzedAttributes();
    std::shared_ptr<const CLVShadow> shadow = analyzed ? analyzed->shadow : nullptr;
    for (QLineEdit *field : {shadowOffsetField_, shadowAngleField_, shadowBlurField_})
        field->setAlignment(Qt::AlignCenter);
    shadowCheckBox_->setEnabled(true);
    const bool has = bool(shadow);
    for (QWidget *control : std::initializer_list<QWidget *>{shadowAngleDial_, shadowWell_, shadowOffsetField_,
                                                              shadowOffsetSlider_, shadowBlurField_, shadowBlurSlider_})
        control->setEnabled(has);
    shadowCheckBox_->setChecked(has);
    QPalette palette = shadowAngleField_->palette();
    // The angle field is not among the controls disabled above, so the colour of its text shows
    // whether there is a shadow.
    palette.setColor(QPalette::Text, has ? QColor(Qt::black) : QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    shadowAngleField_->setPalette(palette);
    if (!shadow)
        shadow = defaultTextShadow();
    // The angle is brought to its normal range in radians first, so the field and the dial are set
    // from the same value. The default of 315 degrees puts the dial at 135.
    const double radians = normalizeAngle(shadow->shadowAngleDegrees() / kDegreesPerRadian);
    showText(shadowAngleField_, degreesText(radians * kDegreesPerRadian));
    shadowAngleDial_->setValue(dialValueOfAngle(radians));
    setWellColor(shadowWell_, shadow->shadowColor());
    // Fields get a shortened number and sliders the full one: the default blur of 2.41 shows as
    // 2.4 while its slider is set to 2.41.
    showText(shadowOffsetField_, controlNumberText(shadow->shadowDrop()));
    shadowOffsetSlider_->setDoubleRange(0, kTextShadowOffsetMaximum);
    shadowOffsetSlider_->setDoubleValue(shadow->shadowDrop());
    showText(shadowBlurField_, controlNumberText(shadow->shadowBlurRadius()));
    shadowBlurSlider_->setDoubleRange(0, kTextShadowBlurMaximum);
    shadowBlurSlider_->setDoubleValue(shadow->shadowBlurRadius());
    loading_ = false;
}

// --- the shadow shown ----------------------------------------------------------------------------------

std::shared_ptr<const CLVShadow> DetailsTextAttributeTabs::shadowState() const
{
    auto shadow = std::make_shared<CLVMutableShadow>(*defaultTextShadow());
    // A well without a colour leaves the default shadow's colour in place.
    if (shadowWell_->color())
        shadow->setShadowColor(shadowWell_->color());
    refreshWellToolTip(shadowWell_);
    const double offset = doubleValueOfLineEdit(shadowOffsetField_);
    const double degrees = doubleValueOfLineEdit(shadowAngleField_);
    const double blur = doubleValueOfLineEdit(shadowBlurField_);
    // A negative length points the other way.
    shadow->setShadowDrop(std::isfinite(offset) ? std::abs(offset) : 0);
    // An offset of -4 at 315 degrees becomes a drop of 4 at 315 + 180 = 495, which wraps to 135
    // degrees.
    const double direction = std::isfinite(degrees) ? degrees + (offset < 0 ? 180 : 0) : 0;
    shadow->setShadowAngleDegrees(normalizeAngle(direction / kDegreesPerRadian) * kDegreesPerRadian);
    // Unlike the offset, a negative blur has no opposite to turn into and is raised to 0.
    shadow->setShadowBlurRadius(std::isfinite(blur) ? std::max(0.0, blur) : 0);
    return shadow;
}

// Writes the field only, with no action sent and the dial left where it is; the offset and blur
// versions leave their sliders in the same way.
void DetailsTextAttributeTabs::showShadowAngle(double degrees)
{
    showText(shadowAngleField_, degreesText(degrees));
}

void DetailsTextAttributeTabs::showShadowOffset(double offset)
{
    showText(shadowOffsetField_, controlNumberText(offset));
}

void DetailsTextAttributeTabs::showShadowBlur(double blur)
{
    showText(shadowBlurField_, controlNumberText(blur));
}

// Falls back to the button's own text when no item is selected, so the style load still has a
// title to test.
QString DetailsTextAttributeTabs::bodyBorderStyleTitle() const
{
    const QAction *selected = selectedPopUpItem(*bodyBorderStyle_);
    return selected ? selected->text() : bodyBorderStyle_->text();
}

// --- colour wells ----------------------------------------------------------------------------------------

std::array<CLVColorWell *, 5> DetailsTextAttributeTabs::colorWells() const
{
    return {bodyWell_, borderWell_, underlineWell_, strikeWell_, shadowWell_};
}

// Returns the first active well in the order of colorWells(), or null when none is active.
CLVColorWell *DetailsTextAttributeTabs::activeColorWell() const
{
    for (CLVColorWell *well : colorWells()) {
        if (well->isActive())
            return well;
    }
    return nullptr;
}

void DetailsTextAttributeTabs::deactivateColorWells()
{
    for (CLVColorWell *well : colorWells()) {
        if (well->isActive())
            well->deactivate();
    }
}

// Replaces any earlier connection, so at most one window is followed; a null window just ends the
// observing. The wells are told of the next change, not of the state at the time of the call.
void DetailsTextAttributeTabs::observeWindowKeyState(QWindow *window)
{
    stopObservingWindowKeyState();
    if (!window)
        return;
    // The connection ends with the window or the font tab, whichever goes first, and the captured
    // window is the sender itself, so it exists whenever the handler runs.
    keyStateConnection_ = QObject::connect(window, &QWindow::activeChanged, fontTab_, [this, window] {
        for (CLVColorWell *well : colorWells())
            window->isActive() ? well->hostPanelBecameKey() : well->hostPanelResignedKey();
    });
}

void DetailsTextAttributeTabs::stopObservingWindowKeyState()
{
    if (keyStateConnection_)
        QObject::disconnect(keyStateConnection_);
    // Clearing the handle makes a repeated call do nothing, which matters because both
    // observeWindowKeyState and the destructor call this without checking.
    keyStateConnection_ = {};
}

} // namespace velloran
