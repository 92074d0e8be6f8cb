/*
 * Clicking hands the stepped value to the action; the box's own value is not changed here.
 */
#include "ui/details/DetailsActionStepper.h"

#include <QLineEdit>

namespace velloran {

DetailsActionStepper::DetailsActionStepper(QWidget *parent, std::function<void(int)> action)
    : QSpinBox(parent)
    , action_(std::move(action))
{
    lineEdit()->setReadOnly(true);
}

void DetailsActionStepper::stepBy(int steps)
{
    // Summed as long long, so a step past int's range still compares correctly.
    const long long value = static_cast<long long>(this->value()) + steps;
    if (value < minimum() || value > maximum() || !action_)
        return;
    action_(static_cast<int>(value));
}

} // namespace velloran
