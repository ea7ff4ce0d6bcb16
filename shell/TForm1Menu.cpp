// The page's two web link lists.
#include "shell/TForm1.h"

void TForm1::ComboBox1Click(Event&) {}

void TForm1::ComboBox2Click(Event&) {}

void TForm1::ComboBox2Change(Event&) {}
