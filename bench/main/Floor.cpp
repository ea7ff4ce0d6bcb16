/*
 * Copies a live window into a tree of plain values and builds an equivalent from stock Qt widgets,
 * so that its cost can be compared with the program's own. Blueprint::of reads menus and client
 * area through menuOf and nodeOf; build replays them through buildMenu, make and buildNode. The
 * copy holds values and no widget pointers, so it outlives the window and can be built repeatedly.
 * Reading and building must agree on which kinds are containers and which fields each kind uses.
 * FloorClock then turns the summed times into counters.
 */
#include "bench/main/Floor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnok::bench {

// The last call is needed because processEvents() does not deliver deferred deletes when called
// outside a running event loop; the null receiver means the events of all objects.
void drainEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// The plain classes a floor is built from, most derived first where one derives from another.
const char* const kKinds[] = {"QCheckBox", "QRadioButton", "QPushButton", "QToolButton", "QLabel",
                              "QLineEdit", "QTextEdit",   "QPlainTextEdit", "QComboBox", "QListWidget",
                              "QTreeWidget", "QGroupBox", "QFrame",       "QWidget"};

// Climbs from the widget's own class towards QObject, so the nearest listed ancestor wins: a
// custom class derived from QLabel becomes "QLabel", although QLabel is itself a QFrame. QWidget
// is in the table, so a widget finds a match at the latest there.
QString kindOf(const QWidget& w) {
    for (const QMetaObject* m = w.metaObject(); m; m = m->superClass())
        for (const char* k : kKinds)
            if (qstrcmp(m->className(), k) == 0) return QString::fromLatin1(k);
    return QStringLiteral("QWidget");
}

// Containers hold controls of their own; every other widget makes its insides itself.
bool isContainer(const QString& kind) { return kind == u"QWidget" || kind == u"QFrame" || kind == u"QGroupBox"; }

// Copies one widget and then, for containers, its children in their creation order. `count` is
// shared by the whole recursion and grows by one per widget copied.
Blueprint::Node nodeOf(const QWidget& w, int& count) {
    Blueprint::Node n;
    n.kind = kindOf(w);
    n.geometry = w.geometry();
    // isHidden() is true for a widget hidden explicitly, not for one that is invisible because its
    // parent is; the copy therefore does not hide children needlessly.
    n.hidden = w.isHidden();
    // Font and palette are copied where the widget set its own; otherwise the rebuilt widget
    // inherits them from its parent as here.
    n.setFont = w.testAttribute(Qt::WA_SetFont);
    if (n.setFont) n.font = w.font();
    n.setPalette = w.testAttribute(Qt::WA_SetPalette);
    if (n.setPalette) n.palette = w.palette();
    n.autoFill = w.autoFillBackground();
    if (auto* l = qobject_cast<const QLabel*>(&w)) {
        n.text = l->text();
        n.scaled = l->hasScaledContents();
        const QPixmap p = l->pixmap();
        if (!p.isNull()) n.picture = p.toImage();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(&w)) {
        n.text = b->text();
        if (!b->icon().isNull()) n.picture = b->icon().pixmap(b->iconSize()).toImage();
    } else if (auto* e = qobject_cast<const QLineEdit*>(&w)) {
        n.text = e->text();
    } else if (auto* t = qobject_cast<const QTextEdit*>(&w)) {
        n.text = t->toPlainText();
    } else if (auto* pt = qobject_cast<const QPlainTextEdit*>(&w)) {
        n.text = pt->toPlainText();
    } else if (auto* c = qobject_cast<const QComboBox*>(&w)) {
        for (int i = 0; i < c->count(); ++i) n.items << c->itemText(i);
        n.text = c->currentText();
    } else if (auto* lw = qobject_cast<const QListWidget*>(&w)) {
        for (int i = 0; i < lw->count(); ++i) n.items << lw->item(i)->text();
    } else if (auto* tw = qobject_cast<const QTreeWidget*>(&w)) {
        for (int i = 0; i < tw->topLevelItemCount(); ++i) n.items << tw->topLevelItem(i)->text(0);
    }
    ++count;
    // The inner widgets of a combo box or text edit are left out, since the plain class creates
    // its own and they would appear twice. Child windows such as dialogs are not part of the
    // client area.
    if (isContainer(n.kind))
        for (QObject* o : w.children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) n.children.push_back(nodeOf(*c, count));
    return n;
}

// Submenu titles count as well as items: a menu with two plain items adds 3 to `count`.
Blueprint::Menu menuOf(const QAction& a, int& count) {
    Blueprint::Menu m{a.text(), {}};
    ++count;
    if (QMenu* sub = a.menu())
        for (const QAction* e : sub->actions()) m.entries.push_back(menuOf(*e, count));
    return m;
}

