#include "ui/window/WindowDocumentDictionary.h"

#include "formats/export/CLVExportController.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/properties/CLVDupArrayValues.h"
#include "ui/context/DuplicateSheetRoles.h"
#include "ui/context/WindowContext.h"

namespace velloran {

namespace {

std::optional<PlistDictionary> windowStoredDictionary(const CLVDocument &document, const char *key)
{
    const PlistValue &value = document.storedDocumentValue(QString::fromLatin1(key));
    if (!value.isDictionary())
        return std::nullopt;
    return value.toDictionary();
}

// The settings of the duplicate-array sheet of the drawing's window; none while the window has no
// such sheet (a window made with other members).
CLVDupArrayValues *windowDupArrayValues(const CLVDocument *document)
{
    WindowContext *window = document ? WindowContext::ofHost(document->graphicController()) : nullptr;
    auto *sheet = window ? triadMemberAs<DupArraySheetRole>(window->triadMember(TriadRole::DuplicateArray)) : nullptr;
    return sheet ? sheet->dupArrayValues() : nullptr;
}

} // namespace

WindowDocumentDictionary::WindowDocumentDictionary(CLVDocument &document, CLVExportController &exportController)
    : document_(&document), exportController_(exportController)
{
    if (const std::optional<PlistDictionary> exportSettings = windowStoredDictionary(document, kExportDocKey))
        exportController_.clvExport().loadPropertyListRepresentation(*exportSettings);
    rulerStyle_ = windowStoredDictionary(document, kDocumentRulerKey);
    duplicateArray_ = windowStoredDictionary(document, kDupArrayValuesKey);
    document.setDocumentDictionaryHost(this);
}

WindowDocumentDictionary::~WindowDocumentDictionary()
{
    detach();
}

void WindowDocumentDictionary::detach()
{
    if (document_ && document_->documentDictionaryHost() == this)
        document_->setDocumentDictionaryHost(nullptr);
    document_ = nullptr;
}

std::optional<PlistDictionary> WindowDocumentDictionary::exportSettingsPropertyList() const
{
    return exportController_.clvExport().propertyListRepresentation();
}

void WindowDocumentDictionary::loadExportSettings(const PlistDictionary &settings)
{
    exportController_.clvExport().loadPropertyListRepresentation(settings);
}

std::optional<PlistDictionary> WindowDocumentDictionary::rulerStylePropertyList() const
{
    return rulerStyle_;
}

void WindowDocumentDictionary::loadRulerStyle(const PlistDictionary &style)
{
    rulerStyle_ = style;
}

std::optional<PlistDictionary> WindowDocumentDictionary::duplicateArrayValuesToSave() const
{
    // The sheet's settings travel with the drawing only while the user asks for it.
    if (const CLVDupArrayValues *values = windowDupArrayValues(document_))
        return values->saveWithDrawing() ? std::optional(values->propertyListRepresentation()) : std::nullopt;
    return duplicateArray_;
}

void WindowDocumentDictionary::loadDuplicateArrayValues(const PlistDictionary &values)
{
    duplicateArray_ = values;
    if (CLVDupArrayValues *settings = windowDupArrayValues(document_))
        settings->loadPropertyListRepresentation(values);
}

PlistArray WindowDocumentDictionary::selectedToolbarButtonPairs() const
{
    return document_ ? document_->holdToolbarSelectedButtonPairs() : PlistArray();
}

PlistArray WindowDocumentDictionary::validatedSelectedButtonPairs(const PlistArray &pairs) const
{
    return pairs;
}

QStringList WindowDocumentDictionary::ignoredSpellingWords() const
{
    // The window's spelling handler keeps the drawing's stored list in step with what the user
    // ignores, so the list is read when the drawing is written, never copied once at opening.
    QStringList words;
    if (!document_)
        return words;
    for (const PlistValue &word : document_->storedDocumentValue(QString::fromLatin1(kIgnoredSpellingWordsKey)).toArray()) {
        if (word.isString())
            words.append(word.toString());
    }
    return words;
}

} // namespace velloran
