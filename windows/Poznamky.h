#pragma once
// The notes window: the personal note of the page it was opened from, a plain text file
// of the working folder. Closing it shows the page's notes button exactly while the note
// exists.
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

class TOknoPoznamka : public tarnok::ui::Form {
public:
    TOknoPoznamka();
    // Loads the layout and runs FormCreate.
    static std::unique_ptr<TOknoPoznamka> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::Memo* Memo1 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;
    tarnok::ui::Button* Button3 = nullptr;
    tarnok::ui::Button* Button4 = nullptr;
    tarnok::ui::Label* Label1 = nullptr;

    // The notes file named at the last activation, also when it could not be read; empty
    // when the level file could not be read.
    QString SuborPoznamky;

    void FormCreate(tarnok::ui::Event& e);
    void FormActivate(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);
    void Button3Click(tarnok::ui::Event& e);
    void Button4Click(tarnok::ui::Event& e);
    void Memo1Change(tarnok::ui::Event& e);
    void FormClose(tarnok::ui::Event& e);

protected:
    void bindFields() override;

private:
    // A failed loading's or save's error box is up: the activation that follows it loads
    // nothing (each box would bring the next; a failed save keeps the typed note in the
    // box instead of the stored one loaded over it).
    bool preskocAktivaciu_ = false;
    // Closing: a box shown by the close step brings no loading.
    bool zatvara_ = false;
};

// Full path of the notes file of level `l`; empty for a level without notes.
QString CestaPoznamky(int l);

// Opens the notes window over the current page and waits until it closes.
void OtvorPoznamky();
