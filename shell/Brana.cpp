#include "shell/Brana.h"
#include "shell/Stav.h"
#include "windows/HesloZ.h"
#include "windows/heslo.h"

namespace {

template <class Okno>
bool opytajSa() {
    Stav& s = stav();
    // Only an accepted entry sets it again, so whatever else ends the window (cancel,
    // the close box, the end of the run, a failing layout) leaves access refused.
    s.PristupPovoleny = false;
    const std::unique_ptr<Okno> okno = Okno::vytvor();
    okno->ShowModal();
    return s.PristupPovoleny;
}

} // namespace

bool BranaUcitela(bool lenPriOchrane) {
    Stav& s = stav();
    if (!s.UcitelPrihlaseny && (!lenPriOchrane || s.ChranitHeslom)) return opytajSa<TOknoHeslo>();
    s.PristupPovoleny = true;
    return true;
}

bool BranaZiaka() {
    Stav& s = stav();
    if (!s.ZiakPovoleny) return opytajSa<TOknoHesloZ>();
    s.PristupPovoleny = true;
    return true;
}
