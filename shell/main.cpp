// The program block: the application, its title and icon, the main window, the message loop.
#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "shell/FmxUtils.h"
#include "shell/Stav.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
    // The command line is the program's alone: the application object never reads it.
    const QStringList argumenty = ArgumentyProgramu(argc, argv);
    QApplication a(argc, argv);
    auto& app = tarnok::ui::app();
    app.Title = QStringLiteral("Tarnok");
    QApplication::setApplicationName(app.Title);
    const QString ikona = tarnok::files::resolve(tarnok::files::currentDir() + QStringLiteral("ikona.ico"));
    if (tarnok::files::fileExists(ikona)) {
        // Read as every course file is: a FIFO or a device at the name must not hang the start.
        QPixmap obrazok;
        try {
            obrazok.loadFromData(tarnok::text::readBytes(ikona));
        } catch (const tarnok::FileError&) {
        }
        if (!obrazok.isNull()) {
            app.Icon = QIcon(obrazok);
            QApplication::setWindowIcon(app.Icon);
        }
    }
    stav().Argumenty = argumenty;
    auto hlavne = TForm1::vytvorHlavne();
    if (app.terminated()) return 0;
    // In search mode the first page has already shown the window.
    if (!hlavne->Visible()) app.showMain(*hlavne);
    return app.run();
}
