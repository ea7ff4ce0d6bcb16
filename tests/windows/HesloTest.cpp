/*
 * Runs the teacher's and the pupil's password gates against a temporary course folder and checks
 * what they leave in the shared state. A test writes the stored passwords first, then queues with
 * onModal what the user does in the window, then calls the gate, which blocks until that window
 * closes. The result is read from three places: the gate's return value, the flags in stav(), and
 * the boxes recorded by the ShellRun. Those flags and boxes live on between gates within one test,
 * so loops clear the unlock flags or compare counts before and after.
 */
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "shell/Brana.h"
#include "shell/Hesla.h"
#include "shell/Retazce.h"
#include "tests/shell/ShellHarness.h"
#include "windows/HesloZ.h"
#include "windows/heslo.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>

using namespace tarnok;
using test::ShellRun;

namespace {

// The refusal text used when no caption file is written. pocetOdmietnuti matches it exactly, so a
// test with its own caption file has to compare box texts itself.
const QString kNespravne = QStringLiteral("Nesprávne heslo");

// A fresh object, and with it a fresh ShellRun, is built for each test, so files and boxes of one
// test do not reach the next.
class Heslo : public ::testing::Test {
protected:
    // The gates take no path, so the state has to name the course folder before a gate or a loader
    // runs.
    void SetUp() override { stav().AdresarProgramu = run.course.root(); }

    // The settings file: eleven lines the check skips, the teacher line, its constants.
    void nastavenia(const QString& riadok12, const QString& riadok13 = QString()) {
        QStringList lines;
        for (int i = 1; i <= 11; ++i) lines << QStringLiteral("nastavenie %1").arg(i);
        lines << riadok12 << riadok13;
        text::writeLines(run.course.path("TARNOK.INI"), lines);
    }
    static QString hash(const QString& heslo) { return HashujHeslo(heslo, SilaHashu::Minimalna); }
    static QString posunute(const QString& heslo) {
        bool prepinac = true;
        return "#" + PosunStriedavo(prepinac, heslo, 3, 11);
    }
    // The day passwords file, loaded as start-up loads it.
    void dni(const std::map<int, QString>& hesla) {
        QStringList out;
        for (int d = 1; d <= 16; ++d) out << (hesla.count(d) ? hash(hesla.at(d)) : QString());
        text::writeLines(run.course.path("HESLA.TXT"), out);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with
        // whatever was loaded before.
        ASSERT_TRUE(NacitajHeslaDni());
    }

    // Types into the entry and presses OK, as the user does.
    static void zadaj(ui::Form& f, const QString& text) {
        // Sets the text in one step instead of by key events. The press is handled before Click
        // returns, so callers can check the window on the next line.
        f.need<ui::Edit>("MaskEdit1")->setText(text);
        f.need<ui::Button>("Button1")->Click();
    }
    static void zrus(ui::Form& f) { f.need<ui::Button>("Button2")->Click(); }
    // Counts over all boxes since the test began, not since the last press; tests with several
    // rows subtract an earlier count or expect a running total.
    int pocetOdmietnuti() const { return int(run.boxTexts().count(kNespravne)); }

