/*
 * Keeps the font panel showing the font of the text being edited or selected. A follower object
 * receives selection changes from the text palettes, works out one font and puts it in the panel;
 * the same choice can also be made on demand for the main window. The search goes from the edited
 * text, through the selected graphics, to the font new text would take.
 */
#include "ui/panels/FontPanelFollower.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/roles/TextEditingRole.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/CurrentTextStyle.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/panels/TextPalettes.h"

#include <QFontDialog>
#include <QObject>

namespace velloran {

namespace {

// The field editor holding the graphic's text; none when it is not being edited.
const CLVEditTextView *editorOfGraphic(CLVGraphic &graphic)
{
    TextEditingHost *host = textEditingHost(graphic.graphicView());
    // The host's editor may be busy with another graphic, so it counts only while this very
    // graphic is the one being edited.
    if (!host || host->textEditingGraphic() != &graphic)
        return nullptr;
    const CLVEditTextView *editor = host->fieldEditor();
    return editor && editor->delegate() ? editor : nullptr;
}

// Lives as the panel's child: signed on with the text palettes while the panel exists.
class FontPanelFollower final : public QObject, public TextPaletteRole {
public:
    explicit FontPanelFollower(QFontDialog &panel) : QObject(&panel), panel_(panel) { TextPalettes::addPalette(*this); }
    // The panel deletes this child during its own destruction, when its QFontDialog part is
    // already gone, so nothing here may call panel_.
    ~FontPanelFollower() override { TextPalettes::removePalette(*this); }

    [[nodiscard]] bool textPaletteVisible() const override { return panel_.isVisible(); }
    void updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics) override
    {
        std::vector<CLVGraphic *> selected;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            selected.push_back(graphic.get());
        const std::shared_ptr<CLVDocument> main = CLVPanel::mainWindowDocumentOf(sharedPaletteServices().mainWindows);
        // The first selected graphic names the document; the main window's serves only when
        // nothing is selected or that first entry is null.
        CLVDocument *document = !selected.empty() && selected.front() ? selected.front()->graphicDocument() : main.get();
        showFontQuietly(panel_, fontPanelFontForSelection(selected, document));
    }
    void selectionChangedTextView(CLVEditTextView &view) override
    {
        showFontQuietly(panel_, fontPanelFontForEditor(view));
    }

private:
    QFontDialog &panel_;
};

} // namespace

QFont fontPanelFontForEditor(const CLVEditTextView &editor)
{
    const CLVRange selection = editor.selectedRange();
    if (selection.location != kNotFound && selection.length > 0) {
        const AttributedText text = editor.attributedText();
        // With five characters, a selection starting at 2 takes the font at index 2, whatever
        // follows it; one starting at 5 has no character to ask and falls through to the typing
        // attributes.
        if (selection.location < text.text.size()) {
            const TextStorage storage(text);
            if (const auto attributes = storage.attributesAtIndex(selection.location); attributes && attributes->font)
                return *attributes->font;
        }
    }
    const std::shared_ptr<const TextRunAttributes> &typing = editor.typingAttributes();
    if (typing && typing->font)
        return *typing->font;
    const CLVTextArea *area = editor.delegate();
    return newTextFont(area ? area->graphicDocument() : nullptr);
}

QFont fontPanelFontForSelection(const std::vector<CLVGraphic *> &graphics, CLVDocument *document)
{
    for (CLVGraphic *graphic : graphics) {
        if (!graphic)
            continue;
        // A graphic being edited is asked through its editor first, because the caret or the
        // selected range there decides the font, not the graphic as a whole.
        if (const CLVEditTextView *editor = editorOfGraphic(*graphic))
            return fontPanelFontForEditor(*editor);
        const TextEditingRole *text = textTargetRole(*graphic);
        if (!text)
            continue;
        // The first text decides; a text without characters shows what new text takes.
        if (const std::optional<QFont> font = text->selectionFont())
            return *font;
        // Given a shape, a text without a font and a second text, the shape is skipped, the first
        // text ends the search, and the second is never asked.
        break;
    }
    return newTextFont(document);
}

void followSelectionWithFontPanel(QFontDialog &panel)
{
    // The panel owns the follower as its parent, so no pointer is kept here.
    new FontPanelFollower(panel);
}

void showSelectionFontInFontPanel()
{
    const std::shared_ptr<CLVDocument> document = CLVPanel::mainWindowDocumentOf(sharedPaletteServices().mainWindows);
    const DocumentControllerHost *controller = document ? documentContextOf(document.get())->graphicController() : nullptr;
    std::vector<CLVGraphic *> graphics;
    if (controller) {
        // The graphic still being created goes in front of the selected ones, since the earliest
        // text in the list decides.
        if (CLVGraphic *creating = controller->creatingGraphic())
            graphics.push_back(creating);
        for (CLVGraphic *graphic : controller->orderedSelectedGraphics())
            graphics.push_back(graphic);
    }
    // Without a controller the list is empty, which leaves the font new text takes in the
    // document, or the application's when there is no document.
    showFontQuietly(sharedFontPanel(), fontPanelFontForSelection(graphics, document.get()));
}

} // namespace velloran
