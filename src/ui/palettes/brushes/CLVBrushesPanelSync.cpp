// The brushes palette's synchronisation with the shown brush, its type pop-up and the placing of
// the edit tab's controls for each brush type.
#include "ui/palettes/brushes/CLVBrushesPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/roles/PathRole.h"
#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/ruler/CLVTickStepper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>

#include <algorithm>
#include <initializer_list>

namespace velloran {

namespace {

// Controls a brush type does not use are parked at this x, left of the visible area, rather than
// hidden.
constexpr double kOutOfViewX = -300;
constexpr double kFarOutOfViewX = -500;
// The check boxes move only for a change beyond this.
constexpr double kCheckboxMoveTolerance = 0.9;
// Counts characters, not width: a shorter name is not measured and gets the narrowest field.
constexpr double kShortestMeasuredName = 4;

bool typeIn(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

QString percentText(const CLVBrushesPanel &panel, double fraction)
{
    return formattedNumberString(panel.panelTargetPercentFormatter(), fraction);
}

void showText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    takeLineEditEdit(field);
}

} // namespace

// The tab is recognised by its object name, so the order of the tabs does not matter. The answer
// is false while there are no tabs or no current one.
bool CLVBrushesPanel::editTabShown() const
{
    return tabs_ && tabs_->currentWidget() && tabs_->currentWidget()->objectName() == QString::fromLatin1(kEditBrushTabIdentifier);
}

// Fills the type pop-up in groups. The separators take rows, so a row is not a type's number, and
// the other methods find a type by its name in the list.
void CLVBrushesPanel::buildBrushesPopupMenu()
{
    if (!typePopup_)
        return;
    typePopup_->clear();
    const auto add = [this](BrushType type) { typePopup_->addItem(brushTypeName(type, true)); };
    add(BrushType::None);
    typePopup_->insertSeparator(typePopup_->count());
    for (BrushType type : {BrushType::Artistic, BrushType::Stretch, BrushType::StretchBetween, BrushType::Proportional})
        add(type);
    typePopup_->insertSeparator(typePopup_->count());
    for (BrushType type : {BrushType::Interval, BrushType::Sequence, BrushType::RepeatSequence, BrushType::ReflectSequence})
        add(type);
    typePopup_->insertSeparator(typePopup_->count());
    add(BrushType::Cycle);
}

// Picks the style the inspection view draws with: the lead graphic's own, else the user's default,
// or with nothing selected a grey version of the brush's own style where it has one.
std::shared_ptr<const CLVGraphicStyle> CLVBrushesPanel::shownPathStyle(const std::shared_ptr<CLVGraphic> &lead) const
{
    if (lead)
        return lead->graphicStyle() ? lead->graphicStyle() : userDefaultGraphicStyle();
    const std::shared_ptr<const CLVGraphicStyle> own = panelTarget_ ? panelTarget_->brushGraphicStyle() : nullptr;
    if (panelTarget_ && panelTarget_->brushStyle() == BrushStyle::FromPath && own) {
        // Nothing selected: a brush painted in the path's style shows its own style in dark grey.
        CLVMutableGraphicStyle grey(*own);
        // The colours are set on a copy, so the brush's shared style keeps its own.
        const Color darkGrey = Color::srgb(0.333, 0.333, 0.333);
        grey.setFillColor(darkGrey);
        grey.setLineColor(darkGrey);
        return std::make_shared<const CLVGraphicStyle>(grey);
    }
    return userDefaultGraphicStyle();
}

// Chooses the shown brush and fills the tab in front from it. The edit actions work on
// panelTarget_ as this method last set it, so it has to run whenever the selection or the default
// brush changes.
void CLVBrushesPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // The formatters are renewed before any field is filled, since the number texts below are made
    // with them.
    fineScale().syncFormatters();
    // The hold-off covers all the filling of controls up to the end of the method; an early return
    // put in between would leave it on.
    setHoldoffSync(true);
    tableView_->setAndRefreshEnableApplyButton(lead != nullptr);
    const PathRole *path = lead ? lead->role<PathRole>() : nullptr;
    // Set before either tab is synced, as syncEditTab dereferences it without a test. A lead
    // graphic without a brush of its own shows the default brush.
    panelTarget_ = path && path->brush() ? path->brush() : defaultBrush();
    const std::shared_ptr<const CLVGraphicStyle> pathStyle = shownPathStyle(lead);
    if (editTabShown())
        syncEditTab(lead, pathStyle);
    else
        syncUseTab();
    setHoldoffSync(false);
}

