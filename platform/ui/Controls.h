#pragma once
// Controls with the properties the windows use, each a real Qt widget placed at absolute
// pixel positions. Properties are kept in one JSON object per control, so a layout file and
// a window snapshot are the same thing; the typed accessors are the program's view of them.
#include <QJsonArray>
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
    QWidget* widget_ = nullptr;
    QJsonObject p_;
    QHash<QString, QString> events_;
    bool loading_ = false;
};

class Label : public Control {
public:
    explicit Label(Form& owner);
    bool AutoSize() const { return b("AutoSize", true); }
    // Takes the size of its text again (the window's font changed).
    void refit() { fit(); }
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    void fit();
    QLabel* label_;
};

// Push button, button with a picture, and flat speed button.
class Button : public Control {
public:
    Button(Form& owner, const QString& kind = QStringLiteral("Button"));
    int ModalResult() const { return i("ModalResult"); }
    void Click() override;
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    QAbstractButton* button_;
};

class Image : public Control {
public:
    explicit Image(Form& owner);
    // A picture file ("" clears the picture). False when it cannot be loaded.
    bool LoadFromFile(const QString& path);
    QString Picture() const { return s("Picture"); }
    bool HasPicture() const;
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    void refresh();
    QLabel* label_;
};

// Shared by the plain and the rich text panes.
class TextPane : public Control {
public:
    TextPane(Form& owner, const QString& kind);
    QStringList Lines() const;
    void setLines(const QStringList& lines);
    void Clear() { setLines({}); }
    void Add(const QString& line);
    QString Text() const;
    bool ReadOnly() const { return b("ReadOnly", false); }
    void setReadOnly(bool v) { set("ReadOnly", v); }
    QString ScrollBars() const { return s("ScrollBars"); }
    void setScrollBars(const QString& v) { set("ScrollBars", v); }
    bool Modified() const;
    void setModified(bool v);
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    void saveExtra(QJsonObject& o) const override;
    virtual void applyWrap(bool wrap) = 0;
    virtual void applyScrollBars(const QString& v) = 0;
    virtual QStringList readLines() const = 0;
    virtual void writeLines(const QStringList& lines) = 0;
};

class Memo : public TextPane {
public:
    explicit Memo(Form& owner);
    QPlainTextEdit* edit() const { return edit_; }
protected:
    void applyWrap(bool wrap) override;
    void applyScrollBars(const QString& v) override;
    QStringList readLines() const override;
    void writeLines(const QStringList& lines) override;
private:
    QPlainTextEdit* edit_;
};

class RichEdit : public TextPane {
public:
    explicit RichEdit(Form& owner);
    QTextEdit* edit() const { return edit_; }
    QTextDocument* document() const;
    // Rich text (unless PlainText is set). Throw FileError.
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path);
    bool PlainText() const { return b("PlainText", false); }
    // Formatting of the selection (or of typing when nothing is selected).
    FontSpec SelAttributes() const;
    void setSelAttributes(const FontSpec& f);
    int SelLength() const;
    void SelectAll();
    void setSelection(int start, int length);
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    void applyWrap(bool wrap) override;
    void applyScrollBars(const QString& v) override;
    QStringList readLines() const override;
    void writeLines(const QStringList& lines) override;
private:
    QTextEdit* edit_;
};

class Edit : public Control {
public:
    Edit(Form& owner, const QString& kind = QStringLiteral("Edit"));
    QString Text() const;
    void setText(const QString& t);
    QLineEdit* edit() const { return edit_; }
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    QLineEdit* edit_;
};

class ComboBox : public Control {
public:
    explicit ComboBox(Form& owner);
    QStringList Items() const;
    void setItems(const QStringList& items);
    void AddItem(const QString& item);
    void ClearItems() { setItems({}); }
    QString Text() const;
    void setText(const QString& t);
    int ItemIndex() const;
    void setItemIndex(int i);
    // The user choosing an item: selects it and fires OnClick.
    void Choose(int index);
    QComboBox* combo() const { return combo_; }
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    QComboBox* combo_;
};

class ListBox : public Control {
public:
    ListBox(Form& owner, const QString& kind = QStringLiteral("ListBox"));
    QStringList Items() const;
    void setItems(const QStringList& items);
    void AddItem(const QString& item);
    int ItemIndex() const;
    void setItemIndex(int i);
    void Choose(int index);
    QListWidget* list() const { return list_; }
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    QListWidget* list_;
};

// A folder list: the folders from the root down to Directory, then Directory's visible
// subfolders in name order (case ignored).
class DirectoryListBox : public ListBox {
public:
    explicit DirectoryListBox(Form& owner);
    QString Directory() const { return s("Directory"); }
    void setDirectory(const QString& d) { set("Directory", d); }
protected:
    void apply(const QString& key, const QJsonValue& v) override;
};

class Panel : public Control {
public:
    Panel(Form& owner, const QString& kind = QStringLiteral("Panel"));
};

// Non-visual: the font dialog. Execute() asks the installed chooser.
class FontDialog : public Control {
public:
    explicit FontDialog(Form& owner);
    bool Execute();
    using Chooser = std::function<bool(FontSpec&)>;
    static void setChooser(Chooser c);
};

class MenuItem : public Control {
public:
    explicit MenuItem(Form& owner, const QString& kind = QStringLiteral("MenuItem"));
    ~MenuItem() override;
    QString ShortCut() const { return s("ShortCut"); }
    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_; }
    std::vector<MenuItem*> children;
    void attach(QMenuBar* bar, MenuItem* parent);
    void Click() override;
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

class MainMenu : public Control {
public:
    explicit MainMenu(Form& owner);
    QMenuBar* bar() const;
};

// Creates a control of a kind by name ("Label", "Button", ...); null for an unknown kind.
Control* createControl(Form& owner, const QString& kind);

Color toColor(int r, int g, int b);

} // namespace tarnok::ui
