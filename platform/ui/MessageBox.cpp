#include "platform/ui/MessageBox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/text/Str.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace tarnok::ui {
namespace {

class QtPrompter : public Prompter {
public:
    Answer ask(const BoxRequest& r) override {
        std::unique_ptr<QMessageBox> box = makeBox(r);
        if (Form* f = app().activeForm()) box->setParent(f->window(), Qt::Dialog);
        const int a = box->exec();
        if (r.buttons == Buttons::YesNo) return a == QMessageBox::Yes ? Answer::Yes : Answer::No;
        return Answer::Ok;
    }
};

std::unique_ptr<Prompter>& slot() {
    static std::unique_ptr<Prompter> p = std::make_unique<QtPrompter>();
    return p;
}

} // namespace

int titleRoom(const QString& title) {
    // The window manager draws the title in its own font, usually bold, beside an icon and
    // the frame's buttons; Qt's own allowance for them is too small for a short box text.
    QFont f = QApplication::font();
    f.setBold(true);
    const QFontMetrics fm(f);
    return fm.horizontalAdvance(title) + 6 * fm.height() + 16;
}

std::unique_ptr<QMessageBox> makeBox(const BoxRequest& r) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(r.title);
    // Plain text, as the system's boxes show it: taken for markup, a course's caption
    // or file name could make Qt read a picture it names past the program's reads.
    box->setTextFormat(Qt::PlainText);
    box->setText(r.text);
    switch (r.kind) {
    case BoxKind::Warning: box->setIcon(QMessageBox::Warning); break;
    case BoxKind::Error: box->setIcon(QMessageBox::Critical); break;
    case BoxKind::Information: box->setIcon(QMessageBox::Information); break;
    case BoxKind::Confirmation: box->setIcon(QMessageBox::Question); break;
    case BoxKind::Plain: box->setIcon(QMessageBox::NoIcon); break;
    }
    if (r.buttons == Buttons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        // The program speaks Slovak; Qt's own button texts would be English.
        box->button(QMessageBox::Yes)->setText(QStringLiteral("Áno"));
        box->button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    // The box takes its width from its layout's minimum when it is shown; a spacer as wide
    // as the title's room keeps the whole title readable (capped by the screen's width).
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QScreen* screen = box->screen();
        int room = titleRoom(r.title);
        if (screen) room = std::min(room, screen->availableGeometry().width() - 40);
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

Prompter& prompter() { return *slot(); }

std::unique_ptr<Prompter> installPrompter(std::unique_ptr<Prompter> p) {
    std::unique_ptr<Prompter> old = std::move(slot());
    slot() = p ? std::move(p) : std::make_unique<QtPrompter>();
    return old;
}

Answer messageBox(BoxKind kind, const QString& text, Buttons buttons, const QString& title) {
    const Answer a = prompter().ask({kind, title.isEmpty() ? app().Title : title, text, buttons});
    // The window under the box becomes active again before the caller goes on.
    app().reactivate();
    return a;
}

bool confirm(const QString& text) {
    return messageBox(BoxKind::Confirmation, text, Buttons::YesNo) == Answer::Yes;
}

void showError(const QString& message) { messageBox(BoxKind::Error, text::withFinalDot(message)); }

} // namespace tarnok::ui
