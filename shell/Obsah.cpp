/*
 * Parses content files into stored lines, keeps those lines per level in the run state and
 * interprets them when a page is built. CitajObsah() feeds RozoberObsah(), whose result
 * UlozObsah() puts into stav(). RiadokUrovne() then fetches one stored line by number, while
 * CastiStrany() walks a whole list and takes each block's text from TextBloku(). Targets and
 * companion names are worked out from the arguments alone, apart from the two overloads at the
 * end, which take theirs from the current level.
 */
#include "shell/Obsah.h"

#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "shell/Stav.h"

using tarnok::text::trim;
using tarnok::text::upperAZ;

namespace {

// First and last character of a line; a null QChar for an empty line, which then matches
// neither "<" nor ">".
QChar prvyZnak(const QString& s) { return s.isEmpty() ? QChar() : s.front(); }
QChar poslednyZnak(const QString& s) { return s.isEmpty() ? QChar() : s.back(); }

bool jeTlacidlo(const QString& s) { return s.startsWith(u'['); }
bool jeOdkaz(const QString& s) { return s.startsWith(u"//"); }
bool jeBlok(const QString& s) { return s.startsWith(u'<'); }

// The name up to and including its first "." followed by `pripona` (without the dot).
QString spolocnik(const QString& meno, const QString& pripona) {
    // Tested first, because the branch below would turn an empty name into ".rtf" or ".bak".
    if (meno.isEmpty()) return QString();
    const qsizetype bodka = meno.indexOf(u'.');
    if (bodka < 0) return meno + u'.' + pripona;
    // "den1.a.txt" with "rtf" gives "den1.rtf": everything after the first dot goes, not just the
    // last extension.
    return meno.left(bodka + 1) + pripona;
}

} // namespace

ObsahStrany RozoberObsah(const QStringList& subor) {
    ObsahStrany obsah;
    QStringList& riadky = obsah.riadky;
    const qsizetype n = subor.size();
    qsizetype k = 0; // the next line of the file
    while (k < n) {
        QString s = subor[k++];
        // Must stand before the kind tests: their `continue` would otherwise skip button and link
        // lines, and lines of no kind.
        if (upperAZ(s).contains(u".BMP")) obsah.obrazok = s;
        if (jeTlacidlo(s) || jeOdkaz(s)) {
            riadky.append(s);
            continue;
        }
        if (!jeBlok(s)) continue;

        QChar prvy, posledny;
        // A lone "<" as the file's last line leaves `dalsi` empty and is stored as it is.
        if (s == QLatin1String("<")) {
            // The next line opens the block; it is judged by its own first character.
            const QString dalsi = k < n ? subor[k++] : QString();
            prvy = prvyZnak(dalsi);
            // "<" followed by "Ahoj" is stored as the one line "<Ahoj", with `prvy` = "A" and
            // `posledny` = "o". If the next line is ">", `prvy` is ">" and the block ends at once
            // as "<>".
            s = u'<' + dalsi;
            posledny = poslednyZnak(s);
        } else {
            // `prvy` is "<" here, so only the last character can close the block on its opening
            // line, as in "<Ahoj>".
            prvy = prvyZnak(s);
            posledny = poslednyZnak(s);
        }
        riadky.append(s);

        bool osamoteZavreny = false;
        // Lines taken here belong to the block whatever they begin with, so they are not tested
        // for a button, link or picture. "<A", "B", ">" is stored as "<A", "B>". `riadky` already
        // holds the opening line, so last() below has a line to extend.
        while (prvy != u'>' && posledny != u'>' && k < n) {
            const QString t = subor[k++];
            prvy = prvyZnak(t);
            posledny = poslednyZnak(t);
            osamoteZavreny = t == QLatin1String(">");
            if (!osamoteZavreny) riadky.append(t);
        }
        // A lone ">" closes the line before it instead of standing as a line of its own.
        if (osamoteZavreny) riadky.last() += u'>';
    }
    return obsah;
}

ObsahStrany CitajObsah(const QString& cesta) {
    return RozoberObsah(tarnok::text::readLines(cesta));
}

