#pragma once
// The credits window: the trademark notice and four credited parties with their web
// addresses.
#include "platform/ui/Form.h"

#include <memory>

class TOknoReklama : public tarnok::ui::Form {
public:
    TOknoReklama();
    static std::unique_ptr<TOknoReklama> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::RichEdit* Memo1 = nullptr;
    // Role captions (odd) and their link labels (even).
    tarnok::ui::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    tarnok::ui::Label *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;

    void Label2Click(tarnok::ui::Event& e);
    void Label4Click(tarnok::ui::Event& e);
    void Label6Click(tarnok::ui::Event& e);
    void Label8Click(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);

protected:
    void bindFields() override;
};