    ShellRun run;
};

// Both windows by the same rules; the pupil's open day is day 3.
enum class Okno { Ucitel, Ziak };

// Each TEST_P runs once per window. The same password is stored for the teacher and for day 3, so
// one table of expectations fits both gates.
class ObeOkna : public Heslo, public ::testing::WithParamInterface<Okno> {
protected:
    void SetUp() override {
        // The base part comes first: loading the day passwords needs the program folder already
        // set in the state.
        Heslo::SetUp();
        nastavenia(hash("Tajne9"));
        dni({{3, "Tajne9"}});
        stav().CisloDna = 3;
    }
    // The false asks for the teacher's password whether or not protection is on, so the window
    // appears with no need to set ChranitHeslom.
    bool brana() const { return GetParam() == Okno::Ucitel ? BranaUcitela(false) : BranaZiaka(); }
    const char* trieda() const { return GetParam() == Okno::Ucitel ? "TOknoHeslo" : "TOknoHesloZ"; }
};

// Blanks around the password are dropped, while case and length must match exactly. The padded row
// is ten characters long, but its first eight, two blanks and "Tajne9", already hold the whole
// password, so the eight-character limit does not disturb it.
TEST_P(ObeOkna, EntryRules) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {
        {"Tajne9", true},  {"  Tajne9  ", true}, {"Tajne", false}, {"Tajne99", false},
        {"tajne9", false}, {"TAJNE9", false},    {"   ", false},   {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool ucitel = GetParam() == Okno::Ucitel;
        // An accepted row leaves its unlock set, and the gate would then grant without a window.
        // Row 2 follows an accepted row, so without this its callback would never run.
        stav().UcitelPrihlaseny = stav().ZiakPovoleny = false;
        const int odmietnute = pocetOdmietnuti();
        // Queued before the gate is called, because the gate does not return until the window is
        // closed.
        run.onModal([&](ui::Form& f) {
            EXPECT_EQ(f.className(), trieda());
            zadaj(f, c.typed);
            // Access is already granted, and the window hidden, when the press returns. After a
            // refusal the window stays open and has to be cancelled, or the gate would never
            // return.
            EXPECT_EQ(f.Visible(), !c.accepted);
            EXPECT_EQ(stav().PristupPovoleny, c.accepted);
            if (f.Visible()) zrus(f);
        });
        EXPECT_EQ(brana(), c.accepted);
        EXPECT_EQ(stav().PristupPovoleny, c.accepted);
        // Each window sets only its own unlock.
        EXPECT_EQ(stav().UcitelPrihlaseny, ucitel && c.accepted);
        EXPECT_EQ(stav().ZiakPovoleny, !ucitel && c.accepted);
        // Blank and empty entries count as refusals too: they get the same box as a wrong
        // password.
        EXPECT_EQ(pocetOdmietnuti() - odmietnute, c.accepted ? 0 : 1);
    }
}

// Five wrong entries, then the right one in the same window: there is no limit of tries that
// closes it or locks the entry.
TEST_P(ObeOkna, RefusalEmptiesTheEntryAndAllowsAnyNumberOfTries) {
    run.onModal([&](ui::Form& f) {
        auto* vstup = f.need<ui::Edit>("MaskEdit1");
        auto* ok = f.need<ui::Button>("Button1");
        EXPECT_TRUE(vstup->Focused()) << "the entry has the focus when the window opens";
        for (const char* zle : {"zle", "Tajne", "x", "Tajne 9", "tajne9"}) {
            // Moves the focus away before each try, so that finding it in the entry afterwards
            // proves that the refusal put it back. "Tajne 9" in the list shows that an inner blank
            // is not dropped.
            ok->SetFocus();
            zadaj(f, zle);
            EXPECT_TRUE(f.Visible()) << zle;
            EXPECT_TRUE(vstup->Text().isEmpty()) << zle;
            EXPECT_TRUE(vstup->Focused()) << zle;
            EXPECT_FALSE(stav().PristupPovoleny);
        }
        zadaj(f, "Tajne9");
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_TRUE(brana());
    // Five refusals give five boxes; the sixth press, which is accepted, adds none.
    ASSERT_EQ(run.boxes().shown.size(), 5u);
    for (const auto& b : run.boxes().shown) {
        EXPECT_EQ(b.kind, ui::BoxKind::Warning);
        EXPECT_EQ(b.buttons, ui::Buttons::Ok);
        EXPECT_EQ(b.text, kNespravne);
    }
}

// The '0' flag, which silences boxes of the tree window such as NOT FOUND, has no such effect
// here: the texts are used and the refusal box still appears. The blanks around the window caption
// are trimmed.
TEST_P(ObeOkna, CaptionsAndMessageFromTheCaptionFileEvenWhenSilenced) {
    run.course.file("CONFIG.TXT", {test::Course::entry("INPUT PASSWORD", " Heslo, prosím ", u'0'),
                                   test::Course::entry("WIND PASSWORD OK", "Potvrď", u'0'),
                                   test::Course::entry("WIND PASSWORD CANCEL", "Späť", u'0'),
                                   test::Course::entry("INCORRECT PASSWORD", "Zlé heslo!", u'0')});
    run.onModal([&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Heslo, prosím");
        EXPECT_EQ(f.need<ui::Button>("Button1")->Caption(), "Potvrď");
        EXPECT_EQ(f.need<ui::Button>("Button2")->Caption(), "Späť");
        zadaj(f, "zle");
        zrus(f);
    });
    EXPECT_FALSE(brana());
    EXPECT_EQ(run.boxTexts(), QStringList{"Zlé heslo!"});
}

TEST_P(ObeOkna, DefaultCaptionsAndMaskedEightCharacterEntry) {
    // Replaces what SetUp stored with a password of exactly eight characters, the longest that can
    // be typed.
    nastavenia(hash("Osem8ABC"));
    dni({{3, "Osem8ABC"}});
    run.onModal([&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Zadaj heslo");
        EXPECT_EQ(f.need<ui::Button>("Button1")->Caption(), "OK");
        EXPECT_EQ(f.need<ui::Button>("Button2")->Caption(), "Zruš");
        auto* vstup = f.need<ui::Edit>("MaskEdit1");
        QLineEdit* le = vstup->edit();
        EXPECT_EQ(le->echoMode(), QLineEdit::Password);
        // Typed key by key: the ninth character does not go in.
        for (QChar ch : QStringLiteral("Osem8ABCD")) {
            // The line edit inserts the text carried by the event, so the key code can stay 0.
            // After eight events the entry is full, and the "D" of the ninth is dropped.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(le, &key);
        }
        EXPECT_EQ(vstup->Text(), "Osem8ABC");
        // Enter in the entry presses the default button.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(le, &enter);
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_TRUE(brana());
    EXPECT_TRUE(run.boxTexts().isEmpty());
}

// Leaving in any way other than an accepted press must refuse, even with the right password
// standing in the entry.
TEST_P(ObeOkna, CancelAndTheCloseBoxLeaveAccessRefused) {
    const struct {
        const char* name;
        std::function<void(ui::Form&)> odchod;
    } cases[] = {
        {"cancel button", [](ui::Form& f) { zrus(f); }},
        {"cancel after a refusal", [](ui::Form& f) { zadaj(f, "zle"); zrus(f); }},
        {"close box", [](ui::Form& f) { f.userClose(); }},
        {"typed but never pressed", [](ui::Form& f) {
             f.need<ui::Edit>("MaskEdit1")->setText("Tajne9");
             f.userClose();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from true shows that the gate itself takes access away; starting from false, a
        // gate that never wrote the flag would pass.
        stav().PristupPovoleny = true; // left over from an earlier gate
        run.onModal([&](ui::Form& f) {
            c.odchod(f);
            EXPECT_FALSE(f.Visible());
        });
        EXPECT_FALSE(brana());
        EXPECT_FALSE(stav().PristupPovoleny);
        EXPECT_FALSE(stav().UcitelPrihlaseny);
        EXPECT_FALSE(stav().ZiakPovoleny);
    }
}

// Enter presses the focused button, as Space does; with the focus back in the entry it
// presses OK, which stays the default button.
TEST_P(ObeOkna, EnterPressesTheFocusedButtonAndOkStaysTheDefault) {
    const auto enter = [](QWidget* w) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &key);
    };
    const struct {
        const char* name;
        const char* focused; // the control Enter goes to
        bool accepted;
    } cases[] = {
        {"cancel focused", "Button2", false},
        {"OK focused", "Button1", true},
        {"the entry after the focus was on cancel", "MaskEdit1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stav().UcitelPrihlaseny = stav().ZiakPovoleny = false;
        run.onModal([&](ui::Form& f) {
            f.need<ui::Edit>("MaskEdit1")->setText("Tajne9");
            // The focus goes to the cancel button first in each row. In the third row it then
            // returns to the entry, and Enter must press OK again, not the button that had the
            // focus before.
            f.need<ui::Button>("Button2")->SetFocus();
            ui::Control* k = f.need<ui::Control>(c.focused);
            k->SetFocus();
            enter(k->widget());
            EXPECT_FALSE(f.Visible());
        });
        EXPECT_EQ(brana(), c.accepted);
        EXPECT_EQ(stav().PristupPovoleny, c.accepted);
    }
    // The cancel row held the right password too, yet Enter there only closed the window: no
    // check, no box.
    EXPECT_TRUE(run.boxTexts().isEmpty());
}

// The names end up in the test ids, as in Windows/ObeOkna.EntryRules/Teacher, and must be unique
// and free of blanks.
INSTANTIATE_TEST_SUITE_P(Windows, ObeOkna, ::testing::Values(Okno::Ucitel, Okno::Ziak),
                         [](const auto& i) { return i.param == Okno::Ucitel ? "Teacher" : "Pupil"; });

// Shows the windows directly, without a gate, so their modal results can be read. The pupil window
// needs no stored password here, as it is only cancelled.
TEST_F(Heslo, WindowsEndWithTheirModalResults) {
    nastavenia(hash("Tajne9"));
    {
        auto okno = TOknoHeslo::vytvor();
        run.onModal([&](ui::Form& f) { zadaj(f, "Tajne9"); });
        EXPECT_EQ(okno->ShowModal(), ui::mrOk);
    }
    {
        auto okno = TOknoHesloZ::vytvor();
        EXPECT_EQ(okno->Label1->Caption(), "Od vyučujúceho si vypýtaj heslo!");
        run.onModal([&](ui::Form& f) { zrus(f); });
        EXPECT_EQ(okno->ShowModal(), ui::mrCancel);
    }
}

TEST_F(Heslo, BothStoredFormsOfTheTeacherLineAreAccepted) {
    const struct {
        const char* name;
        QString riadok12, riadok13;
    } cases[] = {
        {"hashed", hash("Uc1tel"), {}},
        {"older scrambled", posunute("Uc1tel"), "1 3 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stav().UcitelPrihlaseny = false;
        nastavenia(c.riadok12, c.riadok13);
        run.onModal([&](ui::Form& f) {
            // Two refusals and one acceptance in a single window. The last entry, a blank, the
            // password and a tab, is trimmed to "Uc1tel".
            zadaj(f, "Uc1te");
            zadaj(f, "uc1tel");
            zadaj(f, " Uc1tel\t");
        });
        EXPECT_TRUE(BranaUcitela(false));
        EXPECT_TRUE(stav().UcitelPrihlaseny);
        // Boxes add up over the rows: the index taken from the address gives 2 after the first row
        // and 4 after the second. It works only because c is a reference into the array.
        EXPECT_EQ(pocetOdmietnuti(), 2 * (&c - cases + 1));
    }
}

// The settings file is replaced while the window is open. The old password is then refused and the
// new one accepted, so nothing read at opening or at an earlier press may be kept.
TEST_F(Heslo, ChangedSettingsFileCountsAtTheNextPress) {
    nastavenia(hash("prvy"));
    run.onModal([&](ui::Form& f) {
        zadaj(f, "druhy");
        ASSERT_TRUE(f.Visible());
        nastavenia(hash("druhy"));
        zadaj(f, "prvy");
        ASSERT_TRUE(f.Visible());
        zadaj(f, "druhy");
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_TRUE(BranaUcitela(false));
    EXPECT_EQ(pocetOdmietnuti(), 2);
}

// A file that cannot be opened and a file that is too short end differently: the first gives an
// error box naming the path, the second an ordinary refusal. In both cases the window stays open.
TEST_F(Heslo, UnreadableSettingsFileEndsThePressWithTheErrorBox) {
    // No settings file at all.
    run.onModal([&](ui::Form& f) {
        zadaj(f, "Tajne9");
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(stav().PristupPovoleny);
        // Once the file is there, the next press reads it.
        nastavenia(hash("Tajne9"));
        zadaj(f, "Tajne9");
        EXPECT_FALSE(f.Visible());
    });
    stav().PristupPovoleny = true;
    EXPECT_TRUE(BranaUcitela(false));
    ASSERT_EQ(run.boxes().shown.size(), 1u);
    EXPECT_EQ(run.boxes().shown[0].kind, ui::BoxKind::Error);
    EXPECT_EQ(run.boxTexts()[0], "Cannot open file " + run.course.path("TARNOK.INI") + ".");

    // A file of fewer than 12 lines holds no password.
    stav().UcitelPrihlaseny = false;
    text::writeLines(run.course.path("TARNOK.INI"), {"a", "b"});
    run.onModal([&](ui::Form& f) {
        zadaj(f, "Tajne9");
        zrus(f);
    });
    EXPECT_FALSE(BranaUcitela(false));
    // Only refusals are counted, so the error box from the first part does not add to this number.
    EXPECT_EQ(pocetOdmietnuti(), 1);
}

TEST_F(Heslo, PupilDayOutsideOneToSixteenAcceptsNothing) {
    std::map<int, QString> vsetky;
    for (int d = 1; d <= 16; ++d) vsetky[d] = "Kolo";
    dni(vsetky);
    // Puts a valid hash in slot 0 after loading. Day 0 must then be refused because of its number,
    // not because its slot happens to be empty.
    stav().HeslaDni[0] = hash("Kolo");
    const struct {
        int day;
        bool accepted;
    } cases[] = {{0, false}, {1, true}, {16, true}, {17, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        stav().ZiakPovoleny = false;
        stav().CisloDna = c.day;
        run.onModal([&](ui::Form& f) {
            zadaj(f, "Kolo");
            if (f.Visible()) zrus(f);
        });
        EXPECT_EQ(BranaZiaka(), c.accepted);
    }
    // Days 0, 17 and -1 each show the usual refusal box; the two ends of the range, 1 and 16, are
    // accepted.
    EXPECT_EQ(pocetOdmietnuti(), 3);
}

TEST_F(Heslo, PupilPasswordBelongsToTheOpenDay) {
    dni({{2, "dva"}, {5, "pat"}});
    const struct {
        int day;
        const char* typed;
        // Day 4 has an empty line in the file. An empty entry does not match it: a day with no
        // stored password cannot be opened by typing nothing.
        bool accepted;
    } cases[] = {{2, "dva", true}, {2, "pat", false}, {5, "pat", true}, {4, "", false}, {4, "dva", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        stav().ZiakPovoleny = false;
        stav().CisloDna = c.day;
        run.onModal([&](ui::Form& f) {
            zadaj(f, c.typed);
            if (f.Visible()) zrus(f);
        });
        EXPECT_EQ(BranaZiaka(), c.accepted) << c.day;
    }
}

// Follows one sequence of gates and counts the windows: the teacher's once, the pupil's after a
// cancel and after the right password, and once more when the pupil unlock is cleared, four in
// all.
TEST_F(Heslo, GatesAskOnlyUntilUnlocked) {
    nastavenia(hash("Tajne9"));
    dni({{1, "jablko"}});
    stav().CisloDna = 1;
    stav().ChranitHeslom = true;

    run.onModal([&](ui::Form& f) { zadaj(f, "Tajne9"); });
    EXPECT_TRUE(BranaUcitela(false));
    ASSERT_EQ(run.modalsShown(), 1);

    // The teacher stays logged in: no teacher gate asks again, whatever the last outcome.
    for (bool lenPriOchrane : {false, true}) {
        // The outcome of the last gate and the lasting unlock are separate flags. Clearing the
        // first must not bring the window back, and the gate has to set it again.
        stav().PristupPovoleny = false;
        EXPECT_TRUE(BranaUcitela(lenPriOchrane));
        EXPECT_TRUE(stav().PristupPovoleny);
    }
    EXPECT_EQ(run.modalsShown(), 1);

    // The pupil gate still asks, and after a refused gate the teacher one still grants.
    run.onModal([&](ui::Form& f) { zrus(f); });
    // The teacher's login does not open the pupil gate, and the pupil's refusal does not end the
    // teacher's login.
    EXPECT_FALSE(BranaZiaka());
    EXPECT_TRUE(BranaUcitela(false));
    run.onModal([&](ui::Form& f) { zadaj(f, "jablko"); });
    EXPECT_TRUE(BranaZiaka());
    stav().PristupPovoleny = false;
    EXPECT_TRUE(BranaZiaka());
    EXPECT_TRUE(stav().PristupPovoleny);
    EXPECT_EQ(run.modalsShown(), 3);

    // Opening a day clears the pupil unlock: the next ask shows the window again.
    stav().ZiakPovoleny = false;
    run.onModal([&](ui::Form& f) { zrus(f); });
    EXPECT_FALSE(BranaZiaka());
    EXPECT_EQ(run.modalsShown(), 4);
}

TEST_F(Heslo, ProtectedActionsNeedTheTeacherOnlyWhileProtectionIsOn) {
    nastavenia(hash("Tajne9"));
    const struct {
        bool lenPriOchrane, chranitHeslom, asks;
    } cases[] = {
        {true, false, false},
        {true, true, true},
        {false, false, true},
        {false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lenPriOchrane << c.chranitHeslom);
        stav().ChranitHeslom = c.chranitHeslom;
        // A window, when shown, is cancelled; without one access is granted at once.
        stav().PristupPovoleny = c.asks;
        // Windows are counted over the whole test, so each row compares with the number before it.
        const int predtym = run.modalsShown();
        if (c.asks) run.onModal([&](ui::Form& f) { zrus(f); });
        EXPECT_EQ(BranaUcitela(c.lenPriOchrane), !c.asks);
        EXPECT_EQ(stav().PristupPovoleny, !c.asks);
        EXPECT_EQ(run.modalsShown() - predtym, c.asks ? 1 : 0);
        EXPECT_FALSE(stav().UcitelPrihlaseny) << "granting without a window logs nobody in";
    }
}

} // namespace
