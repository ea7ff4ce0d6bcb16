/*
 * Keeps a level's list of web addresses in a text file and edits it through a list box and one
 * input line. CestaOdkazov names the file. FormActivate stores that path in SuborOdkazov and fills
 * the box, and the add and erase handlers then pass whole lists to zapis, which rewrites the file.
 * Activation therefore has to come before an edit can reach the disk; while SuborOdkazov is empty,
 * changes stay in the box.
 */
#include "windows/Odkazy.h"

#include "platform/files/Files.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Obsah.h"
#include "shell/Stav.h"
#include "shell/TForm1.h"
#include "shell/Texty.h"

#include <QLineEdit>
#include <algorithm>

using namespace tarnok;
using ui::Event;
namespace fs = tarnok::files;

namespace {
const QString kTrieda = QStringLiteral("TOknoOdkazy");
constexpr int kKurzor = 7;
} // namespace

QString CestaOdkazov(int l) {
    const Stav& s = stav();
    // A level outside 1 to kMaxUroven must not index the per-level arrays, so the name is formed
    // from empty level names and the contents file alone.
    if (l < 1 || l > kMaxUroven) return s.PracovnyAdresar + ZoznamOdkazov(l, QString(), QString(), s.SuborObsahu);
    return s.PracovnyAdresar + ZoznamOdkazov(l, s.SuborUrovne[l], s.AdresarUrovne[l], s.SuborObsahu);
}

const ui::HandlerRegistry& TOknoOdkazy::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoOdkazy::MP>("MP");
        h.on<&TOknoOdkazy::FormActivate>("FormActivate");
        h.on<&TOknoOdkazy::Button1Click>("Button1Click");
        h.on<&TOknoOdkazy::Button2Click>("Button2Click");
        h.on<&TOknoOdkazy::Button3Click>("Button3Click");
        h.on<&TOknoOdkazy::Button4Click>("Button4Click");
        h.on<&TOknoOdkazy::Button5Click>("Button5Click");
        return h;
    }();
    return r;
}

