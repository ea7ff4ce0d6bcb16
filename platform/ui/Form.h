#pragma once
// A top-level window of the program: its controls by name, its stored layout, its
// events, and modal showing. A window class derives from it, keeps its controls as
// named fields and registers its handlers by name.
#include "platform/text/Errors.h"
#include "platform/ui/Controls.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QScrollArea;
class QMenuBar;

namespace tarnok::ui {

class FormWindow;

enum ModalResults { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
// What closing does with the window (the close handler may change it).
enum class CloseAction { None, Hide, Free };

// The handlers of one window class, by the names the layouts bind.
class HandlerRegistry {
public:
    using Handler = std::function<void(Form&, Event&)>;
    void add(const QString& name, Handler h) { handlers_.insert(name, std::move(h)); }
    const Handler* find(const QString& name) const {
        auto it = handlers_.constFind(name);
        return it == handlers_.constEnd() ? nullptr : &*it;
    }
    bool contains(const QString& name) const { return handlers_.contains(name); }
    // Registers a method of the window class: on<&TOkno::Button1Click>("Button1Click").
    template <auto Method> void on(const QString& name) {
        add(name, [](Form& f, Event& e) { (static_cast<typename MethodClass<decltype(Method)>::type&>(f).*Method)(e); });
    }
private:
    template <class M> struct MethodClass;
    template <class W> struct MethodClass<void (W::*)(Event&)> {
        using type = W;
    };
    QHash<QString, Handler> handlers_;
};

// The handler names a layout or snapshot binds (the window's own events and every
// control's) that `handlers` does not register, in the order they appear.
QStringList unknownHandlers(const QJsonObject& layout, const HandlerRegistry& handlers);

class Form : public QObject {
    Q_OBJECT
public:
    Form(const QString& className, const HandlerRegistry& handlers);
    ~Form() override;

    const QString& className() const { return className_; }
    const HandlerRegistry& handlers() const { return handlers_; }
    // Bound in code (the window's events and its controls'): a name the window class does
    // not register is a programming error, never a control that silently does nothing.
    void requireHandler(const QString& handler) const;
    QWidget* window() const;
    QWidget* canvas() const;

    // Window properties.
    QString Name() const { return p_.value("Name").toString(); }
    void setName(const QString& n) { set("Name", n); }
    QString Caption() const { return p_.value("Caption").toString(); }
    void setCaption(const QString& c) { set("Caption", c); }
    int Left() const { return p_.value("Left").toInt(); }
    int Top() const { return p_.value("Top").toInt(); }
    int Width() const { return p_.value("Width").toInt(); }
    int Height() const { return p_.value("Height").toInt(); }
    void setLeft(int v) { set("Left", v); }
    void setTop(int v) { set("Top", v); }
    void setWidth(int v) { set("Width", v); }
    void setHeight(int v) { set("Height", v); }
    int ClientWidth() const;
    int ClientHeight() const;
    Color color() const { return p_.value("Color").toInt(kDefaultColor); }
    void setColor(Color c) { set("Color", c); }
    FontSpec font() const { return FontSpec::fromJson(p_.value("Font").toObject()); }
    void setFont(const FontSpec& f) { set("Font", f.toJson()); }
    // Title-bar buttons: "SystemMenu", "Minimize", "Maximize".
    QStringList BorderIcons() const;
    void setBorderIcons(const QStringList& icons);
    bool AutoScroll() const { return p_.value("AutoScroll").toBool(); }
    void setAutoScroll(bool v) { set("AutoScroll", v); }
    // Hides both scroll bars even while the window scrolls automatically.
    void setScrollBarsVisible(bool v) { set("ScrollBarsHidden", !v); }
    // "Normal" or "Minimized".
    QString WindowState() const { return p_.value("WindowState").toString(QStringLiteral("Normal")); }
    void setWindowState(const QString& state) { set("WindowState", state); }
    bool Visible() const { return visible_; }
    void Show();
    void Hide();

    QJsonValue get(const QString& key) const { return p_.value(key); }
    void set(const QString& key, const QJsonValue& v);