void UlozObsah(int uroven, const ObsahStrany& obsah) {
    // The store has kMaxUroven + 1 elements, so a level above 20 would index past its end.
    if (uroven < 1 || uroven > kMaxUroven) return;
    Stav& s = stav();
    QStringList ulozene;
    ulozene.reserve(obsah.riadky.size() + 1);
    ulozene.append(QString());
    ulozene.append(obsah.riadky);
    s.RiadkyUrovne[uroven] = ulozene;
    // Unlike the lines, this count and the picture line exist once for the whole run, so they
    // describe the page stored last. The count leaves out the empty element 0.
    s.PocetRiadkov = int(obsah.riadky.size());
    s.ObrazokStrany = obsah.obrazok;
}

QString RiadokUrovne(int uroven, int cislo) {
    if (uroven < 1 || uroven > kMaxUroven || cislo < 1) return QString();
    const QStringList& riadky = stav().RiadkyUrovne[uroven];
    // A page of 3 lines has a list of 4: number 3 is its last line and number 4 gives an empty
    // one. A level never filled has an empty list, so no number matches.
    return cislo < riadky.size() ? riadky[cislo] : QString();
}

// `zaciatok` is not checked here. The opening line itself is tested too, so "<A>" ends where it
// starts.
int KoniecTextuBloku(const QStringList& riadky, int zaciatok) {
    const int posledny = int(riadky.size()) - 1;
    int i = zaciatok;
    while (i < posledny && !riadky[i].endsWith(u'>')) ++i;
    return i;
}

QStringList TextBloku(const QStringList& riadky, int zaciatok) {
    QStringList text;
    if (zaciatok < 0 || zaciatok >= riadky.size()) return text;
    const int koniec = KoniecTextuBloku(riadky, zaciatok);
    for (int i = zaciatok; i <= koniec; ++i) {
        const QString& r = riadky[i];
        text.append(jeBlok(r) ? r.mid(1) : r);
    }
    // `text` holds at least the opening line, because the end index is never below `zaciatok`.
    // "<A", "B>" becomes "A", "B".
    text.last().chop(1);
    return text;
}

// In a list numbered from 1, the empty element 0 matches no kind and is passed over, so `riadok`
// is then the line number itself.
QList<CastStrany> CastiStrany(const QStringList& riadky) {
    QList<CastStrany> casti;
    int i = 0;
    while (i < riadky.size()) {
        const QString& r = riadky[i];
        if (jeBlok(r)) {
            casti.append({CastStrany::Druh::Text, i, TextBloku(riadky, i)});
            // The end index is at least `i`, so the walk moves on even after a block of one line.
            i = KoniecTextuBloku(riadky, i) + 1;
            continue;
        }
        if (jeTlacidlo(r)) casti.append({CastStrany::Druh::Tlacidlo, i, {}});
        else if (jeOdkaz(r)) casti.append({CastStrany::Druh::Odkaz, i, {}});
        ++i;
    }
    return casti;
}

QStringList TextStrany(const QStringList& riadky) {
    QStringList text;
    for (const CastStrany& c : CastiStrany(riadky))
        if (c.druh == CastStrany::Druh::Text) text.append(c.text);
    return text;
}

TlacidloStrany RozoberTlacidlo(const QString& riadok) {
    TlacidloStrany t;
    const qsizetype zatvorka = riadok.lastIndexOf(u']');
    // Returns with `skryte` still true. "[]a.txt" passes this test with the bracket at 1 and is
    // hidden for its empty caption, but keeps its target.
    if (zatvorka < 1) return t; // no "]" after the leading "["
    t.popis = riadok.mid(1, zatvorka - 1);
    t.ciel = trim(riadok.mid(zatvorka + 1));
    t.skryte = t.popis.isEmpty();
    return t;
}

PolozkaStromu RozoberPolozkuStromu(const QString& riadok) {
    // The search starts at 1 to step over the leading "[". "[A]b]c" gives "A" and "b]c" here,
    // while RozoberTlacidlo() gives "A]b" and "c".
    const qsizetype zatvorka = riadok.indexOf(u']', 1);
    if (zatvorka < 0) return {QString(), riadok};
    return {riadok.mid(1, zatvorka - 1), riadok.mid(zatvorka + 1)};
}

