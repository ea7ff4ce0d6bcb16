// The information windows and the guide, opened from the menu and the guide button.
#include "shell/TForm1.h"

void TForm1::AkoClick(Event&) {}

void TForm1::Help1Click(Event&) {}

void TForm1::Oprograme1Click(Event&) {}

void TForm1::Ohlasyautorom1Click(Event&) {}

void TForm1::Reklama1Click(Event&) {}
