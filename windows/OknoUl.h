#pragma once
// The exercises window: the tasks of an exercise page one by one, the pupil's answers,
// the solution movie of the shown task, and the evaluation written into the page.
#include "platform/ui/Form.h"
#include "platform/ui/TextBuffer.h"

#include <QStringList>
#include <memory>
#include <vector>

class TForm1;

class TOknoUlohy : public tarnok::ui::Form {
public:
    TOknoUlohy();
    // The window with its stored layout, after its creation handler (the first task shown).
    static std::unique_ptr<TOknoUlohy> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::RichEdit* Memo1 = nullptr;
    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;
    tarnok::ui::Button* Button2 = nullptr;
    tarnok::ui::Button* Button3 = nullptr;
    tarnok::ui::RichEdit* RichEdit1 = nullptr;
    tarnok::ui::RichEdit* RichEdit2 = nullptr;

    // Exercise state. The per-task records are numbered from 1 and grow with the tasks.
    int RiadokUlohy = 0;        // the last line consumed, from 1
    int CisloUlohy = 1;         // the next task to show
    int SucetBodov = 0;         // points of the tasks answered "Áno"
    std::vector<int> KoniecUlohy{0};      // the last line of each task
    std::vector<int> VyriesenaUloha{0};   // 1 "Áno", 0 "Nie"
    std::vector<QString> BodyUloh{QString()}; // the points column's text of each task
    // The task file was loaded; without it there is no task to answer.
    bool UlohyNacitane = false;

    void FormCreate(tarnok::ui::Event& e);
    void FormClose(tarnok::ui::Event& e);
    // Shows the next task.
    void Uloha();
    void Button1Click(tarnok::ui::Event& e);
    void Button2Click(tarnok::ui::Event& e);
    // The solution movie of the shown task, behind the pupil gate.
    void Button3Click(tarnok::ui::Event& e);
    // The evaluation on the page window, or the next task while lines remain.
    void Vyhodnot();

    // The line count of the task file.
    int PocetRiadkov() const { return int(riadky_.size()); }

protected:
    void bindFields() override;

private:
    QString riadok(int cislo) const;
    void oznacRiadok(int cislo);
    // The points text of the shown task: the one character after the first TAB of its
    // last line.
    QString bodyUlohy() const;
    void dalej();
    // Room in the answer records for task n.
    void zaznam(int n);
    TForm1* stranka() const;

    QStringList riadky_;
    // Moves formatted text between the panes; the user's clipboard is left alone.
    tarnok::ui::TextBuffer schranka_;
    // The plain text of the shown task's last line: the answers read its points.
    QString poslednyRiadok_;
};

// The table of the evaluation: the message and the unit word for a total.
struct Hodnotenie {
    QString sprava;
    QString jednotka;
};
Hodnotenie HodnotenieBodov(int sucet);
