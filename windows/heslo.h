#pragma once
// The teacher password window: an accepted entry logs the teacher in for the rest of
// the run. It only sets the shared flags; the gate (shell/Brana.h) shows it.
#include "platform/ui/Form.h"

#include <memory>

class TOknoHeslo : public tarnok::ui::Form {
public:
    TOknoHeslo();
    // The window with its stored layout, after its creation handler.
    static std::unique_ptr<TOknoHeslo> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::Edit* MaskEdit1 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;

    void FormCreate(tarnok::ui::Event& e);
    // Tests the entry against the teacher password (throws FileError when the settings
    // file cannot be read; the window then stays open).
    void Button1Click(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);

protected:
    void bindFields() override;
};

// Shared by both password windows.
namespace heslo {
// Window and button captions from the caption file (never silenced).
void NastavTitulky(tarnok::ui::Form& okno, tarnok::ui::Button& ok, tarnok::ui::Button& zrus);
// A refused entry: access cleared, the message always shown, the entry emptied and focused.
void Odmietni(tarnok::ui::Edit& vstup);
// Loads the layout, runs the creation handler and puts the focus into MaskEdit1.
void Priprav(tarnok::ui::Form& okno, const QString& layout);
} // namespace heslo
