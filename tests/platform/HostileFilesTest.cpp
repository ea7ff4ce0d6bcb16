// Files as a hostile or broken course may hold them: links, hard links, FIFOs and devices
// at the names the program reads and writes, and a disk that is full.
#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Form.h"
#include "tests/support/Harness.h"
#include "tests/support/TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnok;

namespace {

// Static, so the reference outlives every form made from it. The layout below names no events.
const ui::HandlerRegistry& noHandlers() {
    static const ui::HandlerRegistry r;
    return r;
}

// One control for each kind of content tested: Memo1 for rich text, Memo2 for plain lines and
// Image1 for pictures. The tests find them by these names.
const char* kLayout = R"({"Class": "TTest", "Properties": {"Width": 200, "Height": 100},
  "Controls": [{"Kind": "RichEdit", "Name": "Memo1", "Width": 100, "Height": 50},
               {"Kind": "Memo", "Name": "Memo2", "Width": 100, "Height": 50},
               {"Kind": "Image", "Name": "Image1", "Width": 10, "Height": 10}]})";

// Each call builds a new form, so no writer or reader sees what an earlier one left. The caller
// owns it, and controls found in it live no longer than it does: a temporary form is good only to
// the end of its statement.
std::unique_ptr<ui::Form> form() {
    auto f = std::make_unique<ui::Form>("TTest", noHandlers());
    f->load(QJsonDocument::fromJson(kLayout).object());
    return f;
}

bool isRegular(const QString& path) {
    struct stat st;
    // lstat looks at the name itself and does not follow it, so a link to a regular file gives
    // false. So does a name that does not exist.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Names in a folder, hidden ones included (a temporary file left behind would show).
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every way the program writes a file, each with the bytes it must leave there.
struct Writer {
    const char* name;
    std::function<void(const QString&)> write;
    // A check rather than fixed bytes, because the snapshot and the rich text are compared by
    // their beginning only.
    std::function<bool(const QByteArray&)> wrote;
};

std::vector<Writer> writers() {
    // The wanted bytes are captured by value, since the returned check is used long after this
    // call has ended.
    auto exactly = [](QByteArray want) { return [want](const QByteArray& got) { return got == want; }; };
    return {
        {"writeLinesWhole", [](const QString& p) { text::writeLinesWhole(p, {"nové", "riadky"}); },
         exactly(text::joinLines({"nové", "riadky"}))},
        {"writeBytesWhole", [](const QString& p) { text::writeBytesWhole(p, "bajty"); }, exactly("bajty")},
        {"writeLines", [](const QString& p) { text::writeLines(p, {"riadok"}); }, exactly("riadok\r\n")},
        {"writeText", [](const QString& p) { text::writeText(p, "3"); }, exactly("3")},
        {"writeTextUnsynced (level file)", [](const QString& p) { text::writeTextUnsynced(p, "4"); }, exactly("4")},
        {"TextWriter",
         [](const QString& p) {
             // Leaving the scope would write the lines too, but closing here lets a failure leave
             // as a FileError, which the tests of refused and failed writes wait for.
             text::TextWriter w(p);
             w.writeLine("poznámka");
             w.close();
         },
         exactly(text::joinLines({"poznámka"}))},
        {"window snapshot, not forced to the disk", [](const QString& p) { form()->saveToFile(p); },
         [](const QByteArray& got) { return got.startsWith("{\"Class\":\"TTest\""); }},
        {"rich text companion",
         [](const QString& p) {
             // The form is kept in a variable because the control is used in two statements. A
             // temporary one would be gone after the first, and its lines with it.
             auto f = form();
             f->findAs<ui::RichEdit>("Memo1")->setLines({"text"});
             f->findAs<ui::RichEdit>("Memo1")->SaveToFile(p);
         },
         [](const QByteArray& got) { return got.startsWith("{\\rtf1"); }},
    };
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests append names directly to `root` and `outside`, so both have to end in a
        // separator. The second folder is a separate temporary one, so a link into it really leads
        // out of the course.
        root = course.root();
        outside = outsideDir.path() + "/";
    }
    // The write hook belongs to the process and not to the test. A test that stops early must not
    // leave it set for the next one.
    void TearDown() override { text::setWriteFault({}); }
    test::Course course;
    QTemporaryDir outsideDir;
    QString root, outside;
};

} // namespace

