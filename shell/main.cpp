// The program block: the application, its title and icon, the main window, the message loop.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication a(argc, argv);
    return 0;
}
