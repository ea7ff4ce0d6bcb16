// Picture buttons: the gates, and opening what a button points to.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "platform/services/Services.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Brana.h"
#include "shell/FmxUtils.h"
#include "shell/Obsah.h"
#include "shell/Prehravac.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"
#include "shell/Texty.h"
#include "windows/EditLek.h"
#include "windows/Image.h"
#include "windows/Informacie.h"

#include <QScopeGuard>

namespace fs = tarnok::files;
using namespace tarnok;

namespace {

// B: the open day's folder, where every item of the day lies.
QString adresarPoloziek() {
    const Stav& s = stav();
    return s.AdresarProgramu + s.AdresarUrovne[s.Uroven + 1] + fs::kSep;
}

// A warning built around a text of the table, shown unless that key is silenced (or
// always). The argument looks the key up before the call, so the silence is that key's.
void varuj(const QString& text, bool vzdy = false) {
    if (vzdy || stav().ZobrazitSpravu) ui::messageBox(ui::BoxKind::Warning, text);
}

// A movie: the player gets its full path and "/s/c", and is not waited for.
void spustiFilm(const QString& ciel) {
    const Stav& s = stav();
    const bool sMedzerou = ciel.contains(u' ');
    // The rest after a blank is dropped and the movie lies in the day folder; a whole-name
    // target of a day folder beginning with "_" lies in the folder with "0" in its place,
    // as the exercises' solution movies do.
    const QString film = sMedzerou ? RozdelCiel(ciel).subor : ciel;
    QString adresar = s.AdresarUrovne[s.Uroven + 1];
    if (!sMedzerou && adresar.startsWith(u'_')) adresar[0] = u'0';
    if (CestaPrehravaca().isEmpty()) {
        varuj(NacitajText("SCPLAYER", "Neexistuje SCPLAYER"), !sMedzerou);
        return;
    }
    const QString cesta = CestaFilmu(adresar, film);
    if (!fs::fileExists(cesta)) {
        varuj(NacitajText("SCM", "Neexistuje ukážka .scm"));
        return;
    }
    SpustiPrehravac(cesta);
}

// A picture, in the picture window.
void ukazObrazok(const QString& ciel) {
    const QString cesta = adresarPoloziek() + ciel;
    if (!fs::fileExists(cesta)) {
        varuj(NacitajText("BMP", "Neexistuje súbor obrázku"));
        return;
    }
    informacie::Ukaz<TOknoObrazku>([&](TOknoObrazku& o) { o.Subor = cesta; });
}

// Any other file: from the day folder, else by its bare name (relative to the program
// folder, or absolute). A real program or script is started with the parameters as its
// arguments; anything else goes to its desktop handler.
void otvorSubor(const QString& ciel) {
    const CastiCiela c = RozdelCiel(ciel);
    QString cesta = adresarPoloziek() + c.subor;
    if (!fs::fileExists(cesta)) {
        if (c.subor.isEmpty() || !fs::fileExists(c.subor)) {
            varuj(adresarPoloziek() + ciel + u' ' + NacitajText("NONFILE", " - súbor neexistuje"));
            return;
        }
        cesta = c.subor;
    }
    // The desktop may find no program for the file only after it has started: then the
    // same box comes when its handler gives up.
    const auto nedaSa = [cesta] { varuj(cesta + u' ' + NacitajText("NONEXE", " - Program sa nedá spustiť")); };
    if (!services::current().shellOpen(cesta, SplitParams(c.parametre), QString(),
                                       [nedaSa] { ui::guard(nedaSa); }))
        nedaSa();
}

} // namespace

void TForm1::SpustiProgram(Event& e) {
    Stav& s = stav();
    auto* b = dynamic_cast<Button*>(e.Sender);
    if (!b) return;
    const QString c = b->Caption();
    // The gates read the full caption: a short trim length must not open a solution freely.
    const QString cely = b->Hint().isEmpty() ? c : b->Hint();
    if (cely == QStringLiteral("Vyučujúci") && !s.UcitelPrihlaseny) BranaUcitela(false);
    else if (cely.left(21) == QStringLiteral("Ukážka riešenia úlohy") && !s.ZiakPovoleny) BranaZiaka();
    else s.PristupPovoleny = true;

    const auto& tlacidla = s.TlacidlaUrovne[s.Uroven];
    for (size_t n = 1; n < tlacidla.size(); ++n)
        if (tlacidla[n] == b && n < IkonyRiesenia.size() && IkonyRiesenia[n]) IkonyRiesenia[n]->Hide();
    s.RezimSkusania = c == QStringLiteral("Vyskúšaj sa");
    if (!s.PristupPovoleny) return;

    const QString ciel = RozoberTlacidlo(RiadokUrovne(s.Uroven, b->Tag())).ciel;
    QString den = s.AdresarUrovne[1];
    if (den.startsWith(QLatin1String("__"))) den = u'0' + den.mid(2);
    s.AdresarUrovne[s.Uroven + 1] = den;
    s.SuborUrovne[s.Uroven + 1] = ciel;
    s.NadpisStrany = c;
    s.PopisTlacidla = cely;
    switch (UrciDruhCiela(ciel)) {
    case DruhCiela::Stranka:
        // There is no level beyond the last one to open a page in.
        if (s.Uroven < kMaxUroven) otvorPodstranku(ciel);
        break;
    case DruhCiela::Film: spustiFilm(ciel); break;
    case DruhCiela::Obrazok: ukazObrazok(ciel); break;
    case DruhCiela::Iny: otvorSubor(ciel); break;
    }
}

void TForm1::otvorPodstranku(const QString& ciel) {
    Stav& s = stav();
    const QString b = s.AdresarProgramu + s.AdresarUrovne[s.Uroven + 1] + fs::kSep;
    if (fs::fileExists(b + ciel)) {
        ++s.Uroven;
        ZobrazOkno();
        if (TForm1* o = s.OknoUrovne[s.Uroven]) o->Button1->setVisible(fs::fileExists(s.PracovnyAdresar + SuborPoznamky()));
        return;
    }
    if (!MozemZapisat()) {
        varuj(NacitajText("TEXT1", "Neexistuje textový súbor") + u' ' + ciel);
        return;
    }
    // "TEXT2" governs the question: it is looked up last.
    const QString text1 = NacitajText("TEXT1", "Neexistuje textový súbor");
    const QString text2 = NacitajText("TEXT2", "Chcete ho teraz vytvoriť ?");
    const QString otazka = text1 + u' ' + ciel + u'\r' + text2;
    if (!s.ZobrazitSpravu) return;
    if (ui::messageBox(ui::BoxKind::Information, otazka, ui::Buttons::YesNo) != ui::Answer::Yes) return;
    if (!BranaUcitela(true)) return;
    // The editor runs one level up, where the page it makes will be shown.
    bool pokracovat = false;
    {
        ++s.Uroven;
        auto spat = qScopeGuard([&] { --s.Uroven; });
        pokracovat = EditujLekciu(s.AdresarUrovne[s.Uroven], ciel);
    }
    if (pokracovat) {
        ++s.Uroven;
        ZobrazOkno();
    }
}
