// RTF load and save of formatted Slovak text of growing size.
#include "platform/rtf/Rtf.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <random>

namespace {

// Each literal but the last ends in a space, so the joined text splits on single spaces without
// fusing words or yielding empty ones.
const QStringList kWords = QString::fromUtf8(
    "žltučký kôň úpel ďábelské ódy ľúbostná báseň čítanka šťastie Ďalej Ťažko vŕba ňufák "
    "päť ôsmy školský deň Ľudovít Štúr Žilina Čadca úloha cvičenie pravidlo dĺžeň mäkčeň "
    "slovo veta odsek Slnko planéta Mesiac hviezda obežná dráha Zem kométa")
                                 .split(' ');

// A document of paragraphs with runs in several sizes, styles and colours, until its RTF has
// at least the given size.
void fill(QTextDocument& doc, qsizetype rtfBytes) {
    // The fixed seed makes equal sizes give equal documents, so runs stay comparable; adding or
    // reordering a gen() call changes all the text drawn after it.
    std::mt19937 gen(7);
    const QColor colours[] = {QColor(0, 0, 0), QColor(192, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0)};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignJustify, Qt::AlignHCenter, Qt::AlignRight};
    QTextCursor c(&doc);
    qsizetype estimate = 0;
    int paragraph = 0;
    // Checked only between paragraphs, so the last one is finished and overshoots the target; the
    // real RTF size may differ from this estimate.
    while (estimate < rtfBytes) {
        QTextBlockFormat bf;
        bf.setAlignment(aligns[paragraph % 4]);
        // A new document already holds one empty block. The first paragraph formats that block, as
        // inserting another would leave an empty line on top.
        if (paragraph++) c.insertBlock(bf);
        else c.setBlockFormat(bf);
        const int runs = 4 + int(gen() % 8);
        for (int r = 0; r < runs; ++r) {
            QTextCharFormat f;
            // Runs 4 and 9 get the second font, so a paragraph of only four runs stays in Arial.
            f.setFontFamilies({r % 5 == 4 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial")});
            f.setFontPointSize(double(10 + 2 * (gen() % 3)));
            f.setFontWeight(gen() % 4 == 0 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(gen() % 5 == 0);
            f.setFontUnderline(gen() % 9 == 0);
            f.setForeground(colours[gen() % 4]);
            QString text;
            const int words = 3 + int(gen() % 10);
            for (int w = 0; w < words; ++w) text += kWords[int(gen() % unsigned(kWords.size()))] + ' ';
            c.insertText(text, f);
            // Multiplying before dividing keeps the integer factor of 1.3: 100 characters count as
            // 130 + 20 = 150 bytes.
            estimate += text.size() * 13 / 10 + 20; // \'hh escapes and control words
        }
    }
}

QByteArray sampleRtf(qsizetype bytes) {
    QTextDocument doc;
    fill(doc, bytes);
    return tarnok::rtf::write(doc);
}

void BM_Load(benchmark::State& state) {
    const QByteArray rtf = sampleRtf(state.range(0));
    qsizetype chars = 0;
    for (auto _ : state) {
        // A fresh document per pass keeps text from piling up; its construction and destruction
        // are timed too.
        QTextDocument doc;
        tarnok::rtf::read(rtf, doc);
        chars = doc.characterCount();
        benchmark::DoNotOptimize(chars);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
    state.counters["chars"] = double(chars);
}

void BM_Save(benchmark::State& state) {
    QTextDocument doc;
    // Saving starts from what the reader built, not from the generated document, and this load
    // stays outside the timing.
    tarnok::rtf::read(sampleRtf(state.range(0)), doc);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray rtf = tarnok::rtf::write(doc);
        size = rtf.size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["rtf_bytes"] = double(size);
}

// The shifts give 10 KiB, 100 KiB and 1 MiB as estimated targets.
BENCHMARK(BM_Load)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
