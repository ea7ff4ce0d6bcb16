/*
 * Exercises file lookup and the basic file operations against real folders on the disk, each test
 * in a course folder of its own. Paths are matched without regard to letter case even where the
 * disk tells cases apart, and the other operations build on that lookup: a rename or delete finds
 * its file under any spelling, and a name taken in another case counts as taken. Refusals come
 * back as false, not as exceptions. No test relies on what another left behind.
 */
#include "platform/files/Files.h"
#include "tests/support/Harness.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarnok;
namespace fs = tarnok::files;

TEST(Files, ResolverFindsEntriesWithoutRegardToCase) {
    test::Course c;
    c.file("01._Uvod/Obsah.txt", {"x"});
    EXPECT_EQ(fs::resolve(c.path("01._UVOD/OBSAH.TXT")), c.path("01._Uvod/Obsah.txt"));
    // Backslashes separate folders just as slashes do.
    EXPECT_EQ(fs::resolve(c.path("01._uvod\\obsah.txt")), c.path("01._Uvod/Obsah.txt"));
    // A missing tail stays as written, below the found part, so it can be created.
    EXPECT_EQ(fs::resolve(c.path("01._UVOD/Nove.txt")), c.path("01._Uvod/Nove.txt"));
    // A closing separator survives the lookup, so a file name can still be appended to the result.
    EXPECT_EQ(fs::resolve(c.path("01._UVOD/")), c.path("01._Uvod/"));
    EXPECT_TRUE(fs::fileExists(c.path("01._uvod/obsah.TXT")));
    EXPECT_FALSE(fs::fileExists(c.path("01._uvod")));
    EXPECT_TRUE(fs::dirExists(c.path("01._UVOD")));
}

TEST(Files, RenameNeverReplacesAnExistingFile) {
    test::Course c;
    c.file("a.txt", {"a"});
    c.file("B.txt", {"b"});
    // The names differ in case, so a plain rename on a case-sensitive disk would succeed and leave
    // both files. The target has to be looked up first.
    EXPECT_FALSE(fs::renameFile(c.path("a.txt"), c.path("b.TXT")));
    EXPECT_EQ(test::readRaw(c.path("B.txt")), QByteArray("b\r\n"));
    EXPECT_TRUE(fs::renameFile(c.path("A.TXT"), c.path("c.txt")));
    EXPECT_TRUE(fs::fileExists(c.path("c.txt")));
    EXPECT_FALSE(fs::renameFile(c.path("missing"), c.path("d.txt")));
}

TEST(Files, DeleteRefusesFoldersMissingAndReadOnlyFiles) {
    test::Course c;
    c.file("a.txt", {"a"});
    c.dir("d");
    EXPECT_FALSE(fs::deleteFile(c.path("d")));
    EXPECT_FALSE(fs::deleteFile(c.path("missing")));
    EXPECT_TRUE(fs::deleteFile(c.path("A.txt")));
    EXPECT_FALSE(fs::fileExists(c.path("a.txt")));
    // Permission bits do not stop root from writing, so this part needs an ordinary user.
    // Unlinking asks only for rights on the folder, so the refusal has to come from deleteFile
    // itself.
    if (::geteuid() != 0) {
        c.file("ro.txt", {"r"});
        QFile::setPermissions(c.path("ro.txt"), QFile::ReadOwner);
        EXPECT_TRUE(fs::isReadOnly(c.path("ro.txt")));
        EXPECT_FALSE(fs::deleteFile(c.path("ro.txt")));
    }
}

TEST(Files, SubfoldersInCaseInsensitiveOrderWithoutHiddenOnes) {
    test::Course c;
    for (const char* d : {"b", "A", "02._Planety", ".hidden", "01._Uvod", "c"}) c.dir(d);
    c.file("file.txt", {"x"});
    // file.txt is left out because it is no folder, and .hidden because of its dot.
    EXPECT_EQ(fs::subfolders(c.root()), QStringList({"01._Uvod", "02._Planety", "A", "b", "c"}));
    EXPECT_TRUE(fs::subfolders(c.path("missing")).isEmpty());
}

TEST(Files, CreateDirMakesOneLevel) {
    test::Course c;
    EXPECT_TRUE(fs::createDir(c.path("new")));
    EXPECT_FALSE(fs::createDir(c.path("NEW")));
    // Folder x does not exist, so this would take two levels.
    EXPECT_FALSE(fs::createDir(c.path("x/y")));
}

TEST(Files, SameFileSeesThroughCaseAndLinks) {
    test::Course c;
    c.file("a.txt", {"a"});
    c.file("b.txt", {"a"});
    QFile::link(c.path("a.txt"), c.path("link.txt"));
    EXPECT_TRUE(fs::sameFile(c.path("a.txt"), c.path("A.TXT")));
    EXPECT_TRUE(fs::sameFile(c.path("a.txt"), c.path("link.txt")));
    EXPECT_TRUE(fs::sameFile(c.path("a.txt"), c.path("x/../a.txt").replace("x/../", "")));
    EXPECT_FALSE(fs::sameFile(c.path("a.txt"), c.path("b.txt")));
    EXPECT_FALSE(fs::sameFile(c.path("a.txt"), c.path("missing")));
}

TEST(Files, PathParts) {
    EXPECT_EQ(fs::fileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(fs::filePath("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(fs::withSep("/a"), "/a/");
    EXPECT_EQ(fs::withSep("/a/"), "/a/");
    EXPECT_TRUE(fs::isHidden("/x/.git/"));
}
