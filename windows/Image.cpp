/*
 * Builds a modeless-agnostic picture view whose scroll ranges follow the picture while its button
 * follows the visible area. Creation loads the layout and measures the button's margins, and a
 * filter on the viewport then moves the button at each resize. The picture is loaded on
 * activation, so Subor must be set before that.
 */
#include "windows/Image.h"
#include "platform/text/Errors.h"
#include "shell/Texty.h"

#include <QEvent>
#include <functional>
#include <QScrollArea>
#include <QWidget>

using namespace tarnok;

namespace {

const QString kTrieda = QStringLiteral("TOknoObrazku");

// Calls back whenever the client area changes its size.
class ZmenaVelkosti : public QObject {
public:
    ZmenaVelkosti(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) f_();
        // False lets the event travel on, so the viewport still handles its own resize.
        return false;
    }
private:
    std::function<void()> f_;
};

} // namespace

const ui::HandlerRegistry& TOknoObrazku::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoObrazku::FormActivate>("FormActivate");
        h.on<&TOknoObrazku::FormResize>("FormResize");
        h.on<&TOknoObrazku::Button1Click>("Button1Click");
        return h;
    }();
    return r;
}

TOknoObrazku::TOknoObrazku() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoObrazku> TOknoObrazku::vytvor() {
    auto f = std::make_unique<TOknoObrazku>();
    f->loadResource(QStringLiteral(":/layouts/TOknoObrazku.json"));
    // The button's distances to the edges as the layout draws them.
    f->odPravehoOkraja_ = f->Width() - f->Button1->Left() - f->Button1->Width();
    f->odSpodnehoOkraja_ = f->Height() - f->Button1->Top() - f->Button1->Height();
    // No ranges until a picture gives them.
    f->setScrollRanges(0, 0);
    QWidget* klient = f->scrollArea()->viewport();
    // The viewport is the filter's QObject parent and deletes it; the margins above must be
    // measured before the first resize reaches it.
    klient->installEventFilter(new ZmenaVelkosti(klient, [p = f.get()] { p->ukotviTlacidlo(); }));
    f->fire(QStringLiteral("OnCreate"));
    return f;
}

void TOknoObrazku::bindFields() {
    Image1 = need<ui::Image>("Image1");
    Button1 = need<ui::Button>("Button1");
}

void TOknoObrazku::ukotviTlacidlo() {
    const QWidget* klient = scrollArea()->viewport();
    // With a right margin of 20 and a button 80 wide, a viewport 600 wide puts the left edge at
    // 500.
    Button1->setLeft(klient->width() - odPravehoOkraja_ - Button1->Width());
    Button1->setTop(klient->height() - odSpodnehoOkraja_ - Button1->Height());
}

void TOknoObrazku::FormActivate(ui::Event& e) {
    Button1->setCaption(NacitajText(QStringLiteral("WINDOW PICTURE CLOSE"), QStringLiteral("Zavri")));
    setCaption(NacitajText(QStringLiteral("WINDOW PICTURE"), QStringLiteral("Obrázok")));
    // The captions above are set even after a failed load; only the loading is skipped.
    if (nacitanieZlyhalo_) return;
    if (!Image1->LoadFromFile(Subor)) {
        nacitanieZlyhalo_ = true;
        Image1->LoadFromFile(QString());
        throw FileError(QStringLiteral("Bitmap image is not valid"));
    }
    // The ranges are read from Image1, so this has to follow the load.
    FormResize(e);
}

void TOknoObrazku::FormResize(ui::Event&) { setScrollRanges(Image1->Width(), Image1->Height()); }

void TOknoObrazku::Button1Click(ui::Event&) { Close(); }
