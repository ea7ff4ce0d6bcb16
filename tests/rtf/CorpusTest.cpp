// The fuzz corpus and the fixtures, replayed: each file reads, and what we write from it reads
// back the same.
#include "platform/rtf/Rtf.h"
#include "tests/rtf/RtfTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTextDocument>

using namespace tarnok::rtf;
using namespace tarnok::rtf::testing;

namespace {

QStringList corpusFiles() {
    QStringList files;
    for (const char* dir : {"tests/rtf/corpus", "tests/rtf/fixtures"}) {
        const QDir d(QStringLiteral(TARNOK_SOURCE_DIR "/") + dir);
        for (const QString& name : d.entryList(QDir::Files, QDir::Name)) files << d.filePath(name);
    }
    return files;
}

TEST(Corpus, EveryFileReadsAndSurvivesRewriting) {
    const QStringList files = corpusFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        QTextDocument first;
        read(f.readAll(), first);
        QTextDocument second;
        read(write(first), second);
        EXPECT_EQ(describe(second), describe(first)) << path.toStdString();
    }
}

} // namespace
