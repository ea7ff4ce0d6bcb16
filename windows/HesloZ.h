#pragma once
// The pupil password window: the open day's password unlocks that day's solutions.
// It only sets the shared flags; the gate (shell/Brana.h) shows it.
#include "platform/ui/Form.h"

#include <memory>

class TOknoHesloZ : public tarnok::ui::Form {
public:
    TOknoHesloZ();
    // The window with its stored layout, after its creation handler.
    static std::unique_ptr<TOknoHesloZ> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::Edit* MaskEdit1 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;

    void FormCreate(tarnok::ui::Event& e);
    // Tests the entry against the day password of CisloDna.
    void Button1Click(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);

protected:
    void bindFields() override;
};
