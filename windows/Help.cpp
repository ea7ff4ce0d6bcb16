/*
 * Shows a help text that is read from the program folder at each activation, not at creation.
 * vytvor loads the layout, fixes the window's size and fires OnCreate, which only centres the
 * form. A flag kept in the object links one activation to the next and stops the reading after a
 * failure.
 */
#include "windows/Help.h"
#include "shell/Stav.h"
#include "shell/Texty.h"
#include "windows/Informacie.h"

using namespace tarnok;

namespace {
const QString kTrieda = QStringLiteral("TOknoHelp");
} // namespace

const ui::HandlerRegistry& TOknoHelp::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoHelp::FormCreate>("FormCreate");
        h.on<&TOknoHelp::FormActivate>("FormActivate");
        h.on<&TOknoHelp::Button2Click>("Button2Click");
        h.on<&TOknoHelp::Button1Click>("Button1Click");
        return h;
    }();
    return r;
}

TOknoHelp::TOknoHelp() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoHelp> TOknoHelp::vytvor() {
    auto f = std::make_unique<TOknoHelp>();
    f->loadResource(QStringLiteral(":/layouts/TOknoHelp.json"));
    f->sizeToControls(20, true);
    informacie::PevnaVelkost(*f);
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoHelp::bindFields() {
    Memo1 = need<ui::RichEdit>("Memo1");
    Button2 = need<ui::Button>("Button2");
    Label2 = need<ui::Label>("Label2");
    Button1 = need<ui::Button>("Button1");
}

void TOknoHelp::FormCreate(ui::Event&) { centreOnScreen(); }

void TOknoHelp::FormActivate(ui::Event&) {
    setCaption(NacitajText(QStringLiteral("MENU HELP"), QStringLiteral("O aplikácii")));
    // The title is already set at this point; after a failed load each later activation of this
    // object ends here, and a new window is needed to try again.
    if (nacitanieZlyhalo_) return;
    Memo1->Clear();
    Memo1->set(QStringLiteral("PlainText"), false);
    // Set before the load, because an exception from it skips the reset below. Closing the error
    // box can activate the window again, and without the flag that would load and fail once more.
    nacitanieZlyhalo_ = true;
    Memo1->LoadFromFile(stav().AdresarProgramu + QStringLiteral("Help.rtf"));
    nacitanieZlyhalo_ = false;
}

void TOknoHelp::Button2Click(ui::Event&) { informacie::OtvorDokument(QStringLiteral("help.doc")); }

void TOknoHelp::Button1Click(ui::Event&) { Close(); }
