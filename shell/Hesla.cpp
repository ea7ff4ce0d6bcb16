/*
 * Checks typed passwords against stored lines and makes new hash lines with libsodium. The teacher
 * check reads its settings file each time and picks the hashed or the older scrambled form by the
 * line's prefix. The pupil check uses only what NacitajHeslaDni has put into stav().HeslaDni, so
 * that must run first; until then it refuses everyone. A hash line is measured for cost before any
 * hashing is done with it.
 */
#include "shell/Hesla.h"
#include "platform/text/Cp1250.h"
#include "platform/text/Errors.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "platform/files/Files.h"
#include "shell/Retazce.h"
#include "shell/Stav.h"

#include <QByteArray>
#include <QStringList>
#include <sodium.h>
#include <cstring>
#include <stdexcept>

namespace {

const QString kZnackaHashu = QStringLiteral("$argon2id$");

// sodium_init gives a negative number only on failure, and 1 when it has already run. The static
// keeps the first answer, so after a failure every hash check refuses and HashujHeslo throws.
bool sodiumReady() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Wipes the copy of a password once it has been used.
struct Utf8Heslo {
    QByteArray bytes;
    explicit Utf8Heslo(const QString& s) : bytes(s.toUtf8()) {}
    // Runs on every way out, including the exception in HashujHeslo. Keep the array unshared:
    // data() would detach from a shared one and the wipe would reach only the new copy.
    ~Utf8Heslo() { sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size())); }
};

// The costs the hash tool writes (HashujHeslo); a stored line may ask for at most four
// times as much memory or time, else one check could hang the window or eat the memory.
constexpr unsigned long long kNajviacPamateKiB = 4ULL * crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr unsigned long long kNajviacCasu = 4ULL * crypto_pwhash_OPSLIMIT_INTERACTIVE;

// The "m=…,t=…,p=…" field of an argon2id line, read strictly; false when it is not there,
// malformed, or asks for more than the limits.
bool primeranaCena(const QByteArray& hash) {
    // The line begins with "$", so the first of the six parts is empty and the costs are part 3.
    const QList<QByteArray> casti = hash.split('$');
    // "", "argon2id", "v=19", "m=…,t=…,p=…", salt, hash
    if (casti.size() != 6) return false;
    const QList<QByteArray> ceny = casti[3].split(',');
    if (ceny.size() != 3) return false;
    auto cislo = [](const QByteArray& pole, const char* meno, unsigned long long& v) {
        if (!pole.startsWith(meno)) return false;
        const QByteArray c = pole.mid(qsizetype(std::strlen(meno)));
        // Ten digits at most, so the conversion cannot overflow.
        if (c.isEmpty() || c.size() > 10) return false;
        for (char z : c)
            if (z < '0' || z > '9') return false;
        v = c.toULongLong();
        return true;
    };
    unsigned long long m = 0, t = 0, p = 0;
    if (!cislo(ceny[0], "m=", m) || !cislo(ceny[1], "t=", t) || !cislo(ceny[2], "p=", p)) return false;
    // The line gives memory in KiB, libsodium's limit is in bytes, hence the division by 1024
    // above. An interactive limit of 64 MiB allows m up to 262144.
    return m <= kNajviacPamateKiB && t <= kNajviacCasu;
}

bool overHash(const QString& zadane, const QString& ulozene) {
    if (!sodiumReady()) return false;
    const QByteArray hash = tarnok::text::trim(ulozene).toLatin1();
    // crypto_pwhash_STRBYTES counts the closing zero, so a valid line is shorter than it.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    // Refused without hashing, like a wrong password.
    if (!primeranaCena(hash)) return false;
    const Utf8Heslo heslo(zadane);
    // Salt and costs come from the stored line itself, so lines made with different costs can be
    // checked side by side. Zero means a match.
    return crypto_pwhash_str_verify(hash.constData(), heslo.bytes.constData(),
                                    static_cast<unsigned long long>(heslo.bytes.size())) == 0;
}

struct Konstanty {
    bool prepinac = false;
    quint8 prvy = 0;
    quint8 druhy = 0;
};

