// The page text pane: editing a page's text in place, saving it, dropping changes.
#include "shell/TForm1.h"
#include "platform/files/Files.h"
#include "platform/rtf/Rtf.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "shell/Brana.h"
#include "shell/Obsah.h"
#include "shell/Stav.h"
#include "shell/Texty.h"
#include "windows/EditLek.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>
#include <cstdio>

using namespace tarnok;
namespace fs = tarnok::files;

namespace {

// The lines of the block that opens at `od` end at the first line, the opening one
// included, whose last character is ">", or at the first line after it whose first
// character is ">"; the end of the file ends it as well.
qsizetype koniecBloku(const QStringList& r, qsizetype od) {
    if (r[od].endsWith(u'>')) return od;
    for (qsizetype i = od + 1; i < r.size(); ++i)
        if (r[i].endsWith(u'>') || r[i].startsWith(u'>')) return i;
    return r.size() - 1;
}

// The content file's lines with every text block dropped and one block of `text` put
// where the first block stood (at the end when there was none). No text, no block.
QStringList sNovymTextom(const QStringList& subor, const QStringList& text) {
    QStringList out;
    out.reserve(subor.size() + text.size() + 2);
    const qsizetype n = subor.size();
    qsizetype i = 0;
    while (i < n && !subor[i].startsWith(u'<')) out.append(subor[i++]);
    if (i < n) i = koniecBloku(subor, i) + 1;
    if (!text.isEmpty()) {
        out.append(QStringLiteral("<"));
        for (qsizetype k = 0; k < text.size(); ++k) {
            QString r = text[k];
            // A line that would end the block early when read back (first or last
            // character ">") gets a blank there; otherwise the rest of the text would
            // stay behind as lines outside the block and pile up at every save.
            if (r.startsWith(u'>')) r.prepend(u' ');
            if (r.endsWith(u'>')) r.append(u' ');
            // A "<" at the start of a later line would be taken off when read back (the
            // first line stands behind the block's own "<" and keeps it).
            if (k > 0 && r.startsWith(u'<')) r.prepend(u' ');
            out.append(r);
        }
        out.append(QStringLiteral(">"));
    }
    while (i < n) {
        if (subor[i].startsWith(u'<')) i = koniecBloku(subor, i) + 1;
        else out.append(subor[i++]);
    }
    return out;
}

// The pane's plain text, one line per paragraph and per line break inside one.
// The formatted text as it is to be stored: text without a size of its own takes the course's
// text size, not the smaller one a page with many buttons shows it in on a small screen.
QByteArray rtfNaUlozenie(const RichEdit& m) {
    const int velkost = stav().VelkostPismaTextu;
    if (velkost <= 0) return rtf::write(*m.document());
    std::unique_ptr<QTextDocument> kopia(m.document()->clone());
    QFont f = kopia->defaultFont();
    tarnok::ui::FontSpec spec;
    spec.setSize(velkost);
    f.setPixelSize(spec.Height);
    kopia->setDefaultFont(f);
    return rtf::write(*kopia);
}

// Any entry at the name, a link that leads nowhere included.
bool obsadene(const QString& cesta) {
    const QFileInfo fi(fs::resolve(cesta));
    return fi.exists() || fi.isSymLink();
}

// The name for the new version of `meno` in `priecinok`: "N" + the name, or, when a file
// of that name is there already (it may be a page of its own), the first free "N" + the
// name + "." + number. An existing file is never written over.
QString docasne(const QString& priecinok, const QString& meno) {
    const QString zaklad = priecinok + u'N' + meno;
    QString c = zaklad;
    for (int k = 1; obsadene(c); ++k) c = zaklad + u'.' + QString::number(k);
    return c;
}

// Replaces `na` by `z` in one step (a link at `na` is replaced, not followed).
bool nahrad(const QString& z, const QString& na) {
    return std::rename(QFile::encodeName(z).constData(), QFile::encodeName(na).constData()) == 0;
}

void odstran(const QString& cesta) {
    if (!cesta.isEmpty()) QFile::remove(cesta);
}

// The page's content file and its formatted companion replaced by their new versions,
// both or neither: both new files are written completely beside the old ones before
// either replaces its old file. A failure throws FileError and leaves the old pair and
// no temporary file behind.
void ulozDvojicu(const QString& subor, const QByteArray& obsah, const QByteArray& staryObsah, const QString& rtf,
                 const QByteArray& formatovany) {
    const QString cSubor = fs::resolve(subor);
    const QString cRtf = fs::resolve(rtf);
    // A read-only file is not replaced (the Windows rule the courses rely on).
    if (fs::isReadOnly(cSubor) || fs::dirExists(cSubor)) throw FileError(text::cannotCreate(subor));
    if (fs::isReadOnly(cRtf) || fs::dirExists(cRtf)) throw FileError(text::cannotCreate(rtf));

    const QString priecinok = fs::filePath(cSubor);
    QString tSubor, tRtf;
    try {
        tSubor = docasne(priecinok, fs::fileName(subor));
        text::writeBytesWhole(tSubor, obsah);
        QFile::setPermissions(tSubor, QFile::permissions(cSubor));
        tRtf = docasne(priecinok, fs::fileName(rtf));
        text::writeBytesWhole(tRtf, formatovany);
        if (fs::fileExists(cRtf)) QFile::setPermissions(tRtf, QFile::permissions(cRtf));
    } catch (...) {
        odstran(tSubor);
        odstran(tRtf);
        throw;
    }
    if (!nahrad(tSubor, cSubor)) {
        odstran(tSubor);
        odstran(tRtf);
        throw FileError(text::cannotCreate(subor));
    }
    if (!nahrad(tRtf, cRtf)) {
        odstran(tRtf);
        // The old text goes back beside the old formatted text.
        text::writeBytesWhole(cSubor, staryObsah);
        throw FileError(text::cannotCreate(rtf));
    }
}

struct SuboryStrany {
    QString subor; // the content file
    QString rtf;   // its formatted companion, the one the page building reads as well
};

SuboryStrany suboryStrany() {
    const Stav& s = stav();
    const int l = s.Uroven;
    const QString priecinok = s.AdresarProgramu + s.AdresarUrovne[l] + fs::kSep;
    return {priecinok + s.SuborUrovne[l], priecinok + RtfLekcie(s.SuborUrovne[l])};
}

} // namespace

