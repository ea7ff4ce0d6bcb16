#pragma once
// The help window: the help text "Help.rtf" of the program folder and a button for the
// illustrated help document "help.doc".
#include "platform/ui/Form.h"

#include <memory>

class TOknoHelp : public tarnok::ui::Form {
public:
    TOknoHelp();
    static std::unique_ptr<TOknoHelp> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::RichEdit* Memo1 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;
    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;

    void FormCreate(tarnok::ui::Event& e);
    // Loads the help text anew (throws FileError when it is missing).
    void FormActivate(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);

protected:
    void bindFields() override;

private:
    // The help text failed to load and its box is up: no second try in this opening.
    bool nacitanieZlyhalo_ = false;
};
