#include "shell/Prehravac.h"
#include "platform/files/Files.h"
#include "shell/FmxUtils.h"
#include "shell/Stav.h"

namespace fs = tarnok::files;

namespace {
// The player's name in the player folder, as found on disk when it is there.
QString menoPrehravaca() { return fs::resolve(fs::withSep(stav().AdresarPrehravaca) + QStringLiteral("SCPLAYER.EXE")); }
} // namespace

QString CestaPrehravaca() {
    const QString p = menoPrehravaca();
    return fs::fileExists(p) ? p : QString();
}

QString CestaFilmu(const QString& adresar, const QString& subor) {
    return stav().AdresarProgramu + adresar + fs::kSep + subor;
}

void SpustiPrehravac(const QString& celaCestaFilmu) {
    // The player opens the movie itself, by the name on disk, not as the lesson spells it.
    OpenWithShell(menoPrehravaca(), {fs::resolve(celaCestaFilmu), QStringLiteral("/s/c")}, QString(), kShowNormal);
}
