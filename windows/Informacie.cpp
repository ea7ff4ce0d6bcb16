/*
 * Helpers that fix a window's size and pass documents and addresses to the desktop services,
 * dropping their results.
 */
#include "windows/Informacie.h"
#include "platform/files/Files.h"
#include "platform/services/Services.h"
#include "shell/Stav.h"

#include <QUrl>
#include <QWidget>

using namespace tarnok;

namespace informacie {

// Takes the size of the moment, so any sizing must come first.
void PevnaVelkost(ui::Form& okno) { okno.window()->setFixedSize(okno.Width(), okno.Height()); }

void OtvorVShelli(const QString& ciel) { (void)services::current().shellOpen(ciel, {}, {}); }

void OtvorAdresu(const QString& adresa) { (void)services::current().openAddress(adresa); }

void OtvorDokument(const QString& meno) {
    // Joined without a separator, so AdresarProgramu must end with one.
    const QString cesta = stav().AdresarProgramu + meno;
    if (files::fileExists(cesta)) OtvorVShelli(cesta);
}

QString WebovaAdresa(const QString& text) {
    // Only a real scheme counts ("www.qt.io:8080" is no scheme "www.qt.io").
    const QUrl url(text, QUrl::StrictMode);
    // A mailto address has no "://", hence its own test; QUrl lower-cases schemes, so "MAILTO:"
    // passes too.
    if (url.isValid() && url.scheme().size() >= 2 && (text.contains(QLatin1String("://")) || url.scheme() == u"mailto"))
        return text;
    return QStringLiteral("https://") + text;
}

} // namespace informacie
