/*
 * Puts the combo box, list box, file list, folder list and drive list on top of Qt widgets. The
 * last three are linked by control name through the form: choosing a drive moves the folder list
 * named in DirList, which moves the file list named in FileList and makes the drive lists that
 * name it show the volume holding the new folder. The file system lists do their first reading at
 * the key "Loaded", so that key has to come after the other properties. While loading_ is set, the
 * combo box fires no OnChange and the file and folder lists read nothing for a changed folder or
 * mask.
 */
#include "platform/ui/Lists.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Form.h"
#include "platform/files/Files.h"
#include "platform/text/Errors.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QStorageInfo>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

namespace tarnok::ui {

using namespace detail;

// ---- ComboBox ----

namespace {

// The wheel over a closed list would step through its items and fire OnClick at every
// notch; a pupil scrolling the page must not choose anything. The wheel goes on to the
// window under the list instead; the dropped-down list still scrolls.
class WheelPassingCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
protected:
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

} // namespace

ComboBox::ComboBox(Form& owner) : Control(owner, QStringLiteral("ComboBox")) {
    combo_ = new WheelPassingCombo(owner.canvas());
    combo_->setEditable(true);
    // With Qt's default policy, Enter in the edit line would add the typed text to the items.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    setWidget(combo_);
    // Qt emits activated only for a choice by the user, so setItemIndex() fires nothing and
    // Choose() has to fire OnClick itself.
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

// Replaces the items but keeps what stands in the edit line, which clear() would wipe. Qt makes
// the first item added to an empty combo box current, hence the reset to -1; a list that is not
// editable therefore ends with nothing chosen.
void ComboBox::setItems(const QStringList& items) {
    // The earlier value is put back at the end instead of false, so a call made from apply()
    // during loading does not end the loading state early.
    const bool was = loading_;
    loading_ = true;
    const QString t = combo_->currentText();
    combo_->clear();
    combo_->addItems(items);
    combo_->setCurrentIndex(-1);
    if (combo_->isEditable()) combo_->setEditText(t);
    loading_ = was;
}

// Adding to an empty combo box makes Qt choose the new item. With "abc" typed and no items, adding
// "x" would give index 0 and the text "x"; putting both back leaves index -1 and "abc".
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

// Text set by the program shows from its start, as a long address must: the line edit
// would otherwise leave its cursor at the end and show only the address's tail.
static void showFromStart(QComboBox* c) {
    // A combo box that is not editable has no line edit, and lineEdit() is then null.
    if (QLineEdit* e = c->lineEdit()) e->setCursorPosition(0);
}

void ComboBox::setText(const QString& t) {
    const bool was = loading_;
    loading_ = true;
    // An editable list takes any text and keeps its current index. A fixed one can only choose an
    // item with exactly this text; otherwise findText() gives -1 and nothing is chosen.
    if (combo_->isEditable()) combo_->setEditText(t);
    else combo_->setCurrentIndex(combo_->findText(t));
    showFromStart(combo_);
    loading_ = was;
}

// Typing over a chosen item leaves Qt's current index where it was. Comparing the texts turns that
// case into -1: with item 2 "Red" chosen and the line edited to "Reds", the result is -1, not 2.
int ComboBox::ItemIndex() const {
    const int i = combo_->currentIndex();
    if (i >= 0 && combo_->isEditable() && combo_->itemText(i) != combo_->currentText()) return -1;
    return i;
}

void ComboBox::setItemIndex(int i) {
    const bool was = loading_;
    loading_ = true;
    combo_->setCurrentIndex(i);
    showFromStart(combo_);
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
        // In a DropDownList the text only chooses among the items, so Items and Style must have
        // been applied before it.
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
int ListBox::Count() const { return list_->count(); }

// With multiple selection this is the current row, which need not be selected. With single
// selection only a selected row counts, so a row that is merely current gives -1.
int ListBox::ItemIndex() const {
    if (MultiSelect()) return list_->currentRow();
    const QList<QListWidgetItem*> sel = list_->selectedItems();
    return sel.isEmpty() ? -1 : list_->row(sel.first());
}

// An index outside the list clears both the selection and the current item, because ItemIndex()
// reads one or the other depending on MultiSelect().
void ListBox::setItemIndex(int i) {
    if (i < 0 || i >= list_->count()) {
        list_->clearSelection();
        list_->setCurrentItem(nullptr);
        return;
    }
    list_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
}

void ListBox::Choose(int index) {
    setItemIndex(index);
    fire(QStringLiteral("OnClick"));
}

bool ListBox::Selected(int i) const {
    // Qt returns null for a row outside the list, which counts as not selected.
    const QListWidgetItem* it = list_->item(i);
    return it && it->isSelected();
}

void ListBox::setSelected(int i, bool on) {
    if (QListWidgetItem* it = list_->item(i)) it->setSelected(on);
}

int ListBox::SelCount() const { return int(list_->selectedItems().size()); }

void ListBox::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Items") {
        setItems(textList(v));
    } else if (key == u"MultiSelect") {
        list_->setSelectionMode(v.toBool() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    } else {
        Control::apply(key, v);
    }
}

// ---- File system lists ----

namespace {

// A folder as the lists keep it: found on disk, cleaned, no final separator but the root's.
QString folderName(const QString& d) {
    QString r = QDir::cleanPath(files::resolve(d));
    if (r.isEmpty()) r = QStringLiteral(".");
    // A relative name is taken from the current folder of the process. The second cleaning is
    // needed for names such as ".": in "/srv/data" it first becomes "/srv/data/." and only then
    // "/srv/data".
    if (!r.startsWith(u'/')) r = QDir::cleanPath(QDir::current().absoluteFilePath(r));
    return r;
}

QString startFolder() { return folderName(QDir::currentPath()); }

// Reading a folder's names needs the read right, reaching the entries in it the execute right; the
// lists need both.
bool readableFolder(const QString& d) {
    const QFileInfo fi(d);
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}

// The folder a list is moved to, in its kept form; throws FileError when it cannot be read.
QString folderToOpen(const QString& d) {
    const QString r = folderName(d);
    if (!readableFolder(r)) throw FileError(QStringLiteral("Cannot open folder %1").arg(d));
    return r;
}

} // namespace

// ---- FileListBox ----

FileListBox::FileListBox(Form& owner) : ListBox(owner, QStringLiteral("FileListBox")) {}

QString FileListBox::Mask() const {
    const QString m = s("Mask");
    return m.isEmpty() ? QStringLiteral("*.*") : m;
}

// Setting the folder or the mask it already has reads nothing: the selection stays.
void FileListBox::setMask(const QString& m) {
    if (m != Mask()) set("Mask", m);
}

void FileListBox::setDirectory(const QString& d) {
    // Throws before anything is changed, so after a failure the list still shows its former
    // folder.
    const QString r = folderToOpen(d);
    if (r != Directory()) set("Directory", r);
}

void FileListBox::Update() { refresh(); }

// Splits a mask at ";" and drops empty parts: "*.txt; ;*.DOC" gives the patterns "*.txt" and
// "*.DOC". A mask with no usable part, such as ";", matches every file.
QStringList FileListBox::matching(const QString& dir, const QString& mask) {
    QStringList patterns;
    for (const QString& part : mask.split(u';')) {
        const QString p = part.trimmed();
        if (p.isEmpty()) continue;
        // "*.*" is every file, also one without a ".".
        patterns.append(p == u"*.*" ? QStringLiteral("*") : p);
    }
    if (patterns.isEmpty()) patterns.append(QStringLiteral("*"));
    // Without QDir::CaseSensitive the patterns match in any letter case; without
    // QDir::Hidden names beginning with "." stay out.
    return QDir(dir).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Setting the items empties the list first, so each reading loses the selection.
void FileListBox::refresh() { setItems(matching(Directory(), Mask())); }

// The refresh works from Directory() and Mask(), not from v, so the new value must already be
// stored when this is called.
void FileListBox::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Directory" || key == u"Mask") {
        // While loading, folder and mask may arrive in either order; the single reading at
        // "Loaded" serves both.
        if (!loading_) refresh();
    } else if (key == u"Loaded") {
        if (Directory().isEmpty()) p_["Directory"] = startFolder();
        refresh();
    } else {
        ListBox::apply(key, v);
    }
}

// ---- DirectoryListBox ----

namespace {

// Runs `f` each time the watched widget is shown.
class OnShow : public QObject {
public:
    OnShow(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) f_();
        // False lets the widget handle the event as usual.
        return false;
    }
private:
    std::function<void()> f_;
};

} // namespace

