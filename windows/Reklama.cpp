/*
 * Builds the credits window from its layout and then fills it with the installation's data. The
 * factory loads the layout, replaces the texts, moves the links clear of the captions and only
 * then settles the window size. A click on a link reads the address back from that label's
 * caption, so the captions are the only copy the handlers use.
 */
#include "windows/Reklama.h"
#include "shell/Instalacia.h"
#include "windows/Informacie.h"

#include <algorithm>

using namespace tarnok;

namespace {
const QString kTrieda = QStringLiteral("TOknoReklama");
} // namespace

// Built once, on the first call; later windows get the same table by reference.
const ui::HandlerRegistry& TOknoReklama::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoReklama::Label2Click>("Label2Click");
        h.on<&TOknoReklama::Label4Click>("Label4Click");
        h.on<&TOknoReklama::Label6Click>("Label6Click");
        h.on<&TOknoReklama::Label8Click>("Label8Click");
        h.on<&TOknoReklama::Button1Click>("Button1Click");
        return h;
    }();
    return r;
}

TOknoReklama::TOknoReklama() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoReklama> TOknoReklama::vytvor() {
    auto f = std::make_unique<TOknoReklama>();
    f->loadResource(QStringLiteral(":/layouts/TOknoReklama.json"));
    // The installation's values in place of the layout's; the window has no creation steps.
    const Instalacia& i = InstalacneUdaje();
    f->Memo1->setLines(i.OchranneZnamky);
    // Paired by index: entry n fills role[n] and odkazy[n], so both arrays keep the same order and
    // n must stay below four.
    ui::Label* role[] = {f->Label1, f->Label3, f->Label5, f->Label7};
    ui::Label* odkazy[] = {f->Label2, f->Label4, f->Label6, f->Label8};
    int pravy = 0;
    for (size_t n = 0; n < i.Zasluhy.size(); ++n) {
        role[n]->setCaption(i.Zasluhy[n].Rola);
        odkazy[n]->setCaption(i.Zasluhy[n].Adresa);
        // Measured after the new caption is set. With right edges 120 and 200, pravy ends at 200:
        // a link at 180 moves to 216, one at 240 stays.
        pravy = std::max(pravy, role[n]->Left() + role[n]->Width());
    }
    // Each link stands on the right, clear of the longest role caption.
    for (ui::Label* l : odkazy) l->setLeft(std::max(l->Left(), pravy + 16));
    // Runs after the links have moved, so it works from their final positions.
    f->sizeToControls(10, true);
    informacie::PevnaVelkost(*f);
    return f;
}

// These pointers must be set by the time loadResource returns, as vytvor uses them straight after
// it.
void TOknoReklama::bindFields() {
    Memo1 = need<ui::RichEdit>("Memo1");
    Label1 = need<ui::Label>("Label1");
    Label2 = need<ui::Label>("Label2");
    Label3 = need<ui::Label>("Label3");
    Label4 = need<ui::Label>("Label4");
    Label5 = need<ui::Label>("Label5");
    Label6 = need<ui::Label>("Label6");
    Label7 = need<ui::Label>("Label7");
    Label8 = need<ui::Label>("Label8");
    Button1 = need<ui::Button>("Button1");
}

void TOknoReklama::Label2Click(ui::Event&) { informacie::OtvorAdresu(informacie::WebovaAdresa(Label2->Caption())); }
void TOknoReklama::Label4Click(ui::Event&) { informacie::OtvorAdresu(informacie::WebovaAdresa(Label4->Caption())); }
void TOknoReklama::Label6Click(ui::Event&) { informacie::OtvorAdresu(informacie::WebovaAdresa(Label6->Caption())); }
void TOknoReklama::Label8Click(ui::Event&) { informacie::OtvorAdresu(informacie::WebovaAdresa(Label8->Caption())); }

void TOknoReklama::Button1Click(ui::Event&) { Close(); }
