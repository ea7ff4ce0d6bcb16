// A whole exercise on one exercise page: the window reads the task file, every task is
// shown and answered, and the evaluation is written into the page; task files of growing
// size, each task two lines long.
#include "platform/rtf/Rtf.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"
#include "windows/OknoUl.h"

#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace tarnok;

namespace {

// The timed loop runs inside two nested modal handlers. The day button's click at the end opens
// the day page, whose handler registers a second one before it clicks the exercise entry, because
// each handler must be in place before the click that needs it. Course set-up and page opening
// stay outside the measured loop.
void BM_Exercise(benchmark::State& st) {
    const int ulohy = int(st.range(0));
    test::ShellRun run;
    test::writeBmp(run.course.path("ries.bmp"), 4, 4);
    run.course.raw("Zadanie.rtf", "{\\rtf1\\ansi Zadanie}");
    run.course.file("01._Den/Obsah.txt", {"<Deň>", "[Vyskúšaj sa] Ulohy.txt"});
    QStringList strana{"<Úlohy>"}, text;
    for (int i = 1; i <= ulohy; ++i) {
        // Solution entries stop at 20 while the task text keeps growing: 300 tasks give 20 entries
        // but 600 text lines.
        if (i <= 20) strana << QStringLiteral("[Riešenie %1] r.txt").arg(i);
        // The number opens a task and the part after the TAB ends it; i % 4 gives tasks 1 to 4 the
        // values 1, 2, 3 and 0.
        text << QStringLiteral("%1. Úloha s dlhším textom, ktorý pokračuje ").arg(i)
             << QStringLiteral("na druhom riadku.\t%1 body").arg(i % 4);
    }
    run.course.file("01._Den/Ulohy.txt", strana);
    run.course.raw("01._Den/Ulohy.rtf", rtf::fromPlainLines(text, "Arial", 12));
    TForm1& f = run.start();
    ui::app().showMain(f);
    run.onModal([&](ui::Form&) {
        run.onModal([&](ui::Form& w) {
            for (auto _ : st) {
                auto okno = TOknoUlohy::vytvor();
                // One click per task, odd ones on Button1 and even ones on Button2, so both answer
                // paths are timed.
                for (int i = 1; i <= ulohy; ++i) (i % 2 ? okno->Button1 : okno->Button2)->Click();
                benchmark::DoNotOptimize(okno->SucetBodov);
            }
            w.Close();
        });
        stav().TlacidlaUrovne[2].at(1)->Click();
        stav().OknoUrovne[2]->Close();
    });
    stav().TlacidlaDni.back()->Click();
    st.SetComplexityN(ulohy);
}
BENCHMARK(BM_Exercise)->Arg(3)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

// One task of N lines (none with a TAB, none numbered): the window opens on it.
void BM_ExerciseLongTask(benchmark::State& st) {
    const int riadky = int(st.range(0));
    test::ShellRun run;
    test::writeBmp(run.course.path("ries.bmp"), 4, 4);
    run.course.raw("Zadanie.rtf", "{\\rtf1\\ansi Zadanie}");
    run.course.file("01._Den/Obsah.txt", {"<Deň>", "[Vyskúšaj sa] Ulohy.txt"});
    QStringList text;
    for (int i = 1; i <= riadky; ++i) text << QStringLiteral("riadok %1 jednej dlhej úlohy, ").arg(i);
    run.course.file("01._Den/Ulohy.txt", {"<Úlohy>", "[Riešenie 1] r.txt"});
    run.course.raw("01._Den/Ulohy.rtf", rtf::fromPlainLines(text, "Arial", 12));
    TForm1& f = run.start();
    ui::app().showMain(f);
    run.onModal([&](ui::Form&) {
        run.onModal([&](ui::Form& w) {
            for (auto _ : st) {
                auto okno = TOknoUlohy::vytvor();
                // Reading the character count gives the loop a result that the optimiser must
                // keep.
                benchmark::DoNotOptimize(okno->Memo1->document()->characterCount());
            }
            w.Close();
        });
        stav().TlacidlaUrovne[2].at(1)->Click();
        stav().OknoUrovne[2]->Close();
    });
    stav().TlacidlaDni.back()->Click();
    st.SetComplexityN(riadky);
}
// One fixed iteration per size keeps the library from repeating the long openings to gather time.
BENCHMARK(BM_ExerciseLongTask)->Arg(2000)->Arg(8000)->Arg(32000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
