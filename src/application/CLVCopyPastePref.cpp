/*
 * Turns the copy-and-paste preference to and from property lists and keeps the places of its four
 * forms usable. Loading reads the resolution, then each form's own dictionary, and only then
 * separates forms that share a place, since a clash shows only once all four are in. The type
 * lists and the lookups by place read the forms as they stand, so their results follow whatever
 * the last load, move or set left. Copy and paste places are independent numbers on the same form
 * and share one move routine, which is told by a member pointer which of the two to change.
 */
#include "application/CLVCopyPastePref.h"

namespace velloran {

namespace {

constexpr char kIncludeCopyKey[] = "IncludeCopy";
constexpr char kOrderCopyKey[] = "OrderCopy";
constexpr char kAcceptPasteKey[] = "AcceptPaste";
constexpr char kOrderPasteKey[] = "OrderPaste";
constexpr char kCopyDPIKey[] = "CopyDPI";
// In the fixed order of the forms.
constexpr const char *kSpecKeys[] = {"TiffCopyPaste", "PDFCopyPaste", "RichTextCopyPaste", "PlainTextCopyPaste"};
constexpr const char *kSpecTypes[] = {"public.tiff", "com.adobe.pdf", "public.rtf", "public.utf8-plain-text"};
// Indexed by Form, like the two tables above, so all three must keep the enum's order. Place 3 is
// held by no form: places may have gaps, and the lists skip them.
constexpr std::int64_t kFactoryOrders[] = {2, 1, 4, 5};

PlistValue yesNoValue(bool flag)
{
    return PlistValue::string(QString::fromLatin1(flag ? "YES" : "NO"));
}

// The integer the text begins with, 0 when it does not begin with a number.
std::int64_t leadingInteger(const QString &text)
{
    // Reads an optional sign and the digits after it, so "12 dpi" gives 12. A lone sign, or a
    // number too large for 64 bits, fails the conversion and gives 0.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    bool ok = false;
    const std::int64_t value = trimmed.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

PlistDictionary CLVCopyPasteSpec::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kIncludeCopyKey), yesNoValue(includeCopy));
    dictionary.insert(QString::fromLatin1(kOrderCopyKey), PlistValue::string(QString::number(orderCopy)));
    dictionary.insert(QString::fromLatin1(kAcceptPasteKey), yesNoValue(acceptPaste));
    dictionary.insert(QString::fromLatin1(kOrderPasteKey), PlistValue::string(QString::number(orderPaste)));
    return dictionary;
}

void CLVCopyPasteSpec::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    const auto text = [&propertyList](const char *key) { return propertyList.value(QString::fromLatin1(key)).toString(); };
    if (propertyList.contains(QString::fromLatin1(kIncludeCopyKey)))
        includeCopy = text(kIncludeCopyKey) == QLatin1String("YES");
    // A present key without a leading number sets the place to 0, which is outside the listed
    // places, rather than keeping the old one.
    if (propertyList.contains(QString::fromLatin1(kOrderCopyKey)))
        orderCopy = leadingInteger(text(kOrderCopyKey));
    if (propertyList.contains(QString::fromLatin1(kAcceptPasteKey)))
        acceptPaste = text(kAcceptPasteKey) == QLatin1String("YES");
    if (propertyList.contains(QString::fromLatin1(kOrderPasteKey)))
        orderPaste = leadingInteger(text(kOrderPasteKey));
}

CLVCopyPastePref::CLVCopyPastePref()
{
    for (int form = 0; form < kFormCount; ++form) {
        specs_[form].pasteboardTypeStr = QString::fromLatin1(kSpecTypes[form]);
        specs_[form].orderCopy = kFactoryOrders[form];
        specs_[form].orderPaste = kFactoryOrders[form];
    }
}

void CLVCopyPastePref::setSpec(Form form, const CLVCopyPasteSpec &spec)
{
    // The type is taken out first because the assignment overwrites every field, including the
    // type that must stay tied to this slot. Places are stored as given: a clash with another form
    // stays until makeOrderUnique runs.
    const QString type = specs_[form].pasteboardTypeStr;
    specs_[form] = spec;
    specs_[form].pasteboardTypeStr = type;
}

