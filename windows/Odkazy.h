#pragma once
// The own web links window: the page's personal list of addresses in the working folder.
// Every add and erase is written to the file at once.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <memory>

class TOknoOdkazy : public tarnok::ui::Form {
public:
    TOknoOdkazy();
    // Loads the layout and runs its creation handler (MP).
    static std::unique_ptr<TOknoOdkazy> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::Edit* Edit1 = nullptr;
    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::ListBox* ListBox1 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;
    tarnok::ui::Button* Button5 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;
    tarnok::ui::Button* Button3 = nullptr;
    tarnok::ui::Button* Button4 = nullptr;
    tarnok::ui::Label* Label3 = nullptr;

    // The own-links file named at the last activation, also when it could not be read;
    // empty when the level file could not be read.
    QString SuborOdkazov;

    void MP(tarnok::ui::Event& e);
    void FormActivate(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);
    void Button3Click(tarnok::ui::Event& e);
    void Button4Click(tarnok::ui::Event& e);
    void Button5Click(tarnok::ui::Event& e);

protected:
    void bindFields() override;

private:
    // Writes every non-empty address of `zoznam` to the file, whole or not at all.
    void zapis(const QStringList& zoznam);
    // Appends `adresa` to the list and writes the file.
    void pridaj(const QString& adresa);
    // The caret after the seventh character of Edit1, nothing selected.
    void kurzor();
    void tlacidla();
    bool nacitanieZlyhalo_ = false;
};

// Full path of the own-links file of level `l`.
QString CestaOdkazov(int l);

// Opens the own links window over the current page and waits until it closes.
void OtvorOdkazy();
