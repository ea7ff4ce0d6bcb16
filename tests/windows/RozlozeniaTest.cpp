// Every window layout, and the window snapshot made from one, binds only handlers its
// window class registers.
#include "platform/text/Errors.h"
#include "platform/ui/Application.h"
#include "shell/TForm1.h"
#include "tests/shell/ShellHarness.h"
#include "windows/EditLek.h"
#include "windows/Hladaj.h"
#include "windows/HesloZ.h"
#include "windows/Kopy.h"
#include "windows/Odkazy.h"
#include "windows/OknoUl.h"
#include "windows/Poznamky.h"
#include "windows/About.h"
#include "windows/AboutPrg.h"
#include "windows/Ako.h"
#include "windows/Help.h"
#include "windows/Image.h"
#include "windows/Reklama.h"
#include "windows/heslo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace tarnok;
using test::ShellRun;

namespace {

// Every window class with a layout: a new window is covered by adding its line here.
#define OKNO(Trieda) {QStringLiteral(#Trieda), &Trieda::handlery}
// Maps the class name, as a layout's "Class" gives it, to the function that returns the class's
// handlers. The macro makes both from one word, so a name cannot be paired with another class's
// registry. Functions are stored instead of registries, so nothing is built before a test asks for
// it.
const std::map<QString, const ui::HandlerRegistry& (*)()> kOkna = {
    OKNO(TForm1),
    OKNO(TOknoEditLek),
    OKNO(TOknoHladaj),
    OKNO(TOknoHeslo),
    OKNO(TOknoHesloZ),
    OKNO(TOknoUlohy),
    OKNO(TOknoPoznamka),
    OKNO(TOknoOdkazy),
    OKNO(TOknoKopy),
    OKNO(TOknoObrazku),
    OKNO(TOknoHelp),
    OKNO(TOknoAko),
    OKNO(TOknoAbout),
    OKNO(TOknoOPrg),
    OKNO(TOknoReklama),
};
#undef OKNO

// Gives an empty object when the file cannot be opened, is not valid JSON or holds no object at
// the top. No error is raised, so a caller that depends on the content has to check for emptiness
// itself.
QJsonObject citaj(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

TEST(Layouts, EveryLayoutBindsOnlyHandlersOfItsWindowClass) {
    test::Run run;
    const QStringList subory = QDir(QStringLiteral(":/layouts")).entryList({QStringLiteral("*.json")}, QDir::Files);
    // Without this an empty folder would let the loop below pass with nothing checked.
    ASSERT_FALSE(subory.isEmpty());
    std::set<QString> pokryte;
    for (const QString& subor : subory) {
        SCOPED_TRACE(subor.toStdString());
        const QJsonObject layout = citaj(QStringLiteral(":/layouts/") + subor);
        const QString trieda = layout.value("Class").toString();
        EXPECT_EQ(trieda + QStringLiteral(".json"), subor) << "a layout is named after its class";
        const auto it = kOkna.find(trieda);
        // With no registry to compare against, the remaining checks make no sense for this layout.
        // It is reported and the loop goes on, so one run names all the missing classes.
        if (it == kOkna.end()) {
            ADD_FAILURE() << "list the window class " << trieda.toStdString() << " in kOkna";
            continue;
        }
        // Noted before the checks, so a layout that fails them is not also reported as missing at
        // the end.
        pokryte.insert(trieda);
        const ui::HandlerRegistry& h = it->second();
        EXPECT_EQ(ui::unknownHandlers(layout, h), QStringList()) << "bound to no registered handler";
        // The layer's own loading accepts it: every kind known, every binding found.
        ui::Form f(trieda, h);
        EXPECT_NO_THROW(f.load(layout));
    }
    // The opposite direction: the loop above finds layouts without an entry in the list, this one
    // finds entries without a layout.
    for (const auto& [trieda, h] : kOkna)
        EXPECT_TRUE(pokryte.count(trieda)) << trieda.toStdString() << " is listed but has no layout";
}

TEST(Layouts, ALayoutNamingAnUnknownHandlerIsRefusedWholeAndTheFormKeepsWhatItHad) {
    test::Run run;
    ui::Form f(QStringLiteral("TForm1"), TForm1::handlery());
    QJsonObject layout = citaj(QStringLiteral(":/layouts/TForm1.json"));
    // The first, valid load gives the form the content that the refused load must leave untouched.
    f.load(layout);
    const int controls = int(f.controls().size());

    // Qt's JSON types hand out copies. The changed control must go back into the array and the
    // array back into the layout, or the layout would still be the valid one.
    QJsonArray list = layout.value("Controls").toArray();
    QJsonObject c = list[0].toObject();
    c["Events"] = QJsonObject{{"OnClick", "Neexistuje1Click"}};
    list[0] = c;
    layout["Controls"] = list;
    EXPECT_EQ(ui::unknownHandlers(layout, TForm1::handlery()), QStringList({"Neexistuje1Click"}));
    try {
        f.load(layout);
        // Reached only when load() did not throw, which is the failure this test looks for.
        ADD_FAILURE() << "loaded";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("Neexistuje1Click")) << e.message().toStdString();
    }
    // The same count rules out a form that was emptied or partly filled before the refusal.
    EXPECT_EQ(int(f.controls().size()), controls);
    EXPECT_NE(f.find(QStringLiteral("Koniec1")), nullptr);

    // The window's own events count as well.
    QJsonObject props = layout.value("Properties").toObject();
    // FormActivate is registered and must not be reported; only FormPaint joins the unknown name
    // from the control. The lists are compared in order, so FormPaint has to come first.
    props["Events"] = QJsonObject{{"OnActivate", "FormActivate"}, {"OnPaint", "FormPaint"}};
    layout["Properties"] = props;
    EXPECT_EQ(ui::unknownHandlers(layout, TForm1::handlery()), QStringList({"FormPaint", "Neexistuje1Click"}));
}

TEST(Layouts, ASnapshotNamingAnUnknownHandlerIsAFileErrorWhenALevelOpens) {
    ShellRun run;
    run.course.file("01._Uvod/Obsah.txt", {"<Text.>"});
    TForm1& f = run.start();
    ui::app().showMain(f);
    // The snapshot in the working folder, changed by someone outside the program.
    QJsonObject snimka = citaj(run.work("temp.dfm"));
    // citaj() returns an empty object for a missing file, so this also proves that showing the
    // main window has written the snapshot.
    ASSERT_FALSE(snimka.isEmpty());
    QJsonArray list = snimka.value("Controls").toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject c = list[i].toObject();
        // Only this one control gets a foreign handler; the rest of the snapshot stays as the
        // program wrote it. A single bad binding must be enough to refuse the whole.
        if (c.value("Name").toString() == u"SpeedButton1") {
            c["Events"] = QJsonObject{{"OnClick", "Spat1Click"}};
            list[i] = c;
        }
    }
    snimka["Controls"] = list;
    // Has to be written before a day button is clicked, because opening the level is what reads
    // it.
    test::writeRaw(run.work("temp.dfm"), QJsonDocument(snimka).toJson());

    // The list can hold empty places, hence the check. The course has one day, so a single error
    // box is expected below.
    for (Button* b : stav().TlacidlaDni)
        if (b) b->Click();
    EXPECT_EQ(run.modalsShown(), 0) << "no level window made from it";
    ASSERT_EQ(run.newBoxes().size(), 1);
    EXPECT_TRUE(run.newBoxes()[0].startsWith("Invalid window file")) << run.newBoxes()[0].toStdString();
    EXPECT_EQ(run.boxes().shown.back().kind, ui::BoxKind::Error);
    // The failed opening must not leave the level counted up: the state is back at level 1, the
    // home page.
    EXPECT_EQ(stav().Uroven, 1);
    EXPECT_TRUE(f.Visible()) << "the home page is on screen again";
}
