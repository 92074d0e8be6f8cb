// The "Annotation" palette: edits the text that the selected paths carry along them (the text
// itself in a small text view, the show mode and format in two pop-ups, and position, angle,
// width, shift, slide and spacing with a field and a slider each). It shows the lead graphic's
// annotation; with nothing selected it edits the annotation new paths receive.
//
// With one selected path a change gives the path a copy of the whole edited annotation; with two
// or more only the one changed setting reaches each path, which keeps its others. Every change is
// one undoable step. Typed text keeps the fonts, colours and kerning of the text it edits; a
// control character is refused with a beep; emptying the text hides the annotation, typing into
// an empty one shows it.
//
// The dimension palette subclasses this one: it overrides which annotations it shows
// (showsAnnotation), which kind a plain annotation becomes on a path (annotationForPath) and adds
// its own controls, and reuses the synchronisation and the apply operations.
#pragma once

#include "model/path/CLVAnnotation.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <functional>
#include <memory>

class QComboBox;
class QFont;
class QToolButton;
class QLineEdit;
class QTextEdit;

namespace velloran {

class CLVBezier;
class CLVDoubleSlider;

inline constexpr char kAnnotatePanelHelpPage[] = "textAnnotate.htm";
inline constexpr std::int64_t kAnnotatePanelMenuTag = 409000;
inline constexpr char kAnnotateNoTargetString[] = "Target does not accept annotation.";
inline constexpr char kAnnotateEnterText[] = "Enter Text";
// How a newly installed annotation is prepared on its path.
enum class AnnotateChangeLevel : std::int32_t { Rebuild = 101, Draw = 102, Build = 103 };
// The least width of a text box the palette sets, in points.
inline constexpr double kAnnotateMinimumWidth = 30;

class CLVAnnotatePanel : public CLVGraphicPanel {
public:
    // One slider and its text field.
    struct ValuePair {
        CLVDoubleSlider *slider = nullptr;
        QLineEdit *field = nullptr;
    };

    explicit CLVAnnotatePanel(CLVPanelServices services = {});
    ~CLVAnnotatePanel() override;

    [[nodiscard]] static CLVAnnotatePanel &sharedPanelController();
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsAnnotation(); }
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Annotation"); }
    [[nodiscard]] QString propertyDragType() const override { return QString::fromLatin1(kAnnotationDragType); }
    // The shown annotation's form, only while it is in use.
    [[nodiscard]] QByteArray propertyDragData() const override;
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kAnnotationDefaultsKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void syncPanel() override;

    // The annotation shown: the lead graphic's; the default one for a lead that has none but
    // accepts one, or for no lead; none for a lead that cannot carry one.
    [[nodiscard]] CLVAnnotation *panelTarget();
    // The annotation new paths receive (the user default).
    [[nodiscard]] static const CLVAnnotation &defaultAnnotation();

    // --- applying ---
    // The whole annotation to every processed graphic, else to the default annotation.
    void applyAnnotate(const CLVAnnotation &annotation, AnnotateChangeLevel level);
    // The whole annotation to one path, with undo (on the path's drawing).
    void applyAnnotateToBezier(const CLVAnnotation &annotation, AnnotateChangeLevel level, CLVBezier &path);
    // A transfer onto a path of a drawing without a canvas: the whole annotation to that path
    // alone, as a selected path gets it, the palette inspecting the drawing for the call. False,
    // with nothing changed, for a path that takes no annotation.
    bool applyAnnotateToPathOf(const CLVAnnotation &annotation, CLVBezier &path, CLVDocument &document);
    // With fewer than two graphics the whole edited annotation; else only the change, made on a
    // copy of each path's own annotation (reaching those with a text target when showSetting,
    // else those in use; through groups to their annotated members).
    void applyAnnotateParameter(const CLVAnnotation &edited, const std::function<void(CLVAnnotation &)> &change,
                                AnnotateChangeLevel level, bool showSetting);

    // --- editing ---
    // The palette's window comes forward with the whole text selected for typing.
    void activateTextEditing();
    // The double click on a path: a lead path whose annotation has no text gets "Enter Text" as
    // contour text, shown (one undoable step); then the typing starts in the palette.
    void beginTypingOnLeadPath();
    // The characters selected in the text view while the palette shows and edits this
    // annotation; none otherwise (the text commands then act on the whole text).
    [[nodiscard]] std::optional<CLVRange> selectionOf(const CLVAnnotation &annotation);
    // The text the text view shows, with the attributes it keeps.
    [[nodiscard]] const AttributedText &shownText() const { return shownText_; }
    // What the user typed: the text view's characters, taking the attributes of the text they
    // replace; refused with a beep when they hold a control character.
    void textDidChange(const QString &typed);
    // Selects `range` in the text view (the empty range at the end when it does not fit) and
    // registers the swap back to `previous`, so that undo and redo bring the selection back with
    // the text.
    void swapSelectedAnnotationRange(CLVRange range, CLVRange previous);
    // The attributes of the text style for new text over the whole string.
    [[nodiscard]] AttributedText withDefaultAttributes(const QString &text) const;

