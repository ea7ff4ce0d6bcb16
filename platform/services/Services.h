#pragma once
// The outside world the program reaches: the desktop's "open", starting programs, waiting
// for them, and the computer's name and address. Behind one interface so tests record
// instead of launching.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarnok::services {

// A lookup of this computer's first IPv4 address in dotted form (nothing: no record). It may
// block for as long as the name service takes, so `hostAddress` runs it on a thread of its
// own and leaves it behind when it takes too long: it must own everything it uses.
using AddressLookup = std::function<std::optional<QString>()>;

struct Launch {
    enum class Kind { ShellOpen, Start, Address };
    Kind kind;
    QString program;     // the file or address opened, or the program started
    QStringList args;    // arguments, each passed on as one (never through a shell)
    QString workingDir;  // empty: inherit
};

// Called from the event loop when the desktop's handler, started without waiting for it,
// has ended without opening what it was given.
using OnFailure = std::function<void()>;

// A "mailto:" address with its recipients, subject and body only: every other header field
// ("attach=/etc/passwd", "in-reply-to", ...) is dropped, since some mail clients act on
// them. Any other address comes back unchanged.
QString mailAddress(const QString& address);

class Services {
public:
    virtual ~Services() = default;
    // Hands a file or address to the desktop's handler; an executable file is started
    // directly with `args`. False when nothing could be started; when the handler has
    // started but then fails (no program for this kind of file), `failed` is called later.
    virtual bool shellOpen(const QString& target, const QStringList& args, const QString& workingDir,
                           OnFailure failed = {}) = 0;
    // Hands a web or mail address (http, https, ftp, mailto) to the desktop's handler;
    // anything else, a local file or program above all, is refused. False when nothing
    // was opened.
    virtual bool openAddress(const QString& address) = 0;
    // Starts a program without waiting. Returns a process id, or 0 when it could not start.
    virtual qint64 start(const QString& program, const QStringList& args, const QString& workingDir) = 0;
    // Waits up to `ms` for a started program. True when it has ended; `exitCode` is then set.
    virtual bool waitFor(qint64 pid, int ms, int& exitCode) = 0;
    // The lookup of the computer's address under its own name.
    virtual AddressLookup addressLookup() = 0;
};

// The services in force; a real implementation until a test installs its own.
Services& current();
// Installs `s` (ownership taken) and returns the one it replaced.
std::unique_ptr<Services> install(std::unique_ptr<Services> s);

std::unique_ptr<Services> makeReal();

// The computer's first IPv4 address by the current services' lookup; nothing when there is
// no record or no answer within `bound`. Never waits longer than `bound`.
std::optional<QString> hostAddress(std::chrono::milliseconds bound);

struct LookupGate;

// Records every call; start() succeeds unless the program is in `failing`; a started
// program ends at once with `exitCode`. A target in `failingLater` opens, and its handler
// fails as soon as the event loop runs.
class RecordingServices : public Services {
public:
    std::vector<Launch> launches;
    QStringList failing;          // programs or targets that cannot be started/opened
    QStringList failingLater;     // targets whose handler starts and then fails
    int exitCode = 0;
    std::optional<QString> address; // nothing: no network
    bool addressNeverAnswers = false;   // the lookup blocks until these services go away
    int addressLookups = 0;             // lookups handed out

    RecordingServices();
    ~RecordingServices() override;
    bool shellOpen(const QString& target, const QStringList& args, const QString& workingDir,
                   OnFailure failed = {}) override;
    bool openAddress(const QString& address) override;
    qint64 start(const QString& program, const QStringList& args, const QString& workingDir) override;
    bool waitFor(qint64 pid, int ms, int& exitCode) override;
    AddressLookup addressLookup() override;

private:
    std::shared_ptr<LookupGate> gate_;
};

} // namespace tarnok::services
