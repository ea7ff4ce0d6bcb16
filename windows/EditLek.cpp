#include "windows/EditLek.h"

#include "platform/files/Files.h"
#include "platform/text/TextFile.h"
#include "platform/ui/MessageBox.h"
#include "shell/Obsah.h"
#include "shell/Stav.h"
#include "shell/Texty.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

using namespace tarnok;
using ui::Event;

namespace {

const QString kTrieda = QStringLiteral("TOknoEditLek");
const QString kPomoc = QStringLiteral("lection.hlp");

// The edit box's lines split by the editor's block rule: a line beginning with "<" opens a
// block that ends at the first line (itself included) whose last character is ">", or at
// the last line. Everything outside a block is a structure line.
struct Rozdelenie {
    QStringList struktura;
    QList<QStringList> bloky; // the text of each block, in order
};

// Text of the block riadky[od..po]: "<" off the first line, ">" off the closing line; a
// block without a closing line keeps its last line whole.
QStringList textBloku(const QStringList& riadky, int od, int po) {
    QStringList text;
    const bool uzavrety = riadky[po].endsWith(u'>');
    for (int i = od; i <= po; ++i) {
        QString r = riadky[i];
        if (i == od) r.remove(0, 1);
        if (i == po && uzavrety) r.chop(1);
        text.append(r);
    }
    return text;
}

Rozdelenie rozdel(const QStringList& riadky) {
    Rozdelenie v;
    int i = 0;
    while (i < riadky.size()) {
        if (!riadky[i].startsWith(u'<')) {
            v.struktura.append(riadky[i++]);
            continue;
        }
        const int koniec = KoniecTextuBloku(riadky, i);
        v.bloky.append(textBloku(riadky, i, koniec));
        i = koniec + 1;
    }
    return v;
}

} // namespace

const ui::HandlerRegistry& TOknoEditLek::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoEditLek::FormCreate>("FormCreate");
        h.on<&TOknoEditLek::FormActivate>("FormActivate");
        h.on<&TOknoEditLek::Button1Click>("Button1Click");
        h.on<&TOknoEditLek::Button2Click>("Button2Click");
        h.on<&TOknoEditLek::Button3Click>("Button3Click");
        h.on<&TOknoEditLek::FormClose>("FormClose");
        return h;
    }();
    return r;
}

TOknoEditLek::TOknoEditLek() : Form(kTrieda, handlery()) {}

TOknoEditLek::~TOknoEditLek() = default;

