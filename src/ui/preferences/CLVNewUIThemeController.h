// The small sheet that asks for the name to store the edited theme under: a name field, Save and
// Cancel. Save hands a non-empty name to the theme sheet (which refuses reserved names with its
// alert); an empty one only ends the sheet.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velloran {

class CLVUIThemeController;

class CLVNewUIThemeController : public QDialog {
public:
    explicit CLVNewUIThemeController(QWidget *parent = nullptr);

    // The theme sheet it sits on; not owned.
    void setHostUIThemePanel(CLVUIThemeController *host) { host_ = host; }
    // Empties the field and opens on the theme sheet.
    void runSaveNamedUITheme();
    void saveNamedUIThemeAction();
    void cancelSaveNamedUIThemeAction();

    QLineEdit *nameField = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    CLVUIThemeController *host_ = nullptr;
};

} // namespace velloran
