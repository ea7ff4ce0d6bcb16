#pragma once
// Every kind of control, and the factory that makes one by its kind's name.
#include "platform/ui/ControlBase.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/TextPanes.h"
#include "platform/ui/Trees.h"

namespace tarnok::ui {

// Creates a control of a kind by name ("Label", "Button", ...); null for an unknown kind.
Control* createControl(Form& owner, const QString& kind);

} // namespace tarnok::ui
