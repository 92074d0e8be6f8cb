// The question asked before a drawing with unsaved changes closes, by its window or by the quit:
// save it, close it without saving, or keep it open (which also stops the quit). The program
// asks with UnsavedChangesAlert; tests answer with a double, so that no dialog blocks them.
#pragma once

#include <QString>

class QWidget;

namespace velloran {

enum class UnsavedChangesAnswer { Save, DontSave, Cancel };

class UnsavedChangesPresenter {
public:
    virtual ~UnsavedChangesPresenter() = default;
    // Asks about the drawing named drawingName, shown in window (the question's parent).
    virtual UnsavedChangesAnswer askToSaveChanges(QWidget *window, const QString &drawingName) = 0;
};

} // namespace velloran
