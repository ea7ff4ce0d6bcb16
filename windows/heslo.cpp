#include "windows/heslo.h"
#include "platform/ui/MessageBox.h"
#include "shell/Hesla.h"
#include "shell/Stav.h"
#include "shell/Texty.h"

#include <QWidget>

using namespace tarnok;

namespace {
const QString kTrieda = QStringLiteral("TOknoHeslo");
} // namespace

namespace heslo {

void NastavTitulky(ui::Form& okno, ui::Button& ok, ui::Button& zrus) {
    okno.setCaption(NacitajText(QStringLiteral("INPUT PASSWORD"), QStringLiteral("Zadaj heslo")));
    ok.setCaption(NacitajText(QStringLiteral("WIND PASSWORD OK"), QStringLiteral("OK")));
    zrus.setCaption(NacitajText(QStringLiteral("WIND PASSWORD CANCEL"), QStringLiteral("Zruš")));
}

void Odmietni(ui::Edit& vstup) {
    stav().PristupPovoleny = false;
    // Shown whatever the caption file's flag says: a silent refusal would look like a hang.
    ui::messageBox(ui::BoxKind::Warning,
                   NacitajText(QStringLiteral("INCORRECT PASSWORD"), QStringLiteral("Nesprávne heslo")));
    vstup.setText(QString());
    vstup.SetFocus();
}

void Priprav(ui::Form& okno, const QString& layout) {
    okno.loadResource(layout);
    // A fixed border: the window keeps the size of its layout.
    okno.window()->setFixedSize(okno.window()->size());
    okno.fire(QStringLiteral("OnCreate"));
    // The entry is first in the tab order, so it has the focus when the window opens.
    okno.need<ui::Edit>(QStringLiteral("MaskEdit1"))->SetFocus();
}

} // namespace heslo

const ui::HandlerRegistry& TOknoHeslo::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoHeslo::FormCreate>("FormCreate");
        h.on<&TOknoHeslo::Button1Click>("Button1Click");
        h.on<&TOknoHeslo::Button2Click>("Button2Click");
        return h;
    }();
    return r;
}

TOknoHeslo::TOknoHeslo() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoHeslo> TOknoHeslo::vytvor() {
    auto f = std::make_unique<TOknoHeslo>();
    heslo::Priprav(*f, QStringLiteral(":/layouts/TOknoHeslo.json"));
    return f;
}

void TOknoHeslo::bindFields() {
    MaskEdit1 = need<ui::Edit>("MaskEdit1");
    Button1 = need<ui::Button>("Button1");
    Button2 = need<ui::Button>("Button2");
}

void TOknoHeslo::FormCreate(ui::Event&) { heslo::NastavTitulky(*this, *Button1, *Button2); }

void TOknoHeslo::Button1Click(ui::Event&) {
    Stav& s = stav();
    // Until an entry is accepted access stays refused, also when the settings file fails.
    s.PristupPovoleny = false;
    if (!OverHesloUcitela(MaskEdit1->Text())) {
        heslo::Odmietni(*MaskEdit1);
        return;
    }
    s.PristupPovoleny = true;
    s.UcitelPrihlaseny = true;
    setModalResult(ui::mrOk);
    if (Visible()) Close();
}

void TOknoHeslo::Button2Click(ui::Event&) {
    stav().PristupPovoleny = false;
    setModalResult(ui::mrCancel);
    if (Visible()) Close();
}
