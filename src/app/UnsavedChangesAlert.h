// The program's unsaved-changes question: a window-modal message box over the drawing's window,
// with Save, Don't Save and Cancel. Closing the box (Escape, its close button) is Cancel, so
// that nothing is lost by mistake.
#pragma once

#include "UnsavedChangesPresenter.h"

namespace velloran {

class UnsavedChangesAlert final : public UnsavedChangesPresenter {
public:
    UnsavedChangesAnswer askToSaveChanges(QWidget *window, const QString &drawingName) override;
};

} // namespace velloran
