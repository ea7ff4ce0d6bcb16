/*
 * Takes a pupil through the tasks of a lesson file and then lays out the result on the level's
 * page window. RichEdit1 holds the formatted file and riadky_ its plain lines, and both are
 * addressed by the same line numbers. Uloha gathers the next task from RiadokUlohy onwards and
 * moves CisloUlohy on, so the task on screen is CisloUlohy - 1 for the answer handlers. An answer
 * is recorded under that number and dalej chooses between another task and Vyhodnot, which relies
 * on the end lines and points collected on the way.
 */
#include "windows/OknoUl.h"
#include "platform/files/Files.h"
#include "platform/text/Str.h"
#include "shell/Brana.h"
#include "shell/Obsah.h"
#include "shell/Prehravac.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"
#include "shell/TForm1.h"

#include <QPalette>
#include <algorithm>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

using namespace tarnok;
namespace fs = tarnok::files;

namespace {

const QString kTrieda = QStringLiteral("TOknoUlohy");

void naKoniec(ui::RichEdit& pane) {
    QTextCursor c = pane.edit()->textCursor();
    c.movePosition(QTextCursor::End);
    pane.edit()->setTextCursor(c);
}

// Stores a value under a number, growing the vector when needed. Writing at 3 into a vector of one
// element makes it four long, with default values at 1 and 2. n must not be negative.
template <class T> void zapis(std::vector<T>& v, int n, const T& hodnota) {
    if (int(v.size()) <= n) v.resize(size_t(n) + 1);
    v[size_t(n)] = hodnota;
}

// A pane closed to the user still shows its text in its own colours.
void citatelny(ui::RichEdit& pane) {
    QPalette pal = pane.edit()->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    pane.edit()->setPalette(pal);
}

void velkostPisma(ui::Control& c, int body) {
    ui::FontSpec f = c.font();
    f.setSize(body);
    c.setFont(f);
}

} // namespace

// The row is the total itself, held to 0 to 5: a total of 3 takes the fourth row and 9 takes the
// last. The unit words follow Slovak counting, 1 bod, 2 to 4 body, 0 and from 5 up bodov, so rows
// and totals must stay aligned.
Hodnotenie HodnotenieBodov(int sucet) {
    static const Hodnotenie tabulka[] = {
        {QStringLiteral("Slabí medzi nami nemajú miesto, odletíš spolu so zvyškami rakety"), QStringLiteral(" bodov")},
        {QStringLiteral("To nemyslíš vážne. Také zlé to predsa nemohlo byť!?"), QStringLiteral(" bod")},
        {QStringLiteral("Ak sa nepolepšíš, obetujeme ťa ako večeru pre mimozemšťanov"), QStringLiteral(" body")},
        {QStringLiteral("Pracuj na sebe, inak budeš iba čistiť raketu"), QStringLiteral(" body")},
        {QStringLiteral("Bude z\u00A0teba úspešný prvý poradca kapitána"), QStringLiteral(" body")},
        {QStringLiteral("Si pripravený stať sa kapitánom našej posádky"), QStringLiteral(" bodov")},
    };
    // Higher totals (many tasks) earn the best row.
    return tabulka[std::clamp(sucet, 0, 5)];
}

const ui::HandlerRegistry& TOknoUlohy::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoUlohy::FormCreate>("FormCreate");
        h.on<&TOknoUlohy::FormClose>("FormClose");
        h.on<&TOknoUlohy::Button1Click>("Button1Click");
        h.on<&TOknoUlohy::Button2Click>("Button2Click");
        h.on<&TOknoUlohy::Button3Click>("Button3Click");
        return h;
    }();
    return r;
}