DirectoryListBox::DirectoryListBox(Form& owner) : ListBox(owner, QStringLiteral("DirectoryListBox")) {
    // Open() gets the row number, not the item, because refresh() deletes the items while it moves
    // the list.
    QObject::connect(list_, &QListWidget::itemActivated, [this](QListWidgetItem* it) { Open(list_->row(it)); });
    // Icons wait until the list is shown, so several refreshes of a hidden list cost one
    // setIcons(). The filter is a child of list_ and is deleted with it.
    list_->installEventFilter(new OnShow(list_, [this] {
        if (!iconsSet_) setIcons();
    }));
}

void DirectoryListBox::setDirectory(const QString& d) { set("Directory", folderToOpen(d)); }

// Relies on the row order that refresh() builds. For "/srv/data", row 0 is "/", row 1 "/srv", row
// 2 "/srv/data", and row 3 is the first subfolder, whose name is appended to the folder. A row
// outside the list gives an empty string, which Open() ignores.
QString DirectoryListBox::folderOf(int index) const {
    const QString dir = Directory();
    const QStringList parts = dir.split(u'/', Qt::SkipEmptyParts);
    if (index < 0 || index >= list_->count()) return QString();
    if (index <= parts.size()) return u'/' + parts.mid(0, index).join(u'/');
    return files::withSep(dir) + list_->item(index)->text();
}

