#include "platform/ui/MessageBox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/text/Str.h"

#include <QMessageBox>
#include <QPushButton>

namespace tarnok::ui {
namespace {

class QtPrompter : public Prompter {
public:
    Answer ask(const BoxRequest& r) override {
        QMessageBox box;
        box.setWindowTitle(r.title);
        // Plain text, as the system's boxes show it: taken for markup, a course's caption
        // or file name could make Qt read a picture it names past the program's reads.
        box.setTextFormat(Qt::PlainText);
        box.setText(r.text);
        switch (r.kind) {
        case BoxKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case BoxKind::Error: box.setIcon(QMessageBox::Critical); break;
        case BoxKind::Information: box.setIcon(QMessageBox::Information); break;
        case BoxKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        case BoxKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
        }
        if (Form* f = app().activeForm()) box.setParent(f->window(), Qt::Dialog);
        if (r.buttons == Buttons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            // The program speaks Slovak; Qt's own button texts would be English.
            box.button(QMessageBox::Yes)->setText(QStringLiteral("Áno"));
            box.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
            return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
};

std::unique_ptr<Prompter>& slot() {
    static std::unique_ptr<Prompter> p = std::make_unique<QtPrompter>();
    return p;
}

} // namespace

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
