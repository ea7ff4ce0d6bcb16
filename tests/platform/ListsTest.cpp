// The file system lists of the ui layer: the file list's mask, the folder list's entries
// and moves, and which mounted volumes the drive list shows.
#include "platform/text/Errors.h"
#include "platform/ui/Form.h"
#include "tests/support/Harness.h"

#include <QDir>
#include <QJsonDocument>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnok;
using namespace tarnok::ui;

namespace {

// Names of the controls that sent OnChange, in order. It is global because the handler sits in a
// static registry shared by all tests and knows no fixture; SetUp clears it.
QStringList g_changes;

const HandlerRegistry& handlers() {
    // Filled once, at the first call, and kept for the rest of the run, so forms of later tests
    // use the same registry.
    static HandlerRegistry r = [] {
        HandlerRegistry h;
        h.add("Change", [](Form&, Event& e) { g_changes << e.Sender->Name(); });
        return h;
    }();
    return r;
}

// The controls form a chain: the drive list names the folder list in DirList, and the folder list
// names the file list in FileList. A choice in one is passed on down the chain, which the tests
// below follow.
const char* kLayout = R"({
  "Class": "TZoznamy", "Properties": {"Name": "Zoznamy", "Width": 600, "Height": 400},
  "Controls": [
    {"Kind": "FileListBox", "Name": "Subory", "Left": 0, "Top": 0, "Width": 200, "Height": 200, "MultiSelect": true},
    {"Kind": "DirectoryListBox", "Name": "Priecinky", "Left": 200, "Top": 0, "Width": 200, "Height": 200,
     "FileList": "Subory", "Events": {"OnChange": "Change"}},
    {"Kind": "DriveComboBox", "Name": "Disky", "Left": 400, "Top": 0, "Width": 200, "Height": 24, "DirList": "Priecinky"},
    {"Kind": "ListBox", "Name": "Zoznam", "Left": 0, "Top": 200, "Width": 200, "Height": 100, "Items": ["a", "b"]}
  ]
})";

class Lists : public ::testing::Test {
protected:
    void SetUp() override {
        g_changes.clear();
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        // The names mix letter cases, one has no dot, one is hidden and one only looks like a text
        // file, so each filter rule has something to reject.
        for (const char* n : {"POZN.TXT", "a.htm", "b.Htm", "temp.dfm", "Okna", ".skryty.txt", "c.txt.bak"})
            test::writeRaw(root + "/" + n, n);
        for (const char* d : {"Zeta", "alfa", ".git", "Beta"}) QDir(root).mkdir(d);
        form.load(QJsonDocument::fromJson(kLayout).object());
        // The form owns these controls. The pointers are good only after load and as long as the
        // form lives.
        subory = form.need<FileListBox>("Subory");
        priecinky = form.need<DirectoryListBox>("Priecinky");
        disky = form.need<DriveComboBox>("Disky");
    }
    // Members are destroyed in reverse order, so the form goes first, while the run and the folder
    // on the disk still exist.
    test::Run run;
    QTemporaryDir tmp;
    QString root;
    Form form{QStringLiteral("TZoznamy"), handlers()};
    FileListBox* subory = nullptr;
    DirectoryListBox* priecinky = nullptr;
    DriveComboBox* disky = nullptr;
};

