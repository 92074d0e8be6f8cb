// The "Scale" palette: the drawing scale of one layer of the inspected drawing (the shared
// default scale of new layers without one). The user picks a built-in or saved named scale,
// types the ratio or the title, chooses the display, drawn-side and real-side units, moves the
// origin, reverses the axes, sets the digits the layer's graphics are written with, and decides
// whether layers keep scales of their own.
//
// Every edit is made on a copy of the target scale and goes through applyScale, which asks
// whether the graphics should follow when the factor, the origin or an axis changes on a drawing
// that has graphics. The question answers later: the undo step is named in its handler, once the
// change has registered.
#pragma once

#include "model/layer/CLVScale.h"
#include "ui/panels/CLVPanel.h"
#include "ui/scale/CLVScaleFromKnowLengthController.h"

#include <QString>

#include <cstdint>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace velloran {

class CLVDocument;
class CLVError;
class CLVLayer;
class CLVScaleOtherSheet;
class SaveNameSheet;

// Tags of the scale menu's named-scale items. Bit 2 disables an item; bit 8 marks the checked
// saved scale.
inline constexpr int kScaleMenuSavedScaleTag = 4;
inline constexpr int kScaleMenuCurrentSavedScaleTag = 12;
inline constexpr int kScaleMenuSaveTag = 16;
inline constexpr int kScaleMenuSaveDisabledTag = 18;
inline constexpr int kScaleMenuRemoveCurrentTag = 32;
inline constexpr int kScaleMenuRemoveDisabledTag = 34;
inline constexpr int kScaleMenuDisabledBit = 2;
inline constexpr int kScaleMenuCheckedBit = 8;

class CLVScalePanel final : public CLVPanel, public CLVKnowLengthHost {
public:
    explicit CLVScalePanel(CLVPanelServices services = {});
    ~CLVScalePanel() override;

    [[nodiscard]] static CLVScalePanel &sharedPanelController() { return sharedPanel<CLVScalePanel>(); }

    [[nodiscard]] const PanelIdentity &identity() const override;
    void syncPanel() override;

