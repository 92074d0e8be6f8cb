// A drawing's automatic-numbering settings, and the numbering itself: gather graphics (the
// active layer, the visible layers, all layers or the selection), keep those with the chosen
// target (an annotation, a connected text, or room for a new one), order them by position, and
// write consecutive numbers into their texts, after a prefix or before a suffix, or into a new
// annotation or text.
//
// Every document owns one; the application delegate owns the default that new documents copy.
// A plain value changed in place. The run registers its undo through the document's
// primitives, inside whatever undo group the caller has open.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVDocument;

enum NumerateTarget : std::int32_t {
    kNumerateTargetAnnotation = 444,
    kNumerateTargetText = 445,
    kNumerateTargetAnnotationOrText = 446,
    kNumerateTargetAddAnnotation = 447,
    kNumerateTargetAddText = 448,
    kNumerateTargetAddCenteredText = 449,
};

enum NumerateChoice : std::int32_t {
    kNumerateChoiceActiveLayer = 555,
    kNumerateChoiceVisible = 556,
    kNumerateChoiceAllLayers = 557,
    kNumerateChoiceSelected = 558,
};

enum NumerateSequence : std::int32_t {
    kNumerateSequenceAcross = 666,
    kNumerateSequenceDown = 667,
    kNumerateSequenceAcrossThenDown = 668,
    kNumerateSequenceDownThenAcross = 669,
    kNumerateSequencePaintingOrder = 670,
};

enum NumerateReference : std::int32_t {
    kNumerateReferenceLeftEdges = 777,
    kNumerateReferenceCenters = 778,
    kNumerateReferenceBottomEdges = 779,
    kNumerateReferenceTops = 780,
    kNumerateReferenceRightEdges = 781,
};

class CLVNumerate {
public:
    [[nodiscard]] std::int32_t targetNumerate() const { return target_; }
    void setTargetNumerate(std::int32_t target) { target_ = target; }
    [[nodiscard]] bool usePrefixNumerate() const { return usePrefix_; }
    void setUsePrefixNumerate(bool flag) { usePrefix_ = flag; }
    [[nodiscard]] bool useSuffixNumerate() const { return useSuffix_; }
    void setUseSuffixNumerate(bool flag) { useSuffix_ = flag; }
    [[nodiscard]] const QString &prefixTextNumerate() const { return prefix_; }
    void setPrefixTextNumerate(QString text) { prefix_ = std::move(text); }
    [[nodiscard]] const QString &suffixTextNumerate() const { return suffix_; }
    void setSuffixTextNumerate(QString text) { suffix_ = std::move(text); }
    [[nodiscard]] std::int32_t choiceNumerate() const { return choice_; }
    void setChoiceNumerate(std::int32_t choice) { choice_ = choice; }
    [[nodiscard]] std::int32_t sequenceNumerate() const { return sequence_; }
    void setSequenceNumerate(std::int32_t sequence) { sequence_ = sequence; }
    [[nodiscard]] std::int32_t referenceNumerate() const { return reference_; }
    void setReferenceNumerate(std::int32_t reference) { reference_ = reference; }
    [[nodiscard]] std::int64_t firstNumberNumerate() const { return firstNumber_; }
    void setFirstNumberNumerate(std::int64_t number) { firstNumber_ = number; }
    [[nodiscard]] std::int64_t stepNumberNumerate() const { return step_; }
    void setStepNumberNumerate(std::int64_t step) { step_ = step; }
    [[nodiscard]] bool updateFirstNumber() const { return updateFirstNumber_; }
    void setUpdateFirstNumber(bool flag) { updateFirstNumber_ = flag; }
    [[nodiscard]] bool renumberNumerate() const { return renumber_; }
    void setRenumberNumerate(bool flag) { renumber_ = flag; }
    [[nodiscard]] bool numerateUsedOnce() const { return usedOnce_; }
    void setNumerateUsedOnce(bool flag) { usedOnce_ = flag; }
    [[nodiscard]] bool pageSequenceNumerate() const { return pageSequence_; }
    void setPageSequenceNumerate(bool flag) { pageSequence_ = flag; }

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Assigns only the keys present; numbers beyond the 32-bit range are limited to it.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    friend bool operator==(const CLVNumerate &, const CLVNumerate &) = default;

