#pragma once
// Message boxes through one replaceable prompter, so tests can answer them.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMessageBox;

namespace tarnok::ui {

// Plain: no icon, for the notices that are neither warnings nor errors.
enum class BoxKind { Warning, Error, Information, Confirmation, Plain };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct BoxRequest {
    BoxKind kind;
    QString title;
    QString text;
    Buttons buttons;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const BoxRequest& request) = 0;
};

// Shows a box and returns the answer. The form under it is activated again after it
// closes, before this returns. The title defaults to the application's title.
Answer messageBox(BoxKind kind, const QString& text, Buttons buttons = Buttons::Ok,
                  const QString& title = {});
// Yes/No confirmation; true for Yes.
bool confirm(const QString& text);

// The application's error box: titled with the application's title, with "." added when
// the message's last character sorts after ".".
void showError(const QString& message);

// Installs a prompter (ownership taken); returns the one it replaced. The default shows
// real Qt message boxes.
std::unique_ptr<Prompter> installPrompter(std::unique_ptr<Prompter> p);
Prompter& prompter();

// The real box that the default prompter shows for a request, wide enough for its whole
// title (the room `titleRoom` gives), not yet shown.
std::unique_ptr<QMessageBox> makeBox(const BoxRequest& request);
int titleRoom(const QString& title);

} // namespace tarnok::ui
