// The brushes palette's controls: made in the two tabs and connected to their actions.
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "foundation/LocalizedStrings.h"
#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/ruler/CLVTickStepper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velloran {

namespace {

// The two top rows start at y 300 and 272, so this height leaves 6 points between them.
constexpr double kFieldHeight = 22;
// The list's first width, before its viewport has one.
constexpr int kBrushesUseRowWidth = 260;

} // namespace

// Turns a y-up frame, whose origin is its bottom-left corner, into Qt's top-left geometry. The
// inspection view's Rect(8, 110, 268, 130) in a container 330 high gets the top 330 - 110 - 130 =
// 90. Position and size are rounded separately to whole points.
void CLVBrushesPanel::placeControl(QWidget *control, const Rect &frame)
{
    const int containerHeight = editContainer_->height();
    control->setGeometry(int(std::lround(frame.origin.x)),
                         int(std::lround(containerHeight - frame.origin.y - frame.size.height)),
                         int(std::lround(frame.size.width)), int(std::lround(frame.size.height)));
}

// The inverse of placeControl: a top of 90 and a height of 130 give back y 330 - 90 - 130 = 110.
// Fractions lost in rounding do not return. The control must be a direct child of the edit
// container, since geometry() is relative to the parent.
Rect CLVBrushesPanel::controlFrame(const QWidget *control) const
{
    const QRect g = control->geometry();
    return Rect(g.x(), editContainer_->height() - g.y() - g.height(), g.width(), g.height());
}

// The container owns the widgets as their parent; the members are plain pointers to them.
// editContainer_ must already be set and sized, because the placing below goes through it.
void CLVBrushesPanel::makeEditControls(QWidget *container)
{
    const auto label = [container](const char *title) {
        auto *made = new QLabel(clvLocalizedString(QString::fromLatin1(title)), container);
        made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return made;
    };
    const auto field = [container] {
        auto *made = new QLineEdit(container);
        made->setAlignment(Qt::AlignRight);
        return made;
    };
    typeLabel_ = label("Type");
    typePopup_ = new QComboBox(container);
    styleLabel_ = label("Style");
    stylePopup_ = new QComboBox(container);
    useBrushesPopup_ = new QComboBox(container);
    toUseButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Add")), container);
    toUseButton_->setToolTip(clvLocalizedString(QStringLiteral("Add the brush to the Use list")));
    // The view has no host yet; windowDidLoad connects it to the panel.
    inspectionView_ = new CLVBrushInspectionBezierView(container);
    nameField_ = new QLineEdit(container);
    nameField_->setAlignment(Qt::AlignCenter);
    curveLinearCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Linear")), container);
    syncCycleCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Sync")), container);
    startField_ = field();
    endField_ = field();
    phaseField_ = field();
    intervalField_ = field();
    intervalSlider_ = new CLVDoubleSlider(container);
    intervalSlider_->setOrientation(Qt::Horizontal);
    countField_ = field();
    countStepper_ = new CLVTickStepper(container);
    xScaleField_ = field();
    xScaleSlider_ = new CLVDoubleSlider(container);
    xScaleSlider_->setOrientation(Qt::Horizontal);
    transformButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Transform")), container);
    sequenceButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Sequence")), container);

    // The first places; layoutWithBrushType moves them for each type.
    placeControl(typeLabel_, Rect(0, 300, 55, kFieldHeight));
    // Labels end at x 55 and the pop-ups start at 61, leaving a 6-point gap.
    placeControl(typePopup_, Rect(61, 300, 120, kFieldHeight));
    placeControl(styleLabel_, Rect(0, 272, 55, kFieldHeight));
    placeControl(stylePopup_, Rect(61, 272, 100, kFieldHeight));
    placeControl(useBrushesPopup_, Rect(170, 272, 110, kFieldHeight));
    placeControl(toUseButton_, Rect(195, 300, 60, kFieldHeight));
    // The view covers y 110 to 240. The name row starts 4 points above it, at 244, and the fields
    // placed at 84 end 4 points below it, at 106.
    placeControl(inspectionView_, Rect(8, 110, 268, 130));
    placeControl(nameField_, Rect(100, 244, 90, kFieldHeight));
    placeControl(curveLinearCheckbox_, Rect(210, 244, 66, kFieldHeight));
    placeControl(syncCycleCheckbox_, Rect(216, 244, 60, kFieldHeight));
    placeControl(transformButton_, Rect(8, 242, 76, kFieldHeight));
    placeControl(sequenceButton_, Rect(200, 242, 76, kFieldHeight));
    // These six fields lie on top of one another until layoutWithBrushType has run.
    for (QLineEdit *each : {startField_, endField_, phaseField_, intervalField_, countField_, xScaleField_})
        placeControl(each, Rect(8, 84, 55, kFieldHeight));
    placeControl(intervalSlider_, Rect(8, 84, 60, kFieldHeight));
    placeControl(countStepper_, Rect(259, 86, 15, kFieldHeight));
    placeControl(xScaleSlider_, Rect(60, 244, 80, kFieldHeight));
    makeSavedSetControls(container);
}

