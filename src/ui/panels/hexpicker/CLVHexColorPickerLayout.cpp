// The page's controls and the rules by which it places them: the colour face with the colour view
// and the code fields around it, and the settings face in the same place. The controls keep
// their own sizes; the rules only move them, and hide what does not fit by moving it out of
// sight.
#include "ui/panels/hexpicker/CLVHexColorPicker.h"

#include "ui/panels/hexpicker/CLVHexColorsView.h"
#include "ui/panels/hexpicker/CLVHexSettingsView.h"
#include "ui/panels/hexpicker/HexColorPanelHost.h"
#include "ui/panels/hexpicker/HexNamePopUp.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace velloran {

namespace {

// Creates the page's controls once and places them by arithmetic instead of a page-wide Qt layout.
// buildControls has to run before buildSettingsControls, whose controls are children of
// hexSettingsView_. A resize goes through viewSizeChanged, which gives both faces one frame, has
// fixSettingsView place the settings rows and then arranges the code fields around that frame.
// settingsFaceShown_ tells which face is up: toggleSettingsView flips it, and the readout follows
// it. Positions and visibility are worked out afresh on a pass, so what was hidden on a small page
// returns when there is room.
constexpr int kHexControlHeight = 22;
constexpr int kHexReadoutHeight = 16;
constexpr int kHexPageMargin = 4;
// Leaves room for three rows: the code fields from 4 to 26, the list pop-ups from 30 to 52, and
// the small buttons from 57 to 75. A taller control or margin means raising this too.
constexpr int kHexViewTop = 76;
constexpr int kHexComponentFieldWidth = 44;
constexpr int kHexSmallButtonSide = 18;
// Where hidden controls go.
constexpr int kHexHiddenRight = 500;
constexpr int kHexHiddenLeft = -500;
// The CSS field has its own amount; the component fields, the snippet field and the cursor readout
// use the larger one.
constexpr int kHexHiddenCssLeft = -200;
constexpr char kHexVersionText[] = "Web/CSS 1.0";

// The parent passed in owns the button and deletes it, as with the two helpers below.
QToolButton *smallButton(QWidget *parent, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setFixedSize(kHexSmallButtonSide, kHexSmallButtonSide);
    button->setAutoRaise(true);
    return button;
}

QComboBox *popUp(QWidget *parent, int width)
{
    auto *box = new QComboBox(parent);
    // The fixed height matters to the settings face, whose row spacing is worked out from it.
    box->setFixedSize(width, kHexControlHeight);
    return box;
}

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // Gives the label the size of its text; fixSettingsView takes the widest of these widths for
    // its label column.
    label->adjustSize();
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}


// Out of sight by the rule's amount, and hidden too: our panel's page may be wider than the
// amount.
void hideAt(QWidget &widget, int x, int y)
{
    widget.move(x, y);
    widget.hide();
}
// Keeps the control's row, so that only its horizontal place changes.
void hideAtX(QWidget &widget, int x) { hideAt(widget, x, widget.y()); }

void showAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets)
        widget->show();
}

// The next pop-up's top: 15 points plus half its own height below the bottom edge before it.
int belowPopUp(const QWidget &above, const QWidget &next)
{
    // QRect::bottom() is the last row inside the rectangle, hence the 1. For pop-ups 22 high, one
    // at 40 ends at 62, and the next starts at 62 + 15 - 11 = 66, which leaves a gap of 4.
    return above.geometry().bottom() + 1 + 15 - next.height() / 2;
}

} // namespace

