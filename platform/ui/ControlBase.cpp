/*
 * Keeps a control's properties in one JSON object and brings the Qt widget in line with it. A
 * change is stored there first and then goes to the virtual apply(), where a kind of control
 * handles its own keys and passes the others back here. save() and load() carry the same object to
 * and from a layout. Events are held as handler names that the owning form runs, and the form also
 * remembers which control has the focus.
 */
#include "platform/ui/ControlBase.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Form.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"

#include <QPalette>
#include <QPixmap>
#include <QTextDocument>
#include <QWidget>

namespace tarnok::ui {

using namespace detail;

// Empties pm first, so a caller that ignores the result shows no picture. A path starting with a
// colon is a Qt resource and goes straight to Qt; other files get the path resolver and size limit
// of readBytes().
bool detail::loadPicture(QPixmap& pm, const QString& path) {
    pm = QPixmap();
    if (path.isEmpty()) return false;
    if (path.startsWith(u':')) return pm.load(path);
    try {
        return pm.loadFromData(text::readBytes(path));
    } catch (const FileError&) {
        return false;
    }
}

QString detail::plainToolTip(const QString& text) {
    // Qt would render a hint that looks like HTML, so it is escaped and wrapped in a paragraph
    // that keeps its spaces and line breaks.
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// Red is the low byte: (255, 128, 0) gives 255 + 32768 = 33023. A part above 255 would spill into
// the next one.
Color toColor(int r, int g, int b) { return r + 256 * g + 65536 * b; }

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
    // Without a fallback a missing colour would read as 0, which toColor() gives for black.
    f.FontColor = o.value("Color").toInt(kDefaultColor);
    return f;
}

// ---- Control ----

Control::Control(Form& owner, const QString& kind) : owner_(owner), kind_(kind) {}

Control::~Control() { delete widget_; }

void Control::setWidget(QWidget* w) {
    widget_ = w;
    // The destructor deletes the widget, so closing it must not.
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

// For a size the control works out from its text or picture; it bypasses apply(), so fitting does
// not set off another round.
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
        // Widgets paint their ground from different roles, edit fields from Base and buttons from
        // Button, so all three are set.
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
        widget_->setToolTip(ShowHint() ? plainToolTip(Hint()) : QString());
        // Screen readers get the hint even when ShowHint is off.
        widget_->setAccessibleDescription(Hint());
    } else if (key == u"Font") {
        widget_->setFont(qfont(font(), owner_.window()->font()));
        // The font's colour lives in the palette, not in the QFont.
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
    // Recorded even when Qt gives no focus yet, as in an inactive window; Focused() answers from
    // this record.
    owner_.setFocused(this);
}

bool Control::Focused() const { return owner_.focused() == this; }

void Control::bindEvent(const QString& event, const QString& handler) {
    owner_.requireHandler(handler);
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
    // While this is set, Label and Image put off fitting their size, so storeSize() adds no keys
    // to p_ while the loop below walks it. The Loaded call at the end then fits once, with every
    // property in.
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


} // namespace tarnok::ui