QStringList CLVCopyPastePref::pasteTypesArray() const
{
    QStringList types;
    for (std::int64_t order = 1; order <= kLastOrder; ++order) {
        for (const CLVCopyPasteSpec &spec : specs_) {
            if (spec.orderPaste == order) {
                if (spec.acceptPaste)
                    types.append(spec.pasteboardTypeStr);
                // The first form at a place settles it, accepted or not; another form sharing that
                // place is left out of the list.
                break;
            }
        }
    }
    return types;
}

QStringList CLVCopyPastePref::copeeTypesArray() const
{
    QStringList types;
    for (std::int64_t order = 1; order <= kLastOrder; ++order) {
        for (const CLVCopyPasteSpec &spec : specs_) {
            if (spec.orderCopy == order) {
                if (spec.includeCopy && !spec.pasteboardTypeStr.isEmpty())
                    types.append(spec.pasteboardTypeStr);
                break;
            }
        }
    }
    return types;
}

PlistDictionary CLVCopyPastePref::propertyListRepresentation() const
{
    PlistDictionary dictionary = KeptSettingsObject::propertyListRepresentation();
    for (int form = 0; form < kFormCount; ++form)
        dictionary.insert(QString::fromLatin1(kSpecKeys[form]), specs_[form].propertyListRepresentation());
    dictionary.insert(QString::fromLatin1(kCopyDPIKey), PlistValue::string(QString::number(copyDPI_)));
    return dictionary;
}

void CLVCopyPastePref::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    KeptSettingsObject::loadPropertyListRepresentation(propertyList);
    // The stored number is clamped here: text without a number reads as 0 and becomes 1, and 5000
    // becomes 1500. setCopyDPI does not clamp, so its callers pass the value through
    // acceptedCopyDPI themselves if they need the range.
    if (propertyList.contains(QString::fromLatin1(kCopyDPIKey)))
        copyDPI_ = acceptedCopyDPI(leadingInteger(propertyList.value(QString::fromLatin1(kCopyDPIKey)).toString()));
    for (int form = 0; form < kFormCount; ++form) {
        const PlistValue &spec = propertyList.value(QString::fromLatin1(kSpecKeys[form]));
        // An entry that is missing or is no dictionary leaves the form with the values it already
        // had.
        if (spec.isDictionary())
            specs_[form].loadPropertyListRepresentation(spec.toDictionary());
    }
    makeOrderUnique();
}

// The pointers lead into this object, so changes made through them take effect at once, and they
// must not outlive it.
std::array<CLVCopyPasteSpec *, 4> CLVCopyPastePref::copeePasteSpecs()
{
    return {&specs_[kTiff], &specs_[kPdf], &specs_[kRichText], &specs_[kPlainText]};
}

const CLVCopyPasteSpec *CLVCopyPastePref::copeeSpecWithOrder(std::int64_t order) const
{
    if (order < 1 || order > kLastOrder)
        return nullptr;
    const auto found = std::find_if(specs_.begin(), specs_.end(), [order](const CLVCopyPasteSpec &spec) { return spec.orderCopy == order; });
    return found == specs_.end() ? nullptr : &*found;
}

const CLVCopyPasteSpec *CLVCopyPastePref::pasteSpecWithOrder(std::int64_t order) const
{
    if (order < 1 || order > kLastOrder)
        return nullptr;
    const auto found = std::find_if(specs_.begin(), specs_.end(), [order](const CLVCopyPasteSpec &spec) { return spec.orderPaste == order; });
    return found == specs_.end() ? nullptr : &*found;
}

void CLVCopyPastePref::makeOrderUnique()
{
    // A duplicated place moves into 1 to the count of forms, whatever it was.
    const auto lowestFree = [this](bool copy) -> std::int64_t {
        // Reads the places afresh on every call, so places given out for earlier pairs count as
        // taken.
        for (std::int64_t order = 1; order <= kFormCount; ++order) {
            if (!(copy ? copeeSpecWithOrder(order) : pasteSpecWithOrder(order)))
                return order;
        }
        return 0;
    };
    // One pass is enough, because a moved form lands on a place nobody holds. Copy places 2, 2, 2,
    // 5 become 2, 1, 3, 5: the second form takes 1, then the third finds 1 and 2 taken and gets 3.
    for (int i = 0; i < kFormCount; ++i) {
        for (int j = i + 1; j < kFormCount; ++j) {
            if (specs_[i].orderCopy == specs_[j].orderCopy) {
                if (const std::int64_t order = lowestFree(true))
                    specs_[j].orderCopy = order;
            }
            if (specs_[i].orderPaste == specs_[j].orderPaste) {
                if (const std::int64_t order = lowestFree(false))
                    specs_[j].orderPaste = order;
            }
        }
    }
}

