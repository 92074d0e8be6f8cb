// The gradient palette's intermediate colours: one at a time, chosen from a pop-up titled by
// transition and colour key, with its colour well, its transition slider and field, and the
// buttons that add a colour after it, drop it, or space every transition evenly.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "attributes/ColorBlending.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/ColorText.h"
#include "attributes/GradientInspectedIntermediate.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ColorPairList.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace velloran {

namespace {

// A transition typed or slid onto a neighbour stays this far inside it.
constexpr double kTransitionNeighbourGap = 0.005;

// Packs the colours into a property-list array for the parameter getters. A colour with no
// property list still takes an element, an empty PlistValue, so the array has as many elements as
// there are colours and the positions line up.
PlistValue intermediateColorsValue(const std::vector<Color> &colors)
{
    PlistArray array;
    array.reserve(Index(colors.size()));
    for (const Color &color : colors) {
        const std::optional<PlistDictionary> dictionary = propertyListFromColor(color);
        array.append(dictionary ? PlistValue(*dictionary) : PlistValue());
    }
    return PlistValue(std::move(array));
}

// Reverse of intermediateColorsValue. A value that is no array gives an empty list, and an element
// from which no colour can be read is skipped, so the result may be shorter than the array.
std::vector<Color> intermediateColorsFromValue(const PlistValue &value)
{
    std::vector<Color> colors;
    if (!value.isArray())
        return colors;
    for (const PlistValue &element : value.toArray()) {
        if (const std::optional<Color> color = colorFromPropertyList(element))
            colors.push_back(*color);
    }
    return colors;
}

PlistValue intermediateTransitionsValue(const std::vector<double> &transitions)
{
    PlistArray array;
    array.reserve(Index(transitions.size()));
    for (const double transition : transitions)
        array.append(PlistValue::real(transition));
    return PlistValue(std::move(array));
}

// Unlike the colour reader, this one drops nothing: each element becomes one number, so the
// positions in the array are kept.
std::vector<double> intermediateTransitionsFromValue(const PlistValue &value)
{
    std::vector<double> transitions;
    if (!value.isArray())
        return transitions;
    for (const PlistValue &element : value.toArray())
        transitions.push_back(element.toReal());
    return transitions;
}

// A GradientParameter pairs a reader, which turns part of a fill into a PlistValue, with a writer
// that puts such a value into a mutable fill. The well action and the drop button hand it to
// applyGradientFillParameter along with the new value.
CLVGradientFillPanel::GradientParameter intermediateColorsParameter()
{
    return {[](const CLVGradientFill &fill) { return intermediateColorsValue(fill.intermediateColors()); },
            [](CLVMutableGradientFill &fill, const PlistValue &value) {
                fill.setIntermediateColors(intermediateColorsFromValue(value));
            }};
}

CLVGradientFillPanel::GradientParameter intermediateTransitionsParameter()
{
    return {[](const CLVGradientFill &fill) { return intermediateTransitionsValue(fill.intermediateTransitions()); },
            [](CLVMutableGradientFill &fill, const PlistValue &value) {
                fill.setIntermediateTransitions(intermediateTransitionsFromValue(value));
            }};
}

// Both arrays as one value [colours, transitions], so that adding a colour is one change.
CLVGradientFillPanel::GradientParameter intermediateColorsAndTransitionsParameter()
{
    // The reader fixes the order, colours at 0 and transitions at 1, and the writer below relies
    // on it.
    return {[](const CLVGradientFill &fill) {
                PlistArray pair;
                pair.append(intermediateColorsValue(fill.intermediateColors()));
                pair.append(intermediateTransitionsValue(fill.intermediateTransitions()));
                return PlistValue(std::move(pair));
            },
            [](CLVMutableGradientFill &fill, const PlistValue &value) {
                const PlistArray pair = value.isArray() ? value.toArray() : PlistArray();
                // A value that is not a pair takes the same route as dropping the last colour:
                // std::nullopt is passed in place of both arrays.
                if (pair.count() != 2) {
                    fill.setIntermediateColorsAndTransitions(std::nullopt);
                    return;
                }
                fill.setIntermediateColorsAndTransitions(GradientIntermediates{
                    intermediateColorsFromValue(pair.at(0)), intermediateTransitionsFromValue(pair.at(1))});
            }};
}

// Makes the pop-up key for a colour, passing along the list built so far. Just the name is worked
// out in RGB for a grey: white 0.25 is named as red, green and blue 0.25 with the same alpha,
// while the caller stores the grey itself.
QString intermediateColorKey(const CLVColorList &list, const Color &color)
{
    if (color.model() == ColorModel::CMYK)
        return cmykNameWithColor(list, color);
    if (color.model() == ColorModel::Gray) {
        const double white = color.components[0];
        return rgbNameWithColor(list, Color::srgb(white, white, white, color.alpha));
    }
    return rgbNameWithColor(list, color);
}

// The fill's remembered index, kept inside its colours (and remembered so when it was not).
std::size_t clampedInspectedIndex(const std::shared_ptr<const CLVGradientFill> &fill, std::size_t count)
{
    // The count must be at least 1, because count - 1 would wrap round for 0; both callers deal
    // with a fill without colours first. With three colours, a remembered index of 4 becomes 2 and
    // is stored again as 2.
    std::size_t index = inspectedIntermediateIndex(fill);
    if (index >= count) {
        index = count - 1;
        rememberInspectedIntermediateIndex(index, fill);
    }
    return index;
}

} // namespace

