// The lesson tree window, opened from the menu.
#include "shell/TForm1.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Stav.h"
#include "shell/Texty.h"
#include "windows/Hladaj.h"

using namespace tarnok;

void TForm1::Hadaj1Click(Event&) {
    Stav& s = stav();
    if (s.rezimHladania()) {
        // A search instance offers only to close itself, whatever the caption file says;
        // it ends at once, without the exit routine (its snapshot stays until the next start).
        const QString t = NacitajText("BLOCKED TREE1", "Vo vyhľadávacom okne sa nedá znovu vyhľadávať.") + u'\r' +
                          NacitajText("BLOCKED TREE2", "Zavrieť vyhľadávacie okno ?");
        if (ui::messageBox(ui::BoxKind::Confirmation, t, ui::Buttons::YesNo) == ui::Answer::Yes) ui::app().terminate();
        return;
    }
    if (s.Uroven <= 1) return;
    const std::unique_ptr<TOknoHladaj> okno = TOknoHladaj::vytvor();
    okno->ShowModal();
}
