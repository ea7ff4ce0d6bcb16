#pragma once
// Non-visual dialog controls.
#include "platform/ui/ControlBase.h"

#include <functional>

namespace tarnok::ui {

// Non-visual: the font dialog. Execute() shows it with the control's font (the last
// choice) and keeps what the user chose with OK; Cancel leaves the font as it was.
// The dialog offers size, style (bold, italic, underline, strike-out) and colour; the
// font name is the control's and is not offered.
class FontDialog : public Control {
public:
    explicit FontDialog(Form& owner);
    bool Execute();
    // Tests: answers Execute() instead of the dialog (true for OK).
    using Chooser = std::function<bool(FontSpec&)>;
    static void setChooser(Chooser c);
    // The colours the dialog offers besides the automatic one (the window-text colour).
    static const std::vector<Color>& standardColors();
};

} // namespace tarnok::ui
