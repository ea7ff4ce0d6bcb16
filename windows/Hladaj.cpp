#include "windows/Hladaj.h"

#include "platform/files/Files.h"
#include "platform/services/Services.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Brana.h"
#include "shell/FmxUtils.h"
#include "shell/Obsah.h"
#include "shell/Prehravac.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"
#include "shell/Texty.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QWidget>

using namespace tarnok;
using ui::Event;
namespace fs = tarnok::files;

namespace {

const QString kTrieda = QStringLiteral("TOknoHladaj");

QString& programInstancie() {
    static QString p;
    return p;
}

// A message's text. The lookup trims it; a default in force keeps its leading and trailing
// blanks, which the boxes and report lines are written with.
QString textSpravy(const QString& key, const QString& def) {
    const QString t = NacitajText(key, def);
    return t == text::trim(def) ? def : t;
}

void varovanie(const QString& key, const QString& def, const QString& pred = {}) {
    const QString t = textSpravy(key, def);
    if (stav().ZobrazitSpravu) ui::messageBox(ui::BoxKind::Warning, pred + t);
}

// Only targets ending in lower-case "txt", exactly as they stand, are followed.
bool rozbaluje(const QString& ciel) { return ciel.endsWith(QLatin1String("txt")); }

// What a target names as a file: the blanks between "]" and the name, which the pages
// accept, are not part of it.
QString menoCiela(const QString& ciel) { return text::trimLeft(ciel); }

// The file name a target stands for in the check: up to the first "." and three
// characters after it; else up to the first blank; else up to the first "/".
QString nazovSuboru(const QString& ciel) {
    if (const qsizetype b = ciel.indexOf(u'.'); b >= 0) return ciel.left(b + 4);
    if (const qsizetype m = ciel.indexOf(u' '); m >= 0) return ciel.left(m);
    if (const qsizetype l = ciel.indexOf(u'/'); l >= 0) return ciel.left(l);
    return ciel;
}

// A folder name shown as a caption: blanks for "_", without a leading "0".
QString titulok(const QString& t) {
    QString p = NahradZnak(t, QStringLiteral("_"), QStringLiteral(" "));
    if (p.startsWith(u'0')) p.remove(0, 1);
    return p;
}

// The nodes from below the root down to `uzol` itself (empty for the root).
// A report line past kDlzkaRiadku characters keeps its beginning and its end (the file name)
// with "…" between them.
constexpr qsizetype kDlzkaRiadku = 400;
// Beyond this many characters the report takes no more lines.
constexpr qsizetype kDlzkaSpravy = 1000000;

QString skrateny(const QString& riadok) {
    if (riadok.size() <= kDlzkaRiadku) return riadok;
    const qsizetype pol = (kDlzkaRiadku - 1) / 2;
    return riadok.left(pol) + u'…' + riadok.right(kDlzkaRiadku - 1 - pol);
}

std::vector<const TOknoHladaj::Uzol*> podKorenom(const TOknoHladaj::Uzol* uzol) {
    std::vector<const TOknoHladaj::Uzol*> cesta;
    for (const auto* n = uzol; n && ui::TreeView::ParentOf(n); n = ui::TreeView::ParentOf(n)) cesta.push_back(n);
    return {cesta.rbegin(), cesta.rend()};
}

} // namespace

QString ProgramInstancie() {
    return programInstancie().isEmpty() ? QCoreApplication::applicationFilePath() : programInstancie();
}

void NastavProgramInstancie(const QString& program) { programInstancie() = program; }

const ui::HandlerRegistry& TOknoHladaj::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoHladaj::FormCreate>("FormCreate");
        h.on<&TOknoHladaj::FormActivate>("FormActivate");
        h.on<&TOknoHladaj::FormClose>("FormClose");
        h.on<&TOknoHladaj::Hadanie1Click>("Hadanie1Click");
        h.on<&TOknoHladaj::Edit1Enter>("Edit1Enter");
        h.on<&TOknoHladaj::Button1Click>("Button1Click");
        h.on<&TOknoHladaj::Button2Click>("Button2Click");
        h.on<&TOknoHladaj::Button3Click>("Button3Click");
        h.on<&TOknoHladaj::Button4Click>("Button4Click");
        h.on<&TOknoHladaj::Button5Click>("Button5Click");
        h.on<&TOknoHladaj::TreeView1Click>("TreeView1Click");
        h.on<&TOknoHladaj::TreeView1DblClick>("TreeView1DblClick");
        h.on<&TOknoHladaj::TreeView1Change>("TreeView1Change");
        h.on<&TOknoHladaj::open>("open");
        return h;
    }();
    return r;
}

