// Rich text files loaded into a shown pane of the help window's size and laid out whole: the
// tallest text a pane still takes, and texts of many distinct fonts.
#include "platform/ui/Form.h"
#include "platform/ui/TextPanes.h"
#include "tests/support/Harness.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QJsonDocument>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace tarnok;

namespace {

const char* kLayout = R"({
  "Class": "TPane",
  "Properties": {"Name": "Pane", "Width": 700, "Height": 520, "Font": {"Name": "Arial", "Height": 11}},
  "Controls": [
    {"Kind": "RichEdit", "Name": "Memo1", "Left": 20, "Top": 20, "Width": 640, "Height": 400,
     "ReadOnly": true, "ScrollBars": "Vertical", "Margin": 8}
  ]
})";

// Loads the file into a fresh shown pane and lays it out; false when the pane refused it.
bool loadAndLayOut(const QString& path, int& blocks) {
    static const ui::HandlerRegistry handlers;
    ui::Form f("TPane", handlers);
    f.load(QJsonDocument::fromJson(kLayout).object());
    f.window()->show();
    auto* memo = f.findAs<ui::RichEdit>("Memo1");
    try {
        memo->LoadFromFile(path);
    } catch (const FileError&) {
        return false;
    }
    benchmark::DoNotOptimize(memo->document()->documentLayout()->documentSize());
    QApplication::processEvents();
    blocks = memo->document()->blockCount();
    return true;
}

// Empty paragraphs of one size: the most the pane takes at 12 pt and at 1638 pt, the largest
// size a rich edit box allows (the estimate gives each line 1.25 em, 4 million pixels in all).
void BM_TallestAcceptedText(benchmark::State& state) {
    const int halfPoints = int(state.range(0));
    const int paragraphs = int(4.0e6 / (halfPoints / 2.0 * 96 / 72 * 1.25));
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < paragraphs; ++i) rtf += "\\fs" + QByteArray::number(halfPoints) + "\\par ";
    test::Course c;
    c.raw("t.rtf", rtf + "}");
    int blocks = 0;
    for (auto _ : state)
        if (!loadAndLayOut(c.path("t.rtf"), blocks)) state.SkipWithError("refused");
    state.counters["paragraphs"] = paragraphs;
    state.counters["blocks"] = blocks;
    state.counters["rtf_bytes"] = double(rtf.size());
}

// One run in a font of its own per distinct font name of the table.
void BM_DistinctFonts(benchmark::State& state) {
    const int fonts = int(state.range(0));
    QByteArray table = "{\\fonttbl", body;
    for (int i = 0; i < fonts; ++i) {
        table += "{\\f" + QByteArray::number(i) + " Pismo" + QByteArray::number(i) + ";}";
        body += "\\f" + QByteArray::number(i) + " slovo ";
        if (i % 10 == 9) body += "\\par ";
    }
    test::Course c;
    c.raw("f.rtf", "{\\rtf1\\ansi" + table + "}" + body + "}");
    int blocks = 0;
    for (auto _ : state)
        if (!loadAndLayOut(c.path("f.rtf"), blocks)) state.SkipWithError("refused");
    state.counters["fonts"] = fonts;
}

BENCHMARK(BM_TallestAcceptedText)->Arg(24)->Arg(3276)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DistinctFonts)->Arg(2000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
