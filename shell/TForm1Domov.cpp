// The home page: one button per day folder, and the notes button's placement.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"

#include <cmath>

namespace fs = tarnok::files;

void TForm1::domovskaStrana() {
    Stav& s = stav();
    const int m = s.Mierka;
    if (const QString pozadie = s.AdresarProgramu + QStringLiteral("POZADIE.BMP"); fs::fileExists(pozadie))
        Image1->LoadFromFile(pozadie);
    Memo1->Hide();
    Image1->Show();
    s.Uroven = 1;
    Poznmky1->setEnabled(false);
    Odkazy1->setEnabled(false);

    DirectoryListBox1->setDirectory(s.AdresarProgramu);
    const QStringList polozky = DirectoryListBox1->Items();
    const int pocet = int(polozky.size());
    s.PoziciaTlacidla = zaokruhli((m - 5) * 6.0);

    // The program folder again, as the folder list spells it; its own entry: the root,
    // then one folder after another.
    s.AdresarProgramu = fs::withSep(fs::resolve(s.AdresarProgramu));
    const QString& adresar = s.AdresarProgramu;
    QString cesta = polozky.value(0);
    int k = 1;
    while (cesta != adresar && k < pocet) {
        ++k;
        cesta += polozky[k - 1] + fs::kSep;
    }
    s.OknoUrovne[1] = this;
    const int prvy = k + 1;

    s.TlacidlaDni.assign(size_t(pocet) + 1, nullptr);
    for (int n = prvy; n <= pocet; ++n) {
        auto* b = create<Button>(QString());
        // Placed once at its final bounds: each single step would move the widget and
        // widen the page's scroll range again, hundreds of times on a long course.
        const int sirka = 15 * m;
        b->setBounds(s.OknoSirka - sirka - 3 * m, zaokruhli(2.8 * m) + s.PoziciaTlacidla, sirka, zaokruhli(2.6 * m));
        s.PoziciaTlacidla += zaokruhli(2.8 * m);
        b->bindEvent(QStringLiteral("OnClick"), QStringLiteral("PoStlaceni"));
        b->setTag(n);
        b->set(QStringLiteral("Margin"), -1);
        QString popis = NahradZnak(polozky[n - 1], QStringLiteral("_"), QStringLiteral(" "));
        if (popis.startsWith(u'0')) popis = QStringLiteral("  ") + popis.mid(1);
        b->setCaption(popis);
        auto f = b->font();
        if (m == 10) {
            f.setSize(10);
            f.Bold = popis.size() > 20;
        } else {
            f.setSize(popis.size() > 15 ? 9 : 10);
        }
        f.Name = font().Name;
        b->setFont(f);
        rename(b, QStringLiteral("Buttonx%1%2").arg(n).arg(1));
        b->Show();
        s.TlacidlaDni[size_t(n)] = b;
    }
    Label1->setWidth(m == 10 ? Width() - 15 * m - 20 : Width() - 20 * m - 20);
    Button1->Hide();
    setScrollBarsVisible(false);
    Lista(s.PoziciaTlacidla, s.OknoUrovne[s.Uroven]);
}

void TForm1::Lista(int y, TForm1* v) {
    const Stav& s = stav();
    const int m = s.Mierka;
    int pocet = 0;
    for (const auto& c : controls())
        if (c->Name().startsWith(QLatin1String("Button")) && c->widget() && (s.RezimSkusania || c->Visible())) ++pocet;
    if (v) v->PocetTlacidiel = pocet;
    Button1->setHeight(4 * m);
    Button1->setTop(y + (m == 10 ? zaokruhli(3.5 * m) : zaokruhli(2.8 * m)));
    Button1->setWidth(22 * m);
    Button1->setLeft(m == 10 ? 550 : 700);
    auto f = Button1->font();
    f.setSize(s.VelkostPismaTlacidla);
    f.Bold = true;
    Button1->setFont(f);
}
