#pragma once
// The lesson tree window: every page and item of the open day as one tree, built by
// following the day's content files down through their sub-pages; a search in the
// captions, the launcher of the selected item, and the teacher's integrity check that
// lists every missing file and every reference that closes a cycle.
#include "platform/ui/Form.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TOknoHladaj : public tarnok::ui::Form {
public:
    using Uzol = tarnok::ui::TreeView::Node;

    TOknoHladaj();
    ~TOknoHladaj() override;

    // The window with its stored layout, after its creation handler.
    static std::unique_ptr<TOknoHladaj> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    // Building stops past this many nodes, so no course can make it run without end.
    static constexpr int kMaxUzlov = 200000;
    // Nor does it expand a node deeper than this many levels (the root is the first): the
    // tree view lays out and frees its expanded nodes level by level on the call stack.
    static constexpr int kMaxUrovni = 5000;

    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::Label* Label3 = nullptr;
    tarnok::ui::TreeView* TreeView1 = nullptr;
    tarnok::ui::TreeView* TreeView2 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;
    tarnok::ui::Panel* Panel1 = nullptr;
    tarnok::ui::Edit* Edit1 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;
    tarnok::ui::Button* Button3 = nullptr;
    tarnok::ui::Button* Button4 = nullptr;
    tarnok::ui::Memo* Memo1 = nullptr;
    tarnok::ui::Button* Button5 = nullptr;
    tarnok::ui::MenuItem* Hadanie1 = nullptr;
    tarnok::ui::MenuItem* Hadanieintegrity1 = nullptr;

    // The tree's lesson folder, below the program folder; every file of the tree lies in it.
    QString Adresar;
    // Position (depth-first) of the last match in TreeView1.
    int PoziciaHladania = 0;
    // The build stopped at kMaxUzlov or left nodes at kMaxUrovni unexpanded: the tree
    // holds only a part of the day.
    bool Neuplny = false;
    bool PrilisHlboky = false; // it was the depth

    void FormCreate(tarnok::ui::Event& e);
    void FormActivate(tarnok::ui::Event& e);
    void FormClose(tarnok::ui::Event& e);
    // Adds the items of content file `subor` below p1 (captions) and p2 (targets) and
    // follows their sub-pages. The entry of `subor` is on top of the path stack.
    void Pridaj(Uzol* p1, Uzol* p2, const QString& subor);
    void Hadanie1Click(tarnok::ui::Event& e);
    void Edit1Enter(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);
    void Button3Click(tarnok::ui::Event& e);
    void Button4Click(tarnok::ui::Event& e);
    void TreeView1Click(tarnok::ui::Event& e);
    void TreeView1DblClick(tarnok::ui::Event& e);
    void TreeView1Change(tarnok::ui::Event& e);
    // The integrity check (menu item Hadanieintegrity1).
    void open(tarnok::ui::Event& e);
    void Button5Click(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);
    // Opens the selected node's item: a sub-page in a second instance of the program
    // (waited for), a movie in the player, any other file of the lesson folder.
    void SpustiSubor();

    // The folder every target is relative to: program folder + lesson folder + separator.
    QString zakladnyAdresar() const;
    // Root-down captions of a node: the sub-page title of the second instance.
    QString titul(const Uzol* uzol) const;

protected:
    void bindFields() override;

private:
    // One entry of the path stack: a content file and the file that named it.
    struct Polozka {
        QString subor;
        QString odkial;
    };
    // A reference that closes a cycle, in the order the build met it.
    struct Cyklus {
        Uzol* uzol; // its node in TreeView2
        QString ciel;
        QString odkial;
    };
    void hladaj(int od, bool zoZaciatku);
    std::optional<QStringList> citaj(const QString& subor);
    bool existuje(const QString& subor);

    bool postaveny_ = false;
    std::vector<Polozka> ZasobnikCesty;
    QHash<QString, int> naCeste_;                        // file -> its index on the path stack
    QHash<QString, std::optional<QStringList>> citane_;  // content files read during the build
    QHash<QString, bool> existuje_;                      // files tested by the build or the check
    std::optional<QHash<QString, bool>> zoznam_;         // the folder's names, case-folded: is a file
    std::vector<Cyklus> cykly_;
};

// The program started as the second instance: this program's own executable unless a
// stand-in was set (tests and benchmarks record what it receives).
QString ProgramInstancie();
void NastavProgramInstancie(const QString& program);
