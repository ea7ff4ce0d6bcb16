// Start-up to the home page, opening a day, and a page with 20 buttons, on generated
// courses; caption lookups are measured apart since every page re-reads the caption file.
#include "shell/Texty.h"
#include "bench/main/OpenDay.h"
#include "tests/shell/ShellHarness.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace tarnok;

namespace {

QStringList config(int entries) {
    QStringList l;
    for (int i = 0; i < entries; ++i) l << QStringLiteral("1*KEY %1*Text číslo %1").arg(i);
    l << "1*NAME*Kurz" << "0*IP*x" << "0*IP NONE*y";
    return l;
}

void course(test::ShellRun& run, int days, int buttons, int configEntries) {
    run.course.file("CONFIG.TXT", config(configEntries));
    for (int d = 1; d <= days; ++d) {
        const QString dir = QStringLiteral("%1._Den_%2/").arg(d, 2, 10, QChar(u'0')).arg(d);
        QStringList page{"<Text dňa " + QString::number(d), "druhý riadok>"};
        for (int b = 1; b <= buttons; ++b) page << QStringLiteral("[Stránka %1] s%1.txt").arg(b);
        page << "//http://a.sk" << "obraz.bmp";
        run.course.file(dir + "Obsah.txt", page);
    }
}

void BM_StartToHomePage(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        {
            test::ShellRun run;
            course(run, int(st.range(0)), 3, 50);
            st.ResumeTiming();
            TForm1& f = run.start();
            ui::app().showMain(f);
            st.PauseTiming();
        }
        st.ResumeTiming();
    }
}
BENCHMARK(BM_StartToHomePage)->Arg(3)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);

// Opening a day and coming back: snapshot read, window build, page build.
void BM_OpenDay(benchmark::State& st) {
    test::ShellRun run;
    course(run, 3, int(st.range(0)), int(st.range(1)));
    bench::openDayEachIteration(st, run);
    // Widgets still alive afterwards: a released level window must leave none behind.
    st.counters["widgets"] = double(QApplication::allWidgets().size());
}
BENCHMARK(BM_OpenDay)->Args({3, 0})->Args({20, 0})->Args({3, 200})->Args({20, 200})->Unit(benchmark::kMillisecond);

// A sub-page opened from the day's page: one level deeper, the same road.
void BM_OpenSubPage(benchmark::State& st) {
    test::ShellRun run;
    course(run, 1, 3, 50);
    run.course.file("01._Den_1/s1.txt", {"<Podstránka>", "[Ďalej] s2.txt", "//http://b.sk"});
    TForm1& f = run.start();
    ui::app().showMain(f);
    Button* den = stav().TlacidlaDni.back();
    run.onModal([&](ui::Form& w) {
        for (auto _ : st) {
            run.onModal([](ui::Form& sub) { sub.Close(); });
            stav().TlacidlaUrovne[2][1]->Click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        w.Close();
    });
    den->Click();
}
BENCHMARK(BM_OpenSubPage)->Unit(benchmark::kMillisecond);

// The level window alone: reading the snapshot builds every control of the layout.
void BM_SnapshotRead(benchmark::State& st) {
    test::ShellRun run;
    run.start();
    for (auto _ : st) benchmark::DoNotOptimize(TForm1::zoSnimky(SuborSnimky()));
}
BENCHMARK(BM_SnapshotRead)->Unit(benchmark::kMillisecond);

void BM_CaptionLookup(benchmark::State& st) {
    test::ShellRun run;
    run.course.file("CONFIG.TXT", config(int(st.range(0))));
    stav().AdresarProgramu = run.course.root();
    for (auto _ : st) benchmark::DoNotOptimize(NacitajText("MISSING KEY", "x"));
}
BENCHMARK(BM_CaptionLookup)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
