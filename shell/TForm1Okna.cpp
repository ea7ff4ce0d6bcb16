// The stack of level windows: the level file, closing a level, the first page of a
// search instance.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Brana.h"
#include "shell/Obsah.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"
#include "shell/Texty.h"
#include "windows/EditLek.h"

#include <QScopeGuard>
#include <cmath>

using namespace tarnok;
namespace fs = tarnok::files;

// Keeps a stack of level windows, with the level number also stored as text in the working folder.
// A day button leads to PoStlaceni, which finds the day's folder and content file; ZobrazOkno then
// builds a window from the form snapshot, runs it modally and restores the window below. FormClose
// consults the stored number before it pops a level. The shared state carries the level, the
// window table and the folder and file names of each level between these steps, so Uroven and its
// entries must be set before ZobrazOkno runs.
QString SuborUrovni() {
    return stav().PracovnyAdresar + (stav().rezimHladania() ? QStringLiteral("Okna2") : QStringLiteral("Okna"));
}

void ZapisOkna() { text::writeTextUnsynced(SuborUrovni(), QString::number(stav().Uroven)); }

// Takes the first word of the file, at most 32 characters, and keeps the low byte of its value: "
// 3" gives 3 and "257" gives 1. An empty or blank file gives 0.
int CitajOkna() {
    const QString t = text::readText(SuborUrovni());
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\r' || t[i] == u'\n')) ++i;
    qsizetype j = i;
    while (j < t.size() && t[j].unicode() > 32 && j - i < 32) ++j;
    if (j == i) return 0;
    return text::strToInt(t.mid(i, j - i)) & 0xFF;
}

// A stored 1 means there is no level to pop: only the snapshot goes. Otherwise the window below
// inherits this window's position, so a moved window seems to stay in place when the user goes
// back.
void TForm1::FormClose(Event&) {
    Stav& s = stav();
    const int l = CitajOkna();
    if (l == 1) {
        fs::deleteFile(SuborSnimky());
        return;
    }
    // Keeps the index of the window below at 1 or higher.
    if (s.Uroven < 2) return;
    TForm1* tento = s.OknoUrovne[s.Uroven];
    if (TForm1* spodne = s.OknoUrovne[s.Uroven - 1]; spodne && tento) {
        spodne->setTop(tento->Top());
        spodne->setLeft(tento->Left());
    }
    // The level file first: when it cannot be written the close is refused and this
    // window must stay whole and on its level.
    --s.Uroven;
    try {
        ZapisOkna();
    } catch (...) {
        ++s.Uroven;
        throw;
    }
    // The pointer was taken before the decrement; the table entry at Uroven now names the window
    // below.
    if (tento) tento->Release();
}

// Splits the path into the file name and the one folder above it: "/kurz/01_Voda/Obsah.txt" gives
// "Obsah.txt" and "01_Voda". A missing file sets zlyhala and leaves the level alone. Success does
// not reset the flag, so the caller clears it first.
void TForm1::PripravOkno(bool& zlyhala, const QString& subor) {
    Stav& s = stav();
    if (!fs::fileExists(subor)) {
        const QString t = NacitajText(QStringLiteral("CONTENT ") + subor, QStringLiteral("Neexistuje ") + subor);
        if (s.ZobrazitSpravu) ui::messageBox(ui::BoxKind::Error, t);
        zlyhala = true;
        return;
    }
    setBorderIcons({QStringLiteral("SystemMenu")});
    s.Uroven = 1;
    QString p = subor;
    p.replace(u'\\', fs::kSep);
    const qsizetype posledny = p.lastIndexOf(fs::kSep);
    if (posledny < 0) {
        s.SuborUrovne[1] = p;
        s.AdresarUrovne[1].clear();
    } else {
        s.SuborUrovne[1] = p.mid(posledny + 1);
        // With the only separator at index 0 there is no earlier one to find. Searching from -1
        // would start at the end of the string and find the same separator again.
        const qsizetype predtym = posledny > 0 ? p.lastIndexOf(fs::kSep, posledny - 1) : -1;
        s.AdresarUrovne[1] = p.mid(predtym + 1, posledny - predtym - 1);
    }
    // Stores 1, the value on which FormClose removes the snapshot instead of popping a level.
    ZapisOkna();
    ui::app().showMain(*this);
}

