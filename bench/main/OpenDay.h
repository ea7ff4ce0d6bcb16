#pragma once
// The road most page benchmarks time: the home page shown, then the last day opened and its
// page closed again, once per iteration, with the same page built bare by plain Qt as the floor.
#include "bench/main/Floor.h"
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace tarnok::bench {

// `onPage` runs on the open page before it closes.
inline void openDayEachIteration(benchmark::State& st, test::ShellRun& run,
                                 const std::function<void(TForm1&)>& onPage = {}) {
    TForm1& f = run.start();
    ui::app().showMain(f);
    drainEvents();
    Button* den = stav().TlacidlaDni.back();
    Blueprint page;
    run.onModal([&page](ui::Form& w) {
        page = Blueprint::of(*w.window());
        w.Close();
    });
    den->Click();
    drainEvents();
    FloorClock clock;
    for (auto _ : st) {
        clock.program([&] {
            run.onModal([&onPage](ui::Form& w) {
                if (onPage) onPage(static_cast<TForm1&>(w));
                w.Close();
            });
            den->Click();
            drainEvents();
        });
        clock.floor(st, [&page] {
            auto w = page.build(true);
            drainEvents();
            w.reset();
            drainEvents();
        });
    }
    clock.report(st);
}

} // namespace tarnok::bench
