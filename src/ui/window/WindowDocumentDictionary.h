// The drawing window's side of the document dictionary: what the window's objects keep in the
// drawing. The export options are the window's export controller's; the duplicate-array values
// are the window's duplicate-array sheet's, written only while its "Save with drawing" is on
// (kept as the drawing held them in a window without that sheet); the ruler style, whose owner is
// not built yet, is kept as the drawing held it and written back unchanged, so a save through the
// window loses nothing.
// The ignored words are the ones the spelling handler keeps in the drawing's stored values.
// Installed on the document while the window is open.
#pragma once

#include "model/hosts/DocumentDictionaryHost.h"

namespace velloran {

class CLVDocument;
class CLVExportController;

class WindowDocumentDictionary final : public DocumentDictionaryHost {
public:
    // Takes over what the document kept for its window while it had none, and becomes the
    // document's host.
    WindowDocumentDictionary(CLVDocument &document, CLVExportController &exportController);
    ~WindowDocumentDictionary() override;
    WindowDocumentDictionary(const WindowDocumentDictionary &) = delete;
    WindowDocumentDictionary &operator=(const WindowDocumentDictionary &) = delete;

    // The document stops asking (the window closes).
    void detach();

    [[nodiscard]] std::optional<PlistDictionary> exportSettingsPropertyList() const override;
    void loadExportSettings(const PlistDictionary &settings) override;
    [[nodiscard]] std::optional<PlistDictionary> rulerStylePropertyList() const override;
    void loadRulerStyle(const PlistDictionary &style) override;
    [[nodiscard]] std::optional<PlistDictionary> duplicateArrayValuesToSave() const override;
    void loadDuplicateArrayValues(const PlistDictionary &values) override;
    [[nodiscard]] PlistArray selectedToolbarButtonPairs() const override;
    [[nodiscard]] PlistArray validatedSelectedButtonPairs(const PlistArray &pairs) const override;
    [[nodiscard]] QStringList ignoredSpellingWords() const override;

private:
    CLVDocument *document_;
    CLVExportController &exportController_;
    std::optional<PlistDictionary> rulerStyle_;
    std::optional<PlistDictionary> duplicateArray_;
};

} // namespace velloran
