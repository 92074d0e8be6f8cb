// The graphic dictionary: what every graphic writes and reads, and the class factory that turns
// a stored dictionary back into a graphic of the class it names. Reading runs on the loading
// threads: nothing here keeps state between calls, posts a notification or registers undo.
#include "model/graphic/CLVGraphic.h"

#include "foundation/DrawingReadBudget.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVLock.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/CLVFontConversionRecord.h"
#include "model/archive/SharedAttributeDictionaries.h"
#include "model/archive/StoredKey.h"
#include "model/graphic/CLVGridRef.h"
#include "model/graphic/CLVTransfer.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicTag.h"
#include "model/graphic/GraphicUUID.h"
#include "model/graphic/UnknownGraphicClass.h"

#include <QUuid>

#include <type_traits>
#include <utility>

namespace velloran {

// The state of one read through the class factory, on the reading thread's stack: the borrowed
// store and drawing version, how deep the graphic being read is nested, and the first error.
struct GraphicReadContext {
    CLVArchiveStore *archiveStore = nullptr;
    const CLVDrawingVersion *drawingVersion = nullptr;
    int depth = 0;
    CLVError *error = nullptr;
    bool failed = false;
    DrawingReadBudget *budget = nullptr;
};

namespace {

// Groups hold their members' dictionaries, so a crafted file could nest graphics until the
// reading thread's stack runs out. Real drawings stay far below this.
constexpr int kMaxGraphicNestingDepth = 64;
constexpr Index kGraphicDictionaryRoom = 8;

bool isYes(const PlistValue &value)
{
    return value.isString() && value.toString() == storedKey<kGraphicFlagYes>();
}

void insertYesWhen(PlistDictionary &propertyList, const QString &name, bool flag)
{
    if (flag)
        propertyList.insert(name, PlistValue::string(storedKey<kGraphicFlagYes>()));
}

void insertAttribute(PlistDictionary &propertyList, const QString &name, const ArchivableAttribute &attribute,
                     CLVArchiveStore *store, const ArchiveWriting &writing)
{
    PlistValue value = propertyListRepresentationWithArichiveStore(attribute, store, writing);
    if (!value.isNone())
        propertyList.insert(name, std::move(value));
}

// An attribute the graphic holds: written once per object while a scope of shared dictionaries
// is open and no store is given (SharedAttributeDictionaries.h).
void insertHeldAttribute(PlistDictionary &propertyList, const QString &name,
                         const std::shared_ptr<const ArchivableAttribute> &attribute, CLVArchiveStore *store,
                         const ArchiveWriting &writing)
{
    SharedAttributeDictionaries *shared = store ? nullptr : SharedAttributeDictionaries::current();
    if (!shared) {
        insertAttribute(propertyList, name, *attribute, store, writing);
        return;
    }
    if (const PlistValue &value = shared->dictionaryOf(attribute, writing); !value.isNone())
        propertyList.insert(name, value);
}

// The attribute rule: the store's shared object for an index text, else a dictionary read in
// place; anything else leaves the attribute as it is.
template <class Attribute>
void readAttribute(const PlistValue &value, const QString &className, const CLVArchiveStore *store,
                   std::shared_ptr<const Attribute> &attribute, DrawingReadBudget *budget = nullptr)
{
    if (store) {
        if (auto found = std::dynamic_pointer_cast<const Attribute>(store->objectWithClass(className, value))) {
            attribute = std::move(found);
            return;
        }
    }
    if (!value.isDictionary())
        return;
    // The kinds that decode what they hold (pattern tiles) charge it to the read's budget.
    if constexpr (std::is_constructible_v<Attribute, const PlistDictionary &, DrawingReadBudget *>)
        attribute = std::make_shared<const Attribute>(value.toDictionary(), budget);
    else
        attribute = std::make_shared<const Attribute>(value.toDictionary());
}

// The attribute rule for a key, or the given default when the key is missing.
template <class Attribute>
void readAttributeOrDefault(const PlistDictionary &propertyList, const QString &name, const QString &className,
                            const CLVArchiveStore *store, std::shared_ptr<const Attribute> &attribute,
                            const std::shared_ptr<const Attribute> &missing, DrawingReadBudget *budget = nullptr)
{
    const PlistValue &value = propertyList.value(name);
    if (value.isNone())
        attribute = missing;
    else
        readAttribute(value, className, store, attribute, budget);
}

// A transform given as a dictionary of coefficients or as matrix text; none for anything else.
std::optional<CLVAffineTrans> readTransform(const PlistValue &value, QByteArray &scratch)
{
    if (value.isDictionary())
        return transformFromPlist(value.toDictionary());
    if (value.isString()) {
        CLVAffineTrans transform;
        static_cast<AffineTransform &>(transform) = transformFromMatrixString(value.toString(), scratch);
        return transform;
    }
    return std::nullopt;
}

// The gradient rule: the store by index (drawings of the fifth format version by kind and
// index), else a dictionary read in place, else no gradient fill at all.
std::shared_ptr<const CLVGradientFill> readGradientFill(const PlistValue &value, const CLVArchiveStore *store)
{
    std::shared_ptr<const ArchivableAttribute> found;
    const QString &className = storedKey<kCLVGradientFillClassName>();
    if (store && value.isDictionary()) {
        const PlistDictionary &stored = value.toDictionary();
        const PlistValue &index = stored.value(storedKey<kGradientStoreIndexKey>());
        if (!index.isNone()) {
            found = store->objectWithClass(className, index);
            const PlistValue &versionFiveClass = stored.value(storedKey<kGraphicClassKey>());
            if (!found && !versionFiveClass.isNone())
                found = store->objectWithClass(className, index, versionFiveClass.toString());
        }
    } else if (store && value.isString()) {
        found = store->objectWithClass(className, value);
    }
    if (auto gradientFill = std::dynamic_pointer_cast<const CLVGradientFill>(found))
        return gradientFill;
    if (value.isDictionary())
        return std::make_shared<const CLVGradientFill>(value.toDictionary());
    return nullptr;
}

std::shared_ptr<const CLVLock> lockFromOlderKey(const PlistValue &locked)
{
    const bool on = isYes(locked);
    if (!on)
        return CLVLock::sharedDefaultDefault();
    CLVMutableLock lock;
    lock.setMoveLock(on);
    lock.setDeleteLock(on);
    return std::make_shared<const CLVLock>(lock);
}

} // namespace

QString newGraphicUUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// --- writing -----------------------------------------------------------------------------------

PlistDictionary CLVGraphic::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary propertyList;
    // Sized once: a graphic writes four to eight keys, which growing one doubling at a time took
    // four allocations to hold.
    propertyList.reserve(kGraphicDictionaryRoom);
    CLVArchiveStore *store = archiveStoreRef_;