// Called from a Qt signal, through which no exception may pass, while setDirectory() throws for an
// unreadable folder; hence the guard.
void DirectoryListBox::Open(int index) {
    guard([&] {
        const QString f = folderOf(index);
        if (!f.isEmpty()) setDirectory(f);
    });
}

void DirectoryListBox::refresh() {
    const QString dir = Directory();
    const QStringList parts = dir.split(u'/', Qt::SkipEmptyParts);
    QStringList items{QStringLiteral("/")};
    items.append(parts);
    items.append(files::subfolders(dir));
    setItems(items);
    // The new items have no icons yet, whatever the old ones had.
    iconsSet_ = false;
    if (list_->isVisible()) setIcons();
    // The root takes row 0, so the number of path parts is the row of the open folder itself: 2
    // for "/srv/data", 0 for "/".
    list_->setCurrentRow(int(parts.size()));
}

void DirectoryListBox::setIcons() {
    // The root and the folders down to this one are open, its subfolders closed.
    const qsizetype open = Directory().split(u'/', Qt::SkipEmptyParts).size();
    const QIcon openIcon = list_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = list_->style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setIcon(i <= open ? openIcon : closedIcon);
    iconsSet_ = true;
}

void DirectoryListBox::followers() {
    const QString dir = Directory();
    const QString fileList = s("FileList");
    if (!fileList.isEmpty())
        if (auto* fl = owner_.findAs<FileListBox>(fileList)) fl->setDirectory(dir);
    // showFolder() only moves the drive list's selection and never sets a folder in return, so the
    // chain of linked lists ends here.
    for (const auto& c : owner_.controls())
        if (auto* d = dynamic_cast<DriveComboBox*>(c.get()); d && d->get("DirList").toString() == Name())
            d->showFolder(dir);
    // Fired last, so the handler finds the linked lists already moved.
    fire(QStringLiteral("OnChange"));
}

void DirectoryListBox::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Directory") {
        if (loading_) return;
        // Kept in the list's own form, however the program gave the folder.
        p_["Directory"] = folderName(v.toString());
        refresh();
        followers();
    } else if (key == u"Loaded") {
        // followers() is not called here: loading fires no OnChange, and each linked list finds
        // its starting folder at its own "Loaded".
        p_["Directory"] = Directory().isEmpty() ? startFolder() : folderName(Directory());
        refresh();
    } else {
        ListBox::apply(key, v);
    }
}

// ---- DriveComboBox ----

DriveComboBox::DriveComboBox(Form& owner) : Control(owner, QStringLiteral("DriveComboBox")) {
    combo_ = new QComboBox(owner.canvas());
    combo_->setEditable(false);
    setWidget(combo_);
    QObject::connect(combo_, &QComboBox::activated, [this](int i) { Choose(i); });
}

