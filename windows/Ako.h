#pragma once
// The guide window "Ako pracovať s týmto CD": the guide "ako.rtf" and buttons for the
// illustrated help "help.doc" and the year's curriculum "PlanPrace.doc".
#include "platform/ui/Form.h"

#include <memory>

class TOknoAko : public tarnok::ui::Form {
public:
    TOknoAko();
    // The window after its creation steps (a missing guide has shown its box by then).
    static std::unique_ptr<TOknoAko> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::RichEdit* Memo1 = nullptr;
    tarnok::ui::Panel* Bevel1 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;
    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;
    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::Button* c = nullptr;

    void FormCreate(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);
    void cClick(tarnok::ui::Event& e);

protected:
    void bindFields() override;
};