    insertYesWhen(propertyList, storedKey<kMarkCenterKey>(), markCenter());
    insertYesWhen(propertyList, storedKey<kCloakVerticesKey>(), cloakVertices());
    insertYesWhen(propertyList, storedKey<kCloakGuidelinesKey>(), cloakGuidelines());
    if (attributes_->gridRef && attributes_->gridRef->gridRefPosition() != GridRefPosition::None)
        insertHeldAttribute(propertyList, storedKey<kGridRefKey>(), attributes_->gridRef, store, writing);
    if (rare().clvTransfer)
        propertyList.insert(storedKey<kCLVTransferKey>(), rare().clvTransfer->propertyListRepresentation());
    if (graphicTransform_ && transformIsNotIdentity(*graphicTransform_))
        propertyList.insert(storedKey<kGraphicTransformKey>(), plistFromTransform(&*graphicTransform_, writing));
    if (holdGraphicTransform_)
        propertyList.insert(storedKey<kHoldGraphicTransformKey>(), plistFromTransform(&*holdGraphicTransform_, writing));
    if (rare().travelingScaleDictionary)
        propertyList.insert(storedKey<kEmbeddedScaleKey>(), *rare().travelingScaleDictionary);
    if (rare().nameGraphic)
        propertyList.insert(storedKey<kNameGraphicKey>(), PlistValue::string(*rare().nameGraphic));

    propertyList.insert(storedKey<kGraphicClassKey>(), PlistValue::string(storedConstantName(graphicClass().name)));
    if (writesBoundsKey())
        propertyList.insert(storedKey<kGraphicBoundsKey>(),
                            PlistValue::string(compactRectString(writing.digits, hiddenBounds())));
    if (QString tagString = graphicTagString(); !tagString.isEmpty())
        propertyList.insert(storedKey<kGraphicIDKey>(), PlistValue::string(std::move(tagString)));
    if (rare().graphicUUID)
        propertyList.insert(storedKey<kGraphicUUIDKey>(), PlistValue::string(*rare().graphicUUID));

