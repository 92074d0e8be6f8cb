/*
 * Keeps the named ruler styles in a vector and mirrors them to a property list file. Loading
 * replaces the whole vector with what the file yields, lookups search it from the front, and
 * adding or removing edits the vector first and then rewrites the complete file. Lookups hand out
 * pointers into the vector, so a pointer must not be kept across a load, an addition or a removal.
 */
#include "model/ruler/NamedRulerStyles.h"

#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/PropertyList.h"

#include <QFile>

#include <algorithm>

namespace velloran {

namespace {

const QString kNamedRulerStylesFileName = QStringLiteral("RulerStyles.plist");

// A style without a name and one with an empty name look the same to the callers.
QString namedRulerStyleName(const CLVRulerStyle &style) { return style.nameRulerStyle().value_or(QString()); }

} // namespace

QString namedRulerStylesFilePath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + kNamedRulerStylesFileName;
}

std::vector<CLVRulerStyle> namedRulerStylesFromData(const QByteArray &data)
{
    std::vector<CLVRulerStyle> styles;
    if (data.size() < kNamedRulerStylesMinBytes)
        return styles;
    const PlistValue stored = plistFromData(data);
    if (!stored.isArray())
        return styles;
    for (const PlistValue &entry : stored.toArray()) {
        // An entry of another type is passed over, and the remaining entries still load.
        if (!entry.isDictionary())
            continue;
        CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
        style.loadPropertyListRepresentation(entry.toDictionary());
        if (!namedRulerStyleName(style).isEmpty())
            styles.push_back(std::move(style));
    }
    return styles;
}

void NamedRulerStyles::constructLocalNamedRulerStyles()
{
    // Cleared before anything can fail, so an unsuccessful read leaves an empty list and not the
    // previous one.
    styles_.clear();
    const QString path = namedRulerStylesFilePath();
    if (path.isEmpty())
        return;
    QFile file(path);
    // The size is tested before readAll, so an oversized file is never taken into memory. A file
    // of exactly the maximum is still read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kNamedRulerStylesMaxBytes)
        return;
    styles_ = namedRulerStylesFromData(file.readAll());
}

// Names repeated in the file are listed repeatedly, while a lookup by name reaches only the first
// of them.
QStringList NamedRulerStyles::currentNames() const
{
    QStringList names;
    for (const CLVRulerStyle &style : styles_) {
        if (!namedRulerStyleName(style).isEmpty())
            names.append(namedRulerStyleName(style));
    }
    return names;
}

const CLVRulerStyle *NamedRulerStyles::styleNamed(const QString &name) const
{
    // Without this test an empty name would match a style that has no name.
    if (name.isEmpty())
        return nullptr;
    const auto found = std::find_if(styles_.begin(), styles_.end(),
                                    [&](const CLVRulerStyle &style) { return namedRulerStyleName(style) == name; });
    return found == styles_.end() ? nullptr : &*found;
}

const CLVRulerStyle *NamedRulerStyles::styleMatching(const CLVRulerStyle &target) const
{
    const auto found = std::find_if(styles_.begin(), styles_.end(),
                                    [&](const CLVRulerStyle &style) { return style.rulerStyleMatchesRulerStyle(target); });
    return found == styles_.end() ? nullptr : &*found;
}

NamedRulerStyles::Change NamedRulerStyles::addCurrentWithName(const CLVRulerStyle &target, const QString &name, CLVError *error)
{
    // Must come before the lookup: styleNamed answers null for an empty name, which would then
    // pass as one not yet taken.
    if (name.isEmpty())
        return Change::Nothing;
    if (styleNamed(name))
        return Change::Beep;
    // The copy leaves the caller's style with its own name. It also keeps the insertion
    // independent of the target, which may itself be an element of this list.
    CLVRulerStyle named = target;
    named.setNameRulerStyle(name);
    styles_.insert(styles_.begin(), std::move(named));
    // The list in memory keeps the change even when the file cannot be written.
    return writeOutNamedRulerStyles(error) ? Change::Done : Change::WriteFailed;
}

NamedRulerStyles::Change NamedRulerStyles::removeStyleNamed(const QString &name, CLVError *error)
{
    // An empty name finds nothing and so beeps too, unlike in addCurrentWithName.
    const CLVRulerStyle *style = styleNamed(name);
    if (!style)
        return Change::Beep;
    // Subtracting the start of the storage turns the pointer into an index: the third style gives
    // 2. The pointer must not be used after the erase.
    styles_.erase(styles_.begin() + (style - styles_.data()));
    return writeOutNamedRulerStyles(error) ? Change::Done : Change::WriteFailed;
}

bool NamedRulerStyles::writeOutNamedRulerStyles(CLVError *error) const
{
    PlistArray entries;
    for (const CLVRulerStyle &style : styles_)
        entries.append(PlistValue(style.propertyListRepresentation()));
    QString reason;
    const QByteArray bytes = plistToData(PlistValue(entries), PlistFormat::Xml, &reason);
    // Empty bytes count as a failed conversion. Returning here, before the file is written, leaves
    // the existing file as it was.
    if (bytes.isEmpty()) {
        return setFirstError(error, CLVError(CLVErrorCode::ApplicationSupportFile,
                                             clvLocalizedString(QStringLiteral("The named ruler styles could not be written.")),
                                             reason));
    }
    return writeApplicationSupportFile(kNamedRulerStylesFileName, bytes, error);
}

} // namespace velloran