void CLVBrushesPanel::syncUseTab()
{
    const std::size_t selected = tableView_->countUseBrushesSelected();
    // Exporting, copying and deleting need at least one selected brush; importing is possible at
    // any time.
    exportButton_->setEnabled(selected > 0);
    copyButton_->setEnabled(selected > 0);
    deleteButton_->setEnabled(selected > 0);
    importButton_->setEnabled(true);
    // The total comes first, then the number selected: "12, 3" means three of twelve brushes.
    countLine_->setText(QStringLiteral("%1, %2").arg(qulonglong(tableView_->useBrushTable().size())).arg(qulonglong(selected)));
}

// Fills the edit tab from the shown brush: first what all types share, then the fields and marks
// of its own type, and the layout last, because the layout measures what was filled in.
void CLVBrushesPanel::syncEditTab(const std::shared_ptr<CLVGraphic> &lead, const std::shared_ptr<const CLVGraphicStyle> &pathStyle)
{
    const CLVBrush &brush = *panelTarget_;
    const int type = int(brush.brushType());
    typePopup_->setCurrentIndex(typePopup_->findText(brushTypeName(brush.brushType(), true)));
    // Has to come before the type's own part, since it switches off the button that is switched on
    // again below for a brush with a usable path.
    syncSavedSetControls(lead);
    // Whatever the brush shown before left in the view is reset first, because each branch below
    // sets only the marks of its own type.
    inspectionView_->addBrushPlaceholderPath(nullptr);
    inspectionView_->clearBetweenMarks();
    inspectionView_->clearPhaseMark();
    inspectionView_->setStartCycleMark(-1);
    inspectionView_->setEndCycleMark(-1);
    inspectionView_->setYScaleCycleMark(-1);
    // These stay 0 unless type 3 or 9 fills them in; the layout reads them for those two types
    // only.
    double start = 0;
    double end = 0;
    // With no brush there is nothing to name or to add to the list, so the name is emptied and the
    // list pop-up goes to its first row.
    if (type == 0) {
        nameField_->setEnabled(false);
        showText(nameField_, QString());
        toUseButton_->setEnabled(false);
        useBrushesPopup_->setCurrentIndex(0);
    } else {
        nameField_->setEnabled(true);
        showText(nameField_, brush.nameBrush());
        inspectionView_->setPathGraphicStyle(pathStyle);
        inspectionView_->setBrushStyle(brush.brushStyle());
        const CLVBrushPathPtr first = brush.brushPathWithIndex(0);
        // The first path must have at least two elements, such as a move and a line. Without them
        // the view stays empty and the fields of the type keep their old texts.
        if (type <= 9 && first && first->pathBrushPath() && first->pathBrushPath()->elementCount() >= 2) {
            inspectorToPlaceholderButton_->setEnabled(true);
            inspectionView_->addBrushPlaceholderPath(std::make_shared<const CLVBrushPaths>(*brush.brushPaths(), brush.nameBrush()));
            if (type == 3) {
                // Only the shown values are limited, to 0.05 and 0.95; the brush is not changed.
                // If they cross, the start goes back: a start of 0.97 with an end of 1 gives 0.97
                // and 0.95, so the start becomes 0.05.
                start = std::max(brush.startGuideFraction(), 0.05);
                end = std::min(brush.endGuideFraction(), 0.95);
                if (end < start)
                    start = 0.05;
                inspectionView_->setBetweenMarks(start, end);
                startField_->setEnabled(true);
                endField_->setEnabled(true);
                showText(startField_, percentText(*this, start));
                showText(endField_, percentText(*this, end));
            } else if (type >= 5 && type <= 8) {
                // The slider's range follows the path: for a path 10 wide the interval runs from 5
                // to 80, both then turned into target units.
                const double w = first->boundsBrushPath().size.width;
                intervalSlider_->setDoubleRange(scaleToTargetUnits(0.5 * w), scaleToTargetUnits(8 * w));
                intervalSlider_->setDoubleValue(scaleToTargetUnits(brush.intervalSequenceBrush()));
                showText(intervalField_, formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(brush.intervalSequenceBrush())));
                intervalField_->setToolTip(clvLocalizedString(QStringLiteral("Spacing of repetitions")));
                countStepper_->setMinimum(1);
                countStepper_->setMaximum(100);
                countStepper_->setValue(int(brush.countSequenceBrush()));
                showText(countField_, QString::number(qulonglong(brush.countSequenceBrush())));
                inspectionView_->setPhaseMark(brush.phaseFractionBrush());
                showText(phaseField_, percentText(*this, brush.phaseFractionBrush()));
            } else if (type == 9) {
                start = brush.startCycleFraction();
                end = brush.endCycleFraction();
                inspectionView_->setStartCycleMark(start);
                inspectionView_->setEndCycleMark(end);
                startField_->setEnabled(true);
                endField_->setEnabled(true);
                showText(startField_, percentText(*this, start));
                showText(endField_, percentText(*this, end));
                // The slider works in percent while the brush keeps a factor, so a scale of 1.5
                // stands at 150.
                xScaleSlider_->setDoubleRange(50, 200);
                xScaleSlider_->setDoubleValue(brush.xScaleCycle() * 100);
                xScaleField_->setEnabled(true);
                showText(xScaleField_, percentText(*this, brush.xScaleCycle()));
                inspectionView_->setYScaleCycleMark(brush.yScaleCycle());
                // Type 9 uses the interval field for its height scale. The tool tip changes with
                // the meaning, so both branches have to set it.
                showText(intervalField_, percentText(*this, brush.yScaleCycle()));
                intervalField_->setToolTip(clvLocalizedString(QStringLiteral("Height scale, orthogonal size")));
            }
        }
        // The use-brushes pop-up names the list's brush the shown one matches.
        const std::int64_t found = useBrushes_.empty() ? -1 : indexOfUseBrush(useBrushes_, brush, false);
        // No match, or an empty list, selects the first row and allows the brush to be added; a
        // brush already in the list cannot be added again.
        if (found < 0) {
            useBrushesPopup_->setCurrentIndex(0);
            toUseButton_->setEnabled(true);
        } else {
            // The row is looked up by its title, which is made from the brush and its index, so
            // the pop-up has to be filled with titles from the same function.
            useBrushesPopup_->setCurrentIndex(
                useBrushesPopup_->findText(useBrushTitle(*useBrushes_[std::size_t(found)], std::size_t(found))));
            toUseButton_->setEnabled(false);
        }
    }
    curveLinearCheckbox_->setChecked(brush.curveLinear());
    syncCycleCheckbox_->setChecked(brush.syncCycle());
    // Must follow the filling above: the name field's width is measured from its text, and the
    // start and end fields stand by the bounds of the path now in the view.
    layoutWithBrushType(brush.brushType(), start, end);
    stylePopup_->setCurrentIndex(stylePopup_->findText(brushStyleName(brush.brushStyle(), true)));
    inspectionView_->update();
    // Replaces the counts the use tab writes into the same label.
    countLine_->setText(QStringLiteral(" "));
}

