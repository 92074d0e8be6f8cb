// What the document asks of the objects around it while it writes and reads its document
// dictionary: its window controller's settings (export, ruler, toolbar, spelling, preview) and
// the graphic that shows a version text.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

// What the document asks of its window controller while it writes and reads the dictionary.
// Every answer may be none: a window without an export controller, a ruler or a toolbar.
class DocumentDictionaryHost {
public:
    virtual ~DocumentDictionaryHost() = default;

    // The export controller's export settings.
    [[nodiscard]] virtual std::optional<PlistDictionary> exportSettingsPropertyList() const = 0;
    virtual void loadExportSettings(const PlistDictionary &settings) = 0;
    // The graphic ruler's style; loading does nothing without a ruler.
    [[nodiscard]] virtual std::optional<PlistDictionary> rulerStylePropertyList() const = 0;
    virtual void loadRulerStyle(const PlistDictionary &style) = 0;
    // The duplicate-array values, only when they are to be saved with the drawing.
    [[nodiscard]] virtual std::optional<PlistDictionary> duplicateArrayValuesToSave() const = 0;
    virtual void loadDuplicateArrayValues(const PlistDictionary &values) = 0;
    // The toolbar's selected button pairs, and the toolbar delegate's check of stored ones.
    [[nodiscard]] virtual PlistArray selectedToolbarButtonPairs() const = 0;
    [[nodiscard]] virtual PlistArray validatedSelectedButtonPairs(const PlistArray &pairs) const = 0;
    // The spelling handler's ignored words.
    [[nodiscard]] virtual QStringList ignoredSpellingWords() const = 0;
};

// A graphic that shows a version text kept at the top of the document dictionary. The version
// string graphic implements it.
class DocumentVersionStringGraphic : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::DocumentVersionString;
    virtual ~DocumentVersionStringGraphic() = default;
    [[nodiscard]] virtual QString versionStr() const = 0;
    virtual void setVersionStr(const QString &text) = 0;
};

} // namespace velloran
