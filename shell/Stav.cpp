/*
 * Owns the run's one Stav; novyStav() destroys it, so keep no stav() reference across that call.
 */
#include "shell/Stav.h"

#include <memory>

namespace {
std::unique_ptr<Stav> g_stav = std::make_unique<Stav>();
}

Stav& stav() { return *g_stav; }

void novyStav() { g_stav = std::make_unique<Stav>(); }
