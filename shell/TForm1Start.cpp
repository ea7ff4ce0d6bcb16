// Start-up configuration of the run, and its end.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "platform/services/Services.h"
#include "platform/text/Errors.h"
#include "platform/text/Str.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Hesla.h"
#include "shell/Stav.h"
#include "shell/Texty.h"

#include <QDir>

using namespace tarnok;
namespace fs = tarnok::files;

namespace {

// The last fallback of the working folder, per user on this platform.
QString zalozny() { return fs::withSep(QDir::homePath()) + QStringLiteral(".tarnok/"); }

int farba(const QString& text) { return text::strToInt(text); }

// Whether the message of `key` shows (it is not silenced in the caption file).
bool ukazuje(const char* key) {
    // Called for its side effect: the lookup leaves the key's silenced state in ZobrazitSpravu,
    // and the text is dropped.
    NacitajText(key, QString());
    return stav().ZobrazitSpravu;
}

} // namespace

// A search instance has its own file name, so it does not overwrite the main program's snapshot in
// a shared working folder. The path is meaningful only once zvolPracovnyAdresar has run.
QString SuborSnimky() {
    return stav().PracovnyAdresar + (stav().rezimHladania() ? QStringLiteral("tempP.dfm") : QStringLiteral("temp.dfm"));
}

// Tries the configured path, then three environment variables in order, then a folder in the
// user's home. The result ends with a separator, because other code appends file names to it
// directly.
void TForm1::zvolPracovnyAdresar() {
    Stav& s = stav();
    QString a = NacitajText("PATH TEMP", QString());
    if (a.isEmpty()) {
        for (const char* var : {"USERPROFILE", "TEMP", "TMP"}) {
            const QString v = qEnvironmentVariable(var);
            // It must fit with its terminating zero into 1000 bytes.
            if (v.size() >= 1 && v.size() <= 999) {
                a = v + fs::kSep;
                break;
            }
        }
    }
    if (a.isEmpty()) a = zalozny();
    a.replace(u'\\', fs::kSep);
    a = fs::withSep(a);
    // If the chosen folder can neither be found nor created, the home fallback replaces it. That
    // second attempt is not checked here; FormCreate tests the final folder before it relies on
    // it.
    if (!fs::dirExists(a) && !fs::createDir(a)) {
        a = zalozny();
        fs::createDir(a);
    }
    s.PracovnyAdresar = a;
}

// The two messages can be silenced separately. Each key is looked up again just before its box,
// because ZobrazitSpravu holds the state of the last key only.
void TForm1::adresaPocitaca() {
    // With both messages silenced nothing would show: the name service is not asked at all.
    if (!ukazuje("IP NONE") && !ukazuje("IP")) return;
    // A slow or broken name server must not hold the start: no answer in time is no record.
    const std::optional<QString> ip = services::hostAddress(std::chrono::seconds(2));
    if (!ip) {
        const QString t = NacitajText("IP NONE", " Počítač nie je zapojený v sieti");
        if (stav().ZobrazitSpravu) ui::messageBox(ui::BoxKind::Warning, t);
    } else {
        const QString t = NacitajText("IP", " IP adresa počítača");
        if (stav().ZobrazitSpravu) ui::messageBox(ui::BoxKind::Information, t + u' ' + *ip);
    }
}

// Captions the first window; level windows get theirs from titulky in ZobrazOkno. The second
// argument of each lookup is the built-in Slovak text.
void TForm1::nastavTitulky() {
    Button1->setCaption(NacitajText("BUTTON NOTES", "Poznámky"));
    Label2->setCaption(NacitajText("HTTP", "Odkazy:"));
    Label4->setCaption(NacitajText("MY HTTP", "Vlastné odkazy:"));
    Label1->setCaption(NacitajText("NAME", instalacia::kNazov));
    Label6->setCaption(NacitajText("EDUCATION", instalacia::kPodnazov));
    for (Label* l : {Label1, Label6}) {
        auto f = l->font();
        f.FontColor = farba(NacitajText("COLOR TITLE", "0"));
        l->setFont(f);
    }
    Vlastn1->setCaption(NacitajText("MENU OWNSELF", "Vlastné"));
    Poznmky1->setCaption(NacitajText("MENU NOTES", "Poznámky"));
    Odkazy1->setCaption(NacitajText("MENU HTTP", "Odkazy"));
    Koprovanie1->setCaption(NacitajText("MENU COPY", "Kopírovanie"));
    Pomocnk1->setCaption(NacitajText("MENU HELP", "Pomocník"));
    Editciatextu1->setCaption(NacitajText("MENU EDIT", "Editácia"));
    Help1->setCaption(NacitajText("MENU HELPS", "Help"));
    Hadaj1->setCaption(NacitajText("MENU TREE", "Strom"));
    Editciatextu2->setCaption(NacitajText("MENU EDIT MEMO", "Editácia textu"));
    Memo1->setHint(NacitajText("MEMO INFO", "Vyznačte text a pravým tlačidlom myši sa dostanete do nastavenia formátu písma"));
    Ignorovazmeny1->setCaption(NacitajText("MENU IGNORE MEMO", "Ignorovať zmeny"));
    Editcialekci1->setCaption(NacitajText("MENU EDIT LESSON", "Editácia lekcie"));
    Oaplikci1->setCaption(NacitajText("MENU ABOUT", "O aplikácii"));
    Koniec1->setCaption(NacitajText("MENU END", "Koniec"));
    SpeedButton1->setCaption(NacitajText("BACK BUTTON CAPTION", "Späť"));
    Oprograme1->setCaption(NacitajText("MENU ABOUT PROGRAM", "O programe"));
    Ohlasyautorom1->setCaption(NacitajText("MENU ABOUT WRITE US", "Ohlasy autorom"));
    Reklama1->setCaption(NacitajText("MENU ABOUT COPYRIGHT", "Ochranné známky"));
    tlacidloKoncaATitulok();
}

