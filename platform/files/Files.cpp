/*
 * Finds files without regard to case on a system that distinguishes it, and bases its queries and
 * changes on the resolved path. Lookups try the path as written first and read a folder only on a
 * miss. While a ListingScope is open, those readings stay in one process-wide cache and are
 * checked against the folder's identity and times before use. Deleting, renaming and creating
 * folders clear the cache, while ListingUpdate can add a single new name. The cache has no lock,
 * so scopes and lookups belong on one thread.
 */
#include "platform/files/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnok::files {
namespace {

// Both separators are accepted on input: "a\b.txt" becomes "a/b.txt".
QString normalised(QString p) {
    p.replace(u'\\', u'/');
    return p;
}

// lstat() does not follow links, so a dangling link counts as an existing name.
bool lexists(const QString& p) {
    struct stat st;
    return ::lstat(QFile::encodeName(p).constData(), &st) == 0;
}

// Folder listings kept while a ListingScope is open, by folder path. A listing is taken
// again when its folder's change time or identity differs, and every change the program
// makes itself drops them all.
struct Listing {
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime {};
    struct timespec ctime {};
    QHash<QString, QString> byFolded; // case-folded name -> the first entry of that name
};
// `depth` counts nested scopes; the listings are used while it is above zero.
struct ListingCache {
    int depth = 0;
    QHash<QString, Listing> dirs;
};
ListingCache& listings() {
    static ListingCache c;
    return c;
}

bool sameTime(const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool skipped(const char* n) { return (n[0] == '.' && n[1] == 0) || (n[0] == '.' && n[1] == '.' && n[2] == 0); }

// Hands every entry of the folder but "." and ".." to `f`, read with the plain directory
// calls, until `f` returns false.
template <class F>
void eachEntry(const QByteArray& dir, F&& f) {
    DIR* d = ::opendir(dir.constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d))
        if (!skipped(e->d_name) && !f(*e)) break;
    ::closedir(d);
}

// The entry of `dir` whose name equals `name` without regard to case, or "". Read with
// the plain directory calls: a missing day caption file is looked for at every lookup.
QString findInDir(const QString& dir, const QString& name) {
    const QByteArray dname = QFile::encodeName(dir);
    ListingCache& cache = listings();
    if (cache.depth > 0) {
        struct stat st;
        // A missing folder returns here, before the lookup below would create an empty cache entry
        // for it.
        if (::stat(dname.constData(), &st) != 0) return {};
        // A new entry has zero identity and times, which differ from those of a real folder, so
        // the first use reads it.
        Listing& l = cache.dirs[dir];
        if (l.dev != st.st_dev || l.ino != st.st_ino || !sameTime(l.mtime, st.st_mtim) || !sameTime(l.ctime, st.st_ctim)) {
            // The stamp comes from the stat() made before the reading, so a change during the
            // reading shows as a newer time at the next lookup.
            l = Listing{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, {}};
            eachEntry(dname, [&](const dirent& e) {
                const QString n = QFile::decodeName(e.d_name);
                const QString k = n.toCaseFolded();
                // The first of several names differing in case wins, as in the uncached search
                // below, which stops at its first match.
                if (!l.byFolded.contains(k)) l.byFolded.insert(k, n);
                return true;
            });
        }
        return l.byFolded.value(name.toCaseFolded());
    }
    QString found;
    const QByteArray exact = QFile::encodeName(name);
    eachEntry(dname, [&](const dirent& e) {
        // Byte lengths alone cannot rule a name out: in UTF-8 the Kelvin sign takes three bytes
        // but folds to the one-byte "k". Character counts are therefore compared when the byte
        // counts differ.
        const size_t len = std::strlen(e.d_name);
        // Names of another length cannot match (the same characters, other case).
        if (len != size_t(exact.size()) && QFile::decodeName(e.d_name).size() != name.size()) return true;
        const QString n = QFile::decodeName(e.d_name);
        if (n.compare(name, Qt::CaseInsensitive) != 0) return true;
        found = n;
        return false;
    });
    return found;
}

// stat() of the path as written, else of its case-insensitive match. False when neither exists.
bool statResolved(const QString& path, struct stat& st) {
    if (path.isEmpty()) return false;
    if (::stat(QFile::encodeName(normalised(path)).constData(), &st) == 0) return true;
    const QString r = resolve(path);
    return ::stat(QFile::encodeName(r).constData(), &st) == 0;
}

} // namespace

ListingScope::ListingScope() { ++listings().depth; }

