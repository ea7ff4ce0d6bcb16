/*
 * Asks for a password and reports the outcome in two ways: through flags in the shared state and
 * through the modal result. The entry is checked against the day in CisloDna at the moment of the
 * click, so the day must be set before the window is shown.
 */
#include "windows/HesloZ.h"
#include "shell/Hesla.h"
#include "shell/Stav.h"
#include "windows/heslo.h"

using namespace tarnok;

namespace {
const QString kTrieda = QStringLiteral("TOknoHesloZ");
} // namespace

const ui::HandlerRegistry& TOknoHesloZ::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoHesloZ::FormCreate>("FormCreate");
        h.on<&TOknoHesloZ::Button1Click>("Button1Click");
        h.on<&TOknoHesloZ::Button2Click>("Button2Click");
        return h;
    }();
    return r;
}

TOknoHesloZ::TOknoHesloZ() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoHesloZ> TOknoHesloZ::vytvor() {
    auto f = std::make_unique<TOknoHesloZ>();
    heslo::Priprav(*f, QStringLiteral(":/layouts/TOknoHesloZ.json"));
    return f;
}

void TOknoHesloZ::bindFields() {
    Label1 = need<ui::Label>("Label1");
    MaskEdit1 = need<ui::Edit>("MaskEdit1");
    Button1 = need<ui::Button>("Button1");
    Button2 = need<ui::Button>("Button2");
}

void TOknoHesloZ::FormCreate(ui::Event&) { heslo::NastavTitulky(*this, *Button1, *Button2); }

void TOknoHesloZ::Button1Click(ui::Event&) {
    Stav& s = stav();
    // A refused entry returns before the flags and the modal result are touched, so the user can
    // try again.
    if (!OverHesloZiaka(MaskEdit1->Text(), s.CisloDna)) {
        heslo::Odmietni(*MaskEdit1);
        return;
    }
    s.PristupPovoleny = true;
    s.ZiakPovoleny = true;
    setModalResult(ui::mrOk);
    // The handler also works on a window that is not shown: the result is set and there is nothing
    // to close.
    if (Visible()) Close();
}

void TOknoHesloZ::Button2Click(ui::Event&) {
    // Cancelling withdraws PristupPovoleny only; ZiakPovoleny keeps the value it had.
    stav().PristupPovoleny = false;
    setModalResult(ui::mrCancel);
    if (Visible()) Close();
}
