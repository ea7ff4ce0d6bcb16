/*
 * Checks how programs, files and addresses are launched, with real processes and with a recording
 * double. For the real side, small shell scripts write down the arguments they got or end with a
 * chosen exit code, and the tests read that back. Polling helpers put a bound on each wait for a
 * process or a file, while late failure reports need the event loop to run. The installed services
 * are shared by the whole process, so a test that swaps them puts the earlier ones back.
 */
#include "platform/services/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <functional>
#include <arpa/inet.h>
#include <gtest/gtest.h>

using namespace tarnok::services;

namespace {

// Waits for a real program, as the shell does, but with a bound so a fault cannot hang.
bool waitEnd(Services& s, qint64 pid, int& code, int totalMs = 10000) {
    // Many short waits with a look at the clock between them. `code` means something only when
    // true comes back.
    QElapsedTimer t;
    t.start();
    while (!s.waitFor(pid, 10, code))
        if (t.elapsed() > totalMs) return false;
    return true;
}

// Reads the file afresh every 20 ms until it ends in a newline. That newline shows the script has
// finished its line; a file that exists but is still empty or half written is read again. An empty
// result means the time ran out.
QByteArray waitForFile(const QString& path, int totalMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < totalMs) {
        QFile f(path);
        if (f.exists() && f.open(QIODevice::ReadOnly)) {
            const QByteArray data = f.readAll();
            if (data.endsWith('\n')) return data;
        }
        QThread::msleep(20);
    }
    return {};
}

