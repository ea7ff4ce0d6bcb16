#include "platform/ui/Buttons.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Form.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"

#include <QBuffer>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

namespace tarnok::ui {

using namespace detail;

namespace {

// A push button that places its picture as the class library does: Margin -1 centres the
// picture and the caption together; Margin 0 or more puts the picture that many pixels
// from the left edge and the caption Spacing pixels after it (Spacing -1: centred in the
// rest of the button).
class GlyphButton : public QPushButton {
public:
    explicit GlyphButton(QWidget* parent) : QPushButton(parent) {}
    int margin = -1;
    int spacing = 4;

    // Where the picture is drawn (empty without one).
    QRect glyphRect() const {
        if (icon().isNull()) return {};
        const QSize pm = icon().actualSize(iconSize());
        const int y = (height() - pm.height()) / 2;
        if (margin >= 0) return {QPoint(margin, y), pm};
        const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
        const int gap = text().isEmpty() ? 0 : std::max(spacing, 0);
        return {QPoint((width() - pm.width() - gap - textWidth) / 2, y), pm};
    }

protected:
    // Enter presses a focused button as Space does, as on the platform the windows come
    // from (Qt's push button takes Enter only in a dialog or as the default button).
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            e->accept();
            if (!e->isAutoRepeat()) click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }

    void paintEvent(QPaintEvent* e) override {
        // Without a picture a Margin of 0 or more still puts the caption that far from the
        // left edge (a picture button whose picture is missing); only -1 centres it.
        const bool glyph = !icon().isNull();
        if (!glyph && margin < 0) {
            QPushButton::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        p.drawControl(QStyle::CE_PushButtonBevel, opt);
        QRect tr(margin, 0, width() - margin, height());
        if (glyph) {
            const QRect g = glyphRect();
            const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
            p.drawPixmap(g.topLeft(), icon().pixmap(g.size(), mode));
            tr = QRect(g.right() + 1, 0, width() - g.right() - 1, height());
        }
        int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!glyph) {
            flags |= Qt::AlignLeft;
        } else if (margin >= 0 && spacing < 0) {
            flags |= Qt::AlignHCenter;
        } else {
            tr.setLeft(tr.left() + std::max(spacing, 0));
            flags |= Qt::AlignLeft;
        }
        p.drawItemText(tr, flags, palette(), isEnabled(), text(), QPalette::ButtonText);
        if (hasFocus()) {
            QStyleOptionFocusRect fr;
            fr.initFrom(this);
            fr.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
        }
    }
};

struct Pictures {
    int depth = 0;
    QHash<QString, QPixmap> byPath;
};
Pictures& pictures() {
    static Pictures p;
    return p;
}

// The decoded picture as the screen holds it (32 bits a pixel) would pass the limit Qt sets
// for one image.
bool pastImageLimit(QSize size) {
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit > 0 && size.isValid() && qint64(size.width()) * size.height() * 4 > limit;
}

bool decodeGlyph(QPixmap& pm, const QString& path) {
    pm = QPixmap();
    if (path.isEmpty()) return false;
    if (path.startsWith(u':')) return loadPicture(pm, path);
    QByteArray data;
    try {
        data = text::readBytes(path);
    } catch (const FileError&) {
        return false;
    }
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // Judged by the header first: a few bytes may declare a picture of gigabytes.
    if (pastImageLimit(reader.size())) return false;
    const QImage image = reader.read();
    if (image.isNull() || pastImageLimit(image.size())) return false;
    pm = QPixmap::fromImage(image);
    return !pm.isNull();
}

} // namespace

PictureScope::PictureScope() { ++pictures().depth; }

PictureScope::~PictureScope() {
    if (--pictures().depth == 0) pictures().byPath.clear();
}

bool detail::loadGlyph(QPixmap& pm, const QString& path) {
    Pictures& p = pictures();
    if (p.depth > 0) {
        if (const auto it = p.byPath.constFind(path); it != p.byPath.cend()) {
            pm = *it;
            return !pm.isNull();
        }
    }
    const bool ok = decodeGlyph(pm, path);
    if (p.depth > 0) p.byPath.insert(path, pm);
    return ok;
}

// ---- Label ----

namespace {
// A label reacts to a click like any other control (the link labels of the information
// windows): a left button released over it.
class LabelClicks : public QObject {
public:
    LabelClicks(QLabel* w, Label* owner) : QObject(w), owner_(owner) {}
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            auto* w = static_cast<QWidget*>(o);
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()) && owner_->Enabled())
                owner_->Click();
        }
        return false;
    }
