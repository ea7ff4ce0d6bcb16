/*
 * Fills its window from the installation's settings in two steps. vytvor loads the layout, sets
 * the product name, fits and fixes the size and only then fires OnCreate, while the window title
 * and the about text are set again at each activation. The layout has to be loaded first, because
 * the code after it uses the control pointers that bindFields sets.
 */
#include "windows/About.h"
#include "shell/Instalacia.h"
#include "shell/Texty.h"
#include "windows/Informacie.h"

using namespace tarnok;

namespace {
const QString kTrieda = QStringLiteral("TOknoAbout");
} // namespace

QStringList RiadkyOAplikacii(const QString& text) {
    QStringList riadky;
    QString zvysok = text;
    while (!zvysok.isEmpty()) {
        // With "a;;b;" the passes append "a", an empty line and "b"; the rest is then empty, so
        // the loop ends without a fourth line. Empty text gives an empty list.
        const qsizetype p = zvysok.indexOf(u';');
        if (p < 0) {
            riadky.append(zvysok);
            break;
        }
        riadky.append(zvysok.left(p));
        zvysok = zvysok.mid(p + 1);
    }
    return riadky;
}

const ui::HandlerRegistry& TOknoAbout::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoAbout::FormCreate>("FormCreate");
        h.on<&TOknoAbout::FormActivate>("FormActivate");
        h.on<&TOknoAbout::Label1Click>("Label1Click");
        h.on<&TOknoAbout::cClick>("cClick");
        return h;
    }();
    return r;
}

TOknoAbout::TOknoAbout() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoAbout> TOknoAbout::vytvor() {
    auto f = std::make_unique<TOknoAbout>();
    f->loadResource(QStringLiteral(":/layouts/TOknoAbout.json"));
    f->Label2->setCaption(InstalacneUdaje().NazovProduktu);
    f->sizeToControls(10, true);
    informacie::PevnaVelkost(*f);
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoAbout::bindFields() {
    Label2 = need<ui::Label>("Label2");
    Memo1 = need<ui::RichEdit>("Memo1");
    Label1 = need<ui::Label>("Label1");
    c = need<ui::Button>("c");
}

void TOknoAbout::FormCreate(ui::Event&) {
    centreOnScreen();
    Label1->setCaption(KontaktnyMail());
    // Runs after the caption is set, so that a width following the caption is already the new one.
    // With Memo1 at 10 and 300 wide, a label 100 wide lands at 110.
    Label1->setLeft(Memo1->Left() + (Memo1->Width() - Label1->Width()) / 2);
}

void TOknoAbout::FormActivate(ui::Event&) {
    setCaption(NacitajText(QStringLiteral("MENU ABOUT"), QStringLiteral("O aplikácii")));
    Memo1->setLines(RiadkyOAplikacii(InstalacneUdaje().TextOAplikacii));
}

void TOknoAbout::Label1Click(ui::Event&) { informacie::OtvorAdresu(QStringLiteral("mailto:") + Label1->Caption()); }

void TOknoAbout::cClick(ui::Event&) { Close(); }