// ---- Writes ------------------------------------------------------------------------------

TEST_F(HostileFiles, EveryWriteReplacesALinkOrHardLinkAtTheNameAndLeavesItsTargetAlone) {
    enum class Plant { SymLink, DanglingLink, HardLink, NothingButOtherCase };
    const struct {
        const char* name;
        Plant plant;
    } plants[] = {
        {"a symbolic link to a file outside", Plant::SymLink},
        {"a link to a file that does not exist yet", Plant::DanglingLink},
        {"a hard link of a file outside", Plant::HardLink},
        {"a plain file in another letter case", Plant::NothingButOtherCase},
    };
    // Eight writers meet four plants, 32 rounds, all under the same two names.
    for (const Writer& w : writers()) {
        for (const auto& pl : plants) {
            SCOPED_TRACE(std::string(w.name) + ", " + pl.name);
            const QString target = outside + "important.txt";
            // Removing a link removes the link and not what it points to, so the outside file is
            // deleted by its own name. Both spellings go as well, so that each round starts from
            // an empty folder.
            QFile::remove(target);
            QFile::remove(root + "Okna");
            QFile::remove(root + "OKNA");
            // For the dangling link the target stays missing. A write that followed the link would
            // create it outside the course.
            if (pl.plant != Plant::DanglingLink) test::writeRaw(target, "teacher's own file");
            if (pl.plant == Plant::SymLink || pl.plant == Plant::DanglingLink) {
                ASSERT_TRUE(QFile::link(target, root + "Okna"));
            }
            if (pl.plant == Plant::HardLink) {
                // A hard link is the same file under a second name, and both names look regular.
                // Writing in place would change the outside file too; only putting a new file at
                // the name leaves it alone. Hard links work only within one file system, so both
                // folders must lie on the same one.
                ASSERT_EQ(::link(QFile::encodeName(target), QFile::encodeName(root + "Okna")), 0);
            }
            if (pl.plant == Plant::NothingButOtherCase) test::writeRaw(root + "OKNA", "old");

            w.write(root + "Okna");

            // An existing file in another case is the one to be written. "OKNA" keeps its spelling
            // and no second file "Okna" appears beside it.
            const QString written = pl.plant == Plant::NothingButOtherCase ? root + "OKNA" : root + "Okna";
            EXPECT_TRUE(isRegular(written)) << "the name holds a file of its own now";
            EXPECT_TRUE(w.wrote(test::readRaw(written))) << test::readRaw(written).left(60).toStdString();
            if (pl.plant == Plant::DanglingLink) {
                EXPECT_FALSE(QFile::exists(target)) << "nothing is created outside";
            } else if (pl.plant != Plant::NothingButOtherCase) {
                // For the hard link this is the check that counts, since isRegular is true there
                // even before the write.
                EXPECT_EQ(test::readRaw(target), "teacher's own file");
            }
            // Exactly one name may remain. This would also show a second file in the other letter
            // case.
            EXPECT_EQ(entries(root), QStringList{QFileInfo(written).fileName()}) << "no temporary file is left";
        }
    }
}

TEST_F(HostileFiles, AWriteOntoAFolderIsRefusedAndChangesNothing) {
    QDir(root).mkdir("Okna");
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        // The folder is still empty, so a writer that removed it to make room would succeed. The
        // refusal has to come before anything is touched.
        EXPECT_THROW(w.write(root + "Okna"), FileError);
        EXPECT_TRUE(QFileInfo(root + "Okna").isDir());
        EXPECT_EQ(entries(root), QStringList{"Okna"});
    }
}