// Builds the keyed list from which the pop-up takes its titles. The pop-up reads the key at
// position i as the name of colour i, so the colours must go in by their order in the fill.
CLVColorList CLVGradientFillPanel::intermediateColorListWithGradientFill(const CLVGradientFill &fill)
{
    CLVColorList list(QStringLiteral("Intermediate Colors"));
    for (const Color &color : fill.intermediateColors())
        list.setColorForKey(intermediateColorKey(list, color), color);
    return list;
}

// Rebuilds the pop-up's items from the fill and selects the remembered colour. During syncPanel
// the holdoff is set, and transitionPopupAction returns while it is, so the rebuilding is not
// taken for a choice by the user.
void CLVGradientFillPanel::loadIntermediatePopupWithGradientFill(const std::shared_ptr<const CLVGradientFill> &fill)
{
    intermediatePopup_->clear();
    const std::size_t count = fill ? fill->intermediateColors().size() : 0;
    if (count == 0) {
        // The None item sits at index 0 without a colour behind it. The actions compare the
        // selected index with the number of colours before using it, so 0 is refused when that
        // number is 0.
        intermediatePopup_->addItem(clvLocalizedString(QStringLiteral("None")));
        intermediatePopup_->setCurrentIndex(0);
        return;
    }
    const CLVColorList list = intermediateColorListWithGradientFill(*fill);
    const QStringList &keys = list.allKeys();
    for (Index i = 0; i < keys.size(); ++i) {
        const double percent = fill->transitionValueAtIndex(std::size_t(i)) * 100;
        // A transition of 0.25 and its key give " 25.0% " followed by the key. The percent sign is
        // passed as a character argument, so the format string needs no escape for it.
        intermediatePopup_->addItem(QString::asprintf(" %2.1f%c ", percent, '%') + keys.at(i));
    }
    intermediatePopup_->setCurrentIndex(int(clampedInspectedIndex(fill, std::size_t(keys.size()))));
}

// Writes the well, slider, field and button states for the inspected colour. It selects an item in
// the pop-up but does not fill it, so loadIntermediatePopupWithGradientFill has to run first when
// the colours have changed.
void CLVGradientFillPanel::loadIntermediatesWithGradientFill(const std::shared_ptr<const CLVGradientFill> &fill)
{
    const std::size_t count = fill ? fill->intermediateColors().size() : 0;
    // This is the colour the well shows when the fill has no intermediates. It stays empty without
    // a fill, and the well then falls back to a middle grey.
    std::optional<Color> color = fill ? std::optional<Color>(fill->defaultGradientIntermediateColor()) : std::nullopt;
    const bool any = count > 0;
    if (any) {
        const std::size_t index = clampedInspectedIndex(fill, count);
        double before = 0;
        double after = 1;
        const double transition = fill->transitionsAtIndex(index, before, after);
        // The slider works in percent and spans just the room between the neighbours: bounds of
        // 0.2 and 0.6 with a transition of 0.5 give a range of 20 to 60 and a value of 50. The
        // field's formatter takes the plain fraction, 0.5.
        transition_.slider->setDoubleRange(before * 100, after * 100);
        transition_.slider->setDoubleValue(transition * 100);
        transition_.field->setText(formattedNumberString(panelTargetPercentFormatter(), transition));
        intermediatePopup_->setCurrentIndex(int(index));
        color = fill->intermediateColors()[index];
    } else {
        // The intermediate well is about to be disabled, so if it is the active one, the start
        // well is made active in its place.
        if (intermediateWell_->isActive())
            startWell_->activate(true);
        transition_.slider->setDoubleRange(0, 100);
        transition_.slider->setDoubleValue(50);
        transition_.field->setText(formattedNumberString(panelTargetPercentFormatter(), 0.5));
        intermediatePopup_->setCurrentIndex(0);
    }
    takeLineEditEdit(transition_.field);
    // With a single colour there is nothing to choose between, so the pop-up needs two, and so
    // does the button for even spacing. The well, slider, field and drop button need one, and
    // adding needs no more than a fill.
    intermediatePopup_->setEnabled(count > 1);
    for (QWidget *control : {static_cast<QWidget *>(intermediateWell_), static_cast<QWidget *>(transition_.slider),
                             static_cast<QWidget *>(transition_.field), static_cast<QWidget *>(dropColorButton_)})
        control->setEnabled(any);
    addColorButton_->setEnabled(bool(fill));
    evenTransitionsButton_->setEnabled(count > 1);
    // Setting the well must not come back as an edit.
    const bool held = holdoffSync();
    // The former state is put back afterwards instead of plain false. When syncPanel is the
    // caller, the holdoff is already on and must last until syncPanel has written its remaining
    // controls.
    setHoldoffSync(true);
    intermediateWell_->setColor(color.value_or(Color::gray(0.5)));
    setHoldoffSync(held);
    intermediateWell_->setToolTip(colorDescription(color));
}