// Takes a control away by moving it left of the palette; its y and size stay. A control already at
// x 0 or less is left alone, so calling this again changes nothing.
void CLVBrushesPanel::moveOutOfView(QWidget *control)
{
    Rect frame = controlFrame(control);
    if (frame.origin.x <= 0)
        return;
    frame.origin.x = (control == nameField_ || control == transformButton_) ? kFarOutOfViewX : kOutOfViewX;
    placeControl(control, frame);
}

// Places the edit tab's controls for one type. The order matters: later steps read the frames
// earlier ones have set, such as the name field's for the corner controls and the x-scale slider,
// or the start field's for the saved sets' pop-up.
void CLVBrushesPanel::layoutWithBrushType(BrushType brushType, double start, double end)
{
    const int type = int(brushType);
    const Rect I = controlFrame(inspectionView_);
    // 1. The top rows.
    layoutTopRows(I);
    // 2. The saved-set exchange buttons just below the inspection view, the saved sets below them.
    layoutSavedSetControls(I);
    // Read only after layoutSavedSetControls has moved the two buttons; the fields on either side
    // must keep clear of these edges.
    const Rect exchangeLeft = controlFrame(placeholderToInspectorButton_);
    const Rect exchangeRight = controlFrame(inspectorToPlaceholderButton_);
    const double exchangeLeftX = exchangeLeft.origin.x;
    const double exchangeRightMaxX = exchangeRight.origin.x + exchangeRight.size.width;
    // 3. The name field.
    layoutNameField(type, I);
    // 4. and 5. The check boxes, the sequence and transform buttons above the view.
    layoutViewCornerControls(type, I);
    // 6. and 7. The start and end fields under their marks, the cycle's scale controls.
    layoutStartAndEndFields(type, I, start, end, exchangeLeftX, exchangeRightMaxX);
    // 8. The saved sets' name pop-up.
    layoutPlaceholderNamePopUp();
    // 9. The rigid types: the phase, the interval and its slider, the count and its stepper.
    layoutRigidControls(type, I, exchangeLeftX, exchangeRightMaxX);
    editContainer_->update();
}