// Shared by the first window and the level windows, so both follow the same search or normal
// wording. The button is widened to 200 for the longer search caption.
void TForm1::tlacidloKoncaATitulok() {
    if (stav().rezimHladania()) {
        SpeedButton2->setCaption(NacitajText("SEARCH END BUTTON CAPTION", "Koniec vyhľadávania"));
        SpeedButton2->setWidth(200);
        setCaption(NacitajText("SEARCH WINDOW CAPTION", "Vyhľadávacie okno"));
    } else {
        SpeedButton2->setCaption(NacitajText("END BUTTON CAPTION", "Koniec"));
        SpeedButton2->setWidth(75);
        setCaption(NacitajText("WINDOW CAPTION", instalacia::kNazov));
    }
}

// Leaves the player's folder without a closing separator: "C:\Lotus\" is stored as "C:/Lotus". A
// configured but empty path falls back to the program folder.
void TForm1::nastavPrehravac() {
    Stav& s = stav();
    // The default cuts off the last character, so it counts on AdresarProgramu ending in a
    // separator.
    QString a = NacitajText("PATH LOTUS", s.AdresarProgramu.left(s.AdresarProgramu.size() - 1));
    if (a.isEmpty()) a = s.AdresarProgramu;
    a.replace(u'\\', fs::kSep);
    if (a.endsWith(fs::kSep)) a.chop(1);
    s.AdresarPrehravaca = a;
}

