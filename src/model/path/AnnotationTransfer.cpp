#include "model/path/AnnotationTransfer.h"

#include "model/graphic/GraphicKind.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"

#include <memory>

namespace velloran {

// Gives the path a copy of the annotation (its text and every setting), undoably: the undo puts
// the former annotation back, or takes the new one away.
void setAnnotationCopyWithUndo(const CLVAnnotation &annotation, CLVBezier &target, CLVDocument &document)
{
    std::shared_ptr<const CLVAnnotation> former;
    if (const CLVAnnotation *held = target.annotation())
        former = std::make_shared<const CLVAnnotation>(*held);
    const std::weak_ptr<CLVGraphic> weakTarget = target.weak_from_this();
    CLVDocument *owner = &document;
    documentContextOf(document).undoManager().registerUndo(&target, [former, weakTarget, owner] {
        const std::shared_ptr<CLVGraphic> held = weakTarget.lock();
        auto *path = graphicOfKind<CLVBezier>(held.get());
        if (!path)
            return;
        if (former) {
            setAnnotationCopyWithUndo(*former, *path, *owner);
            return;
        }
        // No annotation before: the redo gives back the one taken away now.
        if (const CLVAnnotation *current = path->annotation()) {
            const auto taken = std::make_shared<const CLVAnnotation>(*current);
            documentContextOf(owner)->undoManager().registerUndo(path, [taken, weakTarget, owner] {
                const std::shared_ptr<CLVGraphic> again = weakTarget.lock();
                if (auto *againPath = graphicOfKind<CLVBezier>(again.get()))
                    setAnnotationCopyWithUndo(*taken, *againPath, *owner);
            });
        }
        path->didChange();
        path->setAnnotation(nullptr);
        path->didChange();
    });
    target.didChange();
    target.setAnnotation(std::make_unique<CLVAnnotation>(annotation));
    target.didChange();
}

} // namespace velloran
