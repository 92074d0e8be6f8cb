/*
 * Answers small platform questions: release codes, processor flags, opening addresses and help
 * pages, URL characters and schemes, joining text ranges and hex digits. A help page passes
 * through a chain: its name is checked, resolved to a file in the bundle and opened as a local
 * file address through openUrl, where a supplied opener takes the place of the desktop service.
 * The processor flags and the URL tables stay in function-local statics after their first use.
 */
#include "foundation/PlatformUtilities.h"

#include "platform/Bundle.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <string_view>
#include <sys/utsname.h>

namespace velloran {

namespace {

// A plain file name only: the page name must not lead out of the help folder.
bool isPlainHelpPageName(const QString &pageName)
{
    // The leading-dot test is what stops "..", which holds no separator of its own.
    return !(pageName.isEmpty() || pageName.contains(u'/') || pageName.contains(u'\\') || pageName.startsWith(u'.')
             || pageName.contains(QChar(0)));
}

} // namespace

std::uint32_t releaseCodeForMajorVersion(int major)
{
    // The codes count in hexadecimal-coded decimal steps, so they are listed, not computed.
    static constexpr std::uint32_t kEleven[] = {kReleaseCode11, kReleaseCode12, kReleaseCode13, kReleaseCode14,
                                                kReleaseCode15};
    // The range test guards the table index: 13 reads entry 2. Majors 16 to 25 match no branch and
    // end at 0, as do those below 11.
    if (major >= 11 && major <= 15)
        return kEleven[major - 11];
    if (major == 26)
        return kReleaseCode26;
    if (major == 27)
        return kReleaseCode27;
    if (major >= 28)
        return kReleaseCode28;
    return 0;
}

std::uint32_t macOSReleaseCode()
{
    return kRunningSystemReleaseCode;
}

std::uint32_t architectureFlagsForMachine(const char *machine, bool translated)
{
    std::uint32_t flags = 0;
    if (machine == nullptr) {
        flags |= kArchitectureUnreadable;
    } else {
        const std::string_view name(machine);
        // Only positions 0, 1 and 4 are compared, after the size test that makes them readable;
        // "x86_64" matches there with x, 8 and 6.
        if (name.size() >= 5 && name[0] == 'x' && name[1] == '8' && name[4] == '6')
            flags |= kArchitectureX86_64;
        else if (!name.empty() && name[0] == 'a')
            flags |= kArchitectureArm64;
    }
    if (translated)
        flags |= kArchitectureTranslated;
    return flags;
}

std::uint32_t hostArchitectureFlags()
{
    static std::uint32_t remembered = 0;
    // Zero doubles as "not asked yet", so a machine whose name yields no flag is looked up again
    // on each call.
    if (remembered == 0) {
        struct utsname info {};
        const bool readable = uname(&info) == 0;
        remembered = architectureFlagsForMachine(readable ? info.machine : nullptr, false);
    }
    return remembered;
}

bool openUrl(const QUrl &url, const UrlOpener &opener)
{
    if (!url.isValid())
        return false;
    // The validity test comes first, so an opener is never handed an invalid address.
    if (opener)
        return opener(url);
    return QDesktopServices::openUrl(url);
}

QString helpPagePath(const QString &pageName, const Bundle &bundle)
{
    if (!isPlainHelpPageName(pageName))
        return {};
    // isFile turns away a folder of that name as well as a missing page.
    const QString path = bundle.pathForResource(QLatin1String(kHelpFolder) + u'/' + pageName);
    return QFileInfo(path).isFile() ? path : QString();
}

bool openHelpPage(const HelpPageHandler &handler, const QString &pageName, const Bundle *bundle, const UrlOpener &opener)
{
    // A handler replaces both the bundle lookup and the opener, yet still receives plain names
    // only.
    if (handler)
        return isPlainHelpPageName(pageName) && handler(pageName);
    const QString path = helpPagePath(pageName, bundle != nullptr ? *bundle : Bundle::main());
    if (path.isEmpty())
        return false;
    return openUrl(QUrl::fromLocalFile(path), opener);
}

QString urlSchemeSeparator()
{
    return QStringLiteral(":");
}

const QString &urlDelimiterCharacters()
{
    static const QString characters = QStringLiteral(" <>#{}|\\^~[]`");
    return characters;
}

bool isUrlDelimiter(char32_t c)
{
    // The bound must precede the cast: cut to 16 bits, 0x10020 would become 0x20 and pass for a
    // space.
    if (c < 0x10000 && urlDelimiterCharacters().contains(QChar(static_cast<char16_t>(c))))
        return true;
    if (c == 0x2028 || c == 0x2029 || c == 0x85)
        return true;
    // Catches the white space absent from the table, such as tabs and line feeds.
    return QChar::isSpace(c);
}

const QStringList &urlSchemeList()
{
    static const QStringList schemes = {
        QStringLiteral("http"),        QStringLiteral("https"),        QStringLiteral("ftp"),
        QStringLiteral("telnet"),      QStringLiteral("tn3270"),       QStringLiteral("file"),
        QStringLiteral("nntp"),        QStringLiteral("prospero"),     QStringLiteral("gopher"),
        QStringLiteral("mailto"),      QStringLiteral("news"),         QStringLiteral("wais"),
        QStringLiteral("z20.50s"),     QStringLiteral("z39.50r"),      QStringLiteral("cid"),
        QStringLiteral("mid"),         QStringLiteral("vemmi"),        QStringLiteral("service"),
        QStringLiteral("imap"),        QStringLiteral("nfs"),          QStringLiteral("acap"),
        QStringLiteral("rtsp"),        QStringLiteral("tip"),          QStringLiteral("pop"),
        QStringLiteral("dav"),         QStringLiteral("sip"),          QStringLiteral("tel"),
        QStringLiteral("fax"),         QStringLiteral("modem"),        QStringLiteral("ldap"),
        QStringLiteral("soap.beep"),   QStringLiteral("soap.beeps"),   QStringLiteral("xmlrpc.beep"),
        QStringLiteral("xmlrpc.beeps"), QStringLiteral("urn"),         QStringLiteral("go"),
        QStringLiteral("h323"),        QStringLiteral("ipp"),          QStringLiteral("afs"),
        QStringLiteral("mailserver"),
    };
    return schemes;
}

TextRange mergeRangesIfTouching(TextRange r1, TextRange r2)
{
    // A negative length counts as empty, which also keeps the subtraction in endOf from
    // overflowing.
    const std::int64_t l1 = std::max<std::int64_t>(r1.length, 0);
    const std::int64_t l2 = std::max<std::int64_t>(r2.length, 0);
    // Ends saturate so that huge ranges cannot overflow.
    const auto endOf = [](std::int64_t location, std::int64_t length) {
        return location > std::numeric_limits<std::int64_t>::max() - length
                   ? std::numeric_limits<std::int64_t>::max()
                   : location + length;
    };
    const std::int64_t end1 = endOf(r1.location, l1);
    const std::int64_t end2 = endOf(r2.location, l2);
    const std::int64_t start = std::min(r1.location, r2.location);
    const std::int64_t laterStart = std::max(r1.location, r2.location);
    const std::int64_t earlierEnd = std::min(end1, end2);
    // Equality lets adjacent ranges join: location 2 length 3 and location 5 length 4 give
    // location 2 length 7.
    if (laterStart <= earlierEnd)
        return {start, std::max(end1, end2) - start};
    // Ranges with a gap give an empty range at the later start: 2 length 3 and 7 length 1 give 7
    // length 0.
    return {laterStart, 0};
}

char hexDigitChar(unsigned value)
{
    if (value < 10)
        return static_cast<char>('0' + value);
    if (value < 16)
        return static_cast<char>('A' + (value - 10));
    // Values of 16 and above give the null character, not a digit.
    return 0;
}

} // namespace velloran