    // Controls.
    Control* find(const QString& name) const;
    template <class T> T* findAs(const QString& name) const { return dynamic_cast<T*>(find(name)); }
    // Like findAs, but a control that is missing or of another kind makes the layout unfit
    // for its window class: throws FileError (a stored layout or snapshot that is wrong).
    template <class T> T* need(const QString& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // Creates a control at run time (not part of the layout); owned by the form.
    template <class T> T* create(const QString& name);
    Control* createKind(const QString& kind, const QString& name);
    void destroy(Control* c);
    // Gives a control another name; find() follows it.
    void rename(Control* c, const QString& name);

    // Scales positions, sizes and font heights by m / d (the layout's design density).
    void ScaleBy(int m, int d);

    // Layout and snapshot: the same JSON. A binding that names no registered handler
    // makes the layout unusable (FileError), never a button that silently does nothing.
    QJsonObject save() const;
    void load(const QJsonObject& layout);
    void loadResource(const QString& resourcePath); // throws FileError
    // throws FileError ("Cannot create file"); the file is replaced whole but not forced to
    // the disk first: a snapshot is written anew at every start.
    void saveToFile(const QString& path) const;
    void loadFromFile(const QString& path);         // throws FileError

    // Showing.
    int ShowModal();
    void Close();
    int ModalResult() const { return modalResult_; }
    void setModalResult(int r);
    bool isModal() const { return modal_; }
    // Releases the form once control is back in the message loop.
    void Release();

    // Events of the window itself: "OnCreate", "OnActivate", "OnClose".
    void bindEvent(const QString& event, const QString& handler);
    QString handlerFor(const QString& event) const { return events_.value(event); }
    void fire(const QString& event, Event& e);
    void fire(const QString& event) { Event e; fire(event, e); }
    // Runs the close handler; false when it refused (an error or CloseAction::None).
    bool runClose();
    CloseAction& closeAction() { return closeAction_; }

    // Called by the application object when the form becomes active.
    void activated();
    int activations() const { return activations_; }

    // Set by the window when the user clicks its close box.
    void userClose();

    void rebuildMenu();
    QMenuBar* menuBar();

    // Runs a handler of the window class by name, guarded like every user action.
    // False when the handler ended with an error.
    bool dispatch(const QString& handler, Event& e);
    // The control whose widget is `w` or holds it; null for anything else of the window.
    Control* controlOf(const QWidget* w) const;
    // Called while `from` loses the keyboard focus: true when the focus went to another
    // control of this window (not to a menu, another window, or nowhere).
    bool focusMovedFrom(const Control& from, Qt::FocusReason reason) const;
    // The control that has the focus as the program sees it.
    Control* focused() const { return focused_; }
    void setFocused(Control* c) { focused_ = c; }
    // Enter in an edit box presses the default button.
    void pressDefault();
    // Lets the client area scroll to controls that reach (right, bottom).
    void noteExtent(int right, int bottom);
    // Scroll ranges fixed by the program: from now on the client area scrolls over exactly
    // this extent, whatever the controls reach and however the window is sized; a range
    // not larger than the client area shows no scroll bar.
    void setScrollRanges(int horz, int vert);
    // Takes the size that holds its controls (those with a widget; only the visible ones when
    // asked), plus a margin on the right and at the bottom.
    void sizeToControls(int margin, bool onlyVisible = false);
    // Places the window in the middle of the screen.
    void centreOnScreen();
    int HorzScrollRange() const;
    int VertScrollRange() const;
    QScrollArea* scrollArea() const { return scroll_; }
    void syncGeometry();
    bool released() const { return released_; }

protected:
    // After load(): the window class binds its named fields.
    virtual void bindFields() {}

private:
    void apply(const QString& key, const QJsonValue& v);
    void clear();
    QString className_;
    const HandlerRegistry& handlers_;
    FormWindow* window_ = nullptr;
    QJsonObject p_;
    QHash<QString, QString> events_;
    std::vector<std::unique_ptr<Control>> controls_;
    QHash<QString, Control*> byName_;
    bool visible_ = false;
    bool modal_ = false;
    bool closing_ = false;
    int modalResult_ = 0;
    int activations_ = 0;
    bool released_ = false;
    CloseAction closeAction_ = CloseAction::Hide;
    Control* focused_ = nullptr;
    bool applying_ = false;
    bool fixedRanges_ = false;
    // The inside corner's offset from the outer one, as last seen while shown.
    QPoint frameOffset_;
    bool frameKnown_ = false;
    QMenuBar* menuBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
};

template <class T> T* Form::need(const QString& name) const {
    T* c = findAs<T>(name);
    if (!c) throw FileError(QStringLiteral("Layout of %1 lacks %2").arg(className_, name));
    return c;
}

template <class T> T* Form::create(const QString& name) {
    auto* c = new T(*this);
    controls_.emplace_back(c);
    c->set(QStringLiteral("Name"), name);
    if (!name.isEmpty()) byName_.insert(name, c);
    return c;
}

} // namespace tarnok::ui
