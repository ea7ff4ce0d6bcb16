// Notes, own web links and copying them, opened from the menu and the notes button.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "platform/text/TextFile.h"
#include "shell/Obsah.h"
#include "shell/Stav.h"
#include "windows/Kopy.h"
#include "windows/Odkazy.h"
#include "windows/Poznamky.h"

using namespace tarnok;

void TForm1::Button1Click(Event&) {
    if (!PonukniUlozenie()) return;
    OtvorPoznamky();
}

void TForm1::Poznmky1Click(Event&) {
    OtvorPoznamky();
    Stav& s = stav();
    // The notes button goes where the page built last left the running position.
    Lista(s.PoziciaTlacidla, s.Uroven >= 1 && s.Uroven <= kMaxUroven ? s.OknoUrovne[s.Uroven] : nullptr);
}

void TForm1::Odkazy1Click(Event&) {
    OtvorOdkazy();
    NacitajVlastneOdkazy();
}

void TForm1::NacitajVlastneOdkazy() {
    Stav& s = stav();
    s.SuborOdkazov = ZoznamOdkazov();
    const QString subor = s.PracovnyAdresar + s.SuborOdkazov;
    if (files::fileExists(subor)) {
        ComboBox2->ClearItems();
        for (const QString& r : text::readLines(subor))
            if (!r.isEmpty()) ComboBox2->AddItem(r);
    }
    if (ComboBox2->Items().isEmpty()) {
        ComboBox2->Hide();
        Label4->Hide();
    } else {
        ComboBox2->Show();
        Label4->setTop(ComboBox2->Top() - 20);
        Label4->Show();
    }
    ComboBox2->setItemIndex(ComboBox2->Items().isEmpty() ? -1 : 0);
}

void TForm1::Koprovanie1Click(Event&) { OtvorKopirovanie(); }
