#include "platform/ui/Controls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/files/Files.h"
#include "platform/rtf/Rtf.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace tarnok::ui {

Color toColor(int r, int g, int b) { return r + 256 * g + 65536 * b; }

namespace {
// A stored list of texts (Lines, Items).
QStringList textList(const QJsonValue& v) {
    QStringList l;
    for (const QJsonValue& x : v.toArray()) l.append(x.toString());
    return l;
}

QColor qcolor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont qfont(const FontSpec& f, const QFont& base) {
    QFont q = base;
    if (!f.Name.isEmpty()) q.setFamily(f.Name);
    if (f.Height > 0) q.setPixelSize(f.Height);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.StrikeOut);
    return q;
}

FontDialog::Chooser& chooser() {
    static FontDialog::Chooser c;
    return c;
}
} // namespace

// ---- FontSpec ----

QJsonObject FontSpec::toJson() const {
    QJsonObject o;
    if (!Name.isEmpty()) o["Name"] = Name;
    if (Height) o["Height"] = Height;
    if (Bold) o["Bold"] = true;
    if (Italic) o["Italic"] = true;
    if (Underline) o["Underline"] = true;
    if (StrikeOut) o["StrikeOut"] = true;
    if (FontColor != kDefaultColor) o["Color"] = FontColor;
    return o;
}

FontSpec FontSpec::fromJson(const QJsonObject& o) {
    FontSpec f;
    f.Name = o.value("Name").toString();
    f.Height = o.value("Height").toInt();
    f.Bold = o.value("Bold").toBool();
    f.Italic = o.value("Italic").toBool();
    f.Underline = o.value("Underline").toBool();
    f.StrikeOut = o.value("StrikeOut").toBool();
    f.FontColor = o.value("Color").toInt(kDefaultColor);
    return f;
}

// ---- Control ----

Control::Control(Form& owner, const QString& kind) : owner_(owner), kind_(kind) {}

Control::~Control() { delete widget_; }

void Control::setWidget(QWidget* w) {
    widget_ = w;
    if (w) w->setAttribute(Qt::WA_DeleteOnClose, false);
}

void Control::setBounds(int l, int t, int w, int h) {
    p_["Left"] = l;
    p_["Top"] = t;
    p_["Width"] = w;
    p_["Height"] = h;
    applyGeometry();
}

void Control::set(const QString& key, const QJsonValue& v) {
    p_[key] = v;
    apply(key, v);
}

void Control::storeSize(int w, int h) {
    p_["Width"] = w;
    p_["Height"] = h;
    if (widget_) widget_->resize(w, h);
}

void Control::applyGeometry() {
    if (!widget_) return;
    widget_->setGeometry(Left(), Top(), Width(), Height());
    owner_.noteExtent(Left() + Width(), Top() + Height());
}

void Control::applyPalette() {
    if (!widget_) return;
    QPalette pal = widget_->palette();
    const Color bg = color();
    const bool transparent = b("Transparent", false);
    if (bg != kDefaultColor && !transparent) {
        pal.setColor(QPalette::Window, qcolor(bg));
        pal.setColor(QPalette::Base, qcolor(bg));
        pal.setColor(QPalette::Button, qcolor(bg));
        widget_->setAutoFillBackground(true);
    } else {
        widget_->setAutoFillBackground(false);
    }
    const FontSpec f = font();
    if (f.FontColor != kDefaultColor) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, qcolor(f.FontColor));
    }
    widget_->setPalette(pal);
}

void Control::apply(const QString& key, const QJsonValue& v) {
    if (!widget_) return;
    if (key == u"Left" || key == u"Top" || key == u"Width" || key == u"Height") {
        applyGeometry();
    } else if (key == u"Visible") {
        widget_->setVisible(v.toBool(true));
    } else if (key == u"Enabled") {
        widget_->setEnabled(v.toBool(true));
    } else if (key == u"Hint" || key == u"ShowHint") {
        widget_->setToolTip(ShowHint() ? Hint() : QString());
        widget_->setAccessibleDescription(Hint());
    } else if (key == u"Font") {
        widget_->setFont(qfont(font(), owner_.window()->font()));
        applyPalette();
    } else if (key == u"Color" || key == u"Transparent") {
        applyPalette();
    } else if (key == u"Name") {
        widget_->setObjectName(v.toString());
    } else if (key == u"Cursor") {
        if (v.toString() == u"Hand") widget_->setCursor(Qt::PointingHandCursor);
        else widget_->unsetCursor();
    }
}

