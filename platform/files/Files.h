#pragma once
// File system access with the semantics the program was written for: names match without
// regard to case, a rename never replaces an existing file, a file without write
// permission is read-only (neither deleted nor replaced), hidden folders start with ".".
#include <QHash>
#include <QString>
#include <QStringList>

namespace tarnok::files {

// The platform separator; paths are built by joining a folder that ends in it and a name.
inline constexpr QChar kSep = u'/';

// The existing entry that `path` names, found component by component without regard to
// case. Components that do not exist are kept as written, so the result can be created.
QString resolve(const QString& path);

// While one is open (a page build, say), a folder is listed at most once for the
// case-insensitive lookups of names missing as written, unless it changes meanwhile; every
// change the program makes through this layer or platform/text drops the listings, but a
// whole write of a file adds its name to its folder's listing (many files written into one
// folder). Closed, every lookup lists again, so a file made by anyone between two user
// actions is found.
class ListingScope {
public:
    ListingScope();
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;
};
// The program's own write of the file `path` (resolved): made before anything is created in
// its folder, finished once the file has its name. The folder's listing, when it was current,
// takes the name; a write left unfinished, or a folder changed meanwhile by anyone else, drops
// the listings.
class ListingUpdate {
public:
    explicit ListingUpdate(const QString& path);
    ~ListingUpdate();
    void finish();
    ListingUpdate(const ListingUpdate&) = delete;
    ListingUpdate& operator=(const ListingUpdate&) = delete;
private:
    QString dir_;
    QString name_;
    bool current_ = false;
    bool finished_ = false;
};
// Drops the listings of the open scope (after a change made outside this layer).
void forgetListings();

bool exists(const QString& path);      // a file or a folder
bool fileExists(const QString& path);  // a file, not a folder
bool dirExists(const QString& path);   // a folder
bool isReadOnly(const QString& path);  // exists and cannot be written
bool isHidden(const QString& path);    // its name begins with "."
bool isDirectory(const QString& path);

// Windows semantics: false when the file is missing, is a folder or is read-only.
bool deleteFile(const QString& path);
// False when the source is missing or the target already exists (also in another case).
bool renameFile(const QString& from, const QString& to);
// Opens `path` as written (not resolved) for reading, only when it is a regular file (a link
// to one is followed), without waiting: a FIFO, a device or a folder planted in a course
// must neither block the program nor feed it without end. Returns the descriptor and sets
// `size`, or -1 with errno set (ENOENT for a missing name, EINVAL for another kind of entry).
int openRegular(const QString& path, qint64& size);
// Gives a regular file its owner's write permission; a link at the name is not followed.
// False when there is no such file or its mode cannot be changed.
bool makeWritable(const QString& path);
// One level: the parent must exist. False when it cannot be created.
bool createDir(const QString& path);

// Non-hidden subfolders of `dir`, ordered by name without regard to case.
QStringList subfolders(const QString& dir);
// Files of `dir` whose name matches the wildcard mask (case-insensitive), in name order.
QStringList filesMatching(const QString& dir, const QString& mask);

// Every entry of `dir`, hidden ones included, by its case-folded name: true when it is a
// file (links followed). One reading of the folder for callers that test many names in it.
QHash<QString, bool> entriesByFoldedName(const QString& dir);

// True when the two paths name the same existing file (through case, links or "..").
bool sameFile(const QString& a, const QString& b);

// The current folder, ending in the separator.
QString currentDir();
// The name part after the last separator.
QString fileName(const QString& path);
// The folder part up to and including the last separator.
QString filePath(const QString& path);
// Appends the separator when `dir` does not end in one.
QString withSep(const QString& dir);

} // namespace tarnok::files
