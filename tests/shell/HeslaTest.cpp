#include "shell/Hesla.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// The members are public because table entries in some tests call settings through a plain Hesla
// reference, which protected access would not allow.
class Hesla : public ::testing::Test {
public:
    void SetUp() override {
        novyStav();
        ASSERT_TRUE(tmp.isValid());
        stav().AdresarProgramu = tmp.path() + "/";
    }

    // Eleven lines the check does not read, then the teacher line and the optional
    // scrambling constants.
    void settings(const QString& line12, const QString& line13 = QString(), bool withLine13 = true) {
        QStringList lines;
        for (int i = 1; i <= 11; ++i) lines << QStringLiteral("line %1").arg(i);
        lines << line12;
        if (withLine13) lines << line13;
        tarnok::text::writeLines(stav().AdresarProgramu + "TARNOK.INI", lines);
    }
    static QString scrambled(const QString& password, bool toggle, quint8 a, quint8 b) {
        return "#" + PosunStriedavo(toggle, password, a, b);
    }
    static QString hash(const QString& password) { return HashujHeslo(password, SilaHashu::Minimalna); }

    QTemporaryDir tmp;
};

struct Entry {
    const char* typed;
    bool accepted;
};

// The typed texts against the password "Tajne9"; the same rules for either stored form.
const Entry kEntries[] = {
    {"Tajne9", true},
    {"  Tajne9   ", true},       // blanks around are cut
    {"\tTajne9\r\n", true},      // so are control characters
    {"tajne9", false},           // letter case counts
    {"TAJNE9", false},
    {"Tajne", false},            // a prefix
    {"Tajne99", false},          // a longer text that begins with it
    {"Taj ne9", false},
    {"", false},
    {"     ", false},
};

enum class Form { Hashed, Scrambled, ScrambledWrapping };

class TeacherForms : public Hesla, public ::testing::WithParamInterface<Form> {};

TEST_P(TeacherForms, EntryRules) {
    switch (GetParam()) {
    case Form::Hashed: settings(hash("Tajne9")); break;
    case Form::Scrambled: settings(scrambled("Tajne9", true, 3, 11), "1 3 11"); break;
    // Offsets that take every code past 255, and a toggle starting clear.
    case Form::ScrambledWrapping: settings(scrambled("Tajne9", false, 250, 200), " 0  250\t200 "); break;
    }
    // The file is written once, and every entry is then checked against it, so a refused attempt
    // must not affect the next one.
    for (const Entry& e : kEntries) EXPECT_EQ(OverHesloUcitela(e.typed), e.accepted) << '"' << e.typed << '"';
}

INSTANTIATE_TEST_SUITE_P(StoredForms, TeacherForms,
                         ::testing::Values(Form::Hashed, Form::Scrambled, Form::ScrambledWrapping));

TEST_F(Hesla, TeacherHashWithTheProgramsOwnStrengthIsAccepted) {
    settings(HashujHeslo("Uc1tel"));
    EXPECT_TRUE(OverHesloUcitela("Uc1tel"));
    EXPECT_FALSE(OverHesloUcitela("Uc1te"));
}

TEST_F(Hesla, TeacherPasswordIsReadAgainAtEveryCheck) {
    settings(hash("prvy"));
    EXPECT_TRUE(OverHesloUcitela("prvy"));
    // The file changes between two checks with no reload call, so a password kept in memory would
    // still let the old one in.
    settings(hash("druhy"));
    EXPECT_FALSE(OverHesloUcitela("prvy"));
    EXPECT_TRUE(OverHesloUcitela("druhy"));
    // Back to the older form, with its constants.
    settings(scrambled("treti", true, 9, 4), "1 9 4");
    EXPECT_TRUE(OverHesloUcitela("treti"));
    EXPECT_FALSE(OverHesloUcitela("druhy"));
}

