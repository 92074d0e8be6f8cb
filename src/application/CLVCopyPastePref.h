// The copy-and-paste preferences: for each of four foreign forms (a bitmap, PDF, rich text and
// plain text) whether a copy writes it and in which place, whether a paste accepts it and in
// which place, and the resolution of the bitmap a copy writes. The application delegate owns the
// one instance. Stored keys this build does not know are kept and written back.
#pragma once

#include "application/ApplicationSettingsObjects.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace velloran {

// One form: its pasteboard type is fixed when the preference is made and never stored.
struct CLVCopyPasteSpec {
    QString pasteboardTypeStr;
    std::int64_t orderCopy = 0;
    bool includeCopy = true;
    std::int64_t orderPaste = 0;
    bool acceptPaste = true;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Present keys set their fields ("YES" is the only true flag); absent keys change nothing.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);
};

class CLVCopyPastePref final : public KeptSettingsObject {
public:
    // The places 1 to 9 are listed; others are not.
    static constexpr std::int64_t kLastOrder = 9;

    // The factory values: PDF first (1), the bitmap second (2), rich text 4, plain text 5, every
    // form written and accepted; 72 dpi.
    CLVCopyPastePref();

    [[nodiscard]] const CLVCopyPasteSpec &tiffCopeePasteSpec() const { return specs_[kTiff]; }
    [[nodiscard]] const CLVCopyPasteSpec &pdfCopeePasteSpec() const { return specs_[kPdf]; }
    [[nodiscard]] const CLVCopyPasteSpec &richTextCopeePasteSpec() const { return specs_[kRichText]; }
    [[nodiscard]] const CLVCopyPasteSpec &plainTextCopeePasteSpec() const { return specs_[kPlainText]; }
    void setTiffCopyPasteSpec(const CLVCopyPasteSpec &spec) { setSpec(kTiff, spec); }
    void setPdfCopyPasteSpec(const CLVCopyPasteSpec &spec) { setSpec(kPdf, spec); }
    void setRichTextCopyPasteSpec(const CLVCopyPasteSpec &spec) { setSpec(kRichText, spec); }
    void setPlainTextCopyPasteSpec(const CLVCopyPasteSpec &spec) { setSpec(kPlainText, spec); }
    [[nodiscard]] std::int64_t copyDPI() const { return copyDPI_; }
    void setCopyDPI(std::int64_t dpi) { copyDPI_ = dpi; }

    // The pasteboard types of the forms a paste accepts, by ascending paste place.
    [[nodiscard]] QStringList pasteTypesArray() const;
    // The pasteboard types of the forms a copy writes, by ascending copy place.
    [[nodiscard]] QStringList copeeTypesArray() const;

    // The stored entries with this preference's own keys written over them.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    // The fixed order in which the forms are walked.
    enum Form { kTiff, kPdf, kRichText, kPlainText, kFormCount };

    void setSpec(Form form, const CLVCopyPasteSpec &spec);

    std::array<CLVCopyPasteSpec, kFormCount> specs_;
    std::int64_t copyDPI_ = 72;
};

} // namespace velloran
