#include "shell/Texty.h"
#include "platform/files/Files.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "shell/Stav.h"

namespace {

const QString kSuborTextov = QStringLiteral("CONFIG.TXT");

struct Nalez {
    bool najdeny = false;
    QString text;
};

// One caption file from its first line; the first entry of the key wins.
Nalez prehladaj(const QString& subor, const QString& kluc) {
    Nalez n;
    const QStringList riadky = tarnok::text::readLines(subor);
    for (const QString& r : riadky) {
        // The first "*" must stand within the first 255 characters, the key be at most 254 long.
        const qsizetype p1 = r.indexOf(u'*');
        if (p1 < 0 || p1 >= 255) continue;
        const qsizetype p2 = r.indexOf(u'*', p1 + 1);
        if (p2 < 0 || p2 - p1 - 1 > 254) continue;
        if (QStringView(r).mid(p1 + 1, p2 - p1 - 1) != kluc) continue;
        n.najdeny = true;
        n.text = r.mid(p2 + 1);
        stav().ZobrazitSpravu = r[0] != u'0';
        return n;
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
