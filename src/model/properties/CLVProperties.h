// A drawing's descriptive properties (title, authors, keywords and the other texts and lists)
// with the four settings that decide what the document writer stores beside the drawing: what
// the embedded Quick Look picture shows and in which format, whether layers are written flat or
// through the archive store, and whether the drawing carries UUIDs.
//
// Every document owns one; the application delegate owns one more, the master properties that
// new drawings start from. A plain value changed in place. Texts and lists are "none" when
// absent, which the equality tells apart from an empty text (but not from an empty list).
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

enum QuickLookContentCode : std::int32_t {
    kQuickLookContentNone = 0,
    kQuickLookContentFirstPage = 1,
    kQuickLookContentFullDrawing = 2,
    kQuickLookContentFirstImage = 3,
    kQuickLookContentSpecificPage = 4,
};

enum PropertiesSerialization : std::uint16_t {
    kPropertiesSerializationOptimized = 0,
    kPropertiesSerializationFlat = 1,
};

class CLVProperties {
public:
    using OptionalText = std::optional<QString>;
    using OptionalList = std::optional<QStringList>;

    [[nodiscard]] const OptionalText &titleProperty() const { return title_; }
    void setTitleProperty(OptionalText value) { title_ = std::move(value); }
    [[nodiscard]] const OptionalList &authorsProperty() const { return authors_; }
    void setAuthorsProperty(OptionalList value) { authors_ = std::move(value); }
    [[nodiscard]] const OptionalList &keywordsProperty() const { return keywords_; }
    void setKeywordsProperty(OptionalList value) { keywords_ = std::move(value); }
    [[nodiscard]] const OptionalText &descriptionProperty() const { return description_; }
    void setDescriptionProperty(OptionalText value) { description_ = std::move(value); }
    [[nodiscard]] const OptionalText &commentProperty() const { return comment_; }
    void setCommentProperty(OptionalText value) { comment_ = std::move(value); }
    [[nodiscard]] const OptionalList &organizationsProperty() const { return organizations_; }
    void setOrganizationsProperty(OptionalList value) { organizations_ = std::move(value); }
    [[nodiscard]] const OptionalText &copyrightProperty() const { return copyright_; }
    void setCopyrightProperty(OptionalText value) { copyright_ = std::move(value); }
    [[nodiscard]] const OptionalList &projectsProperty() const { return projects_; }
    void setProjectsProperty(OptionalList value) { projects_ = std::move(value); }
    [[nodiscard]] const OptionalText &versionProperty() const { return version_; }
    void setVersionProperty(OptionalText value) { version_ = std::move(value); }

    [[nodiscard]] std::int32_t quickLookContent() const { return quickLookContent_; }
    void setQuickLookContent(std::int32_t content) { quickLookContent_ = content; }
    [[nodiscard]] std::uint64_t quickLookPageNumber() const { return quickLookPageNumber_; }
    void setQuickLookPageNumber(std::uint64_t page) { quickLookPageNumber_ = page; }
    [[nodiscard]] bool quickLookUseSmallerOf_JPG_PDF() const { return useSmallerOfJpgPdf_; }
    void setQuickLookUseSmallerOf_JPG_PDF(bool flag) { useSmallerOfJpgPdf_ = flag; }
    [[nodiscard]] bool uuidProperties() const { return uuidProperties_; }
    void setUUIDProperties(bool flag) { uuidProperties_ = flag; }
    // A file-type code (model/archive/FileTypes.h); 78550 is PDF.
    [[nodiscard]] std::int32_t quickLookFormat() const { return quickLookFormat_; }
    void setQuickLookFormat(std::int32_t format) { quickLookFormat_ = format; }
    [[nodiscard]] std::uint16_t serialization() const { return serialization_; }
    void setSerialization(std::uint16_t serialization) { serialization_ = serialization; }

    // The nine texts and lists become none and the serialization 0; the Quick Look settings and
    // the UUID flag stay.
    void clearProperties();

    // The texts and lists present, then always the content name, the page number and the format's
    // extension; the smaller-of flag and "uuid" only as "YES", "Serialization" only when not 0.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Assigns every field, so a missing key resets it (a missing smaller-of flag gives NO).
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    [[nodiscard]] bool targetMatches(const CLVProperties &other) const;
    // False exactly when the record matches a freshly made one.
    [[nodiscard]] bool anyPropertiesPresent() const;

    // The name of a content code, localised when asked; empty for codes outside 0 to 4.
    [[nodiscard]] static QString quickLookContentName(std::int32_t content, bool localize);
    // Compares with the names of 1, 2, 3, 4 and 0 in that order; 1 when nothing matches.
    [[nodiscard]] static std::int32_t quickLookContentFromString(const QString &name, bool localize);
    // The localised names of 0, 1, 2 and 3 for the pop-up (Specific Page is not offered).
    [[nodiscard]] static const QStringList &allQuickLookContentNames();

private:
    OptionalText title_, description_, comment_, copyright_, version_;
    OptionalList authors_, keywords_, organizations_, projects_;
    std::int32_t quickLookContent_ = kQuickLookContentFirstPage;
    std::uint64_t quickLookPageNumber_ = 0;
    bool useSmallerOfJpgPdf_ = true;
    bool uuidProperties_ = false;
    std::int32_t quickLookFormat_ = 78550;
    std::uint16_t serialization_ = kPropertiesSerializationOptimized;
};

// "Flat" for 1, "Optimized" otherwise, localised when asked.
[[nodiscard]] QString serializationName(std::uint16_t serialization, bool localize);
// 1 for "Flat" (its localised form when asked), 0 for any other text.
[[nodiscard]] std::uint16_t serializationFromString(const QString &name, bool localize);

} // namespace velloran
