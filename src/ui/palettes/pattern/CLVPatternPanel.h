// The "Patterns" palette: shows the pattern of the lead selected graphic that takes patterns, or
// the default pattern for new graphics when none is selected, and edits it: fill and overlay
// (never both), transparency, the tile's colour space, size, focus pixel and phase, the focus
// pixel's colour, and reading and writing the tile as an image file.
//
// Every edit makes a new pattern from a working copy of the shown one and swaps it into every
// processed graphic as one undoable step with its name; with nothing selected it replaces the
// default pattern for new graphics, without undo. A pattern is never changed in place.
//
// The pixel editor (CLVPatternView) edits the tile with the tools of the 2 x 2 tool grid.
// Its lower part is the pattern browser (CLVPatternBrowser): a click on a swatch applies that
// pattern at once. With the access target "Lists" the open and save buttons run the pattern-list
// sheets (CLVOpenPatternList, CLVSavePatternList), which apply their changes through the palette.
#pragma once

#include "attributes/CLVPattern.h"
#include "attributes/PatternFocusPixel.h"
#include "ui/panels/AttributeDefaultsPanel.h"

#include <QPointer>

#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace velloran {

class CLVColorList;
class CLVColorWell;
class CLVOpenPatternList;
class CLVPatternBrowser;
class CLVPatternView;
class CLVSavePatternList;

inline constexpr char kPatternPanelHelpPage[] = "patternsPanel.htm";
inline constexpr char kColorSpaceChangeNotification[] = "ColorSpaceChange";
// The image files a tile is written as: the encoding is the one the chosen type names.
enum class PatternImageFileType { PNG, TIFF };

// Posted on the default centre, with no sender, when a pattern image-file sheet recorded the
// colour-list folder; the user info holds the folder's path under kColorListFolderKey.
inline constexpr char kColorListFolderChangedNotification[] = "CLVColorListFolderChangedNotification";
inline constexpr char kColorListFolderKey[] = "Folder";

class CLVPatternPanel : public AttributeDefaultsPanel<CLVPattern> {
public:
    explicit CLVPatternPanel(CLVPanelServices services = {});
    ~CLVPatternPanel() override;