void Control::SetFocus() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
    owner_.setFocused(this);
}

bool Control::Focused() const { return owner_.focused() == this; }

void Control::bindEvent(const QString& event, const QString& handler) {
    if (handler.isEmpty()) events_.remove(event);
    else events_.insert(event, handler);
}

void Control::fire(const QString& event, Event e) {
    const QString h = events_.value(event);
    if (h.isEmpty()) return;
    e.Sender = this;
    owner_.dispatch(h, e);
}

QJsonObject Control::save() const {
    QJsonObject o = p_;
    o["Kind"] = kind_;
    saveExtra(o);
    if (!events_.isEmpty()) {
        QJsonObject ev;
        for (auto it = events_.constBegin(); it != events_.constEnd(); ++it) ev[it.key()] = it.value();
        o["Events"] = ev;
    }
    return o;
}

void Control::load(const QJsonObject& o) {
    loading_ = true;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        if (it.key() == u"Kind") continue;
        if (it.key() == u"Events") {
            const QJsonObject ev = it.value().toObject();
            for (auto e = ev.constBegin(); e != ev.constEnd(); ++e) bindEvent(e.key(), e.value().toString());
            continue;
        }
        p_[it.key()] = it.value();
    }
    // Geometry first, then the rest, so auto-sizing sees the final font and caption.
    applyGeometry();
    for (auto it = p_.constBegin(); it != p_.constEnd(); ++it) apply(it.key(), it.value());
    loading_ = false;
    apply(QStringLiteral("Loaded"), QJsonValue());
}

// ---- Label ----

Label::Label(Form& owner) : Control(owner, QStringLiteral("Label")) {
    label_ = new QLabel(owner.canvas());
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(label_);
}

void Label::fit() {
    if (!AutoSize() || loading_) return;
    if (b("WordWrap", false)) {
        const int w = Width() > 0 ? Width() : label_->sizeHint().width();
        storeSize(w, label_->heightForWidth(w));
    } else {
        const QSize s = label_->sizeHint();
        storeSize(s.width(), s.height());
    }
}

void Label::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Caption") {
        label_->setText(v.toString());
        label_->setAccessibleName(v.toString());
        fit();
    } else if (key == u"WordWrap") {
        label_->setWordWrap(v.toBool());
        fit();
    } else if (key == u"Alignment") {
        const QString a = v.toString();
        label_->setAlignment((a == u"Center" ? Qt::AlignHCenter : a == u"Right" ? Qt::AlignRight : Qt::AlignLeft) |
                             Qt::AlignTop);
    } else if (key == u"Loaded") {
        // A stored size is kept as it was written (a snapshot reads back identical).
        if (!p_.contains("Width") || !p_.contains("Height")) fit();
    } else if (key == u"AutoSize") {
        fit();
    } else {
        Control::apply(key, v);
        if (key == u"Font") fit();
    }
}

// ---- Button ----

Button::Button(Form& owner, const QString& kind) : Control(owner, kind) {
    if (kind == u"SpeedButton") {
        auto* tb = new QToolButton(owner.canvas());
        tb->setAutoRaise(true);
        tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button_ = tb;
    } else {
        button_ = new QPushButton(owner.canvas());
    }
    button_->setFocusPolicy(Qt::StrongFocus);
    setWidget(button_);
    QObject::connect(button_, &QAbstractButton::clicked, [this] {
        SetFocus();
        Click();
    });
}

void Button::Click() {
    if (!Enabled()) return;
    const int mr = ModalResult();
    fire(QStringLiteral("OnClick"));
    if (mr != 0) owner_.setModalResult(mr);
}

void Button::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Caption") {
        button_->setText(v.toString());
        button_->setAccessibleName(QString(v.toString()).remove(u'&'));
    } else if (key == u"Glyph") {
        const QPixmap pm(files::resolve(v.toString()));
        button_->setIcon(QIcon(pm));
        if (!pm.isNull()) button_->setIconSize(pm.size());
    } else if (key == u"Default") {
        if (auto* pb = qobject_cast<QPushButton*>(button_)) pb->setDefault(v.toBool());
    } else {
        Control::apply(key, v);
    }
}

// ---- Image ----

Image::Image(Form& owner) : Control(owner, QStringLiteral("Image")) {
    label_ = new QLabel(owner.canvas());
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(label_);
}

