#include "platform/services/Services.h"
#include "platform/files/Files.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <arpa/inet.h>
#include <condition_variable>
#include <map>
#include <mutex>
#include <netdb.h>
#include <set>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tarnok::services {
namespace {

// A bare name ("sh") is left to the search path; anything with a folder goes through the
// case-insensitive resolver like every other path.
QString programPath(const QString& program) {
    if (program.contains(u'/') || program.contains(u'\\')) return files::resolve(program);
    return program;
}

class RealServices : public Services {
public:
    ~RealServices() override {
        // A program still running when the services go away keeps running, as a program
        // started by the desktop would; QProcess would kill it on destruction.
        for (auto& [pid, proc] : processes_) {
            if (proc->state() != QProcess::NotRunning) (void)proc.release();
        }
        // The same for a handler still at work; nobody is told of its end any more.
        for (QProcess* h : handlers_) QObject::disconnect(h, nullptr, nullptr, nullptr);
    }

    bool shellOpen(const QString& target, const QStringList& args, const QString& workingDir,
                   OnFailure failed) override {
        if (target.isEmpty()) return false;
        const QString path = files::resolve(target);
        const QFileInfo fi(path);
        if (fi.exists()) {
            if (fi.isFile() && fi.isExecutable() && isProgram(fi.absoluteFilePath()))
                return QProcess::startDetached(fi.absoluteFilePath(), args, workingDir);
            return openWithHandler(QUrl::fromLocalFile(fi.absoluteFilePath()), std::move(failed));
        }
        // Only a real address goes to the browser: a missing file name is no web address.
        const QUrl url(target);
        if (!url.isValid() || url.scheme().size() < 2) return false;
        return openWithHandler(QUrl(mailAddress(target)), std::move(failed));
    }

    bool openAddress(const QString& address) override {
        const QUrl url(address, QUrl::TolerantMode);
        if (!url.isValid() || !isWebScheme(url.scheme())) return false;
        return openWithHandler(QUrl(mailAddress(url.toString()), QUrl::TolerantMode), {});
    }

    // The desktop's handler (xdg-open) decides which program opens the file or address. It
    // is watched, never waited for: only its exit tells whether it found a program, and
    // the windows must keep working meanwhile.
    bool openWithHandler(const QUrl& url, OnFailure failed) {
        auto* h = new QProcess;
        h->setProgram(QStringLiteral("xdg-open"));
        h->setArguments({url.toString(QUrl::FullyEncoded)});
        h->setProcessChannelMode(QProcess::ForwardedChannels);
        h->setStandardInputFile(QProcess::nullDevice());
        h->start();
        if (!h->waitForStarted()) {
            delete h;
            return false;
        }
        handlers_.insert(h);
        QObject::connect(h, &QProcess::finished, h,
                         [this, h, failed = std::move(failed)](int code, QProcess::ExitStatus status) {
                             handlers_.erase(h);
                             h->deleteLater();
                             if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                         });
        return true;
    }

    static bool isWebScheme(const QString& scheme) {
        const QString s = scheme.toLower();
        return s == u"http" || s == u"https" || s == u"ftp" || s == u"mailto";
    }

    // The execute bit alone says little on removable media, where every file carries it:
    // only programs and scripts are started, anything else goes to its desktop handler.
    static bool isProgram(const QString& path) {
        static const QMimeDatabase db;
        const QMimeType t = db.mimeTypeForFile(path, QMimeDatabase::MatchContent);
        for (const char* m : {"application/x-executable", "application/x-pie-executable", "application/x-sharedlib",
                              "application/x-shellscript", "application/x-desktop"})
            if (t.inherits(QString::fromLatin1(m))) return true;
        return false;
    }

    qint64 start(const QString& program, const QStringList& args, const QString& workingDir) override {
        if (program.isEmpty()) return 0;
        auto proc = std::make_unique<QProcess>();
        proc->setProgram(programPath(program));
        proc->setArguments(args);
        if (!workingDir.isEmpty()) proc->setWorkingDirectory(files::resolve(workingDir));
        // Nobody reads the program's output or feeds its input: pass the output on and
        // give it an empty input, so it can never block on a full or open pipe.
        proc->setProcessChannelMode(QProcess::ForwardedChannels);
        proc->setStandardInputFile(QProcess::nullDevice());
        proc->start();
        if (!proc->waitForStarted()) return 0;
        const qint64 pid = proc->processId();
        if (pid <= 0) return 0;
        processes_[pid] = std::move(proc);
        return pid;
    }

    bool waitFor(qint64 pid, int ms, int& exitCode) override {
        auto it = processes_.find(pid);
        if (it == processes_.end()) {
            // Unknown, or already waited for: nothing left to wait on.
            exitCode = -1;
            return true;
        }
        QProcess& proc = *it->second;
        if (proc.state() != QProcess::NotRunning && !proc.waitForFinished(ms)) {
            if (proc.state() != QProcess::NotRunning) return false;
        }
        exitCode = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
        processes_.erase(it);
        return true;
    }