// Creates and connects the controls outside the settings face. The whole-code field and the lists
// pop-up get their final place here, and viewSizeChanged later measures from them; the other
// positions wait for it.
void CLVHexColorPicker::buildControls()
{
    fullHexText_ = new QLineEdit(this);
    fullHexText_->setObjectName(QStringLiteral("hexFullCode"));
    fullHexText_->setFixedSize(76, kHexControlHeight);
    fullHexText_->move(kHexPageMargin, kHexPageMargin);
    connect(fullHexText_, &QLineEdit::returnPressed, this, [this] { fullHexAction(); });
    // textEdited is sent for the user's typing and not for setText, so the readouts that the
    // fields write into one another do not set off a chain.
    connect(fullHexText_, &QLineEdit::textEdited, this, [this] { hexEntryTextChange(); });

    rgbDecimalText_ = new QLineEdit(this);
    rgbDecimalText_->setObjectName(QStringLiteral("hexCssCode"));
    rgbDecimalText_->setFixedHeight(kHexControlHeight);
    connect(rgbDecimalText_, &QLineEdit::returnPressed, this, [this] { rgbDecimalHexAction(); });
    connect(rgbDecimalText_, &QLineEdit::textEdited, this, [this] { rgbDecimalEntryTextChange(); });

    helpButton_ = smallButton(this, QStringLiteral("?"), QStringLiteral("Help"));
    connect(helpButton_, &QToolButton::clicked, this, [this] { helpHexColorAction(); });

    hexColorsListPopUp_ = new QPushButton(this);
    hexColorsListPopUp_->setObjectName(QStringLiteral("hexColorLists"));
    hexColorsListPopUp_->setFixedSize(100, kHexControlHeight);
    hexColorsListPopUp_->move(kHexPageMargin, kHexPageMargin + kHexControlHeight + 4);
    hexColorsListMenu_ = new QMenu(hexColorsListPopUp_);
    hexColorsListPopUp_->setMenu(hexColorsListMenu_);

    hexColorNamePopUp_ = new HexNamePopUp(this);
    hexColorNamePopUp_->setObjectName(QStringLiteral("hexColorNames"));
    hexColorNamePopUp_->setFixedHeight(kHexControlHeight);
    hexColorNamePopUp_->setIconSize(QSize(22, 14));
    hexColorNamePopUp_->setWillPopUp([this] { closeColorMenuPoppingUp(); });
    // activated comes from a choice by the user, also when the same entry is chosen again, and not
    // from a sync that sets the current index.
    connect(hexColorNamePopUp_, &QComboBox::activated, this,
            [this](int index) { colorNameHexAction(hexColorNamePopUp_->itemText(index)); });

    cursorReadoutText_ = new QLabel(this);
    cursorReadoutText_->setObjectName(QStringLiteral("hexReadout"));
    cursorReadoutText_->setFixedSize(64, kHexReadoutHeight);

    pickViewModeButton_ = new QWidget(this);
    auto *modes = new QHBoxLayout(pickViewModeButton_);
    // Without margins and spacing the three buttons of 18 fill the fixed width of 54 set below
    // exactly.
    modes->setContentsMargins(0, 0, 0, 0);
    modes->setSpacing(0);
    const std::array<std::pair<HexPickViewMode, const char *>, 3> kinds = {
        {{HexPickViewMode::Slider, "Slider"}, {HexPickViewMode::Palette, "Palette"}, {HexPickViewMode::Wheel, "Wheel"}}};
    for (const auto &[mode, name] : kinds) {
        // The button shows the first letter, such as S for Slider, and the tool tip gives the
        // word.
        QToolButton *button = smallButton(pickViewModeButton_, QString(QLatin1Char(name[0])), QLatin1String(name));
        button->setObjectName(QLatin1String("hexMode") + QLatin1String(name));
        // The mode is copied into the lambda, since the loop's binding is gone by the time of a
        // click.
        connect(button, &QToolButton::clicked, this, [this, mode = mode] { setPickViewModeAction(mode); });
        modes->addWidget(button);
    }
    pickViewModeButton_->setFixedSize(3 * kHexSmallButtonSide, kHexSmallButtonSide);
    settingsButton_ = smallButton(this, QStringLiteral("\u2699"), QStringLiteral("Settings"));
    settingsButton_->setObjectName(QStringLiteral("hexSettingsButton"));
    connect(settingsButton_, &QToolButton::clicked, this, [this] { toggleSettingsView(); });

    hexColorsView_ = new CLVHexColorsView(*this, this);
    hexSettingsView_ = new CLVHexSettingsView(this);
    hexSettingsView_->hide();
    // The ring buttons are children of the colour view, so they disappear with it when the
    // settings face is up; placeRingButtons sets their position.
    increaseCubeRingsButton_ = smallButton(hexColorsView_, QStringLiteral("+"), QStringLiteral("More rings"));
    decreaseCubeRingsButton_ = smallButton(hexColorsView_, QStringLiteral("\u2212"), QStringLiteral("Fewer rings"));
    connect(increaseCubeRingsButton_, &QToolButton::clicked, this, [this] { increaseCubeRingsAction(); });
    connect(decreaseCubeRingsButton_, &QToolButton::clicked, this, [this] { decreaseCubeRingsAction(); });

    for (int i = 0; i < 3; ++i) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("hexComponent%1").arg(i));
        field->setFixedSize(kHexComponentFieldWidth, kHexControlHeight);
        field->setAlignment(Qt::AlignCenter);
        // The component fields act on Return alone; they have no running readout as the two code
        // fields do.
        connect(field, &QLineEdit::returnPressed, this, [this, i] { componentHexAction(i); });
        componentTexts_[std::size_t(i)] = field;
    }
    objCCodeText_ = new QLineEdit(this);
    objCCodeText_->setObjectName(QStringLiteral("hexCodeSnippet"));
    objCCodeText_->setReadOnly(true);
    objCCodeText_->setFixedHeight(kHexControlHeight);
}

