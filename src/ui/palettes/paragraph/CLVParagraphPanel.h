// The "Paragraph" palette: shows the paragraph settings of the lead selected text graphic
// (alignment, the three indents, the spacing above and below paragraphs, line spacing and the
// line fragment padding) and applies a changed paragraph to every selected graphic that takes
// paragraphs, as one undo step; with none selected it changes the shared default paragraph that
// new text takes, without an undo step. The alignment pop-up also switches text flow around other
// graphics.
//
// Indents are stored as distances: a typed first-line or body indent is taken without its sign,
// and the right indent is stored negative (from the trailing margin) and shown positive.
//
// A path that holds a text area takes paragraphs through that text; it has no flow-around setting
// and no padding of its own, so with such a path as the lead graphic the flow item and the
// padding field are disabled and show nothing, and the padding reaches only text areas.
#pragma once

#include "model/archive/CLVParagraph.h"
#include "ui/palettes/paragraph/TextFormPanel.h"

#include <QPointer>

class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

namespace velloran {

class CLVDoubleSlider;

inline constexpr char kParagraphPanelHelpPage[] = "paragraphForm.htm";
// The image the chosen alignment item shows while text flows around graphics.
inline constexpr char kParagraphFlowImageName[] = "CLVAttributesTextFlowButton-Monochrome";
// What a text area answers for its alignment when it has no text: no item is chosen for it.
inline constexpr std::int64_t kParagraphNoAlignment = 5000;

class CLVParagraphPanel : public TextFormPanel {
public:
    // The values a slider and its field show, in the order of the table of controls.
    enum class Value { FirstLineIndent, HeadIndent, TailIndent, SpacingAfter, SpacingBefore, LineSpacing };
    static constexpr int kValueCount = 6;
    struct ValuePair {
        CLVDoubleSlider *slider = nullptr;
        QLineEdit *field = nullptr;
    };

    explicit CLVParagraphPanel(CLVPanelServices services = {});
    ~CLVParagraphPanel() override;

    [[nodiscard]] static CLVParagraphPanel &sharedPanelController();
    // Whether the shared instance's window is made and shown.
    [[nodiscard]] static bool sharedPanelVisible();

    // --- following the selected text: a shown palette resyncs once the event is done ---
    void updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics) override;
    void selectionChangedTextView(CLVEditTextView &view) override;

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsParagraph(); }
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Paragraph"); }
    [[nodiscard]] CLVPanel &otherController() override;
    void syncPanel() override;
    [[nodiscard]] const CLVParagraph &panelTarget() const { return panelTarget_; }
    [[nodiscard]] double rollupMinHeight() const override { return titleBarHeight() + 88; }
    [[nodiscard]] double rollupMidHeight() const override { return titleBarHeight() + 190; }
    [[nodiscard]] double rollupMaxHeight() const override { return titleBarHeight() + 296; }

    // --- defaults for new text ---
    [[nodiscard]] QString userDefaultKey() const override { return QString::fromLatin1(kUserDefaultParagraphKey); }
    [[nodiscard]] std::optional<PlistDictionary> defaultDefault() const override;
    [[nodiscard]] std::optional<PlistDictionary> defaultPanelTarget() const override;
    // Copies all eight values into the shared default paragraph.
    void loadDefaultPanelTarget(const PlistDictionary &dictionary) override;
    void useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    void useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;
    // With the stored scope the list is stored (or removed); the shared default takes the factory
    // values, with the list's over them.
    void useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope) override;

    // Applied to every processed graphic (undoably), else copied into the shared default. Each
    // text keeps its paragraphs' own line height multiples but where told to take the paragraph's
    // (a line spacing entered).
    void applyParagraph(const CLVParagraph &paragraph,
                        ParagraphLineHeights lineHeights = ParagraphLineHeights::KeepEach);

    // --- the controls' actions ---
    void textAlignmentPopupAction(QAction *item);
    void flowParagraphAction();
    void valueAction(Value value, double entry);
    void paddingAction(double entry);
    void paragraphHelpAction();

    // --- the controls, for the compact form and the tests that drive them ---
    [[nodiscard]] QToolButton *textAlignmentPopUp() const { return alignmentButton_; }
    [[nodiscard]] QMenu *textAlignmentMenu() const;
    // The four alignment items in code order, then the flow item.
    [[nodiscard]] QAction *alignmentItem(std::int64_t alignment) const;
    [[nodiscard]] QAction *flowItem() const { return flowItem_; }
    // The alignment item shown as chosen; none while none is.
    [[nodiscard]] QAction *selectedAlignmentItem() const { return selectedItem_; }
    [[nodiscard]] const ValuePair &valuePair(Value value) const { return values_[int(value)]; }
    [[nodiscard]] QLineEdit *paddingTextField() const { return paddingField_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    // Places the made controls in the window; the full form's grid here.
    virtual void layOutControls(QWidget *window);
    [[nodiscard]] virtual QString frameAutosaveName() const { return QStringLiteral("CLVParagraph"); }

private:
    void makeControls(QWidget *window);
    void connectControls();
    void selectAlignmentItem(QAction *item);
    void nameStep(const char *name);

    CLVParagraph panelTarget_;
    QToolButton *alignmentButton_ = nullptr;
    QPointer<QMenu> alignmentMenu_;
    QAction *alignmentItems_[4] = {};
    QAction *flowItem_ = nullptr;
    QAction *selectedItem_ = nullptr;
    ValuePair values_[kValueCount];
    QLineEdit *paddingField_ = nullptr;
};

// The paragraph a graphic shows and takes: a text area's own, or that of the text area a path
// holds; none for any other graphic.
[[nodiscard]] std::optional<CLVParagraph> paragraphOfGraphic(CLVGraphic &graphic);

} // namespace velloran
