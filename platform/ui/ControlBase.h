#pragma once
// The base of every control: a real Qt widget placed at absolute pixel positions, with its
// properties kept in one JSON object, so a layout file and a window snapshot are the same
// thing; the typed accessors are the program's view of them.
#include <QJsonArray>
#include <QPointer>
#include <QWidget>
#include <QJsonObject>
#include <QHash>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <vector>

class QWidget;
class QLabel;
class QAbstractButton;
class QTextEdit;
class QPlainTextEdit;
class QComboBox;
class QListWidget;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QMenuBar;
class QMenu;
class QAction;
class QTextDocument;

namespace tarnok::ui {

class Form;
class Control;

// What a handler is told about the event.
struct Event {
    Control* Sender = nullptr;
    Qt::MouseButton Button = Qt::NoButton;
    int X = 0, Y = 0;
    int Key = 0;
};

// A colour as the program writes it: red + 256 * green + 65536 * blue; -1 is "default".
using Color = int;
inline constexpr Color kDefaultColor = -1;

struct FontSpec {
    QString Name;
    int Height = 0; // character height in pixels; 0 = inherited
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    Color FontColor = kDefaultColor;
    int Size() const { return Height == 0 ? 0 : (Height * 72 + 48) / 96; }
    void setSize(int points) { Height = (points * 96 + 36) / 72; }
    QJsonObject toJson() const;
    static FontSpec fromJson(const QJsonObject& o);
};

class Control {
public:
    Control(Form& owner, const QString& kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& kind() const { return kind_; }
    Form& owner() const { return owner_; }
    QWidget* widget() const { return widget_; }

    QString Name() const { return s("Name"); }
    int Left() const { return i("Left"); }
    int Top() const { return i("Top"); }
    int Width() const { return i("Width"); }
    int Height() const { return i("Height"); }
    void setLeft(int v) { set("Left", v); }
    void setTop(int v) { set("Top", v); }
    void setWidth(int v) { set("Width", v); }
    void setHeight(int v) { set("Height", v); }
    void setBounds(int l, int t, int w, int h);

    QString Caption() const { return s("Caption"); }
    void setCaption(const QString& v) { set("Caption", v); }
    bool Visible() const { return b("Visible", true); }
    void setVisible(bool v) { set("Visible", v); }
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    bool Enabled() const { return b("Enabled", true); }
    void setEnabled(bool v) { set("Enabled", v); }
    int Tag() const { return i("Tag"); }
    void setTag(int v) { set("Tag", v); }
    QString Hint() const { return s("Hint"); }
    void setHint(const QString& v) { set("Hint", v); }
    bool ShowHint() const { return b("ShowHint", false); }
    void setShowHint(bool v) { set("ShowHint", v); }
    Color color() const { return i("Color", kDefaultColor); }
    void setColor(Color c) { set("Color", c); }
    FontSpec font() const { return FontSpec::fromJson(p_.value("Font").toObject()); }
    void setFont(const FontSpec& f) { set("Font", f.toJson()); }
    QString ParentName() const { return s("Parent"); }

    // Gives the control the keyboard focus.
    void SetFocus();
    bool Focused() const;

    // Event bindings: event name ("OnClick") -> handler name of the form's class.
    void bindEvent(const QString& event, const QString& handler);
    QString handlerFor(const QString& event) const { return events_.value(event); }
    const QHash<QString, QString>& events() const { return events_; }
    // Runs the bound handler, as the user's action would (errors end in the error box).
    void fire(const QString& event, Event e = {});
    // A user's click (buttons, menu items, list rows).
    virtual void Click() { fire(QStringLiteral("OnClick")); }

    // Properties as stored.
    QJsonValue get(const QString& key) const { return p_.value(key); }
    void set(const QString& key, const QJsonValue& v);
    QJsonObject save() const;
    void load(const QJsonObject& o);

protected:
    QString s(const char* k) const { return p_.value(QLatin1String(k)).toString(); }
    int i(const char* k, int d = 0) const { return p_.value(QLatin1String(k)).toInt(d); }
    bool b(const char* k, bool d = false) const { return p_.value(QLatin1String(k)).toBool(d); }
    void setWidget(QWidget* w);
    // Applies one property to the widget; kinds handle their own and pass the rest on.
    virtual void apply(const QString& key, const QJsonValue& v);
    // Updates stored sizes that follow the widget (auto-sized controls).
    void storeSize(int w, int h);
    virtual void saveExtra(QJsonObject&) const {}
    void applyGeometry();
    void applyPalette();

    Form& owner_;
    QString kind_;
    // Guarded: a control placed on a panel loses its widget with the panel's.
    QPointer<QWidget> widget_;
    QJsonObject p_;
    QHash<QString, QString> events_;
    bool loading_ = false;
};

Color toColor(int r, int g, int b);

} // namespace tarnok::ui
