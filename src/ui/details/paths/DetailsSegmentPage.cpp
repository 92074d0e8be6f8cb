/*
 * Builds and updates the steppers and fields shared by the path pages. A user's step goes through
 * valueChanged to tickleDetailsVertex or a given action, while setStepper writes values with
 * signals blocked, so loading a page does not trigger those handlers.
 */
#include "ui/details/paths/DetailsSegmentPage.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/paths/DetailsSegmentEdits.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

// Limits the value before the cast, so an Index beyond the range of int becomes the nearest int
// limit instead of an unrelated number.
int clampedToInt(Index value)
{
    return int(std::clamp<Index>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

QSpinBox *DetailsSegmentPage::addVertexStepper(const char *name, const char *label, int offset)
{
    auto *stepper = addStepper(name, label);
    stepper->setReadOnly(false);
    stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // A typed number takes effect when editing ends, not at each digit: typing 12 does not visit
    // vertex 1 first.
    stepper->setKeyboardTracking(false);
    // Undoes the display offset: with offset 1, a shown 4 tickles vertex 3. The lambda holds the
    // page itself, so the page has to live as long as the stepper can emit.
    QObject::connect(stepper, &QSpinBox::valueChanged, stepper,
                     [this, offset](int value) { tickleDetailsVertex(drawer(), Index(value) - offset); });
    return stepper;
}

QSpinBox *DetailsSegmentPage::addActionStepper(const char *name, const char *label,
                                               void (*action)(CLVGDetailsDrawer &, int))
{
    auto *stepper = addStepper(name, label);
    stepper->setReadOnly(false);
    stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    stepper->setKeyboardTracking(false);
    // The action gets the shown value as it is; unlike in addVertexStepper, no offset is
    // subtracted.
    QObject::connect(stepper, &QSpinBox::valueChanged, stepper, [this, action](int value) { action(drawer(), value); });
    return stepper;
}

void DetailsSegmentPage::setStepper(QSpinBox &stepper, Index minimum, Index maximum, bool wrapping, Index value)
{
    // setRange can change the value too, so the blocker has to come before it.
    const QSignalBlocker quiet(&stepper);
    // A maximum below the minimum collapses to one value: 1 and 0 give the range 1 to 1.
    stepper.setRange(clampedToInt(minimum), clampedToInt(std::max(minimum, maximum)));
    stepper.setSingleStep(1);
    stepper.setWrapping(wrapping);
    stepper.setEnabled(true);
    // Set after the range, because QSpinBox limits a value to the range in force: 7 in a range of
    // 0 to 4 shows 4.
    stepper.setValue(clampedToInt(value));
}

void DetailsSegmentPage::setFieldColor(QLineEdit &field, const DetailsPageLoad &load)
{
    if (load.graphic && load.graphic->moveLock())
        setDetailsFieldTextColor(field, detailsWarningColor(load.windowIsMain));
    else
        resetDetailsFieldTextColor(field);
}

void DetailsSegmentPage::showNotApplicable(QLineEdit &field)
{
    field.setText(clvLocalizedString(QStringLiteral("NA")));
    // Nothing in this class enables the field again; the code that next fills it has to.
    field.setEnabled(false);
}

} // namespace velloran