    // --- defaults for new layers ---
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kScaleDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers);
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;

    // --- the target ---
    // The layer whose scale the palette edits: the named layer when layers keep their own scales,
    // else the active one; none without a drawing.
    [[nodiscard]] CLVLayer *targetLayer(CLVDocument &document) const;
    // A copy of the scale the palette edits (the default scale without a drawing).
    [[nodiscard]] CLVScale targetScale();

    // --- applying ---
    // The single entry of every edit; names the undo step undoName once the change is made.
    void applyScale(const CLVScale &scale, const QString &undoName);
    // Puts the scale on the layers, with undo; rescaleGraphics moves and scales the graphics so
    // that they keep their real-world sizes.
    void applyScaleToLayers(const CLVScale &scale, bool rescaleGraphics);

    // --- named scales (the save-name sheet's host) ---
    [[nodiscard]] QStringList currentDashNames();
    void addCurrentDashWithName(const QString &name);
    // Asks for the name in the save-name sheet, made on first use.
    void saveNamedScaleAction();
    [[nodiscard]] SaveNameSheet *saveNameSheet() const { return saveNameSheet_; }
    void removeNamedScale(const QString &menuTitle);
    void chooseNamedScale(const QString &name);

    // --- the scale design sheet ---
    // The drawing window's design sheet (the palette's own without a window), made on first use.
    [[nodiscard]] CLVScaleOtherSheet *scaleOtherSheet(CLVDocument &document);
    // Opens the inspected drawing's design sheet; nothing without a drawing.
    void runScaleOther();
    // The sheet's Apply: the drawing's active scale takes the factor, without the question; a
    // factor the stored form would not read back is refused with a beep.
    void applyDesignedFactor(const std::shared_ptr<CLVDocument> &document, double factor, bool rescaleGraphics);

    // --- the known-length sheet (its host) ---
    // Opens the sheet, made on first use, on the palette's window.
    void fromKnowLengthAction();
    [[nodiscard]] CLVScaleFromKnowLengthController *fromKnownLengthPanel() const { return fromKnownLengthPanel_; }
    [[nodiscard]] int initialUnitsKnowLength() override;
    [[nodiscard]] bool isThereASelectedLine(double *length) override;
    // The new scale shows the typed unit and keeps the former display units as its from units; a
    // factor the stored form would not read back is refused with a beep.
    void fromKnownLengthNewScale(double factor, int suggestedUnits) override;
    void cancelKnownLeengthAction() override;

    // --- layers ---
    void independantLayersAction();
    void targetLayerAction(const QString &layerName);

    // The controls, for the tests that drive them.
    [[nodiscard]] QToolButton *scalePopup() const { return scalePopup_; }
    [[nodiscard]] QMenu *scaleMenu() const { return scaleMenu_; }
    [[nodiscard]] QComboBox *unitsPopup() const { return unitsPopup_; }
    [[nodiscard]] QComboBox *fromUnitsPopup() const { return fromUnitsPopup_; }
    [[nodiscard]] QComboBox *toUnitsPopup() const { return toUnitsPopup_; }
    [[nodiscard]] QComboBox *precisionPopup() const { return precisionPopup_; }
    [[nodiscard]] QComboBox *targetLayerPopup() const { return targetLayerPopup_; }
    [[nodiscard]] QLineEdit *fromField() const { return fromField_; }
    [[nodiscard]] QLineEdit *toField() const { return toField_; }
    [[nodiscard]] QLineEdit *originXField() const { return originXField_; }
    [[nodiscard]] QLineEdit *originYField() const { return originYField_; }
    [[nodiscard]] QLineEdit *titleField() const { return titleField_; }
    [[nodiscard]] QCheckBox *plusToRightBox() const { return plusToRightBox_; }
    [[nodiscard]] QCheckBox *plusDownBox() const { return plusDownBox_; }
    [[nodiscard]] QCheckBox *independentLayersBox() const { return independentLayersBox_; }
    [[nodiscard]] std::uint32_t scalePanelFlags() const { return scalePanelFlags_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    // Sync, by step.
    void syncLayerControls(CLVDocument *document);
    void syncUnitsAndRatio(const CLVScale &scale);
    void syncScaleName(const CLVScale &scale);
    void syncTitle(const CLVScale &scale);
    void buildScaleMenu(const CLVScale &scale);
    void validateScaleMenu();
    void scaleMenuAction(QAction *item);

    // The edits of the controls.
    void scalePopUpAction(const QString &title);
    void unitsPopUpAction();
    void unitsFromOrToPopUpAction(bool from);
    void originAction(bool horizontal);
    void ratioFieldsAction(bool fromField);
    void scalePanelTargetAction();
    void axisBoxAction(bool horizontal);
    void archivePrecisionPopUpAction();
    // A typed factor the stored form would not read back is refused with a beep.
    void applyTypedFactor(CLVScale scale, double factor);
    void toggleIndependentLayerScales(const std::shared_ptr<CLVDocument> &document);
    void swapTargetLayerName(const std::shared_ptr<CLVDocument> &document, const QString &name,
                             const QString &oldName);
    void showNamedScalesError(const CLVError &error);
    void nameUndoStep(const QString &undoName);
    [[nodiscard]] bool typedActionAllowed() const;

    std::uint32_t scalePanelFlags_ = 0;
    QString loadedTitle_;
    std::optional<QStringList> currentNamedScales_;
    QString currentSavedName_;
    SaveNameSheet *saveNameSheet_ = nullptr; // a child of the window
    CLVScaleFromKnowLengthController *fromKnownLengthPanel_ = nullptr; // a child of the window

    QToolButton *scalePopup_ = nullptr;
    QMenu *scaleMenu_ = nullptr;
    QComboBox *unitsPopup_ = nullptr;
    QComboBox *fromUnitsPopup_ = nullptr;
    QComboBox *toUnitsPopup_ = nullptr;
    QComboBox *precisionPopup_ = nullptr;
    QComboBox *targetLayerPopup_ = nullptr;
    QLineEdit *fromField_ = nullptr;
    QLineEdit *toField_ = nullptr;
    QLineEdit *originXField_ = nullptr;
    QLineEdit *originYField_ = nullptr;
    QLineEdit *titleField_ = nullptr;
    QCheckBox *plusToRightBox_ = nullptr;
    QCheckBox *plusDownBox_ = nullptr;
    QCheckBox *independentLayersBox_ = nullptr;

    // --- the drawing attribute bar's scale and units pop-ups ---
public:
    // As the palette's own pop-ups choose them: the named scale on the target layer ("Change
    // Scale"; the design sheet for the unnamed and the worksheet scale), the units of the
    // localised name ("Change Units").
    void chooseScaleTitle(const QString &title) { scalePopUpAction(title); }
    void chooseUnitsTitle(const QString &title);
};

} // namespace velloran
