// A stepper of the details drawer whose click asks its action for the value one step away; the
// page then shows whatever the graphic took, so that the action decides how the value wraps or
// snaps. Its text is not typed into (a field beside it takes typing).
#pragma once

#include <QSpinBox>

#include <functional>

namespace velloran {

class DetailsActionStepper final : public QSpinBox {
public:
    explicit DetailsActionStepper(QWidget *parent = nullptr, std::function<void(int)> action = {});
    // For a page that makes its stepper before the action it calls.
    void setAction(std::function<void(int)> action) { action_ = std::move(action); }
    // A step beyond the range does nothing; within it, the action gets the stepped value.
    void stepBy(int steps) override;

private:
    std::function<void(int)> action_;
};

} // namespace velloran
