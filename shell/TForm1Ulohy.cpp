// The exercises of an exercise page, opened by its task button.
#include "shell/TForm1.h"

void TForm1::ZadanieClick(Event&) {}
