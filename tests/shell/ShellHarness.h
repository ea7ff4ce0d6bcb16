#pragma once
// A run of the shell on a fixture course: the course folder is the program folder (the
// current folder at start), the working folder is a folder of its own.
#include "shell/Stav.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace tarnok::test {

class ShellRun : public Run {
    QTemporaryDir workDir_;
    size_t boxesAtStart_ = 0;
public:
    explicit ShellRun(int screenWidth = 1280, int screenHeight = 1024) : Run(screenWidth, screenHeight) {
        novyStav();
        chdir(course.root());
        setEnv("USERPROFILE", workDir_.path());
        unsetEnv("TEMP");
        unsetEnv("TMP");
    }
    ~ShellRun() {
        main.reset();
        novyStav();
    }
    // The working folder lies outside the course, so it is no day folder.
    QString work(const QString& name = {}) const { return workDir_.path() + u'/' + name; }
    // The bundled sample course as this run's program folder.
    void sampleCourse() const { copyTree(QStringLiteral(TARNOK_SOURCE_DIR "/sample-course"), course.root()); }
    static void copyTree(const QString& from, const QString& to) {
        QDir().mkpath(to);
        const QDir d(from);
        for (const QString& f : d.entryList(QDir::Files)) QFile::copy(from + u'/' + f, to + u'/' + f);
        for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            copyTree(from + u'/' + sub, to + u'/' + sub);
    }
    // The program block's part: the main window with its start-up configuration.
    TForm1& start(const QStringList& args = {}) {
        stav().Argumenty = args;
        main = TForm1::vytvorHlavne();
        boxesAtStart_ = boxes().shown.size();
        return *main;
    }
    // Texts of the boxes shown after start-up.
    QStringList newBoxes() const { return boxTexts().mid(qsizetype(boxesAtStart_)); }
    Course course;
    std::unique_ptr<TForm1> main;
};

// The home page's button of a day, by its caption; a failure when there is none.
inline Button* dayButton(const QString& caption) {
    for (Button* b : stav().TlacidlaDni)
        if (b && b->Caption() == caption) return b;
    ADD_FAILURE() << "no day button " << caption.toStdString();
    return nullptr;
}

// A picture button of the page at `level`, by its hint; a failure when there is none.
inline Button* pictureButton(int level, const QString& hint) {
    for (Button* b : stav().TlacidlaUrovne[level])
        if (b && b->Hint() == hint) return b;
    ADD_FAILURE() << "no picture button " << hint.toStdString() << " at level " << level;
    return nullptr;
}

} // namespace tarnok::test