// Finds the form by address, not by value: a copy of a spec, even an equal one, gives kFormCount,
// and updateOrder then refuses it.
int CLVCopyPastePref::formOf(const CLVCopyPasteSpec &spec) const
{
    for (int form = 0; form < kFormCount; ++form) {
        if (&specs_[form] == &spec)
            return form;
    }
    return kFormCount;
}

bool CLVCopyPastePref::updateOrder(std::int64_t order, const CLVCopyPasteSpec &spec, std::int64_t CLVCopyPasteSpec::*place)
{
    const int moved = formOf(spec);
    if (moved == kFormCount || order < 1 || order > kLastOrder)
        return false;
    const std::int64_t from = specs_[moved].*place;
    if (from == order)
        return true;
    // The form at each place between takes the place one nearer the moved form's old one; a
    // place no form takes is skipped, so the walk stays within 1 to 9.
    const auto formAt = [this, place](std::int64_t at) -> CLVCopyPasteSpec * {
        const auto found = std::find_if(specs_.begin(), specs_.end(), [at, place](const CLVCopyPasteSpec &s) { return s.*place == at; });
        return found == specs_.end() ? nullptr : &*found;
    };
    if (from < order) {
        // Walks upward so that each form drops into a place already passed; walking downward could
        // meet a form just shifted and shift it again. With the factory places, moving PDF from 1
        // to 4 puts the bitmap at 1 and rich text at 3, while plain text stays at 5.
        for (std::int64_t at = std::max<std::int64_t>(from + 1, 1); at <= order; ++at) {
            if (CLVCopyPasteSpec *other = formAt(at); other && other != &specs_[moved])
                other->*place = at - 1;
        }
    } else {
        // The mirror case walks downward for the same reason. With the factory places, moving
        // plain text from 5 to 1 puts rich text at 5, the bitmap at 3 and PDF at 2.
        for (std::int64_t at = std::min(from - 1, kLastOrder); at >= order; --at) {
            if (CLVCopyPasteSpec *other = formAt(at); other && other != &specs_[moved])
                other->*place = at + 1;
        }
    }
    // Written after the walk: set earlier, the moved form could be found at this place instead of
    // the form that has to make room.
    specs_[moved].*place = order;
    return true;
}

bool CLVCopyPastePref::updateCopyOrder(std::int64_t order, const CLVCopyPasteSpec &spec)
{
    return updateOrder(order, spec, &CLVCopyPasteSpec::orderCopy);
}

bool CLVCopyPastePref::updatePasteOrder(std::int64_t order, const CLVCopyPasteSpec &spec)
{
    return updateOrder(order, spec, &CLVCopyPasteSpec::orderPaste);
}

bool CLVCopyPastePref::makeCertainOneCopyOn()
{
    if (std::any_of(specs_.begin(), specs_.end(), [](const CLVCopyPasteSpec &spec) { return spec.includeCopy; }))
        return false;
    specs_[kTiff].includeCopy = true;
    return true;
}

bool CLVCopyPastePref::makeCertainOnePasteOn()
{
    if (std::any_of(specs_.begin(), specs_.end(), [](const CLVCopyPasteSpec &spec) { return spec.acceptPaste; }))
        return false;
    specs_[kTiff].acceptPaste = true;
    return true;
}

CLVCopyPastePref CLVCopyPastePref::withCopiedTexts(bool hasPlainText, bool hasAttributedText) const
{
    // Changes a copy, so a missing text switches nothing off in the kept preference. If only the
    // text forms were on, the result may write no form at all.
    CLVCopyPastePref copy = *this;
    if (!hasPlainText)
        copy.specs_[kPlainText].includeCopy = false;
    if (!hasAttributedText)
        copy.specs_[kRichText].includeCopy = false;
    return copy;
}

} // namespace velloran
