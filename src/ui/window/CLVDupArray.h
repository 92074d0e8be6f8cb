// The duplicate-array sheet: many copies of the selection in one step, in rows and columns
// (tab 0), around a centre (1), one on each chosen layer (2) or in a row that grows and turns
// (3); the manage tab (4) makes no copies but saves and reads the settings as files, makes them
// the default for new sheets and restores the factory values. One per drawing window, as the
// window's duplicate-array triad member; window-modal on the drawing's window (opened, never
// run in a nested loop); its frame is kept under "CLVDupArray".
//
// The sheet edits its CLVDupArrayValues, which start as a copy of the shared default and are
// replaced by a drawing's stored settings; the canvas makes the copies (canvas/duplicate). The
// last duplicate made with a sheet is kept for the whole run and repeated by Edit > Repeat
// through the application (DupArrayApplication).
//
// Lengths are typed and shown in the units of the focus layer's scale and follow its axis
// directions: the drawing's only layer, else the layer of the first selected graphic, else the
// active layer.
#pragma once

#include "model/properties/CLVDupArrayValues.h"
#include "platform/NotificationCenter.h"
#include "ui/context/DuplicateSheetRoles.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CLVLayer;
class CanvasContext;

inline constexpr char kDupArrayFrameKey[] = "CLVDupArray";
// The help page of each tab; any other tab opens the general page.
inline constexpr const char *kDupArrayHelpPages[] = {"dupArray.htm", "dupPolar.htm", "dupLayers.htm", "dupLinear.htm",
                                                     "dupArray.htm"};
inline constexpr char kDupArrayGeneralHelpPage[] = "duplicateVeRovi.htm";
// The Edit menu's Duplicate submenu, whose title starts the Repeat item's name.
inline constexpr int kDupArrayEditMenuTag = 300000;
inline constexpr int kDupArrayDuplicateMenuTag = 313000;

class CLVDupArray final : public DupArraySheetRole {
public:
    CLVDupArray(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas);
    ~CLVDupArray() override;
    CLVDupArray(const CLVDupArray &) = delete;
    CLVDupArray &operator=(const CLVDupArray &) = delete;

    void cleanControllerTriad() override;
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == TriadMemberKind::DupArraySheet ? this : DupArraySheetRole::memberAs(kind);
    }

    // --- the role ---
    void runDupArray() override;
    void performWithDupArrayValues(const CLVDupArrayValues &values) override;
    [[nodiscard]] CLVDupArrayValues *dupArrayValues() override { return &values_; }


    // The layer whose scale converts the sheet's lengths and angles; none without a drawing.
    [[nodiscard]] CLVLayer *focusLayer() const;

    // --- synchronising ---
    void syncDupArraySheet();
    void syncDupArraySheetForTabViewWithTabViewIndex(int tab);
    void loadLayerGraphicPopup();

    // --- the sheet's actions ---
    void duplicateDuplicateAction();
    void cancelDuplicateAction();
    void helpDupArrayPanelAction();
    // Save to File... and Read from File...: the panels open on the sheet and answer later.
    void saveToFile();
    void readFromFile();
    // What the panels do with the chosen path; for tests.
    void saveToFilePath(const QString &path);
    void readFromFilePath(const QString &path);
    void setAsDefault();
    void restoreFactoryDefaults();
    void layerDupPopupAction(int index);

    // --- the sheet and its controls, for the window and tests; none before the first run ---
    [[nodiscard]] QDialog *sheet() const { return sheet_.data(); }
    [[nodiscard]] QTabWidget *dupArrayTabView() const { return tabView_; }
    [[nodiscard]] QCheckBox *arrayXArrayCheckbox() const { return arrayXCheckbox_; }
    [[nodiscard]] QCheckBox *arrayYArrayCheckbox() const { return arrayYCheckbox_; }
    [[nodiscard]] QSpinBox *arrayXCopiesText() const { return arrayXCopies_; }
    [[nodiscard]] QSpinBox *arrayYCopiesText() const { return arrayYCopies_; }
    [[nodiscard]] QLineEdit *arrayXOffsetText() const { return arrayXOffset_; }
    [[nodiscard]] QLineEdit *arrayYOffsetText() const { return arrayYOffset_; }
    [[nodiscard]] QLineEdit *polarXCenterText() const { return polarXCenter_; }
    [[nodiscard]] QLineEdit *polarYCenterText() const { return polarYCenter_; }
    [[nodiscard]] QLineEdit *polarRadiusText() const { return polarRadius_; }
    [[nodiscard]] QLineEdit *polarStartAngleText() const { return polarStartAngle_; }
    [[nodiscard]] QLineEdit *polarStepAngleText() const { return polarStepAngle_; }
    [[nodiscard]] QSpinBox *polarCopiesText() const { return polarCopies_; }
    [[nodiscard]] QCheckBox *polarSpinCheckbox() const { return polarSpin_; }
    [[nodiscard]] QCheckBox *polarRelativeCheckbox() const { return polarRelative_; }
    [[nodiscard]] QLineEdit *linearXOffsetText() const { return linearXOffset_; }
    [[nodiscard]] QLineEdit *linearYOffsetText() const { return linearYOffset_; }
    [[nodiscard]] QLineEdit *linearScaleText() const { return linearScale_; }
    [[nodiscard]] QLineEdit *linearRotationText() const { return linearRotation_; }
    [[nodiscard]] QSpinBox *linearCopiesText() const { return linearCopies_; }
    [[nodiscard]] QComboBox *layerDupPopup() const { return layerPopup_; }
    [[nodiscard]] QRadioButton *allLayersDupButton() const { return allLayersButton_; }
    [[nodiscard]] QRadioButton *onLayersDupButton() const { return onLayersButton_; }
    [[nodiscard]] QRadioButton *selectedLayerDupButton() const { return selectedLayerButton_; }
    [[nodiscard]] QLabel *layersDupMessage() const { return layersMessage_; }
    [[nodiscard]] QCheckBox *saveWithDrawingCheckbox() const { return saveWithDrawing_; }
    [[nodiscard]] QPushButton *duplicateDuplicateButton() const { return duplicateButton_; }
    [[nodiscard]] QPushButton *cancelDuplicateButton() const { return cancelButton_; }

