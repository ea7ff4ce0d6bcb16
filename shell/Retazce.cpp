#include "shell/Retazce.h"
#include "platform/files/Files.h"
#include "platform/text/Cp1250.h"
#include "shell/Stav.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Character codes are Windows-1250 bytes; a character it cannot hold counts as "?".
int kod(QChar c) {
    const int b = tarnok::text::encode1250(c);
    return b < 0 ? '?' : b;
}

QChar posunuty(QChar c, unsigned posun) {
    return tarnok::text::decode1250(static_cast<unsigned char>((kod(c) + posun) & 0xFF));
}

} // namespace

QString NahradZnak(const QString& text, const QString& znak, const QString& nahrada) {
    if (znak.size() != 1) return text;
    const QChar z = znak.front();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == z) out += nahrada;
        else out += c;
    }
    return out;
}

bool JeCisloSBodkou(const QString& text) {
    if (text.isEmpty() || text.back() != u'.') return false;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9') return false;
    return true;
}

QString PosunZnaky(const QString& text, quint16 posun) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) out += posunuty(c, posun & 0xFF);
    return out;
}

QString PosunStriedavo(bool& prepinac, const QString& text, quint8 prvy, quint8 druhy) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        out += posunuty(c, prepinac ? prvy : druhy);
        prepinac = !prepinac;
    }
    return out;
}

namespace {

// Creates a file of its own at `name` (nothing planted there is opened), closes it and
// deletes it again: true when both could be done.
bool sondaVlastna(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(name.constData()) == 0;
}

// An existing plain "Tesk.txt" (a regular file with no other link) is emptied and
// deleted. -1 when the entry at the name is anything else: it is then left untouched.
int sondaPlna(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    ::close(fd);
    return ::unlink(name.constData()) == 0 ? 1 : 0;
}

} // namespace

bool MozemZapisat() {
    const QString path = tarnok::files::resolve(stav().AdresarProgramu + QStringLiteral("Tesk.txt"));
    // The answer is whether the program folder is writable; whatever is planted at the name
    // (a link, a hard link, a folder) must neither change it nor be emptied: the probe then
    // uses a file of its own with a unique name beside it.
    const QByteArray name = QFile::encodeName(path);
    tarnok::files::forgetListings();
    bool ok = false;
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        ok = sondaVlastna(name);
    } else {
        const int plny = S_ISREG(st.st_mode) ? sondaPlna(name) : -1;
        if (plny >= 0) {
            ok = plny == 1;
        } else {
            const QString priecinok = tarnok::files::filePath(path);
            for (int pokus = 0; pokus < 100; ++pokus) {
                const QByteArray vlastny = QFile::encodeName(
                    priecinok + QStringLiteral("Tesk.%1.%2.txt")
                                    .arg(::getpid())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
                ok = sondaVlastna(vlastny);
                if (ok || errno != EEXIST) break;
            }
        }
    }
    if (!ok) stav().ChranitHeslom = false;
    return ok;
}
