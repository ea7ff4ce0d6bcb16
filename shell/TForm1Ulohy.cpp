// The exercises of an exercise page, opened by its task button.
#include "shell/TForm1.h"
#include "platform/ui/Application.h"
#include "shell/Stav.h"
#include "windows/OknoUl.h"

#include <QScopeGuard>

using namespace tarnok;

void TForm1::ZadanieClick(Event&) {
    const Stav& s = stav();
    setWindowState(QStringLiteral("Minimized"));
    {
        // The page window never stays minimised: the evaluation restores it, and so does
        // every other way the exercises end (a task file that failed to load, a close by
        // the window manager, a window that could not be made).
        auto obnov = qScopeGuard([this] { setWindowState(QStringLiteral("Normal")); });
        const std::unique_ptr<TOknoUlohy> okno = TOknoUlohy::vytvor();
        if (okno->UlohyNacitane) okno->ShowModal();
    }
    if (ui::app().terminated()) return;
    // The picture buttons carry the number of their content line as tag.
    for (const auto& c : controls())
        if (c->Tag() != 0 && c->ParentName().isEmpty()) c->setVisible(s.RezimSkusania);
    Zadanie->Hide();
    Memo2->Clear();
    Memo2->set(QStringLiteral("PlainText"), false);
    Memo2->LoadFromFile(s.AdresarProgramu + QStringLiteral("Zadanie2.rtf"));
}