std::unique_ptr<TOknoEditLek> TOknoEditLek::vytvor() {
    auto f = std::make_unique<TOknoEditLek>();
    f->loadResource(QStringLiteral(":/layouts/TOknoEditLek.json"));
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoEditLek::bindFields() {
    Label1 = need<ui::Label>("Label1");
    Memo1 = need<ui::Memo>("Memo1");
    Label2 = need<ui::Label>("Label2");
    Label3 = need<ui::Label>("Label3");
    Button3 = need<ui::Button>("Button3");
    Memo3 = need<ui::RichEdit>("Memo3");
    Memo2 = need<ui::Memo>("Memo2");
    Button1 = need<ui::Button>("Button1");
    Button2 = need<ui::Button>("Button2");
    RichEdit1 = need<ui::RichEdit>("RichEdit1");
}

QString TOknoEditLek::cestaSuboru() const { return stav().AdresarProgramu + Adresar + files::kSep + Subor; }
QString TOknoEditLek::cestaRtf() const { return stav().AdresarProgramu + Adresar + files::kSep + RtfLekcie(Subor); }
QString TOknoEditLek::cestaZalohy() const {
    return stav().AdresarProgramu + Adresar + files::kSep + ZalohaLekcie(Subor);
}

void TOknoEditLek::velkostPodlaPrvkov() { sizeToControls(8); }

void TOknoEditLek::FormCreate(Event&) {
    velkostPodlaPrvkov();
    setCaption(NacitajText(QStringLiteral("WINDOW EDITLECT"), QStringLiteral("Editácia lekcie")));
    Button1->setCaption(NacitajText(QStringLiteral("WINDOW EDITLECT SAVE"), QStringLiteral("Ulož")));
    Button2->setCaption(NacitajText(QStringLiteral("WINDOW EDITLECT CANCEL"), QStringLiteral("Zruš zmeny")));
    Button3->setCaption(NacitajText(QStringLiteral("CORRECTION TEXT2"), QStringLiteral("Editácia textu")));
    SuborExistoval = true;
    stav().PokracovatEditaciou = false;
}

void TOknoEditLek::FormActivate(Event&) {
    // Until the new lines are written the page lives only in its backup: loading now would
    // create an empty content file beside it (which the day's opener would then not
    // restore) and throw away the lines still to be written.
    if (zalohaJedinaKopia_ || ulozenieNedokoncene_) return;
    if (nacitanieZlyhalo_) {
        nacitanieZlyhalo_ = false;
        return;
    }
    nacitanieZlyhalo_ = true;
    nacitaj();
    nacitanieZlyhalo_ = false;
}

void TOknoEditLek::nacitaj() {
    const QString subor = cestaSuboru();
    const QString rtf = cestaRtf();
    nacitane_ = false;
    if (!files::fileExists(subor)) {
        SuborExistoval = false;
        text::writeLines(subor, {});
    }
    Memo1->setLines(text::readLines(subor));
    if (files::fileExists(rtf)) {
        Memo1->setLines(rozdel(Memo1->Lines()).struktura);
        Memo3->LoadFromFile(rtf);
        Memo3->setScrollBars(Memo3->Lines().size() > 5 ? QStringLiteral("Vertical") : QStringLiteral("None"));
        Memo3->Show();
    } else {
        Memo3->Hide();
    }
    const QString pomoc = stav().AdresarProgramu + kPomoc;
    Memo2->setLines(files::fileExists(pomoc) ? text::readLines(pomoc) : QStringList());
    Memo1->setScrollBars(Memo1->TextLength() > 160 ? QStringLiteral("Vertical") : QStringLiteral("None"));
    Label1->setCaption(subor);
    Label2->setCaption(rtf);
    Label3->setCaption(NacitajText(QStringLiteral("CORRECTION TEXT1"), QStringLiteral("Texty opravujte cez")));
    nacitane_ = true;
}

void TOknoEditLek::Button1Click(Event&) {
    // After a failed load the edit box does not hold the page: try the load again instead
    // of writing a wrong page over the right one.
    if (!nacitane_ && !ulozenieNedokoncene_) {
        nacitaj();
        return;
    }
    // A write that failed after the rename left the page only in the backup: keep it.
    if (!zalohaJedinaKopia_) {
        const QString zaloha = cestaZalohy();
        if (files::fileExists(zaloha)) files::deleteFile(zaloha);
        if (SuborExistoval) {
            if (!files::renameFile(cestaSuboru(), zaloha)) {
                ui::messageBox(ui::BoxKind::Plain, QStringLiteral("So suborom niekto prave pracuje"));
                return;
            }
            zalohaJedinaKopia_ = true;
            // A read-only page (copied from a CD) keeps its mode in the backup, which the
            // next save could then neither delete nor replace.
            files::makeWritable(zaloha);
        }
    }
    UlozTxtRtf();
}

void TOknoEditLek::UlozTxtRtf() {
    ulozenieNedokoncene_ = true;
    const QString rtf = cestaRtf();
    QStringList nove = Memo1->Lines();
    if (files::fileExists(rtf)) {
        RichEdit1->LoadFromFile(rtf);
        const Rozdelenie r = rozdel(nove);
        QTextDocument& doc = *RichEdit1->document();
        QTextCursor kurzor(&doc);
        kurzor.movePosition(QTextCursor::End);
        bool prvy = doc.isEmpty();
        for (const QStringList& blok : r.bloky) {
            for (const QString& riadok : blok) {
                if (!prvy) kurzor.insertBlock();
                prvy = false;
                kurzor.insertText(riadok);
            }
        }
        RichEdit1->SaveToFile(rtf);
        // The typed blocks are part of the formatted text now; a second try after a failed
        // write below must not add them again.
        Memo1->setLines(r.struktura);

        nove = r.struktura;
        QStringList text = RichEdit1->PlainLines();
        if (!text.isEmpty()) {
            // The copy must read back as one block: a line that would end it early (last
            // character ">", or first character ">" after the opening line) gets a blank,
            // and so does a later line beginning with "<", which reading would take off.
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (i > 0 && (text[i].startsWith(u'>') || text[i].startsWith(u'<'))) text[i].prepend(u' ');
                if (i + 1 < text.size() && text[i].endsWith(u'>')) text[i].append(u' ');
            }
            text.first().prepend(u'<');
            text.last().append(u'>');
            nove.append(text);
        }
    }
    // The new page is written whole or not at all: after the rename it is the only copy.
    text::writeLinesWhole(cestaSuboru(), nove);
    zalohaJedinaKopia_ = false;
    ulozenieNedokoncene_ = false;
    Close();
}

void TOknoEditLek::FormClose(Event&) {
    if (!zalohaJedinaKopia_) return;
    if (!files::fileExists(cestaSuboru()) && files::renameFile(cestaZalohy(), cestaSuboru())) zalohaJedinaKopia_ = false;
}

void TOknoEditLek::Button2Click(Event&) { Close(); }

void TOknoEditLek::Button3Click(Event& e) {
    stav().PokracovatEditaciou = true;
    Button1Click(e);
}

bool EditujLekciu(const QString& adresar, const QString& subor) {
    std::unique_ptr<TOknoEditLek> okno = TOknoEditLek::vytvor();
    okno->Subor = subor;
    okno->Adresar = adresar;
    okno->ShowModal();
    okno.reset();
    return stav().PokracovatEditaciou;
}
