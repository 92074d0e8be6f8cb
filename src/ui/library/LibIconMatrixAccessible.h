// What assistive technology sees of the Button presentation's matrix: one widget draws every
// button, so its accessible interface gives it one child for each cell, a button named as its
// tool tip names it (the element's name; the last cell returns to the other presentation), with
// its state (unavailable while it takes no click, checked while it is chosen, pressed while it is
// held) and a press action that acts as a click. The cells' interfaces are made when first asked
// for and go with the matrix's. Main thread only.
#pragma once

#include <QAccessibleWidget>

#include <map>

namespace velloran {

class CLVLibIconMatrix;

// Installs the factory that gives every matrix this interface; once per process, again is a no-op.
void installLibIconMatrixAccessible();
// Tells assistive technology, when one listens, that the cell was chosen or let go.
void notifyLibIconCellCheckedChanged(CLVLibIconMatrix &matrix, int cell);

class LibIconMatrixAccessible final : public QAccessibleWidget {
public:
    explicit LibIconMatrixAccessible(CLVLibIconMatrix *matrix);
    ~LibIconMatrixAccessible() override;

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;

private:
    [[nodiscard]] CLVLibIconMatrix *matrix() const;

    // The cells' interfaces made so far, by cell.
    mutable std::map<int, QAccessible::Id> cells_;
};

} // namespace velloran
