/*
 * Reads the product's texts and contact data from a JSON resource built into the program, on first
 * use, and keeps them for the rest of the run. KontaktnyMail derives its result from that same
 * record.
 */
#include "shell/Instalacia.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"
#include "shell/Retazce.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <optional>

namespace {

const QString kSubor = QStringLiteral(":/resources/instalacia.json");

Instalacia nacitaj() {
    QFile f(kSubor);
    if (!f.open(QIODevice::ReadOnly)) throw tarnok::FileError(tarnok::text::cannotOpen(kSubor));
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    // Malformed JSON gives a null document, so it ends in the same error as a resource that cannot
    // be opened. Missing keys are no error: they give empty texts or 0.
    if (!doc.isObject()) throw tarnok::FileError(tarnok::text::cannotOpen(kSubor));
    const QJsonObject o = doc.object();
    Instalacia i;
    i.NazovProduktu = o.value("NazovProduktu").toString();
    i.TextOAplikacii = o.value("TextOAplikacii").toString();
    i.KontaktnyMail = o.value("KontaktnyMail").toString();
    i.PosunKontaktu = o.value("PosunKontaktu").toInt();
    i.MailAutorov = o.value("MailAutorov").toString();
    i.Autori = o.value("Autori").toString();
    i.AdresaAutorov = o.value("AdresaAutorov").toVariant().toStringList();
    i.OchranneZnamky = o.value("OchranneZnamky").toVariant().toStringList();
    const QJsonArray z = o.value("Zasluhy").toArray();
    // Stops at the shorter of the two: surplus entries are ignored, and places without an entry
    // keep their defaults.
    for (size_t n = 0; n < i.Zasluhy.size() && n < size_t(z.size()); ++n) {
        const QJsonObject r = z[qsizetype(n)].toObject();
        i.Zasluhy[n] = {r.value("Rola").toString(), r.value("Adresa").toString()};
    }
    return i;
}

} // namespace

const Instalacia& InstalacneUdaje() {
    static std::optional<Instalacia> udaje;
    // If nacitaj throws, `udaje` stays empty and the next call tries again.
    if (!udaje) udaje = nacitaj();
    return *udaje;
}

QString KontaktnyMail() {
    const Instalacia& i = InstalacneUdaje();
    // The cast wraps a negative shift modulo 65536, so -3 is passed as 65533.
    return PosunZnaky(i.KontaktnyMail, quint16(i.PosunKontaktu));
}
