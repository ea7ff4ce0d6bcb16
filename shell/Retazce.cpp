#include "shell/Retazce.h"
#include "platform/files/Files.h"
#include "platform/text/Cp1250.h"
#include "shell/Stav.h"

#include <QFile>
#include <fcntl.h>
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

bool MozemZapisat() {
    const QString path = tarnok::files::resolve(stav().AdresarProgramu + QStringLiteral("Tesk.txt"));
    // Never through a link: a planted "Tesk.txt" must not empty another file. The probe
    // counts only when its file could be both made and taken away again.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        ::close(fd);
        ok = ::unlink(name.constData()) == 0;
    }
    if (!ok) stav().ChranitHeslom = false;
    return ok;
}
