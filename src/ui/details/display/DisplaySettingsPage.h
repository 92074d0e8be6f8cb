// The details drawer's page for a drawing with nothing selected: its display settings, in four
// sub-pages (lengths, percents, angles, help tips), each with the units naming, number form and
// precision of one display spec. The lengths form pop-up also holds the area form and the field
// alignment, the percents and angles ones the alignment; the percents page chooses percent or
// ratio, the angles page the angle form, rotation and zero direction; the cursor mode sits below.
//
// The pop-ups are filled once; syncDisplayDetails shows the drawing's display details in the
// current sub-page. Every choice changes the drawing's own details in place, then spreads the
// change (updateDisplayDetails): the formatters reload, a copy becomes the application's default
// for new drawings and the drawer refills its page. Only the percent and angle basis choices are
// steps of Edit > Undo; the others mark the drawing changed.
//
// Menus and pop-ups are matched by their localised titles, as the names of the codes give them.
#pragma once

#include "ui/details/DetailsPagesContext.h"

#include <QWidget>

#include <cstdint>

class QAction;
class QComboBox;
class QMenu;
class QTabWidget;

namespace velloran {

class CLVDisplayDetails;
class CLVDisplaySpec;
class CLVPopupButton;

// The sub-pages, by index (the display details' inspectingSpecIndex).
enum DisplaySpecPage : int {
    kDisplayLengthsPage = 0,
    kDisplayPercentsPage = 1,
    kDisplayAnglesPage = 2,
    kDisplayHelpTipsPage = 3,
};

// The identifier of the lengths sub-page.
inline constexpr char kLengthsDisplayTabIdentifier[] = "lengthsDisplayTab";

// Appends a separator and the localised "Align" item whose submenu holds "Left", "Right" and
// "Center" (checkable); the menu's owner dispatches the choice.
QMenu *addTextAlignSubmenu(QMenu &menu);
// Appends a separator and the localised "Area Form" item whose submenu lists the seventeen area
// form names in code order.
QMenu *installDimensionAreaFormSubmenu(QMenu &menu);
[[nodiscard]] QString areaFormSubmenuTitle();
// Checks the item of the menu's "Align" submenu named by the alignment; nothing without one.
void syncAlignDisplaySpecSubmenu(QMenu &menu, std::int64_t alignment);

class DisplaySettingsPage : public QWidget {
public:
    // The context's document must be set before the page is shown or synced.
    explicit DisplaySettingsPage(const DetailsPagesContext &context, QWidget *parent = nullptr);
    ~DisplaySettingsPage() override;

    // The drawer binds the page to its drawing when it fills it.
    void setContext(const DetailsPagesContext &context) { context_ = context; }

    [[nodiscard]] QTabWidget *displaySpecTabView() const { return tabs_; }
    // Selects the sub-page the drawing's details remember, when there is one.
    void selectInspectedSubPage();
    // Shows the drawing's display details in the current sub-page, which becomes the inspected
    // one.
    void syncDisplayDetails();
    void syncAreaFormSubmeu();
    // Sets the alignment of the current sub-page's spec (lengths, percents or angles only).
    void textAlignDisplaySpecAction(const QAction &item);

    // --- the choices (each reads its pop-up, as the user left it) ---
    void unitsPopupAction(int page);
    void formPopupAction(int page);
    void precisionAction(int page);
    void dimensionAreaFormAction(const QAction &item);
    void percentBasisPopupAction();
    void loadPercentBasis(const QString &name);
    void loadAngleBasisForm(const QString &name);
    void loadAngleRotation(const QString &name);
    void loadAngleDirection(const QString &name);
    void cursorModeAction();

    // Rebuilds the angle basis pop-up: the summary of the angle format, then the "Form",
    // "Rotation" and "Direction" submenus.
    void buildAngleBasisPopup();
    void syncAngleBasisPopup();

    // --- the pop-ups, for the drawer's layout and the tests ---
    [[nodiscard]] QComboBox *unitsPopup(int page) const;
    // The form pop-up of the page: a CLVPopupButton for lengths, percents and angles.
    [[nodiscard]] CLVPopupButton *formPopupButton(int page) const;
    [[nodiscard]] QComboBox *helpTipFormPopUpButton() const { return helpTipForm_; }
    [[nodiscard]] QComboBox *precisionPopup(int page) const;
    [[nodiscard]] QComboBox *percentBasisPopUpButton() const { return percentBasis_; }
    [[nodiscard]] CLVPopupButton *angleBasisPopUpButton() const { return angleBasis_; }
    [[nodiscard]] QComboBox *cursorModePopup() const { return cursorMode_; }

private:
    struct SpecPopups {
        QComboBox *units = nullptr;
        CLVPopupButton *form = nullptr; // the help tips' form is helpTipForm_
        QComboBox *precision = nullptr;
    };

    QWidget *buildSubPage(int page);
    void fillPopupsOnce();
    [[nodiscard]] CLVDisplayDetails *details() const;
    [[nodiscard]] CLVDisplaySpec *specOfPage(int page) const;
    [[nodiscard]] QString formTitle(int page) const;
    void selectFormTitle(int page, const QString &title);
    void syncSpecPage(int page, const CLVDisplaySpec &spec, bool enableForUnits);
    void fillPrecisionPopup(QComboBox &popup, const CLVDisplaySpec &spec);
    // After any choice: the change spreads and the page shows it.
    void updateDisplayDetails();
    void updateAngleBasis();
    // Registers the re-invocation with the current value's name under the action name.
    void registerBasisUndo(void (DisplaySettingsPage::*load)(const QString &), const QString &currentName,
                           const char *actionName);
    struct AngleBasisPart;
    void loadAngleBasisPart(const AngleBasisPart &part, const QString &name);

    DetailsPagesContext context_;
    QTabWidget *tabs_ = nullptr;
    SpecPopups popups_[4];
    QComboBox *helpTipForm_ = nullptr;
    QComboBox *percentBasis_ = nullptr;
    CLVPopupButton *angleBasis_ = nullptr;
    QComboBox *cursorMode_ = nullptr;
    // While the page writes into its pop-ups, their signals are no choices.
    bool syncing_ = false;
};

// --- the drawer's help page ---
// The user's guide page on the details drawer, which the page's Help button opens.
inline constexpr char kGraphicDetailsHelpPage[] = "graphicDetailsMain.htm";
// Opens it in the help browser; false when it cannot be shown.
bool displayDetailsCallHelpAction(const CLVDocument *document);

} // namespace velloran