bool Image::HasPicture() const { return !label_->pixmap().isNull(); }

void Image::refresh() {
    const QString pic = Picture();
    QPixmap pm;
    if (!pic.isEmpty()) pm.load(pic.startsWith(u':') ? pic : files::resolve(pic));
    label_->setPixmap(pm);
    if (b("AutoSize", false) && !pm.isNull() && !loading_) storeSize(pm.width(), pm.height());
}

bool Image::LoadFromFile(const QString& path) {
    QPixmap pm;
    if (!path.isEmpty() && !pm.load(files::resolve(path))) return false;
    set("Picture", path);
    return true;
}

void Image::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Picture" || key == u"AutoSize" || key == u"Loaded") {
        refresh();
    } else if (key == u"Center") {
        label_->setAlignment(v.toBool() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    } else if (key == u"Stretch") {
        label_->setScaledContents(v.toBool());
    } else {
        Control::apply(key, v);
    }
}

// ---- TextPane ----

TextPane::TextPane(Form& owner, const QString& kind) : Control(owner, kind) {}

QStringList TextPane::Lines() const { return readLines(); }

void TextPane::setLines(const QStringList& lines) { writeLines(lines); }

void TextPane::Add(const QString& line) {
    QStringList l = readLines();
    l.append(line);
    writeLines(l);
}

QString TextPane::Text() const {
    QString t;
    for (const QString& l : readLines()) t += l + QStringLiteral("\r\n");
    return t;
}

void TextPane::saveExtra(QJsonObject& o) const {
    o["Lines"] = QJsonArray::fromStringList(readLines());
}

void TextPane::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Lines") {
        writeLines(textList(v));
    } else if (key == u"WordWrap") {
        applyWrap(v.toBool(true));
    } else if (key == u"ScrollBars") {
        applyScrollBars(v.toString());
    } else if (key == u"ReadOnly") {
        if (auto* m = qobject_cast<QPlainTextEdit*>(widget_)) m->setReadOnly(v.toBool());
    } else if (key == u"BorderStyle") {
        if (auto* f = qobject_cast<QFrame*>(widget_)) f->setFrameShape(v.toString() == u"None" ? QFrame::NoFrame : QFrame::StyledPanel);
    } else {
        Control::apply(key, v);
    }
}

