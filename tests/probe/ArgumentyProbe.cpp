// A stand-in for the program block: reads its command line as the program does, builds the
// application object from what is left, and prints what that object made of it and the
// program's arguments, one a line.
#include "shell/FmxUtils.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    const QStringList argumenty = ArgumentyProgramu(argc, argv);
    QApplication a(argc, argv);
    QTextStream out(stdout);
    out << (QGuiApplication::isRightToLeft() ? "right-to-left" : "left-to-right") << '\n';
    out << "style sheet: " << a.styleSheet() << '\n';
    for (const QString& s : argumenty) out << s << '\n';
    return 0;
}