TOknoHladaj::TOknoHladaj() : Form(kTrieda, handlery()) {}
TOknoHladaj::~TOknoHladaj() = default;

std::unique_ptr<TOknoHladaj> TOknoHladaj::vytvor() {
    auto f = std::make_unique<TOknoHladaj>();
    f->loadResource(QStringLiteral(":/layouts/TOknoHladaj.json"));
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoHladaj::bindFields() {
    Label1 = need<ui::Label>("Label1");
    Label2 = need<ui::Label>("Label2");
    Label3 = need<ui::Label>("Label3");
    TreeView1 = need<ui::TreeView>("TreeView1");
    TreeView2 = need<ui::TreeView>("TreeView2");
    Button1 = need<ui::Button>("Button1");
    Panel1 = need<ui::Panel>("Panel1");
    Edit1 = need<ui::Edit>("Edit1");
    Button2 = need<ui::Button>("Button2");
    Button3 = need<ui::Button>("Button3");
    Button4 = need<ui::Button>("Button4");
    Memo1 = need<ui::Memo>("Memo1");
    Button5 = need<ui::Button>("Button5");
    Hadanie1 = need<ui::MenuItem>("Hadanie1");
    Hadanieintegrity1 = need<ui::MenuItem>("Hadanieintegrity1");
}

QString TOknoHladaj::zakladnyAdresar() const { return stav().AdresarProgramu + Adresar + fs::kSep; }

void TOknoHladaj::FormCreate(Event&) { Button1->setCaption(NacitajText("WINDOW TREE", "Návrat")); }

void TOknoHladaj::FormClose(Event&) {}

void TOknoHladaj::FormActivate(Event&) {
    // Built once, when the window is first shown; a box closing over it builds nothing.
    if (postaveny_) return;
    postaveny_ = true;
    Stav& s = stav();
    Adresar = s.AdresarUrovne[s.Uroven];
    const QString hladaj = NacitajText("WINDOW SEARCH FIND", "Hľadaj text");
    Label2->setCaption(hladaj);
    Button2->setCaption(hladaj);
    Button3->setCaption(NacitajText("WINDOW SEARCH SHOW", "Zobraz okno"));
    Button4->setCaption(NacitajText("WINDOW SEARCH NEXT", "Hľadaj ďalej"));
    Hadanie1->setCaption(NacitajText("MENU SEARCH", "Hľadaj"));
    Button5->setCaption(NacitajText("CLOSE CONTROL", "Koniec kontroly"));
    Hadanieintegrity1->setCaption(NacitajText("MENU INTEGRITY", "Kontrola integrity"));
    Hadanieintegrity1->setVisible(MozemZapisat());
    Hadanieintegrity1->setEnabled(true);
    setCaption(NacitajText("MENU TREE", "Strom"));
    const QString nadpis = titulok(Adresar);
    Label1->setCaption(nadpis);
    // Filled hidden, shown once.
    TreeView1->Hide();
    Uzol* k1 = nullptr;
    {
        TreeView1->BeginUpdate();
        TreeView2->BeginUpdate();
        k1 = TreeView1->AddRoot(nadpis);
        Uzol* k2 = TreeView2->AddRoot(s.SuborObsahu);
        ZasobnikCesty.assign(1, {s.SuborObsahu, QString()});
        naCeste_.clear();
        naCeste_.insert(s.SuborObsahu, 0);
        auto koniec = qScopeGuard([&] {
            TreeView1->EndUpdate();
            TreeView2->EndUpdate();
            ZasobnikCesty.clear();
            naCeste_.clear();
            citane_.clear();
            existuje_.clear();
            zoznam_.reset();
        });
        Pridaj(k1, k2, s.SuborObsahu);
    }
    TreeView1->FullExpand();
    TreeView2->FullExpand();
    TreeView1->Select(k1);
    TreeView1->Show();
    Label3->setCaption(zakladnyAdresar() + s.SuborObsahu);
    if (Neuplny && !PrilisHlboky)
        varovanie("TREE LIMIT", QStringLiteral("Deň má priveľa položiek: strom ukazuje len prvých %1.").arg(kMaxUzlov));
    else if (Neuplny)
        varovanie("TREE DEPTH",
                  QStringLiteral("Deň má priveľa vnorených stránok: strom ukazuje len prvých %1 úrovní.").arg(kMaxUrovni));
}

std::optional<QStringList> TOknoHladaj::citaj(const QString& subor) {
    // A sub-page named along many paths is read once per build.
    auto it = citane_.constFind(subor);
    if (it != citane_.constEnd()) return *it;
    std::optional<QStringList> r;
    if (existuje(subor)) r = text::readLines(zakladnyAdresar() + subor);
    citane_.insert(subor, r);
    return r;
}

void TOknoHladaj::Pridaj(Uzol* p1, Uzol* p2, const QString& subor) {
    // The descent keeps its own stack of open files instead of the call stack, so a chain
    // of sub-pages as deep as the node limit allows cannot overflow it.
    struct Ram {
        Uzol* p1;
        Uzol* p2;
        QStringList riadky;
        qsizetype i = 0;
    };
    std::vector<Ram> ramy;
    auto odober = [this] {
        naCeste_.remove(ZasobnikCesty.back().subor);
        ZasobnikCesty.pop_back();
    };
    auto otvor = [&](Uzol* a, Uzol* b, const QString& f) {
        std::optional<QStringList> r = citaj(f);
        if (!r) {
            odober();
            return;
        }
        ramy.push_back({a, b, std::move(*r)});
    };
    otvor(p1, p2, subor);
    while (!ramy.empty()) {
        Ram& r = ramy.back();
        if (r.i >= r.riadky.size()) {
            ramy.pop_back();
            odober();
            continue;
        }
        const QString& riadok = r.riadky[r.i++];
        if (!riadok.startsWith(u'[')) continue;
        if (TreeView1->Count() >= kMaxUzlov) {
            Neuplny = true;
            PrilisHlboky = false; // the node limit is the one to tell
            ramy.clear();
            ZasobnikCesty.clear();
            naCeste_.clear();
            return;
        }
        const PolozkaStromu p = RozoberPolozkuStromu(riadok);
        Uzol* n1 = TreeView1->AddChild(r.p1, p.popis);
        Uzol* n2 = TreeView2->AddChild(r.p2, p.ciel);
        if (!rozbaluje(p.ciel)) continue;
        if (int(ramy.size()) + 1 >= kMaxUrovni) {
            // n1 stands at the deepest level shown: it stays a leaf.
            Neuplny = PrilisHlboky = true;
            continue;
        }
        const QString f = menoCiela(p.ciel);
        if (const auto k = naCeste_.constFind(f); k != naCeste_.constEnd()) {
            // The reference closes a cycle: a leaf, remembered for the check.
            cykly_.push_back({n2, f, ZasobnikCesty[size_t(*k)].odkial});
            continue;
        }
        const QString odkial = ZasobnikCesty.back().subor;
        naCeste_.insert(f, int(ZasobnikCesty.size()));
        ZasobnikCesty.push_back({f, odkial});
        otvor(n1, n2, f); // `r` may move: not used past this point
    }
}

// ---- Search ----

void TOknoHladaj::Hadanie1Click(Event&) {
    Panel1->Show();
    Edit1->SetFocus();
}

void TOknoHladaj::Edit1Enter(Event&) { Button2->setEnabled(true); }

void TOknoHladaj::hladaj(int od, bool zoZaciatku) {
    const QString hladany = text::upperAZ(Edit1->Text());
    const int pocet = TreeView1->Count();
    for (int i = std::max(od, 0); !hladany.isEmpty() && i < pocet; ++i) {
        Uzol* n = TreeView1->NodeAt(i);
        if (!text::upperAZ(ui::TreeView::TextOf(n)).contains(hladany)) continue;
        PoziciaHladania = i;
        TreeView1->Select(n);
        Button3->Show();
        Button4->Show();
        // Only a new search locks its own button; searching on leaves it as it is.
        if (zoZaciatku) Button2->setEnabled(false);
        return;
    }
    varovanie("NOT FOUND", QStringLiteral("Nenašlo "));
    Button2->setEnabled(true);
    Button3->Hide();
    if (zoZaciatku) Button4->Hide();
}

void TOknoHladaj::Button2Click(Event&) {
    if (Edit1->Text().isEmpty()) {
        varovanie("NOTHING", QStringLiteral("Nemám čo hladať "));
        Edit1->SetFocus();
        return;
    }
    hladaj(0, true);
}

void TOknoHladaj::Button4Click(Event&) {
    Button4->Hide();
    hladaj(PoziciaHladania + 1, false);
}

void TOknoHladaj::Button3Click(Event&) {
    SpustiSubor();
    Panel1->Show();
}

// ---- Browsing ----

void TOknoHladaj::TreeView1Click(Event&) {
    Uzol* n = TreeView1->Selected();
    if (!n) return;
    Label3->setCaption(zakladnyAdresar() + menoCiela(ui::TreeView::TextOf(TreeView2->NodeAt(TreeView1->PositionOf(n)))));
}

void TOknoHladaj::TreeView1DblClick(Event&) { SpustiSubor(); }

void TOknoHladaj::TreeView1Change(Event&) {}

void TOknoHladaj::Button1Click(Event&) { Close(); }

// ---- Integrity check ----

bool TOknoHladaj::existuje(const QString& subor) {
    auto it = existuje_.constFind(subor);
    if (it != existuje_.constEnd()) return *it;
    const QString cesta = zakladnyAdresar() + subor;
    bool e = false;
    if (subor.isEmpty() || subor.contains(u'/') || subor.contains(u'\\') || subor == u"." || subor == u"..") {
        e = fs::fileExists(cesta);
    } else {
        // One listing of the folder for the whole build or check, matched without regard
        // to case, instead of a search of the folder for every missing name.
        if (!zoznam_) zoznam_ = fs::entriesByFoldedName(zakladnyAdresar());
        e = zoznam_->value(subor.toCaseFolded(), false);
    }
    existuje_.insert(subor, e);
    return e;
}

void TOknoHladaj::open(Event&) {
    if (!BranaUcitela(true)) return;
    ui::BusyCursor hodiny;
    Hadanieintegrity1->setEnabled(false);
    Hadanie1->setEnabled(false);
    Label3->Hide();
    Panel1->Hide();
    QStringList r{Adresar, QString()};
    if (Neuplny) r << textSpravy("TREE LIMIT CHECK", QStringLiteral("Kontrola zahŕňa len časť dňa, ktorú strom ukazuje."));
    Label1->setCaption(Adresar + u' ' + NacitajText("MISSING FILES", "Zoznam chýbajúcich a zacyklenych súborov"));
    // Every node, the root included; files are looked at anew for every check.
    existuje_.clear();
    zoznam_.reset();
    // A day of deep chains would give lines of whole books and a report of gigabytes: long
    // lines are shortened in the middle, and the report ends at its size bound. Either is
    // said at its head.
    const qsizetype hlavicka = r.size();
    qsizetype dlzka = 0;
    bool skratene = false, orezane = false;
    const auto pridaj = [&](const QString& riadok) {
        if (orezane) return;
        const QString l = skrateny(riadok);
        skratene = skratene || l.size() != riadok.size();
        if (dlzka + l.size() > kDlzkaSpravy) {
            orezane = true;
            return;
        }
        dlzka += l.size();
        r << l;
    };
    const int pocet = TreeView2->Count();
    for (int i = 0; i < pocet && !orezane; ++i) {
        const QString n = nazovSuboru(menoCiela(ui::TreeView::TextOf(TreeView2->NodeAt(i))));
        if (existuje(n)) continue;
        QString cesta;
        for (const Uzol* u : podKorenom(TreeView1->NodeAt(i))) {
            cesta += ui::TreeView::TextOf(u) + QStringLiteral(" - ");
            // Only the beginning of a path past the bound is kept whole; its end comes from
            // the last captions.
            if (cesta.size() > kDlzkaRiadku) break;
        }
        if (cesta.size() > kDlzkaRiadku) {
            QString koniec;
            const auto nad = podKorenom(TreeView1->NodeAt(i));
            for (auto it = nad.rbegin(); it != nad.rend() && koniec.size() <= kDlzkaRiadku; ++it)
                koniec.prepend(ui::TreeView::TextOf(*it) + QStringLiteral(" - "));
            cesta = cesta.left(kDlzkaRiadku) + QStringLiteral("…") + koniec.right(kDlzkaRiadku);
        }
        pridaj(cesta + u' ' + n);
    }
    // The references that close a cycle, in the order the build met them: the file that
    // named the repeated one, then the whole chain of files down to it.
    if (!cykly_.empty()) {
        const QString kruh = textSpravy("ALL AROUND", QStringLiteral(" zacyklený súbor :"));
        for (const Cyklus& c : cykly_) {
            if (orezane) break;
            QString retaz = stav().SuborObsahu + QStringLiteral("->");
            const auto nad = podKorenom(ui::TreeView::ParentOf(c.uzol));
            for (const Uzol* u : nad) retaz += menoCiela(ui::TreeView::TextOf(u)) + QStringLiteral("->");
            const QString zaciatok = kruh + u' ' + c.ciel + QStringLiteral(" duplikovany v ");
            pridaj(zaciatok + c.odkial);
            pridaj(zaciatok + retaz);
        }
    }
    QStringList upozornenia;
    if (skratene)
        upozornenia << textSpravy("REPORT LINES SHORTENED",
                                  QStringLiteral("Priveľmi dlhé riadky zoznamu sú v strede skrátené (…)."));
    if (orezane)
        upozornenia << textSpravy("REPORT LIMIT",
                                  QStringLiteral("Zoznam je priveľký: ukazuje len prvých %1 riadkov.").arg(r.size() - hlavicka));
    for (qsizetype k = 0; k < upozornenia.size(); ++k) r.insert(hlavicka + k, upozornenia[k]);
    Memo1->setLines(r);
    qsizetype najdlhsi = 0;
    for (const QString& l : r) najdlhsi = std::max(najdlhsi, l.size());
    const bool zvisly = r.size() > 24;
    const bool vodorovny = najdlhsi > 85;
    Memo1->setScrollBars(zvisly && vodorovny ? QStringLiteral("Both")
                         : zvisly            ? QStringLiteral("Vertical")
                         : vodorovny         ? QStringLiteral("Horizontal")
                                             : QStringLiteral("None"));
    Memo1->Show();
    Button5->Show();
}

void TOknoHladaj::Button5Click(Event&) {
    Memo1->Hide();
    Button5->Hide();
    Hadanieintegrity1->setEnabled(true);
    Hadanie1->setEnabled(true);
    Label1->setCaption(Adresar);
    Label3->setCaption(zakladnyAdresar() + ui::TreeView::TextOf(TreeView2->NodeAt(0)));
    Label3->Show();
}

// ---- Launcher ----

QString TOknoHladaj::titul(const Uzol* uzol) const {
    QStringList popisy;
    for (const Uzol* n = uzol; n; n = ui::TreeView::ParentOf(n)) popisy.prepend(ui::TreeView::TextOf(n));
    return titulok(popisy.join(QStringLiteral(" - ")));
}

void TOknoHladaj::SpustiSubor() {
    Stav& s = stav();
    Uzol* vybrany = TreeView1->Selected();
    if (!vybrany) return;
    // The gates of the pages above, as their picture buttons would ask them.
    for (const Uzol* n : podKorenom(vybrany)) {
        const QString c = ui::TreeView::TextOf(n);
        if (c == QStringLiteral("Vyučujúci")) {
            if (!BranaUcitela(false)) return;
        } else if (c.left(21) == QStringLiteral("Ukážka riešenia úlohy")) {
            if (!BranaZiaka()) return;
        }
    }
    const QString ciel = menoCiela(ui::TreeView::TextOf(TreeView2->NodeAt(TreeView1->PositionOf(vybrany))));
    Panel1->Hide();
    const QString zaklad = zakladnyAdresar();
    switch (UrciDruhCiela(ciel)) {
    case DruhCiela::Stranka: {
        if (!fs::fileExists(zaklad + ciel)) {
            varovanie("TEXT", QStringLiteral("Neexistuje textový súbor"));
            return;
        }
        // Waited for with this instance's windows repainting; neither the tree nor the
        // pages below it take input or close meanwhile, so one search instance runs at a time.
        RunAndWait(ProgramInstancie(), s.AdresarProgramu,
                   QStringList{zaklad + ciel, QString::number(s.CisloDna), titul(vybrany)});
        return;
    }
    case DruhCiela::Film: {
        const qsizetype medzera = ciel.indexOf(u' ');
        const QString film = medzera < 0 ? ciel : ciel.left(medzera);
        if (CestaPrehravaca().isEmpty()) {
            varovanie("SCPLAYER", QStringLiteral("Neexistuje SCPLAYER"));
        } else if (!fs::fileExists(zaklad + film)) {
            varovanie("SCM", QStringLiteral("Neexistuje ukážka .scm"));
        } else {
            SpustiPrehravac(CestaFilmu(Adresar, film));
        }
        return;
    }
    default: {
        // Pictures too go to the desktop's handler; nothing is looked for outside the folder.
        const CastiCiela c = RozdelCiel(ciel);
        if (!fs::fileExists(zaklad + c.subor)) {
            varovanie("NONFILE", QStringLiteral(" - súbor neexistuje"), zaklad + ciel + u' ');
        } else {
            const QString kto = zaklad + ciel + u' ';
            const auto nedaSa = [kto] { varovanie("NONEXE", QStringLiteral(" - Program sa nedá spustiť"), kto); };
            if (!services::current().shellOpen(zaklad + c.subor, SplitParams(c.parametre), QString(),
                                               [nedaSa] { ui::guard(nedaSa); }))
                nedaSa();
        }
        return;
    }
    }
}
