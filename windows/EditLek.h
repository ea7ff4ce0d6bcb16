#pragma once
// The lesson editor: a whole content file of a day or a sub-page edited as plain lines.
// Without a formatted companion the text blocks are edited in place; with one, only the
// structure lines are shown, a block typed among them goes to the end of the formatted
// text, and the content file keeps one plain copy of that text as its last block.
// Saving keeps the previous content file as its backup.
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

class TOknoEditLek : public tarnok::ui::Form {
public:
    TOknoEditLek();
    ~TOknoEditLek() override;

    // Loads the layout and runs FormCreate.
    static std::unique_ptr<TOknoEditLek> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    // Set by the opener before the window is shown: the content file's name and its
    // lesson folder relative to the program folder, without a separator at either end.
    QString Subor;
    QString Adresar;
    // The content file existed when the window was activated.
    bool SuborExistoval = true;

    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::Memo* Memo1 = nullptr;
    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::Label* Label3 = nullptr;
    tarnok::ui::Button* Button3 = nullptr;
    tarnok::ui::RichEdit* Memo3 = nullptr;
    tarnok::ui::Memo* Memo2 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;
    tarnok::ui::RichEdit* RichEdit1 = nullptr;

    void FormCreate(tarnok::ui::Event& e);
    void FormActivate(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);
    void Button3Click(tarnok::ui::Event& e);
    // Closing while the page lives only in its backup gives it back its name.
    void FormClose(tarnok::ui::Event& e);
    // Writes the companion and the content file, then closes the window. Throws FileError.
    void UlozTxtRtf();

    // Paths, from AdresarProgramu, Adresar and Subor.
    QString cestaSuboru() const;
    QString cestaRtf() const;
    QString cestaZalohy() const;

protected:
    void bindFields() override;

private:
    void nacitaj();
    void velkostPodlaPrvkov();

    // The loading failed and its error box is up: the activation that follows the box
    // must not load again, or every box would bring the next one.
    bool nacitanieZlyhalo_ = false;
    // The content file has been renamed to the backup and its new lines are not written
    // yet: the backup is the only copy of the page.
    bool zalohaJedinaKopia_ = false;
    // The writing of a save began and has not succeeded: what the edit box holds is not
    // written anywhere yet, so an activation must not load over it.
    bool ulozenieNedokoncene_ = false;
    // The last loading succeeded: only then may the edit box replace the page.
    bool nacitane_ = false;
};

// Opens the editor on a content file of `adresar` (relative to the program folder) and
// waits until it closes. True when the user asked to go on with the text editing
// (stav().PokracovatEditaciou).
bool EditujLekciu(const QString& adresar, const QString& subor);