TOknoOdkazy::TOknoOdkazy() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoOdkazy> TOknoOdkazy::vytvor() {
    auto f = std::make_unique<TOknoOdkazy>();
    f->loadResource(QStringLiteral(":/layouts/TOknoOdkazy.json"));
    // MP works on the controls, so the creation event is fired only after the layout is loaded.
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoOdkazy::bindFields() {
    Label1 = need<ui::Label>("Label1");
    Edit1 = need<ui::Edit>("Edit1");
    Label2 = need<ui::Label>("Label2");
    ListBox1 = need<ui::ListBox>("ListBox1");
    Button1 = need<ui::Button>("Button1");
    Button5 = need<ui::Button>("Button5");
    Button2 = need<ui::Button>("Button2");
    Button3 = need<ui::Button>("Button3");
    Button4 = need<ui::Button>("Button4");
    Label3 = need<ui::Label>("Label3");
}

void TOknoOdkazy::MP(Event&) {
    sizeToControls(8);
    centreOnScreen();
    Edit1->SetFocus();
}

// Text shorter than kKurzor puts the caret at its end: 3 characters give position 3, an empty line
// gives 0.
void TOknoOdkazy::kurzor() {
    QLineEdit* e = Edit1->edit();
    e->deselect();
    e->setCursorPosition(std::min<int>(kKurzor, int(e->text().size())));
}

// Erasing and correcting need a row to work on, so both buttons are hidden while the list is
// empty.
void TOknoOdkazy::tlacidla() {
    const bool plny = ListBox1->Count() > 0;
    Button3->setVisible(plny);
    Button5->setVisible(plny);
}

// The loop takes each address by value, so the clean-up changes neither the caller's list nor the
// box. A list of "a", an empty row and "b" is written as two lines.
void TOknoOdkazy::zapis(const QStringList& zoznam) {
    if (SuborOdkazov.isEmpty()) return;
    QStringList riadky;
    for (QString a : zoznam) {
        // Judged as written: a Ctrl-Z is never written, so an address of nothing else is empty.
        a.remove(QChar(0x1a));
        if (!a.isEmpty()) riadky.append(a);
    }
    // The list is the pupil's only copy: replaced whole or left as it was.
    text::writeLinesWhole(SuborOdkazov, riadky);
}

// The rows are copied before AddItem, so the new address enters both the box and the written list
// once. Duplicates of earlier rows are accepted.
void TOknoOdkazy::pridaj(const QString& adresa) {
    QStringList zoznam = ListBox1->Items();
    zoznam.append(adresa);
    ListBox1->AddItem(adresa);
    zapis(zoznam);
}

void TOknoOdkazy::FormActivate(Event&) {
    // The flag is raised before the risky steps and lowered at the end. An exception between them
    // leaves it up, so the next activation only lowers it and the one after that reads again.
    if (nacitanieZlyhalo_) {
        nacitanieZlyhalo_ = false;
        return;
    }
    nacitanieZlyhalo_ = true;
    kurzor();
    // Cleared first, so that a failure before the new path is known cannot leave later writes
    // going to the previous file.
    SuborOdkazov.clear();
    const int l = CitajOkna();
    const QString ulozena = NacitajText(QStringLiteral("SAVE WWW"), QStringLiteral("Stránka je uložená do "));
    Label1->setCaption(NacitajText(QStringLiteral("WINDOW HTTP ADD"), QStringLiteral("Pridaj/Oprav odkaz")));
    Label2->setCaption(NacitajText(QStringLiteral("WINDOW HTTP LIST"), QStringLiteral("Zoznam:")));
    Button1->setCaption(NacitajText(QStringLiteral("WINDOW HTTP SAVE"), QStringLiteral("Ulož")));
    Button5->setCaption(NacitajText(QStringLiteral("WINDOW HTTP EDIT"), QStringLiteral("Oprav")));
    Button2->setCaption(NacitajText(QStringLiteral("WINDOW HTTP CANCEL"), QStringLiteral("Zruš zmeny")));
    Button3->setCaption(NacitajText(QStringLiteral("WINDOW HTTP ERASE"), QStringLiteral("Vymaž odkaz")));
    Button4->setCaption(NacitajText(QStringLiteral("WINDOW HTTP END"), QStringLiteral("Koniec")));
    setCaption(NacitajText(QStringLiteral("MENU HTTP"), QStringLiteral("Odkazy")));
    const QString subor = CestaOdkazov(l);
    // Kept before the reading: a file that cannot be read is still the one the later writes
    // go to, so they report their own errors instead of doing nothing.
    SuborOdkazov = subor;
    Label3->setCaption(ulozena + u' ' + subor);
    Label3->setHint(subor);
    Label3->setShowHint(true);
    // With no file on disk the box keeps its present rows.
    if (fs::fileExists(subor)) ListBox1->setItems(text::readLines(subor));
    tlacidla();
    nacitanieZlyhalo_ = false;
}

void TOknoOdkazy::Button1Click(Event&) {
    const QString adresa = Edit1->Text();
    if (adresa.isEmpty()) return;
    pridaj(adresa);
    // Reached only after pridaj returns, so an exception there leaves the typed address in the
    // input line.
    Edit1->setText(QString());
    kurzor();
    Edit1->SetFocus();
    Button3->Show();
    Button5->Show();
}

void TOknoOdkazy::Button3Click(Event&) {
    const int vybrany = ListBox1->ItemIndex();
    if (vybrany < 0) return;
    QStringList zoznam = ListBox1->Items();
    // Removal goes by row number, so an equal address in another row stays.
    zoznam.removeAt(vybrany);
    zapis(zoznam);
    // After a write the box is filled from the file, so rows that zapis left out disappear from
    // view too. Without a file the shortened list is shown directly.
    if (SuborOdkazov.isEmpty()) ListBox1->setItems(zoznam);
    else ListBox1->setItems(text::readLines(SuborOdkazov));
    kurzor();
    Edit1->SetFocus();
    tlacidla();
}

// Correcting means taking the row out and typing it in again: the address goes to the input line,
// then Button3Click erases the selected row. The copy must come first. Until it is added again the
// address is only in Edit1, and it comes back as the last row.
void TOknoOdkazy::Button5Click(Event& e) {
    const int vybrany = ListBox1->ItemIndex();
    if (vybrany < 0 || ListBox1->Count() == 0) return;
    Edit1->setText(ListBox1->Items().at(vybrany));
    Button3Click(e);
}

// Only the input line is emptied; rows already added or erased are not restored.
void TOknoOdkazy::Button2Click(Event&) {
    Edit1->setText(QString());
    Edit1->SetFocus();
    kurzor();
}

void TOknoOdkazy::Button4Click(Event&) {
    const QString adresa = Edit1->Text();
    if (!adresa.isEmpty()) {
        const QString otazka = NacitajText(QStringLiteral("SAVE HTTP"), QStringLiteral("Pridať napísaný odkaz ?"));
        // A silenced question adds nothing.
        if (stav().ZobrazitSpravu && ui::confirm(otazka)) pridaj(adresa);
    } else {
        // Nothing is waiting in the input line, so the list is written as the box shows it.
        zapis(ListBox1->Items());
    }
    Close();
}

void OtvorOdkazy() {
    std::unique_ptr<TOknoOdkazy> okno = TOknoOdkazy::vytvor();
    okno->ShowModal();
}