namespace {

// The captions every new level window is given again.
void titulky(TForm1& w) {
    // The keys repeat those in nastavTitulky, which serves the first window, so a renamed key has
    // to change in both places.
    w.Button1->setCaption(NacitajText("BUTTON NOTES", "Poznámky"));
    w.Label2->setCaption(NacitajText("HTTP", "Odkazy:"));
    w.Label4->setCaption(NacitajText("MY HTTP", "Vlastné odkazy:"));
    w.Label1->setCaption(NacitajText("NAME", instalacia::kNazov));
    w.Label6->setCaption(NacitajText("EDUCATION", instalacia::kPodnazovStrany));
    for (Label* l : {w.Label1, w.Label6}) {
        auto f = l->font();
        f.FontColor = text::strToInt(NacitajText("COLOR TITLE", "0"));
        l->setFont(f);
    }
    w.Vlastn1->setCaption(NacitajText("MENU OWNSELF", "Vlastné"));
    w.Poznmky1->setCaption(NacitajText("MENU NOTES", "Poznámky"));
    w.Odkazy1->setCaption(NacitajText("MENU HTTP", "Odkazy"));
    w.Pomocnk1->setCaption(NacitajText("MENU HELP", "Pomocník"));
    w.Editciatextu1->setCaption(NacitajText("MENU EDIT", "Editácia"));
    w.Editciatextu2->setCaption(NacitajText("MENU EDIT MEMO", "Editácia textu"));
    w.Editcialekci1->setCaption(NacitajText("MENU EDIT LESSON", "Editácia lekcie"));
    w.Oaplikci1->setCaption(NacitajText("MENU ABOUT", "O aplikácii"));
    w.Koniec1->setCaption(NacitajText("MENU END", "Koniec"));
    w.SpeedButton1->setCaption(NacitajText("BACK BUTTON CAPTION", "Späť"));
}


} // namespace

// Moves and resizes by offsets from the values just loaded, so it may run only once per window; a
// second call would shift the memos again. At scale 12 the window is 1000 wide and the panel 240,
// which puts its left edge at 1000 - 240 - 24 = 736.
void TForm1::rozlozenieCviceni() {
    const Stav& s = stav();
    const int m = s.Mierka;
    Zadanie->setHeight(zaokruhli(3.7 * m));
    Zadanie->setWidth(m == 10 ? 22 * m : 20 * m);
    Zadanie->setLeft(s.OknoSirka - Zadanie->Width() - 2 * m);
    Zadanie->Show();
    Memo2->Show();
    Memo2->LoadFromFile(s.AdresarProgramu + QStringLiteral("Zadanie.rtf"));
    if (m == 10) {
        Memo2->setWidth(520);
        Memo2->setHeight(160);
    } else {
        Memo2->setWidth(620);
        Memo2->setHeight(155);
    }
    Memo4->Clear();
    Memo4->Add(QStringLiteral("Môžeš získať"));
    if (m == 12) {
        Memo4->setLeft(490);
        Memo4->setWidth(140);
        Memo4->setTop(Memo4->Top() - 25);
        auto f = Memo4->font();
        f.setSize(12);
        Memo4->setFont(f);
        Memo4->Show();
    }
    if (m == 10) {
        // Moving down 170 and losing 160 in height lowers the bottom edge by 10; the other branch
        // lowers it by 30.
        Memo1->setTop(Memo1->Top() + 170);
        Memo1->setHeight(Memo1->Height() - 160);
    } else {
        Memo1->setTop(Memo1->Top() + 140);
        Memo1->setHeight(Memo1->Height() - 110);
    }
}

// Blocks until the window at level Uroven is closed, then leaves the level below current and on
// screen. If building the window fails, the table entry and the level are put back before the
// exception goes on.
void TForm1::ZobrazOkno() {
    Stav& s = stav();
    const int l = s.Uroven;
    auto* w = new TForm1();
    s.OknoUrovne[l] = w;
    w->UrovenOkna = l;
    TForm1* spodne = s.OknoUrovne[l - 1];
    bool skryte = false;
    try {
        w->loadFromFile(SuborSnimky());
        if (spodne) spodne->Hide();
        skryte = true;
        w->setBorderIcons({QStringLiteral("SystemMenu"), QStringLiteral("Minimize")});
        w->setName(QStringLiteral("Form%1").arg(l));
        // A level 2 window keeps the position from the snapshot; deeper ones open where the window
        // below stands.
        if (l >= 3 && spodne) {
            w->setTop(spodne->Top());
            w->setLeft(spodne->Left());
        }
        w->Label2->Hide();
        w->ComboBox1->Hide();
        titulky(*w);
        if (s.RezimSkusania) w->rozlozenieCviceni();
        if (s.Mierka == 10) {
            w->Image1->setTop(50);
            w->Image1->setHeight(w->Image1->Height() - 5 * s.Mierka);
            w->Image1->setWidth(w->Image1->Width() - 5 * s.Mierka);
        }
        w->tlacidloKoncaATitulok();
    } catch (...) {
        // Opening failed part-way: the window below is the one on screen again.
        if (skryte && spodne) spodne->Show();
        s.OknoUrovne[l] = nullptr;
        s.Uroven = l - 1;
        delete w;
        throw;
    }
    // FormClose may lower Uroven while this call runs, so the clean-up after it works with the
    // saved l.
    w->ShowModal();
    w->Release();
    if (s.OknoUrovne[l] == w) s.OknoUrovne[l] = nullptr;
    s.TlacidlaUrovne[l].clear();
    // A close that did not pop the level (the level file read 1) still leaves the
    // window below on screen.
    if (s.Uroven >= l) s.Uroven = l - 1;
    if (s.Uroven + 1 <= kMaxUroven) s.UrovenZobrazena[s.Uroven + 1] = false;
    if (TForm1* o = s.OknoUrovne[s.Uroven]) o->Show();
}

