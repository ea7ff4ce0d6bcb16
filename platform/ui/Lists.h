#pragma once
// Drop-down lists, list boxes, and the file system lists: files of a folder, the folders
// on the way to a folder, and the mounted drives.
//
// The file system lists keep their folder themselves and never change the process's
// current folder, so nothing found relative to it depends on where a list was moved.
#include "platform/ui/ControlBase.h"

#include <QByteArray>
#include <QList>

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

// A list box; with MultiSelect several rows can be selected (Ctrl and Shift with the mouse).
class ListBox : public Control {
public:
    ListBox(Form& owner, const QString& kind = QStringLiteral("ListBox"));
    QStringList Items() const;
    void setItems(const QStringList& items);
    void AddItem(const QString& item);
    void Clear() { setItems({}); }
    int Count() const;
    // The selected row, -1 when none is selected (a row that only has the focus does not
    // count). With MultiSelect: the row with the focus.
    int ItemIndex() const;
    void setItemIndex(int i);
    void Choose(int index);
    bool MultiSelect() const { return b("MultiSelect", false); }
    bool Selected(int i) const;
    void setSelected(int i, bool on);
    int SelCount() const;
    QListWidget* list() const { return list_; }
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    QListWidget* list_;
};

// The files of one folder whose names match the mask: patterns separated by ";", matched
// without regard to case ("*.*" is every file). Hidden files are left out; names are in
// name order, case ignored. A new list shows the current folder; "*.*" is the default mask.
class FileListBox : public ListBox {
public:
    explicit FileListBox(Form& owner);
    // The folder, as found on disk, without a final separator ("/" for the root).
    QString Directory() const { return s("Directory"); }
    // Throws FileError when the folder cannot be read. The folder or mask it has already
    // reads nothing anew (Update() does).
    void setDirectory(const QString& d);
    QString Mask() const;
    void setMask(const QString& m);
    // Reads the folder again.
    void Update();
    // The names the mask lets through, in list order.
    static QStringList matching(const QString& dir, const QString& mask);
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    void refresh();
};

// A folder list: the folders from the root down to Directory, then Directory's visible
// subfolders in name order (case ignored). Opening an entry (double click or Enter) moves
// the list there, fires OnChange and takes the file list named by FileList along; a drive
// list whose DirList names this list follows it. A new list shows the current folder.
class DirectoryListBox : public ListBox {
public:
    explicit DirectoryListBox(Form& owner);
    // The folder, as found on disk, without a final separator ("/" for the root).
    QString Directory() const { return s("Directory"); }
    // Moves the list there. Throws FileError when the folder cannot be read (then the
    // list stays where it was).
    void setDirectory(const QString& d);
    // The user opening entry `index`; errors end in the error box.
    void Open(int index);
    // The folder that entry `index` stands for ("" outside the list).
    QString folderOf(int index) const;
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    void refresh();
    void followers();
    // The folder icons wait until the list is first seen: the theme search behind them
    // costs milliseconds, and the main window's list is never shown.
    void setIcons();
    bool iconsSet_ = false;
};

// The mounted drives: "/" first, then every other mounted volume that holds files (a USB
// stick under /media or /run/media shows; the system's pseudo file systems do not), in
// order of their mount points. Choosing one moves the folder list named by DirList to it.
class DriveComboBox : public Control {
public:
    struct Volume {
        QString root;    // mount point
        QByteArray type; // file system type
        QString name;    // volume label, may be empty
        bool ready = true;
    };
    explicit DriveComboBox(Form& owner);
    // Root folders of the listed drives, in list order.
    QStringList Drives() const;
    // The chosen drive's root folder.
    QString Drive() const;
    // Chooses the drive that holds `folder` (the longest listed root above it), without
    // moving the folder list.
    void showFolder(const QString& folder);
    // The user choosing entry `index`: a drive that cannot be read is reported with the
    // error box and the choice goes back.
    void Choose(int index);
    // Reads the mounted volumes again.
    void Update();

    // The volumes of `all` that the list shows, in its order.
    static QList<Volume> visible(const QList<Volume>& all);
    static bool isPseudoFileSystem(const QByteArray& type);
    QComboBox* combo() const { return combo_; }
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    void choose(int index);
    QComboBox* combo_;
    int shown_ = -1;
};

} // namespace tarnok::ui