// Replaces the selected intermediate colour with the well's. The fill vets the colour first; if it
// returns none, the panel beeps and applies nothing. The colour space change is posted in either
// case.
void CLVGradientFillPanel::intermediateGradientColorWellAction()
{
    if (holdoffSync())
        return;
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    const int selected = intermediatePopup_->currentIndex();
    std::vector<Color> colors = fill->intermediateColors();
    // An index of -1, meaning no selection, must be ruled out before the cast to an unsigned type,
    // where it would become a huge number.
    if (selected >= 0 && std::size_t(selected) < colors.size() && intermediateWell_->color()) {
        if (const std::optional<Color> vetted = fill->vettedGradientColor(*intermediateWell_->color())) {
            colors[std::size_t(selected)] = *vetted;
            applyGradientFillParameter(intermediateColorsValue(colors), intermediateColorsParameter());
            nameAction("Change intermediate Color");
        } else {
            beep();
        }
    }
    postColorSpaceChange();
}

// Choosing another colour leaves the fill as it is. The choice is remembered for the shown fill,
// and syncPanel then reads it back through clampedInspectedIndex to load the other controls.
void CLVGradientFillPanel::transitionPopupAction()
{
    if (holdoffSync())
        return;
    rememberInspectedIntermediateIndex(std::size_t(std::max(intermediatePopup_->currentIndex(), 0)), shownFill());
    syncPanel();
    nameAction("Different Intermediate Color");
}

// Moves the selected colour's transition; the value comes in percent. The colours stay in order
// because the result is held between the two neighbours.
void CLVGradientFillPanel::transitionGradientAction(double value)
{
    if (holdoffSync())
        return;
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    const int selected = intermediatePopup_->currentIndex();
    std::vector<double> transitions = fill->intermediateTransitions();
    // Both sizes are checked because a fill may hold fewer transitions than colours, and a colour
    // without a transition has nothing to move.
    if (selected >= 0 && std::size_t(selected) < fill->intermediateColors().size()
        && std::size_t(selected) < transitions.size()) {
        const double wanted = value / 100;
        double before = 0;
        double after = 1;
        (void)fill->transitionsAtIndex(std::size_t(selected), before, after);
        double transition = wanted;
        // With neighbours at 0.2 and 0.6, a value of 70 is wanted as 0.7 and ends at 0.595, while
        // 20 ends at 0.205. Anything between those limits is kept as it came.
        if (wanted <= before + kTransitionNeighbourGap)
            transition = before + kTransitionNeighbourGap;
        else if (wanted >= after - kTransitionNeighbourGap)
            transition = after - kTransitionNeighbourGap;
        transitions[std::size_t(selected)] = transition;
        CLVMutableGradientFill copy(*fill);
        copy.setIntermediateTransitions(std::move(transitions));
        applyGradientFill(std::make_shared<const CLVGradientFill>(copy));
        nameAction("Change Gradient Transition");
    }
    syncManagerFlush();
}