// Drops two characters without looking at them, so the caller must pass a link line.
QString AdresaOdkazu(const QString& riadok) { return riadok.mid(2); }

QString PriponaCiela(const QString& ciel) {
    const qsizetype bodka = ciel.indexOf(u'.');
    // "film.scm 5" gives "scm", so parameters need not be split off first. "a.b.txt" gives "b.t",
    // which UrciDruhCiela() counts as Iny.
    return bodka < 0 ? ciel.left(3) : ciel.mid(bodka + 1, 3);
}

DruhCiela UrciDruhCiela(const QString& ciel) {
    const QString p = upperAZ(PriponaCiela(ciel));
    if (p == QLatin1String("TXT")) return DruhCiela::Stranka;
    if (p == QLatin1String("SCM")) return DruhCiela::Film;
    if (p == QLatin1String("BMP")) return DruhCiela::Obrazok;
    return DruhCiela::Iny;
}

CastiCiela RozdelCiel(const QString& ciel) {
    const qsizetype medzera = ciel.indexOf(u' ');
    if (medzera < 0) return {ciel, QString()};
    // "a.exe -x" splits into "a.exe" and " -x"; joining the two parts gives the target back
    // unchanged.
    return {ciel.left(medzera), ciel.mid(medzera)};
}

QString RtfLekcie(const QString& suborLekcie) { return spolocnik(suborLekcie, QStringLiteral("rtf")); }
QString ZalohaLekcie(const QString& suborLekcie) { return spolocnik(suborLekcie, QStringLiteral("bak")); }

bool JePrvaStranaDna(const QString& suborUrovne, const QString& suborObsahu) {
    // Two empty names count as equal, so callers test for an empty name first.
    return upperAZ(suborUrovne) == upperAZ(suborObsahu);
}

QString SuborPoznamky(const QString& suborUrovne, const QString& adresarUrovne,
                      const QString& suborObsahu) {
    if (suborUrovne.isEmpty()) return QString();
    if (JePrvaStranaDna(suborUrovne, suborObsahu)) return trim(adresarUrovne) + QStringLiteral(".txt");
    return suborUrovne;
}

QString ZoznamOdkazov(int uroven, const QString& suborUrovne, const QString& adresarUrovne,
                      const QString& suborObsahu) {
    QString zaklad;
    // The empty name must be caught before the first-page test, which would succeed if
    // `suborObsahu` were empty as well.
    if (uroven == 1 || suborUrovne.isEmpty()) zaklad = QStringLiteral("ordavex");
    else if (JePrvaStranaDna(suborUrovne, suborObsahu)) zaklad = adresarUrovne;
    else zaklad = suborUrovne;
    const qsizetype bodka = zaklad.indexOf(u'.');
    if (bodka < 0) return zaklad + QStringLiteral(".htm");
    // A folder "Den.1" gives "Den.htm", and a page "lekcia.txt" gives "lekcia.htm".
    return zaklad.left(bodka + 1) + QStringLiteral("htm");
}

namespace {
// The name arrays also have an entry 21, for targets of level-20 buttons, but it is not a current
// level. Level 0, the starting value, is refused too.
bool platnaUroven(int u) { return u >= 1 && u <= kMaxUroven; }
} // namespace

QString SuborPoznamky() {
    const Stav& s = stav();
    if (!platnaUroven(s.Uroven)) return QString();
    return SuborPoznamky(s.SuborUrovne[s.Uroven], s.AdresarUrovne[s.Uroven], s.SuborObsahu);
}

QString ZoznamOdkazov() {
    const Stav& s = stav();
    // With empty names the base is "ordavex", so a level out of range still gets a file name,
    // "ordavex.htm".
    if (!platnaUroven(s.Uroven)) return ZoznamOdkazov(s.Uroven, QString(), QString(), s.SuborObsahu);
    return ZoznamOdkazov(s.Uroven, s.SuborUrovne[s.Uroven], s.AdresarUrovne[s.Uroven], s.SuborObsahu);
}
