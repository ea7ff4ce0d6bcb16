#include "platform/ui/TextPanes.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Form.h"
#include "platform/rtf/Rtf.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace tarnok::ui {

using namespace detail;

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

int TextPane::TextLength() const {
    const QStringList lines = readLines();
    qsizetype n = 0;
    for (const QString& l : lines) n += l.size();
    if (lines.size() > 1) n += 2 * (lines.size() - 1);
    return int(n);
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
    } else if (key == u"Transparent") {
        // The pane's own background goes too, so what lies under it shows through.
        Control::apply(key, v);
        if (auto* a = qobject_cast<QAbstractScrollArea*>(widget_)) a->viewport()->setAutoFillBackground(!v.toBool());
    } else if (key == u"BorderStyle") {
        if (auto* f = qobject_cast<QFrame*>(widget_)) f->setFrameShape(v.toString() == u"None" ? QFrame::NoFrame : QFrame::StyledPanel);
    } else if (key == u"Alignment") {
        // Lines without an alignment of their own follow the pane's.
        const QString a = v.toString();
        QTextDocument* d = nullptr;
        if (auto* m = qobject_cast<QPlainTextEdit*>(widget_)) d = m->document();
        if (auto* r = qobject_cast<QTextEdit*>(widget_)) d = r->document();
        if (d) {
            QTextOption o = d->defaultTextOption();
            o.setAlignment(a == u"Center" ? Qt::AlignHCenter : a == u"Right" ? Qt::AlignRight : Qt::AlignLeft);
            d->setDefaultTextOption(o);
        }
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
// The box's lines are the file's lines unchanged: a lone LF inside a line stays in its line
// (shown as a line separator, not a new line), and a last line that is empty is kept by a
// final empty paragraph, which reading drops again, as a memo's text ending in a line break
// has no line after it.
QStringList Memo::readLines() const {
    QStringList out = docLines(edit_->document());
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    for (QString& l : out) l.replace(QChar::LineSeparator, u'\n');
    return out;
}
void Memo::writeLines(const QStringList& lines) {
    const bool was = loading_;
    loading_ = true;
    QString t;
    qsizetype total = 0;
    for (const QString& l : lines) total += l.size() + 1;
    t.reserve(total);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) t += u'\n';
        QString l = lines[i];
        l.replace(u'\n', QChar::LineSeparator);
        t += l;
    }
    if (!lines.isEmpty() && lines.last().isEmpty()) t += u'\n';
    edit_->setPlainText(t);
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
// Qt's text layout never finishes once a text is laid out taller (or, unwrapped, wider) than
// about 8.4 million pixels. A text is refused well before that, by an estimate made before any
// layout that rather overstates: every character a full em wide, lines 1.25 em apart.
constexpr double kMaxLayoutExtent = 4.0e6;
constexpr double kLineSpacing = 1.25;
constexpr double kMinWrapWidth = 16.0;

class LayoutEstimate {
public:
    // wrapWidth 0: lines are not wrapped.
    LayoutEstimate(double wrapWidth, double dpi) : wrapWidth_(wrapWidth), dpi_(dpi) {}

    double pixels(double points) const { return points * dpi_ / 72.0; }

    void paragraph(double leftRight, double minPx) {
        inset_ = leftRight;
        linePx_ = minPx;
    }
    void run(qsizetype chars, double px) {
        linePx_ = std::max(linePx_, px);
        advance_ += double(chars) * px;
    }
    // The end of a line the text itself breaks (a paragraph end or a line break inside one).
    void endLine() {
        double lines = 1;
        if (wrapWidth_ > 0) lines = std::max(1.0, std::ceil(advance_ / std::max(kMinWrapWidth, wrapWidth_ - inset_)));
        else widest_ = std::max(widest_, advance_ + inset_);
        height_ += lines * linePx_ * kLineSpacing;
        advance_ = 0;
    }
    bool fits() const { return height_ <= kMaxLayoutExtent && widest_ <= kMaxLayoutExtent; }

private:
    double wrapWidth_;
    double dpi_;
    double inset_ = 0;
    double linePx_ = 0;
    double advance_ = 0;
    double height_ = 0;
    double widest_ = 0;
};

// A run without a size of its own has the document's font, which may be sized in pixels.
double pixelsOf(const LayoutEstimate& e, const QTextCharFormat& f, const QFont& base) {
    const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
    return pt > 0 ? e.pixels(pt) : std::max(0, base.pixelSize());
}

