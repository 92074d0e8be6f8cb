// The shape most pages of the details drawer share: a title line, then labelled rows of number
// fields, pop-ups and labels, built in code. A field's action runs when the user ends a typed
// edit (Return or leaving the field), never for text the page wrote itself.
#pragma once

#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/DetailsFieldAction.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;


namespace velloran {

class DetailsFormPage : public DetailsDrawerPage {
public:
    DetailsFormPage(CLVGDetailsDrawer &drawer, QString identifier);
    [[nodiscard]] QString pageIdentifier() const override { return identifier_; }
    [[nodiscard]] QWidget *pageWidget() override { return widget_; }

protected:
    // Each control is named (its object name, which the tests find it by) and labelled with
    // the localised label.
    // A number field on its own row; the field action runs with the field's entry.
    QLineEdit *addNumberField(const char *name, const char *label, DetailsFieldActionFunction action);
    // The nine pin positions, item index = pin code; the action gets the chosen title.
    QComboBox *addPinPopup(const char *name, const char *label, std::function<void(const QString &)> action);
    QLabel *addValueLabel(const char *name, const char *label);
    // A value the page shows without taking typing.
    QLineEdit *addShownField(const char *name, const char *label);
    // A read-only stepper (value, minimum, maximum, increment and wrapping set by the page).
    QSpinBox *addStepper(const char *name, const char *label);
    QCheckBox *addShownCheckBox(const char *name, const char *label);
    QComboBox *addShownPopup(const char *name, const char *label, const QStringList &items);
    // A pop-up whose action gets the chosen title, and a push button whose action gets the drawer.
    QComboBox *addPopup(const char *name, const char *label, const QStringList &items,
                        std::function<void(const QString &)> action);
    QPushButton *addButton(const char *name, const char *title, void (*action)(CLVGDetailsDrawer &));
    [[nodiscard]] QLabel *title() const { return title_; }
    [[nodiscard]] QFormLayout *form() const { return form_; }
    [[nodiscard]] CLVGDetailsDrawer &drawer() const { return drawer_; }

private:
    CLVGDetailsDrawer &drawer_;
    QString identifier_;
    QPointer<QWidget> widget_;
    QLabel *title_ = nullptr;
    QFormLayout *form_ = nullptr;
};

// Sets the title, one point smaller at a time down to 5 points, until it and a margin of 10
// points fit the label's width (titles of three characters or more).
void setStringValueFittingField(QLabel &field, const QString &text);

// --- number fields outside a form page (the image pages' sub-pages) ---
// The field takes typing, and a typed edit (Return or leaving the field) runs the action with
// the field's entry, as a form page's number fields do.
void connectDetailsNumberField(CLVGDetailsDrawer &drawer, QLineEdit &field, DetailsFieldActionFunction action);

// A number field on its own row of the form (pages with inner tabs build their rows this way):
// named, labelled, and running the field action with the field's entry when a typed edit ends.
QLineEdit *addDetailsNumberField(QFormLayout &form, QWidget *parent, CLVGDetailsDrawer &drawer, const char *name,
                                 const char *label, DetailsFieldActionFunction action);
// Undo and Redo go on to Edit > Undo and Redo unless the field holds typing not yet sent (Undo)
// or an undo of its own to redo (Redo). Once per field, however often asked.
void passUndoKeysThrough(QLineEdit &field);
// The same field, for the caller to place.
QLineEdit *makeDetailsNumberField(QWidget *parent, CLVGDetailsDrawer &drawer, const char *name,
                                  DetailsFieldActionFunction action);

} // namespace velloran
