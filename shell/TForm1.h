#pragma once
// The page window: the main window with the home page and every level window below it.
// Its handlers are spread over several files by theme.
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

using tarnok::ui::Button;
using tarnok::ui::ComboBox;
using tarnok::ui::DirectoryListBox;
using tarnok::ui::Event;
using tarnok::ui::FontDialog;
using tarnok::ui::Image;
using tarnok::ui::Label;
using tarnok::ui::MainMenu;
using tarnok::ui::Memo;
using tarnok::ui::MenuItem;
using tarnok::ui::RichEdit;

class TForm1 : public tarnok::ui::Form {
public:
    TForm1();
    ~TForm1() override;

    // The main window: the stored layout, then the start-up configuration (OnCreate).
    static std::unique_ptr<TForm1> vytvorHlavne();
    // A level window: the window snapshot of the working folder. Throws FileError.
    static std::unique_ptr<TForm1> zoSnimky(const QString& subor);

    static const tarnok::ui::HandlerRegistry& handlery();

    // Controls of the stored layout.
    Image* Image1 = nullptr;
    Label* Label6 = nullptr;
    Label* Label1 = nullptr;
    Button* Ako = nullptr;
    RichEdit* Memo1 = nullptr;
    RichEdit* Memo2 = nullptr;
    RichEdit* Memo3 = nullptr;
    Memo* Memo4 = nullptr;
    Button* Zadanie = nullptr;
    Label* Label13 = nullptr;
    Label* Label14 = nullptr;
    Label* Label15 = nullptr;
    Image* Image2 = nullptr;
    Image* Image3 = nullptr;
    Image* Image4 = nullptr;
    Label* Label2 = nullptr;
    ComboBox* ComboBox1 = nullptr;
    Label* Label4 = nullptr;
    ComboBox* ComboBox2 = nullptr;
    Button* Button1 = nullptr;
    Button* SpeedButton1 = nullptr;
    Button* SpeedButton2 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    FontDialog* FontDialog1 = nullptr;
    MainMenu* MainMenu1 = nullptr;
    MenuItem *Vlastn1 = nullptr, *Poznmky1 = nullptr, *Odkazy1 = nullptr, *Koprovanie1 = nullptr;
    MenuItem *Oaplikci1 = nullptr, *Oprograme1 = nullptr, *Ohlasyautorom1 = nullptr, *Reklama1 = nullptr;
    MenuItem *Pomocnk1 = nullptr, *Editciatextu1 = nullptr, *Editciatextu2 = nullptr, *Ignorovazmeny1 = nullptr;
    MenuItem *Editcialekci1 = nullptr, *Help1 = nullptr, *Hadaj1 = nullptr, *Koniec1 = nullptr;

    // Picture buttons made for the page, and its solution icons (exercise pages), from 1.
    int PocetTlacidiel = 0;
    std::vector<Image*> IkonyRiesenia;
    QString ObrazokStrany;

    // The first page of a search instance could not be prepared.
    bool PripravaZlyhala = false;
    // The level this window shows (1 for the main window).
    int UrovenOkna = 1;
    // A start-up step failed: no page may be built on the half-configured state.
    bool SpustenieZlyhalo = false;

    // Start-up and exit.
    void FormCreate(Event& e);
    void SpeedButton2Click(Event& e);
    void Koniec1Click(Event& e);

    // Page building.
    void FormActivate(Event& e);
    void Lista(int y, TForm1* v);

    // Level windows and navigation.
    void PoStlaceni(Event& e);
    void ZobrazOkno();
    void FormClose(Event& e);
    void SpeedButton1Click(Event& e);
    void PripravOkno(bool& zlyhala, const QString& subor);

    // Launching lesson items.
    void SpustiProgram(Event& e);

    // Information windows and the guide (TForm1Info.cpp).
    void AkoClick(Event& e);
    void Help1Click(Event& e);
    void Oprograme1Click(Event& e);
    void Ohlasyautorom1Click(Event& e);
    void Reklama1Click(Event& e);

    // Page text pane (TForm1Text.cpp).
    void Memo1Exit(Event& e);
    void Memo1MouseDown(Event& e);
    void Memo1SelectionChange(Event& e);
    void Editciatextu2Click(Event& e);
    void Ignorovazmeny1Click(Event& e);
    void Editcialekci1Click(Event& e);
    // The offer to save an edited page text; false when saving failed.
    bool PonukniUlozenie();
    // Writes the pane's text into the content file and its formatted companion (both or
    // neither) and ends editing. Throws FileError; the pane is then left as it was.
    void UlozMemo();
    // Fills the pane anew from the page's companion, else from its content file's blocks.
    void ObnovMemo();
    // The lesson editor opened from this page's menu is up: its return, not the
    // activation after it, starts the editing the editor asks for.
    bool UpravaLekcie = false;

    // Lesson tree (TForm1Strom.cpp).
    void Hadaj1Click(Event& e);

    // Exercises (TForm1Ulohy.cpp).
    void ZadanieClick(Event& e);

    // Notes, own links and copying (TForm1Poznamky.cpp).
    void Button1Click(Event& e);
    void Poznmky1Click(Event& e);
    void Odkazy1Click(Event& e);
    void Koprovanie1Click(Event& e);
    // The page's own links into ComboBox2 (the page building and the own links window).
    void NacitajVlastneOdkazy();

    // Web link lists (TForm1Menu.cpp).
    void ComboBox1Click(Event& e);
    void ComboBox2Click(Event& e);
    void ComboBox2Change(Event& e);

protected:
    void bindFields() override;

private:
    void domovskaStrana();
    void lekcia();
    void obrazkoveTlacidlo(int n, int i);
    void zaverecneKroky(Event& e);
    void rozlozenieCviceni();
    // End button and window caption, normal or search mode.
    void tlacidloKoncaATitulok();
    void otvorPodstranku(const QString& ciel);
    void zvolPracovnyAdresar();
    void nastavTitulky();
    void nastavPrehravac();
    void adresaPocitaca();
};

// The exit routine: shows the lower windows again, deletes the snapshot, ends the run.
void UkonciProgram();

// Level file of the working folder ("Okna", in search mode "Okna2").
void ZapisOkna();
int CitajOkna(); // throws FileError / ConvertError
QString SuborSnimky();
QString SuborUrovni();
