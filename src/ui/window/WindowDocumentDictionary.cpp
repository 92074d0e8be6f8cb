#include "ui/window/WindowDocumentDictionary.h"

#include "formats/export/CLVExportController.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"

namespace velloran {

namespace {

std::optional<PlistDictionary> windowStoredDictionary(const CLVDocument &document, const char *key)
{
    const PlistValue &value = document.storedDocumentValue(QString::fromLatin1(key));
    if (!value.isDictionary())
        return std::nullopt;
    return value.toDictionary();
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
    return duplicateArray_;
}

void WindowDocumentDictionary::loadDuplicateArrayValues(const PlistDictionary &values)
{
    duplicateArray_ = values;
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
