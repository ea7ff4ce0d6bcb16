// The page's two web link lists.
#include "shell/TForm1.h"
#include "platform/services/Services.h"
#include "platform/text/Str.h"

#include <optional>

namespace {

// The items come from course files and from what a pupil typed: only a web or mail
// address may leave the list, never a local file or program. An address without a
// scheme ("www.example.sk", "sk.wikipedia.org/wiki/Zem") is taken as a web address.
std::optional<QString> webovaAdresa(const QString& polozka) {
    for (const char* schema : {"http://", "https://", "ftp://", "mailto:"})
        if (polozka.startsWith(QLatin1String(schema), Qt::CaseInsensitive)) return polozka;
    if (polozka.contains(QLatin1String("://"))) return std::nullopt;
    const qsizetype lomka = polozka.indexOf(u'/');
    if (polozka.left(lomka < 0 ? polozka.size() : lomka).contains(u':')) return std::nullopt;
    if (polozka.startsWith(u'/') || polozka.startsWith(u'\\') || polozka.startsWith(u'~')) return std::nullopt;
    return QStringLiteral("http://") + polozka;
}

// Picking an item opens it; an empty item, or one that is no address, does nothing, and a
// failure is not reported. Blanks around the item ("// http://...") are no part of it.
void otvorVybranu(const ComboBox& zoznam) {
    const int i = zoznam.ItemIndex();
    if (i < 0) return;
    const QString polozka = tarnok::text::trim(zoznam.Items().value(i));
    if (polozka.isEmpty()) return;
    if (const std::optional<QString> adresa = webovaAdresa(polozka))
        (void)tarnok::services::current().openAddress(*adresa);
}

} // namespace

void TForm1::ComboBox1Click(Event&) { otvorVybranu(*ComboBox1); }

void TForm1::ComboBox2Click(Event&) { otvorVybranu(*ComboBox2); }

// Typing in the edit field does nothing; only picking an item acts.
void TForm1::ComboBox2Change(Event&) {}
