// The information windows and the guide, opened from the menu and the guide button.
#include "shell/TForm1.h"
#include "shell/Brana.h"
#include "shell/Stav.h"
#include "windows/About.h"
#include "windows/AboutPrg.h"
#include "windows/Ako.h"
#include "windows/Help.h"
#include "windows/Informacie.h"
#include "windows/Reklama.h"

void TForm1::AkoClick(Event&) {
    // The caption the layout gives the button; the teacher's login counts, the editing
    // protection does not.
    if (Ako->Caption() == QStringLiteral("Ako pracovať s CD")) BranaUcitela(false);
    else stav().PristupPovoleny = true;
    if (stav().PristupPovoleny) informacie::Ukaz<TOknoAko>();
}

void TForm1::Help1Click(Event&) { informacie::Ukaz<TOknoHelp>(); }

void TForm1::Oprograme1Click(Event&) { informacie::Ukaz<TOknoAbout>(); }

void TForm1::Ohlasyautorom1Click(Event&) { informacie::Ukaz<TOknoOPrg>(); }

void TForm1::Reklama1Click(Event&) { informacie::Ukaz<TOknoReklama>(); }
