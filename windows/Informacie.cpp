#include "windows/Informacie.h"
#include "platform/files/Files.h"
#include "platform/services/Services.h"
#include "platform/ui/Application.h"
#include "shell/Stav.h"

#include <QUrl>
#include <QWidget>
#include <algorithm>

using namespace tarnok;

namespace informacie {

void Vycentruj(ui::Form& okno) {
    const ui::ScreenInfo& s = ui::app().screen();
    okno.setTop((s.Height - okno.Height()) / 2);
    okno.setLeft((s.Width - okno.Width()) / 2);
}

void VelkostPodlaPrvkov(ui::Form& okno, int okraj) { okno.sizeToControls(okraj, true); }

void PevnaVelkost(ui::Form& okno) { okno.window()->setFixedSize(okno.Width(), okno.Height()); }

void OtvorVShelli(const QString& ciel) { (void)services::current().shellOpen(ciel, {}, {}); }

void OtvorAdresu(const QString& adresa) { (void)services::current().openAddress(adresa); }

void OtvorDokument(const QString& meno) {
    const QString cesta = stav().AdresarProgramu + meno;
    if (files::fileExists(cesta)) OtvorVShelli(cesta);
}

QString WebovaAdresa(const QString& text) {
    // Only a real scheme counts ("www.qt.io:8080" is no scheme "www.qt.io").
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() >= 2 && (text.contains(QLatin1String("://")) || url.scheme() == u"mailto"))
        return text;
    return QStringLiteral("https://") + text;
}

} // namespace informacie