void CLVBrushesPanel::layoutTopRows(const Rect &I)
{
    const double iMaxX = I.origin.x + I.size.width;
    const Rect use = controlFrame(useBrushesPopup_);
    Rect style = controlFrame(stylePopup_);
    // The style pop-up stands at 61 unless it would come nearer than 12 to the list pop-up. With a
    // width of 100 and that pop-up at 160, it moves to 48.
    style.origin.x = 61 + style.size.width + 12 > use.origin.x ? use.origin.x - style.size.width - 12 : 61;
    placeControl(stylePopup_, style);
    Rect label = controlFrame(styleLabel_);
    label.origin.x = style.origin.x - 8 - label.size.width;
    placeControl(styleLabel_, label);
    // A label pushed past the left edge is hidden rather than shown cut off.
    styleLabel_->setHidden(label.origin.x < 0);

    Rect typeFrame = controlFrame(typePopup_);
    typeFrame.origin.x = 61;
    Rect add = controlFrame(toUseButton_);
    // The button is centred on the list pop-up, but keeps at least 12 from the type pop-up.
    add.origin.x = std::max(use.origin.x + use.size.width / 2 - add.size.width / 2, typeFrame.origin.x + typeFrame.size.width + 12);
    // If the button passes the view's right edge, it is set against that edge and the type pop-up
    // gives way to the left. With the edge at 240, a button 60 wide goes to 180 and a pop-up 120
    // wide to 48.
    if (add.origin.x + add.size.width > iMaxX) {
        add.origin.x = iMaxX - add.size.width;
        typeFrame.origin.x = add.origin.x - 12 - typeFrame.size.width;
    }
    placeControl(toUseButton_, add);
    placeControl(typePopup_, typeFrame);
    Rect typeLabel = controlFrame(typeLabel_);
    typeLabel.origin.x = typeFrame.origin.x - 8 - typeLabel.size.width;
    placeControl(typeLabel_, typeLabel);
    typeLabel_->setHidden(typeLabel.origin.x < 0);
}