TEST_F(Lists, FileMask) {
    // In " *.TXT ; " the blanks are trimmed and the empty part after the semicolon matches
    // nothing. Only a mask that is empty as a whole means every file. The names come sorted with
    // case ignored.
    struct Case {
        const char* mask;
        QStringList names;
    } cases[] = {
        {"*.txt;*.htm", {"a.htm", "b.Htm", "POZN.TXT"}}, // any letter case; no snapshot, level file or hidden file
        {"*.*", {"a.htm", "b.Htm", "c.txt.bak", "Okna", "POZN.TXT", "temp.dfm"}}, // also a name without "."
        {" *.TXT ; ", {"POZN.TXT"}},
        {"", {"a.htm", "b.Htm", "c.txt.bak", "Okna", "POZN.TXT", "temp.dfm"}},
        {"t*.dfm", {"temp.dfm"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FileListBox::matching(root, c.mask), c.names) << c.mask;
}

TEST_F(Lists, ANewListShowsTheCurrentFolder) {
    const QString cwd = QDir::currentPath();
    EXPECT_EQ(subory->Directory(), cwd);
    EXPECT_EQ(subory->Mask(), "*.*");
    EXPECT_EQ(priecinky->Directory(), cwd);
    EXPECT_EQ(disky->Drives().value(0), "/");
}

TEST_F(Lists, TheFolderListMovesTheFileListAndTheDrive) {
    priecinky->setDirectory(root + "/");
    // One move gives one event, although the file list and the drive list change with it.
    EXPECT_EQ(g_changes, QStringList{"Priecinky"});
    // The list shows the way down from the root and then the subfolders. For /tmp/x the rows are
    // "/", "tmp", "x", "alfa", "Beta", "Zeta", so the folder itself is at row 2, the number of
    // parts, and Beta two rows further down.
    const QStringList parts = root.split(u'/', Qt::SkipEmptyParts);
    QStringList expected{"/"};
    expected << parts << "alfa" << "Beta" << "Zeta";
    EXPECT_EQ(priecinky->Items(), expected) << "hidden folders left out, names in order, case ignored";
    EXPECT_EQ(priecinky->list()->currentRow(), int(parts.size())) << "the folder itself is marked";
    EXPECT_EQ(subory->Directory(), root);
    EXPECT_EQ(subory->Items(), FileListBox::matching(root, "*.*"));

    // Down into a subfolder, then up to the root, by the entries.
    priecinky->Open(int(parts.size()) + 2);
    EXPECT_EQ(priecinky->Directory(), root + "/Beta");
    EXPECT_TRUE(subory->Items().isEmpty());
    priecinky->Open(0);
    EXPECT_EQ(priecinky->Directory(), "/");
    EXPECT_EQ(subory->Directory(), "/");
    EXPECT_EQ(disky->Drive(), "/");
    // Below the root the path must not get a second slash, as simply joining "/" and "/name" would
    // give.
    EXPECT_EQ(priecinky->folderOf(1), "/" + priecinky->Items().value(1)) << "a subfolder of the root";
    EXPECT_TRUE(run.boxTexts().isEmpty());
}

TEST_F(Lists, FolderIconsWaitUntilTheListIsSeen) {
    QListWidget* l = priecinky->list();
    const auto withIcon = [l] {
        int n = 0;
        for (int i = 0; i < l->count(); ++i) n += l->item(i)->icon().isNull() ? 0 : 1;
        return n;
    };
    // Icons cannot be compared directly, so both are drawn at the same size and their pixels
    // compared.
    const auto picture = [l](int row) { return l->item(row)->icon().pixmap(16).toImage(); };
    priecinky->setDirectory(root);
    // Row of the folder itself: row 0 is the root, and each part of the path adds one.
    const int here = int(root.split(u'/', Qt::SkipEmptyParts).size());
    EXPECT_EQ(withIcon(), 0) << "a list nobody has seen looks no icons up";

    form.Show();
    // Has to hold before pictures are compared, since two missing icons would look equal.
    ASSERT_EQ(withIcon(), l->count());
    EXPECT_EQ(picture(here), picture(0)) << "the folders down to this one are open";
    EXPECT_NE(picture(here + 1), picture(here)) << "its subfolders closed";

    // Moved while seen: the icons follow at once.
    priecinky->setDirectory(root + "/alfa");
    EXPECT_EQ(withIcon(), l->count());
    // alfa comes first among the subfolders, so it keeps its row after the move, but its icon
    // changes from closed to open.
    EXPECT_EQ(picture(here + 1), picture(here));
}

TEST_F(Lists, AFolderThatCannotBeEnteredIsReportedAndTheListStays) {
    priecinky->setDirectory(root);
    // The row is taken while the folder still exists. The list is not read again, so it goes on
    // offering Beta.
    const int beta = int(priecinky->Items().indexOf("Beta"));
    QDir(root).rmdir("Beta"); // gone behind the list's back
    priecinky->Open(beta);
    EXPECT_EQ(run.boxTexts(), QStringList{"Cannot open folder " + root + "/Beta."});
    EXPECT_EQ(priecinky->Directory(), root);
    // The folder list answers its user with a message box, while the file list throws and leaves
    // the answer to its caller. Either way the old folder stays.
    EXPECT_THROW(subory->setDirectory(root + "/nie"), FileError);
    EXPECT_EQ(subory->Directory(), root);
}

TEST_F(Lists, ADriveWithoutAMediumIsReportedAndTheChoiceGoesBack) {
    priecinky->setDirectory(root);
    const QString pred = disky->Drive();
    // The entry's data holds the path to open, here a folder that does not exist. It is added
    // straight to the box, since no real drive can be counted on.
    disky->combo()->addItem("/media/cdrom", root + "/mechanika"); // mounted, no medium: nothing to read
    disky->Choose(disky->combo()->count() - 1);
    EXPECT_EQ(run.boxTexts(), QStringList{"Drive " + root + "/mechanika is not ready."});
    EXPECT_EQ(disky->Drive(), pred);
    EXPECT_EQ(priecinky->Directory(), root);
    // The failed choice must not leave the lists stuck: a good drive chosen next still moves both.
    disky->Choose(0);
    EXPECT_EQ(priecinky->Directory(), "/");
    EXPECT_EQ(subory->Directory(), "/");
}

TEST_F(Lists, SelectionOfListBoxes) {
    ListBox* l = form.need<ListBox>("Zoznam");
    EXPECT_EQ(l->ItemIndex(), -1);
    // NoUpdate moves the current row without selecting it, as happens when the list only gains the
    // focus.
    l->list()->setCurrentRow(1, QItemSelectionModel::NoUpdate); // the focus alone
    EXPECT_EQ(l->ItemIndex(), -1) << "a row with only the focus is not selected";
    l->setItemIndex(0);
    EXPECT_EQ(l->ItemIndex(), 0);
    EXPECT_EQ(l->SelCount(), 1);
    l->setItemIndex(-1);
    EXPECT_EQ(l->SelCount(), 0);

    subory->setDirectory(root);
    subory->setMask("*.txt;*.htm");
    // The mask leaves three entries, a.htm, b.Htm and POZN.TXT. The first and the last are chosen,
    // so the selection has a gap.
    subory->setSelected(0, true);
    subory->setSelected(2, true);
    EXPECT_EQ(subory->SelCount(), 2) << "several entries of a file list";
    // Reading the folder again would drop the selection, so its survival shows that setting the
    // same values is skipped. Update reads in any case, and the selection goes.
    subory->setDirectory(root);
    subory->setMask("*.txt;*.htm");
    EXPECT_EQ(subory->SelCount(), 2) << "the same folder and mask read nothing anew";
    subory->Update();
    EXPECT_EQ(subory->SelCount(), 0);
}

TEST(DriveList, ShowsTheRootAndMountedVolumesButNoPseudoFileSystems) {
    using V = DriveComboBox::Volume;
    // Each row gives the mount point, the file system type, the label and whether the volume is
    // ready. The root is shown although it is an overlay; the stick mounted twice is listed once;
    // the drive without a medium and the system mounts drop out.
    const QList<V> all = {
        {"/", "overlay", "", true},
        {"/proc", "proc", "", true},
        {"/sys/fs/cgroup", "cgroup2", "", true},
        {"/dev/shm", "tmpfs", "", true},
        {"/run/media/zuzka/KLUC", "exfat", "KLUC", true},
        {"/media/zuzka/STICK", "vfat", "STICK", true},
        {"/snap/core/1", "squashfs", "", true},
        {"/media/cdrom", "iso9660", "", false}, // no medium
        {"/home", "ext4", "", true},
        {"/media/zuzka/STICK", "vfat", "STICK", true}, // mounted twice
    };
    QStringList roots;
    for (const V& v : DriveComboBox::visible(all)) roots << v.root;
    // The root comes first and the rest follow by path, not in the order given, where /home came
    // after the sticks.
    EXPECT_EQ(roots, (QStringList{"/", "/home", "/media/zuzka/STICK", "/run/media/zuzka/KLUC"}));
    EXPECT_EQ(DriveComboBox::visible({}).size(), 1) << "the root always";
    for (const char* t : {"proc", "sysfs", "devpts", "tmpfs", "cgroup", "fuse.gvfsd-fuse"})
        EXPECT_TRUE(DriveComboBox::isPseudoFileSystem(t)) << t;
    // fuseblk is a real disk, while fuse.gvfsd-fuse above is not, so the type cannot be judged by
    // its first letters alone.
    for (const char* t : {"ext4", "vfat", "exfat", "ntfs3", "fuseblk", "btrfs", "xfs"})
        EXPECT_FALSE(DriveComboBox::isPseudoFileSystem(t)) << t;
}

} // namespace
