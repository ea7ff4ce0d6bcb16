#pragma once
// The application object of the program: title, screen, the stack of modal forms, the
// active form and its activation, termination, and the error dispatcher.
#include <QIcon>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QEventLoop;
class QWidget;

namespace tarnok::ui {

class Form;

struct ScreenInfo {
    int Width = 0;
    int Height = 0;
    int PixelsPerInch = 96;
};

class Application {
public:
    static Application& instance();

    QString Title = QStringLiteral("Tarnok");
    QIcon Icon;

    // The screen as the program sees it; tests set it, otherwise it comes from Qt.
    ScreenInfo& screen();
    void setScreen(const ScreenInfo& s);

    // Shows the main form and activates it (the message loop itself is run()).
    void showMain(Form& form);
    // Runs the main message loop until terminated.
    int run();

    // Queues the request to end the run: the innermost loop ends, then every enclosing
    // modal loop, then the main loop. Returns at once.
    void terminate();
    bool terminated() const { return terminated_; }

    // Modal showing, used by Form::ShowModal.
    int runModal(Form& form);
    void endModal(Form& form);

    // The form that is active now (top of the modal stack), or null.
    Form* activeForm() const;
    // Makes the active form active again, running its OnActivate (after a box closed).
    void reactivate();
    void activate(Form& form);

    // Tests: a script acting on every modal form as it is shown. While one is installed no
    // real event loop runs: the script must close the form (or end the run).
    using ModalScript = std::function<void(Form&)>;
    void setModalScript(ModalScript script) { modalScript_ = std::move(script); }
    bool scripted() const { return static_cast<bool>(modalScript_); }

    // Forgets every form and the termination (a fresh run in tests).
    void reset();

    void processMessages();
    bool isMainForm(const Form* f) const { return f && f == main_; }
    Form* mainForm() const { return main_; }
    void forgetForm(Form* form);

    // True while an InputHold lives: the program's windows refuse the user's close requests.
    bool inputHeld() const { return inputHeld_ > 0; }

private:
    friend class InputHold;
    Application() = default;
    struct Entry {
        Form* form;
        QEventLoop* loop;
    };
    std::vector<Entry> stack_;
    Form* main_ = nullptr;
    bool terminated_ = false;
    bool screenSet_ = false;
    ScreenInfo screen_;
    ModalScript modalScript_;
    int activationDepth_ = 0;
    int inputHeld_ = 0;
};

inline Application& app() { return Application::instance(); }

// Runs a user action: an error thrown by it ends the action with the application's error
// box, and the program goes on. Nothing is thrown past it.
void guard(const std::function<void()>& action);

// While the user waits for an outside program (a second instance of this one): every
// window of the program takes no input and refuses its close box, so nothing can be
// closed or started twice under it; all comes back as it was when the hold ends.
class InputHold {
public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
private:
    std::vector<QPointer<QWidget>> disabled_;
};

// The hourglass while a long action runs.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
};

} // namespace tarnok::ui