TEST_F(Hesla, ScrambledLineIsRefusedWithoutUsableConstants) {
    const struct {
        const char* name;
        const char* line13;
        bool present;
    } cases[] = {
        {"no line 13", "", false}, {"empty", "", true},       {"two values", "1 3", true},
        {"four values", "1 3 11 0", true}, {"toggle 2", "2 3 11", true}, {"offset 256", "1 256 11", true},
        {"negative", "1 -3 11", true},  {"letters", "a b c", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings(scrambled("Tajne9", true, 3, 11), c.line13, c.present);
        EXPECT_FALSE(OverHesloUcitela("Tajne9"));
    }
    // Other constants than those the line was made with: another password altogether.
    settings(scrambled("Tajne9", true, 3, 11), "0 3 11");
    EXPECT_FALSE(OverHesloUcitela("Tajne9"));
}

TEST_F(Hesla, TeacherLineWithoutAPasswordAcceptsNothing) {
    const struct {
        const char* name;
        std::function<void(Hesla&)> write;
    } cases[] = {
        {"one character", [](Hesla& h) { h.settings("#", "1 3 11"); }},
        {"empty line", [](Hesla& h) { h.settings("", "1 3 11"); }},
        {"fewer than 12 lines",
         [](Hesla&) { tarnok::text::writeLines(stav().AdresarProgramu + "TARNOK.INI", {"a", "b", "c"}); }},
        {"hash marker but no hash", [](Hesla& h) { h.settings("$argon2id$broken", "1 3 11"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(*this);
        // The list includes the stored texts themselves, so a line that is no usable hash must not
        // be compared as plain text. The blank is cut to nothing and must not match the empty
        // password behind a lone #.
        for (const char* typed : {"x", "#", " ", "$argon2id$broken", "argon2id$broken"})
            EXPECT_FALSE(OverHesloUcitela(typed)) << typed;
    }
}

TEST_F(Hesla, MissingSettingsFileEndsTheCheckWithAFileError) {
    const QString path = stav().AdresarProgramu + "TARNOK.INI";
    try {
        // A missing file is not the same as a wrong password: the check throws instead of
        // returning false.
        OverHesloUcitela("anything");
        FAIL() << "no error";
    } catch (const tarnok::FileError& e) {
        EXPECT_EQ(e.message(), "Cannot open file " + path);
    }
}

TEST_F(Hesla, SettingsFileIsFoundInAnyLetterCase) {
    QStringList lines(11, "x");
    lines << hash("Tajne9");
    tarnok::text::writeLines(stav().AdresarProgramu + "Tarnok.ini", lines);
    EXPECT_TRUE(OverHesloUcitela("Tajne9"));
}

class Pupil : public Hesla {
protected:
    // HESLA.TXT with a hash line for each given day (others empty).
    void dayFile(const std::map<int, QString>& passwords, int lines = 16) {
        QStringList out;
        // Day d goes on line d, counted from 1. A day without a password still gets an empty line,
        // so the later ones keep their places.
        for (int d = 1; d <= lines; ++d) out << (passwords.count(d) ? hash(passwords.at(d)) : QString());
        tarnok::text::writeLines(stav().AdresarProgramu + "HESLA.TXT", out);
    }
};

TEST_F(Pupil, DayPasswordRules) {
    dayFile({{1, "jablko"}, {3, "Kolo"}, {16, "posledny"}});
    ASSERT_TRUE(NacitajHeslaDni());
    // Slot 0 is not a day, whatever it holds.
    stav().HeslaDni[0] = hash("Kolo");
    const struct {
        const char* typed;
        int day;
        bool accepted;
    } cases[] = {
        {"Kolo", 3, true},     {"  Kolo ", 3, true},  {"kolo", 3, false}, {"Kol", 3, false},
        {"Kolos", 3, false},   {"", 3, false},        {"   ", 3, false},  {"Kolo", 1, false},
        {"jablko", 1, true},   {"posledny", 16, true}, {"Kolo", 2, false}, {"", 2, false},
        {"Kolo", 0, false},    {"posledny", 17, false}, {"Kolo", -1, false}, {"Kolo", 1000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverHesloZiaka(c.typed, c.day), c.accepted) << '"' << c.typed << "\" day " << c.day;
}

TEST_F(Pupil, DayPasswordsAreNeverPlainText) {
    tarnok::text::writeLines(stav().AdresarProgramu + "HESLA.TXT", {"jablko", "hruska"});
    // Loading succeeds even though the lines are no hashes; it is the check that refuses them.
    ASSERT_TRUE(NacitajHeslaDni());
    EXPECT_FALSE(OverHesloZiaka("jablko", 1));
    EXPECT_FALSE(OverHesloZiaka("hruska", 2));
}

TEST_F(Pupil, LoaderLeavesMissingDaysEmpty) {
    // Old values in every slot show whether the loader clears what the file does not supply. With
    // five lines, days 6 to 16 have to end up empty.
    for (auto& h : stav().HeslaDni) h = "stale";
    dayFile({{2, "dva"}}, 5);
    ASSERT_TRUE(NacitajHeslaDni());
    EXPECT_TRUE(OverHesloZiaka("dva", 2));
    for (int d = 6; d <= 16; ++d) EXPECT_TRUE(stav().HeslaDni[static_cast<size_t>(d)].isEmpty()) << d;

    QFile::remove(stav().AdresarProgramu + "HESLA.TXT");
    // Without the file the loader returns false and still empties all slots, so passwords loaded
    // earlier stop working.
    EXPECT_FALSE(NacitajHeslaDni());
    for (const QString& h : stav().HeslaDni) EXPECT_TRUE(h.isEmpty());
    EXPECT_FALSE(OverHesloZiaka("dva", 2));
}

TEST(HashujHeslo, SaltedAndVerifiable) {
    const QString a = HashujHeslo("heslo", SilaHashu::Minimalna);
    const QString b = HashujHeslo("heslo", SilaHashu::Minimalna);
    EXPECT_TRUE(JeHashHesla(a));
    EXPECT_NE(a, b);               // a new salt each time
    EXPECT_FALSE(a.contains("heslo"));
}

} // namespace