void CLVBrushesPanel::layoutNameField(int type, const Rect &I)
{
    Rect name = controlFrame(nameField_);
    if (type == 0) {
        // Made narrow before it is parked, so a wide field from the last brush cannot reach back
        // into view.
        name.size.width = 50;
        placeControl(nameField_, name);
        moveOutOfView(nameField_);
        return;
    }
    const QString text = nameField_->text();
    const double measured = text.size() >= kShortestMeasuredName ? QFontMetricsF(nameField_->font()).horizontalAdvance(text) + 30 : 0;
    // The field fits its text with 30 to spare, from 60 up to 0.7 of the view's width, and the
    // upper limit wins. In a view 240 wide, a text of 100 gives 130 and no text gives more than
    // 168.
    name.size.width = std::min(0.7 * I.size.width, std::max(60.0, measured));
    name.origin.x = I.origin.x + I.size.width / 2 - name.size.width / 2;
    name.origin.y = I.origin.y + I.size.height + 4;
    placeControl(nameField_, name);
}

// Cuts the name field's right side to end 2 before a control, keeping its left edge and never
// going below zero width. A field from 100 to 200 before a control at 190 becomes 88 wide; a
// parked field lies far to the left and is not touched.
void CLVBrushesPanel::narrowNameFieldBefore(double controlMinX)
{
    Rect name = controlFrame(nameField_);
    if (name.origin.x + name.size.width > controlMinX - 2) {
        name.size.width = std::max(0.0, controlMinX - 2 - name.origin.x);
        placeControl(nameField_, name);
    }
}

// Places the controls on the view's top edge and narrows the name field between them. It must
// follow layoutNameField, which gives the field its full width again on each layout.
void CLVBrushesPanel::layoutViewCornerControls(int type, const Rect &I)
{
    const double iMinX = I.origin.x;
    const double iMaxX = I.origin.x + I.size.width;
    const double iMaxY = I.origin.y + I.size.height;
    // The check boxes and the sequence button at the view's top right.
    const auto placeCheckbox = [&](QCheckBox *box) {
        const Rect old = controlFrame(box);
        const double x = iMaxX - old.size.width;
        // A smaller difference leaves the box where it is, but the name field is narrowed in
        // either case, as its width has just been reset.
        if (std::fabs(old.origin.x - x) > kCheckboxMoveTolerance || std::fabs(old.origin.y - iMaxY) > kCheckboxMoveTolerance)
            placeControl(box, Rect(x, iMaxY, old.size.width, old.size.height));
        narrowNameFieldBefore(x);
    };
    if (typeIn(type, {1, 2, 3, 4}))
        placeCheckbox(curveLinearCheckbox_);
    else
        moveOutOfView(curveLinearCheckbox_);
    if (type == 9)
        placeCheckbox(syncCycleCheckbox_);
    else
        moveOutOfView(syncCycleCheckbox_);
    if (typeIn(type, {5, 6, 7, 8})) {
        const Rect old = controlFrame(sequenceButton_);
        placeControl(sequenceButton_, Rect(iMaxX - old.size.width, iMaxY + 2, old.size.width, old.size.height));
        narrowNameFieldBefore(iMaxX - old.size.width);
    } else {
        moveOutOfView(sequenceButton_);
    }
    // The transform button at the view's top left.
    if (typeIn(type, {1, 2, 3, 4, 5, 6, 7, 8})) {
        const Rect old = controlFrame(transformButton_);
        placeControl(transformButton_, Rect(iMinX, iMaxY + 2, old.size.width, old.size.height));
        Rect name = controlFrame(nameField_);
        const double buttonMaxX = iMinX + old.size.width;
        // The left edge moves clear of the button while the right edge stays: with the button
        // ending at 60, a field from 50 to 150 becomes 62 to 150.
        if (name.origin.x < buttonMaxX + 2) {
            const double right = name.origin.x + name.size.width;
            name.origin.x = buttonMaxX + 2;
            name.size.width = std::max(0.0, right - name.origin.x);
            placeControl(nameField_, name);
        }
    } else {
        moveOutOfView(transformButton_);
    }
}