// Makes the settings controls as children of the settings face, so that hiding the face hides
// them. They are only sized here; fixSettingsView places them and decides which rows fit.
void CLVHexColorPicker::buildSettingsControls()
{
    QWidget *face = hexSettingsView_;
    poundSignCheckbox_ = new QCheckBox(QStringLiteral("#"), face);
    // No Qt layout sizes this face, so each control without a fixed size takes its size hint here,
    // before fixSettingsView reads widths and heights.
    poundSignCheckbox_->adjustSize();
    // clicked is not sent by setChecked, so a sync of the box does not run the action.
    connect(poundSignCheckbox_, &QCheckBox::clicked, this, [this] { poundSignAction(); });
    entryFormPopUp_ = popUp(face, 100);
    componentDisplayPopUp_ = popUp(face, 110);
    colorSpacePopUp_ = popUp(face, 110);
    cCodeEntryFormPopUp_ = popUp(face, 110);
    codeDragTypePopUp_ = popUp(face, 110);
    // Choosing the current entry again also arrives here; the entry form, display and colour space
    // actions then return without storing anything.
    connect(entryFormPopUp_, &QComboBox::activated, this, [this] { entryFormAction(); });
    connect(componentDisplayPopUp_, &QComboBox::activated, this, [this] { componentDisplayAction(); });
    connect(colorSpacePopUp_, &QComboBox::activated, this, [this] { colorSpaceAction(); });
    connect(cCodeEntryFormPopUp_, &QComboBox::activated, this, [this] { cCodeEntryFormAction(); });
    connect(codeDragTypePopUp_, &QComboBox::activated, this, [this] { codeDragTypePopupAction(); });
    componentDisplayLabel_ = caption(face, QStringLiteral("Display:"));
    colorSpaceLabel_ = caption(face, QStringLiteral("Space:"));
    codeCodeLabel_ = caption(face, QStringLiteral("Snippet:"));
    codeDragTypeLabel_ = caption(face, QStringLiteral("Drag:"));
    settingsDoneButton_ = new QPushButton(QStringLiteral("Done"), face);
    settingsDoneButton_->adjustSize();
    connect(settingsDoneButton_, &QPushButton::clicked, this, [this] { toggleSettingsView(); });
    moreIndicatorButton_ = new QPushButton(QStringLiteral("More\u2026"), face);
    moreIndicatorButton_->adjustSize();
    connect(moreIndicatorButton_, &QPushButton::clicked, this, [this] { moreIndicatorAction(); });
    versionLabelText_ = new QLabel(QLatin1String(kHexVersionText), face);
    versionLabelText_->adjustSize();
}

void CLVHexColorPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    viewSizeChanged();
}

