// Prints the line to store for a password in the installation's settings: the teacher
// password goes to line 12 of TARNOK.INI, a day password to its day's line of HESLA.TXT.
//   tarnok-hash [password]     without an argument the password is read from standard
//                              input, without echo on a terminal.
// The password itself is never printed.
#include "shell/Hesla.h"
#include "platform/text/Str.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kMaxLength = 8; // the password entry takes no more

std::string readLine(const char* prompt, bool tty) {
    std::string line;
    if (!tty) {
        std::getline(std::cin, line);
        return line;
    }
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    std::fputs("\n", stderr);
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fputs("usage: tarnok-hash [password]\n", stderr);
        return 2;
    }
    QString password;
    if (argc == 2) {
        password = QString::fromLocal8Bit(argv[1]);
    } else {
        const bool tty = isatty(STDIN_FILENO);
        const std::string first = readLine("Password: ", tty);
        if (tty && readLine("Again: ", tty) != first) {
            std::fputs("tarnok-hash: the two entries differ\n", stderr);
            return 1;
        }
        password = QString::fromLocal8Bit(first.data(), static_cast<qsizetype>(first.size()));
    }
    // The program cuts blanks and control characters off the typed text, and its entry
    // holds at most 8 characters: a password outside that could never be typed.
    if (password.isEmpty() || tarnok::text::trim(password) != password || password.size() > kMaxLength) {
        std::fputs("tarnok-hash: the password must be 1 to 8 characters, without blanks at its ends\n", stderr);
        return 1;
    }
    try {
        std::cout << HashujHeslo(password).toStdString() << '\n';
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnok-hash: %s\n", e.what());
        return 1;
    }
    return 0;
}