// The pane's width as it stands: a text laid out narrower only grows taller.
LayoutEstimate estimateFor(const QTextEdit& edit) {
    if (edit.lineWrapMode() == QTextEdit::NoWrap) return LayoutEstimate(0, edit.logicalDpiY());
    const double width = edit.width() - 2 * edit.frameWidth() - edit.verticalScrollBar()->sizeHint().width() -
                         2 * edit.document()->documentMargin();
    return LayoutEstimate(std::max(width, kMinWrapWidth), edit.logicalDpiY());
}

bool fitsLayout(const QTextEdit& edit, const QStringList& lines) {
    LayoutEstimate e = estimateFor(edit);
    const double px = pixelsOf(e, QTextCharFormat(), edit.document()->defaultFont());
    for (const QString& l : lines) {
        e.paragraph(0, px);
        e.run(l.size(), px);
        e.endLine();
        if (!e.fits()) return false;
    }
    return true;
}

bool fitsLayout(const QTextEdit& edit, const QTextDocument& d) {
    LayoutEstimate e = estimateFor(edit);
    const QFont base = d.defaultFont();
    for (QTextBlock bl = d.begin(); bl.isValid(); bl = bl.next()) {
        const QTextBlockFormat bf = bl.blockFormat();
        e.paragraph(bf.leftMargin() + bf.rightMargin() + std::abs(bf.textIndent()), pixelsOf(e, bl.charFormat(), base));
        for (auto it = bl.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const double px = pixelsOf(e, fr.charFormat(), base);
            const QString t = fr.text();
            qsizetype from = 0;
            for (qsizetype at; (at = t.indexOf(QChar::LineSeparator, from)) >= 0; from = at + 1) {
                e.run(at - from, px);
                e.endLine();
            }
            e.run(t.size() - from, px);
        }
        e.endLine();
        if (!e.fits()) return false;
    }
    return true;
}

// Focus leaving and mouse presses reach the program's handlers.
class RichEditWidget : public QTextEdit {
public:
    RichEditWidget(QWidget* parent, RichEdit* owner) : QTextEdit(parent), owner_(owner) {
        // The right button belongs to the program (the font of the selection), as in a
        // plain rich edit box; Qt's own menu would come up over it.
        setContextMenuPolicy(Qt::NoContextMenu);
    }
protected:
    void focusOutEvent(QFocusEvent* e) override {
        QTextEdit::focusOutEvent(e);
        // Exit means the focus went to another control of this window: not a menu opening,
        // a dialog or message box over the window, or the window losing activation.
        if (owner_->owner().focusMovedFrom(*owner_, e->reason())) owner_->fire(QStringLiteral("OnExit"));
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

QStringList RichEdit::PlainLines() const {
    QStringList out;
    for (const QString& odsek : Lines()) out.append(odsek.split(QChar::LineSeparator));
    return out;
}
// Qt gives text set into the pane the format last chosen at the caret; a fill starts from
// the pane's own font instead, so a reload shows exactly what the files hold.
void RichEdit::cleanFormat() {
    edit_->setTextCursor(QTextCursor(edit_->document()));
    edit_->setCurrentCharFormat(QTextCharFormat());
}

void RichEdit::writeLines(const QStringList& lines) {
    const bool was = loading_;
    loading_ = true;
    cleanFormat();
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
    cleanFormat();
    // A file that is not rich text is read as plain lines, as a rich edit box reads it.
    const bool plain = PlainText() || !rtf::isRtf(data);
    bool fits = true;
    if (plain) {
        const QStringList lines = text::splitLines(data);
        fits = fitsLayout(*edit_, lines);
        edit_->setPlainText(fits ? lines.join(u'\n') : QString());
    } else {
        fits = rtf::read(data, *edit_->document(), [this](const QTextDocument& d) { return fitsLayout(*edit_, d); });
    }
    loading_ = was;
    edit_->document()->setModified(false);
    if (!fits) throw FileError(text::cannotOpen(path));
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
    if (!f.Name.isEmpty()) {
        cf.setFontFamilies({f.Name});
        cf.setProperty(rtf::kFontNameProperty, f.Name); // the name a file's run kept is replaced
    }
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

namespace {
// The focus arriving reaches the program's handler.
class LineEditWidget : public QLineEdit {
public:
    LineEditWidget(QWidget* parent, Edit* owner) : QLineEdit(parent), owner_(owner) {}
protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        owner_->fire(QStringLiteral("OnEnter"));
    }
private:
    Edit* owner_;
};
} // namespace

Edit::Edit(Form& owner, const QString& kind) : Control(owner, kind) {
    edit_ = new LineEditWidget(owner.canvas(), this);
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


} // namespace tarnok::ui
