#pragma once
// What the picture window and the information windows share: their opener, a fixed size,
// and handing documents and addresses to the desktop. They centre and size to their
// visible controls through the form itself (centreOnScreen, sizeToControls).
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

namespace informacie {

// Every opener alike: the window is created (its creation steps run), shown modally and
// released when it has closed.
template <class Okno, class Nastav>
void Ukaz(Nastav nastav) {
    std::unique_ptr<Okno> okno = Okno::vytvor();
    nastav(*okno);
    okno->ShowModal();
}
template <class Okno>
void Ukaz() {
    Ukaz<Okno>([](Okno&) {});
}

// A fixed border: the user cannot resize it.
void PevnaVelkost(tarnok::ui::Form& okno);

// Hands a document to the desktop; its answer is not examined.
void OtvorVShelli(const QString& ciel);
// Hands a web or mail address to the desktop (never a local file); not examined either.
void OtvorAdresu(const QString& adresa);
// The document `meno` of the program folder, when it exists; otherwise nothing happens.
void OtvorDokument(const QString& meno);
// An address as the credits write it: without a scheme it is a web address.
QString WebovaAdresa(const QString& text);

} // namespace informacie
