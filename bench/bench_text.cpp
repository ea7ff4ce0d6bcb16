// The page text pane: saving the pane into the content file and its companion, and
// reloading it (from the companion, or from the content file's blocks), for pages of
// growing size: plain lines, and formatted text of growing RTF size.
#include "platform/rtf/Rtf.h"
#include "platform/text/TextFile.h"
#include "tests/shell/ShellHarness.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <functional>
#include <random>

using namespace tarnok;

namespace {

const QStringList kWords = QString::fromUtf8(
                               "žltučký kôň úpel ďábelské ódy ľúbostná báseň čítanka šťastie Ďalej Ťažko vŕba "
                               "päť ôsmy školský deň Ľudovít Štúr Slnko planéta Mesiac hviezda obežná dráha Zem")
                               .split(' ');

// Paragraphs with runs in several sizes, styles and colours until the RTF has about `bytes`.
void formatovany(QTextDocument& doc, qsizetype bytes) {
    std::mt19937 gen(7);
    const QColor colours[] = {QColor(0, 0, 0), QColor(192, 0, 0), QColor(0, 0, 255)};
    doc.clear();
    QTextCursor c(&doc);
    qsizetype estimate = 0;
    for (int p = 0; estimate < bytes; ++p) {
        if (p) c.insertBlock();
        for (int r = 0, runs = 4 + int(gen() % 6); r < runs; ++r) {
            QTextCharFormat f;
            f.setFontPointSize(double(10 + 2 * (gen() % 3)));
            f.setFontWeight(gen() % 4 == 0 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(gen() % 5 == 0);
            f.setForeground(colours[gen() % 3]);
            QString text;
            for (int w = 0, words = 3 + int(gen() % 8); w < words; ++w) text += kWords[int(gen() % unsigned(kWords.size()))] + ' ';
            c.insertText(text, f);
            estimate += text.size() * 13 / 10 + 20;
        }
    }
}

QStringList riadky(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("Riadok %1: Slnko je hviezda, okolo ktorej obieha Zem.").arg(i);
    return l;
}

// Opens day 1's page (text block, buttons, links) and runs `telo` on its window.
void naStranke(const std::function<void(test::ShellRun&, TForm1&)>& telo) {
    test::ShellRun run;
    QStringList obsah{"uvod.bmp", "<Krátky text>"};
    for (int b = 1; b <= 10; ++b) obsah << QStringLiteral("[Stránka %1] s%1.txt").arg(b);
    obsah << "//http://a.sk";
    run.course.file("01._Den/Obsah.txt", obsah);
    TForm1& f = run.start();
    stav().UcitelPrihlaseny = true;
    ui::app().showMain(f);
    run.onModal([&](ui::Form& w) {
        telo(run, *stav().OknoUrovne[2]);
        w.Close();
    });
    stav().TlacidlaDni.back()->Click();
}

void velkosti(benchmark::State& st, test::ShellRun& run) {
    st.counters["txt_bytes"] = double(QFileInfo(run.course.path("01._Den/Obsah.txt")).size());
    st.counters["rtf_bytes"] = double(QFileInfo(run.course.path("01._Den/Obsah.rtf")).size());
}

// Fills the pane as `naplnenie` says, then saves it again and again (the save ends
// editing; editing is switched on outside the timing).
void ulozenie(benchmark::State& st, const std::function<void(TForm1&)>& naplnenie) {
    naStranke([&](test::ShellRun& run, TForm1& w) {
        w.Editciatextu2->Click();
        naplnenie(w);
        for (auto _ : st) {
            st.PauseTiming();
            w.Memo1->setReadOnly(false);
            st.ResumeTiming();
            w.Editciatextu2->Click();
        }
        velkosti(st, run);
    });
}

// Saves the pane once, then reloads it again and again ("Ignorovať zmeny"); without the
// companion the text comes from the content file's block.
void obnovenie(benchmark::State& st, const std::function<void(TForm1&)>& naplnenie, bool bezRtf) {
    naStranke([&](test::ShellRun& run, TForm1& w) {
        w.Editciatextu2->Click();
        naplnenie(w);
        w.Editciatextu2->Click();
        if (bezRtf) QFile::remove(run.course.path("01._Den/Obsah.rtf"));
        for (auto _ : st) w.Ignorovazmeny1->Click();
        st.counters["pane_lines"] = double(w.Memo1->Lines().size());
        velkosti(st, run);
    });
}

void BM_SaveLines(benchmark::State& st) {
    ulozenie(st, [&](TForm1& w) { w.Memo1->setLines(riadky(int(st.range(0)))); });
}
BENCHMARK(BM_SaveLines)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ReloadLinesFromCompanion(benchmark::State& st) {
    obnovenie(st, [&](TForm1& w) { w.Memo1->setLines(riadky(int(st.range(0)))); }, false);
}
BENCHMARK(BM_ReloadLinesFromCompanion)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ReloadLinesFromBlock(benchmark::State& st) {
    obnovenie(st, [&](TForm1& w) { w.Memo1->setLines(riadky(int(st.range(0)))); }, true);
}
BENCHMARK(BM_ReloadLinesFromBlock)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_SaveFormatted(benchmark::State& st) {
    ulozenie(st, [&](TForm1& w) { formatovany(*w.Memo1->document(), st.range(0)); });
}
BENCHMARK(BM_SaveFormatted)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_ReloadFormatted(benchmark::State& st) {
    obnovenie(st, [&](TForm1& w) { formatovany(*w.Memo1->document(), st.range(0)); }, false);
}
BENCHMARK(BM_ReloadFormatted)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
