// The stack of level windows: the level file, closing a level, the first page of a
// search instance.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Stav.h"
#include "shell/Texty.h"

using namespace tarnok;
namespace fs = tarnok::files;

QString SuborUrovni() {
    return stav().PracovnyAdresar + (stav().rezimHladania() ? QStringLiteral("Okna2") : QStringLiteral("Okna"));
}

void ZapisOkna() { text::writeText(SuborUrovni(), QString::number(stav().Uroven)); }

int CitajOkna() {
    const QString t = text::readText(SuborUrovni());
    qsizetype i = 0;
    while (i < t.size() && t[i].unicode() <= 32) ++i;
    qsizetype j = i;
    while (j < t.size() && t[j].unicode() > 32 && j - i < 32) ++j;
    if (j == i) return 0;
    return text::strToInt(t.mid(i, j - i)) & 0xFF;
}

void TForm1::FormClose(Event&) {
    Stav& s = stav();
    const int l = CitajOkna();
    if (l == 1) {
        fs::deleteFile(SuborSnimky());
        return;
    }
    if (s.Uroven < 2) return;
    TForm1* tento = s.OknoUrovne[s.Uroven];
    if (TForm1* spodne = s.OknoUrovne[s.Uroven - 1]; spodne && tento) {
        spodne->setTop(tento->Top());
        spodne->setLeft(tento->Left());
    }
    if (tento) tento->Release();
    --s.Uroven;
    ZapisOkna();
}

void TForm1::PripravOkno(bool& zlyhala, const QString& subor) {
    Stav& s = stav();
    if (!fs::fileExists(subor)) {
        const QString t = NacitajText(QStringLiteral("CONTENT ") + subor, QStringLiteral("Neexistuje ") + subor);
        if (s.ZobrazitSpravu) ui::messageBox(ui::BoxKind::Error, t);
        zlyhala = true;
        return;
    }
    setBorderIcons({QStringLiteral("SystemMenu")});
    s.Uroven = 1;
    QString p = subor;
    p.replace(u'\\', fs::kSep);
    const qsizetype posledny = p.lastIndexOf(fs::kSep);
    if (posledny < 0) {
        s.SuborUrovne[1] = p;
        s.AdresarUrovne[1].clear();
    } else {
        s.SuborUrovne[1] = p.mid(posledny + 1);
        const qsizetype predtym = posledny > 0 ? p.lastIndexOf(fs::kSep, posledny - 1) : -1;
        s.AdresarUrovne[1] = p.mid(predtym + 1, posledny - predtym - 1);
    }
    ZapisOkna();
    ui::app().showMain(*this);
}
