/*
 * Checks copying, attribute tests and program starts on files in a temporary folder. The fixture
 * installs a prompter and a services object that only record, so message boxes and launches end up
 * in lists the tests read, and it puts the previous ones back afterwards. Tests that need a true
 * exit code or a running event loop switch to the real services first and then start /bin/sh. Copy
 * tests compare whole file contents after success and after failure, since a failed copy has to
 * leave the old target as it was. The parsing tests are plain tables and need no fixture.
 */
#include "shell/FmxUtils.h"
#include "platform/services/Services.h"
#include "platform/text/Errors.h"
#include "platform/ui/MessageBox.h"
#include "shell/Stav.h"
#include "tests/support/TinyDisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using tarnok::FileError;
using tarnok::services::Launch;
using tarnok::services::RecordingServices;
using tarnok::ui::BoxKind;

namespace {

// Answers Ok at once, so a box never blocks a test. It keeps only a pointer to the caller's
// vector, which therefore has to outlive it.
class RecordingPrompter : public tarnok::ui::Prompter {
public:
    std::vector<tarnok::ui::BoxRequest>* boxes;
    explicit RecordingPrompter(std::vector<tarnok::ui::BoxRequest>* b) : boxes(b) {}
    tarnok::ui::Answer ask(const tarnok::ui::BoxRequest& r) override {
        boxes->push_back(r);
        return tarnok::ui::Answer::Ok;
    }
};

// The i / 256 term shifts the sequence by one in every 256-byte block: byte 0 is 0, byte 256 is
// (1792 + 1) & 0xFF = 1, and byte 8192 is 32. A chunk that was dropped, repeated or swapped
// therefore changes the contents and not just the length.
QByteArray pattern(int size) {
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return b;
}

void put(const QString& path, const QByteArray& data) {
    QFile f(path);
    // A failed ASSERT leaves only this helper, and the calling test runs on. The data is flushed
    // when f goes out of scope, so the file is complete once put returns.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

QByteArray get(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
    // array.
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// Runs `f` and returns the FileError message it throws, or "<no error>".
template <class F>
QString errorOf(F f) {
    // Only FileError is turned into text. An exception of another type passes through and fails
    // the test that called this.
    try {
        f();
    } catch (const FileError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

class Helpers : public ::testing::Test {
protected:
    // Runs before each test: fresh shared state, a folder of its own, then the recording objects.
    // root ends in a slash, so tests append names to it directly.
    void SetUp() override {
        novyStav();
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + "/";
        oldPrompter = tarnok::ui::installPrompter(std::make_unique<RecordingPrompter>(&boxes));
        auto r = std::make_unique<RecordingServices>();
        // The raw pointer is taken before ownership moves into install. The object itself stays
        // where it is on the heap, so rec remains good for as long as it is installed.
        rec = r.get();
        oldServices = tarnok::services::install(std::move(r));
    }
    // Each install hands back the recording object it replaces, and dropping that result destroys
    // it here, while the boxes vector it points to still exists.
    void TearDown() override {
        tarnok::ui::installPrompter(std::move(oldPrompter));
        tarnok::services::install(std::move(oldServices));
    }
    // The recording services are destroyed when the returned pointer is dropped, so rec is
    // cleared. A test that calls this must not read rec afterwards.
    void useRealServices() {
        tarnok::services::install(tarnok::services::makeReal());
        rec = nullptr;
    }

    QTemporaryDir tmp;
    QString root;
    std::vector<tarnok::ui::BoxRequest> boxes;
    // Borrowed, not owned: the installed services own the object.
    RecordingServices* rec = nullptr;
    std::unique_ptr<tarnok::ui::Prompter> oldPrompter;
    std::unique_ptr<tarnok::services::Services> oldServices;
};

// ---- CopyFileTo -------------------------------------------------------------------------

enum class Dest { NewFile, ExistingFile, Folder, FolderWithSep };

struct CopyCase {
    const char* name;
    int size;
    Dest dest;
};

class CopyFileToTable : public Helpers, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyFileToTable, TargetHoldsExactlyTheSourceBytes) {
    const CopyCase& c = GetParam();
    const QByteArray data = pattern(c.size);
    put(root + "src.dat", data);
    // The folder exists in every case, but only the two folder cases copy into it.
    QDir(root).mkdir("into");
    QString dest;
    QString expected;
    // For a folder, dest and expected differ: the copy has to add the source's own name, with or
    // without a separator already at the end of dest.
    switch (c.dest) {
    case Dest::NewFile: dest = expected = root + "copy.dat"; break;
    case Dest::ExistingFile:
        dest = expected = root + "old.dat";
        put(dest, QByteArray(20000, 'x')); // longer than every source: must be emptied first
        break;
    case Dest::Folder: dest = root + "into"; expected = root + "into/src.dat"; break;
    case Dest::FolderWithSep: dest = root + "into/"; expected = root + "into/src.dat"; break;
    }
    CopyFileTo(root + "src.dat", dest);
    EXPECT_EQ(get(expected), data);
    // Reading the source again shows that the copy neither moved nor changed it.
    EXPECT_EQ(get(root + "src.dat"), data);
}

// The sizes sit around 8192 bytes: exactly one block, one byte more, and 24581 bytes, which is
// three full blocks and a rest of 5. Size 0 must still create the target, or empty an existing
// one.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CopyFileToTable,
    ::testing::Values(CopyCase{"Empty", 0, Dest::NewFile}, CopyCase{"OneByte", 1, Dest::NewFile},
                      CopyCase{"OneChunk", 8192, Dest::NewFile}, CopyCase{"ChunkAndOne", 8193, Dest::NewFile},
                      CopyCase{"ThreeChunksAndSome", 3 * 8192 + 5, Dest::NewFile},
                      CopyCase{"OverwritesLongerFile", 8193, Dest::ExistingFile},
                      CopyCase{"EmptyOverwrites", 0, Dest::ExistingFile},
                      CopyCase{"IntoFolder", 8192, Dest::Folder},
                      CopyCase{"IntoFolderEndingInSeparator", 100, Dest::FolderWithSep}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Helpers, CopyOfAMissingSourceFailsAndCreatesNothing) {
    const QString src = root + "missing.dat";
    EXPECT_EQ(errorOf([&] { CopyFileTo(src, root + "copy.dat"); }), "Cannot open file " + src);
    // The message names the source, and no target may remain: creating the target before the
    // source is known to open would leave an empty file here.
    EXPECT_FALSE(QFile::exists(root + "copy.dat"));
    // A folder is not a file to copy either.
    QDir(root).mkdir("sub");
    EXPECT_EQ(errorOf([&] { CopyFileTo(root + "sub", root + "copy.dat"); }), "Cannot open file " + root + "sub");
    EXPECT_FALSE(QFile::exists(root + "copy.dat"));
}

TEST_F(Helpers, CopyOntoItselfIsRefusedAndKeepsTheFile) {
    const QByteArray data = pattern(10000);
    put(root + "Lekcia.txt", data);
    // The link gives the same file a second name, so comparing path texts alone would not notice
    // that source and target are one file.
    ASSERT_TRUE(QFile::link(root + "Lekcia.txt", root + "link.txt"));
    const QString src = root + "Lekcia.txt";
    // Each dest leads back to the source by another route. target is the path the message must
    // show: the name as it was passed, not resolved or respelled, and with the file name added
    // when dest is a folder.
    const struct {
        const char* name;
        QString dest;
        QString target;
    } cases[] = {
        {"same name", src, src},
        {"other letter case", root + "LEKCIA.TXT", root + "LEKCIA.TXT"},
        {"through a link", root + "link.txt", root + "link.txt"},
        {"its own folder", tmp.path(), tmp.path() + "/Lekcia.txt"},
        {"dotted path", root + "./Lekcia.txt", root + "./Lekcia.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { CopyFileTo(src, c.dest); }), "Cannot create file " + c.target);
        // Checked after each refusal, because opening the file for writing before noticing the
        // match would already have emptied it.
        EXPECT_EQ(get(src), data);
    }
    // The other way round too: the link as source, the file as target.
    EXPECT_EQ(errorOf([&] { CopyFileTo(root + "link.txt", src); }), "Cannot create file " + src);
    EXPECT_EQ(get(src), data);
}

TEST_F(Helpers, CopyToATargetThatCannotBeCreatedChangesNothing) {
    put(root + "a.txt", "abc");
    // The parent folder is missing, and the copy must fail instead of making it.
    const QString dest = root + "no-such-folder/a.txt";
    EXPECT_EQ(errorOf([&] { CopyFileTo(root + "a.txt", dest); }), "Cannot create file " + dest);
    EXPECT_FALSE(QFile::exists(dest));
    EXPECT_EQ(get(root + "a.txt"), "abc");
}

TEST_F(Helpers, CopyOntoAReadOnlyFileLeavesIt) {
    put(root + "a.txt", "new");
    put(root + "ro.txt", "keep");
    QFile::setPermissions(root + "ro.txt", QFile::ReadOwner);
    // Root may write in spite of the permission bits, so the refusal could not be observed.
    if (QFileInfo(root + "ro.txt").isWritable()) GTEST_SKIP() << "running with rights that write past permission bits (root)";
    EXPECT_EQ(errorOf([&] { CopyFileTo(root + "a.txt", root + "ro.txt"); }), "Cannot create file " + root + "ro.txt");
    EXPECT_EQ(get(root + "ro.txt"), "keep");
}

TEST_F(Helpers, CopyIntoTheRootAddsOneSeparator) {
    // A source named like a folder of the root, so the target exists as a folder and the
    // copy stops with its name, without writing into the root.
    put(root + "tmp", "x");
    // The root already ends in a separator, so the name becomes /tmp and not //tmp. The case
    // relies on /tmp being an existing folder.
    EXPECT_EQ(errorOf([&] { CopyFileTo(root + "tmp", "/"); }), QStringLiteral("Cannot create file /tmp"));
}

TEST_F(Helpers, CopyThatCannotWriteReportsTheErrorAndLeavesThePreviousFile) {
    tarnok::test::TinyDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "no rights to mount a tiny disk here";
    const QString dest = disk.path() + "poznamky.txt";
    // The old contents go in before the disk is filled; afterwards there would be no room for
    // them.
    put(dest, "the pupil's notes");
    put(root + "a.txt", pattern(3 * 8192 + 5));
    disk.fill();
    // The old text can survive only if the new data is written somewhere else first and takes the
    // target's name after the last byte is stored.
    EXPECT_EQ(errorOf([&] { CopyFileTo(root + "a.txt", dest); }), "Write error on file " + dest);
    EXPECT_EQ(get(dest), "the pupil's notes");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"poznamky.txt"})
        << "no temporary file is left";
    disk.free();
    // The same copy succeeds once there is room, so the failure left nothing behind that blocks a
    // later attempt.
    CopyFileTo(root + "a.txt", dest);
    EXPECT_EQ(get(dest), pattern(3 * 8192 + 5));
}

TEST_F(Helpers, CopyReadsOnPastShortReadsToTheEndAndAReadErrorIsTheCopysError) {
    const QByteArray data = pattern(5 * 8192 + 77);
    put(root + "a.txt", data);
    const QString dest = root + "b.txt";
    // Each read brings at most `kus` bytes; after `chyba` reads (if set) the next one fails.
    struct Case {
        qint64 kus;
        int chyba;
    } cases[] = {{1000, -1}, {1, -1}, {8191, -1}, {4096, -1}, {1000, 3}, {8192, 2}};
    for (const Case& c : cases) {
        // The trace number joins both fields: 1000 and -1 give 99999, 1000 and 3 give 100003.
        SCOPED_TRACE(c.kus * 100 + c.chyba);
        put(dest, "the previous file");
        int citania = 0;
        const auto citaj = [&](int fd, char* b, qint64 n) -> qint64 {
            // citania counts from 0 and only when a failure is set. With kus 1000 and chyba 3,
            // three reads bring 3000 bytes and the fourth returns -1 with EIO, far short of the
            // 41037 bytes of the source.
            if (c.chyba >= 0 && citania++ == c.chyba) {
                errno = EIO;
                return -1;
            }
            // A short count is not the end of the file; only a read of 0 is. With kus 1 the copy
            // needs 41037 reads before it sees that 0.
            return ::read(fd, b, size_t(qMin(n, c.kus)));
        };
        const QString chyba = errorOf([&] { CopyFileTo(root + "a.txt", dest, citaj); });
        if (c.chyba < 0) {
            EXPECT_EQ(chyba, "<no error>");
            EXPECT_EQ(get(dest), data);
        } else {
            EXPECT_EQ(chyba, "Read error on file " + root + "a.txt");
            EXPECT_EQ(get(dest), "the previous file");
        }
    }
    EXPECT_EQ(QDir(root).entryList(QDir::Files), (QStringList{"a.txt", "b.txt"})) << "no temporary file is left";
}

TEST_F(Helpers, CopyOfAProcFileTakesItWhole) {
    // The kernel hands such files out a page or so at a time.
    const QString proc = "/proc/crypto";
    QFile f(proc);
    if (!f.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no " << proc.toStdString();
    // Files under /proc commonly report a size of 0, so a copy that trusted the size would come
    // out empty. Reading to the end gives the true length to compare with.
    const QByteArray whole = f.readAll();
    if (whole.size() <= 8192) GTEST_SKIP() << "too small to show short reads";
    CopyFileTo(proc, root);
    EXPECT_EQ(get(root + "crypto").size(), whole.size());
}

TEST_F(Helpers, CopyOntoAFifoAtTheTargetNameReplacesItAndWritesNothingIntoIt) {
    put(root + "a.txt", "new notes");
    const QString dest = root + "poznamky.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(dest).constData(), 0644), 0);
    // A reader on the FIFO, so a copy that opened it for writing would not wait forever.
    const int reader = ::open(QFile::encodeName(dest).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    CopyFileTo(root + "a.txt", dest);
    char buf[64];
    // With no writer on the FIFO, read returns 0; with a writer that sent nothing, it returns -1.
    // Only a positive count would mean that data went in.
    EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "nothing went into the FIFO";
    ::close(reader);
    struct stat st;
    // lstat looks at the name itself, so a link left in its place would not pass for a regular
    // file.
    ASSERT_EQ(::lstat(QFile::encodeName(dest).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(get(dest), "new notes");
}

TEST_F(Helpers, HasFileAttrNeedsEveryBit) {
    put(root + "plain.txt", "x");
    put(root + ".hidden", "x");
    QDir(root).mkdir("Folder");
    QDir(root).mkdir(".hiddenfolder");
    // With attrs 0 no bit is asked for, so only existence counts, and a missing or empty path is
    // still false. Names match in any letter case. Folder lacks the hidden bit, so asking for
    // directory and hidden together fails, while a leading dot supplies that bit.
    const struct {
        QString path;
        quint16 attrs;
        bool expected;
    } cases[] = {
        {root + "plain.txt", 0, true},
        {root + "plain.txt", kAttrDirectory, false},
        {root + "PLAIN.TXT", 0, true},
        {root + "Folder", kAttrDirectory, true},
        {root + "folder", kAttrDirectory, true},
        {root + "Folder", kAttrDirectory | kAttrHidden, false},
        {root + ".hiddenfolder", kAttrDirectory | kAttrHidden, true},
        {root + ".hidden", kAttrHidden, true},
        {root + "missing", 0, false},
        {QString(), 0, false},
        {root + "plain.txt", 0x0004, false}, // a bit this platform never has
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.attrs));
        EXPECT_EQ(HasFileAttr(c.path, c.attrs), c.expected);
    }
}

// ---- OpenWithShell, StartProcess, RunAndWait ---------------------------------------------

TEST_F(Helpers, OpenWithShellStartsTheProgramWithEveryArgumentWhole) {
    // Long paths and blanks once cut or split the movie's path into another file's name.
    const QString player = "/media/kurz/" + QString(90, u'p') + "/SCPLAYER.EXE";
    // The blanks in the path must not split it: it has to arrive as one element of args.
    const QString movie = "/home/ziak/Moje kurzy/" + QString(85, u'm') + "/film 1.scm";
    OpenWithShell(player, {movie, "/s/c"}, "");
    ASSERT_EQ(rec->launches.size(), 1u);
    const Launch& l = rec->launches[0];
    EXPECT_EQ(l.kind, Launch::Kind::Start) << "started directly, never handed to a shell";
    EXPECT_EQ(l.program, player);
    EXPECT_EQ(l.args, (QStringList{movie, "/s/c"}));
    // In Qt a null string equals an empty one, so this holds whichever of the two is recorded.
    EXPECT_EQ(l.workingDir, QString());
    // Nothing is reported when it cannot start.
    rec->failing = {"/p/SCPLAYER.EXE"};
    OpenWithShell("/p/SCPLAYER.EXE", {"x"}, "");
    EXPECT_TRUE(boxes.empty());
}

TEST(StartProcessCommandLine, ProgramTwoBlanksParameters) {
    // Two blanks stand between the parts when both are given. Without parameters one blank remains
    // after the program, and without a program the parameters stand alone with no blank in front.
    const struct {
        const char* program;
        const char* params;
        const char* line;
    } cases[] = {
        {"prog.exe", "a b", "prog.exe  a b"},
        {"prog.exe", "", "prog.exe "},
        {"", "a b", "a b"},
        {"", "", ""},
        {"C:/x y/p.exe", "\"q r\"", "C:/x y/p.exe  \"q r\""},
    };
    for (const auto& c : cases) EXPECT_EQ(StartProcessCommandLine(c.program, c.params), c.line) << c.program;
}

TEST(SplitParams, BlanksSeparateQuotesGroup) {
    // Quotes only switch grouping on and off and are dropped, so x"y z"w becomes the single
    // argument xy zw. An empty pair of quotes gives an empty argument, while blanks alone give
    // none. A semicolon has no special meaning.
    const struct {
        const char* params;
        QStringList args;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b", {"a", "b"}},
        {"  a   b  ", {"a", "b"}},
        {"\"c d\" e", {"c d", "e"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\" e", {"", "e"}},
        {"a;rm -rf x", {"a;rm", "-rf", "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitParams(c.params), c.args) << c.params;
}

TEST_F(Helpers, StartProcessStartsTheProgramWithItsArguments) {
    // The parameters come as one text and are split at blanks, so the unquoted caption Prvy den
    // arrives as two arguments.
    const qint64 pid = StartProcess("/opt/Tarnok", "/kurz", "/kurz/den1/obsah.txt 3 Prvy den");
    EXPECT_NE(pid, 0);
    ASSERT_EQ(rec->launches.size(), 1u);
    const Launch& l = rec->launches[0];
    EXPECT_EQ(l.kind, Launch::Kind::Start);
    EXPECT_EQ(l.program, "/opt/Tarnok");
    EXPECT_EQ(l.args, (QStringList{"/kurz/den1/obsah.txt", "3", "Prvy", "den"}));
    EXPECT_EQ(l.workingDir, "/kurz");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Helpers, StartProcessThatFailsAlwaysShowsTheErrorBox) {
    stav().ZobrazitSpravu = false; // the box does not depend on the caption file
    rec->failing = {"/opt/Missing"};
    const struct {
        // The empty name is not in failing, yet it must end in the same box and the same return
        // value of 0.
        QString program;
    } cases[] = {{"/opt/Missing"}, {""}};
    for (const auto& c : cases) {
        // Emptied for each case, so that boxes[0] belongs to the start just tried.
        boxes.clear();
        EXPECT_EQ(StartProcess(c.program, "", "x"), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(boxes[0].buttons, tarnok::ui::Buttons::Ok);
        EXPECT_EQ(boxes[0].text, "The program " + c.program + " was not executed");
    }
}

TEST_F(Helpers, RunAndWaitGivesTheExitCodeOfARealProgram) {
    useRealServices();
    // The quotes keep exit 3 together as the one argument that sh expects after -c.
    EXPECT_EQ(RunAndWait("/bin/sh", "", "-c \"exit 3\""), 3);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Helpers, RunAndWaitKeepsHandlingEventsWhileItWaits) {
    useRealServices();
    bool ticked = false;
    // The timer fires only if events are handled, and nothing in this test does that except the
    // wait inside RunAndWait. It is due after 20 ms, well within the 400 ms the program sleeps.
    QTimer::singleShot(20, [&] { ticked = true; });
    EXPECT_EQ(RunAndWait("/bin/sh", "", QStringList{"-c", "sleep 0.4; exit 5"}), 5);
    EXPECT_TRUE(ticked);
}

TEST_F(Helpers, RunAndWaitOfAProgramThatCannotStartReturnsAtOnce) {
    useRealServices();
    const QString program = root + "no-such-program";
    QElapsedTimer t;
    t.start();
    // -1 stands for a program that did not start. The time limit below is generous; it is there to
    // catch a wait for an exit that will never come.
    EXPECT_EQ(RunAndWait(program, "", "a b"), -1);
    EXPECT_LT(t.elapsed(), 5000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The program " + program + " was not executed");
}

TEST_F(Helpers, RunAndWaitPassesAListUnsplit) {
    rec->exitCode = 9;
    // The list form skips the splitting at blanks, so the path with my day in it stays whole. The
    // recorded services return the exit code set above.
    EXPECT_EQ(RunAndWait("/opt/Tarnok", "/kurz", QStringList{"/kurz/my day/obsah.txt", "2"}), 9);
    ASSERT_EQ(rec->launches.size(), 1u);
    EXPECT_EQ(rec->launches[0].args, (QStringList{"/kurz/my day/obsah.txt", "2"}));
}

// A search instance's arguments are course text: whatever a day folder or caption is
// called, the application object takes none of it as its own option, and the program gets
// every argument as it was passed.
TEST(SearchInstanceArguments, NoCourseTextIsReadAsAnOptionOfTheApplication) {
    const QStringList cases[] = {
        {"/kurz/-reverse/Obsah.txt", "1", "-reverse"},
        {"/kurz/01._Planety/ulohy.txt", "2", "-stylesheet=/etc/passwd - Úlohy"},
        {"/kurz/01._Planety/ulohy.txt", "3", "-platform", "nic"},
        {"/kurz/my day/a.txt", "1", "--reverse", "-style=fusion", "-widgetcount"},
        {"/kurz/01._Planety/pribeh.txt", "1", "1. Planety - Príbeh"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(" | ").toStdString());
        QProcess probe;
        // The probe is a separate program, so each list passes through a real command line and a
        // real application object.
        probe.start(QStringLiteral(TARNOK_ARGS_PROBE), args);
        ASSERT_TRUE(probe.waitForFinished(20000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The first two lines show the effect of options: -reverse would turn the direction round,
        // and -stylesheet would put a path after the colon. The rest must be the arguments,
        // unchanged and in order.
        EXPECT_EQ(lines, QStringList({"left-to-right", "style sheet: "}) + args);
    }
    // argc drops to 1, so an application object built from it afterwards sees only the program
    // name, while the other arguments are returned as a list.
    int argc = 3;
    char a0[] = "Tarnok", a1[] = "-reverse", a2[] = "1";
    char* argv[] = {a0, a1, a2, nullptr};
    EXPECT_EQ(ArgumentyProgramu(argc, argv), (QStringList{"-reverse", "1"}));
    EXPECT_EQ(argc, 1);
}

} // namespace
