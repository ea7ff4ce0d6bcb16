/*
 * Declares a tree of menu items and the control that hands out the form's menu bar.
 */
#pragma once
// The main menu and its items.
#include "platform/ui/ControlBase.h"

#include <vector>

namespace tarnok::ui {

class MenuItem : public Control {
public:
    explicit MenuItem(Form& owner, const QString& kind = QStringLiteral("MenuItem"));
    ~MenuItem() override;
    QString ShortCut() const { return s("ShortCut"); }
    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_; }
    // Not owned: the destructor leaves these items alone. Fill it before attach(), which makes a
    // submenu only for an item with children.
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

} // namespace tarnok::ui
