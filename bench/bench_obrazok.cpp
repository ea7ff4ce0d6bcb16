// The picture window opened on pictures of growing size, and the help window on help texts
// of growing length: what a pupil waits for after pressing a picture button or "Help".
#include "bench/main/Floor.h"
#include "platform/rtf/Rtf.h"
#include "tests/shell/ShellHarness.h"
#include "windows/Help.h"
#include "windows/Image.h"
#include "windows/Informacie.h"

#include <QApplication>
#include <QPixmapCache>
#include <benchmark/benchmark.h>

using namespace tarnok;

namespace {

void BM_PictureWindow(benchmark::State& st) {
    test::ShellRun run;
    const int n = int(st.range(0));
    const QString path = run.course.path("obrazok.bmp");
    test::writeBmp(path, n, n * 3 / 4);
    for (auto _ : st) {
        // Every opening decodes the file, as the first opening of a picture does.
        QPixmapCache::clear();
        run.onModal([](ui::Form& w) { w.Close(); });
        informacie::Ukaz<TOknoObrazku>([&](TOknoObrazku& o) { o.Subor = path; });
        bench::drainEvents();
    }
    st.counters["pixels"] = double(n) * n * 3 / 4;
}
BENCHMARK(BM_PictureWindow)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_HelpWindow(benchmark::State& st) {
    test::ShellRun run;
    stav().AdresarProgramu = run.course.root();
    QStringList odseky;
    for (int i = 0; i < st.range(0); ++i) odseky << QStringLiteral("Odsek pomocníka číslo %1 o práci s programom.").arg(i);
    run.course.raw("Help.rtf", rtf::fromPlainLines(odseky));
    for (auto _ : st) {
        run.onModal([](ui::Form& w) { w.Close(); });
        informacie::Ukaz<TOknoHelp>();
        bench::drainEvents();
    }
}
BENCHMARK(BM_HelpWindow)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
