// A view that edits text in place as a canvas does, with its own field editor and a spelling
// checker double, and an area in a document wired to it, for scripted editing sessions.
#pragma once

#include "TextDrawingFixtures.h"

#include "support/FakeTextServices.h"
#include "support/FixedWordSpellChecker.h"

#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/CLVEditTextView.h"

namespace velloran::test {

class FakeEditingTextView : public FakeTextDrawingView, public TextEditingHost {
public:
    TextEditingHost *asTextEditingHost() override { return this; }
    const CLVGraphic *textEditingGraphic() const override { return editing.lock().get(); }
    CLVRange fieldEditorSelection() const override { return editor.selectedRange(); }
    void setFieldEditorText(const AttributedText &text, CLVRange selection) override
    {
        editor.replaceAllText(text, selection);
    }
    bool typographyPaletteVisible() const override { return false; }
    void updateTypographyPaletteWithSelectedGraphics() override {}
    CLVEditTextView *fieldEditor() override { return &editor; }
    CLVEditTextView *editTextViewForTextArea(CLVTextArea &) override { return canEdit ? &editor : nullptr; }
    void setTextEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) override { editing = graphic; }
    std::vector<EditTextMenuItem> editTextContextMenuItems(CLVTextArea &) override
    {
        return {{QStringLiteral("Font"), {}}, {QStringLiteral("Spelling"), {}}};
    }
    bool checkSpellingAsYouType() const override { return spelling; }
    bool correctSpellingAutomatically() const override { return correcting; }
    void recordSpellingSwitches(bool spellingSwitch, bool grammarSwitch) override
    {
        recorded = {spellingSwitch, grammarSwitch};
    }
    TextSpellChecker *textSpellChecker() override { return &checker; }
    const TextServices &textServices() const override { return services; }

    CLVEditTextView editor;
    std::weak_ptr<CLVGraphic> editing;
    bool canEdit = true;
    bool spelling = true;
    bool correcting = false;
    std::optional<std::pair<bool, bool>> recorded;
    FixedWordSpellChecker checker{QStringLiteral("Helo")};
    // What the areas it shows reach through it.
    TextServices services;
};

struct EditingSessionFixture {
    // The alerts of the commands on the area, through the view's services.
    RecordingTextAlerts alerts;
    CLVDocument document;
    FakeEditingTextView view;
    FakeDocumentController controller{&document, &view};
    std::shared_ptr<CLVTextArea> area = std::make_shared<CLVTextArea>();

    EditingSessionFixture(const QString &text, const Rect &bounds)
    {
        area->setCLVContents(dejaVuText(text, 12, Color::gray(0)));
        area->setHiddenBounds(bounds);
        area->copyControllerTriad(&controller, nullptr);
        view.services.alerts = &alerts;
    }

    // Each key its own undo step, as events of the event loop are.
    void type(const QString &text)
    {
        for (QChar c : text) {
            view.editor.insertText(QString(c));
            document.undoManager().closeEventGroup();
        }
    }
    void key(char16_t character, std::uint64_t flags = 0)
    {
        view.editor.keyDown(QString(QChar(character)), flags);
        document.undoManager().closeEventGroup();
    }
};

} // namespace velloran::test
