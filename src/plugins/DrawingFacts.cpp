/*
 * Turns a drawing file's path and its parsed dictionary into ready-to-show lines of text.
 * drawingFacts takes size and dates from the file system, so they appear even when no dictionary
 * was parsed, and takes layers, graphics, pages and title from the dictionary. Values that have
 * the wrong type fall back to a default line or to kUnknownFactText and raise no error. The
 * graphics count is a recursive walk through groups, bounded by depth.
 */
#include "plugins/DrawingFacts.h"

#include "foundation/LocalizedStrings.h"
#include "plugins/PluginFileBytes.h"
#include "plugins/PluginValues.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace velloran {

namespace {

// Depth-first count in which a group adds one for itself as well as its members: a group of three
// plain graphics gives 4. Entries that are not dictionaries add nothing.
std::int64_t countOfGraphicsList(const PlistArray &graphics, int depth)
{
    std::int64_t count = 0;
    for (const PlistValue &graphic : graphics) {
        if (!graphic.isDictionary())
            continue;
        ++count;
        const PlistValue &members = graphic.toDictionary().value(u"GroupGraphics");
        // The depth test bounds the recursion, so a deeply nested file cannot exhaust the stack. A
        // group at the limit is still counted, its members are not.
        if (members.isArray() && depth < kPluginMaximumNestingDepth)
            count += countOfGraphicsList(members.toArray(), depth + 1);
    }
    return count;
}

// The locale's long date without the weekday and with the month abbreviated: the medium form,
// which QLocale does not name.
QString mediumDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Matches the four-letter weekday with the punctuation and spaces after it, and leaves a one-
    // or two-letter day number alone: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy", then "MMM d,
    // yyyy". Trimming covers formats that end with the weekday.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.\\s]*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

} // namespace

QString drawingSizeText(std::optional<std::int64_t> bytes)
{
    const QString label = clvLocalizedString(QStringLiteral("Size: "));
    if (!bytes)
        return label + QString::fromLatin1(kUnknownFactText);
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    // The integer division comes before the conversion, so the one decimal shown is always 0: 999
    // bytes read "0.0 kB".
    return label + locale.toString(double(*bytes / 1000), 'f', 1) + QStringLiteral(" kB");
}

QString drawingDateText(const QDateTime &date)
{
    if (!date.isValid())
        return QString::fromLatin1(kUnknownFactText);
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    // Some locales' short time holds the seconds; the page shows minutes.
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // For example, "h:mm:ss AP" becomes "h:mm AP".
    timeFormat.remove(QStringLiteral(":ss"));
    return locale.toString(local.date(), mediumDateFormat(locale)) + QLatin1Char(' ') + locale.toString(local.time(), timeFormat);
}

std::int64_t countOfLayerGraphics(const PlistArray &layers)
{
    std::int64_t count = 0;
    for (const PlistValue &layer : layers) {
        if (layer.isDictionary())
            count += countOfGraphicsList(layer.toDictionary().value(u"GraphicsList").toArray(), 0);
    }
    return count;
}

DrawingFacts drawingFacts(const QString &path, const std::optional<PlistDictionary> &dictionary)
{
    DrawingFacts facts;
    const QString unknown = QString::fromLatin1(kUnknownFactText);
    const QFileInfo info(path);
    // A directory or a missing path passes no size and gets the unknown text, while the dates
    // below ask just that the path exists.
    facts.sizeText = drawingSizeText(info.isFile() ? std::optional<std::int64_t>(info.size()) : std::nullopt);
    facts.createdText = drawingDateText(info.exists() ? info.birthTime() : QDateTime());
    // File systems that keep no creation time give the last change of the file's status.
    if (info.exists() && !info.birthTime().isValid())
        facts.createdText = drawingDateText(info.metadataChangeTime());
    facts.modifiedText = drawingDateText(info.exists() ? info.lastModified() : QDateTime());

    const PlistValue layersValue = dictionary ? dictionary->value(u"CLVLayersList") : PlistValue();
    // Without a dictionary the value is a default one, not an array, so a failed parse and a
    // missing layer list end here alike.
    if (!layersValue.isArray()) {
        facts.layersText = unknown;
        facts.graphicsText = unknown;
    } else {
        const PlistArray &layers = layersValue.toArray();
        // An empty list also reads as one layer, since the test is for fewer than two.
        facts.layersText = layers.count() < 2
                               ? clvLocalizedString(QStringLiteral("One Layer"))
                               : QStringLiteral("%1 %2").arg(layers.count()).arg(clvLocalizedString(QStringLiteral("Layers")));
        facts.graphicsText = QStringLiteral("%1 %2").arg(countOfLayerGraphics(layers)).arg(clvLocalizedString(QStringLiteral("Graphics")));
    }

    facts.pagesText = clvLocalizedString(QStringLiteral("Single Page Drawing"));
    const PlistValue pagesValue = dictionary ? dictionary->value(u"CLVPagesSpec") : PlistValue();
    if (pagesValue.isDictionary()) {
        // Read as unsigned numbers: a negative count is a huge one, as the stored file says.
        const auto across = std::uint64_t(pluginIntegerValue(pagesValue.toDictionary().value(u"PagesAcross")).value_or(0));
        const auto down = std::uint64_t(pluginIntegerValue(pagesValue.toDictionary().value(u"PagesDown")).value_or(0));
        // Two across and three down give "First of 6 pages", subject to translation; one by one
        // keeps the single-page text.
        if (across > 1 || down > 1)
            facts.pagesText = QStringLiteral("%1 %2 %3")
                                  .arg(clvLocalizedString(QStringLiteral("First of")))
                                  .arg(qlonglong(across * down))
                                  .arg(clvLocalizedString(QStringLiteral("pages")));
    }

    facts.titleText = clvLocalizedString(QStringLiteral("No Title"));
    const PlistValue propertiesValue = dictionary ? dictionary->value(u"CLVProperties") : PlistValue();
    if (propertiesValue.isDictionary()) {
        // A title that is missing or not a string keeps the "No Title" text set above.
        if (const std::optional<QString> title = pluginStringValue(propertiesValue.toDictionary().value(u"TitleProperty")))
            facts.titleText = *title;
    }
    return facts;
}

} // namespace velloran