    if (attributes_->lock && !CLVLock::sharedDefaultDefault()->targetMatches(*attributes_->lock))
        insertHeldAttribute(propertyList, storedKey<kCLVLockInfoKey>(), attributes_->lock, store, writing);
    if (const std::shared_ptr<const CLVGraphicStyle> style = graphicStyle())
        insertHeldAttribute(propertyList, storedKey<kGraphicStyleKey>(), style, store, writing);
    if (patternIsOn())
        insertHeldAttribute(propertyList, storedKey<kGraphicPatternKey>(), attributes_->pattern, store, writing);
    if (attributes_->hatch && attributes_->hatch->onHatch())
        insertHeldAttribute(propertyList, storedKey<kGraphicHatchKey>(), attributes_->hatch, store, writing);
    if (gradientFillIsOn())
        insertHeldAttribute(propertyList, storedKey<kGradinetFillKey>(), attributes_->gradientFill, store, writing);
    if (shadowIsOn())
        insertHeldAttribute(propertyList, storedKey<kGraphicShadowKey>(), attributes_->shadow, store, writing);

    if (rare().fontConversionRecord)
        propertyList.insert(storedKey<kFontConversionInfoKey>(), rare().fontConversionRecord->propertyListRepresentation());
    return propertyList;
}

// --- reading -----------------------------------------------------------------------------------

void CLVGraphic::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const CLVArchiveStore *store = archiveStoreRef_;
    // The matrix text reader's buffer, one per loading thread, reused from graphic to graphic.
    thread_local QByteArray scratch;

    const PlistValue &transfer = propertyList.value(storedKey<kCLVTransferKey>());
    setRare(&RareState::clvTransfer, transfer.isDictionary() ? std::make_shared<CLVTransfer>(transfer.toDictionary()) : nullptr);

    holdGraphicTransform_ = readTransform(propertyList.value(storedKey<kHoldGraphicTransformKey>()), scratch);
    const PlistValue &transform = propertyList.value(storedKey<kGraphicTransformKey>());
    // A graphic stored without one has the identity, which almost every graphic of a large drawing
    // shares rather than holding a block of its own.
    if (transform.isNone())
        graphicTransform_.emplaceDefault();
    else
        graphicTransform_ = readTransform(transform, scratch);

    for (const QString *scaleKey : {&storedKey<kImbededScaleKey>(), &storedKey<kEmbeddedScaleKey>()}) {
        const PlistValue &scale = propertyList.value(*scaleKey);
        if (scale.isDictionary())
            setRare(&RareState::travelingScaleDictionary, std::optional<PlistDictionary>(scale.toDictionary()));
    }
    const PlistValue &name = propertyList.value(storedKey<kNameGraphicKey>());
    if (name.isString())
        setRare(&RareState::nameGraphic, std::optional<QString>(name.toString()));

    // Read beside the graphic's own, then taken as one set: a graphic whose dictionary leaves
    // them out shares the factory defaults' set rather than having one of its own.
    GraphicAttributeSet read = *attributes_;
    readAttributeOrDefault(propertyList, storedKey<kGraphicShadowKey>(), storedKey<kCLVShadowClassName>(), store, read.shadow,
                           CLVShadow::sharedDefaultDefault());

    const PlistValue &uuid = propertyList.value(storedKey<kGraphicUUIDKey>());
    setRare(&RareState::graphicUUID, uuid.isString() ? std::optional<QString>(uuid.toString()) : std::nullopt);

    const PlistValue &tagString = propertyList.value(storedKey<kGraphicIDKey>());
    if (tagString.isString()) {
        QString text = tagString.toString();
        const std::uint32_t tag = graphicTagFromString(text);
        // The usual text, the tag's own, is made again when asked for.
        if (text == graphicTagStringFromTag(tag))
            setGraphicTagWithItsText(tag);
        else {
            setGraphicTagString(std::move(text));
            graphicTag_ = tag;
        }
    }

    const PlistValue &bounds = propertyList.value(storedKey<kGraphicBoundsKey>());
    if (bounds.isString()) {
        setHiddenBounds(rectFromString(bounds.toString()));
        setHiddenBoundsValid(true);
    }

    readAttributeOrDefault(propertyList, storedKey<kGridRefKey>(), storedKey<kCLVGridRefClassName>(), store, read.gridRef,
                           CLVGridRef::sharedDefaultDefault());
    const PlistValue &style = propertyList.value(storedKey<kGraphicStyleKey>());
    if (!style.isNone())
        readAttribute(style, storedKey<kCLVGraphicStyleClassName>(), store, graphicStyle_);
    readAttributeOrDefault(propertyList, storedKey<kGraphicPatternKey>(), storedKey<kCLVPatternClassName>(), store, read.pattern,
                           CLVPattern::sharedDefaultDefault(), readContext_ ? readContext_->budget : nullptr);
    readAttributeOrDefault(propertyList, storedKey<kGraphicHatchKey>(), storedKey<kCLVHatchClassName>(), store, read.hatch,
                           CLVHatch::sharedDefaultDefault());

    const PlistValue &lock = propertyList.value(storedKey<kCLVLockInfoKey>());
    if (!lock.isNone())
        readAttribute(lock, storedKey<kCLVLockClassName>(), store, read.lock);
    else if (const PlistValue &locked = propertyList.value(storedKey<kLockedKey>()); !locked.isNone())
        read.lock = lockFromOlderKey(locked);
    else
        read.lock = CLVLock::sharedDefaultDefault();

    setCloakVertices(isYes(propertyList.value(storedKey<kCloakVerticesKey>())));
    setMarkCenter(isYes(propertyList.value(storedKey<kMarkCenterKey>())));
    setCloakGuidelines(isYes(propertyList.value(storedKey<kCloakGuidelinesKey>())));

    const PlistValue &gradientFill = propertyList.value(storedKey<kGradinetFillKey>());
    read.gradientFill = gradientFill.isNone() ? CLVGradientFill::sharedDefaultDefault() : readGradientFill(gradientFill, store);
    attributes_.assign(std::move(read), factoryDefaultAttributeSet());

    const PlistValue &fontConversion = propertyList.value(storedKey<kFontConversionInfoKey>());
    if (fontConversion.isDictionary())
        setRare(&RareState::fontConversionRecord,
                std::shared_ptr<const CLVFontConversionRecord>(std::make_shared<const CLVFontConversionRecord>(fontConversion.toDictionary())));
}

