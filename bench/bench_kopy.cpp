// The copy window on working folders of growing size: opening it (the masked file list,
// the folder and drive lists) and copying every note and link out to another folder.
#include "tests/shell/ShellHarness.h"
#include "windows/Kopy.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tarnok;

namespace {

// `n` notes and links of 2 KB each, and as many other files the mask leaves out.
void pracovny(test::ShellRun& run, int n) {
    const QByteArray text(2048, 'x');
    for (int i = 0; i < n; ++i) {
        test::writeRaw(run.work(QStringLiteral("p%1.%2").arg(i).arg(i % 2 ? "htm" : "txt")), text);
        test::writeRaw(run.work(QStringLiteral("ine%1.dat").arg(i)), text);
    }
}

void BM_CopyWindowOpen(benchmark::State& st) {
    test::ShellRun run;
    run.start();
    pracovny(run, int(st.range(0)));
    for (auto _ : st) {
        run.onModal([](ui::Form& f) { static_cast<TOknoKopy&>(f).Button1->Click(); });
        OtvorKopirovanie();
    }
}
BENCHMARK(BM_CopyWindowOpen)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CopyAllOut(benchmark::State& st) {
    test::ShellRun run;
    run.start();
    pracovny(run, int(st.range(0)));
    QTemporaryDir ciel;
    for (auto _ : st) {
        run.onModal([&](ui::Form& f) {
            auto& o = static_cast<TOknoKopy&>(f);
            o.DirectoryListBox1->setDirectory(ciel.path());
            o.FileListBox1->list()->selectAll(); // Ctrl+A
            o.SpeedButton4->Click();
            o.Button1->Click();
        });
        OtvorKopirovanie();
    }
}
BENCHMARK(BM_CopyAllOut)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every note and link copied out into a new, empty folder: every name is new there.
void BM_CopyAllOutNewNames(benchmark::State& st) {
    test::ShellRun run;
    run.start();
    pracovny(run, int(st.range(0)));
    for (auto _ : st) {
        st.PauseTiming();
        QTemporaryDir ciel;
        st.ResumeTiming();
        run.onModal([&](ui::Form& f) {
            auto& o = static_cast<TOknoKopy&>(f);
            o.DirectoryListBox1->setDirectory(ciel.path());
            o.FileListBox1->list()->selectAll();
            o.SpeedButton4->Click();
            o.Button1->Click();
        });
        OtvorKopirovanie();
    }
    st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_CopyAllOutNewNames)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
