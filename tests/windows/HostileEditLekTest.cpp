// The lesson editor on a hostile or broken day folder: its companion or content file as a
// link, lines the edit box must give back unchanged, a page copied read-only from a CD.
#include "windows/EditLek.h"

#include "platform/text/TextFile.h"
#include "tests/shell/ShellHarness.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarnok;
using test::ShellRun;

namespace {

const QString kDen = QStringLiteral("01._Den");

// lstat looks at the entry itself, so a link gives false even when it points to a regular file,
// and so does a missing path.
bool isRegular(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Each test lays out files in the day folder, drives the editor through otvor and then checks what
// is on disk. outsideDir is a separate temporary folder, so a write that followed a link out of
// the course would show up there.
class HostileEditLek : public ::testing::Test {
protected:
    void SetUp() override {
        stav().AdresarProgramu = run.course.root();
        run.course.dir(kDen);
        outside = outsideDir.path() + "/";
    }
    QString den(const QString& name) const { return run.course.path(kDen + u'/' + name); }
    // Opens the editor on `name`; `krok` acts on it and must close it.
    void otvor(const QString& name, std::function<void(TOknoEditLek&)> krok) {
        // The handler has to be registered before EditujLekciu, because the editor opens inside
        // that call. The cast is unchecked: the modal form that reaches the handler must be the
        // lesson editor.
        run.onModal([krok](ui::Form& f) { krok(static_cast<TOknoEditLek&>(f)); });
        EditujLekciu(kDen, name);
    }
    ShellRun run;
    QTemporaryDir outsideDir;
    QString outside;
};

} // namespace

TEST_F(HostileEditLek, ACompanionThatIsALinkIsReplacedAndItsTargetLeftAlone) {
    test::writeCp1250(den("Obsah.txt"), {"[a]x.txt"});
    const QByteArray cudzie = "{\\rtf1 Alfa}";
    test::writeRaw(outside + "cudzie.rtf", cudzie);
    ASSERT_TRUE(QFile::link(outside + "cudzie.rtf", den("Obsah.rtf")));
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        EXPECT_EQ(f.Memo3->Lines(), QStringList{"Alfa"}) << "a link to a regular file is still read";
        f.Memo1->setLines({"[a]x.txt", "<Beta>"});
        f.Button1->Click();
        EXPECT_FALSE(f.Visible());
    });
    // Unchanged bytes here show that the save did not write through the link. The next check is
    // needed as well, since reading Obsah.rtf would follow a surviving link and could not tell the
    // two apart.
    EXPECT_EQ(test::readRaw(outside + "cudzie.rtf"), cudzie);
    EXPECT_TRUE(isRegular(den("Obsah.rtf")));
    EXPECT_TRUE(test::readRaw(den("Obsah.rtf")).contains("Beta"));
}

TEST_F(HostileEditLek, AContentFileThatIsADanglingLinkIsMadeAtItsOwnName) {
    // The target is never created, so the link exists while anything that follows it finds no
    // file.
    ASSERT_TRUE(QFile::link(outside + "novy.txt", den("Stranka.txt")));
    otvor("Stranka.txt", [&](TOknoEditLek& f) {
        EXPECT_FALSE(QFileInfo::exists(outside + "novy.txt")) << "opening creates nothing outside";
        EXPECT_FALSE(f.SuborExistoval);
        f.Memo1->setLines({"<Nová stránka>"});
        f.Button1->Click();
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_FALSE(QFileInfo::exists(outside + "novy.txt")) << "saving writes nothing outside";
    EXPECT_TRUE(isRegular(den("Stranka.txt")));
    EXPECT_EQ(text::readLines(den("Stranka.txt")), QStringList{"<Nová stránka>"});
}

TEST_F(HostileEditLek, SavingWithoutAChangeKeepsTheFileByteForByte) {
    // The bytes are compared raw because a list of lines would hide changed line ends. In the
    // first case CRLF ends two lines and the lone LF belongs to the first; splitting there and
    // joining with CRLF would add a byte. In the fourth, dropping the empty last line would lose
    // two.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a lone LF inside a button line", "[Tl\nx]a.txt\r\n<Text>\r\n"},
        {"a lone LF inside a block", "<Prvá\npol>\r\n[b]b.txt\r\n"},
        {"one empty line", "\r\n"},
        {"an empty last line", "[a]a.txt\r\n\r\n"},
        {"empty lines between", "\r\n\r\n[a]a.txt\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeRaw(den("Obsah.txt"), c.bytes);
        otvor("Obsah.txt", [&](TOknoEditLek& f) { f.Button1->Click(); });
        EXPECT_EQ(test::readRaw(den("Obsah.txt")), c.bytes);
    }
}

TEST_F(HostileEditLek, AReadOnlyPageIsSavedOnceAndThenAgain) {
    test::writeCp1250(den("Obsah.txt"), {"[a]a.txt"});
    // Permissions are removed only after the content is written, as the write needs them.
    ASSERT_TRUE(QFile::setPermissions(den("Obsah.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        f.Memo1->setLines({"[b]b.txt"});
        f.Button1->Click();
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_EQ(text::readLines(den("Obsah.txt")), QStringList{"[b]b.txt"});
    EXPECT_EQ(text::readLines(den("Obsah.bak")), QStringList{"[a]a.txt"});
    EXPECT_TRUE(QFile::permissions(den("Obsah.bak")) & QFile::WriteOwner) << "the backup can be replaced next time";

    // This round starts with an Obsah.bak already present, so the save must replace it: the backup
    // moves from [a]a.txt to [b]b.txt while the page becomes [c]c.txt.
    otvor("Obsah.txt", [&](TOknoEditLek& f) {
        f.Memo1->setLines({"[c]c.txt"});
        f.Button1->Click();
        EXPECT_FALSE(f.Visible()) << "the second save works too";
    });
    // Covers both saves, and a failure prints the texts of the boxes shown.
    EXPECT_TRUE(run.boxTexts().isEmpty()) << run.boxTexts().join(" | ").toStdString();
    EXPECT_EQ(text::readLines(den("Obsah.txt")), QStringList{"[c]c.txt"});
    EXPECT_EQ(text::readLines(den("Obsah.bak")), QStringList{"[b]b.txt"});
}