// Sets the start field to end at its mark and the end field to begin at its mark, then keeps both
// off the exchange buttons and inside the view. Type 9 also gets its scale controls here; other
// types have the fields parked.
void CLVBrushesPanel::layoutStartAndEndFields(int type, const Rect &I, double start, double end, double exchangeLeftX,
                                              double exchangeRightMaxX)
{
    const double iMinX = I.origin.x;
    const double iMaxX = I.origin.x + I.size.width;
    const double iMinY = I.origin.y;
    const double iMaxY = I.origin.y + I.size.height;
    const double iMidX = iMinX + I.size.width / 2;
    const double fieldY = iMinY - 4;
    if (type == 3 || type == 9) {
        const Rect work = inspectionView_->workPathBounds();
        // A path with almost no width gives no scale for the marks, so the view's width is taken
        // instead.
        const double W = work.size.width < 0.01 ? I.size.width : work.size.width;
        const double left = iMidX - W / 2;
        Rect startFrame = controlFrame(startField_);
        startFrame.origin.y = fieldY - startFrame.size.height;
        // The fraction runs along the path, taken as centred in the view. With the middle at 140
        // and a path 200 wide, a start of 0.25 lies at 90, so a field 45 wide goes to 45.
        startFrame.origin.x = std::max(iMinX, left + start * W - startFrame.size.width);
        // Applied after the limit at the view's left edge, so staying 14 clear of the exchange
        // buttons comes first.
        if (startFrame.origin.x + startFrame.size.width > exchangeLeftX - 14)
            startFrame.origin.x = exchangeLeftX - 14 - startFrame.size.width;
        Rect endFrame = controlFrame(endField_);
        endFrame.origin.y = fieldY - endFrame.size.height;
        endFrame.origin.x = std::max(left + end * W, exchangeRightMaxX + 14);
        // Applied last, so the view's right edge wins over the distance from the exchange buttons.
        if (endFrame.origin.x + endFrame.size.width > iMaxX)
            endFrame.origin.x = iMaxX - endFrame.size.width;
        // 7. "Cycle": the interval field (the y scale) and the x-scale controls.
        if (type == 9) {
            const double h = controlFrame(intervalField_).size.height;
            // The height scale takes the left corner at a fixed width of 45, so the start field is
            // pushed to begin at least 8 after it.
            placeControl(intervalField_, Rect(iMinX, fieldY - h, 45, h));
            startFrame.origin.x = std::max(startFrame.origin.x, iMinX + 45 + 8);
            const Rect xField = controlFrame(xScaleField_);
            placeControl(xScaleField_, Rect(iMinX, iMaxY + 4, xField.size.width, xField.size.height));
            const double sliderX = iMinX + xField.size.width + 8;
            // The slider gets what is left before the name field, at most 80, and is parked when
            // under 25. With the slider starting at 73 and the name field at 140 it is 51 wide.
            // The name field must already be in its final place.
            const double sliderW = std::min(80.0, controlFrame(nameField_).origin.x - sliderX - 16);
            const Rect slider = controlFrame(xScaleSlider_);
            if (sliderW < 25)
                moveOutOfView(xScaleSlider_);
            else
                placeControl(xScaleSlider_,
                             Rect(sliderX, iMaxY + 4 + (xField.size.height - slider.size.height) / 2, sliderW, slider.size.height));
        }
        placeControl(startField_, startFrame);
        placeControl(endField_, endFrame);
    } else {
        moveOutOfView(startField_);
        moveOutOfView(endField_);
    }
    if (type != 9) {
        moveOutOfView(xScaleField_);
        moveOutOfView(xScaleSlider_);
    }
}