    // --- control actions ---
    void annotatePositionAction(double percent);
    void annotateAngleAction(double degrees);
    void annotateWidthAction(double value);
    void annotateSlideAction(double value);
    void annotateShiftAction(double value);
    void annotateSpacingAction(double value);
    virtual void showAnnotatePopupAction(const QString &title);
    void annotationFormatPopupAction(const QString &title);
    void helpAnnotationAction();
    // The font panel comes forward showing the font of the text view's selection; its choices
    // then go to the selected paths' annotations (over that selection) as to any text.
    void annotateShowFontAction();

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QTextEdit *annotateTextView() const { return textView_; }
    [[nodiscard]] QComboBox *showAnnotatePopup() const { return showPopup_; }
    // None in a palette that lays its controls out its own way.
    [[nodiscard]] QToolButton *fontsButton() const { return fontsButton_; }
    [[nodiscard]] QComboBox *annotationFormatPopUp() const { return formatPopup_; }
    [[nodiscard]] const ValuePair &annotatePosition() const { return position_; }
    [[nodiscard]] const ValuePair &annotateAngle() const { return angle_; }
    [[nodiscard]] const ValuePair &annotateWidth() const { return width_; }
    [[nodiscard]] const ValuePair &annotateSlide() const { return slide_; }
    [[nodiscard]] const ValuePair &annotateShift() const { return shift_; }
    [[nodiscard]] const ValuePair &annotateSpacing() const { return spacing_; }

    // Undo and Redo typed in the text view undo the drawing's steps, the text's among them.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls; a subclass adds its own below.
    virtual void layOutControls(QWidget *content);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVAnnotation"); }
    // Whether the palette shows this annotation (the dimension palette shows dimensions only).
    [[nodiscard]] virtual bool showsAnnotation(const CLVAnnotation &annotation, bool forDimension) const;
    // The annotation a path gets for the applied one, given the one it had (or the shown one):
    // a copy of the applied one; none when the path cannot take it.
    [[nodiscard]] virtual std::unique_ptr<CLVAnnotation> annotationForPath(const CLVAnnotation &applied,
                                                                           const CLVAnnotation &old) const;
    // The annotation shown with nothing selected, and what an edit of it becomes (the dimension
    // palette's are the default dimension).
    [[nodiscard]] virtual CLVAnnotation &defaultTarget() const;
    virtual void loadAppliedDefault(const CLVAnnotation &annotation);
    // Takes the typed text into the edited copy and answers the undo step's name: here the text
    // is shown when it has characters and hidden when it has none.
    virtual const char *takeTypedText(CLVAnnotation &edited, const AttributedText &typed);
    // The synchronisation; the dimension palette passes true.
    void syncAnnotationContentForDimension(bool forDimension);
    // Edits a copy of the shown annotation, applies it and names the step.
    void changeAnnotation(const char *undoName, const std::function<void(CLVAnnotation &)> &change, bool showSetting,
                          bool flush);

private:
    void makeControls(QWidget *content);
    void connectControls();
    void setupSlidersAndText();
    void showText(const AttributedText &text);
    void enableControls(bool enabled, std::int32_t format);
    void checkBackgroundColor();
    // The font of the text view's selection (its first character), else of the text's start.
    [[nodiscard]] std::optional<QFont> textViewSelectionFont() const;

    QTextEdit *textView_ = nullptr;
    QComboBox *showPopup_ = nullptr;
    QComboBox *formatPopup_ = nullptr;
    QToolButton *fontsButton_ = nullptr;
    ValuePair position_;
    ValuePair angle_;
    ValuePair width_;
    ValuePair slide_;
    ValuePair shift_;
    ValuePair spacing_;
    void callSetSelectedRange(CLVRange range);
    [[nodiscard]] CLVRange textViewSelection() const;

    AttributedText shownText_;
    // The selection when editing began (the text view took the focus); typing restores it on undo.
    CLVRange holdRange_{0, 0};
    // A selection set while the view's text is about to be replaced, applied after it.
    std::optional<CLVRange> pendingSelection_;
    bool justTyped_ = false;
    bool showingText_ = false;
};

// The text commands on an annotation act on the palette's selection of it (the window program
// installs this once).
void installAnnotationPaletteSelection();

} // namespace velloran
