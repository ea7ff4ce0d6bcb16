#pragma once
// The road most page benchmarks time: the home page shown, then the last day opened and its
// page closed again, once per iteration.
#include "platform/ui/Application.h"
#include "tests/shell/ShellHarness.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace tarnok::bench {

// `onPage` runs on the open page before it closes.
inline void openDayEachIteration(benchmark::State& st, test::ShellRun& run,
                                 const std::function<void(TForm1&)>& onPage = {}) {
    TForm1& f = run.start();
    ui::app().showMain(f);
    Button* den = stav().TlacidlaDni.back();
    for (auto _ : st) {
        run.onModal([&onPage](ui::Form& w) {
            if (onPage) onPage(static_cast<TForm1&>(w));
            w.Close();
        });
        den->Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace tarnok::bench
