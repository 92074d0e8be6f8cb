// The document's properties, numbering and time format: what a new drawing copies from the
// application, the serialization and UUID settings the writer and the window ask for, and the
// undoable swaps and text updates the sheets and the numbering make.
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/hosts/DecorationRoles.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/properties/CLVDisplayDetails.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVProperties.h"
#include "model/properties/CLVTimeFormat.h"

namespace velloran {

// Creates all four settings objects before looking for an application, so they exist even without
// one; other methods here use them without a null check.
void CLVDocument::takeApplicationSettingsDefaults()
{
    docProperties_ = std::make_unique<CLVProperties>();
    clvNumerate_ = std::make_unique<CLVNumerate>();
    clvTimeFormat_ = std::make_unique<CLVTimeFormat>();
    displayDetails_ = std::make_unique<CLVDisplayDetails>();
    const DocumentApplicationHost *application = services_->application;
    if (!application)
        return;
    // A copy: the application's details stay the default of the next drawing whatever this
    // one's become.
    if (const CLVDisplayDetails *details = application->defaultDisplayDetails())
        *displayDetails_ = *details;
    // The properties are taken over through their property list, unlike the other three settings,
    // which are assigned directly.
    if (const CLVProperties *master = application->masterProperties())
        docProperties_->loadPropertyListRepresentation(master->propertyListRepresentation());
    if (const CLVNumerate *numerate = application->defaultNumerate())
        *clvNumerate_ = *numerate;
    if (const CLVTimeFormat *format = application->defaultTimeFormat()) {
        *clvTimeFormat_ = *format;
        // The used-once mark describes the format it was copied from, so the new drawing starts
        // with it cleared.
        clvTimeFormat_->setTimeFormatUsedOnce(false);
    }
}

// Assigns into the existing object, so pointers to it stay valid, and registers no undo.
void CLVDocument::setCLVTimeFormat(const CLVTimeFormat &format)
{
    *clvTimeFormat_ = format;
}

int CLVDocument::documentSerialization() const
{
    // The properties and the writer have separate constants for the same choice. Whatever is not
    // flat counts as optimized, in both directions.
    return docProperties_->serialization() == kPropertiesSerializationFlat ? kDocumentSerializationFlat
                                                                           : kDocumentSerializationOptimized;
}

void CLVDocument::setDocumentSerialization(int serialization)
{
    docProperties_->setSerialization(serialization == kDocumentSerializationFlat ? kPropertiesSerializationFlat
                                                                                 : kPropertiesSerializationOptimized);
}

bool CLVDocument::uuidProperties() const
{
    return docProperties_->uuidProperties();
}

// Puts the new properties in place; the old ones serve only the undo. The undo calls this method
// with the two exchanged, which registers the opposite swap in turn and so provides the redo.
void CLVDocument::swapDocPropertiesPlist(const PlistValue &newProperties, const PlistValue &oldProperties)
{
    undoManager_.registerUndo(this, [this, newProperties, oldProperties] {
        swapDocPropertiesPlist(oldProperties, newProperties);
    });
    // Loaded into a fresh object, so nothing of the current settings is carried over; a value that
    // is not a dictionary gives the default properties.
    CLVProperties properties;
    if (newProperties.isDictionary())
        properties.loadPropertyListRepresentation(newProperties.toDictionary());
    *docProperties_ = properties;
}

void CLVDocument::updateTextWithGraphic(CLVGraphic &text, const AttributedText &contents)
{
    auto *content = text.role<TextContentRole>();
    if (!content)
        return;
    // The old contents are read before the change, as the undo is built from them.
    AttributedText previous;
    content->clvAttributedContents(previous);
    // The undo holds the graphic weakly, so it does not keep a deleted one alive and does nothing
    // once it is gone. The graphic must be owned by a shared pointer, or the weak one is empty
    // from the start.
    std::weak_ptr<CLVGraphic> weak = text.weak_from_this();
    undoManager_.registerUndo(this, [this, weak, previous] {
        // Undoing goes through this same method, which registers the step back again as the redo.
        if (const std::shared_ptr<CLVGraphic> graphic = weak.lock())
            updateTextWithGraphic(*graphic, previous);
    });
    text.willChange();
    content->setClvAttributedContents(contents);
    text.didChange();
}

// Sets the annotation and its show mode as one undoable step; a graphic without the annotation
// role is left alone.
void CLVDocument::updateAnnotationWithGraphic(CLVGraphic &graphic, const AttributedText &text, std::int32_t showMode)
{
    auto *annotation = graphic.role<AnnotationRole>();
    if (!annotation)
        return;
    AttributedText previous;
    // Whether there was an annotation decides how the undo works: an old one is written back,
    // while a newly added one has to be removed altogether.
    const bool hadAnnotation = annotation->annotationText(previous);
    const std::int32_t previousMode = annotation->annotationShowMode();
    std::weak_ptr<CLVGraphic> weak = graphic.weak_from_this();
    undoManager_.registerUndo(this, [this, weak, hadAnnotation, previous, previousMode] {
        const std::shared_ptr<CLVGraphic> target = weak.lock();
        auto *role = roleOf<AnnotationRole>(target.get());
        if (!role)
            return;
        // Writing the old text back through this method registers its own redo; the removal below
        // does not pass through it and must register one itself.
        if (hadAnnotation) {
            updateAnnotationWithGraphic(*target, previous, previousMode);
            return;
        }
        // The redo gives the annotation back.
        AttributedText added;
        // Text and mode are read before removeAnnotation, because the redo needs them.
        const std::int32_t addedMode = role->annotationShowMode();
        if (role->annotationText(added)) {
            undoManager_.registerUndo(this, [this, weak, added, addedMode] {
                if (const std::shared_ptr<CLVGraphic> again = weak.lock())
                    updateAnnotationWithGraphic(*again, added, addedMode);
            });
        }
        target->willChange();
        role->removeAnnotation();
        target->didChange();
    });
    graphic.willChange();
    annotation->setAnnotationText(text, showMode);
    graphic.didChange();
}

} // namespace velloran
