#include "platform/ui/Controls.h"
#include "platform/ui/ControlSupport.h"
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

using namespace detail;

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


} // namespace tarnok::ui
