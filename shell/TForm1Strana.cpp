// Page building: every activation of a page window, and the lesson page it builds once.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "platform/ui/MessageBox.h"
#include "shell/Obsah.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"
#include "shell/Texty.h"

#include <cmath>

using namespace tarnok;
namespace fs = tarnok::files;

namespace {


// Pictures of the buttons whose caption names them.
struct ObrazokPopisu {
    const char16_t* popis;
    const char* kmen;
};
constexpr ObrazokPopisu kObrazky[] = {
    {u"Vyučujúci", "ucitel"},
    {u"Žiak", "ziak"},
    {u"Učebný plán", "plan"},
    {u"Materiál pre žiakov", "preZ"},
    {u"Pripraviť pred hodinou", "predH"},
    {u"Obsah výučby", "vyucba"},
    {u"Príbeh", "pribeh"},
    {u"Úlohy", "ulohyT"},
    {u"Vyskúšaj sa", "skusaj"},
    {u"Ohodnoť sa", "hodnot"},
    {u"Zadanie úloh", "zadanie"},
};

QString prvyExistujuci(const QStringList& cesty) {
    for (const QString& c : cesty)
        if (fs::fileExists(c)) return c;
    return {};
}

// The open day's folder name on disk, from level 1's caption form.
QString priecinokDna() {
    QString a = stav().AdresarUrovne[1];
    if (a.startsWith(QLatin1String("__"))) a = u'0' + a.mid(2);
    return a;
}

} // namespace

void TForm1::FormActivate(Event& e) {
    Stav& s = stav();
    const int l = s.Uroven;
    auto f = font();
    f.setSize(10);
    setFont(f);
    s.VelkostPismaTlacidla = text::strToInt(NacitajText("FONTSIZE BUTTON", "10")) & 0xFF;
    s.VelkostPismaTextu = text::strToInt(NacitajText("FONTSIZE MEMO", "10")) & 0xFF;
    setAutoScroll(true);
    // Start-up did not get as far as the geometry, or stopped half-way.
    if (s.OknoSirka < 112 || SpustenieZlyhalo) {
        UkonciProgram();
        return;
    }
    // A window activated while the level stack is between two windows (a day button's
    // message box, say) is not the window of level L: it must not build that level's page.
    if (l < 1 || l > kMaxUroven || l != UrovenOkna) return;
    // Built already: the common steps only.
    if (s.UrovenZobrazena[l]) {
        Label2->Hide();
        ComboBox1->Hide();
        zaverecneKroky(e);
        return;
    }
    if (PripravaZlyhala || !fs::dirExists(s.PracovnyAdresar)) {
        UkonciProgram();
        zaverecneKroky(e);
        return;
    }
    s.UrovenZobrazena[l] = true;
    if (l != 1) {
        Image1->set(QStringLiteral("Center"), true);
        Image1->setTop(s.Mierka == 10 ? 90 : 30);
    } else {
        Image1->setLeft(Left());
    }
    // The page's own links.
    NacitajVlastneOdkazy();
    // A level file that cannot be written (a full disk) is reported once, and the
    // page is built all the same: its level counts as built, so it would stay empty.
    try {
        ZapisOkna();
    } catch (const FileError& chyba) {
        ui::showError(chyba.message());
    }
    // One listing of each folder for the whole build: a page of many buttons looks for
    // many missing pictures in the same folders.
    fs::ListingScope jedenVypis;
    // And one decoding of each button picture, shared by the buttons that show it.
    ui::PictureScope jednoDekodovanie;
    if (l == 1 && !s.rezimHladania()) domovskaStrana();
    else lekcia();
    zaverecneKroky(e);
}