// Inserts a colour after the selected one and works out transitions for the longer list. Both
// arrays are built here and applied as one parameter, then the new colour is made the inspected
// one.
void CLVGradientFillPanel::addColorGradientAction()
{
    if (holdoffSync())
        return;
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    std::vector<Color> colors = fill->intermediateColors();
    const std::vector<double> &transitions = fill->intermediateTransitions();
    const std::size_t count = colors.size();
    Color added = fill->defaultGradientIntermediateColor();
    GradientIntermediates result;
    std::size_t position = 0;
    if (count > 0) {
        // The default grey is there already: the new colour goes half-way to the next one.
        for (std::size_t i = 0; i < count; ++i) {
            if (!colorsAreEqual(colors[i], added))
                continue;
            // The last colour has no intermediate after it, so it is blended with the fill's end
            // colour. If no blend comes out, the default colour is added after all.
            const std::optional<Color> next = i + 1 < count ? std::optional<Color>(colors[i + 1]) : fill->endGradientColor();
            added = blendColors(colors[i], next, 0.5).value_or(added);
            break;
        }
        const int selected = intermediatePopup_->currentIndex();
        // Without a usable selection the new colour goes after the last one. With colours A, B and
        // C and B selected, at is 1 and the new colour takes position 2, before C.
        const std::size_t at = selected >= 0 && std::size_t(selected) < count ? std::size_t(selected) : count - 1;
        position = at + 1;
        colors.insert(colors.begin() + std::ptrdiff_t(position), added);
        // The test uses the fill's own colours, since the local copy already holds the added one.
        // Evenly spaced transitions stay even: all of them are worked out again for count + 1
        // colours.
        if (transitionsAreEven(fill->intermediateColors(), transitions)) {
            result.transitions.assign(count + 1, 0.0);
            setEvenTransitions(count + 1, result.transitions);
        } else {
            // The selected colour moves half-way back toward its predecessor; the new one takes its place.
            const auto transitionAt = [&transitions](std::size_t i) { return i < transitions.size() ? transitions[i] : 0.0; };
            // Transitions 0.2 and 0.6 with the second colour selected become 0.2, 0.4 and 0.6: the
            // selected colour moves to 0.4 and the new one gets 0.6. With the first selected, 0
            // stands in for the predecessor and the result is 0.1, 0.2 and 0.6.
            for (std::size_t i = 0; i < at; ++i)
                result.transitions.push_back(transitionAt(i));
            const double previous = at == 0 ? 0.0 : transitionAt(at - 1);
            result.transitions.push_back((previous + transitionAt(at)) / 2);
            for (std::size_t i = at; i < count; ++i)
                result.transitions.push_back(transitionAt(i));
        }
        result.colors = std::move(colors);
    } else {
        result.colors = {added};
        result.transitions = {0.5};
    }
    // The probe carries the new arrays just so that the parameter's own reader can pack them,
    // which keeps the value in the layout its writer expects.
    CLVMutableGradientFill probe(*fill);
    probe.setIntermediateColorsAndTransitions(result);
    applyGradientFillParameter(intermediateColorsAndTransitionsParameter().get(probe),
                               intermediateColorsAndTransitionsParameter());
    nameAction("Add intermediate Color");
    // The edit made a new fill: it shows the added colour.
    targetLeadGraphic();
    rememberInspectedIntermediateIndex(position, shownFill());
    syncPanel();
    postColorSpaceChange();
}

// Removes the selected colour along with its transition. Dropping the only colour clears both
// arrays together and needs no selection.
void CLVGradientFillPanel::dropColorGradientAction()
{
    if (holdoffSync())
        return;
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    const std::vector<Color> &colors = fill->intermediateColors();
    const std::size_t count = colors.size();
    const int selected = intermediatePopup_->currentIndex();
    if (count == 1) {
        CLVMutableGradientFill copy(*fill);
        copy.setIntermediateColorsAndTransitions(std::nullopt);
        applyGradientFill(std::make_shared<const CLVGradientFill>(copy));
    } else if (count > 1 && selected >= 0 && std::size_t(selected) < count) {
        std::vector<Color> kept = colors;
        kept.erase(kept.begin() + selected);
        std::vector<double> transitions = fill->intermediateTransitions();
        // Three evenly spaced colours leave two evenly spaced ones. Otherwise the others keep
        // their transitions, and one is erased just when the dropped colour had one of its own.
        if (transitionsAreEven(colors, transitions)) {
            transitions.assign(count - 1, 0.0);
            setEvenTransitions(count - 1, transitions);
        } else if (std::size_t(selected) < transitions.size()) {
            transitions.erase(transitions.begin() + selected);
        }
        // Both new arrays were worked out from the fill as it was before either call, so the
        // second does not depend on what the first has applied.
        applyGradientFillParameter(intermediateTransitionsValue(transitions), intermediateTransitionsParameter());
        applyGradientFillParameter(intermediateColorsValue(kept), intermediateColorsParameter());
    }
    if (count >= 1)
        nameAction("Drop Gradient Color");
    postColorSpaceChange();
}

void CLVGradientFillPanel::evenTransitionsAction()
{
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    const std::size_t count = fill->intermediateColors().size();
    std::vector<double> transitions = fill->intermediateTransitions();
    // With no colours, or with spacing that is already even, neither a new fill is applied nor an
    // action named.
    if (count == 0 || transitionsAreEven(fill->intermediateColors(), transitions))
        return;
    // A file may hold fewer transitions than colours: every colour gets one.
    if (transitions.size() < count)
        transitions.resize(count, 0.0);
    setEvenTransitions(count, transitions);
    CLVMutableGradientFill copy(*fill);
    copy.setIntermediateTransitions(std::move(transitions));
    applyGradientFill(std::make_shared<const CLVGradientFill>(copy));
    nameAction("Even up gradient transitions");
}

} // namespace velloran
