// Picture buttons: the gates, and opening what a button points to.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "platform/ui/MessageBox.h"
#include "shell/Brana.h"
#include "shell/Obsah.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"
#include "shell/Texty.h"
#include "windows/EditLek.h"

#include <QScopeGuard>

namespace fs = tarnok::files;
using namespace tarnok;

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
    // There is no level beyond the last one to open a page in.
    if (UrciDruhCiela(ciel) == DruhCiela::Stranka && s.Uroven < kMaxUroven) otvorPodstranku(ciel);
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
        const QString t = NacitajText("TEXT1", "Neexistuje textový súbor") + u' ' + ciel;
        if (s.ZobrazitSpravu) ui::messageBox(ui::BoxKind::Warning, t);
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