    [[nodiscard]] static CLVPatternPanel &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsPattern(); }
    [[nodiscard]] bool panelLeadHasAttribute(const CLVGraphic &graphic) const override { return graphic.patternIsOn(); }
    void syncPanel() override;
    [[nodiscard]] const std::shared_ptr<const CLVPattern> &panelTarget() const { return panelTarget_; }
    // The focus pixel of each pattern the palette and its pixel editor pointed at.
    [[nodiscard]] PatternFocusPixels &focusPixels() { return focusPixels_; }
    [[nodiscard]] QString propertyDragType() const override;
    // The shown pattern; switched on as a fill when it is off, so that a drop shows something.
    [[nodiscard]] QByteArray propertyDragData() const override;
    [[nodiscard]] QImage propertyDraggingImage() const override;

    // --- applying ---
    // Swapped into every processed graphic (each swap undoable), then shown; with none processed
    // it becomes the default pattern for new graphics, without undo. A deferred sync follows.
    void applyPattern(const std::shared_ptr<const CLVPattern> &pattern);
    void setFillPattern(bool flag);
    void setOverlayPattern(bool flag);
    // The pattern fill of the lead graphic (the default pattern with none) switched the other way.
    void togglePattern();
    // Switches off the patterns of the processed graphics that show one; graphics that shared a
    // pattern share its switched-off copy. The caller names the step.
    void turnPatternOff();

    // --- the controls' actions ---
    void fillPatternCheckboxAction();
    void overlayPatternCheckboxAction();
    void transparencyPatternCheckboxAction();
    void colorSpacePatternPopupAction();
    void focusPixelPatternColorWellAction();
    void pixelsWidePatternAction(std::int64_t value);
    void pixelsHighPatternAction(std::int64_t value);
    void xFocusDisplayPatternAction(std::int64_t value);
    void yFocusDisplayPatternAction(std::int64_t value);
    void xPhaseStartPatternAction(std::int64_t value);
    void yPhaseStartPatternAction(std::int64_t value);
    void accessPatternPopupAction();
    void openPatternAction();
    void savePatternAction();
    void helpPatternAction();
    void resetPatternTools();

    // Reads the image file into the shown pattern, as the open sheet does on confirmation: the
    // tile is the decoded image (none when it does not decode), an opaque image turns an overlay
    // into a fill, and the colour name becomes the file's base name. Undoable.
    void readPatternImageFromFile(const QString &path);
    // Writes the shown tile in the type's encoding; false with the error shown when it fails.
    bool writePatternImageToFile(const QString &path, PatternImageFileType type, QString *error = nullptr);

    // --- pattern lists and the browser ---
    // The pattern that edits start from: the shown one, else the default for new graphics.
    [[nodiscard]] std::shared_ptr<const CLVPattern> editedPattern() const { return shownPattern(); }
    // Applies the pattern and names the step (none for no name).
    void applyPatternNamed(const std::shared_ptr<const CLVPattern> &pattern, const char *actionName);
    // The browser's choice: the tile of the key's pattern colour, with the list's name and the key,
    // on the shown pattern, whose fill, overlay and phase stay. Nothing for a key without a tile.
    void applyBrowsePatternForKey(const CLVColorList &list, const QString &key);
    // A list sheet ended: the browser offers the lists as they are now.
    void patternListSheetEnded();
    // The sheets, made on first use (null before).
    [[nodiscard]] CLVOpenPatternList *openPatternListSheet() const;
    [[nodiscard]] CLVSavePatternList *savePatternListSheet() const;
    [[nodiscard]] CLVPatternBrowser *patternBrowser() const { return browser_; }
    // Where the list sheets' file panels start: the colour-list folder, else the document's
    // folder, else the home folder; and the folder a chosen file records as the colour-list folder.
    [[nodiscard]] static QString colorListSheetFolder(const std::shared_ptr<CLVDocument> &document);
    static void recordColorListFolder(const QString &file);

    void deactivateAllColorWells();
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // The current access target, process-wide.
    [[nodiscard]] static PatternAccessTarget accessTarget();
    // The application's colour-list folder, where the image-file sheets start: handed over as
    // the palette states are restored. A sheet that read or wrote a file records its folder and
    // posts kColorListFolderChangedNotification, which the window program keeps in the palette
    // states.
    static void restoreColorListFolder(std::optional<QString> folder);

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QCheckBox *fillPatternCheckbox() const { return fillCheckbox_; }
    [[nodiscard]] QCheckBox *overlayPatternCheckbox() const { return overlayCheckbox_; }
    [[nodiscard]] QCheckBox *transparencyPatternCheckbox() const { return transparencyCheckbox_; }
    [[nodiscard]] QComboBox *colorSpacePatternPopup() const { return colorSpacePopup_; }
    [[nodiscard]] QComboBox *accessPatternPopup() const { return accessPopup_; }
    [[nodiscard]] CLVColorWell *paintPatternColorWell() const { return paintWell_; }
    [[nodiscard]] CLVColorWell *focusPixelPatternColorWell() const { return focusWell_; }
    [[nodiscard]] QSpinBox *pixelsWidePatternField() const { return widthField_; }
    [[nodiscard]] QSpinBox *pixelsHighPatternField() const { return heightField_; }
    [[nodiscard]] QSpinBox *xFocusDisplayPatternField() const { return xFocusField_; }
    [[nodiscard]] QSpinBox *yFocusDisplayPatternField() const { return yFocusField_; }
    [[nodiscard]] QSpinBox *xPhaseStartPatternField() const { return xPhaseField_; }
    [[nodiscard]] QSpinBox *yPhaseStartPatternField() const { return yPhaseField_; }

    // --- the pixel editor and its tools ---
    [[nodiscard]] CLVPatternView *patternView() const { return patternView_; }
    // The focus-pixel well's colour.
    [[nodiscard]] std::optional<Color> focusPixelPatternColor() const;
    // The tool grid: arrow, hand; pencil, rectangle (row, column from the top left).
    [[nodiscard]] QButtonGroup *patternToolButtons() const { return toolGroup_; }
    [[nodiscard]] int patternToolRow() const;
    [[nodiscard]] int patternToolColumn() const;
    // Chooses the cell as a click on it does: the editor tracks the pointer for any tool but the
    // arrow; the tool does not stick.
    void selectPatternToolCell(int row, int column);
    // Whether the chosen tool stays chosen after use; a double click on it sets this.
    [[nodiscard]] bool stickPatternTool() const { return stickPatternTool_; }
    void setStickPatternTool(bool flag) { stickPatternTool_ = flag; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    void makeControls(QWidget *content);
    // The pixel editor and its tool grid (CLVPatternPanelTools.cpp).
    void makePatternEditor(QWidget *content);
    void layOutControls(QWidget *content);
    void connectControls();
    void nameAction(const char *name);
    void postColorSpaceChange();
    [[nodiscard]] std::shared_ptr<const CLVPattern> shownPattern() const;
    // Applies a copy of the shown pattern with the change and names the step.
    void applyChangedPattern(const std::function<void(CLVMutablePattern &)> &change, const char *actionName,
                             std::optional<PatternPixel> focus = std::nullopt);
    void resizeTile(std::int64_t value, bool across);
    void setPhase(std::int64_t value, bool across);
    void warnColorCantBeUsedForPixels(const QString &kind);
    void readPatternImage();
    void writePatternToImageFile();
    void runOpenPatternList();
    void runSavePatternList();

    std::shared_ptr<const CLVPattern> panelTarget_;
    PatternFocusPixels focusPixels_;

    CLVColorWell *paintWell_ = nullptr;
    CLVColorWell *focusWell_ = nullptr;
    QCheckBox *fillCheckbox_ = nullptr;
    QCheckBox *overlayCheckbox_ = nullptr;
    QCheckBox *transparencyCheckbox_ = nullptr;
    QComboBox *colorSpacePopup_ = nullptr;
    QComboBox *accessPopup_ = nullptr;
    QSpinBox *widthField_ = nullptr;
    QSpinBox *heightField_ = nullptr;
    QSpinBox *xFocusField_ = nullptr;
    QSpinBox *yFocusField_ = nullptr;
    QSpinBox *xPhaseField_ = nullptr;
    QSpinBox *yPhaseField_ = nullptr;
    CLVPatternView *patternView_ = nullptr;
    QWidget *toolButtons_ = nullptr;
    QButtonGroup *toolGroup_ = nullptr;
    bool stickPatternTool_ = false;
    CLVPatternBrowser *browser_ = nullptr;
    QPointer<CLVOpenPatternList> openPatternList_;
    QPointer<CLVSavePatternList> savePatternList_;
    QPushButton *openButton_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *helpButton_ = nullptr;
    QPointer<QFileDialog> fileSheet_;
};

} // namespace velloran