// A write that fails on the way says so and leaves the previous file: on a real full disk
// where this run may mount one, else through the write hook.
TEST_F(HostileFiles, AFailedWriteReportsTheErrorAndKeepsThePreviousFile) {
    test::TinyDisk disk;
    const QString dir = disk.mounted() ? disk.path() : root;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(std::string(w.name) + (disk.mounted() ? " (full disk)" : " (write hook)"));
        // The order matters: the round before left the disk full, so room is made first, then the
        // old file is written, and only then is the disk filled again.
        disk.free();
        test::writeRaw(dir + "subor", "previous");
        if (disk.mounted()) disk.fill();
        else text::setWriteFault([](const QString& p) { return p.endsWith("/subor"); });
        try {
            w.write(dir + "subor");
            ADD_FAILURE() << "the failed write was not reported";
        } catch (const FileError& e) {
            // The failure may come when the new file is created or while its bytes are written, so
            // either message will do. Both must name the file asked for and not a temporary one.
            EXPECT_TRUE(e.message() == "Write error on file " + dir + "subor" || e.message() == "Cannot create file " + dir + "subor")
                << e.message().toStdString();
        }
        // Cleared before the next round, whose own preparation must not fail.
        text::setWriteFault({});
        EXPECT_EQ(test::readRaw(dir + "subor"), "previous");
        QStringList left = entries(dir);
        // The file that fills the disk is the test's own and not a leftover of the writer. Without
        // the small disk this removes nothing.
        left.removeAll(".filler");
        EXPECT_EQ(left, QStringList{"subor"}) << "no temporary file is left";
    }
    if (disk.mounted()) {
        // Once there is room again, the same write works.
        disk.free();
        text::writeText(dir + "subor", "2");
        EXPECT_EQ(test::readRaw(dir + "subor"), "2");
    }
}

