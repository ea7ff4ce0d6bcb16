/*
 * Keeps a top-level window in step with one JSON property object, an event table and an owned list
 * of controls. set() stores a value and apply() pushes it to Qt; the user's moves come back
 * through syncGeometry(), and applying_ keeps the two directions apart. load() rebuilds the form
 * from a layout of the shape save() writes. Events run handlers by name through dispatch(), and
 * closing goes through Close(), which combines the OnClose answer, the modal result and a delayed
 * release. byName_ and focused_ only point into controls_, so they must be cleared along with it.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Application.h"
#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace tarnok::ui {

// The top-level Qt window behind a form; its close box goes through the form's rules.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form* form) : form_(form) {}
protected:
    void closeEvent(QCloseEvent* e) override {
        // Ignored so that Qt does not hide the window by itself: OnClose may refuse, and Close()
        // hides it when the form agrees.
        e->ignore();
        form_->userClose();
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        form_->syncGeometry();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        form_->syncGeometry();
    }
private:
    Form* form_;
};

Form::Form(const QString& className, const HandlerRegistry& handlers)
    : className_(className), handlers_(handlers) {
    window_ = new FormWindow(this);
    auto* lay = new QVBoxLayout(window_);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    menuBar_ = new QMenuBar(window_);
    menuBar_->setNativeMenuBar(false);
    menuBar_->hide();
    lay->setMenuBar(menuBar_);
    scroll_ = new QScrollArea(window_);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The canvas fills the viewport but never goes below its minimum size, so that minimum size is
    // the scroll range; noteExtent() and setScrollRanges() work by setting it.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas_ = new QWidget();
    scroll_->setWidget(canvas_);
    lay->addWidget(scroll_);
    // The window must outlive a close, as the form can be shown again; the destructor deletes it.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() {
    app().forgetForm(this);
    // The controls go while the window still stands, since deleting it takes the widgets placed in
    // it along.
    controls_.clear();
    delete window_;
}

QWidget* Form::window() const { return window_; }
QWidget* Form::canvas() const { return canvas_; }
QMenuBar* Form::menuBar() { return menuBar_; }

int Form::ClientWidth() const { return scroll_->viewport()->width(); }
int Form::ClientHeight() const { return scroll_->viewport()->height(); }

void Form::syncGeometry() {
    // Moves that arrive while apply() runs are the program's own; writing them back could replace
    // the stored values that are just being applied.
    if (applying_) return;
    // The user moved the window: the stored place follows. Left and Top are the outer
    // corner, frame included, the same point move() places in apply(); the inner corner
    // (geometry()) would move the window down by its title bar at every hand-over.
    if (!window_->isVisible()) return;
    // With the outer corner at (100, 50) and the inside at (104, 80), the offset is (4, 30). If
    // the form is then hidden and sent to (200, 60), apply() puts the inside at (204, 90).
    const QPoint outer = window_->pos();
    frameOffset_ = window_->geometry().topLeft() - outer;
    frameKnown_ = true;
    p_["Left"] = outer.x();
    p_["Top"] = outer.y();
}

// Only grows the canvas, each side by itself: at 640 by 480, a control reaching 700 by 300 makes
// it 700 by 480. Once setScrollRanges() has fixed the ranges, this does nothing.
void Form::noteExtent(int right, int bottom) {
    if (fixedRanges_) return;
    const QSize m = canvas_->minimumSize();
    if (right > m.width() || bottom > m.height())
        canvas_->setMinimumSize(std::max(right, m.width()), std::max(bottom, m.height()));
}

void Form::sizeToControls(int margin, bool onlyVisible) {
    int w = 0, h = 0;
    for (const auto& c : controls_) {
        // Visible() is the stored property, not Qt's state, so the measuring also works before the
        // window is shown.
        if (!c->widget() || (onlyVisible && !c->Visible())) continue;
        w = std::max(w, c->Left() + c->Width());
        h = std::max(h, c->Top() + c->Height());
    }
    // With the rightmost edge at 300 and a margin of 8 the width becomes 308; with no control
    // counted, it is the margin alone.
    setWidth(w + margin);
    setHeight(h + margin);
}

void Form::centreOnScreen() {
    const ScreenInfo& screen = app().screen();
    // Works from the stored size: a form 600 high on a screen of 1080 gets Top 240, and one higher
    // than the screen gets a negative Top.
    setTop((screen.Height - Height()) / 2);
    setLeft((screen.Width - Width()) / 2);
}

void Form::setScrollRanges(int horz, int vert) {
    // From here on noteExtent() leaves the canvas alone, so controls placed further out do not
    // widen the range.
    fixedRanges_ = true;
    canvas_->setMinimumSize(std::max(horz, 0), std::max(vert, 0));
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int Form::HorzScrollRange() const { return canvas_->minimumWidth(); }
int Form::VertScrollRange() const { return canvas_->minimumHeight(); }

QStringList Form::BorderIcons() const {
    QStringList l;
    for (const QJsonValue& v : p_.value("BorderIcons").toArray()) l.append(v.toString());
    return l;
}

void Form::setBorderIcons(const QStringList& icons) { set("BorderIcons", QJsonArray::fromStringList(icons)); }

void Form::set(const QString& key, const QJsonValue& v) {
    // Stored first, because apply() reads the related properties back from p_ and not just the
    // value it is given.
    p_[key] = v;
    apply(key, v);
}

void Form::apply(const QString& key, const QJsonValue& v) {
    // No branch below may return early: applying_ would stay set, and syncGeometry() would ignore
    // the user's moves from then on.
    applying_ = true;
    if (key == u"Left" || key == u"Top") {
        // Both coordinates are read whichever one changed, since the window is placed as a point.
        const QPoint outer(Left(), Top());
        // A hidden window may have lost its frame to the window manager (unmapped, it is
        // no longer reparented), and move() would then take Left/Top for the inside
        // corner: place the inside by the frame last seen on this window.
        if (frameKnown_ && !window_->isVisible()) window_->setGeometry(QRect(outer + frameOffset_, window_->size()));
        else window_->move(outer);
    } else if (key == u"Width" || key == u"Height" || key == u"BorderStyle") {
        // Width, Height and BorderStyle each come here and read all three, so the order in which
        // they are applied does not matter. A missing or zero size becomes 1.
        const QSize size(std::max(Width(), 1), std::max(Height(), 1));
        // A single border is not sizeable by the user; the program still sets the size.
        if (p_.value("BorderStyle").toString() == u"Single") window_->setFixedSize(size);
        else window_->resize(size);
    } else if (key == u"Caption") {
        window_->setWindowTitle(v.toString());
    } else if (key == u"Color") {
        QPalette pal = canvas_->palette();
        const int c = v.toInt(kDefaultColor);
        // Red is the lowest byte: 16512 = 128 + 256 * 64 gives red 128, green 64, blue 0.
        if (c != kDefaultColor) pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        canvas_->setPalette(pal);
        // With the default colour the canvas paints no background of its own, and what lies behind
        // it shows.
        canvas_->setAutoFillBackground(c != kDefaultColor);
    } else if (key == u"Font") {
        const FontSpec f = font();
        QFont q = window_->font();
        if (!f.Name.isEmpty()) q.setFamily(f.Name);
        if (f.Height > 0) q.setPixelSize(f.Height);
        window_->setFont(q);
        // Auto-sized labels that take the window's font follow it.
        for (auto& c : controls_)
            if (auto* l = dynamic_cast<Label*>(c.get()); l && !l->get("Font").isObject()) l->refit();
    } else if (key == u"BorderIcons") {
        const QStringList icons = BorderIcons();
        // CustomizeWindowHint turns off Qt's default title bar buttons, so only those named in
        // BorderIcons appear.
        Qt::WindowFlags fl = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        // The system menu brings the close box with it.
        if (icons.contains(u"SystemMenu")) fl |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons.contains(u"Minimize")) fl |= Qt::WindowMinimizeButtonHint;
        if (icons.contains(u"Maximize")) fl |= Qt::WindowMaximizeButtonHint;
        // Changing the flags makes Qt hide the window, so its state is read first and a visible
        // window is shown again.
        const bool shown = window_->isVisible();
        window_->setWindowFlags(fl);
        if (shown) window_->show();
    } else if (key == u"AutoScroll" || key == u"ScrollBarsHidden") {
        // Either property can change alone, so both are read again: bars appear only with
        // AutoScroll on and ScrollBarsHidden off.
        const bool on = AutoScroll() && !p_.value("ScrollBarsHidden").toBool();
        const auto pol = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        scroll_->setHorizontalScrollBarPolicy(pol);
        scroll_->setVerticalScrollBarPolicy(pol);
    } else if (key == u"WindowState") {
        window_->setWindowState(v.toString() == u"Minimized" ? Qt::WindowMinimized : Qt::WindowNoState);
    } else if (key == u"Name") {
        window_->setObjectName(v.toString());
    } else if (key == u"Icon") {
        window_->setWindowIcon(QIcon(v.toString()));
    }
    applying_ = false;
}

Control* Form::find(const QString& name) const { return byName_.value(name); }

Control* Form::createKind(const QString& kind, const QString& name) {
    Control* c = createControl(*this, kind);
    if (!c) return nullptr;
    // The list owns the control from here; the returned pointer is good only until destroy() or
    // clear().
    controls_.emplace_back(c);
    c->set(QStringLiteral("Name"), name);
    // On a duplicate name the later control takes the entry, and find() returns that one.
    if (!name.isEmpty()) byName_.insert(name, c);
    return c;
}

void Form::destroy(Control* c) {
    if (!c) return;
    if (focused_ == c) focused_ = nullptr;
    auto it = byName_.find(c->Name());
    // The entry goes only if it is this control's, as another control of the same name may have
    // taken it over.
    if (it != byName_.end() && *it == c) byName_.erase(it);
    for (auto i = controls_.begin(); i != controls_.end(); ++i)
        if (i->get() == c) {
            // Deletes the control and invalidates the iterator, so the loop has to end here.
            controls_.erase(i);
            break;
        }
}

void Form::rename(Control* c, const QString& name) {
    // The old entry must be looked up before the new name is set, because Name() reads the stored
    // property.
    auto it = byName_.find(c->Name());
    if (it != byName_.end() && *it == c) byName_.erase(it);
    c->set(QStringLiteral("Name"), name);
    if (!name.isEmpty()) byName_.insert(name, c);
}

void Form::ScaleBy(int m, int d) {
    if (m == d || d == 0) return;
    // Rounds to the nearest by adding half the divisor: 10 scaled by 5/4 is (50 + 2) / 4 = 13. The
    // product is taken in 64 bits so that it cannot overflow an int.
    auto sc = [&](int v) { return int((qint64(v) * m + d / 2) / d); };
    for (auto& c : controls_) {
        if (!c->widget()) continue;
        c->setBounds(sc(c->Left()), sc(c->Top()), sc(c->Width()), sc(c->Height()));
        FontSpec f = c->font();
        // A height of 0 means inherited and must stay 0.
        if (f.Height) {
            f.Height = sc(f.Height);
            c->setFont(f);
        }
    }
    setWidth(sc(Width()));
    setHeight(sc(Height()));
}

QJsonObject Form::save() const {
    QJsonObject props = p_;
    if (!events_.isEmpty()) {
        QJsonObject ev;
        for (auto it = events_.constBegin(); it != events_.constEnd(); ++it) ev[it.key()] = it.value();
        props["Events"] = ev;
    }
    QJsonArray list;
    // The list's order matters: load() finds a parent only among the controls before it, so a
    // panel has to precede what stands on it.
    for (const auto& c : controls_) list.append(c->save());
    QJsonObject o;
    o["Class"] = className_;
    o["Properties"] = props;
    o["Controls"] = list;
    return o;
}

void Form::clear() {
    // These hold plain pointers into controls_, so they are emptied before the controls are
    // deleted.
    focused_ = nullptr;
    byName_.clear();
    controls_.clear();
    p_ = QJsonObject();
    events_.clear();
}

// Collects the handler names, of the form and its controls, that the registry lacks, each once. An
// empty name means no binding and passes.
QStringList unknownHandlers(const QJsonObject& layout, const HandlerRegistry& handlers) {
    QStringList unknown;
    auto check = [&](const QJsonValue& events) {
        const QJsonObject ev = events.toObject();
        for (auto e = ev.constBegin(); e != ev.constEnd(); ++e) {
            const QString h = e.value().toString();
            if (!h.isEmpty() && !handlers.contains(h) && !unknown.contains(h)) unknown.append(h);
        }
    };
    check(layout.value("Properties").toObject().value("Events"));
    for (const QJsonValue& v : layout.value("Controls").toArray()) check(v.toObject().value("Events"));
    return unknown;
}

void Form::load(const QJsonObject& layout) {
    // Checked before anything is torn down, so a refused layout leaves the form as it was.
    if (const QStringList unknown = unknownHandlers(layout, handlers_); !unknown.isEmpty())
        throw FileError(QStringLiteral("Unknown handler %1 in layout of %2").arg(unknown.join(QStringLiteral(", ")), className_));
    clear();
    const QJsonObject props = layout.value("Properties").toObject();
    // The properties are all stored before the first is applied, because apply() combines several
    // of them, such as Width with BorderStyle.
    for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
        if (it.key() == u"Events") {
            const QJsonObject ev = it.value().toObject();
            for (auto e = ev.constBegin(); e != ev.constEnd(); ++e) events_.insert(e.key(), e.value().toString());
        } else {
            p_[it.key()] = it.value();
        }
    }
    // Font first: controls inherit it.
    if (p_.contains("Font")) apply(QStringLiteral("Font"), p_.value("Font"));
    // Nothing may write to p_ during this walk; applying_ holds back syncGeometry(), which
    // otherwise would when the window moves.
    for (auto it = p_.constBegin(); it != p_.constEnd(); ++it)
        if (it.key() != u"Font") apply(it.key(), it.value());
    for (const QJsonValue& v : layout.value("Controls").toArray()) {
        const QJsonObject o = v.toObject();
        const QString kind = o.value("Kind").toString();
        Control* c = createControl(*this, kind);
        if (!c) throw FileError(QStringLiteral("Unknown control kind %1 in layout of %2").arg(kind, className_));
        controls_.emplace_back(c);
        // The parent must already be loaded under its name, otherwise the widget stays where it
        // was created. It is set before the properties are loaded, because Qt's setParent() hides
        // the widget and resets its position.
        const QString parent = o.value("Parent").toString();
        if (Control* pc = byName_.value(parent); pc && pc->widget() && c->widget()) c->widget()->setParent(pc->widget());
        c->load(o);
        if (!c->Name().isEmpty()) byName_.insert(c->Name(), c);
    }
    // Comes after the loop, as menu items find their parents by name.
    rebuildMenu();
    bindFields();
}

void Form::rebuildMenu() {
    menuBar_->clear();
    std::vector<MenuItem*> top;
    for (auto& c : controls_) {
        auto* mi = dynamic_cast<MenuItem*>(c.get());
        if (!mi) continue;
        // Emptied for the whole list first: the second pass fills the children of items that may
        // stand before or after the child, and clearing there would lose some.
        mi->children.clear();
    }
    bool any = false;
    for (auto& c : controls_) {
        if (c->kind() == u"MainMenu") any = true;
        auto* mi = dynamic_cast<MenuItem*>(c.get());
        if (!mi) continue;
        // An item with no parent, or one whose parent is not itself a menu item, goes straight
        // onto the bar.
        Control* parent = byName_.value(mi->ParentName());
        if (auto* pm = dynamic_cast<MenuItem*>(parent)) pm->children.push_back(mi);
        else top.push_back(mi);
    }
    for (MenuItem* mi : top) mi->attach(menuBar_, nullptr);
    menuBar_->setVisible(any && !top.empty());
}

void Form::loadResource(const QString& resourcePath) {
    QFile f(resourcePath);
    if (!f.open(QIODevice::ReadOnly)) throw FileError(text::cannotOpen(resourcePath));
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (doc.isNull()) throw FileError(QStringLiteral("Invalid layout %1: %2").arg(resourcePath, err.errorString()));
    load(doc.object());
}

void Form::saveToFile(const QString& path) const {
    text::writeBytesUnsynced(path, QJsonDocument(save()).toJson(QJsonDocument::Compact));
}

void Form::loadFromFile(const QString& path) {
    // Read outside the try below, so a read error keeps its own message, while a FileError from
    // load() is replaced by the one naming the window file.
    const QByteArray data = text::readBytes(path);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    const QString invalid = QStringLiteral("Invalid window file %1").arg(path);
    // A snapshot fits no more than one of another class when load() refuses it: it binds a
    // handler this window does not have, or lacks a control or holds it as another kind.
    if (doc.isNull() || doc.object().value("Class").toString() != className_) throw FileError(invalid);
    try {
        load(doc.object());
    } catch (const FileError&) {
        throw FileError(invalid);
    }
}

void Form::Show() {
    visible_ = true;
    window_->show();
}

void Form::Hide() {
    visible_ = false;
    window_->hide();
}

// Ends the program on a name the registry lacks. An empty name passes, and fire() treats it as no
// handler.
void Form::requireHandler(const QString& handler) const {
    if (!handler.isEmpty() && !handlers_.contains(handler))
        qFatal("%s binds the unknown handler %s", qPrintable(className_), qPrintable(handler));
}

void Form::bindEvent(const QString& event, const QString& handler) {
    requireHandler(handler);
    events_.insert(event, handler);
}

// False only if the handler threw; a name that is not registered counts as done. The exception is
// noted here and thrown on, so that guard() still receives it.
bool Form::dispatch(const QString& handler, Event& e) {
    const HandlerRegistry::Handler* h = handlers_.find(handler);
    if (!h) return true;
    bool ok = true;
    guard([&] {
        try {
            (*h)(*this, e);
        } catch (...) {
            ok = false;
            throw;
        }
    });
    return ok;
}

void Form::fire(const QString& event, Event& e) {
    // A copy of the name, so the handler may change events_ while it runs.
    const QString h = events_.value(event);
    if (!h.isEmpty()) dispatch(h, e);
}

// Hiding is the default, and closeAction_ is read after OnClose has run, so the handler's setting
// decides. Both CloseAction::None and a handler that throws refuse the close.
bool Form::runClose() {
    closeAction_ = CloseAction::Hide;
    const QString h = events_.value(QStringLiteral("OnClose"));
    if (!h.isEmpty()) {
        Event e;
        if (!dispatch(h, e)) return false;
    }
    return closeAction_ != CloseAction::None;
}

void Form::Close() {
    // closing_ stops a second round when the OnClose handler itself calls Close() or sets a modal
    // result.
    if (closing_ || released_) return;
    closing_ = true;
    const bool ok = runClose();
    closing_ = false;
    if (!ok) {
        // A refused close forgets the result, so the modal form stays open and a later close does
        // not report the old answer.
        modalResult_ = 0;
        return;
    }
    if (modal_) {
        // Closed without an answer, as by the close box, a modal form reports mrCancel.
        if (modalResult_ == 0) modalResult_ = mrCancel;
        app().endModal(*this);
    }
    Hide();
    // For a modal form Release() only marks it here, since modal_ is still set; ShowModal()
    // deletes it after its loop has ended.
    if (closeAction_ == CloseAction::Free) Release();
    if (!modal_ && app().isMainForm(this)) app().terminate();
}

void Form::userClose() {
    // A window under a running outside program stays until it ends.
    if (app().inputHeld()) return;
    Close();
}

// Any result but 0 closes a modal form. Set from within OnClose, the nested Close() returns at
// once, but the result stays and the outer Close() uses it.
void Form::setModalResult(int r) {
    modalResult_ = r;
    if (r != 0 && modal_) Close();
}

int Form::ShowModal() {
    modal_ = true;
    modalResult_ = 0;
    // Set before Show(), as Qt takes up a new modality only when the window is shown.
    window_->setWindowModality(Qt::ApplicationModal);
    Show();
    const int r = app().runModal(*this);
    modal_ = false;
    // Does the deletion that Release() put off while the form was modal.
    if (released_) deleteLater();
    return r;
}

void Form::Release() {
    if (released_) return;
    released_ = true;
    Hide();
    // Released by its own close handler: its modal loop and ShowModal still use it.
    if (modal_) return;
    // Delayed and not immediate, because the call may come from one of this form's own handlers.
    deleteLater();
}

void Form::activated() {
    // Counted first, so the handler already sees this activation.
    ++activations_;
    fire(QStringLiteral("OnActivate"));
}

// Walks up through the parents, because the focus often sits on an inner widget, such as the line
// edit of an editable combo box. The first match is the innermost control; null means the widget
// belongs to none.
Control* Form::controlOf(const QWidget* w) const {
    for (; w && w != canvas_ && w != window_; w = w->parentWidget())
        for (const auto& c : controls_)
            if (c->widget() == w) return c.get();
    return nullptr;
}

bool Form::focusMovedFrom(const Control& from, Qt::FocusReason reason) const {
    switch (reason) {
    case Qt::ActiveWindowFocusReason: // another window (a box, a dialog) or none is active now
    case Qt::PopupFocusReason:        // a menu or popup opened
    case Qt::MenuBarFocusReason:
    case Qt::NoFocusReason:
        return false;
    default:
        break;
    }
    // The new focus widget is already set while the old one is told it lost the focus.
    const QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != window_) return false;
    const Control* c = controlOf(to);
    // Moving between the inner widgets of one control does not count as leaving it.
    return c && c != &from;
}

void Form::pressDefault() {
    for (auto& c : controls_) {
        // The first match in list order wins; hidden or disabled default buttons are passed over.
        if (auto* b = dynamic_cast<Button*>(c.get()); b && b->get("Default").toBool() && b->Visible() && b->Enabled()) {
            b->Click();
            // Returns straight after the click, as its handler may have changed the list being
            // walked.
            return;
        }
    }
}

} // namespace tarnok::ui
