#pragma once
// Non-visual dialog controls.
#include "platform/ui/ControlBase.h"

#include <functional>

namespace tarnok::ui {

// Non-visual: the font dialog. Execute() asks the installed chooser.
class FontDialog : public Control {
public:
    explicit FontDialog(Form& owner);
    bool Execute();
    using Chooser = std::function<bool(FontSpec&)>;
    static void setChooser(Chooser c);
};

} // namespace tarnok::ui
