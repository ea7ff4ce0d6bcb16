// Prints the line to store for a password in the installation's settings: the teacher
// password goes to line 12 of TARNOK.INI, a day password to its day's line of HESLA.TXT.
//   tarnok-hash                the password is read from standard input, without echo on
//                              a terminal (asked twice), or as one line from a pipe.
// The password itself is never printed, and never taken from the command line, where
// other users and the shell's history would see it.
#include "shell/Hesla.h"
#include "platform/text/Str.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kMaxLength = 8; // the password entry takes no more

termios saved{};

// Ctrl-C at the prompt must not leave the terminal without echo.
void restoreAndExit(int) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    _exit(130);
}

std::string readLine(const char* prompt, bool tty) {
    std::string line;
    if (!tty) {
        std::getline(std::cin, line);
        return line;
    }
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios old{};
    if (tcgetattr(STDIN_FILENO, &old) != 0) {
        std::getline(std::cin, line);
        return line;
    }
    saved = old;
    std::signal(SIGINT, restoreAndExit);
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    std::signal(SIGINT, SIG_DFL);
    std::fputs("\n", stderr);
    return line;
}

} // namespace

int main(int argc, char** argv) {
    (void)argv;
    if (argc > 1) {
        std::fputs("usage: tarnok-hash   (the password is read from standard input)\n", stderr);
        return 2;
    }
    const bool tty = isatty(STDIN_FILENO);
    const std::string first = readLine("Password: ", tty);
    if (tty && readLine("Again: ", tty) != first) {
        std::fputs("tarnok-hash: the two entries differ\n", stderr);
        return 1;
    }
    const QString password = QString::fromLocal8Bit(first.data(), static_cast<qsizetype>(first.size()));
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
