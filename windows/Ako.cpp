/*
 * Shows a guide read from the program folder and opens two further documents from buttons. vytvor
 * loads the layout, which must come before OnCreate because FormCreate already uses Memo1. The
 * guide is read once, during creation, so a later change of the file shows only in a newly created
 * window.
 */
#include "windows/Ako.h"
#include "shell/Stav.h"
#include "windows/Informacie.h"

using namespace tarnok;

namespace {
const QString kTrieda = QStringLiteral("TOknoAko");
} // namespace

const ui::HandlerRegistry& TOknoAko::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoAko::FormCreate>("FormCreate");
        h.on<&TOknoAko::Button2Click>("Button2Click");
        h.on<&TOknoAko::Button1Click>("Button1Click");
        h.on<&TOknoAko::cClick>("cClick");
        return h;
    }();
    return r;
}

TOknoAko::TOknoAko() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoAko> TOknoAko::vytvor() {
    auto f = std::make_unique<TOknoAko>();
    f->loadResource(QStringLiteral(":/layouts/TOknoAko.json"));
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoAko::bindFields() {
    Memo1 = need<ui::RichEdit>("Memo1");
    Bevel1 = need<ui::Panel>("Bevel1");
    Button2 = need<ui::Button>("Button2");
    Label2 = need<ui::Label>("Label2");
    Button1 = need<ui::Button>("Button1");
    Label1 = need<ui::Label>("Label1");
    c = need<ui::Button>("c");
}

void TOknoAko::FormCreate(ui::Event&) {
    const Stav& s = stav();
    // Only a Mierka other than 10 moves the window to 50, 50; at 10 the position from the layout
    // stays.
    if (s.Mierka != 10) {
        setLeft(50);
        setTop(50);
    }
    // The name is joined without a separator, so AdresarProgramu has to end with one.
    Memo1->LoadFromFile(s.AdresarProgramu + QStringLiteral("ako.rtf"));
}

void TOknoAko::Button2Click(ui::Event&) { informacie::OtvorDokument(QStringLiteral("help.doc")); }

void TOknoAko::Button1Click(ui::Event&) { informacie::OtvorDokument(QStringLiteral("PlanPrace.doc")); }

void TOknoAko::cClick(ui::Event&) { Close(); }
