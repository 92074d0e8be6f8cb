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
constexpr std::int64_t kFactoryOrders[] = {2, 1, 4, 5};

PlistValue yesNoValue(bool flag)
{
    return PlistValue::string(QString::fromLatin1(flag ? "YES" : "NO"));
}

// The integer the text begins with, 0 when it does not begin with a number.
std::int64_t leadingInteger(const QString &text)
{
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
    if (propertyList.contains(QString::fromLatin1(kCopyDPIKey)))
        copyDPI_ = leadingInteger(propertyList.value(QString::fromLatin1(kCopyDPIKey)).toString());
    for (int form = 0; form < kFormCount; ++form) {
        const PlistValue &spec = propertyList.value(QString::fromLatin1(kSpecKeys[form]));
        if (spec.isDictionary())
            specs_[form].loadPropertyListRepresentation(spec.toDictionary());
    }
}

} // namespace velloran