ListingScope::~ListingScope() {
    // An inner scope leaves the listings to the outer one; they go when the last scope closes.
    if (--listings().depth == 0) listings().dirs.clear();
}

void forgetListings() { listings().dirs.clear(); }

namespace {
bool sameFolder(const Listing& l, const struct stat& st) {
    return l.dev == st.st_dev && l.ino == st.st_ino && sameTime(l.mtime, st.st_mtim) && sameTime(l.ctime, st.st_ctim);
}
} // namespace

// For "01/Den/a.txt" the folder is "01/Den" and the name "a.txt". With no open scope, no folder
// part, a file directly under the root or a trailing slash, `current_` stays false and finish()
// drops the listings.
ListingUpdate::ListingUpdate(const QString& path) {
    const qsizetype cut = path.lastIndexOf(u'/');
    ListingCache& cache = listings();
    if (cache.depth == 0 || cut <= 0 || cut + 1 >= path.size()) return;
    dir_ = path.left(cut);
    name_ = path.mid(cut + 1);
    const auto it = cache.dirs.constFind(dir_);
    struct stat st;
    // Checked before the write, because the write itself changes the folder's times and would make
    // a good listing look stale.
    current_ = it != cache.dirs.cend() && ::stat(QFile::encodeName(dir_).constData(), &st) == 0 && sameFolder(*it, st);
}

ListingUpdate::~ListingUpdate() {
    // Covers early returns and exceptions, where the folder may have been changed halfway.
    if (!finished_) forgetListings();
}

// Takes over the folder's new times after the write; with the old ones, the next lookup would read
// the whole folder again for each file written.
void ListingUpdate::finish() {
    finished_ = true;
    ListingCache& cache = listings();
    const auto it = cache.dirs.find(dir_);
    struct stat st;
    if (!current_ || it == cache.dirs.end() || ::stat(QFile::encodeName(dir_).constData(), &st) != 0) {
        forgetListings();
        return;
    }
    // Other folders are untouched by a file made in this one.
    it->dev = st.st_dev;
    it->ino = st.st_ino;
    it->mtime = st.st_mtim;
    it->ctime = st.st_ctim;
    const QString k = name_.toCaseFolded();
    if (!it->byFolded.contains(k)) it->byFolded.insert(k, name_);
}

// Works in three stages: the path as written, then its last name in an existing folder, then a
// walk over all components. With "Obsah.txt" in "Kurz", the path "Kurz/obsah.TXT" is settled by
// the second stage as "Kurz/Obsah.txt".
QString resolve(const QString& path) {
    QString p = normalised(path);
    if (p.isEmpty() || lexists(p)) return p;

    const bool absolute = p.startsWith(u'/');
    const bool trailing = p.endsWith(u'/') && p.size() > 1;
    // Most often only the last name differs (or is missing): look in its folder first.
    if (!trailing) {
        const qsizetype cut = p.lastIndexOf(u'/');
        // Bare names and names directly under the root have no cut above 0 and go on to the walk.
        if (cut > 0 && lexists(p.left(cut))) {
            const QString hit = findInDir(p.left(cut), p.mid(cut + 1));
            // The folder exists, so a miss is final and the name stays as written.
            return hit.isEmpty() ? p : p.left(cut + 1) + hit;
        }
    }
    // Doubled slashes vanish in the split; the leading and trailing ones are put back separately.
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString cur = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& comp = parts[i];
        QString candidate = cur + comp;
        // "." and ".." are kept as they are, since the listings leave them out.
        if (comp != QLatin1String(".") && comp != QLatin1String("..") && !lexists(candidate)) {
            const QString hit = findInDir(cur.isEmpty() ? QStringLiteral(".") : cur, comp);
            if (hit.isEmpty()) {
                // The rest does not exist: keep it as written so it can be created.
                QString rest = parts.mid(i).join(u'/');
                return cur + rest + (trailing ? QStringLiteral("/") : QString());
            }
            candidate = cur + hit;
        }
        cur = candidate + (i + 1 < parts.size() ? QStringLiteral("/") : QString());
    }
    return cur + (trailing ? QStringLiteral("/") : QString());
}

// These run for every caption lookup and page, so they ask the system directly.
bool exists(const QString& path) {
    struct stat st;
    return statResolved(path, st);
}

bool fileExists(const QString& path) {
    struct stat st;
    // Devices and FIFOs count as files here; openRegular() is stricter.
    return statResolved(path, st) && !S_ISDIR(st.st_mode);
}

bool dirExists(const QString& path) {
    struct stat st;
    return statResolved(path, st) && S_ISDIR(st.st_mode);
}