bool DriveComboBox::isPseudoFileSystem(const QByteArray& type) {
    static const QSet<QByteArray> pseudo = {
        "proc",      "sysfs",     "devtmpfs", "devpts",     "tmpfs",      "ramfs",          "securityfs",
        "selinuxfs", "cgroup",    "cgroup2",  "pstore",     "bpf",        "debugfs",        "tracefs",
        "configfs",  "fusectl",   "mqueue",   "hugetlbfs",  "autofs",     "binfmt_misc",    "efivarfs",
        "rpc_pipefs", "nsfs",     "squashfs", "nfsd",       "fuse.portal", "fuse.gvfsd-fuse", "fuse.lxcfs",
    };
    // The set holds small letters and whole names, so "fuse.lxcfs" is left out while another
    // "fuse." type stays.
    return pseudo.contains(type.toLower());
}

// The root is always the first entry, even if the system reports it as not ready or not at all. Of
// several volumes with the same root, the first one wins.
QList<DriveComboBox::Volume> DriveComboBox::visible(const QList<Volume>& all) {
    QList<Volume> out{{QStringLiteral("/"), QByteArray(), QString(), true}};
    QSet<QString> seen{QStringLiteral("/")};
    for (const Volume& v : all) {
        if (v.root.isEmpty() || !v.ready || isPseudoFileSystem(v.type) || seen.contains(v.root)) continue;
        seen.insert(v.root);
        out.append(v);
    }
    // Sorting starts behind the root: "/mnt/b", "/", "/mnt/a" comes out as "/", "/mnt/a",
    // "/mnt/b".
    std::stable_sort(out.begin() + 1, out.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return out;
}

void DriveComboBox::Update() {
    QList<Volume> all;
    for (const QStorageInfo& si : QStorageInfo::mountedVolumes())
        all.append({si.rootPath(), si.fileSystemType(), si.name(), si.isValid() && si.isReady()});
    const bool was = loading_;
    loading_ = true;
    combo_->clear();
    for (const Volume& v : visible(all)) {
        const QString label = v.name.isEmpty() || v.root == u"/" ? v.root : v.root + QStringLiteral(" [") + v.name + u']';
        // The label is only for show, such as "/mnt/usb [DATA]"; the other methods read the plain
        // root from the item data.
        combo_->addItem(label, v.root);
    }
    loading_ = was;
    // The old index means nothing in the new list; showFolder() or choose() sets it again.
    shown_ = -1;
}

QStringList DriveComboBox::Drives() const {
    QStringList l;
    for (int i = 0; i < combo_->count(); ++i) l.append(combo_->itemData(i).toString());
    return l;
}

QString DriveComboBox::Drive() const { return combo_->currentData().toString(); }

// Chooses the volume with the longest root that holds the folder. Comparing with a separator at
// the end keeps similar names apart: with "/", "/mnt" and "/mnt/usb", the folder "/mnt/usb2"
// belongs to "/mnt". An empty list gives -1.
void DriveComboBox::showFolder(const QString& folder) {
    int best = -1;
    qsizetype bestLen = -1;
    for (int i = 0; i < combo_->count(); ++i) {
        const QString root = combo_->itemData(i).toString();
        const bool holds = root == u"/" || folder == root || folder.startsWith(files::withSep(root));
        if (holds && root.size() > bestLen) {
            best = i;
            bestLen = root.size();
        }
    }
    shown_ = best;
    combo_->setCurrentIndex(best);
}

void DriveComboBox::choose(int index) {
    const QString root = combo_->itemData(index).toString();
    if (!readableFolder(root)) {
        // No medium, or no right to read it: the list stays on the drive it showed.
        combo_->setCurrentIndex(shown_);
        throw FileError(QStringLiteral("Drive %1 is not ready").arg(root));
    }
    // Set before the folder list moves, because its followers() may call showFolder() on this list
    // and set shown_ again.
    shown_ = index;
    combo_->setCurrentIndex(index);
    const QString dirList = s("DirList");
    if (!dirList.isEmpty())
        if (auto* dl = owner_.findAs<DirectoryListBox>(dirList)) dl->setDirectory(root);
    fire(QStringLiteral("OnChange"));
}

void DriveComboBox::Choose(int index) {
    if (index < 0 || index >= combo_->count()) return;
    guard([&] { choose(index); });
}

void DriveComboBox::apply(const QString& key, const QJsonValue& v) {
    if (key == u"Loaded") {
        // The volumes must be listed first, as showFolder() searches the items.
        Update();
        QString folder = startFolder();
        if (auto* dl = owner_.findAs<DirectoryListBox>(s("DirList"))) folder = dl->Directory();
        showFolder(folder);
    } else {
        Control::apply(key, v);
    }
}

} // namespace tarnok::ui
