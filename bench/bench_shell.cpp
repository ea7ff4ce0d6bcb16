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

// Each road below is timed in turns with its floor (bench/main/Floor.h): the same widgets
// built and shown bare by plain Qt. "x_floor" is the road's time over the floor's.

void BM_StartToHomePage(benchmark::State& st) {
    bench::Blueprint home;
    {
        test::ShellRun run;
        course(run, int(st.range(0)), 3, 50);
        TForm1& f = run.start();
        ui::app().showMain(f);
        bench::drainEvents();
        home = bench::Blueprint::of(*f.window());
    }
    bench::drainEvents();
    bench::FloorClock clock;
    for (auto _ : st) {
        st.PauseTiming();
        {
            test::ShellRun run;
            course(run, int(st.range(0)), 3, 50);
            st.ResumeTiming();
            clock.program([&] {
                TForm1& f = run.start();
                ui::app().showMain(f);
                bench::drainEvents();
            });
            st.PauseTiming();
        }
        bench::drainEvents();
        st.ResumeTiming();
        std::unique_ptr<QWidget> bare;
        clock.floor(st, [&] {
            bare = home.build(true);
            bench::drainEvents();
        });
        st.PauseTiming();
        bare.reset();
        bench::drainEvents();
        st.ResumeTiming();
    }
    clock.report(st);
    st.counters["widgets"] = home.widgets();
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
    bench::drainEvents();
    Button* den = stav().TlacidlaDni.back();
    run.onModal([&](ui::Form& w) {
        bench::Blueprint sub;
        run.onModal([&sub](ui::Form& s) {
            sub = bench::Blueprint::of(*s.window());
            s.Close();
        });
        stav().TlacidlaUrovne[2][1]->Click();
        bench::drainEvents();
        bench::FloorClock clock;
        for (auto _ : st) {
            clock.program([&] {
                run.onModal([](ui::Form& s) { s.Close(); });
                stav().TlacidlaUrovne[2][1]->Click();
                bench::drainEvents();
            });
            clock.floor(st, [&sub] {
                auto bare = sub.build(true);
                bench::drainEvents();
                bare.reset();
                bench::drainEvents();
            });
        }
        clock.report(st);
        w.Close();
    });
    den->Click();
}
BENCHMARK(BM_OpenSubPage)->Unit(benchmark::kMillisecond);

// The level window alone: reading the snapshot builds every control of the layout; the
// floor builds the same widgets bare, neither is shown.
void BM_SnapshotRead(benchmark::State& st) {
    test::ShellRun run;
    run.start();
    const bench::Blueprint level = bench::Blueprint::of(*TForm1::zoSnimky(SuborSnimky())->window());
    bench::drainEvents();
    bench::FloorClock clock;
    for (auto _ : st) {
        clock.program([] {
            benchmark::DoNotOptimize(TForm1::zoSnimky(SuborSnimky()));
            bench::drainEvents();
        });
        clock.floor(st, [&level] {
            benchmark::DoNotOptimize(level.build(false));
            bench::drainEvents();
        });
    }
    clock.report(st);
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
