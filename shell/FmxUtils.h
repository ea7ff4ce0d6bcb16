#pragma once
// File and process helpers shared by the shell and the tool windows.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

// File attribute bits, with the values the attribute word has always had. On this
// platform: read-only = no write permission, hidden = the name begins with ".".
inline constexpr quint16 kAttrReadOnly = 0x0001;
inline constexpr quint16 kAttrHidden = 0x0002;
inline constexpr quint16 kAttrDirectory = 0x0010;

// Show commands of a started program's first window (kept for the callers; this platform
// lets the program show itself).
inline constexpr int kShowHidden = 0;
inline constexpr int kShowNormal = 1;

// Copies `source` into the folder `dest` or onto the file `dest`, in 8192-byte chunks.
// Throws tarnok::FileError "Cannot open file <source>" / "Cannot create file <target>";
// copying a file onto itself (any spelling of it) is refused before anything is touched.
void CopyFileTo(const QString& source, const QString& dest);
// The same with the source read through `read`, which answers as ::read does (bytes read,
// 0 at the end of the file, -1 with errno); tests hand in one that brings short reads.
using ReadChunk = std::function<qint64(int fd, char* buffer, qint64 size)>;
void CopyFileTo(const QString& source, const QString& dest, const ReadChunk& read);

// True when the file exists and has every given attribute bit.
bool HasFileAttr(const QString& fileName, quint16 attrs);

// Starts the movie player, its only use: the program directly (never through a shell), each
// argument passed whole, however long or with whatever blanks. Reports nothing.
void OpenWithShell(const QString& program, const QStringList& args, const QString& workingDir,
                   int showCmd = kShowNormal);

// The command line the program has always built: program, a blank, then a blank and the
// parameters (so two blanks before parameters); nothing quoted.
QString StartProcessCommandLine(const QString& program, const QString& params);

// Parameters text split into arguments: blanks separate, a part in double quotes is one
// argument with its quotes dropped.
QStringList SplitParams(const QString& params);

// Starts the program with the parameters as an argument list (never through a shell).
// Returns the process id, or 0 after the error box "The program <name> was not executed".
qint64 StartProcess(const QString& program, const QString& workingDir, const QString& params,
                    quint16 showCmd = kShowNormal);
qint64 StartProcess(const QString& program, const QString& workingDir, const QStringList& args,
                    quint16 showCmd = kShowNormal);

// Starts the program and waits for its end, handling the application's events every
// 10 ms. Returns its exit code; -1 at once when it could not be started.
int RunAndWait(const QString& program, const QString& workingDir, const QString& params);
int RunAndWait(const QString& program, const QString& workingDir, const QStringList& args);

// The program's own arguments (argv[1] on, in the locale's encoding). The application object
// gets the program name alone: a search instance's arguments are course text (a path, a day
// number, the words of a title such as "-reverse" or "-stylesheet=..."), never options of
// its own. Leaves `argc` at 1.
QStringList ArgumentyProgramu(int& argc, char** argv);