private:
    void buildSheet();
    [[nodiscard]] QWidget *buildArrayTab();
    [[nodiscard]] QWidget *buildPolarTab();
    [[nodiscard]] QWidget *buildLayersTab();
    [[nodiscard]] QWidget *buildLinearTab();
    [[nodiscard]] QWidget *buildManageTab();
    // Each control stores its value in the settings and the sheet synchronises.
    void connectControls();
    void windowDidLoad();
    void fillFieldsFromSettings();
    void syncArrayDupArraySheet();
    void syncPolarDupArraySheet();
    void syncLayersDupArraySheet();
    void syncLinearDupArraySheet();
    // Every field the user changed since it was last filled, read into the settings.
    void readEditedFields();
    void readLengthField(QLineEdit *field, int axis, void (CLVDupArrayValues::*setter)(double));
    void readAngleField(QLineEdit *field, void (CLVDupArrayValues::*setter)(double));
    void readScaleField();
    // The tab's duplicate with the current settings; whether copies were made.
    bool performTab(std::uint32_t tab);
    bool performLayersDup();
    void offerRepeat(int tab);
    void endSheet();
    void sheetFinished();
    [[nodiscard]] DupArrayApplication *application() const;
    [[nodiscard]] std::optional<QString> settingsFileFolder() const;
    void rememberFileFolder(const QString &path);
    [[nodiscard]] int selectedTab() const;

    CLVDocumentController *graphicController_;
    CLVDocument *graphicDocument_;
    CanvasContext *canvas_;
    CLVDupArrayValues values_;
    std::uint32_t lastNonManageTabIndex_ = 0;
    ObserverToken scaleObserver_{};
    // While the sheet fills its controls their signals store nothing.
    bool filling_ = false;

    QPointer<QDialog> sheet_;
    QTabWidget *tabView_ = nullptr;
    QCheckBox *arrayXCheckbox_ = nullptr;
    QCheckBox *arrayYCheckbox_ = nullptr;
    QSpinBox *arrayXCopies_ = nullptr;
    QSpinBox *arrayYCopies_ = nullptr;
    QLineEdit *arrayXOffset_ = nullptr;
    QLineEdit *arrayYOffset_ = nullptr;
    QLineEdit *polarXCenter_ = nullptr;
    QLineEdit *polarYCenter_ = nullptr;
    QLineEdit *polarRadius_ = nullptr;
    QLineEdit *polarStartAngle_ = nullptr;
    QLineEdit *polarStepAngle_ = nullptr;
    QSpinBox *polarCopies_ = nullptr;
    QCheckBox *polarSpin_ = nullptr;
    QCheckBox *polarRelative_ = nullptr;
    QLineEdit *linearXOffset_ = nullptr;
    QLineEdit *linearYOffset_ = nullptr;
    QLineEdit *linearScale_ = nullptr;
    QLineEdit *linearRotation_ = nullptr;
    QSpinBox *linearCopies_ = nullptr;
    QComboBox *layerPopup_ = nullptr;
    QRadioButton *allLayersButton_ = nullptr;
    QRadioButton *onLayersButton_ = nullptr;
    QRadioButton *selectedLayerButton_ = nullptr;
    QLabel *layersMessage_ = nullptr;
    QCheckBox *saveWithDrawing_ = nullptr;
    QPushButton *duplicateButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace velloran