// --- the class factory ---------------------------------------------------------------------------

// The factory itself; a friend of the graphic so that it can lend the read's context to the
// graphic being loaded.
struct GraphicFactoryAccess {
    static std::shared_ptr<CLVGraphic> read(const PlistValue &value, GraphicReadContext &context)
    {
        if (!value.isDictionary() || context.failed)
            return nullptr;
        if (context.depth > kMaxGraphicNestingDepth) {
            context.failed = true;
            setFileReadError(context.error);
            return nullptr;
        }
        const PlistDictionary &propertyList = value.toDictionary();
        const PlistValue &className = propertyList.value(storedKey<kGraphicClassKey>());
        const CLVGraphicClass *graphicClass = className.isString() ? graphicClassNamed(className.toString()) : nullptr;

        // What the stored counts ask to build is paid for before anything is built.
        if (graphicClass && graphicClass->storedPathElements && context.budget
            && !context.budget->takePathElements(graphicClass->storedPathElements(propertyList))) {
            context.failed = true;
            setFirstError(context.error, context.budget->exceededError());
            return nullptr;
        }
        std::shared_ptr<CLVGraphic> graphic = graphicClass ? graphicClass->make() : unknownGraphicClass().make();
        if (!graphic)
            return nullptr;
        if (graphicClass)
            graphic->setDrawingVersionWeak(context.drawingVersion);
        graphic->setArchiveStoreRef(context.archiveStore);
        graphic->readContext_ = &context;
        graphic->loadPropertyListRepresentation(propertyList);
        graphic->readContext_ = nullptr;
        graphic->setArchiveStoreRef(nullptr);
        // A picture the graphic holds (a pattern tile) that the budget refused fails the read.
        if (context.budget && context.budget->spent() && !context.failed) {
            context.failed = true;
            setFirstError(context.error, context.budget->exceededError());
        }
        if (graphicClass) {
            graphic->bezCreate();
            graphic->setDrawingVersionWeak(nullptr);
        }
        return context.failed ? nullptr : graphic;
    }
};

