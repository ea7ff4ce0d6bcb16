// Notes, own web links and copying them, opened from the menu and the notes button.
#include "shell/TForm1.h"

void TForm1::Button1Click(Event&) {}

void TForm1::Poznmky1Click(Event&) {}

void TForm1::Odkazy1Click(Event&) {}

void TForm1::Koprovanie1Click(Event&) {}
