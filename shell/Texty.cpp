#include "shell/Texty.h"
#include "platform/files/Files.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "platform/text/Cp1250.h"
#include "shell/Stav.h"

#include <cstring>

namespace {

const QString kSuborTextov = QStringLiteral("CONFIG.TXT");

struct Nalez {
    bool najdeny = false;
    QString text;
};

// One caption file from its first line; the first entry of the key wins. The lines are
// compared as the file's bytes (Windows-1250 is one byte a character, so positions are the
// same); only the found text is decoded.
Nalez prehladaj(const QString& subor, const QString& kluc) {
    Nalez n;
    const QByteArray data = tarnok::text::readBytes(subor);
    QByteArray k;
    bool kodovatelny = true;
    for (QChar c : kluc) {
        const int b = tarnok::text::encode1250(c);
        if (b < 0) kodovatelny = false;
        k.append(char(b));
    }
    qsizetype koniec = data.indexOf('\x1a');
    if (koniec < 0) koniec = data.size();
    const char* d = data.constData();
    for (qsizetype a = 0; kodovatelny && a < koniec;) {
        qsizetype b = a;
        while (b < koniec && d[b] != '\r') ++b;
        const qsizetype dalsi = (b + 1 < koniec && d[b + 1] == '\n') ? b + 2 : b + 1;
        // The first "*" must stand within the first 255 characters, the key be at most 254 long.
        const char* p1 = static_cast<const char*>(std::memchr(d + a, '*', size_t(b - a)));
        if (p1 && p1 - (d + a) < 255) {
            const char* p2 = static_cast<const char*>(std::memchr(p1 + 1, '*', size_t(d + b - p1 - 1)));
            const qsizetype dlzka = p2 ? p2 - p1 - 1 : -1;
            if (p2 && dlzka <= 254 && dlzka == k.size() && std::memcmp(p1 + 1, k.constData(), size_t(dlzka)) == 0) {
                n.najdeny = true;
                n.text = tarnok::text::decode1250(QByteArray(p2 + 1, d + b - p2 - 1));
                stav().ZobrazitSpravu = d[a] != '0';
                return n;
            }
        }
        a = dalsi;
    }
    stav().ZobrazitSpravu = true;
    return n;
}

} // namespace

QString NacitajText(const QString& key, const QString& def) {
    namespace fs = tarnok::files;
    Stav& s = stav();
    const QString programu = s.AdresarProgramu.isEmpty() ? fs::currentDir() : s.AdresarProgramu;
    const QString hlavny = programu + kSuborTextov;
    QString prvy = hlavny;
    if (s.LekciaOtvorena && s.Uroven >= 0 && s.Uroven <= kMaxUroven)
        prvy = programu + s.AdresarUrovne[s.Uroven] + fs::kSep + kSuborTextov;

    bool prehladany = false;
    QString text;
    Nalez n;
    if (fs::fileExists(prvy)) {
        n = prehladaj(prvy, key);
        text = n.text;
        prehladany = true;
    }
    if (text.isEmpty()) {
        // With no day open both files are the program folder's: its second reading would
        // give the same outcome, so the first one serves.
        if (prehladany && prvy == hlavny) {
            text = n.najdeny ? n.text : def;
        } else if (fs::fileExists(hlavny)) {
            n = prehladaj(hlavny, key);
            prehladany = true;
            text = n.najdeny ? n.text : def;
        } else {
            text = def;
        }
    }
    if (text.isEmpty()) text = def;
    if (!prehladany) s.ZobrazitSpravu = true;
    return tarnok::text::trim(text);
}
