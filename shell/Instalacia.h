#pragma once
// The installation's own values shown by the information windows (about, write to us,
// credits). They live together in one data file compiled into the program, so an
// installation changes them in one place.
#include <QString>
#include <QStringList>
#include <array>

struct Zasluha {
    QString Rola;   // the role caption
    QString Adresa; // its web address, written without a scheme
};

struct Instalacia {
    QString NazovProduktu;  // title labels of the about and write-to-us windows
    QString TextOAplikacii; // the about text, lines separated by ";"
    QString KontaktnyMail;  // the contact address as stored: shifted by -PosunKontaktu
    int PosunKontaktu = 0;  // the shift that turns it back (PosunZnaky)
    QString MailAutorov;
    QString Autori;
    QStringList AdresaAutorov;  // name; organisation; street and number; postal code and town
    QStringList OchranneZnamky; // the trademark notice, six lines
    std::array<Zasluha, 4> Zasluhy;
};

// The values of ":/resources/instalacia.json". Throws tarnok::FileError when the data file
// cannot be read.
const Instalacia& InstalacneUdaje();

// The contact address in clear, from its stored form.
QString KontaktnyMail();
