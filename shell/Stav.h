#pragma once
// The shared values of one run of the shell. They keep the names the program gives them;
// tests start a fresh run with novyStav().
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <vector>

class TForm1;
namespace tarnok::ui {
class Button;
}

inline constexpr int kMaxUroven = 20;

struct Stav {
    // Levels: index 1..20, level 1 is the main window with the home page.
    int Uroven = 0;
    std::array<TForm1*, kMaxUroven + 1> OknoUrovne{};
    // One entry beyond the last level: a button of a level-20 page names its target there.
    std::array<QString, kMaxUroven + 2> SuborUrovne;
    std::array<QString, kMaxUroven + 2> AdresarUrovne;
    // Stored content lines of each level, numbered from 1 (element 0 unused).
    std::array<QStringList, kMaxUroven + 1> RiadkyUrovne;
    std::array<bool, kMaxUroven + 1> UrovenZobrazena{};
    int PocetRiadkov = 0;   // stored lines of the page being built
    // Picture buttons of each level and the home page's day buttons, numbered from 1.
    std::array<std::vector<tarnok::ui::Button*>, kMaxUroven + 1> TlacidlaUrovne;
    std::vector<tarnok::ui::Button*> TlacidlaDni;
    int PoziciaTlacidla = 0; // running vertical position while buttons are placed
    QString PopisTlacidla;   // full caption of the picture button pressed last
    QString ObrazokStrany;  // its page picture line
    QString SuborOdkazov;   // its own-links file name

    // Folders and files.
    QString AdresarProgramu;   // ends in the separator
    QString PracovnyAdresar;   // ends in the separator
    QString AdresarPrehravaca; // no final separator
    QString SuborObsahu;

    // Run-time flags and values.
    int CisloDna = 0;
    bool RezimSkusania = false;
    bool LekciaOtvorena = false;
    bool PristupPovoleny = false;
    bool UcitelPrihlaseny = false;
    bool ZiakPovoleny = false;
    bool PokracovatEditaciou = false;
    bool ChranitHeslom = false;
    bool ZobrazitSpravu = false;

    // The command line after the program name.
    QStringList Argumenty;

    // Search mode (a second instance started by the lesson tree).
    QString ParameterSubor;
    QString NadpisStrany;
    std::array<QString, 17> HeslaDni; // 1..16: the day passwords' stored (hashed) lines

    // Layout values.
    int Mierka = 10;
    int OknoVlavo = 0, OknoHore = 0, OknoSirka = 0, OknoVyska = 0;
    int VelkostPismaTlacidla = 10;
    int VelkostPismaTextu = 10;
    int OrezVelky = 25;
    int OrezMaly = 26;

    bool rezimHladania() const { return !ParameterSubor.isEmpty(); }
};

// Layout arithmetic rounds to the nearest whole pixel, halves to the even neighbour.
inline int zaokruhli(double v) { return int(std::nearbyint(v)); }

// The run's state.
Stav& stav();
// Starts a fresh run's state (tests, and the program block once).
void novyStav();