TEST_F(HostileFiles, AReplacedFileKeepsItsPermissions) {
    test::writeRaw(root + "a.txt", "x");
    QFile::setPermissions(root + "a.txt", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Read back rather than compared with the flags set above, because Qt reports rights of the
    // current user along with those of the owner. The write puts a new file at the name, so the
    // rights have to be carried over.
    const auto before = QFile::permissions(root + "a.txt");
    text::writeLinesWhole(root + "a.txt", {"y"});
    EXPECT_EQ(QFile::permissions(root + "a.txt"), before);
}

TEST_F(HostileFiles, TextWriterLeftByAnErrorWritesNothing) {
    test::writeRaw(root + "n.txt", "old\r\n");
    try {
        text::TextWriter w(root + "n.txt", text::TextWriter::Mode::Append);
        w.writeLine("half");
        // The exception destroys the writer before close. Its destructor has to tell this from a
        // normal end of the block, as in the second half of the test, where the same destructor
        // does write the line.
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(test::readRaw(root + "n.txt"), "old\r\n");
    {
        text::TextWriter w(root + "n.txt", text::TextWriter::Mode::Append);
        w.writeLine("new");
    }
    EXPECT_EQ(test::readRaw(root + "n.txt"), "old\r\nnew\r\n");
}

// ---- Reads -------------------------------------------------------------------------------

TEST_F(HostileFiles, OnlyRegularFilesAreReadAndNoneBiggerThanTheLimit) {
    // Opening a FIFO to read waits until somebody writes to it, so a reader that opened it in the
    // plain way would hang here instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "fifo").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(root + "fifo", root + "link-to-fifo"));
    // A device that never runs out: reading it to the end would fill the memory.
    ASSERT_TRUE(QFile::link("/dev/zero", root + "zero"));
    QDir(root).mkdir("folder");
    {
        // Sparse: it takes no room on the disk.
        QFile big(root + "big");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        ASSERT_TRUE(big.resize(text::kMaxReadBytes + 1));
    }
    const struct {
        const char* name;
        std::function<void(const QString&)> read;
    } readers[] = {
        {"readBytes", [](const QString& p) { text::readBytes(p); }},
        {"readLines", [](const QString& p) { text::readLines(p); }},
        {"readText", [](const QString& p) { text::readText(p); }},
        {"window snapshot", [](const QString& p) { form()->loadFromFile(p); }},
        {"rich text", [](const QString& p) { form()->findAs<ui::RichEdit>("Memo1")->LoadFromFile(p); }},
        {"picture",
         [](const QString& p) {
             // Image reports a failure by returning false. It is turned into the readers' usual
             // error here, so that the loop below can treat every row alike.
             if (!form()->findAs<ui::Image>("Image1")->LoadFromFile(p)) throw FileError(text::cannotOpen(p));
         }},
    };
    for (const auto& r : readers) {
        for (const char* entry : {"fifo", "link-to-fifo", "zero", "folder", "big"}) {
            SCOPED_TRACE(std::string(r.name) + " of " + entry);
            try {
                r.read(root + entry);
                ADD_FAILURE() << "read";
            } catch (const FileError& e) {
                // The reason is the same for every entry: the caller learns that the file cannot
                // be opened, whichever kind it was.
                EXPECT_EQ(e.message(), text::cannotOpen(root + entry));
            }
        }
    }
}

TEST_F(HostileFiles, ALinkToARegularFileIsStillRead) {
    test::writeRaw(outside + "Obsah.txt", "<Text>\r\n");
    // Reads follow links, unlike writes, which replace them. What counts is the kind of file at
    // the end of the link, so a course may keep its files elsewhere.
    ASSERT_TRUE(QFile::link(outside + "Obsah.txt", root + "Obsah.txt"));
    EXPECT_EQ(text::readLines(root + "OBSAH.TXT"), QStringList{"<Text>"});
}

// ---- The lesson editor's edit box --------------------------------------------------------

TEST_F(HostileFiles, LinesGoThroughAPlainEditBoxAndBackUnchanged) {
    // The hard cases are those that look alike once joined. No lines and one empty line must stay
    // different, a last empty line must not be dropped, and a line feed inside a line must not
    // split it: "[Tl\nx]a.txt" stays one line and does not come back as two.
    const QList<QStringList> cases = {
        {},
        {""},
        {"", ""},
        {"a", ""},
        {"[Tl\nx]a.txt", "<Text>"},
        {"\n", "a\nb\nc"},
        {"prvý", "", "tretí"},
    };
    // One box serves all the cases, so each also checks that the lines of the case before are
    // gone.
    auto f = form();
    auto* memo = f->findAs<ui::Memo>("Memo2");
    for (const QStringList& lines : cases) {
        SCOPED_TRACE(text::joinLines(lines).toStdString());
        memo->setLines(lines);
        EXPECT_EQ(memo->Lines(), lines);
    }
}

// ---- Folder listings within one page build -----------------------------------------------

TEST_F(HostileFiles, LookupsWithinAListingScopeStillSeeEveryChange) {
    test::writeRaw(root + "a.txt", "a");
    {
        files::ListingScope scope;
        EXPECT_EQ(files::resolve(root + "A.TXT"), root + "a.txt");
        // Asked before the file exists, so that the listing has already answered "missing" once.
        // The write below must overturn that answer.
        EXPECT_FALSE(files::fileExists(root + "B.TXT"));
        // Written by the program during the build: found at once.
        text::writeText(root + "b.txt", "b");
        EXPECT_TRUE(files::fileExists(root + "B.TXT"));
        ASSERT_TRUE(files::renameFile(root + "b.txt", root + "c.txt"));
        // A rename changes two names at once: the old one has to vanish from the listing and the
        // new one has to appear.
        EXPECT_FALSE(files::fileExists(root + "B.TXT"));
        EXPECT_EQ(files::resolve(root + "C.TXT"), root + "c.txt");
        // The listing kept through the program's own writes still sees another's files,
        // made before a write or after it.
        test::writeRaw(root + "e.txt", "e");
        text::writeText(root + "f.txt", "f");
        EXPECT_EQ(files::resolve(root + "E.TXT"), root + "e.txt");
        EXPECT_EQ(files::resolve(root + "F.TXT"), root + "f.txt");
        // The other order: first the program's own write, then a foreign file. A listing merely
        // brought up to date for the own write would miss h.txt.
        text::writeText(root + "g.txt", "g");
        test::writeRaw(root + "h.txt", "h");
        EXPECT_EQ(files::resolve(root + "G.TXT"), root + "g.txt");
        EXPECT_EQ(files::resolve(root + "H.TXT"), root + "h.txt");
    }
    // Made by someone else after the build: the next lookup lists the folder again.
    test::writeRaw(root + "d.txt", "d");
    EXPECT_EQ(files::resolve(root + "D.TXT"), root + "d.txt");
    {
        // A new scope must not take over the listing of the earlier one, which was made before
        // d.txt existed.
        files::ListingScope scope;
        EXPECT_EQ(files::resolve(root + "D.TXT"), root + "d.txt");
    }
}