// Lays out the whole page for its present size and display setting. It may be called at any time
// after the controls exist, and componentDisplayAction calls it without a resize. The order
// counts: the frame comes first, and the mode buttons are placed before the readout, which is
// measured against them.
void CLVHexColorPicker::viewSizeChanged()
{
    // A resize can arrive before buildControls has made the colour view.
    if (!hexColorsView_)
        return;
    const QSize page = size();
    // A page made smaller than the settings need, in either direction, goes back to the colour
    // face: 200 by 300 is too narrow, though high enough.
    if (settingsFaceShown_
        && (page.width() < kHexPickerMinimumSizeWithSettings.width()
            || page.height() < kHexPickerMinimumSizeWithSettings.height()))
        toggleSettingsView();

    // The frame both faces take: below the three rows, above the component fields.
    const QRect frame(kHexPageMargin, kHexViewTop, std::max(0, page.width() - 2 * kHexPageMargin),
                      std::max(0, page.height() - kHexViewTop - kHexControlHeight - 8));
    // On a page of 240 by 300 the frame is 232 wide and 300 - 76 - 22 - 8 = 194 high, so it ends
    // at 270. The component fields then run from 274 to 296 and keep the margin of 4.
    hexColorsView_->setGeometry(frame);
    hexSettingsView_->setGeometry(frame);
    fixSettingsView();

    const QRect v = frame;
    // One past the frame's last column, unlike QRect::right(), so widths can be subtracted from it
    // directly.
    const int right = v.x() + v.width();
    if (hexSettings_.componentDisplay() == HexComponentDisplay::CodeSnippet) {
        objCCodeText_->setGeometry(v.x(), v.y() + v.height() + 2, v.width(), kHexControlHeight);
        objCCodeText_->show();
        for (QLineEdit *field : componentTexts_)
            hideAtX(*field, kHexHiddenLeft);
    } else {
        // The outer fields are centred two and a half fifteenths of the width in from the sides.
        // For a frame at 4 and 232 wide the centres are about 42.7, 120 and 197.3, which puts the
        // left edges at 20, 98 and 175.
        const double s = v.width() / 15.0;
        const std::array<double, 3> centres = {v.x() + 2.5 * s, v.x() + v.width() / 2.0, right - 2.5 * s};
        for (std::size_t i = 0; i < 3; ++i) {
            componentTexts_[i]->move(int(centres[i] - kHexComponentFieldWidth / 2.0), v.y() + v.height() + 4);
            componentTexts_[i]->show();
        }
        hideAt(*objCCodeText_, kHexHiddenLeft, v.y() + v.height() + 2);
    }

    // The names pop-up follows the lists pop-up on its row.
    const int namesLeft = hexColorsListPopUp_->geometry().right() + 1 + 10;
    int namesTop = hexColorsListPopUp_->y();
    int namesWidth = hexColorNamePopUp_->width();
    // The names start at 114, after the lists pop-up. A right edge of 236 leaves 122, which they
    // fill; above 250 they stop growing. When the frame's width is 194 or less the pop-up goes out
    // of sight upwards instead.
    if (right - namesLeft > 250)
        namesWidth = 250;
    else if (v.width() - namesLeft > 80)
        namesWidth = right - namesLeft;
    else
        namesTop -= kHexHiddenRight;
    hexColorNamePopUp_->setGeometry(namesLeft, namesTop, std::max(1, namesWidth), kHexControlHeight);
    // The top differs from the lists pop-up's only when the last case above moved it away, so this
    // test hides the pop-up in that case and brings it back in the others.
    hexColorNamePopUp_->setVisible(namesTop == hexColorsListPopUp_->y());

    helpButton_->move(right - kHexSmallButtonSide, kHexPageMargin + 2);
    if (v.width() < 200) {
        hideAtX(*rgbDecimalText_, kHexHiddenCssLeft);
    } else {
        // The field starts at 4 + 76 + 16 = 96 and ends 20 before the right edge, which leaves the
        // help button its 18 and a gap of 2.
        const int cssLeft = fullHexText_->geometry().right() + 1 + 16;
        rgbDecimalText_->setGeometry(cssLeft, kHexPageMargin, std::max(1, right - 20 - cssLeft), kHexControlHeight);
        rgbDecimalText_->show();
    }

    settingsButton_->move(right - kHexSmallButtonSide, v.y() - kHexSmallButtonSide - 1);
    pickViewModeButton_->move(settingsButton_->x() - 4 - pickViewModeButton_->width(), settingsButton_->y());
    if (!settingsFaceShown_)
        showCursorReadout();
    // Comes after the colour view has its new geometry, since the buttons lie inside it.
    hexColorsView_->placeRingButtons();
}

