/*
 * Builds a Qt menu bar from a tree of items. An item owns one action; attach() walks the tree and
 * places the actions in menus or on the bar, while apply() copies property values onto them. A
 * triggered action comes back through Click(), which fires OnClick for enabled items without
 * children.
 */
#include "platform/ui/Menus.h"
#include "platform/ui/Form.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace tarnok::ui {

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
        // The actions are created without a parent, so clear() only takes them out and a repeated
        // attach() lists them again without duplicates.
        menu_->clear();
        menu_->setTitle(Caption());
        action_->setMenu(menu_);
        // menu_ must exist by now, since a child adds its action to parent->menu_.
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


} // namespace tarnok::ui