QWidget* make(const QString& kind, QWidget* parent) {
    if (kind == u"QCheckBox") return new QCheckBox(parent);
    if (kind == u"QRadioButton") return new QRadioButton(parent);
    if (kind == u"QPushButton") return new QPushButton(parent);
    if (kind == u"QToolButton") return new QToolButton(parent);
    if (kind == u"QLabel") return new QLabel(parent);
    if (kind == u"QLineEdit") return new QLineEdit(parent);
    if (kind == u"QTextEdit") return new QTextEdit(parent);
    if (kind == u"QPlainTextEdit") return new QPlainTextEdit(parent);
    if (kind == u"QComboBox") return new QComboBox(parent);
    if (kind == u"QListWidget") return new QListWidget(parent);
    if (kind == u"QTreeWidget") return new QTreeWidget(parent);
    if (kind == u"QGroupBox") return new QGroupBox(parent);
    if (kind == u"QFrame") return new QFrame(parent);
    return new QWidget(parent);
}

// Applies a node to a widget that make() has already created with the matching class. Children are
// built before the top window is shown, so showing it reveals them without a show() call for each.
void buildNode(const Blueprint::Node& n, QWidget* w) {
    w->setGeometry(n.geometry);
    if (n.setFont) w->setFont(n.font);
    if (n.setPalette) w->setPalette(n.palette);
    if (n.autoFill) w->setAutoFillBackground(true);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label holds either a picture or a text, and setting one clears the other, so the
        // picture takes precedence.
        if (!n.picture.isNull()) {
            l->setScaledContents(n.scaled);
            l->setPixmap(QPixmap::fromImage(n.picture));
        } else {
            l->setText(n.text);
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(n.text);
        if (!n.picture.isNull()) b->setIcon(QIcon(QPixmap::fromImage(n.picture)));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(n.text);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(n.text);
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        pt->setPlainText(n.text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Being editable lets the box show a text that is not among its items. The text is set
        // last because adding items to an empty box selects the first and would overwrite it.
        c->setEditable(true);
        c->addItems(n.items);
        c->setEditText(n.text);
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        lw->addItems(n.items);
    } else if (auto* tw = qobject_cast<QTreeWidget*>(w)) {
        // The item adds itself to the tree given as its parent, which then owns it.
        for (const QString& i : n.items) new QTreeWidgetItem(tw, QStringList{i});
    }
    for (const Blueprint::Node& c : n.children) buildNode(c, make(c.kind, w));
    if (n.hidden) w->hide();
}

void buildMenu(const Blueprint::Menu& m, QMenu* into) {
    for (const Blueprint::Menu& e : m.entries) {
        if (e.entries.empty()) into->addAction(e.title);
        else buildMenu(e, into->addMenu(e.title));
    }
}

} // namespace

// The client is the widget inside a scroll area when the window has one, else the window itself.
Blueprint Blueprint::of(const QWidget& window) {
    Blueprint b;
    b.title_ = window.windowTitle();
    b.geometry_ = window.geometry();
    const QWidget* client = &window;
    for (QObject* o : window.children()) {
        if (auto* bar = qobject_cast<QMenuBar*>(o)) {
            b.menuBarShown_ = !bar->isHidden();
            for (const QAction* a : bar->actions()) b.menus_.push_back(menuOf(*a, b.widgets_));
        } else if (auto* area = qobject_cast<QScrollArea*>(o); area && area->widget()) {
            client = area->widget();
        }
    }
    b.client_ = nodeOf(*client, b.widgets_);
    // The layout in build() places the client, so its old position is dropped.
    b.client_.geometry = QRect();
    return b;
}

// The returned pointer owns the top widget, and through Qt's parent links everything below it.
// Showing comes last, after content and size are set.
std::unique_ptr<QWidget> Blueprint::build(bool show) const {
    auto top = std::make_unique<QWidget>();
    top->setWindowTitle(title_);
    auto* lay = new QVBoxLayout(top.get());
    lay->setContentsMargins(0, 0, 0, 0);
    if (menuBarShown_) {
        auto* bar = new QMenuBar(top.get());
        for (const Menu& m : menus_) buildMenu(m, bar->addMenu(m.title));
        lay->setMenuBar(bar);
    }
    auto* client = new QWidget(top.get());
    buildNode(client_, client);
    lay->addWidget(client);
    top->setGeometry(geometry_);
    if (show) top->show();
    return top;
}

void FloorClock::report(benchmark::State& st) const {
    // Without a floor measurement there is nothing to divide by, so no counters are set.
    if (floors_ == 0 || floor_ <= 0) return;
    // Sums are in seconds: 0.5 s over 10 floors gives 50 ms, and a program total of 1.5 s gives a
    // ratio of 3. The ratio of sums holds because program and floor run equally often.
    st.counters["floor_ms"] = floor_ / floors_ * 1e3;
    st.counters["x_floor"] = program_ / floor_;
}

} // namespace tarnok::bench