    AddressLookup addressLookup() override { return &ownAddress; }

    // The C library's lookup of the computer's own name, asked as Qt's host lookup asked it.
    static std::optional<QString> ownAddress() {
        char name[256] = {};
        if (gethostname(name, sizeof name - 1) != 0 || name[0] == 0) return std::nullopt;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_flags = AI_ADDRCONFIG;
        addrinfo* found = nullptr;
        int rc = getaddrinfo(name, nullptr, &hints, &found);
        if (rc == EAI_BADFLAGS) {
            hints.ai_flags = 0;
            rc = getaddrinfo(name, nullptr, &hints, &found);
        }
        if (rc != 0) return std::nullopt;
        std::optional<QString> first;
        for (const addrinfo* a = found; a && !first; a = a->ai_next) {
            if (a->ai_family != AF_INET) continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) first = QString::fromLatin1(text);
        }
        freeaddrinfo(found);
        return first;
    }

private:
    std::map<qint64, std::unique_ptr<QProcess>> processes_;
    std::set<QProcess*> handlers_;
};

std::unique_ptr<Services>& slot() {
    static std::unique_ptr<Services> s;
    return s;
}

} // namespace

Services& current() {
    auto& s = slot();
    if (!s) s = makeReal();
    return *s;
}

std::unique_ptr<Services> install(std::unique_ptr<Services> s) {
    auto old = std::move(slot());
    slot() = std::move(s);
    return old;
}

std::unique_ptr<Services> makeReal() { return std::make_unique<RealServices>(); }

QString mailAddress(const QString& address) {
    static const QLatin1String scheme("mailto:");
    if (!address.startsWith(scheme, Qt::CaseInsensitive)) return address;
    QString rest = address.mid(scheme.size());
    rest = rest.left(rest.indexOf(u'#')); // a fragment means nothing to a mail address
    const qsizetype q = rest.indexOf(u'?');
    QString result = address.left(scheme.size()) + rest.left(q);
    if (q < 0) return result;
    QStringList kept;
    for (const QString& field : rest.mid(q + 1).split(u'&', Qt::SkipEmptyParts)) {
        // The name as a mail client reads it: "%61ttach" is "attach", "SUBJECT" is "subject".
        const QString name = QUrl::fromPercentEncoding(field.left(field.indexOf(u'=')).toUtf8()).toLower();
        if (name == u"to" || name == u"cc" || name == u"bcc" || name == u"subject" || name == u"body")
            kept << field;
    }
    if (!kept.isEmpty()) result += u'?' + kept.join(u'&');
    return result;
}

std::optional<QString> hostAddress(std::chrono::milliseconds bound) {
    // Shared with the lookup's thread, which may outlive this call and even the services.
    struct Answer {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::optional<QString> address;
    };
    auto answer = std::make_shared<Answer>();
    AddressLookup lookup = current().addressLookup();
    if (!lookup) return std::nullopt;
    try {
        std::thread([answer, lookup = std::move(lookup)] {
            std::optional<QString> a;
            try {
                a = lookup();
            } catch (...) {
                a.reset();
            }
            const std::lock_guard l(answer->m);
            answer->address = std::move(a);
            answer->done = true;
            answer->cv.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    std::unique_lock l(answer->m);
    if (!answer->cv.wait_for(l, bound, [&] { return answer->done; })) return std::nullopt;
    return answer->address;
}

bool RecordingServices::shellOpen(const QString& target, const QStringList& args, const QString& workingDir,
                                  OnFailure failed) {
    launches.push_back({Launch::Kind::ShellOpen, target, args, workingDir});
    if (failing.contains(target)) return false;
    if (failingLater.contains(target) && failed) QTimer::singleShot(0, std::move(failed));
    return true;
}

bool RecordingServices::openAddress(const QString& address) {
    launches.push_back({Launch::Kind::Address, address, {}, {}});
    return !failing.contains(address);
}

qint64 RecordingServices::start(const QString& program, const QStringList& args, const QString& workingDir) {
    launches.push_back({Launch::Kind::Start, program, args, workingDir});
    if (failing.contains(program)) return 0;
    // Unique and never 0: the launch's place in the record.
    return static_cast<qint64>(launches.size());
}

bool RecordingServices::waitFor(qint64, int, int& code) {
    code = exitCode;
    return true;
}

struct LookupGate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
};

RecordingServices::RecordingServices() : gate_(std::make_shared<LookupGate>()) {}

RecordingServices::~RecordingServices() {
    const std::lock_guard l(gate_->m);
    gate_->open = true;
    gate_->cv.notify_all();
}

AddressLookup RecordingServices::addressLookup() {
    ++addressLookups;
    if (!addressNeverAnswers) return [a = address] { return a; };
    return [gate = gate_] {
        std::unique_lock l(gate->m);
        gate->cv.wait(l, [&] { return gate->open; });
        return std::optional<QString>(QStringLiteral("10.9.9.9"));
    };
}

} // namespace tarnok::services
