/*
 * Creates page windows and ties the names in a stored layout to code. Both factories make an empty
 * form and then load it, one from the compiled-in layout, the other from a snapshot file.
 * handlery() pairs handler names with methods, and bindFields() fills the control pointers by
 * component name; until it has run, they are null.
 */
#include "shell/TForm1.h"
#include "platform/text/Errors.h"

using namespace tarnok;

namespace {
// Set when this file's statics are initialised, so no static object of another file may create a
// TForm1.
const QString kTrieda = QStringLiteral("TForm1");
} // namespace

const ui::HandlerRegistry& TForm1::handlery() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // outlives every window.
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        // The compiler checks the method but not the text beside it; a renamed handler needs both
        // changed.
        h.on<&TForm1::FormCreate>("FormCreate");
        h.on<&TForm1::FormClose>("FormClose");
        h.on<&TForm1::FormActivate>("FormActivate");
        h.on<&TForm1::PoStlaceni>("PoStlaceni");
        h.on<&TForm1::SpeedButton1Click>("SpeedButton1Click");
        h.on<&TForm1::SpustiProgram>("SpustiProgram");
        h.on<&TForm1::SpeedButton2Click>("SpeedButton2Click");
        h.on<&TForm1::Koniec1Click>("Koniec1Click");
        h.on<&TForm1::AkoClick>("AkoClick");
        h.on<&TForm1::Help1Click>("Help1Click");
        h.on<&TForm1::Oprograme1Click>("Oprograme1Click");
        h.on<&TForm1::Ohlasyautorom1Click>("Ohlasyautorom1Click");
        h.on<&TForm1::Reklama1Click>("Reklama1Click");
        h.on<&TForm1::Memo1Exit>("Memo1Exit");
        h.on<&TForm1::Memo1MouseDown>("Memo1MouseDown");
        h.on<&TForm1::Memo1SelectionChange>("Memo1SelectionChange");
        h.on<&TForm1::Editciatextu2Click>("Editciatextu2Click");
        h.on<&TForm1::Ignorovazmeny1Click>("Ignorovazmeny1Click");
        h.on<&TForm1::Editcialekci1Click>("Editcialekci1Click");
        h.on<&TForm1::Hadaj1Click>("Hadaj1Click");
        h.on<&TForm1::ZadanieClick>("ZadanieClick");
        h.on<&TForm1::Button1Click>("Button1Click");
        h.on<&TForm1::Poznmky1Click>("Poznmky1Click");
        h.on<&TForm1::Odkazy1Click>("Odkazy1Click");
        h.on<&TForm1::Koprovanie1Click>("Koprovanie1Click");
        h.on<&TForm1::ComboBox1Click>("ComboBox1Click");
        h.on<&TForm1::ComboBox2Click>("ComboBox2Click");
        h.on<&TForm1::ComboBox2Change>("ComboBox2Change");
        return h;
    }();
    return r;
}

// The base class is set up before this class's members, so it is given only values that do not
// belong to the object.
TForm1::TForm1() : Form(kTrieda, handlery()) {}

// Deletes none of the controls itself: the pointers are raw and a default destructor leaves them
// alone.
TForm1::~TForm1() = default;

std::unique_ptr<TForm1> TForm1::vytvorHlavne() {
    auto f = std::make_unique<TForm1>();
    f->loadResource(QStringLiteral(":/layouts/TForm1.json"));
    // Fired after loading, so that start-up code has the layout's controls to work on.
    // SpustenieZlyhalo is not looked at here: the window is returned even when it is set, and the
    // caller has to check it.
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

// Unlike vytvorHlavne(), this does not fire OnCreate, so the start-up configuration is not
// repeated for each level. It does not set UrovenOkna either, whose default is 1.
std::unique_ptr<TForm1> TForm1::zoSnimky(const QString& subor) {
    auto f = std::make_unique<TForm1>();
    f->loadFromFile(subor);
    return f;
}

// A control added to the class needs a line here, or its pointer stays null. The name must be the
// component's own, and the type must fit the field.
void TForm1::bindFields() {
    Image1 = need<Image>("Image1");
    Label6 = need<Label>("Label6");
    Label1 = need<Label>("Label1");
    Ako = need<Button>("Ako");
    Memo1 = need<RichEdit>("Memo1");
    Memo2 = need<RichEdit>("Memo2");
    Memo3 = need<RichEdit>("Memo3");
    Memo4 = need<Memo>("Memo4");
    Zadanie = need<Button>("Zadanie");
    Label13 = need<Label>("Label13");
    Label14 = need<Label>("Label14");
    Label15 = need<Label>("Label15");
    Image2 = need<Image>("Image2");
    Image3 = need<Image>("Image3");
    Image4 = need<Image>("Image4");
    Label2 = need<Label>("Label2");
    ComboBox1 = need<ComboBox>("ComboBox1");
    Label4 = need<Label>("Label4");
    ComboBox2 = need<ComboBox>("ComboBox2");
    Button1 = need<Button>("Button1");
    SpeedButton1 = need<Button>("SpeedButton1");
    SpeedButton2 = need<Button>("SpeedButton2");
    DirectoryListBox1 = need<DirectoryListBox>("DirectoryListBox1");
    FontDialog1 = need<FontDialog>("FontDialog1");
    MainMenu1 = need<MainMenu>("MainMenu1");
    // Menu items are looked up by name on the form, not through MainMenu1. Vlastn1, Oaplikci1,
    // Pomocnk1 and Editciatextu1 have no click handler of their own name in handlery().
    Vlastn1 = need<MenuItem>("Vlastn1");
    Poznmky1 = need<MenuItem>("Poznmky1");
    Odkazy1 = need<MenuItem>("Odkazy1");
    Koprovanie1 = need<MenuItem>("Koprovanie1");
    Oaplikci1 = need<MenuItem>("Oaplikci1");
    Oprograme1 = need<MenuItem>("Oprograme1");
    Ohlasyautorom1 = need<MenuItem>("Ohlasyautorom1");
    Reklama1 = need<MenuItem>("Reklama1");
    Pomocnk1 = need<MenuItem>("Pomocnk1");
    Editciatextu1 = need<MenuItem>("Editciatextu1");
    Editciatextu2 = need<MenuItem>("Editciatextu2");
    Ignorovazmeny1 = need<MenuItem>("Ignorovazmeny1");
    Editcialekci1 = need<MenuItem>("Editcialekci1");
    Help1 = need<MenuItem>("Help1");
    Hadaj1 = need<MenuItem>("Hadaj1");
    Koniec1 = need<MenuItem>("Koniec1");
}
