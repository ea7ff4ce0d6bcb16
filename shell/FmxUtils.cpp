#include "shell/FmxUtils.h"
#include "platform/files/Files.h"
#include "platform/services/Services.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = 8192;
constexpr int kWaitStepMs = 10;

// The root of the file system ("/"), the only "drive root" here.
bool isRoot(const QString& path) {
    if (path.isEmpty()) return false;
    for (QChar c : path)
        if (c != u'/' && c != u'\\') return false;
    return true;
}

} // namespace

bool HasFileAttr(const QString& fileName, quint16 attrs) {
    if (fileName.isEmpty()) return false;
    const QString r = tarnok::files::resolve(fileName);
    const QFileInfo fi(r);
    if (!fi.exists()) return false;
    quint16 have = 0;
    if (fi.isDir()) have |= kAttrDirectory;
    if (tarnok::files::isReadOnly(r)) have |= kAttrReadOnly;
    if (tarnok::files::isHidden(r)) have |= kAttrHidden;
    return (have & attrs) == attrs;
}

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

void CopyFileTo(const QString& source, const QString& dest) {
    CopyFileTo(source, dest, [](int fd, char* buffer, qint64 size) { return qint64(::read(fd, buffer, size_t(size))); });
}

void CopyFileTo(const QString& source, const QString& dest, const ReadChunk& read) {
    using tarnok::FileError;
    namespace files = tarnok::files;

    QString target = dest;
    if (HasFileAttr(dest, kAttrDirectory)) {
        // Into the root: one separator, not two.
        if (isRoot(target)) target.clear();
        target += files::kSep + files::fileName(source);
    }

    // Declared in this order so the source is closed before the buffer is released,
    // whichever way the routine is left (the target is closed by the whole write).
    auto buffer = std::make_unique<char[]>(kChunk);

    // A regular file only, so a FIFO or a device named as the source neither blocks nor
    // streams without end.
    qint64 size = 0;
    Fd in{files::openRegular(files::resolve(source), size)};
    if (in.fd < 0) throw FileError(tarnok::text::cannotOpen(source));

    // No share modes here: a file is never written while it is being read for the copy,
    // whatever spelling, case or link names it. Checked before anything is written.
    const QString out_path = files::resolve(target);
    if (files::sameFile(source, target) || files::dirExists(target) || files::isReadOnly(out_path))
        throw FileError(tarnok::text::cannotCreate(target));
    // The copy is written whole beside the target and then takes its name: a failed copy
    // leaves the previous file, and a link, a hard-linked file or a FIFO planted at the
    // name is replaced, never written through.
    tarnok::text::writeStreamWhole(target, [&](const tarnok::text::PutBytes& put) {
        // Until the end of the file: a read may bring less than asked long before it (network
        // and FUSE mounts, /proc files), and only a read of nothing is the end.
        qint64 got = 0;
        do {
            do got = read(in.fd, buffer.get(), kChunk);
            while (got < 0 && (errno == EINTR || errno == EAGAIN));
            if (got < 0) throw FileError(QStringLiteral("Read error on file %1").arg(source));
            if (got > 0) put(buffer.get(), got);
        } while (got > 0);
    });
}

void OpenWithShell(const QString& program, const QStringList& args, const QString& workingDir, int) {
    (void)tarnok::services::current().start(program, args, workingDir);
}

QString StartProcessCommandLine(const QString& program, const QString& params) {
    QString line = program;
    if (!line.isEmpty()) line += u' ';
    if (!params.isEmpty()) {
        if (line.isEmpty()) line = params;
        else line += u' ' + params;
    }
    return line;
}

QStringList SplitParams(const QString& params) {
    QStringList args;
    QString cur;
    bool inArg = false;
    bool quoted = false;
    for (QChar c : params) {
        if (c == u'"') {
            quoted = !quoted;
            inArg = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArg) args.append(cur);
            cur.clear();
            inArg = false;
        } else {
            cur += c;
            inArg = true;
        }
    }
    if (inArg) args.append(cur);
    return args;
}

qint64 StartProcess(const QString& program, const QString& workingDir, const QStringList& args, quint16) {
    const qint64 pid = program.isEmpty() ? 0 : tarnok::services::current().start(program, args, workingDir);
    if (pid == 0)
        tarnok::ui::messageBox(tarnok::ui::BoxKind::Error,
                               QStringLiteral("The program ") + program + QStringLiteral(" was not executed"));
    return pid;
}

qint64 StartProcess(const QString& program, const QString& workingDir, const QString& params, quint16 showCmd) {
    return StartProcess(program, workingDir, SplitParams(params), showCmd);
}

int RunAndWait(const QString& program, const QString& workingDir, const QStringList& args) {
    const qint64 pid = StartProcess(program, workingDir, args, kShowHidden);
    if (pid == 0) return -1;
    int code = 0;
    // The windows keep repainting while the program runs, but take no input and keep
    // their close boxes shut. Held only once it runs: a box about a failed start must
    // not come up over disabled windows.
    const tarnok::ui::InputHold hold;
    while (!tarnok::services::current().waitFor(pid, kWaitStepMs, code))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return code;
}

int RunAndWait(const QString& program, const QString& workingDir, const QString& params) {
    return RunAndWait(program, workingDir, SplitParams(params));
}

QStringList ArgumentyProgramu(int& argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    argc = qMin(argc, 1);
    return args;
}
