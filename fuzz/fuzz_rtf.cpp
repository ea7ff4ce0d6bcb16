// Fuzzing the RTF reader: any bytes must read without a fault, and what we write from the
// result must read back to a document that writes the same file again.
#include "platform/rtf/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Own arguments: the fuzzer's flags are none of Qt's business.
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    tarnok::rtf::read(rtf, doc);
    const QByteArray written = tarnok::rtf::write(doc);
    QTextDocument back;
    tarnok::rtf::read(written, back);
    if (back.toPlainText() != doc.toPlainText()) __builtin_trap();
    if (tarnok::rtf::write(back) != written) __builtin_trap();
    return 0;
}