private:
    Label* owner_;
};
} // namespace

Label::Label(Form& owner) : Control(owner, QStringLiteral("Label")) {
    label_ = new QLabel(owner.canvas());
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->installEventFilter(new LabelClicks(label_, this));
    setWidget(label_);
}

void Label::fit() {
    if (!AutoSize() || loading_) return;
    if (b("WordWrap", false)) {
        const int w = Width() > 0 ? Width() : label_->sizeHint().width();
        storeSize(w, label_->heightForWidth(w));
    } else {
        // A text laid out at the bottom or in the middle of its box keeps the box's height
        // as it was given; only a taller text makes it taller.
        const QSize s = label_->sizeHint();
        const int h = label_->alignment() & Qt::AlignTop ? s.height() : std::max(s.height(), Height());
        storeSize(s.width(), h);
    }
}

void Label::align() {
    const QString a = s("Alignment"), l = s("Layout");
    label_->setAlignment((a == u"Center" ? Qt::AlignHCenter : a == u"Right" ? Qt::AlignRight : Qt::AlignLeft) |
                         (l == u"Center" ? Qt::AlignVCenter : l == u"Bottom" ? Qt::AlignBottom : Qt::AlignTop));
}

void Label::drawAbove() {
    label_->raise();
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Label::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Caption") {
        label_->setText(v.toString());
        label_->setAccessibleName(v.toString());
        fit();
    } else if (key == u"WordWrap") {
        label_->setWordWrap(v.toBool());
        fit();
    } else if (key == u"Alignment" || key == u"Layout") {
        align();
        if (key == u"Layout") fit();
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
        button_ = new GlyphButton(owner.canvas());
    }
    // A speed button is pressed without taking the focus from where the user is typing
    // (the page text pane offers its save only when the focus really leaves it); the
    // keyboard still reaches it with Tab.
    const bool speed = kind == u"SpeedButton";
    button_->setFocusPolicy(speed ? Qt::TabFocus : Qt::StrongFocus);
    setWidget(button_);
    QObject::connect(button_, &QAbstractButton::clicked, [this, speed] {
        if (!speed) SetFocus();
        Click();
    });
}

QRect Button::GlyphRect() const {
    if (auto* gb = dynamic_cast<GlyphButton*>(button_)) return gb->glyphRect();
    return {};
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
        QPixmap pm;
        loadGlyph(pm, v.toString());
        button_->setIcon(QIcon(pm));
        if (!pm.isNull()) button_->setIconSize(pm.size());
    } else if (key == u"Default") {
        if (auto* pb = qobject_cast<QPushButton*>(button_)) pb->setDefault(v.toBool());
    } else if (key == u"Margin" || key == u"Spacing") {
        if (auto* gb = dynamic_cast<GlyphButton*>(button_)) {
            (key == u"Margin" ? gb->margin : gb->spacing) = v.toInt(key == u"Margin" ? -1 : 4);
            gb->update();
        }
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
    loadPicture(pm, pic);
    show(pm);
}

void Image::show(const QPixmap& pm) {
    label_->setPixmap(pm);
    if (b("AutoSize", false) && !pm.isNull() && !loading_) storeSize(pm.width(), pm.height());
}

bool Image::LoadFromFile(const QString& path) {
    QPixmap pm;
    if (!path.isEmpty() && !loadPicture(pm, path)) return false;
    // Decoded once: a large picture is not read a second time to be shown.
    p_["Picture"] = path;
    show(pm);
    return true;
}

void Image::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Picture" || key == u"AutoSize" || key == u"Loaded") {
        // A layout being read decodes its picture once, when every property is in.
        if (!loading_) refresh();
    } else if (key == u"Center") {
        label_->setAlignment(v.toBool() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    } else if (key == u"Stretch") {
        label_->setScaledContents(v.toBool());
    } else {
        Control::apply(key, v);
    }
}


// ---- Panel ----

Panel::Panel(Form& owner, const QString& kind) : Control(owner, kind) {
    auto* f = new QFrame(owner.canvas());
    f->setFrameShape(kind == u"Bevel" ? QFrame::Box : QFrame::NoFrame);
    setWidget(f);
}


} // namespace tarnok::ui
