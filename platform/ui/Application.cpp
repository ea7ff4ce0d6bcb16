#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/Errors.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <exception>

namespace tarnok::ui {

Application& Application::instance() {
    static Application a;
    return a;
}

ScreenInfo& Application::screen() {
    if (!screenSet_) {
        screenSet_ = true;
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            screen_.Width = s->geometry().width();
            screen_.Height = s->geometry().height();
            screen_.PixelsPerInch = int(s->logicalDotsPerInch() + 0.5);
        } else {
            screen_ = {1280, 1024, 96};
        }
    }
    return screen_;
}

void Application::setScreen(const ScreenInfo& s) {
    screen_ = s;
    screenSet_ = true;
}

void Application::showMain(Form& form) {
    main_ = &form;
    stack_.clear();
    stack_.push_back({&form, nullptr});
    form.Show();
    activate(form);
}

int Application::run() {
    if (terminated_) return 0;
    return QApplication::exec();
}

void Application::terminate() {
    if (terminated_) return;
    terminated_ = true;
    // exit() ends every running loop, innermost first, without asking the windows to close
    // (quit() would, and the level windows' close handlers must not run on this road).
    if (!scripted()) QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

Form* Application::activeForm() const { return stack_.empty() ? nullptr : stack_.back().form; }

void Application::activate(Form& form) {
    // A handler that shows a box on every activation must not recurse without end.
    if (activationDepth_ > 16) return;
    ++activationDepth_;
    form.activated();
    --activationDepth_;
}

void Application::reactivate() {
    if (Form* f = activeForm(); f && !f->released()) activate(*f);
}

int Application::runModal(Form& form) {
    QEventLoop loop;
    stack_.push_back({&form, &loop});
    activate(form);
    if (form.isModal() && form.Visible() && !terminated_) {
        if (modalScript_) modalScript_(form);
        else loop.exec();
    }
    // The form may have ended without closing (the run was ended): hide it all the same.
    if (form.Visible()) form.Hide();
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Entry& e) { return e.form == &form; });
    if (it != stack_.end()) stack_.erase(it, stack_.end());
    const int result = form.ModalResult() != 0 ? form.ModalResult() : int(mrCancel);
    if (!stack_.empty() && !terminated_) reactivate();
    return result;
}

void Application::endModal(Form& form) {
    for (auto& e : stack_)
        if (e.form == &form && e.loop) e.loop->exit(0);
}

void Application::forgetForm(Form* form) {
    if (main_ == form) main_ = nullptr;
    stack_.erase(std::remove_if(stack_.begin(), stack_.end(), [&](const Entry& e) { return e.form == form; }),
                 stack_.end());
}

void Application::reset() {
    stack_.clear();
    main_ = nullptr;
    terminated_ = false;
    modalScript_ = nullptr;
    activationDepth_ = 0;
}

void Application::processMessages() { QCoreApplication::processEvents(); }

void guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

InputHold::InputHold() {
    Application& a = app();
    ++a.inputHeld_;
    // Every form the program knows, hidden ones too: a window shown again during the hold
    // must not take input either.
    std::vector<Form*> forms;
    for (const auto& e : a.stack_) forms.push_back(e.form);
    if (a.main_) forms.push_back(a.main_);
    for (Form* f : forms) {
        QWidget* w = f->window();
        if (w->isEnabled()) {
            w->setEnabled(false);
            disabled_.emplace_back(w);
        }
    }
}

InputHold::~InputHold() {
    for (const QPointer<QWidget>& w : disabled_)
        if (w) w->setEnabled(true);
    --app().inputHeld_;
}

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace tarnok::ui