// The order matters: the working folder comes before anything stored in it, the program folder
// before the player's path, and the whole layout before the snapshot. A standard exception on the
// way marks the start as failed and ends the program.
void TForm1::FormCreate(Event&) {
    Stav& s = stav();
    try {
        // The layout is kept at its design density: our controls are never pre-scaled
        //    to the screen's text size, so there is nothing to undo here.
        const ui::ScreenInfo& scr = ui::app().screen();
        // Scale and the title block and link lists that follow it.
        s.Mierka = scr.Width == 1024 ? 12 : 10;
        // Only a screen exactly 1024 wide gets 12; narrower and wider ones alike get 10, so tests
        // for 10 also cover large screens.
        const int m = s.Mierka;
        Label1->setTop(Label1->Top() + zaokruhli(100.0 / m));
        // Dividing by the scale gives the smaller scale the larger change: 150 at scale 10, 125 at
        // scale 12.
        Label1->setHeight(Label1->Height() + zaokruhli(1500.0 / m));
        Label6->setTop(Label6->Top() + zaokruhli(100.0 / m));
        const int posun = m == 10 ? -40 : 70;
        ComboBox1->setTop(ComboBox1->Top() + posun);
        ComboBox2->setTop(ComboBox2->Top() + posun);
        // Working folder.
        zvolPracovnyAdresar();
        // Command line.
        const QStringList& arg = s.Argumenty;
        // The arguments are the page file, the day number and then the title's words: "Obsah.txt 3
        // Voda a vzduch" adds " Voda a vzduch" to the title, with a leading blank. Without
        // arguments the file name is empty.
        s.ParameterSubor = arg.value(0);
        for (int i = 2; i < arg.size(); ++i) s.NadpisStrany += u' ' + arg[i];
        if (arg.size() >= 2) s.CisloDna = text::strToInt(arg[1]);
        s.AdresarProgramu = fs::currentDir();
        NacitajHeslaDni();
        Koprovanie1->setEnabled(false);
        s.UcitelPrihlaseny = false;
        // Geometry.
        if (m == 12) {
            s.OknoVlavo = 10;
            s.OknoHore = 10;
            s.OknoSirka = 1000;
            s.OknoVyska = 700;
        } else {
            s.OknoVlavo = 5;
            s.OknoHore = 5;
            // A 1280 by 800 screen gives a window 1270 wide and 760 high.
            s.OknoSirka = scr.Width - 10;
            s.OknoVyska = scr.Height - 40;
            Ako->setLeft(620);
            Ako->setTop(Ako->Top() - 5);
        }
        // Only the low byte is kept, so a configured 300 would act as 44.
        s.OrezVelky = text::strToInt(NacitajText("TRIM BUTTON LARGE TEXT", "25")) & 0xFF;
        s.OrezMaly = text::strToInt(NacitajText("TRIM BUTTON SMALL TEXT", "26")) & 0xFF;
        s.Uroven = 1;
        adresaPocitaca();
        s.ChranitHeslom = true;
        Label2->Hide();
        ComboBox1->Hide();
        nastavTitulky();
        setLeft(s.OknoVlavo);
        setTop(s.OknoHore);
        setHeight(s.OknoVyska);
        setWidth(s.OknoSirka);
        if (m == 10) {
            Image1->setTop(100);
            // Reads the window size set just above, so it has to follow setHeight and setWidth: a
            // 760 high window gives a 570 high picture.
            Image1->setHeight(Height() - 190);
            Image1->setWidth(Width() - 200);
        } else {
            Image1->setWidth(Image1->Width() - 84);
            Image1->setTop(20);
        }
        auto f = font();
        f.setSize(10);
        setFont(f);
        nastavPrehravac();
        setAutoScroll(true);
        // Without a working folder there is nothing to run on.
        if (!fs::dirExists(s.PracovnyAdresar)) {
            const QString t = NacitajText("TEMP", " Neexistuje pracovný adresár");
            if (s.ZobrazitSpravu) ui::messageBox(ui::BoxKind::Error, t);
            // Set before the program is ended, and the return skips the snapshot, which would have
            // no folder to go to.
            SpustenieZlyhalo = true;
            UkonciProgram();
            return;
        }
        // The snapshot every level window is made from; rewritten at every start, so it
        // is not forced to the disk.
        fs::deleteFile(SuborSnimky());
        // Saved while SpeedButton1 is not yet hidden, so hiding it on the first window, which has
        // no level to go back to, does not carry over to the level windows.
        saveToFile(SuborSnimky());
        SpeedButton1->Hide();
        // PripravOkno only ever raises this flag, so it is cleared first.
        PripravaZlyhala = false;
        if (s.rezimHladania()) {
            // A search instance opens directly on a page, so it enters itself as the level 1
            // window here; in a normal run domovskaStrana does that.
            s.OknoUrovne[1] = this;
            PripravOkno(PripravaZlyhala, s.ParameterSubor);
        }
    } catch (const std::exception& e) {
        // A half-configured run builds no page: the error box, then the end.
        SpustenieZlyhalo = true;
        // The program's own errors carry a QString message; for other exceptions the bytes of
        // what() are read in the local encoding.
        const auto* chyba = dynamic_cast<const Error*>(&e);
        ui::showError(chyba ? chyba->message() : QString::fromLocal8Bit(e.what()));
        UkonciProgram();
    }
}

// Walks down to level 1, marking and showing each lower window on the way: from level 3 it shows 2
// and then 1. The snapshot goes before termination is requested.
void UkonciProgram() {
    Stav& s = stav();
    while (s.Uroven > 1) {
        --s.Uroven;
        s.UrovenZobrazena[s.Uroven] = true;
        if (TForm1* o = s.OknoUrovne[s.Uroven]) o->Show();
    }
    // An early failure can come before the working folder is chosen; the snapshot's path would
    // then be a bare name in the current directory.
    if (!s.PracovnyAdresar.isEmpty()) fs::deleteFile(SuborSnimky());
    ui::app().terminate();
}

// A false from PonukniUlozenie cancels the exit. Only the key that fits the mode is looked up, so
// ZobrazitSpravu belongs to the question about to be asked; a silenced question counts as a yes.
void TForm1::SpeedButton2Click(Event&) {
    if (!PonukniUlozenie()) return;
    const QString t = stav().rezimHladania() ? NacitajText("BLOCKED TREE2", "Zavrieť vyhľadávacie okno ?")
                                             : NacitajText("END", "Chcete ukončiť program ?");
    if (!stav().ZobrazitSpravu || ui::confirm(t)) UkonciProgram();
}

// Uses the general question in a search instance too, and ends without asking when "END" is
// silenced.
void TForm1::Koniec1Click(Event&) {
    const QString t = NacitajText("END", "Chcete ukončiť program ?");
    if (!stav().ZobrazitSpravu || ui::confirm(t)) UkonciProgram();
}