bool isDirectory(const QString& path) { return dirExists(path); }

bool isReadOnly(const QString& path) {
    const QString r = resolve(path);
    // A missing file is not read-only, although access() would fail for it too.
    if (!QFileInfo::exists(r)) return false;
    return ::access(QFile::encodeName(r).constData(), W_OK) != 0;
}

bool isHidden(const QString& path) {
    // Without this, "a/.git/" would yield an empty name and count as visible.
    QString p = normalised(path);
    while (p.endsWith(u'/') && p.size() > 1) p.chop(1);
    return fileName(p).startsWith(u'.');
}

bool deleteFile(const QString& path) {
    const QString r = resolve(path);
    const QFileInfo fi(r);
    // The read-only test is needed because POSIX removal depends on the folder's permissions, not
    // the file's.
    if (!fi.exists() || fi.isDir() || isReadOnly(r)) return false;
    forgetListings();
    return QFile::remove(r);
}

bool renameFile(const QString& from, const QString& to) {
    const QString src = resolve(from);
    const QString dst = resolve(to);
    // rename() would silently replace an existing target. As the target is resolved too, changing
    // only the case, "a.txt" to "A.txt", is refused: it resolves to the source itself.
    if (!lexists(src) || lexists(dst)) return false;
    forgetListings();
    return ::rename(QFile::encodeName(src).constData(), QFile::encodeName(dst).constData()) == 0;
}

int openRegular(const QString& path, qint64& size) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // Checked before opening, because opening a device can already have effects; a missing name
    // leaves ENOENT from stat().
    if (::stat(name.constData(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // O_NONBLOCK keeps the open of a FIFO swapped in after the check from waiting.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    // The name may have been replaced since the first check, so kind and size are taken from the
    // open descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    size = st.st_size;
    return fd;
}

bool makeWritable(const QString& path) {
    const QByteArray name = QFile::encodeName(resolve(path));
    // Read access is enough for fchmod(), and write access is just what the file may lack. Working
    // on the descriptor ties the check and the change to the same file.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // The mask drops the file type and keeps the permission bits: 0444 becomes 0644.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR) == 0;
    ::close(fd);
    return ok;
}

bool createDir(const QString& path) {
    QString r = resolve(path);
    while (r.endsWith(u'/') && r.size() > 1) r.chop(1);
    if (r.isEmpty() || QFileInfo::exists(r)) return false;
    forgetListings();
    return QDir().mkdir(r);
}

QStringList subfolders(const QString& dir) {
    const QDir d(resolve(dir));
    QStringList names = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& n) { return n.startsWith(u'.'); }),
                names.end());
    // Names equal but for case keep the order in which the folder listing gave them.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList filesMatching(const QString& dir, const QString& mask) {
    QDir d(resolve(dir));
    d.setNameFilters({mask});
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

QHash<QString, bool> entriesByFoldedName(const QString& dir) {
    QHash<QString, bool> out;
    const QByteArray r = QFile::encodeName(withSep(resolve(dir)));
    eachEntry(r, [&](const dirent& e) {
        bool file = e.d_type == DT_REG;
        // The entry type usually saves a stat(). Links need one to reach their target, and some
        // file systems report no type.
        if (e.d_type == DT_LNK || e.d_type == DT_UNKNOWN) {
            struct stat st;
            file = ::stat((r + e.d_name).constData(), &st) == 0 && S_ISREG(st.st_mode);
        }
        // Names that fold to the same key are combined: a folder "Obr" beside a file "obr" gives
        // true, in either order.
        out[QFile::decodeName(e.d_name).toCaseFolded()] |= file;
        return true;
    });
    return out;
}

// Device and inode together identify a file. Two equal paths to a missing file give false.
bool sameFile(const QString& a, const QString& b) {
    struct stat sa, sb;
    if (::stat(QFile::encodeName(resolve(a)).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(resolve(b)).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString currentDir() { return withSep(QDir::currentPath()); }

QString fileName(const QString& path) {
    const QString p = normalised(path);
    // Without a separator lastIndexOf() gives -1, so the whole path is the name; "a/b/" gives an
    // empty one.
    return p.mid(p.lastIndexOf(u'/') + 1);
}

QString filePath(const QString& path) {
    const QString p = normalised(path);
    // "a/b.txt" gives "a/", and a bare name gives an empty string.
    return p.left(p.lastIndexOf(u'/') + 1);
}

QString withSep(const QString& dir) {
    if (dir.endsWith(u'/') || dir.endsWith(u'\\')) return dir;
    return dir + kSep;
}

} // namespace tarnok::files
