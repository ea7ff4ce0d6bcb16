// The page text pane: editing a page's text in place, saving it, dropping changes.
#include "shell/TForm1.h"

void TForm1::Memo1Exit(Event&) {}

void TForm1::Memo1MouseDown(Event&) {}

void TForm1::Memo1SelectionChange(Event&) {}

void TForm1::Editciatextu2Click(Event&) {}

void TForm1::Ignorovazmeny1Click(Event&) {}

void TForm1::Editcialekci1Click(Event&) {}

bool TForm1::PonukniUlozenie() {
    // Nothing is being edited until the text pane's editing exists.
    return true;
}
