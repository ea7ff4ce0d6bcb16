/*
 * Shows the authors' contact data from the installation's settings and opens a mail to them when
 * the address is clicked. vytvor replaces the layout's captions before it sizes the form and fires
 * OnCreate, so the fitting works on the final texts; the handlers then only set the title, open
 * the mail and close.
 */
#include "windows/AboutPrg.h"
#include "shell/Instalacia.h"
#include "shell/Texty.h"
#include "windows/Informacie.h"

using namespace tarnok;

namespace {
const QString kTrieda = QStringLiteral("TOknoOPrg");
} // namespace

const ui::HandlerRegistry& TOknoOPrg::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoOPrg::FormCreate>("FormCreate");
        h.on<&TOknoOPrg::Label1Click>("Label1Click");
        h.on<&TOknoOPrg::Button1Click>("Button1Click");
        return h;
    }();
    return r;
}

TOknoOPrg::TOknoOPrg() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoOPrg> TOknoOPrg::vytvor() {
    auto f = std::make_unique<TOknoOPrg>();
    f->loadResource(QStringLiteral(":/layouts/TOknoOPrg.json"));
    // The installation's values in place of the layout's.
    const Instalacia& i = InstalacneUdaje();
    f->Label2->setCaption(i.NazovProduktu);
    f->Label3->setCaption(i.Autori);
    f->Label1->setCaption(i.MailAutorov);
    // A copy, because the closing lines added next belong to this window and must not reach the
    // installation's own list.
    QStringList adresa = i.AdresaAutorov;
    // An address of three lines becomes seven in Memo3: two empty ones, the thanks and a last
    // empty one follow it.
    adresa << QString() << QString() << QStringLiteral("Ď A K U J E M E ...") << QString();
    f->Memo3->setLines(adresa);
    f->sizeToControls(10, true);
    informacie::PevnaVelkost(*f);
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoOPrg::bindFields() {
    Label2 = need<ui::Label>("Label2");
    Label3 = need<ui::Label>("Label3");
    Label4 = need<ui::Label>("Label4");
    Label5 = need<ui::Label>("Label5");
    Label1 = need<ui::Label>("Label1");
    Memo2 = need<ui::RichEdit>("Memo2");
    Memo3 = need<ui::RichEdit>("Memo3");
    Button1 = need<ui::Button>("Button1");
}

void TOknoOPrg::FormCreate(ui::Event&) {
    setCaption(NacitajText(QStringLiteral("MENU ABOUT WRITE US"), QStringLiteral("Ohlasy autorom")));
}

// The target is read back from the caption, so Label1 must hold the bare mail address and no other
// words.
void TOknoOPrg::Label1Click(ui::Event&) { informacie::OtvorAdresu(QStringLiteral("mailto:") + Label1->Caption()); }

void TOknoOPrg::Button1Click(ui::Event&) { Close(); }