std::shared_ptr<CLVGraphic> CLVGraphic::graphicWithPropertyListRepresentation(const PlistValue &propertyList,
                                                                              CLVArchiveStore *archiveStore,
                                                                              const CLVDrawingVersion *drawingVersion,
                                                                              CLVError *error,
                                                                              DrawingReadBudget *budget)
{
    GraphicReadContext context{archiveStore, drawingVersion, 0, error, false, budget};
    return GraphicFactoryAccess::read(propertyList, context);
}

std::shared_ptr<CLVGraphic> CLVGraphic::nestedGraphicWithPropertyListRepresentation(const PlistValue &propertyList)
{
    if (!readContext_) {
        // Read outside the factory: the nesting is counted from here.
        GraphicReadContext context{archiveStoreRef_, drawingVersionWeak_, 1, nullptr, false};
        return GraphicFactoryAccess::read(propertyList, context);
    }
    ++readContext_->depth;
    std::shared_ptr<CLVGraphic> graphic = GraphicFactoryAccess::read(propertyList, *readContext_);
    --readContext_->depth;
    return graphic;
}

bool CLVGraphic::readFailed() const
{
    return readContext_ && readContext_->failed;
}

namespace {

// Depth-first over every dictionary and array of the tree; nesting is bounded by the parsers.
bool chargeStoredGraphicTree(const PlistValue &value, DrawingReadBudget &budget)
{
    if (value.isArray()) {
        for (const PlistValue &entry : value.toArray()) {
            if (!chargeStoredGraphicTree(entry, budget))
                return false;
        }
        return true;
    }
    if (!value.isDictionary())
        return true;
    const PlistDictionary &dictionary = value.toDictionary();
    const PlistValue &className = dictionary.value(storedKey<kGraphicClassKey>());
    if (className.isString()) {
        const CLVGraphicClass *graphicClass = graphicClassNamed(className.toString());
        if (graphicClass && graphicClass->storedPathElements
            && !budget.takePathElements(graphicClass->storedPathElements(dictionary)))
            return false;
    }
    // A pattern, read in place or kept in the archive store, decodes its tile.
    if ((dictionary.contains(storedKey<kImagePatternKey>()) || dictionary.contains(storedKey<kPNGImagePatternKey>()))
        && !CLVPattern::chargeStoredTiles(dictionary, budget))
        return false;
    for (const auto &[key, entry] : dictionary) {
        if (!chargeStoredGraphicTree(entry, budget))
            return false;
    }
    return true;
}

} // namespace

bool CLVGraphic::storedGraphicsFitReadBudget(const PlistValue &tree, DrawingReadBudget &budget, CLVError *error)
{
    if (chargeStoredGraphicTree(tree, budget))
        return true;
    return setFirstError(error, budget.exceededError());
}

QString CLVGraphic::graphicTagStringFromPropertyListRepresentation(const PlistDictionary &propertyList)
{
    return propertyList.value(storedKey<kGraphicIDKey>()).toString();
}

// --- resets, UUIDs and attribute drags ------------------------------------------------------------

void CLVGraphic::loadNullProperties()
{
    setGraphicStyle(CLVGraphicStyle::sharedDefaultDefault());
    setGraphicPattern(CLVPattern::sharedDefaultDefault());
    setGraphicHatch(CLVHatch::sharedDefaultDefault());
    setGraphicShadow(CLVShadow::sharedDefaultDefault());
    if (gradientFillIsOn())
        setGradientFill(std::make_shared<const CLVGradientFill>());
}

void CLVGraphic::recurseUUID(bool withUUID)
{
    if (!withUUID)
        setRare(&RareState::graphicUUID, std::optional<QString>());
    else if (!rare().graphicUUID)
        setRare(&RareState::graphicUUID, std::optional<QString>(newGraphicUUIDString()));
}

void CLVGraphic::recurseNewUUIDs()
{
    setRare(&RareState::graphicUUID, std::optional<QString>(newGraphicUUIDString()));
}

QByteArray CLVGraphic::dataFromPesistentAttribute(const ArchivableAttribute &attribute)
{
    return plistToData(PlistValue(attribute.propertyListRepresentation()), PlistFormat::Binary);
}

} // namespace velloran
