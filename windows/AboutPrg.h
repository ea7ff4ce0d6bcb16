/*
 * Declares a form whose control pointers stay null until bindFields has looked them up in the
 * loaded layout. Obtain it from vytvor, which loads that layout and fires OnCreate; the
 * constructor alone leaves the handlers nothing to work on.
 */
#pragma once
// The write-to-the-authors window: the authors' e-mail and postal addresses.
#include "platform/ui/Form.h"

#include <memory>

class TOknoOPrg : public tarnok::ui::Form {
public:
    TOknoOPrg();
    static std::unique_ptr<TOknoOPrg> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::Label* Label3 = nullptr;
    tarnok::ui::Label* Label4 = nullptr;
    tarnok::ui::Label* Label5 = nullptr;
    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::RichEdit* Memo2 = nullptr;
    tarnok::ui::RichEdit* Memo3 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;

    void FormCreate(tarnok::ui::Event& e);
    void Label1Click(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);

protected:
    void bindFields() override;
};