// "<toggle 0|1> <first 0..255> <second 0..255>", separated by blanks.
bool citajKonstanty(const QString& riadok, Konstanty& k) {
    QString s = riadok;
    // Tabs and other control characters become blanks, so they separate too.
    for (QChar& c : s)
        if (c.unicode() <= 32) c = u' ';
    const QStringList casti = s.split(u' ', Qt::SkipEmptyParts);
    if (casti.size() != 3) return false;
    int v[3];
    for (int i = 0; i < 3; ++i)
        if (!tarnok::text::tryStrToInt(casti[i], v[i]) || v[i] < 0 || v[i] > 255) return false;
    if (v[0] > 1) return false;
    // Written only after all three numbers have passed, so a refused line leaves `k` alone. "1 7
    // 200" gives true, 7, 200.
    k = {v[0] == 1, static_cast<quint8>(v[1]), static_cast<quint8>(v[2])};
    return true;
}

// The typed text is scrambled and compared with the stored one; nothing is unscrambled. A line of
// one character or none has no password and is refused.
bool overPosunute(const QString& zadane, const QString& riadok, const QString& riadokKonstant) {
    const QString ulozene = riadok.mid(1);
    if (ulozene.isEmpty()) return false;
    Konstanty k;
    if (!citajKonstanty(riadokKonstant, k)) return false;
    bool prepinac = k.prepinac;
    const QByteArray a = tarnok::text::encode1250(PosunStriedavo(prepinac, zadane, k.prvy, k.druhy));
    const QByteArray b = tarnok::text::encode1250(ulozene);
    // sodium_memcmp takes one length for both sides, so the sizes must agree first.
    return a.size() == b.size()
        && sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

} // namespace

bool JeHashHesla(const QString& line) { return line.startsWith(kZnackaHashu); }

bool OverHesloUcitela(const QString& zadane) {
    // Read at every check, so a changed file counts at once.
    const QStringList riadky = tarnok::text::readLines(stav().AdresarProgramu + kSuborNastaveni);
    const QString entry = tarnok::text::trim(zadane);
    if (entry.isEmpty()) return false;
    const QString riadok = riadky.value(kRiadokHeslaUcitela - 1);
    // A damaged line with the hash prefix is refused by overHash and does not fall back to the
    // older form.
    if (JeHashHesla(riadok)) return overHash(entry, riadok);
    return overPosunute(entry, riadok, riadky.value(kRiadokKonstant - 1));
}

bool OverHesloZiaka(const QString& zadane, int CisloDna) {
    const QString entry = tarnok::text::trim(zadane);
    if (entry.isEmpty() || CisloDna < 1 || CisloDna > kPocetDni) return false;
    // Indexed by the day itself, so the range test above must come first.
    const QString& ulozene = stav().HeslaDni[static_cast<size_t>(CisloDna)];
    return JeHashHesla(ulozene) && overHash(entry, ulozene);
}

bool NacitajHeslaDni() {
    auto& hesla = stav().HeslaDni;
    // Cleared before anything can fail, so no earlier passwords survive a missing or unreadable
    // file.
    for (QString& h : hesla) h.clear();
    const QString path = stav().AdresarProgramu + kSuborHesielDni;
    if (!tarnok::files::fileExists(path)) return false;
    QStringList riadky;
    try {
        riadky = tarnok::text::readLines(path);
    } catch (const tarnok::FileError&) {
        return false;
    }
    for (int d = 1; d <= kPocetDni; ++d) hesla[static_cast<size_t>(d)] = tarnok::text::trim(riadky.value(d - 1));
    return true;
}

QString HashujHeslo(const QString& heslo, SilaHashu sila) {
    if (!sodiumReady()) throw std::runtime_error("libsodium cannot be initialised");
    const bool min = sila == SilaHashu::Minimalna;
    const unsigned long long ops = min ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = min ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const Utf8Heslo h(heslo);
    char out[crypto_pwhash_STRBYTES];
    // Each call draws a new salt, so the same password gives a different line every time; compare
    // with OverHesloUcitela or OverHesloZiaka, not as text.
    if (crypto_pwhash_str(out, h.bytes.constData(), static_cast<unsigned long long>(h.bytes.size()), ops, mem) != 0)
        throw std::runtime_error("the password hash cannot be made");
    return QString::fromLatin1(out);
}