namespace {
void scrollPolicies(QAbstractScrollArea* a, const QString& v) {
    const bool vert = v == u"Vertical" || v == u"Both";
    const bool horz = v == u"Horizontal" || v == u"Both";
    a->setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    a->setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

QStringList docLines(const QTextDocument* d) {
    QStringList out;
    if (d->isEmpty()) return out;
    for (QTextBlock bl = d->begin(); bl.isValid(); bl = bl.next()) out.append(bl.text());
    return out;
}
} // namespace

// ---- Memo ----

Memo::Memo(Form& owner) : TextPane(owner, QStringLiteral("Memo")) {
    edit_ = new QPlainTextEdit(owner.canvas());
    setWidget(edit_);
    QObject::connect(edit_, &QPlainTextEdit::textChanged, [this] {
        if (!loading_) fire(QStringLiteral("OnChange"));
    });
}

void Memo::applyWrap(bool wrap) { edit_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }
void Memo::applyScrollBars(const QString& v) { scrollPolicies(edit_, v); }
QStringList Memo::readLines() const { return docLines(edit_->document()); }
void Memo::writeLines(const QStringList& lines) {
    const bool was = loading_;
    loading_ = true;
    edit_->setPlainText(lines.join(u'\n'));
    loading_ = was;
}

bool TextPane::Modified() const {
    if (auto* m = qobject_cast<QPlainTextEdit*>(widget_)) return m->document()->isModified();
    if (auto* r = qobject_cast<QTextEdit*>(widget_)) return r->document()->isModified();
    return false;
}

void TextPane::setModified(bool v) {
    if (auto* m = qobject_cast<QPlainTextEdit*>(widget_)) m->document()->setModified(v);
    if (auto* r = qobject_cast<QTextEdit*>(widget_)) r->document()->setModified(v);
}

// ---- RichEdit ----

namespace {
// Focus leaving and mouse presses reach the program's handlers.
class RichEditWidget : public QTextEdit {
public:
    RichEditWidget(QWidget* parent, RichEdit* owner) : QTextEdit(parent), owner_(owner) {}
protected:
    void focusOutEvent(QFocusEvent* e) override {
        QTextEdit::focusOutEvent(e);
        owner_->fire(QStringLiteral("OnExit"));
    }
    void mousePressEvent(QMouseEvent* e) override {
        QTextEdit::mousePressEvent(e);
        Event ev;
        ev.Button = e->button();
        ev.X = int(e->position().x());
        ev.Y = int(e->position().y());
        owner_->fire(QStringLiteral("OnMouseDown"), ev);
    }
private:
    RichEdit* owner_;
};
} // namespace

RichEdit::RichEdit(Form& owner) : TextPane(owner, QStringLiteral("RichEdit")) {
    edit_ = new RichEditWidget(owner.canvas(), this);
    edit_->setAcceptRichText(false);
    setWidget(edit_);
    QObject::connect(edit_, &QTextEdit::selectionChanged, [this] {
        if (!loading_) fire(QStringLiteral("OnSelectionChange"));
    });
    QObject::connect(edit_, &QTextEdit::textChanged, [this] {
        if (!loading_) fire(QStringLiteral("OnChange"));
    });
}

QTextDocument* RichEdit::document() const { return edit_->document(); }

void RichEdit::applyWrap(bool wrap) { edit_->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }
void RichEdit::applyScrollBars(const QString& v) { scrollPolicies(edit_, v); }
QStringList RichEdit::readLines() const { return docLines(edit_->document()); }
void RichEdit::writeLines(const QStringList& lines) {
    const bool was = loading_;
    loading_ = true;
    edit_->setPlainText(lines.join(u'\n'));
    loading_ = was;
}

void RichEdit::apply(const QString& key, const QJsonValue& v) {
    if (key == u"ReadOnly") {
        edit_->setReadOnly(v.toBool());
    } else if (key == u"Margin") {
        edit_->document()->setDocumentMargin(v.toInt());
    } else {
        TextPane::apply(key, v);
    }
}

void RichEdit::LoadFromFile(const QString& path) {
    const QByteArray data = text::readBytes(path);
    const bool was = loading_;
    loading_ = true;
    if (PlainText()) edit_->setPlainText(text::splitLines(data).join(u'\n'));
    else rtf::read(data, *edit_->document());
    loading_ = was;
    edit_->document()->setModified(false);
}

void RichEdit::SaveToFile(const QString& path) {
    // A formatted text has no backup: it is replaced whole or left as it was.
    text::writeBytesWhole(path, PlainText() ? text::joinLines(readLines()) : rtf::write(*edit_->document()));
}

FontSpec RichEdit::SelAttributes() const {
    const QTextCharFormat cf = edit_->textCursor().charFormat();
    FontSpec f;
    const QFont q = cf.font();
    f.Name = q.family();
    if (cf.fontPointSize() > 0) f.setSize(int(cf.fontPointSize() + 0.5));
    f.Bold = q.bold();
    f.Italic = q.italic();
    f.Underline = q.underline();
    f.StrikeOut = q.strikeOut();
    if (cf.foreground().style() != Qt::NoBrush) {
        const QColor c = cf.foreground().color();
        f.FontColor = toColor(c.red(), c.green(), c.blue());
    }
    return f;
}

void RichEdit::setSelAttributes(const FontSpec& f) {
    QTextCharFormat cf;
    if (!f.Name.isEmpty()) cf.setFontFamilies({f.Name});
    if (f.Height > 0) cf.setFontPointSize(f.Size());
    cf.setFontWeight(f.Bold ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(f.Italic);
    cf.setFontUnderline(f.Underline);
    cf.setFontStrikeOut(f.StrikeOut);
    if (f.FontColor != kDefaultColor) cf.setForeground(qcolor(f.FontColor));
    edit_->mergeCurrentCharFormat(cf);
}

int RichEdit::SelLength() const {
    const QTextCursor c = edit_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichEdit::SelectAll() { edit_->selectAll(); }

void RichEdit::setSelection(int start, int length) {
    QTextCursor c(edit_->document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

// ---- Edit ----

Edit::Edit(Form& owner, const QString& kind) : Control(owner, kind) {
    edit_ = new QLineEdit(owner.canvas());
    setWidget(edit_);
    QObject::connect(edit_, &QLineEdit::textEdited, [this] { p_["Text"] = edit_->text(); fire(QStringLiteral("OnChange")); });
    QObject::connect(edit_, &QLineEdit::returnPressed, [this] { owner_.pressDefault(); });
}

QString Edit::Text() const { return edit_->text(); }
void Edit::setText(const QString& t) { set("Text", t); }

void Edit::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Text") {
        edit_->setText(v.toString());
    } else if (key == u"MaxLength") {
        edit_->setMaxLength(v.toInt() > 0 ? v.toInt() : 32767);
    } else if (key == u"PasswordChar") {
        const QString c = v.toString();
        edit_->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        // The mask character itself, not the style's dot.
        edit_->setStyleSheet(c.isEmpty() ? QString()
                                         : QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(c[0].unicode()));
    } else if (key == u"ReadOnly") {
        edit_->setReadOnly(v.toBool());
    } else {
        Control::apply(key, v);
    }
}

// ---- ComboBox ----

ComboBox::ComboBox(Form& owner) : Control(owner, QStringLiteral("ComboBox")) {
    combo_ = new QComboBox(owner.canvas());
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    setWidget(combo_);
    QObject::connect(combo_, &QComboBox::activated, [this](int) { fire(QStringLiteral("OnClick")); });
    QObject::connect(combo_, &QComboBox::editTextChanged, [this](const QString&) {
        if (!loading_) fire(QStringLiteral("OnChange"));
    });
}

QStringList ComboBox::Items() const {
    QStringList l;
    for (int i = 0; i < combo_->count(); ++i) l.append(combo_->itemText(i));
    return l;
}

void ComboBox::setItems(const QStringList& items) {
    const bool was = loading_;
    loading_ = true;
    const QString t = combo_->currentText();
    combo_->clear();
    combo_->addItems(items);
    combo_->setCurrentIndex(-1);
    if (combo_->isEditable()) combo_->setEditText(t);
    loading_ = was;
}

void ComboBox::AddItem(const QString& item) {
    const bool was = loading_;
    loading_ = true;
    const QString t = combo_->currentText();
    const int idx = combo_->currentIndex();
    combo_->addItem(item);
    combo_->setCurrentIndex(idx);
    if (combo_->isEditable()) combo_->setEditText(t);
    loading_ = was;
}

QString ComboBox::Text() const { return combo_->currentText(); }

void ComboBox::setText(const QString& t) {
    const bool was = loading_;
    loading_ = true;
    if (combo_->isEditable()) combo_->setEditText(t);
    else combo_->setCurrentIndex(combo_->findText(t));
    loading_ = was;
}

int ComboBox::ItemIndex() const {
    const int i = combo_->currentIndex();
    if (i >= 0 && combo_->isEditable() && combo_->itemText(i) != combo_->currentText()) return -1;
    return i;
}

void ComboBox::setItemIndex(int i) {
    const bool was = loading_;
    loading_ = true;
    combo_->setCurrentIndex(i);
    loading_ = was;
}

void ComboBox::Choose(int index) {
    setItemIndex(index);
    fire(QStringLiteral("OnClick"));
}

void ComboBox::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Items") {
        setItems(textList(v));
    } else if (key == u"Text") {
        setText(v.toString());
    } else if (key == u"DropDownCount") {
        combo_->setMaxVisibleItems(v.toInt());
    } else if (key == u"Style") {
        combo_->setEditable(v.toString() != u"DropDownList");
    } else {
        Control::apply(key, v);
    }
}

// ---- ListBox ----

ListBox::ListBox(Form& owner, const QString& kind) : Control(owner, kind) {
    list_ = new QListWidget(owner.canvas());
    setWidget(list_);
    QObject::connect(list_, &QListWidget::itemClicked, [this](QListWidgetItem*) { fire(QStringLiteral("OnClick")); });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) { fire(QStringLiteral("OnDblClick")); });
}

