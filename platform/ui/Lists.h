#pragma once
// Drop-down lists, list boxes and folder lists.
#include "platform/ui/ControlBase.h"

namespace tarnok::ui {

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

} // namespace tarnok::ui
