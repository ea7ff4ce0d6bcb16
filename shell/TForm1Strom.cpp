// The lesson tree window, opened from the menu.
#include "shell/TForm1.h"

void TForm1::Hadaj1Click(Event&) {}