void TForm1::lekcia() {
    Stav& s = stav();
    const int l = s.Uroven;
    const int m = s.Mierka;
    Koprovanie1->setEnabled(true);
    Label2->Show();
    ComboBox1->Show();
    Button1->setVisible(fs::fileExists(s.PracovnyAdresar + SuborPoznamky()));
    Label1->Show();
    Label6->Show();
    auto mf = Memo1->font();
    mf.Name = QStringLiteral("Arial");
    mf.setSize(s.VelkostPismaTextu);
    Memo1->setFont(mf);
    Memo1->setReadOnly(true);
    Memo1->setEnabled(true);

    // The content file and the page picture.
    const QString priecinok = s.AdresarProgramu + s.AdresarUrovne[l] + fs::kSep;
    const ObsahStrany obsah = CitajObsah(priecinok + s.SuborUrovne[l]);
    UlozObsah(l, obsah);
    ObrazokStrany = obsah.obrazok;
    if (!ObrazokStrany.isEmpty()) {
        if (fs::fileExists(priecinok + ObrazokStrany)) Image1->LoadFromFile(priecinok + ObrazokStrany);
    } else if (fs::fileExists(priecinok + QStringLiteral("POZADIE.BMP"))) {
        Image1->LoadFromFile(priecinok + QStringLiteral("POZADIE.BMP"));
    }
    s.PoziciaTlacidla = 70;

    // Title and colour.
    QString nadpis;
    if (!s.rezimHladania() && l <= 2) nadpis = NahradZnak(s.AdresarUrovne[l], QStringLiteral("_"), QStringLiteral(" "));
    else if (s.rezimHladania() && l == 1) nadpis = s.NadpisStrany;
    else if (TForm1* nizsie = s.OknoUrovne[l - 1]) nadpis = nizsie->Label1->Caption() + QStringLiteral(" - ") + s.PopisTlacidla;
    if (nadpis.startsWith(u'0')) nadpis.remove(0, 1);
    Label1->setCaption(nadpis);
    // The text pane may start just under the title (scale 10): the title's letters below
    // the line stay whole over it.
    Label1->drawAbove();
    // The link lists' captions stand at the bottom of boxes that reach up into the pane's
    // lower margin: the pane keeps the mouse there.
    Label2->drawAbove();
    Label4->drawAbove();
    if (nadpis.contains(QStringLiteral("Žiak"))) {
        setColor(ui::toColor(255, 255, 230));
        Ako->Hide();
    }
    if (nadpis.contains(QStringLiteral("Vyučujúci"))) setColor(ui::toColor(254, 218, 221));

    // Text, buttons and links in the order of the stored lines.
    Memo1->Hide();
    Memo1->Clear();
    // The pane's page width, set before it gets its text: laid out at the layout's
    // narrow width first, a long paragraph would take many seconds.
    Memo1->setWidth(m == 10 ? 520 : 620);
    ComboBox1->ClearItems();
    for (Image* ikona : IkonyRiesenia)
        if (ikona) destroy(ikona);
    IkonyRiesenia.assign(1, nullptr);
    s.TlacidlaUrovne[l].assign(1, nullptr);
    PocetTlacidiel = 0;
    const QStringList riadky = obsah.riadky;
    int n = 1;
    // The pane is filled once, after the walk; every block still has its effects on the
    // way, judged by the pane's text as it then stands: its lines with a line break (two
    // characters) between them, of which only the length counts.
    QStringList text;
    qsizetype dlzkaTextu = 0;
    for (const CastStrany& cast : CastiStrany(riadky)) {
        if (cast.druh == CastStrany::Druh::Text) {
            for (const QString& r : cast.text) {
                // A lone LF inside a line breaks the pane's line too.
                dlzkaTextu += r.size() + r.count(u'\n') + (text.isEmpty() ? 0 : 2);
                text += r;
            }
            Memo1->setScrollBars(dlzkaTextu > 190 ? QStringLiteral("Vertical") : QStringLiteral("None"));
            if (dlzkaTextu > 0) {
                Memo1->Show();
                if (ObrazokStrany != QLatin1String("ohodnot.bmp") && ObrazokStrany != QLatin1String("pribeh2.bmp"))
                    Image1->Hide();
                if (m == 10) {
                    Image1->setLeft(Image1->Left() + 30);
                    Image1->setWidth(Image1->Width() + 170);
                    Image1->setHeight(Image1->Height() + 70);
                    if (ObrazokStrany == QLatin1String("ulohy.bmp")) {
                        Image1->Hide();
                        Image4->Show();
                    }
                }
            }
        } else if (cast.druh == CastStrany::Druh::Tlacidlo) {
            obrazkoveTlacidlo(n, cast.riadok + 1);
            ++n;
        } else {
            ComboBox1->AddItem(AdresaOdkazu(riadky[cast.riadok]));
        }
    }
    if (!text.isEmpty()) Memo1->setLines(text);
    if (ComboBox1->Items().isEmpty()) ComboBox1->AddItem(NacitajText("WWW DEFAULT", instalacia::kWwwPredvolena));
    int sirka = Width() - 20;
    if (PocetTlacidiel != 0 && s.TlacidlaUrovne[l].size() > 1) sirka -= s.TlacidlaUrovne[l][1]->Width();
    Label1->setWidth(sirka);
    if (const QString rtf = priecinok + RtfLekcie(s.SuborUrovne[l]); fs::fileExists(rtf)) {
        Memo1->set(QStringLiteral("PlainText"), false);
        // A text the pane cannot take is reported, and the page is built all the same:
        // its level counts as built, so its buttons and "Späť" would be missing for good.
        try {
            Memo1->LoadFromFile(rtf);
        } catch (const FileError& chyba) {
            ui::showError(chyba.message());
        }
    }
    Lista(s.PoziciaTlacidla, s.OknoUrovne[l]);
    setScrollBarsVisible(false);
    ComboBox1->setItemIndex(0);
    if (m == 10) Memo1->setTop(Memo1->Top() - 30);
}