void TForm1::UlozMemo() {
    const SuboryStrany p = suboryStrany();
    const QString titulok = NacitajText("MENU EDIT MEMO", "Editácia textu");
    const QByteArray stary = text::readBytes(p.subor);
    const QByteArray obsah = text::joinLines(sNovymTextom(text::splitLines(stary), Memo1->PlainLines()));
    ulozDvojicu(p.subor, obsah, stary, p.rtf, rtfNaUlozenie(*Memo1));
    // Only a save that happened ends the editing: after a failure the text stays in the
    // pane, editable, to be saved again.
    Editciatextu2->setCaption(titulok);
    Memo1->setReadOnly(true);
}

void TForm1::ObnovMemo() {
    const SuboryStrany p = suboryStrany();
    Memo1->Clear();
    if (fs::fileExists(p.rtf)) {
        Memo1->LoadFromFile(p.rtf);
        return;
    }
    // The blocks read as the page shows them.
    Memo1->setLines(TextStrany(CitajObsah(p.subor).riadky));
}

bool TForm1::PonukniUlozenie() {
    if (Memo1->ReadOnly()) return true;
    const QString otazka = NacitajText("SAVE MEMO?", " Chcete uložiť memo?");
    if (stav().ZobrazitSpravu && !ui::confirm(otazka)) {
        Memo1->SetFocus();
        return true;
    }
    bool ulozene = true;
    ui::guard([&] {
        try {
            UlozMemo();
        } catch (...) {
            ulozene = false;
            throw;
        }
    });
    return ulozene;
}

void TForm1::Memo1Exit(Event&) { PonukniUlozenie(); }

void TForm1::Memo1MouseDown(Event& e) {
    if (Memo1->ReadOnly() || e.Button != Qt::RightButton) return;
    // A cancelled choice changes nothing.
    if (!FontDialog1->Execute()) return;
    ui::FontSpec f = FontDialog1->font();
    f.Name.clear();
    if (f.FontColor == ui::kDefaultColor) {
        const QColor c = Memo1->edit()->palette().color(QPalette::Text);
        f.FontColor = ui::toColor(c.red(), c.green(), c.blue());
    }
    Memo1->setSelAttributes(f);
}

void TForm1::Memo1SelectionChange(Event&) {}

void TForm1::Editciatextu2Click(Event&) {
    if (!Memo1->ReadOnly()) {
        UlozMemo();
        Ignorovazmeny1->Hide();
        Memo1->setShowHint(false);
        return;
    }
    if (!BranaUcitela(true)) return;
    ObnovMemo();
    Memo1->setShowHint(true);
    Memo1->setReadOnly(false);
    Editciatextu2->setCaption(NacitajText("MENU SAVE MEMO", " Uloženie textu"));
    Ignorovazmeny1->Show();
    if (!Memo1->Visible()) Memo1->Show();
    Memo1->SetFocus();
}

void TForm1::Ignorovazmeny1Click(Event&) {
    Memo1->setReadOnly(true);
    Memo1->setShowHint(false);
    Ignorovazmeny1->Hide();
    Editciatextu2->setCaption(NacitajText("MENU EDIT MEMO", "Editácia textu"));
    ObnovMemo();
}

void TForm1::Editcialekci1Click(Event& e) {
    Stav& s = stav();
    if (!BranaUcitela(true)) return;
    if (!Memo1->ReadOnly()) {
        const QString t = NacitajText("EDITABLE MEMO", "Najskôr musíte ukončiť editáciu textu, uložte text");
        ui::messageBox(ui::BoxKind::Plain, t); // shown even when silenced
        return;
    }
    {
        UpravaLekcie = true;
        auto koniec = qScopeGuard([this] { UpravaLekcie = false; });
        EditujLekciu(s.AdresarUrovne[s.Uroven], s.SuborUrovne[s.Uroven]);
    }
    ObnovMemo();
    // The page's web links anew, read as the page building reads them.
    ComboBox1->ClearItems();
    const ObsahStrany obsah = CitajObsah(suboryStrany().subor);
    for (const CastStrany& c : CastiStrany(obsah.riadky))
        if (c.druh == CastStrany::Druh::Odkaz) ComboBox1->AddItem(AdresaOdkazu(obsah.riadky[c.riadok]));
    if (ComboBox1->Items().isEmpty()) ComboBox1->AddItem(NacitajText("WWW DEFAULT", instalacia::kWwwPredvolena));
    ComboBox1->setItemIndex(0);
    if (s.PokracovatEditaciou) {
        s.PokracovatEditaciou = false;
        Editciatextu2Click(e);
    } else {
        // The content file and its companion written anew from the reloaded pane, also
        // when the editor was closed without saving.
        UlozMemo();
    }
}