// Works from the button's caption, not its tag. Any return before otvor runs puts the level back
// to 1 through the guard; from then on ZobrazOkno restores it.
void TForm1::PoStlaceni(Event& e) {
    Stav& s = stav();
    s.ZiakPovoleny = false;
    if (s.Uroven == 1) s.Uroven = 2;
    s.RezimSkusania = false;
    bool otvorene = false;
    auto naKonci = qScopeGuard([&] {
        if (!otvorene) s.Uroven = 1;
    });
    ui::Control* tlacidlo = e.Sender ? e.Sender : focused();
    if (!tlacidlo) return;
    const QString popis = tlacidlo->Caption();
    const QString t = text::trim(popis);
    // "1. Voda" has a dot in second place and gives 1; "12. Voda" gives 12 from its first two
    // characters.
    s.CisloDna = text::strToInt(t.size() > 1 && t[1] == u'.' ? t.left(1) : t.left(2));

    // Reverses the caption made by domovskaStrana: the folder "01._Voda" is shown as "  1. Voda",
    // becomes "__1._Voda" here and "01._Voda" below. Level 1 keeps the underscore spelling, which
    // SpustiProgram converts again.
    s.AdresarUrovne[s.Uroven - 1] = NahradZnak(popis, QStringLiteral(" "), QStringLiteral("_"));
    QString adresar = s.AdresarUrovne[s.Uroven - 1];
    if (adresar.startsWith(QLatin1String("__"))) adresar = u'0' + adresar.mid(2);
    s.AdresarUrovne[s.Uroven] = adresar;

    s.SuborObsahu = NacitajText("DEFAULT CONTENT", "Obsah.txt");
    // Saved at once, because later lookups overwrite ZobrazitSpravu with the state of their own
    // keys.
    const bool obsahTichy = !s.ZobrazitSpravu;
    const QString zaloha = ZalohaLekcie(s.SuborObsahu);
    s.SuborUrovne[s.Uroven] = s.SuborObsahu;
    const QString d = s.AdresarProgramu + s.AdresarUrovne[s.Uroven] + fs::kSep;

    auto otvor = [&] {
        otvorene = true;
        s.LekciaOtvorena = true;
        ZobrazOkno();
        Button1->Hide();
    };
    if (fs::fileExists(d + s.SuborObsahu)) {
        otvor();
        return;
    }
    // Only the backup is left: it is renamed to the content file's name, so the day opens as
    // usual.
    if (fs::fileExists(d + zaloha)) {
        if (MozemZapisat() && fs::renameFile(d + zaloha, d + s.SuborObsahu)) {
            otvor();
        } else {
            const QString text = NacitajText("TEXT1", "Neexistuje textový súbor") + u' ' + s.SuborObsahu;
            ui::messageBox(ui::BoxKind::Warning, text); // always shown
        }
        return;
    }
    if (obsahTichy) return;
    if (!MozemZapisat()) {
        const QString text = NacitajText("TEXT1", "Neexistuje textový súbor") + u' ' + s.SuborObsahu;
        if (s.ZobrazitSpravu) ui::messageBox(ui::BoxKind::Warning, text);
        return;
    }
    // "TEXT2" governs the question: it is looked up last.
    const QString content = NacitajText("CONTENT", "Neexistuje");
    const QString text2 = NacitajText("TEXT2", "Chcete ho teraz vytvoriť ?");
    const QString otazka = content + u' ' + s.SuborObsahu + u'\r' + text2;
    if (!s.ZobrazitSpravu) return;
    if (ui::messageBox(ui::BoxKind::Information, otazka, ui::Buttons::YesNo) != ui::Answer::Yes) return;
    // The teacher's login is asked for only after the user has agreed to create the file.
    if (!BranaUcitela(true)) return;
    if (EditujLekciu(s.AdresarUrovne[s.Uroven], s.SuborObsahu)) otvor();
}

void TForm1::SpeedButton1Click(Event&) {
    Stav& s = stav();
    if (!PonukniUlozenie()) return;
    const bool den = s.Uroven == 2;
    // Only level 2 is the day's own window; going back from a deeper level leaves the day open.
    if (den) s.LekciaOtvorena = false;
    TForm1* o = s.OknoUrovne[s.Uroven];
    if (!o) return;
    // A close that pops the level releases o, so the check below tests the level and the table
    // before it touches the window.
    o->Close();
    // A refused close (the level file cannot be read or written) leaves the day's window
    // on screen: the day is still open.
    if (den && s.Uroven == 2 && s.OknoUrovne[2] == o && o->Visible()) s.LekciaOtvorena = true;
}