void TForm1::obrazkoveTlacidlo(int n, int i) {
    Stav& s = stav();
    const int l = s.Uroven;
    const int m = s.Mierka;
    PocetTlacidiel = n;
    auto* b = create<Button>(QString());
    b->setHeight(zaokruhli(3.7 * m));
    ui::FontSpec f;
    f.Name = QStringLiteral("Arial");
    f.setSize(10);
    f.Bold = true;
    b->setFont(f);
    b->setVisible(!s.RezimSkusania);
    b->setWidth(m == 10 ? 19 * m : 22 * m);
    if (s.TlacidlaUrovne[l].size() <= size_t(n)) s.TlacidlaUrovne[l].resize(size_t(n) + 1, nullptr);
    s.TlacidlaUrovne[l][size_t(n)] = b;

    b->setTop(s.PoziciaTlacidla + (m == 10 ? zaokruhli(3.5 * m) : zaokruhli(2.9 * m)));
    if (b->Top() + b->Height() >= Height() - 40 && b->Top() <= Height() - 4 * m)
        setHeight(Height() + 5 * zaokruhli(20.0 / m));
    b->bindEvent(QStringLiteral("OnClick"), QStringLiteral("SpustiProgram"));
    b->setTag(i);

    const TlacidloStrany t = RozoberTlacidlo(RiadokUrovne(l, i));
    const QString den = priecinokDna();
    s.SuborUrovne[l + 1] = t.ciel;
    s.AdresarUrovne[l + 1] = den;
    if (!t.skryte) {
        b->setCaption(t.popis);
        s.PoziciaTlacidla += 4 * m;
    } else {
        b->Hide();
    }
    b->setLeft(s.OknoSirka - b->Width() - 2 * m);

    if (s.RezimSkusania) {
        const QString ries = s.AdresarProgramu + QStringLiteral("ries.bmp");
        if (!fs::fileExists(ries)) throw FileError(text::cannotOpen(ries));
        auto* ikona = create<Image>(QString());
        ikona->setBounds(b->Left() - 30, b->Top() + 5, 30, b->Height());
        ikona->set(QStringLiteral("Transparent"), true);
        ikona->LoadFromFile(ries);
        ikona->setHint(QStringLiteral("Môžeš si pozrieť riešenie nevyriešenej úlohy č.") + QString::number(n));
        ikona->setShowHint(true);
        ikona->Hide();
        if (IkonyRiesenia.size() <= size_t(n)) IkonyRiesenia.resize(size_t(n) + 1, nullptr);
        IkonyRiesenia[size_t(n)] = ikona;
    }
    rename(b, QStringLiteral("Button%1%2").arg(n).arg(l));

    // The picture: by the caption, else by the target's extension.
    const QString popis = t.popis;
    QString kmen;
    if (popis == NacitajText("BUTTON EXAM", "Vyskúšajte sa")) kmen = QStringLiteral("EXAM");
    for (const auto& o : kObrazky)
        if (kmen.isEmpty() && popis == QString::fromUtf16(o.popis)) kmen = QString::fromLatin1(o.kmen);
    const QString vDni = s.AdresarProgramu + den + fs::kSep;
    QString obrazok;
    if (!kmen.isEmpty()) {
        obrazok = prvyExistujuci({vDni + kmen + ".BMP", s.AdresarProgramu + kmen + ".BMP"});
    } else {
        const QString pripona = PriponaCiela(t.ciel);
        obrazok = prvyExistujuci({vDni + pripona + ".BMP", s.AdresarProgramu + pripona + ".BMP",
                                  s.AdresarProgramu + (text::upperAZ(pripona) == u"TXT" ? "Text.BMP" : "Play.BMP")});
    }

    b->setHint(popis);
    const int dlzka = m == 10 ? s.OrezMaly : s.OrezVelky;
    if (m == 12) {
        // Two points smaller for every button, but a projector must still show readable
        // text: never below 8 points, or the course's own smaller size.
        auto mf = Memo1->font();
        mf.setSize(std::max(mf.Size() - 2, std::min(8, s.VelkostPismaTextu)));
        Memo1->setFont(mf);
    }
    if (b->Caption().size() > dlzka && b->Caption().size() != dlzka + 1) {
        b->setCaption(b->Caption().left(dlzka) + u'.');
        b->setShowHint(true);
    } else {
        b->setShowHint(false);
    }
    b->set(QStringLiteral("Glyph"), obrazok);
    b->set(QStringLiteral("Margin"), 1);
}

void TForm1::zaverecneKroky(Event& e) {
    Stav& s = stav();
    const int l = s.Uroven;
    const QString adresar = (l >= 0 && l <= kMaxUroven) ? s.AdresarUrovne[l] : QString();
    if (Editciatextu1->Enabled()) {
        if (l == 1 && !s.rezimHladania()) Editciatextu1->Hide();
        else Editciatextu1->setVisible(MozemZapisat() && !adresar.isEmpty());
    }
    if (Hadaj1->Enabled()) Hadaj1->setEnabled(!adresar.isEmpty());
    // The lesson editor asked to go on with the page's text. While the editor opened from
    // this page's menu closes, its own handler does that after reloading the page.
    if (s.PokracovatEditaciou && !UpravaLekcie) {
        s.PokracovatEditaciou = false;
        if (Memo1->ReadOnly()) Editciatextu2Click(e);
    }
    Label2->setTop(ComboBox1->Top() - 20);
    SpeedButton1->setTop(ComboBox1->Top() + ComboBox1->Height() + 15);
    SpeedButton1->setLeft(ComboBox1->Left());
    SpeedButton2->setTop(SpeedButton1->Top());
    SpeedButton2->setLeft(ComboBox1->Left() + SpeedButton1->Width() + 2 * s.Mierka);
}