// Places the settings rows from the top down, shows them, and then hides from the bottom up those
// that do not fit. It works from the face's own rectangle, so the face must have its geometry
// first; it may run while the face is hidden.
void CLVHexColorPicker::fixSettingsView()
{
    if (!hexSettingsView_)
        return;
    const QRect b = hexSettingsView_->rect();
    // The labels end at this column and the pop-ups begin 6 further on, so a longer caption moves
    // both.
    const int labelColumn = std::max({componentDisplayLabel_->width(), colorSpaceLabel_->width(),
                                      codeCodeLabel_->width(), codeDragTypeLabel_->width()})
        + 10;
    settingsDoneButton_->move(b.x() + (b.width() - settingsDoneButton_->width()) / 2,
                              b.y() + b.height() - 10 - settingsDoneButton_->height());
    poundSignCheckbox_->move(b.x() + 20, b.y() + 12);
    const QRect check = poundSignCheckbox_->geometry();
    entryFormPopUp_->move(check.right() + 1 + 12, check.center().y() - entryFormPopUp_->height() / 2);

    // An earlier pass on a lower page may have hidden these, and nothing else shows them one by
    // one again.
    showAll({codeDragTypePopUp_, codeDragTypeLabel_, cCodeEntryFormPopUp_, codeCodeLabel_, colorSpacePopUp_,
             colorSpaceLabel_, componentDisplayPopUp_, componentDisplayLabel_});
    const int popUps = b.x() + labelColumn + 6;
    componentDisplayPopUp_->move(popUps, check.bottom() + 1 + 4);
    colorSpacePopUp_->move(popUps, belowPopUp(*componentDisplayPopUp_, *colorSpacePopUp_));
    cCodeEntryFormPopUp_->move(popUps, belowPopUp(*colorSpacePopUp_, *cCodeEntryFormPopUp_));
    // In this row the label is placed first and the pop-up is centred on it, the reverse of the
    // rows above, so the label's position has to be set before the next step.
    codeDragTypeLabel_->move(b.x() + labelColumn - codeDragTypeLabel_->width(),
                             belowPopUp(*cCodeEntryFormPopUp_, *codeDragTypeLabel_));
    codeDragTypePopUp_->move(popUps, codeDragTypeLabel_->geometry().center().y() - codeDragTypePopUp_->height() / 2);
    const auto levelWithBottom = [&](QLabel &label, const QWidget &popUp) {
        label.move(b.x() + labelColumn - label.width(), popUp.geometry().bottom() + 1 - label.height());
    };
    levelWithBottom(*componentDisplayLabel_, *componentDisplayPopUp_);
    levelWithBottom(*colorSpaceLabel_, *colorSpacePopUp_);
    codeCodeLabel_->move(b.x() + labelColumn - codeCodeLabel_->width(),
                         cCodeEntryFormPopUp_->geometry().center().y() - codeCodeLabel_->height() / 2);

    // Rows that reach the done button are hidden, from the drag type row upwards.
    const int lowest = settingsDoneButton_->y() - 3;
    // With the done button at 160 the limit is 157: a pop-up 22 high may start at 135 and end
    // exactly there, but one starting at 136 is hidden.
    const auto tooLow = [lowest](const QWidget &popUp) { return popUp.geometry().bottom() + 1 > lowest; };
    bool hidden = false;
    // The tests are nested because a row can only be too low if the ones below it are too. The
    // colour space and display rows go together, and the pound sign and entry form row stays.
    if (tooLow(*codeDragTypePopUp_)) {
        hidden = true;
        hideAtX(*codeDragTypePopUp_, kHexHiddenRight);
        hideAtX(*codeDragTypeLabel_, kHexHiddenRight);
        if (tooLow(*cCodeEntryFormPopUp_)) {
            hideAtX(*cCodeEntryFormPopUp_, kHexHiddenRight);
            hideAtX(*codeCodeLabel_, kHexHiddenRight);
            if (tooLow(*colorSpacePopUp_)) {
                for (QWidget *widget : std::initializer_list<QWidget *>{colorSpacePopUp_, colorSpaceLabel_,
                                                                         componentDisplayPopUp_, componentDisplayLabel_})
                    hideAtX(*widget, kHexHiddenRight);
            }
        }
    }
    // The button stands at 30 while rows are missing and offers to enlarge the panel; otherwise it
    // is moved away and hidden as well.
    moreIndicatorButton_->move(hidden ? 30 : kHexHiddenLeft,
                               settingsDoneButton_->geometry().center().y() - moreIndicatorButton_->height() / 2);
    moreIndicatorButton_->setVisible(hidden);
    versionLabelText_->move(b.x() + b.width() - 8 - versionLabelText_->width(),
                            b.y() + b.height() - 8 - versionLabelText_->height());
}