TOknoUlohy::TOknoUlohy() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoUlohy> TOknoUlohy::vytvor() {
    auto f = std::make_unique<TOknoUlohy>();
    f->loadResource(QStringLiteral(":/layouts/TOknoUlohy.json"));
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoUlohy::bindFields() {
    Label2 = need<ui::Label>("Label2");
    Memo1 = need<ui::RichEdit>("Memo1");
    Label1 = need<ui::Label>("Label1");
    Button1 = need<ui::Button>("Button1");
    Button2 = need<ui::Button>("Button2");
    Button3 = need<ui::Button>("Button3");
    RichEdit1 = need<ui::RichEdit>("RichEdit1");
    RichEdit2 = need<ui::RichEdit>("RichEdit2");
}

// Null when the level is out of range or has no window; callers test for it.
TForm1* TOknoUlohy::stranka() const {
    const int l = stav().Uroven;
    return l >= 1 && l <= kMaxUroven ? stav().OknoUrovne[l] : nullptr;
}

void TOknoUlohy::FormCreate(ui::Event&) {
    const Stav& s = stav();
    RiadokUlohy = 0;
    CisloUlohy = 1;
    SucetBodov = 0;
    // Entry 0 is a placeholder, because tasks count from 1. In KoniecUlohy its zero also serves as
    // the end of the task before the first, which Vyhodnot subtracts.
    KoniecUlohy.assign(1, 0);
    VyriesenaUloha.assign(1, 0);
    BodyUloh.assign(1, QString());
    UlohyNacitane = false;
    ui::FontSpec f;
    f.Name = QStringLiteral("Arial");
    f.setSize(12);
    Memo1->setFont(f);
    citatelny(*Memo1);
    Memo1->Clear();
    Memo1->set(QStringLiteral("PlainText"), false);
    RichEdit1->set(QStringLiteral("PlainText"), false);
    const int l = s.Uroven;
    // Leaving here keeps UlohyNacitane false, and the three button handlers then do nothing.
    if (l < 1 || l > kMaxUroven) return;
    RichEdit1->LoadFromFile(s.AdresarProgramu + s.AdresarUrovne[l] + fs::kSep + RtfLekcie(s.SuborUrovne[l]));
    // Taken once after loading. The line count and the tests for empty lines use this copy, so
    // RichEdit1 must keep the same lines afterwards.
    riadky_ = RichEdit1->Lines();
    UlohyNacitane = true;
    Uloha();
}

// Numbers start at 1, and one outside the file gives an empty string, so Uloha may look one line
// past the end.
QString TOknoUlohy::riadok(int cislo) const {
    return cislo >= 1 && cislo <= PocetRiadkov() ? riadky_[cislo - 1] : QString();
}

void TOknoUlohy::oznacRiadok(int cislo) {
    // No word wrap: every line of the pane is one paragraph of the file.
    const QTextBlock b = RichEdit1->document()->findBlockByNumber(cislo - 1);
    // A block's length counts its closing separator, which is left out: a line "abc" has length 4
    // and 3 characters are selected. A number without a line selects nothing.
    if (cislo >= 1 && b.isValid()) RichEdit1->setSelection(b.position(), b.length() - 1);
    else RichEdit1->setSelection(0, 0);
}

// On entry RiadokUlohy is the last line of the previous task. The loop adds lines, formatting
// included, until one ends the task, and leaves RiadokUlohy on that line.
void TOknoUlohy::Uloha() {
    Label2->setCaption(QStringLiteral("Vyrieš nasledovnú úlohu č. ") + QString::number(CisloUlohy) + u':');
    schranka_.clear();
    Memo1->Clear();
    const int pocet = PocetRiadkov();
    // The task is put together in a document of its own and handed to the pane once: pasted
    // line by line into the pane, its one long paragraph was laid out again for every line.
    QTextDocument zadanie;
    zadanie.setDefaultFont(Memo1->document()->defaultFont());
    zadanie.setUndoRedoEnabled(false);
    QTextCursor koniec(&zadanie);
    // One edit: the cursor does not measure its growing paragraph after every paste.
    koniec.beginEditBlock();
    QString t;
    for (;;) {
        ++RiadokUlohy;
        while (riadok(RiadokUlohy).isEmpty() && RiadokUlohy <= pocet) ++RiadokUlohy;
        oznacRiadok(RiadokUlohy);
        schranka_.copy(*RichEdit1);
        t = schranka_.text();
        // A line holding "bod" is split for display. The offsets expect a TAB, one points
        // character and one blank before the word. In "Count it", TAB, "3 body", the word starts
        // at 11, so p is 12: the first 8 characters are the text, the TAB at 8 is dropped, and the
        // points part runs from 9 for 6 characters.
        if (const qsizetype i = t.indexOf(QLatin1String("bod")); i >= 0) {
            // The text before the points, a line of four blanks, the points part; the
            // character before the points (in a points line the TAB) is dropped.
            const int p = int(i) + 1;
            // RichEdit2 is a scratch pane: the line is pasted there so that each half can be
            // selected and copied with its formatting.
            RichEdit2->set(QStringLiteral("PlainText"), false);
            RichEdit2->Clear();
            schranka_.paste(*RichEdit2);
            // The lower bound covers a word near the start of the line. With "bod" at 0, the text
            // part is empty and the whole line becomes the points part.
            RichEdit2->setSelection(0, std::max(p - 4, 0));
            schranka_.copy(*RichEdit2);
            schranka_.paste(koniec);
            const int od = std::max(p - 3, 0);
            RichEdit2->setSelection(od, int(t.size()) - od);
            schranka_.copy(*RichEdit2);
            koniec.insertBlock();
            koniec.insertText(QStringLiteral("    "));
            koniec.insertBlock();
            schranka_.paste(koniec);
        } else {
            schranka_.paste(koniec);
        }
        schranka_.setText(t);
        // A task ends at a line with a TAB, at the last line of the file, or when the first two
        // characters of the following line pass JeCisloSBodkou. Otherwise the next non-empty line
        // is added to the same task.
        if (t.contains(u'\t') || pocet <= RiadokUlohy || JeCisloSBodkou(riadok(RiadokUlohy + 1).left(2))) break;
    }
    koniec.endEditBlock();
    if (!zadanie.isEmpty()) {
        naKoniec(*Memo1);
        QTextCursor c = Memo1->edit()->textCursor();
        c.insertFragment(QTextDocumentFragment(&zadanie));
        Memo1->edit()->setTextCursor(c);
    }
    // Kept before the next task is gathered, since bodyUlohy reads the points from it when the
    // answer comes.
    poslednyRiadok_ = t;
    // Recorded under the number of the task just built, before the counter moves on. Later code
    // finds the shown task at CisloUlohy - 1.
    zapis(KoniecUlohy, CisloUlohy, RiadokUlohy);
    ++CisloUlohy;
    // The insertion left the caret at the end; moving it to the start shows a long task from its
    // beginning.
    QTextCursor c = Memo1->edit()->textCursor();
    c.movePosition(QTextCursor::Start);
    Memo1->edit()->setTextCursor(c);
}

QString TOknoUlohy::bodyUlohy() const {
    const qsizetype tab = poslednyRiadok_.indexOf(u'\t');
    // A TAB at the very end gives an empty string, since mid past the text returns nothing.
    return tab < 0 ? QString() : poslednyRiadok_.mid(tab + 1, 1);
}

// The records only grow, so answers already stored keep their places.
void TOknoUlohy::zaznam(int n) {
    if (VyriesenaUloha.size() <= size_t(n)) VyriesenaUloha.resize(size_t(n) + 1, 0);
    if (BodyUloh.size() <= size_t(n)) BodyUloh.resize(size_t(n) + 1);
}

void TOknoUlohy::Button1Click(ui::Event&) {
    const int n = CisloUlohy - 1;
    if (!UlohyNacitane || n < 1) return;
    zaznam(n);
    // Set before the points are converted. If the conversion fails the task stays on screen, and
    // an answer of no then puts this entry back to 0.
    VyriesenaUloha[size_t(n)] = 1;
    const QString body = text::trim(bodyUlohy());
    if (!body.isEmpty()) {
        // A points character that is no digit ends the answer with the conversion error:
        // nothing is added and the task stays.
        SucetBodov += text::strToInt(body);
        BodyUloh[size_t(n)] = body;
    }
    dalej();
}

void TOknoUlohy::Button2Click(ui::Event&) {
    const int n = CisloUlohy - 1;
    if (!UlohyNacitane || n < 1) return;
    zaznam(n);
    VyriesenaUloha[size_t(n)] = 0;
    // A task with a points character gets a visible 0; one without leaves its place in the points
    // column blank.
    if (!text::trim(bodyUlohy()).isEmpty()) BodyUloh[size_t(n)] = QStringLiteral("0");
    dalej();
}

// RiadokUlohy is the last line used: in a file of 10 lines, 9 leads to another task and 10 to the
// evaluation.
void TOknoUlohy::dalej() {
    if (PocetRiadkov() > RiadokUlohy) Uloha();
    else Vyhodnot();
}

void TOknoUlohy::Button3Click(ui::Event&) {
    const int n = CisloUlohy - 1;
    if (!UlohyNacitane || n < 1) return;
    if (!BranaZiaka()) return;
    const Stav& s = stav();
    QString adresar = s.Uroven >= 1 && s.Uroven <= kMaxUroven ? s.AdresarUrovne[s.Uroven] : QString();
    // Only this local copy is changed, so a folder "_12" is looked up as "012" while the level's
    // stored folder name stays as it is.
    if (adresar.startsWith(u'_')) adresar[0] = u'0';
    SpustiPrehravac(CestaFilmu(adresar, QStringLiteral("Ries") + QString::number(n) + QStringLiteral(".scm")));
}

// Can be called directly, so it first checks that no lines remain. Much of the layout below is
// relative to the page's present positions; running it twice on one page would move the texts
// again.
void TOknoUlohy::Vyhodnot() {
    if (PocetRiadkov() > RiadokUlohy) {
        Uloha();
        return;
    }
    const Stav& s = stav();
    const int m = s.Mierka;
    Memo1->Hide();
    Button1->Hide();
    Button2->Hide();
    Button3->Hide();
    // Without a page window there is nowhere to show the result, and the window just closes.
    if (TForm1* w = stranka()) {
        // Title, points, message and pictures.
        velkostPisma(*w->Label13, 12);
        w->Label13->setCaption(QStringLiteral("Vyhodnotenie"));
        w->Label13->setLeft(40);
        for (ui::Label* l : {w->Label14, w->Label15}) {
            velkostPisma(*l, 10);
            // Label13 was placed just above, so both labels line up with its new left edge.
            l->setLeft(w->Label13->Left());
        }
        w->Label14->setTop(w->Label13->Top() + 50);
        const Hodnotenie h = HodnotenieBodov(SucetBodov);
        w->Label15->setCaption(h.sprava);
        w->Label14->setCaption(QStringLiteral("Pri riešení úloh si získal: ") + QString::number(SucetBodov) + h.jednotka);
        // The pictures change at 4 points: a total of 3 loads the Z pair, 4 the D pair. A missing
        // file leaves the picture already there.
        const bool dobre = SucetBodov >= 4;
        const QString obr2 = s.AdresarProgramu + (dobre ? QStringLiteral("hodnotD.BMP") : QStringLiteral("hodnotZ.BMP"));
        const QString obr3 = s.AdresarProgramu + (dobre ? QStringLiteral("hodnotD2.BMP") : QStringLiteral("hodnotZ2.BMP"));
        if (fs::fileExists(obr2)) w->Image2->LoadFromFile(obr2);
        if (fs::fileExists(obr3)) w->Image3->LoadFromFile(obr3);
        w->Image2->set(QStringLiteral("Transparent"), true);
        w->Label13->Show();
        w->Label14->Show();
        w->Label15->Show();
        // The page text moves down; the points column stands at its right edge.
        w->Memo1->setTop(w->Memo1->Top() + 20);
        // At scale 10 the height shrinks by as much as the top moved, so the bottom edge stays; at
        // other scales it ends 2 lower.
        w->Memo1->setHeight(w->Memo1->Height() - (m == 10 ? 20 : 18));
        // Measured from Memo1 after its move. With Memo1 at 100 and 600 wide, the column starts at
        // 675 at scale 10 and at 689 otherwise.
        w->Memo3->setLeft(w->Memo1->Left() + w->Memo1->Width() - (m == 10 ? 25 : 11));
        w->Memo3->setWidth(35);
        w->Memo3->setTop(w->Memo1->Top() + 5);
        w->Memo3->setHeight(w->Memo1->Height() - 5);
        w->Memo3->Clear();
        ui::FontSpec f3 = w->Memo3->font();
        f3.Name = QStringLiteral("Arial");
        f3.setSize(13);
        w->Memo3->setFont(f3);
        w->Memo3->set(QStringLiteral("PlainText"), false);
        citatelny(*w->Memo3);
        // Each task's points on the line where the task ends in the page text.
        QStringList stlpec;
        for (int n = 1; n < CisloUlohy; ++n) {
            for (int i = KoniecUlohy[size_t(n)] - KoniecUlohy[size_t(n) - 1] - 1; i > 0; --i) stlpec.append(QString());
            stlpec.append(size_t(n) < BodyUloh.size() ? BodyUloh[size_t(n)] : QString());
            const bool vyriesena = size_t(n) < VyriesenaUloha.size() && VyriesenaUloha[size_t(n)] != 0;
            // Icons appear for tasks not answered yes. The size and null tests allow a page with
            // fewer icons than tasks.
            if (!vyriesena && size_t(n) < w->IkonyRiesenia.size() && w->IkonyRiesenia[size_t(n)])
                w->IkonyRiesenia[size_t(n)]->Show();
        }
        w->Memo3->setLines(stlpec);
        w->Memo3->Show();
        w->Image2->Show();
        w->Image3->Show();
        // The exercise sheet shrinks; the header over the points.
        w->Memo2->setHeight(90);
        w->Memo2->setTop(w->Memo2->Top() + 80);
        w->Memo2->setWidth(m == 10 ? 530 : 520);
        w->Memo4->setTop(w->Memo1->Top() - 28);
        w->Memo4->setWidth(170);
        // Needs the width just given to Memo2: at scale 10 the header starts 360 right of Memo2's
        // left edge, otherwise 475.
        w->Memo4->setLeft(w->Memo2->Left() + w->Memo2->Width() - (m == 10 ? 170 : 45));
        velkostPisma(*w->Memo4, 10);
        // At scale 10 the header reaches over the last line of the exercise sheet; it lies
        // on the panes' grey, so it draws no background that would hide that line.
        if (m == 10) w->Memo4->set(QStringLiteral("Transparent"), true);
        if (m == 10) {
            w->Memo4->setLines({QString(28, u' ') + QStringLiteral("Získal si"), QString(31, u' ') + QStringLiteral("body:")});
        } else {
            w->Memo4->setLines({QString(20, u' ') + QStringLiteral("Body:"), QStringLiteral("Mohol si získať     Získal si")});
        }
        w->Memo4->Show();
        // Follows the header, so it has to come after Memo4 is placed.
        w->Image2->setLeft(w->Memo4->Left() + 70);
        w->setWindowState(QStringLiteral("Normal"));
    }
    setModalResult(ui::mrOk);
    // The result is set before closing, and Close is called only when the window is on screen.
    if (Visible()) Close();
}

void TOknoUlohy::FormClose(ui::Event&) {
    // However the window goes, the page window comes back: it has no other way back.
    if (TForm1* w = stranka()) w->setWindowState(QStringLiteral("Normal"));
}