QStringList ListBox::Items() const {
    QStringList l;
    for (int i = 0; i < list_->count(); ++i) l.append(list_->item(i)->text());
    return l;
}

void ListBox::setItems(const QStringList& items) {
    list_->clear();
    list_->addItems(items);
}

void ListBox::AddItem(const QString& item) { list_->addItem(item); }
int ListBox::ItemIndex() const { return list_->currentRow(); }
void ListBox::setItemIndex(int i) { list_->setCurrentRow(i); }

void ListBox::Choose(int index) {
    setItemIndex(index);
    fire(QStringLiteral("OnClick"));
}

void ListBox::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Items") {
        setItems(textList(v));
    } else {
        Control::apply(key, v);
    }
}

// ---- DirectoryListBox ----

DirectoryListBox::DirectoryListBox(Form& owner) : ListBox(owner, QStringLiteral("DirectoryListBox")) {}

void DirectoryListBox::apply(const QString& key, const QJsonValue& v) {
    if (key != u"Directory") {
        ListBox::apply(key, v);
        return;
    }
    QString dir = files::resolve(v.toString());
    QStringList items{QStringLiteral("/")};
    for (const QString& part : dir.split(u'/', Qt::SkipEmptyParts)) items.append(part);
    items.append(files::subfolders(dir));
    setItems(items);
}