    // --- names: empty for a code outside the table; unknown names decode to 445, 555, 668, 778 ---
    [[nodiscard]] static QString targetNumerateName(std::int32_t code, bool localize);
    [[nodiscard]] static QString choiceNumerateName(std::int32_t code, bool localize);
    [[nodiscard]] static QString sequenceNumerateName(std::int32_t code, bool localize);
    [[nodiscard]] static QString referenceNumerateName(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t targetNumerateFromString(const QString &name, bool localize);
    [[nodiscard]] static std::int32_t choiceNumerateFromString(const QString &name, bool localize);
    [[nodiscard]] static std::int32_t sequenceNumerateFromString(const QString &name, bool localize);
    [[nodiscard]] static std::int32_t referenceNumerateFromString(const QString &name, bool localize);
    // Localised pop-up lists in table order; the sequences start with Across Then Down.
    [[nodiscard]] static const QStringList &targetNumerateNameStrings();
    [[nodiscard]] static const QStringList &choiceNumerateNameStrings();
    [[nodiscard]] static const QStringList &sequenceNumerateNameStrings();
    [[nodiscard]] static const QStringList &referenceNumerateNameStrings();

    // --- the run (CLVNumerateRun.cpp) -----------------------------------------------------------
    // Numbers the document's graphics; with updateFirstNumber the first number then becomes the
    // next unused one.
    void numerateDocument(CLVDocument &document);
    // Step 1: the graphics the choice gathers (Selected: the canvas's ordered selection).
    [[nodiscard]] CLVGraphic::GraphicList graphicsForNumerateWithDoc(CLVDocument &document) const;
    // Step 2: those with the target, in gathered order.
    [[nodiscard]] CLVGraphic::GraphicList selectForNumerateWithArray(const CLVGraphic::GraphicList &graphics) const;
    [[nodiscard]] bool selectForNumerateWithGraphic(CLVGraphic &graphic) const;
    [[nodiscard]] static bool graphicHasAnnotationTarget(const CLVGraphic &graphic);
    [[nodiscard]] static bool graphicHasTextTarget(const CLVGraphic &graphic);
    // Step 3: by the page comparison with page sequence on, else the plain one. A sequence and
    // reference pair outside the table leaves the order as gathered.
    void sortForNumerateWithArray(CLVGraphic::GraphicList &graphics, CLVDocument &document) const;

    // --- the texts (CLVNumerateText.cpp): `number` advances by the step when it is used ---------
    // The number with the prefix and suffix in use, in the base attributes (centred for 449).
    [[nodiscard]] AttributedText buildNumerateStringWithNumber(std::int64_t &number,
                                                               const TextRunAttributes &base) const;
    // Replaces or inserts the number in place; false when the text was left as it was.
    bool processNumerateString(AttributedText &text, std::int64_t &number) const;

private:
    // Numbers the annotation or connected text of a graphic in place.
    void numerateExistingText(CLVDocument &document, CLVGraphic &graphic, std::int64_t &number) const;

    std::int32_t target_ = kNumerateTargetText;
    bool usePrefix_ = true;
    bool useSuffix_ = false;
    QString prefix_ = QStringLiteral("N_");
    QString suffix_;
    std::int32_t choice_ = kNumerateChoiceSelected;
    std::int32_t sequence_ = kNumerateSequenceAcrossThenDown;
    std::int32_t reference_ = kNumerateReferenceLeftEdges;
    std::int64_t firstNumber_ = 1;
    std::int64_t step_ = 1;
    bool updateFirstNumber_ = false;
    bool renumber_ = true;
    bool usedOnce_ = false;
    bool pageSequence_ = true;
};

} // namespace velloran
