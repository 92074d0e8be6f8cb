#include "platform/LibraryDependencies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sched.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

namespace velloran {

namespace {

// Past these the file is not taken for a library's: nothing is read.
constexpr ElfW(Half) kMaximumProgramHeaders = 256;
constexpr std::size_t kMaximumDynamicBytes = 64 * 1024;
constexpr std::size_t kMaximumStringTableBytes = 16 * 1024 * 1024;
// A chain deeper or longer than this is left to the loader from where it stops.
constexpr int kMaximumDepth = 32;
constexpr int kMaximumLibraries = 256;

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString &path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Exactly size bytes at offset, or false.
    bool read(std::uint64_t offset, void *into, std::size_t size) const
    {
        auto *bytes = static_cast<char *>(into);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::pread(fd_, bytes + done, size - done, off_t(offset + done));
            if (got <= 0)
                return false;
            done += std::size_t(got);
        }
        return true;
    }
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

bool isOwnKindOfElf(const ElfW(Ehdr) &header)
{
    const unsigned char ownClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;
    const unsigned char ownOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ownClass &&
           header.e_ident[EI_DATA] == ownOrder && (header.e_type == ET_DYN || header.e_type == ET_EXEC) &&
           header.e_phentsize == sizeof(ElfW(Phdr)) && header.e_phnum > 0 && header.e_phnum <= kMaximumProgramHeaders;
}

// Where the address lies in the file, through the loadable segment that holds it.
std::optional<std::uint64_t> fileOffsetOf(const std::vector<ElfW(Phdr)> &segments, ElfW(Addr) address)
{
    for (const ElfW(Phdr) &segment : segments) {
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz)
            return segment.p_offset + (address - segment.p_vaddr);
    }
    return std::nullopt;
}

// The folders of every object loaded in the process, first seen first.
QStringList loadedObjectFolders()
{
    QStringList folders;
    ::dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *data) {
            auto *list = static_cast<QStringList *>(data);
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                const QString folder = QFileInfo(QFile::decodeName(info->dlpi_name)).absolutePath();
                if (!list->contains(folder))
                    list->append(folder);
            }
            return 0;
        },
        &folders);
    return folders;
}

// The file names of every object loaded in the process: the loader names a library it found by
// its soname after that name (the soname is what its folder and its cache list).
QSet<QString> loadedObjectFileNames()
{
    QSet<QString> names;
    ::dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *data) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<QSet<QString> *>(data)->insert(QFileInfo(QFile::decodeName(info->dlpi_name)).fileName());
            return 0;
        },
        &names);
    return names;
}

// How many objects the loader has loaded since the process started, which a dlopen that loads
// nothing new leaves as it was.
unsigned long long loaderAdds()
{
    unsigned long long adds = 0;
    ::dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *data) {
            *static_cast<unsigned long long *>(data) = info->dlpi_adds;
            return 1;
        },
        &adds);
    return adds;
}

struct DependencyWalk {
    QStringList folders;
    // Asked here rather than with a dlopen of RTLD_NOLOAD, which for a library not loaded yet
    // searches for it as a load would (the loader's cache mapped, the file opened, the cache
    // unmapped again, which stops every other thread of the process to flush its mappings).
    QSet<QString> loaded;
    int flags = 0;
    QSet<QString> seen;
    int opened = 0;

    // Opens what the object at path needs that is not loaded yet, each after what it needs.
    void openNeeds(const QString &path, int depth)
    {
        if (depth > kMaximumDepth)
            return;
        for (const QString &name : elfNeededLibraries(path)) {
            if (seen.size() >= kMaximumLibraries || seen.contains(name))
                continue;
            seen.insert(name);
            const QByteArray soname = QFile::encodeName(name);
            // A name with a slash is a path the object was linked with; the loader opens it so.
            if (name.contains(u'/') || loaded.contains(name))
                continue;
            QString found;
            for (const QString &folder : folders) {
                const QString candidate = QDir(folder).filePath(name);
                if (QFileInfo(candidate).isFile()) {
                    found = candidate;
                    break;
                }
            }
            if (found.isEmpty())
                continue;
            openNeeds(found, depth + 1);
            // By its name, as the object's own dlopen would look for it; between two libraries
            // a thread waiting for the loader's lock can take it.
            // One loaded under another file name is found by its soname and loads nothing.
            const unsigned long long addsBefore = loaderAdds();
            if (::dlopen(soname.constData(), flags) && loaderAdds() != addsBefore)
                ++opened;
            loaded.insert(name);
            ::sched_yield();
        }
    }
};

} // namespace

QStringList elfNeededLibraries(const QString &path)
{
    const ReadOnlyFile file(path);
    ElfW(Ehdr) header {};
    if (!file.isOpen() || !file.read(0, &header, sizeof header) || !isOwnKindOfElf(header))
        return {};
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!file.read(header.e_phoff, segments.data(), segments.size() * sizeof(ElfW(Phdr))))
        return {};
    const ElfW(Phdr) *dynamicSegment = nullptr;
    for (const ElfW(Phdr) &segment : segments) {
        if (segment.p_type == PT_DYNAMIC)
            dynamicSegment = &segment;
    }
    if (!dynamicSegment || dynamicSegment->p_filesz == 0 || dynamicSegment->p_filesz > kMaximumDynamicBytes)
        return {};
    std::vector<ElfW(Dyn)> entries(dynamicSegment->p_filesz / sizeof(ElfW(Dyn)));
    if (!file.read(dynamicSegment->p_offset, entries.data(), entries.size() * sizeof(ElfW(Dyn))))
        return {};
    ElfW(Addr) stringTable = 0;
    std::uint64_t stringTableSize = 0;
    std::vector<std::uint64_t> needed;
    for (const ElfW(Dyn) &entry : entries) {
        if (entry.d_tag == DT_NULL)
            break;
        if (entry.d_tag == DT_STRTAB)
            stringTable = entry.d_un.d_ptr;
        else if (entry.d_tag == DT_STRSZ)
            stringTableSize = entry.d_un.d_val;
        else if (entry.d_tag == DT_NEEDED)
            needed.push_back(entry.d_un.d_val);
    }
    const std::optional<std::uint64_t> stringsAt = fileOffsetOf(segments, stringTable);
    if (needed.empty() || !stringsAt || stringTableSize == 0 || stringTableSize > kMaximumStringTableBytes)
        return {};
    QByteArray strings(qsizetype(stringTableSize), Qt::Uninitialized);
    if (!file.read(*stringsAt, strings.data(), std::size_t(strings.size())))
        return {};
    QStringList names;
    for (const std::uint64_t at : needed) {
        if (at >= stringTableSize)
            return {};
        const qsizetype end = strings.indexOf('\0', qsizetype(at));
        if (end < 0)
            return {};
        if (end > qsizetype(at))
            names.append(QFile::decodeName(strings.mid(qsizetype(at), end - qsizetype(at))));
    }
    return names;
}

int openLibraryDependenciesInTurn(const QString &path, int dlopenFlags)
{
    DependencyWalk walk;
    walk.folders = loadedObjectFolders();
    walk.loaded = loadedObjectFileNames();
    const QString ownFolder = QFileInfo(path).absolutePath();
    if (!walk.folders.contains(ownFolder))
        walk.folders.append(ownFolder);
    walk.flags = dlopenFlags;
    walk.openNeeds(path, 0);
    return walk.opened;
}

} // namespace velloran
