/*
 * Keeps the process-wide table from stored class names to graphic class descriptions, and answers
 * questions about a class by walking its superclass chain. Registration and lookup meet in one
 * registry, made on first use, where writers take the lock exclusively and readers share it. The
 * table holds plain pointers and owns nothing, so a registered description must live as long as
 * lookups can happen. Creation goes through function pointers in the description, and a missing
 * one gives null.
 */
#include "model/graphic/CLVGraphicClass.h"

#include "model/graphic/UnknownGraphicClass.h"
#include "model/graphic/UnknownGraphicPlaceholder.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/GroupGraphicClasses.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace velloran {

namespace {

// Registered at start-up and read by every loading thread; a reader lock keeps a late
// registration (a plug-in kind, a test kind) from racing the loads. The core's own classes go in
// when the registry is made, before anything reads or adds to it: explicitly, since a static
// initializer in their own files would be dropped with those files by the linker. The kinds
// above the core are registered by the programs that link them.
struct GraphicClassRegistry {
    std::shared_mutex mutex;
    // The transparent comparison lets a lookup use a QStringView without building a QString.
    std::map<QString, const CLVGraphicClass *, std::less<>> classes;
    // Older names that drawings stored some kinds under, read as the kind; written never.
    std::map<QString, const CLVGraphicClass *, std::less<>> olderNames;
    // Null means that unknownGraphicClass() answers with the placeholder.
    const CLVGraphicClass *unknownClass = nullptr;

    GraphicClassRegistry()
    {
        // Written straight into the map: registerGraphicClass() would ask for the registry while
        // it is still being made.
        classes.emplace(QString::fromLatin1(kCLVGraphicClassName), &CLVGraphic::staticGraphicClass());
        for (const CLVGraphicClass *graphicClass : groupGraphicClasses())
            classes.insert_or_assign(QString::fromLatin1(graphicClass->name), graphicClass);
    }
};

GraphicClassRegistry &graphicClassRegistry()
{
    // The language makes this initialization run once, even when several threads arrive together.
    static GraphicClassRegistry registry;
    return registry;
}

} // namespace

// Compares addresses, not names, and a class counts as a kind of itself.
bool CLVGraphicClass::isKindOf(const CLVGraphicClass &other) const
{
    for (const CLVGraphicClass *c = this; c; c = c->superclass) {
        if (c == &other)
            return true;
    }
    return false;
}

const char *CLVGraphicClass::namedDetailsPage() const
{
    if (detailsPage)
        return detailsPage;
    // An inherited page counts only where its class offers it to subclasses. An ancestor that
    // keeps its page to itself is passed over and the walk goes on upwards.
    for (const CLVGraphicClass *c = superclass; c; c = c->superclass) {
        if (c->detailsPage && c->detailsPageForSubclasses)
            return c->detailsPage;
    }
    return nullptr;
}

bool CLVGraphicClass::hasKindFact(KindFact fact) const
{
    // A fact declared by an ancestor holds for its subclasses, which have no way to withdraw it
    // here.
    for (const CLVGraphicClass *c = this; c; c = c->superclass) {
        if (c->declaresKindFact(fact))
            return true;
    }
    return false;
}

bool CLVGraphicClass::isKindOfClassNamed(std::string_view className) const
{
    for (const CLVGraphicClass *c = this; c; c = c->superclass) {
        if (c->name && className == c->name)
            return true;
    }
    return false;
}

QString CLVGraphicClass::typeNameForMenu() const
{
    return clvLocalizedString(QString::fromLatin1(menuNameKey ? menuNameKey : "Graphic"));
}

CursorKind CLVGraphicClass::creationCursorWithModifierFlags(const DocumentServices &services,
                                                            std::uint64_t modifierFlags) const
{
    // The nearest class with a cursor function decides.
    for (const CLVGraphicClass *c = this; c; c = c->superclass) {
        if (c->creationCursor)
            return c->creationCursor(services, modifierFlags);
    }
    return CursorKind::Bounds;
}

std::shared_ptr<CLVGraphic> CLVGraphicClass::defaultGraphicWithZone(const Rect &bounds) const
{
    // Not inherited, unlike the cursor: a class without its own function gives null even if its
    // superclass has one.
    return makeDefault ? makeDefault(bounds) : nullptr;
}

std::shared_ptr<CLVGraphic> CLVGraphicClass::initWithGraphic(const CLVGraphic &source) const
{
    return makeWithGraphic ? makeWithGraphic(source) : nullptr;
}

std::shared_ptr<CLVGraphic> CLVGraphicClass::initWithGraphic(const CLVGraphic &source, const CLVAffineTrans &transform,
                                                             std::uint32_t transformProperties) const
{
    return makeWithGraphicTransform ? makeWithGraphicTransform(source, transform, transformProperties) : nullptr;
}

void registerGraphicClass(const CLVGraphicClass &graphicClass)
{
    registerGraphicClass(graphicClass, {});
}

void registerGraphicClass(const CLVGraphicClass &graphicClass, std::span<const char *const> olderClassNames)
{
    // A class without a name or a make function is ignored without notice, so lookups by name
    // cannot find it.
    if (!graphicClass.name || !graphicClass.make)
        return;
    GraphicClassRegistry &registry = graphicClassRegistry();
    std::unique_lock lock(registry.mutex);
    // Registering a name again replaces the earlier class.
    registry.classes.insert_or_assign(QString::fromLatin1(graphicClass.name), &graphicClass);
    for (const char *olderName : olderClassNames) {
        if (olderName)
            registry.olderNames.insert_or_assign(QString::fromLatin1(olderName), &graphicClass);
    }
}

const CLVGraphicClass *graphicClassNamed(QStringView name)
{
    GraphicClassRegistry &registry = graphicClassRegistry();
    std::shared_lock lock(registry.mutex);
    // Current names come first, so an older name never hides a class registered under it. The
    // pointer stays usable after the lock is released because the registry does not own the class.
    if (const auto found = registry.classes.find(name); found != registry.classes.end())
        return found->second;
    const auto older = registry.olderNames.find(name);
    return older == registry.olderNames.end() ? nullptr : older->second;
}

std::vector<QString> registeredGraphicClassNames()
{
    GraphicClassRegistry &registry = graphicClassRegistry();
    std::shared_lock lock(registry.mutex);
    std::vector<QString> names;
    names.reserve(registry.classes.size());
    // The names come out in the map's sorted order, without the older names.
    for (const auto &entry : registry.classes)
        names.push_back(entry.first);
    return names;
}

void setUnknownGraphicClass(const CLVGraphicClass *graphicClass)
{
    GraphicClassRegistry &registry = graphicClassRegistry();
    std::unique_lock lock(registry.mutex);
    // A class that cannot make a graphic is treated like null and brings the placeholder back.
    registry.unknownClass = graphicClass && graphicClass->make ? graphicClass : nullptr;
}

const CLVGraphicClass &unknownGraphicClass()
{
    GraphicClassRegistry &registry = graphicClassRegistry();
    std::shared_lock lock(registry.mutex);
    return registry.unknownClass ? *registry.unknownClass : UnknownGraphicPlaceholder::staticGraphicClass();
}

} // namespace velloran
