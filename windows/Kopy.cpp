#include "windows/Kopy.h"

#include "platform/files/Files.h"
#include "platform/text/Errors.h"
#include "platform/text/Str.h"
#include "platform/text/TextFile.h"
#include "shell/FmxUtils.h"
#include "shell/Stav.h"
#include "shell/Texty.h"

#include <algorithm>

using namespace tarnok;
using ui::Event;
namespace fs = tarnok::files;

namespace {
const QString kTrieda = QStringLiteral("TOknoKopy");
const QString kMaskaPoznamok = QStringLiteral("*.txt;*.htm");
const QString kVsetky = QStringLiteral("*.*");
constexpr int kOkraj = 20;

// A folder as a copy's destination: without the final separator (the root stays "/"), so
// a message names the file with one separator before its name.
QString cielovyPriecinok(const QString& d) {
    QString p = d;
    while (p.size() > 1 && p.endsWith(fs::kSep)) p.chop(1);
    return p;
}

// Files the program keeps in the working folder: the window snapshots, the level files and
// the write probe. A copy brought in under one of these names would stand for the program's
// own state (a snapshot with an extra button skips the teacher gate), so none is copied in.
bool jeSuborProgramu(const QString& meno) {
    static const QStringList vlastne{QStringLiteral("temp.dfm"), QStringLiteral("tempP.dfm"), QStringLiteral("Okna"),
                                     QStringLiteral("Okna2"), QStringLiteral("Tesk.txt")};
    return std::any_of(vlastne.begin(), vlastne.end(), [&](const QString& v) { return text::sameText(meno, v); });
}
} // namespace

const ui::HandlerRegistry& TOknoKopy::handlery() {
    static const ui::HandlerRegistry r = [] {
        ui::HandlerRegistry h;
        h.on<&TOknoKopy::FormActivate>("FormActivate");
        h.on<&TOknoKopy::SpeedButton3Click>("SpeedButton3Click");
        h.on<&TOknoKopy::SpeedButton4Click>("SpeedButton4Click");
        h.on<&TOknoKopy::Button1Click>("Button1Click");
        h.on<&TOknoKopy::DirectoryListBox1Change>("DirectoryListBox1Change");
        return h;
    }();
    return r;
}

TOknoKopy::TOknoKopy() : Form(kTrieda, handlery()) {}

std::unique_ptr<TOknoKopy> TOknoKopy::vytvor() {
    auto f = std::make_unique<TOknoKopy>();
    f->loadResource(QStringLiteral(":/layouts/TOknoKopy.json"));
    f->velkostPodlaPrvkov();
    return f;
}

void TOknoKopy::bindFields() {
    Label1 = need<ui::Label>("Label1");
    FileListBox1 = need<ui::FileListBox>("FileListBox1");
    Label2 = need<ui::Label>("Label2");
    SpeedButton1 = need<ui::Button>("SpeedButton1");
    SpeedButton2 = need<ui::Button>("SpeedButton2");
    SpeedButton3 = need<ui::Button>("SpeedButton3");
    SpeedButton4 = need<ui::Button>("SpeedButton4");
    DriveComboBox1 = need<ui::DriveComboBox>("DriveComboBox1");
    DirectoryListBox1 = need<ui::DirectoryListBox>("DirectoryListBox1");
    FileListBox2 = need<ui::FileListBox>("FileListBox2");
    Label3 = need<ui::Label>("Label3");
    Button1 = need<ui::Button>("Button1");
}

void TOknoKopy::velkostPodlaPrvkov() { sizeToControls(kOkraj, true); }

void TOknoKopy::FormActivate(Event&) {
    if (aktivaciaZlyhala_) {
        aktivaciaZlyhala_ = false;
        return;
    }
    aktivaciaZlyhala_ = true;
    // Kept from the first activation: a box closing over the window activates it again
    // while the left list already shows the working folder.
    if (PovodnyAdresar.isEmpty()) PovodnyAdresar = FileListBox1->Directory();
    setCaption(NacitajText(QStringLiteral("WINDOW COPY"), QStringLiteral("Kopírovanie")));
    Label2->setCaption(NacitajText(QStringLiteral("WINDOW COPY LABEL"), QStringLiteral("Kopírovanie")));
    Label3->setCaption(NacitajText(QStringLiteral("WINDOW COPY MASKA"),
                                   QStringLiteral("Zobrazujú sa iba súbory poznámok (*.txt) a odkazov (*.htm)")));
    Button1->setCaption(NacitajText(QStringLiteral("WINDOW COPY CLOSE"), QStringLiteral("Koniec")));
    const QString pracovny = stav().PracovnyAdresar;
    try {
        FileListBox1->setDirectory(pracovny);
    } catch (...) {
        // The working folder is gone: the left list must not offer another folder's files.
        FileListBox1->Clear();
        throw;
    }
    FileListBox1->setMask(kMaskaPoznamok);
    Label1->setCaption(pracovny);
    Label1->setHint(pracovny);
    Label1->setShowHint(true);
    aktivaciaZlyhala_ = false;
}

void TOknoKopy::SpeedButton3Click(Event&) {
    const QString odkial = fs::withSep(FileListBox2->Directory());
    const QString kam = cielovyPriecinok(stav().PracovnyAdresar);
    const QStringList mena = FileListBox2->Items();
    // A failing file ends the action there; the files before it stay copied.
    for (int i = 0; i < mena.size(); ++i)
        if (FileListBox2->Selected(i)) {
            if (jeSuborProgramu(mena[i])) throw FileError(text::cannotCreate(fs::withSep(kam) + mena[i]));
            CopyFileTo(odkial + mena[i], kam);
        }
    FileListBox1->Update();
}

void TOknoKopy::SpeedButton4Click(Event&) {
    const QString odkial = fs::withSep(stav().PracovnyAdresar);
    const QString kam = DirectoryListBox1->Directory();
    const QStringList mena = FileListBox1->Items();
    // One listing of the receiving folder for the whole run: each new name is added to it.
    fs::ListingScope jedenVypis;
    for (int i = 0; i < mena.size(); ++i)
        if (FileListBox1->Selected(i)) CopyFileTo(odkial + mena[i], kam);
    FileListBox2->Update();
}

void TOknoKopy::Button1Click(Event&) {
    FileListBox1->setMask(kVsetky);
    if (!PovodnyAdresar.isEmpty() && fs::dirExists(PovodnyAdresar)) FileListBox1->setDirectory(PovodnyAdresar);
    FileListBox1->setMask(kVsetky);
    Close();
}

void TOknoKopy::DirectoryListBox1Change(Event&) {}

void OtvorKopirovanie() {
    std::unique_ptr<TOknoKopy> okno = TOknoKopy::vytvor();
    okno->ShowModal();
}
