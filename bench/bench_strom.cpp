// The lesson tree: building both trees and the integrity check on generated days of growing
// size, and the road of a second instance to its first page against a normal start.
#include "platform/services/Services.h"
#include "shell/FmxUtils.h"
#include "tests/shell/ShellHarness.h"
#include "windows/Hladaj.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace tarnok;

namespace {

const QString kDen = QStringLiteral("01._Den_1");

// A day of about `uzly` nodes: files of ten items each, file i naming files 10i+1..10i+10
// while they exist; the other items are documents, every second one missing.
void den(test::ShellRun& run, int uzly) {
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*x"});
    const int subory = std::max(1, uzly / 10);
    for (int i = 0; i < subory; ++i) {
        QStringList l{QStringLiteral("<Stránka %1>").arg(i)};
        for (int k = 1; k <= 10; ++k) {
            const int j = 10 * i + k;
            if (j < subory) l << QStringLiteral("[Stránka %1] s%1.txt").arg(j);
            else l << QStringLiteral("[Dokument %1-%2] d%1_%2.doc").arg(i).arg(k);
            if (j >= subory && k % 2 == 0) run.course.file(kDen + QStringLiteral("/d%1_%2.doc").arg(i).arg(k), {});
        }
        run.course.file(kDen + u'/' + (i == 0 ? QStringLiteral("Obsah.txt") : QStringLiteral("s%1.txt").arg(i)), l);
    }
    Stav& s = stav();
    s.AdresarProgramu = run.course.root();
    s.PracovnyAdresar = run.work();
    s.Uroven = 2;
    s.AdresarUrovne[2] = kDen;
    s.SuborObsahu = "Obsah.txt";
    s.UcitelPrihlaseny = true;
}

// One opening of the tree window; `skontroluj` runs the integrity check as well.
void otvor(test::ShellRun& run, bool skontroluj, int& uzly) {
    run.onModal([&](ui::Form& f) {
        auto& w = static_cast<TOknoHladaj&>(f);
        uzly = w.TreeView1->Count();
        if (skontroluj) w.Hadanieintegrity1->Click();
        w.Close();
    });
    TOknoHladaj::vytvor()->ShowModal();
}

void BM_TreeBuild(benchmark::State& st) {
    test::ShellRun run;
    den(run, int(st.range(0)));
    int uzly = 0;
    for (auto _ : st) otvor(run, false, uzly);
    st.counters["nodes"] = uzly;
    st.SetComplexityN(uzly);
}
BENCHMARK(BM_TreeBuild)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_TreeBuildAndCheck(benchmark::State& st) {
    test::ShellRun run;
    den(run, int(st.range(0)));
    int uzly = 0;
    for (auto _ : st) otvor(run, true, uzly);
    st.counters["nodes"] = uzly;
    st.SetComplexityN(uzly);
}
BENCHMARK(BM_TreeBuildAndCheck)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A chain of N pages, each with one missing item: the integrity report's size and the
// resident memory after it.
void BM_IntegrityCheckDeepChain(benchmark::State& st) {
    test::ShellRun run;
    den(run, 10);
    const int n = int(st.range(0));
    for (int i = 0; i < n; ++i) {
        QStringList l{QStringLiteral("[Kapitola číslo %1] c%2.txt").arg(i).arg(i + 1),
                      QStringLiteral("[Chýba %1] chyba%1.doc").arg(i)};
        run.course.file(kDen + u'/' + (i == 0 ? QStringLiteral("Obsah.txt") : QStringLiteral("c%1.txt").arg(i)), l);
    }
    qsizetype znaky = 0;
    double mb = 0;
    for (auto _ : st) {
        run.onModal([&](ui::Form& f) {
            auto& w = static_cast<TOknoHladaj&>(f);
            w.Hadanieintegrity1->Click();
            znaky = 0;
            for (const QString& l : w.Memo1->Lines()) znaky += l.size();
            QFile status(QStringLiteral("/proc/self/status"));
            if (status.open(QIODevice::ReadOnly))
                for (const QByteArray& r : status.readAll().split('\n'))
                    if (r.startsWith("VmRSS:")) mb = r.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
            w.Close();
        });
        TOknoHladaj::vytvor()->ShowModal();
    }
    st.counters["report_chars"] = double(znaky);
    st.counters["resident_MB"] = mb;
    st.SetComplexityN(n);
}
BENCHMARK(BM_IntegrityCheckDeepChain)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start-up to the first page in this process: the normal start shows the home page, the
// search instance's start the sub-page named on its command line.
void BM_StartToFirstPage(benchmark::State& st) {
    const bool hladanie = st.range(0) == 1;
    for (auto _ : st) {
        st.PauseTiming();
        {
            test::ShellRun run;
            den(run, 50);
            novyStav();
            QStringList args;
            if (hladanie) args = {run.course.path(kDen + "/s1.txt"), "1", "1. Den 1 - Stránka 1"};
            st.ResumeTiming();
            TForm1& f = run.start(args);
            if (!hladanie) ui::app().showMain(f);
            st.PauseTiming();
        }
        st.ResumeTiming();
    }
    st.SetLabel(hladanie ? "search instance" : "normal start");
}
BENCHMARK(BM_StartToFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef TARNOK_EXE
// The real program as a second process, waited for as the tree waits for it: its start-up
// runs in full; its first page's file is missing and that message silenced, so it ends
// where it would build the page.
void BM_SecondProcessStartUp(benchmark::State& st) {
    test::ShellRun run;
    den(run, 50);
    const QString chyba = run.course.path(kDen + "/chyba.txt");
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*x", "0*CONTENT " + chyba + "*x"});
    auto stare = services::install(services::makeReal());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int kod = 0;
    for (auto _ : st) kod = RunAndWait(QStringLiteral(TARNOK_EXE), run.course.root(), QStringList{chyba, "1", "Titul"});
    services::install(std::move(stare));
    st.counters["exit"] = kod;
}
BENCHMARK(BM_SecondProcessStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