// A stand-in for the desktop's handler: a folder that alone makes up PATH, holding an
// `xdg-open` that writes its arguments to "args.txt" beside it and ends with `exitCode`
// (none at all with a negative code). The old PATH comes back at the end of the scope.
class StandInHandler {
public:
    // The old PATH is saved before the body replaces it. PATH belongs to the whole process, so the
    // handler must be in scope before the services launch anything.
    explicit StandInHandler(int exitCode) : oldPath_(qgetenv("PATH")) {
        // With a negative code the folder stays empty, and a search of PATH finds no `xdg-open`.
        if (exitCode >= 0) {
            QFile f(dir_.filePath("xdg-open"));
            (void)f.open(QIODevice::WriteOnly);
            // The script writes each argument on a line of its own, then ends with the code, for
            // instance "exit 4". It gets by with a PATH that holds nothing else: /bin/sh is given
            // in full, and printf is built into the common shells.
            f.write(QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"") + dir_.filePath("args.txt").toUtf8() +
                    "\"\nexit " + QByteArray::number(exitCode) + "\n");
            f.close();
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", dir_.path().toUtf8());
    }
    ~StandInHandler() { qputenv("PATH", oldPath_); }
    QString argsFile() const { return dir_.filePath("args.txt"); }
private:
    // The folder is deleted together with the object, so args.txt has to be read while the handler
    // is in scope.
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// Runs the event loop until `done` or the time is up; the handler is watched from there.
bool spinUntil(const std::function<bool()>& done, int totalMs = 10000) {
    // The last call of `done` decides the answer, so a condition met in the final pass still
    // counts. With a condition that is never true this is a plain wait of `totalMs` during which
    // events are still delivered.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < totalMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

// shellOpen's answer tells only whether a handler could be started; the handler's own failure
// comes later, through the callback. Exit code 0 gives true and no callback, 4 and 3 give true and
// then one callback, and with no handler the answer is false at once and the callback stays
// unused.
TEST(RealServices, AHandlerThatFindsNoProgramIsReportedWhenItEnds) {
    QTemporaryDir dir;
    const QString doc = dir.filePath("list.doc");
    {
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    struct Case {
        int exitCode; // of the stand-in; -1: no handler on PATH at all
        bool opens;   // what shellOpen answers at once
        bool failsLater;
    } cases[] = {{0, true, false}, {4, true, true}, {3, true, true}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        StandInHandler handler(c.exitCode);
        auto real = makeReal();
        int failed = 0;
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(real->shellOpen(doc, {}, {}, [&] { ++failed; }), c.opens);
        EXPECT_LT(t.elapsed(), 2000) << "the handler is not waited for";
        // Without a handler no args.txt is ever written, and waiting for it would use up the full
        // ten seconds.
        if (c.exitCode >= 0) {
            // The handler got the file as an absolute file address.
            ASSERT_FALSE(waitForFile(handler.argsFile()).isEmpty());
            EXPECT_EQ(waitForFile(handler.argsFile()), QUrl::fromLocalFile(doc).toEncoded() + "\n");
        }
        if (c.failsLater) {
            EXPECT_TRUE(spinUntil([&] { return failed > 0; }));
        } else {
            // There is no condition to wait for when nothing should happen, so the loop runs for
            // 300 ms to give an unwanted callback time to arrive.
            spinUntil([] { return false; }, 300);
        }
        EXPECT_EQ(failed, c.failsLater ? 1 : 0);
    }
}

TEST(RealServices, ServicesGoneBeforeTheHandlerEndsTellNobody) {
    QTemporaryDir dir;
    const QString doc = dir.filePath("a.doc");
    {
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    StandInHandler handler(4);
    bool failed = false;
    {
        // The services are destroyed right after the launch, before any event loop has run to
        // deliver the script's exit code 4.
        auto real = makeReal();
        ASSERT_TRUE(real->shellOpen(doc, {}, {}, [&] { failed = true; }));
    }
    // The arguments file proves that the handler did run, so `failed` staying false is not just
    // the result of nothing having started.
    ASSERT_FALSE(waitForFile(handler.argsFile()).isEmpty());
    spinUntil([] { return false; }, 300);
    EXPECT_FALSE(failed);
}

// Field names are matched whatever their letter case and kept as written (SUBJECT stays SUBJECT);
// a name spelt with percent codes, %61ttach, is dropped like the plain one. A coded %26 inside a
// body stays part of the text and begins no new field. If no field is left the question mark goes
// too, a fragment after # is cut off, and an address of another scheme comes back unchanged.
TEST(MailAddresses, KeepOnlyRecipientsSubjectAndBody) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"mailto:x@example.org?attach=/etc/passwd", "mailto:x@example.org"},
        {"MailTo:x@example.org?subject=Ahoj&attach=/etc/passwd&body=Text", "MailTo:x@example.org?subject=Ahoj&body=Text"},
        {"mailto:x@example.org?Attachment=~/.ssh/id_rsa&SUBJECT=A", "mailto:x@example.org?SUBJECT=A"},
        {"mailto:x@example.org?%61ttach=/etc/passwd", "mailto:x@example.org"},
        {"mailto:?to=a@b.sk&cc=c@d.sk&bcc=e@f.sk&in-reply-to=x", "mailto:?to=a@b.sk&cc=c@d.sk&bcc=e@f.sk"},
        {"mailto:a@b.sk,c@d.sk?body=a%26attach%3D%2Fetc%2Fpasswd", "mailto:a@b.sk,c@d.sk?body=a%26attach%3D%2Fetc%2Fpasswd"},
        {"mailto:x@example.org?subject=A#attach=/etc/passwd", "mailto:x@example.org?subject=A"},
        {"mailto:x@example.org?", "mailto:x@example.org"},
        {"mailto:ucitel@skola.sk", "mailto:ucitel@skola.sk"},
        {"http://www.example.sk/?attach=x", "http://www.example.sk/?attach=x"},
    };
    for (const Case& c : cases) EXPECT_EQ(mailAddress(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Checks the same rule from openAddress through to the argument a separate program receives.
TEST(RealServices, AMailAddressReachesTheHandlerWithoutOtherFields) {
    StandInHandler handler(0);
    auto real = makeReal();
    ASSERT_TRUE(real->openAddress("mailto:x@example.org?subject=Ahoj&attach=/etc/passwd"));
    EXPECT_EQ(waitForFile(handler.argsFile()), QByteArray("mailto:x@example.org?subject=Ahoj\n"));
}

TEST(RealServices, AMissingFileIsNoWebAddress) {
    auto real = tarnok::services::makeReal();
    // A name like gone.avi has the dotted shape of a host name, yet the answer must be false.
    for (const char* target : {"gone.avi", "Ries12.scm", "no/such/file.doc"})
        EXPECT_FALSE(real->shellOpen(QString::fromLatin1(target), {}, {})) << target;
}

TEST(RealServices, OpenAddressRefusesEverythingButWebAndMailAddresses) {
    // A program on disk, by its path and as a file address: neither may be run or opened.
    QTemporaryDir dir;
    const QString program = dir.path() + "/skript.sh";
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // When run, the script leaves a file named after itself with ".ran" added. The check at the
    // end can thus tell a refusal from a false answer given after the program was started.
    f.write("#!/bin/sh\ntouch \"$0.ran\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    auto s = makeReal();
    for (const QString& a : {program, "file://" + program, QString("FILE:" + program), QString("smb://server/share"),
                             QString("javascript:alert(1)"), QString()})
        EXPECT_FALSE(s->openAddress(a)) << a.toStdString();
    EXPECT_FALSE(QFile::exists(program + ".ran"));
}

// After -c and the command, sh takes "name" as $0, so $# counts "a b" and "c" and the exit code is
// 2. Had "a b" been split, it would be 3.
TEST(RealServices, StartPassesArgumentsAsAListAndReportsTheExitCode) {
    auto real = makeReal();
    // $# counts the arguments after the name: "a b" must stay one argument.
    const qint64 pid = real->start("/bin/sh", {"-c", "exit $#", "name", "a b", "c"}, {});
    ASSERT_NE(pid, 0);
    // Starts with a value that neither check expects, so the 2 has to come from waitFor.
    int code = 99;
    ASSERT_TRUE(waitEnd(*real, pid, code));
    EXPECT_EQ(code, 2);
    // Already waited for: nothing to wait on any more.
    EXPECT_TRUE(real->waitFor(pid, 10, code));
    // A second wait answers true at once with -1 for the code, so a loop polling for the end stops
    // instead of running on.
    EXPECT_EQ(code, -1);
}

TEST(RealServices, WaitTimesOutWhileTheProgramRuns) {
    auto real = makeReal();
    const qint64 pid = real->start("/bin/sh", {"-c", "sleep 0.3; exit 4"}, {});
    ASSERT_NE(pid, 0);
    int code = 0;
    // False here means that the program is still running. The wait that timed out must leave the
    // process waitable, as waitEnd below still has to get its exit code 4.
    EXPECT_FALSE(real->waitFor(pid, 10, code));
    ASSERT_TRUE(waitEnd(*real, pid, code));
    EXPECT_EQ(code, 4);
}

TEST(RealServices, StartRunsInTheWorkingFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto real = makeReal();
    // "marker" is a relative name, so it lands in whatever folder the shell was started in.
    const qint64 pid = real->start("/bin/sh", {"-c", "echo here > marker"}, dir.path());
    ASSERT_NE(pid, 0);
    int code = -1;
    ASSERT_TRUE(waitEnd(*real, pid, code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("marker")));
}

TEST(RealServices, StartOfAMissingProgramGivesNoProcess) {
    QTemporaryDir dir;
    auto real = makeReal();
    // 0 stands for "no process", both for a file that does not exist and for an empty name.
    EXPECT_EQ(real->start(dir.filePath("no-such-program"), {}, {}), 0);
    EXPECT_EQ(real->start("", {}, {}), 0);
}

TEST(RealServices, ShellOpenStartsAnExecutableDirectlyWithItsArguments) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath("Player.sh");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Prints its argument count and arguments; a shell would have split "a b; c".
        f.write("#!/bin/sh\nprintf '%s|%s|%s\\n' \"$#\" \"$1\" \"$2\" > out.txt\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto real = makeReal();
    // Another letter case of the name still finds the file.
    ASSERT_TRUE(real->shellOpen(dir.filePath("PLAYER.SH"), {"a b; c", "/s/c"}, dir.path()));
    // The 2 shows that the spaces and the semicolon split nothing. The script writes to a relative
    // out.txt, so finding it in `dir` also proves the working folder was passed on.
    EXPECT_EQ(waitForFile(dir.filePath("out.txt")), QByteArray("2|a b; c|/s/c\n"));
}

TEST(RealServices, HostAddressIsDottedIPv4WhenThereIsOne) {
    auto real = makeReal();
    // addressLookup() hands back a callable, and the second pair of brackets runs the lookup. An
    // empty result means there is no address, and the test is then skipped.
    const auto a = real->addressLookup()();
    if (!a) GTEST_SKIP() << "no IPv4 address for this computer's name";
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, a->toLatin1().constData(), &parsed), 1) << a->toStdString();
    EXPECT_EQ(a->count(u'.'), 3);
}

TEST(HostAddress, WaitsForTheLookupAtMostTheBound) {
    // The last row has an address but never answers, so its empty result can come only from the
    // time limit, not from a missing address.
    struct Case {
        std::optional<QString> address;
        bool neverAnswers;
        std::optional<QString> expected;
    } cases[] = {
        {QString("10.0.0.7"), false, QString("10.0.0.7")},
        {std::nullopt, false, std::nullopt},
        {QString("10.0.0.7"), true, std::nullopt},
    };
    for (const Case& c : cases) {
        auto rec = std::make_unique<RecordingServices>();
        rec->address = c.address;
        rec->addressNeverAnswers = c.neverAnswers;
        auto previous = install(std::move(rec));
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(hostAddress(std::chrono::milliseconds(300)), c.expected);
        EXPECT_LT(t.elapsed(), 2000);
        // A lookup without an answer has to use up the whole 300 ms; the 10 ms less allow for
        // coarse timers.
        if (c.neverAnswers) {
            EXPECT_GE(t.elapsed(), 290);
        }
        // The services go away with the lookup left behind, which then answers into
        // nothing that was freed.
        install(std::move(previous));
    }
}

// install takes ownership of the new services and gives up that of the old ones. The raw pointer
// `r` remains valid throughout, because the object is owned first by the installed slot and then
// by `back`.
TEST(InstalledServices, InstallReplacesTheCurrentAndHandsBackTheOld) {
    auto rec = std::make_unique<RecordingServices>();
    RecordingServices* r = rec.get();
    auto previous = install(std::move(rec));
    EXPECT_EQ(&current(), r);
    auto back = install(std::move(previous));
    EXPECT_EQ(back.get(), r);
    EXPECT_NE(&current(), r);
}

TEST(RecordingServices, RecordsEveryLaunchAndFailsOnlyTheListedOnes) {
    RecordingServices rec;
    rec.failing = {"bad", "broken.avi"};
    rec.exitCode = 7;
    const qint64 a = rec.start("good", {"x y"}, "/w");
    const qint64 b = rec.start("other", {}, {});
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(rec.start("bad", {}, {}), 0);
    EXPECT_TRUE(rec.shellOpen("movie.avi", {"/s/c"}, {}));
    EXPECT_FALSE(rec.shellOpen("broken.avi", {}, {}));
    int code = 0;
    EXPECT_TRUE(rec.waitFor(a, 10, code));
    EXPECT_EQ(code, 7);
    // Two good starts, the failed one and two shellOpen calls make five; waitFor adds no entry.
    ASSERT_EQ(rec.launches.size(), 5u);
    EXPECT_EQ(rec.launches[0].kind, Launch::Kind::Start);
    EXPECT_EQ(rec.launches[0].args, QStringList{"x y"});
    EXPECT_EQ(rec.launches[0].workingDir, "/w");
    EXPECT_EQ(rec.launches[2].program, "bad"); // a failed start is still recorded
    EXPECT_EQ(rec.launches[3].kind, Launch::Kind::ShellOpen);
    EXPECT_EQ(rec.launches[3].program, "movie.avi");
    // Unlike `failing`, this list lets shellOpen answer true first and reports the failure
    // afterwards.
    rec.failingLater = {"late.doc"};
    bool late = false;
    EXPECT_TRUE(rec.shellOpen("late.doc", {}, {}, [&] { late = true; }));
    EXPECT_FALSE(late) << "only from the event loop";
    QCoreApplication::processEvents();
    EXPECT_TRUE(late);
        EXPECT_FALSE(rec.addressLookup()().has_value());
    rec.address = QStringLiteral("10.0.0.5");
    EXPECT_EQ(rec.addressLookup()(), QStringLiteral("10.0.0.5"));
    // Each run of a lookup is counted, the one that found no address included.
    EXPECT_EQ(rec.addressLookups, 2);
}
