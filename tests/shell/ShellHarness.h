#pragma once
// A run of the shell on a fixture course: the course folder is the program folder (the
// current folder at start), the working folder is a folder of its own.
#include "shell/Stav.h"
#include "shell/TForm1.h"
#include "tests/support/Harness.h"

#include <QDir>
#include <memory>

namespace tarnok::test {

class ShellRun : public Run {
public:
    explicit ShellRun(int screenWidth = 1280, int screenHeight = 1024) : Run(screenWidth, screenHeight) {
        novyStav();
        course.dir("work");
        chdir(course.root());
        setEnv("USERPROFILE", course.path("work"));
        unsetEnv("TEMP");
        unsetEnv("TMP");
    }
    ~ShellRun() {
        main.reset();
        novyStav();
    }
    QString work(const QString& name = {}) const { return course.path("work/") + name; }
    // The program block's part: the main window with its start-up configuration.
    TForm1& start(const QStringList& args = {}) {
        stav().Argumenty = args;
        main = TForm1::vytvorHlavne();
        return *main;
    }
    Course course;
    std::unique_ptr<TForm1> main;
};

} // namespace tarnok::test