void CLVHexColorPicker::toggleSettingsView()
{
    if (!settingsFaceShown_) {
        const QSize page = size();
        // Only the missing part is asked for in each direction: a page of 180 by 230 asks for 32
        // more in width and none in height.
        const QSize missing(std::max(0, kHexPickerMinimumSizeWithSettings.width() - page.width()),
                            std::max(0, kHexPickerMinimumSizeWithSettings.height() - page.height()));
        // Set before the panel grows, because a resize of the page runs viewSizeChanged, which
        // would otherwise show the cursor readout again.
        settingsFaceShown_ = true;
        if (missing.width() > 0 || missing.height() > 0)
            host_.growPanelBy(missing);
        hexSettingsView_->setGeometry(hexColorsView_->geometry());
        hexColorsView_->hide();
        hexSettingsView_->show();
        // Needs the geometry given above, as the rows are fitted to the face's rectangle.
        fixSettingsView();
        hideCursorReadout();
        return;
    }
    // Cleared before showCursorReadout, which returns at once while the settings face counts as
    // shown.
    settingsFaceShown_ = false;
    hexColorsView_->setGeometry(hexSettingsView_->geometry());
    hexSettingsView_->hide();
    hexColorsView_->show();
    showCursorReadout();
}

// Enlarges the panel so that hidden settings rows get room, without shrinking a side that is
// already larger: 230 by 250 grows by 10 and 50, while 260 by 250 grows by 0 and 50.
void CLVHexColorPicker::moreIndicatorAction()
{
    const QSize page = size();
    if (page.width() >= kHexPickerEnlargedSize.width() && page.height() >= kHexPickerEnlargedSize.height())
        return;
    host_.growPanelBy(QSize(std::max(0, kHexPickerEnlargedSize.width() - page.width()),
                            std::max(0, kHexPickerEnlargedSize.height() - page.height())));
    fixSettingsView();
}

// Puts the readout directly above the colour view's left edge, or hides it if the mode buttons
// come too near. The buttons must already be in place.
void CLVHexColorPicker::showCursorReadout()
{
    if (settingsFaceShown_)
        return;
    const QRect v = hexColorsView_->geometry();
    cursorReadoutText_->move(v.x(), v.y() - cursorReadoutText_->height());
    cursorReadoutText_->show();
    // The readout is 64 wide, so with the view at 4 it ends at 68 and the buttons have to start at
    // 80 or later. On a page 240 wide they start at 160, and the readout stays.
    if (pickViewModeButton_->x() < cursorReadoutText_->geometry().right() + 1 + 12)
        hideAtX(*cursorReadoutText_, v.x() + kHexHiddenLeft);
}

// Keeps the readout away while the settings face is up; showCursorReadout sets both its position
// and its visibility again.
void CLVHexColorPicker::hideCursorReadout() { hideAtX(*cursorReadoutText_, kHexHiddenRight); }

} // namespace velloran
