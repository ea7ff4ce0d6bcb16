/*
 * Edits the single note that belongs to a level and keeps it in a text file whose path comes from
 * CestaPoznamky. Activation reads the file into Memo1 and remembers the path, which saving and
 * erasing then use. Two flags control activation: one skips a single reading after a failure, the
 * other blocks reading while the window closes. On closing, the page window's Button1 is shown or
 * hidden according to whether the note exists.
 */
#include "windows/Poznamky.h"

#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Obsah.h"
#include "shell/Stav.h"
#include "shell/TForm1.h"
#include "shell/Texty.h"

#include <algorithm>

using namespace tarnok;
using ui::Event;
namespace fs = tarnok::files;

namespace {
const QString kTrieda = QStringLiteral("TOknoPoznamka");
} // namespace

// An empty result means there is no note file, for a level out of range as well as for an empty
// name. The working folder is never returned alone, so callers need only test for empty.
QString CestaPoznamky(int l) {
    const Stav& s = stav();
    if (l < 1 || l > kMaxUroven) return QString();
    const QString meno = SuborPoznamky(s.SuborUrovne[l], s.AdresarUrovne[l], s.SuborObsahu);
    return meno.isEmpty() ? QString() : s.PracovnyAdresar + meno;
}

const ui::HandlerRegistry& TOknoPoznamka::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoPoznamka::FormCreate>("FormCreate");
        h.on<&TOknoPoznamka::FormActivate>("FormActivate");
        h.on<&TOknoPoznamka::Button1Click>("Button1Click");
        h.on<&TOknoPoznamka::Button2Click>("Button2Click");
        h.on<&TOknoPoznamka::Button3Click>("Button3Click");
        h.on<&TOknoPoznamka::Button4Click>("Button4Click");
        h.on<&TOknoPoznamka::Memo1Change>("Memo1Change");
        h.on<&TOknoPoznamka::FormClose>("FormClose");
        return h;
    }();
    return r;
}

TOknoPoznamka::TOknoPoznamka() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoPoznamka> TOknoPoznamka::vytvor() {
    auto f = std::make_unique<TOknoPoznamka>();
    f->loadResource(QStringLiteral(":/layouts/TOknoPoznamka.json"));
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoPoznamka::bindFields() {
    Memo1 = need<ui::Memo>("Memo1");
    Button1 = need<ui::Button>("Button1");
    Button2 = need<ui::Button>("Button2");
    Button3 = need<ui::Button>("Button3");
    Button4 = need<ui::Button>("Button4");
    Label1 = need<ui::Label>("Label1");
}

void TOknoPoznamka::FormCreate(Event&) {
    // The size is settled first, because centring depends on it.
    sizeToControls(8);
    centreOnScreen();
}

void TOknoPoznamka::FormActivate(Event&) {
    // An activation arriving while FormClose runs must not read the file again or change the text.
    if (zatvara_) return;
    if (preskocAktivaciu_) {
        preskocAktivaciu_ = false;
        return;
    }
    // Stays raised if a step below throws. The next activation then only lowers it, and a later
    // one tries again.
    preskocAktivaciu_ = true;
    // Emptied first, so a failure before the new path is known leaves no old file for saving or
    // erasing to touch.
    SuborPoznamky.clear();
    const int l = CitajOkna();
    Button1->setCaption(NacitajText(QStringLiteral("WINDOW NOTES SAVE"), QStringLiteral("Ulož")));
    Button2->setCaption(NacitajText(QStringLiteral("WINDOW NOTES CANCEL"), QStringLiteral("Zruš zmeny")));
    Button3->setCaption(NacitajText(QStringLiteral("WINDOW NOTES ERASE"), QStringLiteral("Vymaž poznámku")));
    Button4->setCaption(NacitajText(QStringLiteral("WINDOW NOTES END"), QStringLiteral("Koniec")));
    const QString ulozena = NacitajText(QStringLiteral("SAVE NOTE"), QStringLiteral("Poznámka je uložená do"));
    setCaption(NacitajText(QStringLiteral("MENU NOTES"), QStringLiteral("Poznámky")));
    const QString subor = CestaPoznamky(l);
    // Kept before the reading: a note that cannot be read is still the one saving and
    // erasing work on, so they report their own errors instead of doing nothing.
    SuborPoznamky = subor;
    Label1->setCaption(ulozena + u' ' + subor);
    Label1->setHint(subor);
    Label1->setShowHint(true);
    if (!subor.isEmpty() && fs::fileExists(subor)) {
        Memo1->setLines(text::readLines(subor));
        Button3->Show();
    } else {
        // What was typed and not saved stays.
        Button3->Hide();
    }
    preskocAktivaciu_ = false;
}

void TOknoPoznamka::Button1Click(Event&) {
    // Text of blanks alone is not saved, and the window stays open. Removing a note is left to
    // Button3Click.
    if (text::trim(Memo1->Text()).isEmpty() || SuborPoznamky.isEmpty()) return;
    // The note is the pupil's only copy: it is replaced whole or stays as it was, and
    // what was typed stays in the box for another try.
    preskocAktivaciu_ = true;
    text::writeLinesWhole(SuborPoznamky, Memo1->Lines());
    preskocAktivaciu_ = false;
    Close();
}

void TOknoPoznamka::Button2Click(Event&) { Close(); }

void TOknoPoznamka::Button4Click(Event&) { Close(); }

void TOknoPoznamka::Button3Click(Event&) {
    const QString otazka = NacitajText(QStringLiteral("ERASE NOTES"), QStringLiteral("Naozaj chcete vymazať poznámku ??? Nonono !"));
    // With messages switched off the note is erased without a question; otherwise a refusal leaves
    // both file and text alone.
    if (stav().ZobrazitSpravu && !ui::confirm(otazka)) return;
    // A note that stays on disk must not look erased.
    if (!SuborPoznamky.isEmpty() && fs::fileExists(SuborPoznamky) && !fs::deleteFile(SuborPoznamky))
        throw FileError(QStringLiteral("Cannot delete file %1").arg(SuborPoznamky));
    // Clearing may raise the change event, whose handler shows Button3, so the button is hidden
    // afterwards.
    Memo1->Clear();
    Button3->Hide();
}

// Unsaved text can be erased as well, so the button appears even when no file exists yet.
void TOknoPoznamka::Memo1Change(Event&) { Button3->Show(); }

void TOknoPoznamka::FormClose(Event&) {
    zatvara_ = true;
    // The window closes also when the level file fails: the user is never kept in it.
    ui::guard([] {
        // Level and path are worked out afresh, because SuborPoznamky is empty if the last
        // activation failed early.
        const int l = CitajOkna();
        if (l < 1 || l > kMaxUroven) return;
        TForm1* okno = stav().OknoUrovne[l];
        if (!okno) return;
        const QString subor = CestaPoznamky(l);
        // This Button1 belongs to the page window. It is visible only while the level has a note
        // on disk.
        okno->Button1->setVisible(!subor.isEmpty() && fs::fileExists(subor));
    });
    zatvara_ = false;
}

void OtvorPoznamky() {
    // The window is owned here and destroyed once ShowModal has returned.
    std::unique_ptr<TOknoPoznamka> okno = TOknoPoznamka::vytvor();
    okno->ShowModal();
}
