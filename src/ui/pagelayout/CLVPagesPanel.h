// The "Page Layout" palette: the page tiling of the drawing in the main window (pages across and
// down, page breaks, numbering order, rulers, attributes bar), its page background (a solid
// colour or a checkerboard, and whether it prints) and its canvas (margin and colours); with no
// drawing, the shared default tiling of new drawings. Every edit is one undoable step with its
// own name. A small diagram shows the page grid in the paper's shape.
#pragma once

#include "model/page/CLVPagesSpec.h"
#include "ui/panels/CLVPanel.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class QStackedWidget;

namespace velloran {

class CLVColorWell;
class CLVPagesPanel;

// Posted with the drawing as object when the palette changed its tiling.
inline constexpr char kPagesSpecDidChangeNotification[] = "PagesSpecDidChange";

class CLVPagesView final : public QWidget {
public:
    explicit CLVPagesView(QWidget *parent = nullptr);
    void setPagesController(CLVPagesPanel *panel) { panel_ = panel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CLVPagesPanel *panel_ = nullptr;
};

class CLVPagesPanel final : public CLVPanel {
public:
    explicit CLVPagesPanel(CLVPanelServices services = {});
    ~CLVPagesPanel() override;

    [[nodiscard]] static CLVPagesPanel &sharedPanelController() { return sharedPanel<CLVPagesPanel>(); }

    [[nodiscard]] const PanelIdentity &identity() const override;
    void syncPanel() override;

    // --- defaults for new drawings ---
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kPagesSpecDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers);

    // The tiling the palette edits (the shared default without a drawing), and the paper's
    // page size it is shown with.
    [[nodiscard]] CLVPagesSpec targetPagesSpec();
    [[nodiscard]] Size targetPageSize();
    // Puts the tiling on the drawing, with its inverse registered for undo.
    void applyPagesSpec(const CLVPagesSpec &pagesSpec);

    // The well whose colour dialog is open, in the order the colour panel asks; none otherwise.
    [[nodiscard]] CLVColorWell *activeColorWell();
    void deactivateAllColorWells();

    // The controls, for the tests that drive them.
    [[nodiscard]] QLineEdit *pagesAcrossField() const { return pagesAcross_; }
    [[nodiscard]] QLineEdit *pagesDownField() const { return pagesDown_; }
    [[nodiscard]] QLineEdit *pageWidthField() const { return pageWidth_; }
    [[nodiscard]] QLineEdit *pageHeightField() const { return pageHeight_; }
    [[nodiscard]] QLineEdit *totalWidthField() const { return totalWidth_; }
    [[nodiscard]] QLineEdit *totalHeightField() const { return totalHeight_; }
    [[nodiscard]] QLineEdit *canvasMarginField() const { return canvasMargin_; }
    [[nodiscard]] QLineEdit *sizeCheckerField() const { return sizeCheckerField_; }
    [[nodiscard]] QSlider *sizeCheckerSlider() const { return sizeCheckerSlider_; }
    [[nodiscard]] QComboBox *backgroundPopup() const { return backgroundPopup_; }
    [[nodiscard]] QCheckBox *numberAcrossFirstBox() const { return numberAcrossFirst_; }
    [[nodiscard]] QCheckBox *showBreaksBox() const { return showBreaks_; }
    [[nodiscard]] QCheckBox *displayRulersBox() const { return displayRulers_; }
    [[nodiscard]] QCheckBox *displayAttributesBarBox() const { return displayAttributesBar_; }
    [[nodiscard]] QCheckBox *printBackgroundBox() const { return printBackground_; }
    [[nodiscard]] CLVColorWell *backgroundColorWell() const { return backgroundWell_; }
    [[nodiscard]] CLVColorWell *canvasColorWell() const { return canvasWell_; }
    [[nodiscard]] CLVColorWell *canvasBorderColorWell() const { return canvasBorderWell_; }
    [[nodiscard]] CLVColorWell *aCheckerColorWell() const { return aCheckerWell_; }
    [[nodiscard]] CLVColorWell *bCheckerColorWell() const { return bCheckerWell_; }
    [[nodiscard]] CLVPagesView *pagesView() const { return pagesView_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    void syncBackground(const CLVPagesSpec &pagesSpec);
    void syncCanvasAndCounts(const CLVPagesSpec &pagesSpec, Size pageSize);
    // Copies the target, lets change edit the copy, applies it and names the step. Nothing while
    // the window is hidden; held edits also nothing during the palette's own sync.
    void editPagesSpec(bool held, const QString &undoName, const std::function<void(CLVPagesSpec &)> &change);
    void pagesCountAction(bool across);
    void canvasMarginAction();
    void sizeCheckerAction(double valueInPaletteUnits);
    void nameUndoStep(const QString &undoName);
    // The Page Setup palette, when made, moves its preview to a page that exists and resyncs.
    void checkPageSetupPalette();

    // The slider moves in hundredths of the palette's unit.
    QSlider *sizeCheckerSlider_ = nullptr;
    QLineEdit *sizeCheckerField_ = nullptr;
    QLineEdit *canvasMargin_ = nullptr;
    QLineEdit *pagesAcross_ = nullptr;
    QLineEdit *pagesDown_ = nullptr;
    QLineEdit *pageWidth_ = nullptr;
    QLineEdit *pageHeight_ = nullptr;
    QLineEdit *totalWidth_ = nullptr;
    QLineEdit *totalHeight_ = nullptr;
    QComboBox *backgroundPopup_ = nullptr;
    QCheckBox *numberAcrossFirst_ = nullptr;
    QCheckBox *showBreaks_ = nullptr;
    QCheckBox *displayRulers_ = nullptr;
    QCheckBox *displayAttributesBar_ = nullptr;
    QCheckBox *printBackground_ = nullptr;
    CLVColorWell *backgroundWell_ = nullptr;
    CLVColorWell *canvasWell_ = nullptr;
    CLVColorWell *canvasBorderWell_ = nullptr;
    CLVColorWell *aCheckerWell_ = nullptr;
    CLVColorWell *bCheckerWell_ = nullptr;
    QStackedWidget *backgroundHost_ = nullptr;
    QWidget *solidView_ = nullptr;
    QWidget *checkerView_ = nullptr;
    CLVPagesView *pagesView_ = nullptr;
};

} // namespace velloran