// Places the phase, interval and count controls of types 5 to 8 on both sides of the exchange
// buttons. Type 6 has no interval and type 5 no count.
void CLVBrushesPanel::layoutRigidControls(int type, const Rect &I, double exchangeLeftX, double exchangeRightMaxX)
{
    const double iMinX = I.origin.x;
    const double iMaxX = I.origin.x + I.size.width;
    const double iMinY = I.origin.y;
    const double fieldY = iMinY - 4;
    if (!typeIn(type, {5, 6, 7, 8})) {
        moveOutOfView(phaseField_);
        moveOutOfView(countField_);
        moveOutOfView(countStepper_);
        moveOutOfView(intervalSlider_);
        // For type 9 the interval field was placed by layoutStartAndEndFields just before and must
        // stay there.
        if (type != 9)
            moveOutOfView(intervalField_);
        return;
    }
    const double h = controlFrame(phaseField_).size.height;
    // The phase field is 55 wide and ends 10 before the exchange buttons: with these at 110 it
    // stands at 45.
    Rect phase(exchangeLeftX - 55 - 10, fieldY - h, 55, h);
    placeControl(phaseField_, phase);
    if (typeIn(type, {5, 7, 8})) {
        Rect interval(iMinX, phase.origin.y, 60, h);
        const double room = phase.origin.x - (interval.origin.x + interval.size.width);
        // The slider goes between the two fields if more than 70 is free, with 10 kept on each
        // side and a width of at most 60. A room of 75 gives a slider 55 wide.
        if (room > 70) {
            const Rect slider = controlFrame(intervalSlider_);
            placeControl(intervalSlider_, Rect(interval.origin.x + interval.size.width + 10, phase.origin.y + (h - slider.size.height) / 2,
                                               std::min(60.0, room - 20), slider.size.height));
        } else {
            moveOutOfView(intervalSlider_);
            // Too narrow for both fields, so they share the space equally, with 4 between them and
            // 4 before the exchange buttons. From 8 to 110 each gets 47: the interval runs from 8
            // to 55 and the phase from 59 to 106.
            if (interval.origin.x + interval.size.width > phase.origin.x - 4) {
                const double half = (exchangeLeftX - iMinX - 8) / 2;
                interval.size.width = half;
                phase.size.width = half;
                phase.origin.x = interval.origin.x + half + 4;
                placeControl(phaseField_, phase);
            }
        }
        placeControl(intervalField_, interval);
    } else {
        moveOutOfView(intervalField_);
        moveOutOfView(intervalSlider_);
    }
    if (typeIn(type, {6, 7, 8})) {
        const Rect stepper = controlFrame(countStepper_);
        const Rect stepperAt(iMaxX - stepper.size.width - 2, iMinY - 2 - stepper.size.height, stepper.size.width, stepper.size.height);
        placeControl(countStepper_, stepperAt);
        const Rect count = controlFrame(countField_);
        Rect countAt(stepperAt.origin.x - 8 - count.size.width,
                     stepperAt.origin.y + (stepperAt.size.height - count.size.height) / 2, count.size.width, count.size.height);
        // When the exchange buttons reach more than 8 into the count field, the field takes the
        // right edge and the stepper is parked. With the buttons ending at 174, a count field at
        // 160 moves and one at 170 stays.
        if (exchangeRightMaxX > countAt.origin.x + 8) {
            countAt.origin.x = iMaxX - countAt.size.width;
            moveOutOfView(countStepper_);
        }
        placeControl(countField_, countAt);
    } else {
        moveOutOfView(countField_);
        moveOutOfView(countStepper_);
    }
}

} // namespace velloran
