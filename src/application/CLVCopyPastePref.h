// The copy-and-paste preferences: for each of four foreign forms (a bitmap, PDF, rich text and
// plain text) whether a copy writes it and in which place, whether a paste accepts it and in
// which place, and the resolution of the bitmap a copy writes. The application delegate owns the
// one instance; the settings window edits it through the operations below and records it after
// every change. Stored keys this build does not know are kept and written back.
#pragma once

#include "application/ApplicationSettingsObjects.h"

#include <QString>
#include <QStringList>

#include <algorithm>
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
    // The copied bitmap's resolution as it is read and accepted: a larger one is cut to the
    // largest, since a copy at a million dots per inch asks for a bitmap of terabytes.
    static constexpr std::int64_t kFactoryCopyDPI = 72;
    static constexpr std::int64_t kLowestCopyDPI = 1;
    static constexpr std::int64_t kLargestCopyDPI = 1500;
    // Above this the settings window asks before it takes a resolution.
    static constexpr std::int64_t kLargeCopyDPI = 600;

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
    // The resolution a typed value becomes: at most the largest, at least 1.
    [[nodiscard]] static std::int64_t acceptedCopyDPI(std::int64_t dpi)
    {
        return std::clamp(dpi, kLowestCopyDPI, kLargestCopyDPI);
    }
    // Whether a typed resolution needs the user's confirmation first (above 600).
    [[nodiscard]] static bool copyDPINeedsConfirmation(std::int64_t dpi) { return dpi > kLargeCopyDPI; }

    // The four forms in the fixed order: bitmap, PDF, rich text, plain text.
    [[nodiscard]] std::array<CLVCopyPasteSpec *, 4> copeePasteSpecs();
    // The first form in the fixed order at that copy (paste) place; none for a place outside 1
    // to 9 or one no form takes.
    [[nodiscard]] const CLVCopyPasteSpec *copeeSpecWithOrder(std::int64_t order) const;
    [[nodiscard]] const CLVCopyPasteSpec *pasteSpecWithOrder(std::int64_t order) const;
    // Duplicate places go, pair by pair in the fixed order (bitmap with PDF, bitmap with rich
    // text, ... rich text with plain text): the later form of a pair that shares a place takes
    // the lowest free place from 1 to 4, or keeps its own when all four are taken. Places that no
    // two forms share are left alone, even outside 1 to 9.
    void makeOrderUnique();
    // Moves the form to the copy (paste) place: the forms between its old and new places shift
    // one place toward its old one. A place outside 1 to 9 is refused (false, nothing changes).
    bool updateCopyOrder(std::int64_t order, const CLVCopyPasteSpec &spec);
    bool updatePasteOrder(std::int64_t order, const CLVCopyPasteSpec &spec);
    // A copy writes at least one form and a paste accepts at least one: with none, the bitmap's
    // is switched on. True when something was switched.
    bool makeCertainOneCopyOn();
    bool makeCertainOnePasteOn();
    // The preference a copy of these texts uses: this one, or a copy without the text form
    // whose text is missing, so a copy never promises a text it does not have.
    [[nodiscard]] CLVCopyPastePref withCopiedTexts(bool hasPlainText, bool hasAttributedText) const;

    // The pasteboard types of the forms a paste accepts, by ascending paste place.
    [[nodiscard]] QStringList pasteTypesArray() const;
    // The pasteboard types of the forms a copy writes, by ascending copy place.
    [[nodiscard]] QStringList copeeTypesArray() const;

    // The stored entries with this preference's own keys written over them.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Present keys set their fields (a resolution held to 1 to 1500), then duplicate places go
    // (makeOrderUnique).
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    // The fixed order in which the forms are walked.
    enum Form { kTiff, kPdf, kRichText, kPlainText, kFormCount };

    void setSpec(Form form, const CLVCopyPasteSpec &spec);
    [[nodiscard]] int formOf(const CLVCopyPasteSpec &spec) const;
    bool updateOrder(std::int64_t order, const CLVCopyPasteSpec &spec, std::int64_t CLVCopyPasteSpec::*place);

    std::array<CLVCopyPasteSpec, kFormCount> specs_;
    std::int64_t copyDPI_ = kFactoryCopyDPI;
};

} // namespace velloran