// ---- Panel ----

Panel::Panel(Form& owner, const QString& kind) : Control(owner, kind) {
    auto* f = new QFrame(owner.canvas());
    f->setFrameShape(kind == u"Bevel" ? QFrame::Box : QFrame::NoFrame);
    setWidget(f);
}

// ---- FontDialog ----

FontDialog::FontDialog(Form& owner) : Control(owner, QStringLiteral("FontDialog")) {}

void FontDialog::setChooser(Chooser c) { chooser() = std::move(c); }

bool FontDialog::Execute() {
    FontSpec f = font();
    bool ok = false;
    if (chooser()) {
        ok = chooser()(f);
    } else {
        const QFont chosen = QFontDialog::getFont(&ok, qfont(f, QFont()), owner_.window());
        if (ok) {
            f.Name = chosen.family();
            f.setSize(chosen.pointSize() > 0 ? chosen.pointSize() : 10);
            f.Bold = chosen.bold();
            f.Italic = chosen.italic();
            f.Underline = chosen.underline();
            f.StrikeOut = chosen.strikeOut();
        }
    }
    app().reactivate();
    if (ok) setFont(f);
    return ok;
}

// ---- Menus ----

MenuItem::MenuItem(Form& owner, const QString& kind) : Control(owner, kind) {
    action_ = new QAction();
    QObject::connect(action_, &QAction::triggered, [this] { Click(); });
}

MenuItem::~MenuItem() {
    delete action_;
    delete menu_;
}

void MenuItem::Click() {
    if (!Enabled() || !children.empty()) return;
    fire(QStringLiteral("OnClick"));
}

void MenuItem::attach(QMenuBar* bar, MenuItem* parent) {
    if (!children.empty()) {
        if (!menu_) menu_ = new QMenu();
        menu_->clear();
        menu_->setTitle(Caption());
        action_->setMenu(menu_);
        for (MenuItem* c : children) c->attach(nullptr, this);
    }
    if (parent) parent->menu_->addAction(action_);
    else if (bar) bar->addAction(action_);
}

void MenuItem::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Caption") {
        action_->setText(v.toString());
        if (menu_) menu_->setTitle(v.toString());
    } else if (key == u"Visible") {
        action_->setVisible(v.toBool(true));
    } else if (key == u"Enabled") {
        action_->setEnabled(v.toBool(true));
    } else if (key == u"ShortCut") {
        action_->setShortcut(QKeySequence(v.toString()));
        action_->setShortcutContext(Qt::WindowShortcut);
    } else if (key == u"Checked") {
        action_->setCheckable(true);
        action_->setChecked(v.toBool());
    }
}

MainMenu::MainMenu(Form& owner) : Control(owner, QStringLiteral("MainMenu")) {}

QMenuBar* MainMenu::bar() const { return owner_.menuBar(); }

// ---- Factory ----

Control* createControl(Form& owner, const QString& kind) {
    if (kind == u"Label") return new Label(owner);
    if (kind == u"Button" || kind == u"BitBtn" || kind == u"SpeedButton") return new Button(owner, kind);
    if (kind == u"Image") return new Image(owner);
    if (kind == u"RichEdit") return new RichEdit(owner);
    if (kind == u"Memo") return new Memo(owner);
    if (kind == u"Edit" || kind == u"MaskEdit") return new Edit(owner, kind);
    if (kind == u"ComboBox") return new ComboBox(owner);
    if (kind == u"ListBox") return new ListBox(owner);
    if (kind == u"DirectoryListBox") return new DirectoryListBox(owner);
    if (kind == u"Panel" || kind == u"Bevel") return new Panel(owner, kind);
    if (kind == u"FontDialog") return new FontDialog(owner);
    if (kind == u"MenuItem") return new MenuItem(owner);
    if (kind == u"MainMenu") return new MainMenu(owner);
    return nullptr;
}

} // namespace tarnok::ui
