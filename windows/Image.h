#pragma once
// The picture window: a picture lesson item at its own size, scrollable over the picture.
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

class TOknoObrazku : public tarnok::ui::Form {
public:
    TOknoObrazku();
    static std::unique_ptr<TOknoObrazku> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    // The picture's full path; the opener sets it before it shows the window.
    QString Subor;

    tarnok::ui::Image* Image1 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;

    void FormActivate(tarnok::ui::Event& e);
    // The scroll ranges follow the picture, not the window (bound to no event).
    void FormResize(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);

protected:
    void bindFields() override;

private:
    // Keeps the close button at its distance from the right and bottom edges.
    void ukotviTlacidlo();

    // The picture could not be loaded and its box is up: the activation that follows the
    // box must not load again, or every box would bring the next one.
    bool nacitanieZlyhalo_ = false;
    int odPravehoOkraja_ = 0;
    int odSpodnehoOkraja_ = 0;
};
