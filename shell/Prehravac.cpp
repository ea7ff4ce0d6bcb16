#include "shell/Prehravac.h"
#include "platform/files/Files.h"
#include "shell/FmxUtils.h"
#include "shell/Stav.h"

namespace fs = tarnok::files;

QString CestaPrehravaca() {
    const QString p = fs::resolve(fs::withSep(stav().AdresarPrehravaca) + QStringLiteral("SCPLAYER.EXE"));
    return fs::fileExists(p) ? p : QString();
}

QString CestaFilmu(const QString& adresar, const QString& subor) {
    return stav().AdresarProgramu + adresar + fs::kSep + subor;
}

void SpustiPrehravac(const QString& celaCestaFilmu) {
    QString prehravac = CestaPrehravaca();
    if (prehravac.isEmpty()) prehravac = fs::withSep(stav().AdresarPrehravaca) + QStringLiteral("SCPLAYER.EXE");
    // The player opens the movie itself, by the name on disk, not as the lesson spells it.
    OpenWithShell(prehravac, {fs::resolve(celaCestaFilmu), QStringLiteral("/s/c")}, QString(), kShowNormal);
}