void CLVBrushesPanel::makeUseControls(QWidget *tab)
{
    tableScroll_ = new QScrollArea(tab);
    // The scroll area leaves the table's size alone, so the table must be resized explicitly when
    // the list or the viewport changes; syncUseBrushTableView does this.
    tableScroll_->setWidgetResizable(false);
    tableScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so the rows keep the viewport's width however long the list grows.
    tableScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    tableView_ = new CLVUseBrushTableView;
    tableView_->resize(kBrushesUseRowWidth, 10);
    tableScroll_->setWidget(tableView_);
    countLine_ = new QLabel(QStringLiteral(" "), tab);
    countLine_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont countFont = countLine_->font();
    countFont.setPointSizeF(10);
    countFont.setItalic(true);
    countLine_->setFont(countFont);
    exportButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Export")), tab);
    copyButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Copy")), tab);
    deleteButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Delete")), tab);
    importButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Import")), tab);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {exportButton_, copyButton_, deleteButton_, importButton_})
        buttons->addWidget(button);
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(2, 2, 2, 2);
    // Only the table has a stretch factor, so it takes the spare height while the count line and
    // the buttons keep theirs.
    column->addWidget(tableScroll_, 1);
    column->addWidget(countLine_);
    column->addLayout(buttons);
}

// The combo boxes use activated and the check boxes clicked, which Qt emits for the user's actions
// and not when code sets the value. A sync can therefore fill these controls without starting an
// edit.
void CLVBrushesPanel::connectControls()
{
    connect(typePopup_, &QComboBox::activated, this, [this] { typeBrushPopupAction(); });
    connect(stylePopup_, &QComboBox::activated, this, [this] { brushStyleAction(); });
    connect(useBrushesPopup_, &QComboBox::activated, this, [this] { useBrushPopupAction(); });
    connect(toUseButton_, &QPushButton::clicked, this, [this] { toUseTableAction(); });
    connect(nameField_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the focus merely leaves the field, so the action runs
        // only if takeLineEditEdit accepts the edit.
        if (takeLineEditEdit(nameField_))
            nameInspectingAction();
    });
    connect(curveLinearCheckbox_, &QCheckBox::clicked, this, [this](bool on) { curveLinearAction(on); });
    connect(syncCycleCheckbox_, &QCheckBox::clicked, this, [this](bool on) { syncCycleAction(on); });
    const auto onField = [this](QLineEdit *field, void (CLVBrushesPanel::*action)(double)) {
        // The field and the action are captured by value, because the parameters of onField are
        // gone by the time the signal comes. The action gets the number as typed: 50 in the phase
        // field arrives as 50, not 0.5.
        connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
            if (takeLineEditEdit(field))
                (this->*action)(doubleValueOfLineEdit(field));
        });
    };
    connect(startField_, &QLineEdit::editingFinished, this, [this] {
        if (!takeLineEditEdit(startField_))
            return;
        // The same field serves two edits, chosen by the type of the brush shown when the signal
        // comes. For a Cycle brush 25 becomes the fraction 0.25; for other types, or with no
        // brush, it is passed on as 25 percent.
        if (panelTarget_ && panelTarget_->brushType() == BrushType::Cycle)
            setStartCycleFraction(doubleValueOfLineEdit(startField_) / 100);
        else
            startBetweenAction(doubleValueOfLineEdit(startField_));
    });
    connect(endField_, &QLineEdit::editingFinished, this, [this] {
        if (!takeLineEditEdit(endField_))
            return;
        // The end field follows the same rule: 75 is sent as 0.75 for a Cycle brush and as 75
        // otherwise.
        if (panelTarget_ && panelTarget_->brushType() == BrushType::Cycle)
            setEndCycleFraction(doubleValueOfLineEdit(endField_) / 100);
        else
            endBetweenAction(doubleValueOfLineEdit(endField_));
    });
    onField(phaseField_, &CLVBrushesPanel::phaseMarkAction);
    onField(intervalField_, &CLVBrushesPanel::intervalAction);
    onField(xScaleField_, &CLVBrushesPanel::xScaleCycleAction);
    connect(countField_, &QLineEdit::editingFinished, this, [this] {
        // The count is read as a whole number. toInt gives 0 for text it cannot read as one, such
        // as "2.5", and countAction then receives that 0.
        if (takeLineEditEdit(countField_))
            countAction(countField_->text().trimmed().toInt());
    });
    countStepper_->setAction([this](int value) { countAction(value); });
    // Moves reported while holdoffSync() is true are dropped, so a value arriving then does not
    // turn into an edit of the brush. The scale slider below keeps the same rule.
    intervalSlider_->setMoveHandler([this](double value) {
        if (!holdoffSync())
            intervalAction(value);
    });
    xScaleSlider_->setMoveHandler([this](double value) {
        if (!holdoffSync())
            xScaleCycleAction(value);
    });
    connect(transformButton_, &QPushButton::clicked, this, [this] { transformBrushAction(); });
    connect(sequenceButton_, &QPushButton::clicked, this, [this] { sequenceBrushAction(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportBrushAction(); });
    connect(copyButton_, &QPushButton::clicked, this, [this] { copyBrushAction(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteUseBrushTableAction(); });
    connect(importButton_, &QPushButton::clicked, this, [this] { addUseBrushTableAction(); });
    connectSavedSetControls();
    // After the general sync, the list is laid out again only if the palette is visible and the
    // Use tab is in front, since the layout depends on the viewport's size.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        syncPanel();
        if (isPanelVisible() && !editTabShown())
            syncUseBrushTableView();
    });
}

} // namespace velloran
