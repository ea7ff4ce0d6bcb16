// Page building on big or odd courses: many text blocks, one long paragraph, a page of many
// buttons in a program folder of many entries. Each iteration opens the day and closes it.
#include "bench/main/OpenDay.h"

#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace tarnok;

namespace {

// With `whole`, the page text is laid out to its end before the page closes (the pane lays
// out a long text in steps while the window is shown).
void openDay(benchmark::State& st, test::ShellRun& run, bool whole = false) {
    bench::openDayEachIteration(st, run, [whole](TForm1& w) {
        if (!whole) return;
        QTextDocument* d = w.Memo1->document();
        benchmark::DoNotOptimize(d->documentLayout()->blockBoundingRect(d->lastBlock()));
    });
}

// A page of N text blocks of one line each.
void BM_PageTextBlocks(benchmark::State& st) {
    test::ShellRun run;
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*y"});
    QStringList page;
    for (int i = 0; i < st.range(0); ++i) page << QStringLiteral("<Blok číslo %1 na stránke.>").arg(i);
    run.course.file("01._Den/Obsah.txt", page);
    openDay(st, run);
    st.counters["blocks"] = double(st.range(0));
}
BENCHMARK(BM_PageTextBlocks)->Arg(250)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One text block of one unbroken word of N bytes.
void BM_PageLongWord(benchmark::State& st) {
    test::ShellRun run;
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*y"});
    run.course.raw("01._Den/Obsah.txt", "<" + QByteArray(st.range(0), 'x') + ">\r\n");
    openDay(st, run);
}
BENCHMARK(BM_PageLongWord)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One text block of ordinary words, N bytes on one line.
void BM_PageLongBlock(benchmark::State& st) {
    test::ShellRun run;
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*y"});
    QByteArray words;
    words.reserve(st.range(0) + 16);
    while (words.size() < st.range(0)) words += "slnko planety ";
    run.course.raw("01._Den/Obsah.txt", "<" + words.left(st.range(0)) + ">\r\n");
    openDay(st, run, st.range(1) != 0);
}
BENCHMARK(BM_PageLongBlock)
    ->Args({250000, 0})
    ->Args({1000000, 0})
    ->Args({250000, 1})
    ->Args({1000000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A content file of N bytes of many lines in one block (the pane's text as a whole).
void BM_PageBigFile(benchmark::State& st) {
    test::ShellRun run;
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*y"});
    QByteArray data = "<";
    data.reserve(st.range(0) + 128);
    while (data.size() < st.range(0)) data += "Slnko je hviezda a planety obiehaju okolo neho po draha.\r\n";
    data += ">\r\n";
    run.course.raw("01._Den/Obsah.txt", data);
    openDay(st, run);
}
BENCHMARK(BM_PageBigFile)->Arg(10 << 20)->Arg(50 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

// 300 buttons whose pictures are missing, in a program folder of N other entries.
void BM_PageButtonsBigFolder(benchmark::State& st) {
    test::ShellRun run;
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*y"});
    QStringList page{"<Stránka s mnohými tlačidlami.>"};
    for (int b = 1; b <= 300; ++b) page << QStringLiteral("[Položka %1] p%1.doc").arg(b);
    run.course.file("01._Den/Obsah.txt", page);
    for (int i = 0; i < st.range(0); ++i) {
        QFile f(run.course.path(QStringLiteral("subor%1.dat").arg(i)));
        f.open(QIODevice::WriteOnly);
    }
    openDay(st, run);
    st.counters["entries"] = double(st.range(0));
}
BENCHMARK(BM_PageButtonsBigFolder)->Arg(0)->Arg(2500)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory of this process, in MB.
double residentMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QRegularExpression re(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto m = re.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024 : 0;
}

// A run-length coded 8-bit BMP of 64 bytes declaring w x h pixels (its data ends at once).
QByteArray rle8Bmp(quint32 w, quint32 h) {
    QByteArray b = "BM";
    const auto le = [&b](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xFF);
    };
    for (quint32 v : {64u, 0u, 62u, 40u, w, h}) le(v, 4);
    le(1, 2);
    le(8, 2);
    for (quint32 v : {1u, 2u, 0u, 0u, 2u, 0u, 0x000000u, 0xFF0000u}) le(v, 4);
    return b + QByteArray("\x00\x01", 2);
}

// A page of N picture buttons that all show one "Text.BMP" of 64 bytes declaring 5000 x 5000
// pixels: the resident memory while the page is open should not grow with N.
void BM_PageButtonsOnePicture(benchmark::State& st) {
    test::ShellRun run;
    run.course.file("CONFIG.TXT", {"0*IP*x", "0*IP NONE*y"});
    run.course.raw("Text.BMP", rle8Bmp(5000, 5000));
    QStringList page{"<Stránka s tlačidlami.>"};
    for (int b = 1; b <= st.range(0); ++b) page << QStringLiteral("[Text %1] t%1.txt").arg(b);
    run.course.file("01._Den/Obsah.txt", page);
    double mb = 0;
    bench::openDayEachIteration(st, run, [&mb](TForm1&) { mb = residentMb(); });
    st.counters["resident_MB"] = mb;
}
BENCHMARK(BM_PageButtonsOnePicture)->Arg(5)->Arg(20)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
