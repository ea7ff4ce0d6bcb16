// The picture window and the information windows: titles, the picture's scroll ranges, the
// help and guide texts with their failures, the about text, the links and the openers.
#include "platform/rtf/Rtf.h"
#include "platform/ui/Application.h"
#include "shell/Instalacia.h"
#include "shell/Retazce.h"
#include "tests/shell/ShellHarness.h"
#include "windows/About.h"
#include "windows/AboutPrg.h"
#include "windows/Ako.h"
#include "windows/Help.h"
#include "windows/Image.h"
#include "windows/Informacie.h"
#include "windows/Reklama.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace tarnok;
using services::Launch;
using test::ShellRun;

namespace {

// The picture is painted as RGB32 first and converted only on saving, so one fill serves indexed
// and 1-bit formats too. A failed save is a fatal failure, but ASSERT_TRUE returns from this
// helper alone and the calling test runs on.
void bmp(const QString& path, int w, int h, QImage::Format format = QImage::Format_RGB32) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.convertToFormat(format).save(path, "BMP"));
}

// An 8-bit run-length compressed bitmap (Qt writes none of its own): every row one run.
QByteArray bmpRle8(int w, int h) {
    // Each row is four bytes: a run length, a colour index alternating between 0 and 1, and a
    // two-byte end-of-row mark. Another two bytes end the bitmap. The run length is a single byte,
    // so w may not exceed 255. A 37 x 21 picture gives 21 * 4 + 2 = 86 bytes. The explicit lengths
    // are needed because a zero byte would otherwise end the literal.
    QByteArray data;
    for (int y = 0; y < h; ++y) data += char(w) + QByteArray(1, char(y % 2)) + QByteArray("\0\0", 2);
    data += QByteArray("\0\1", 2);
    QByteArray palette;
    palette += QByteArray("\0\0\xff\0", 4);
    palette += QByteArray("\xff\0\0\0", 4);
    // qToLittleEndian fixes the byte order in the file whatever the order of the machine that runs
    // the test.
    auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    // Pixel data starts after the two headers and the palette: 14 + 40 + 8 = 62. With 86 data
    // bytes the file size written in the header is 148. A palette of another length moves the
    // offset by itself, but the colour count in the second header is a literal 2 and has to be
    // changed with it.
    const quint32 offset = 14 + 40 + quint32(palette.size());
    QByteArray f = "BM" + le32(offset + quint32(data.size())) + le32(0) + le32(offset);
    f += le32(40) + le32(quint32(w)) + le32(quint32(h)) + le16(1) + le16(8) + le32(1) + le32(quint32(data.size())) +
         le32(2835) + le32(2835) + le32(2) + le32(0);
    return f + palette + data;
}

class InfoOkna : public ::testing::Test {
protected:
    // These tests open the windows without run.start(), so the program folder is set by hand. The
    // windows look for their texts and documents there, and the expected box texts are built from
    // the same root.
    void SetUp() override { stav().AdresarProgramu = run.course.root(); }
    void rtf(const QString& name, const QStringList& paragraphs) {
        // Each string becomes a paragraph of its own, which the help test reads back as one line
        // of the memo.
        run.course.raw(name, rtf::fromPlainLines(paragraphs));
    }
    // Shows the window as its opener does; `krok` acts on it while it is shown.
    template <class Okno>
    void ukaz(std::function<void(Okno&)> krok, std::function<void(Okno&)> nastav = {}) {
        // The handler is registered before the window is opened, because it has to act while the
        // window is shown. `krok` may close the window itself, for instance through its close
        // button, hence the check before Close(). The cast is unchecked: it relies on Ukaz below
        // opening the same type Okno.
        run.onModal([&](ui::Form& f) {
            krok(static_cast<Okno&>(f));
            if (f.Visible()) f.Close();
        });
        informacie::Ukaz<Okno>([&](Okno& o) {
            // An empty std::function throws when called, so the optional setup is tested first.
            // Picture tests use it to set Subor before the window loads anything.
            if (nastav) nastav(o);
        });
    }
    // Boxes and launches pile up here over all the windows a test opens, so counts are totals for
    // the test so far. GoogleTest builds a new fixture for each test, which starts them again from
    // nothing.
    ShellRun run;
};

// ---- Titles --------------------------------------------------------------------------

TEST_F(InfoOkna, TitlesWithAndWithoutCaptionEntries) {
    // Both texts and the picture must exist, or their windows would report a missing file and the
    // check for no boxes at the end would fail.
    rtf("Help.rtf", {"Pomoc"});
    rtf("ako.rtf", {"Návod"});
    bmp(run.course.path("p.bmp"), 10, 10);
    // A case holds the caption entries and the four titles that depend on them; a title without an
    // entry falls back to its default, as the last case shows for three of the four. The two
    // remaining windows are checked against fixed titles in the loop, since no case changes them.
    struct Case {
        QStringList config;
        QString help, about, oprg, obrazok;
    } cases[] = {
        {{}, "O aplikácii", "O aplikácii", "Ohlasy autorom", "Obrázok"},
        {{test::Course::entry("MENU HELP", "Pomocník"), test::Course::entry("MENU ABOUT", "O programe"),
          test::Course::entry("MENU ABOUT WRITE US", "Napíšte nám"), test::Course::entry("WINDOW PICTURE", "Mapa")},
         "Pomocník", "O programe", "Napíšte nám", "Mapa"},
        // A silenced entry still gives its text.
        {{test::Course::entry("MENU HELP", "Pomoc", u'0')}, "Pomoc", "O aplikácii", "Ohlasy autorom", "Obrázok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help.toStdString());
        // The first case has to run with no caption file at all, and no case may see the entries
        // of the one before it.
        QFile::remove(run.course.path("CONFIG.TXT"));
        if (!c.config.isEmpty()) run.course.file("CONFIG.TXT", c.config);
        QString t;
        ukaz<TOknoHelp>([&](TOknoHelp& w) { t = w.Caption(); });
        EXPECT_EQ(t, c.help);
        ukaz<TOknoAbout>([&](TOknoAbout& w) { t = w.Caption(); });
        EXPECT_EQ(t, c.about);
        ukaz<TOknoOPrg>([&](TOknoOPrg& w) { t = w.Caption(); });
        EXPECT_EQ(t, c.oprg);
        ukaz<TOknoObrazku>([&](TOknoObrazku& w) { t = w.Caption(); },
                           [&](TOknoObrazku& o) { o.Subor = run.course.path("p.bmp"); });
        EXPECT_EQ(t, c.obrazok);
        ukaz<TOknoReklama>([&](TOknoReklama& w) { t = w.Caption(); });
        EXPECT_EQ(t, "OknoReklama");
        ukaz<TOknoAko>([&](TOknoAko& w) { t = w.Caption(); });
        EXPECT_EQ(t, "Ako pracovať s týmto CD");
    }
    EXPECT_TRUE(run.boxTexts().isEmpty()) << run.boxTexts().join(" | ").toStdString();
}

// ---- Picture window --------------------------------------------------------------------

struct Rozsah {
    // The ranges as the window reports them, 0 when it holds no picture. They are kept apart from
    // the visibility of the bars because a small picture has a range but no bar.
    int horz, vert;
    bool horzBar, vertBar;
};

// Qt delivers layout and resize work through posted events. They are flushed before reading,
// otherwise the bars could still show the state of the previous size.
Rozsah rozsah(TOknoObrazku& w) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QScrollArea* a = w.scrollArea();
    return {w.HorzScrollRange(), w.VertScrollRange(), a->horizontalScrollBar()->isVisible(),
            a->verticalScrollBar()->isVisible()};
}

// One picture is larger than the window and one smaller. Both must report their own size as the
// range, 900 x 700 and 50 x 40, while bars appear for the large one only.
TEST_F(InfoOkna, PictureScrollRangesFollowThePictureNotTheWindow) {
    const struct {
        int w, h;
        bool bars;
    } cases[] = {{900, 700, true}, {50, 40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        // The width is part of the name, so each case loads its own file, obr900.bmp or obr50.bmp.
        const QString p = run.course.path(QStringLiteral("obr%1.bmp").arg(c.w));
        bmp(p, c.w, c.h);
        ukaz<TOknoObrazku>(
            [&](TOknoObrazku& w) {
                EXPECT_EQ(w.Image1->Width(), c.w);
                EXPECT_EQ(w.Image1->Height(), c.h);
                Rozsah r = rozsah(w);
                EXPECT_EQ(r.horz, c.w);
                EXPECT_EQ(r.vert, c.h);
                EXPECT_EQ(r.horzBar, c.bars);
                EXPECT_EQ(r.vertBar, c.bars);
                if (c.bars) {
                    // A scroll bar can move by the content's width less the visible width. The
                    // viewport is measured rather than the window, because the vertical bar takes
                    // some of the window's width.
                    EXPECT_EQ(w.scrollArea()->horizontalScrollBar()->maximum(), c.w - w.scrollArea()->viewport()->width());
                }
                // Resizing changes nothing about the ranges; the close button keeps its corner.
                w.window()->resize(400, 300);
                // Reading through rozsah() again also flushes the events of the resize, so the
                // button has been moved by the time its corner is checked.
                r = rozsah(w);
                EXPECT_EQ(r.horz, c.w);
                EXPECT_EQ(r.vert, c.h);
                const QWidget* vp = w.scrollArea()->viewport();
                // The button's right edge stays 13 pixels from the viewport's right edge and its
                // lower edge 8 from the bottom. In a viewport 380 wide the right edge would be at
                // 367. Measuring against the viewport keeps the button clear of the scroll bars.
                EXPECT_EQ(w.Button1->Left() + w.Button1->Width(), vp->width() - 13);
                EXPECT_EQ(w.Button1->Top() + w.Button1->Height(), vp->height() - 8);
                w.Button1->Click();
                EXPECT_FALSE(w.Visible());
            },
            [&](TOknoObrazku& o) { o.Subor = p; });
    }
    EXPECT_TRUE(run.boxTexts().isEmpty()) << run.boxTexts().join(" | ").toStdString();
}

TEST_F(InfoOkna, PictureOfEveryCommonDepthAndCompressionLoads) {
    const struct {
        const char* name;
        QImage::Format format;
    } cases[] = {{"mono.bmp", QImage::Format_Mono},
                 {"palette.bmp", QImage::Format_Indexed8},
                 {"rgb24.bmp", QImage::Format_RGB888},
                 {"argb32.bmp", QImage::Format_ARGB32}};
    // A width of 37 makes the rows need padding to four bytes: at 24 bits a row is 111 bytes
    // stored as 112, at one bit 5 bytes stored as 8. A reader that forgets the padding would skew
    // or reject the picture.
    for (const auto& c : cases) bmp(run.course.path(c.name), 37, 21, c.format);
    // Written as rle8.BMP and asked for as RLE8.bmp, so this entry also covers a name whose letter
    // case differs from the file's.
    run.course.raw("rle8.BMP", bmpRle8(37, 21));
    for (const char* name : {"mono.bmp", "palette.bmp", "rgb24.bmp", "argb32.bmp", "RLE8.bmp"}) {
        SCOPED_TRACE(name);
        ukaz<TOknoObrazku>(
            [&](TOknoObrazku& w) {
                EXPECT_EQ(w.HorzScrollRange(), 37);
                EXPECT_EQ(w.VertScrollRange(), 21);
            },
            [&](TOknoObrazku& o) { o.Subor = run.course.path(name); });
    }
    EXPECT_TRUE(run.boxTexts().isEmpty()) << run.boxTexts().join(" | ").toStdString();
}

TEST_F(InfoOkna, APictureThatCannotBeLoadedShowsOneBoxAndTheWindowStaysOpen) {
    // The file exists and can be read; only its content is wrong, so the failure comes from
    // decoding and not from opening.
    run.course.raw("zly.bmp", "this is no picture");
    // Set only inside the callback, so it also stays false if the window is never shown at all.
    bool otvorene = false;
    ukaz<TOknoObrazku>(
        [&](TOknoObrazku& w) {
            otvorene = w.Visible();
            EXPECT_FALSE(w.Image1->HasPicture());
            EXPECT_EQ(w.HorzScrollRange(), 0);
            EXPECT_EQ(w.VertScrollRange(), 0);
            EXPECT_EQ(w.Caption(), "Obrázok");
            // A later activation (another box closing over it) does not try again.
            ui::messageBox(ui::BoxKind::Information, "iná správa");
        },
        [&](TOknoObrazku& o) { o.Subor = run.course.path("zly.bmp"); });
    EXPECT_TRUE(otvorene);
    // Exactly two boxes in this order: the load error and the test's own message. A second attempt
    // to load after that message closed would add a third.
    EXPECT_EQ(run.boxTexts(), (QStringList{"Bitmap image is not valid.", "iná správa"}));
    EXPECT_EQ(run.boxes().shown[0].kind, ui::BoxKind::Error);
}

// ---- Help and guide ------------------------------------------------------------------

TEST_F(InfoOkna, HelpTextAndItsMissingFile) {
    bool otvorene = false;
    QStringList text;
    ukaz<TOknoHelp>([&](TOknoHelp& w) {
        otvorene = w.Visible();
        text = w.Memo1->Lines();
    });
    EXPECT_TRUE(otvorene);
    EXPECT_TRUE(text.isEmpty());
    // The file has not been written yet, so the first half meets the failure. The box names the
    // path in the window's own spelling, and the root already ends with a separator.
    EXPECT_EQ(run.boxTexts(), QStringList{"Cannot open file " + run.course.root() + "Help.rtf."});

    // Written in capitals although the window asks for Help.rtf, so the lookup has to ignore
    // letter case.
    rtf("HELP.RTF", {"Prvý odsek", "Druhý odsek"});
    ukaz<TOknoHelp>([&](TOknoHelp& w) {
        // The lines are copied before the box opens. Closing the box activates the window again;
        // appending would then give four lines instead of the same two.
        text = w.Memo1->Lines();
        // Refilled at every activation, not appended to.
        ui::messageBox(ui::BoxKind::Information, "x");
        EXPECT_EQ(w.Memo1->Lines(), text);
        EXPECT_EQ(w.Memo1->ScrollBars(), "Vertical");
        EXPECT_TRUE(w.Memo1->ReadOnly());
    });
    EXPECT_EQ(text, (QStringList{"Prvý odsek", "Druhý odsek"}));
    // The missing file in the first half and the "x" box make two; a successful load adds none.
    EXPECT_EQ(run.boxTexts().size(), 2);
}

TEST_F(InfoOkna, GuideAtItsPlaceWithItsTextAndItsMissingFile) {
    const struct {
        int mierka;
        int left, top;
    } cases[] = {{12, 50, 50}, {10, 140, 90}};
    for (const auto& c : cases) {
        // The scale is set before opening because the guide's position depends on it: 12 places
        // the window at 50, 50 and 10 at 140, 90.
        stav().Mierka = c.mierka;
        rtf("ako.rtf", {"Návod pre vyučujúceho"});
        ukaz<TOknoAko>([&](TOknoAko& w) {
            EXPECT_EQ(w.Left(), c.left);
            EXPECT_EQ(w.Top(), c.top);
            EXPECT_EQ(w.Memo1->Lines(), QStringList{"Návod pre vyučujúceho"});
            EXPECT_FALSE(w.Memo1->Enabled());
        });
    }
    EXPECT_TRUE(run.boxTexts().isEmpty());
    // Removed only after the check for no boxes, so the single box expected below can come only
    // from the missing guide.
    QFile::remove(run.course.path("ako.rtf"));
    bool otvorene = false;
    ukaz<TOknoAko>([&](TOknoAko& w) {
        otvorene = w.Visible();
        EXPECT_TRUE(w.Memo1->Lines().isEmpty());
    });
    EXPECT_TRUE(otvorene);
    EXPECT_EQ(run.boxTexts(), QStringList{"Cannot open file " + run.course.root() + "ako.rtf."});
}

TEST_F(InfoOkna, DocumentButtonsOpenWhatExistsAndOtherwiseNothing) {
    rtf("Help.rtf", {"x"});
    rtf("ako.rtf", {"x"});
    // The names on disk differ in letter case from those expected below: Help.DOC is found, yet
    // help.doc is what gets launched, in the window's spelling.
    run.course.raw("Help.DOC", "doc");
    run.course.raw("PlanPrace.doc", "doc");
    ukaz<TOknoHelp>([&](TOknoHelp& w) { w.Button2->Click(); });
    ukaz<TOknoAko>([&](TOknoAko& w) {
        // The order of the clicks fixes the order of the launches: the help document is recorded
        // second, after the one from the help window, and the work plan third.
        w.Button2->Click();
        w.Button1->Click();
    });
    const auto& l = run.launches().launches;
    ASSERT_EQ(l.size(), 3u);
    for (const Launch& x : l) {
        EXPECT_EQ(x.kind, Launch::Kind::ShellOpen);
        EXPECT_TRUE(x.args.isEmpty());
        EXPECT_TRUE(x.workingDir.isEmpty());
    }
    EXPECT_EQ(l[0].program, run.course.root() + "help.doc");
    EXPECT_EQ(l[1].program, run.course.root() + "help.doc");
    EXPECT_EQ(l[2].program, run.course.root() + "PlanPrace.doc");

    // With the documents gone the same buttons must do nothing, so the count stays at three and no
    // box appears.
    QFile::remove(run.course.path("Help.DOC"));
    QFile::remove(run.course.path("PlanPrace.doc"));
    ukaz<TOknoAko>([&](TOknoAko& w) {
        w.Button2->Click();
        w.Button1->Click();
    });
    EXPECT_EQ(run.launches().launches.size(), 3u);
    EXPECT_TRUE(run.boxTexts().isEmpty());
}

// ---- About, write to us, credits ------------------------------------------------------

TEST(AboutText, SemicolonsEndLines) {
    // A semicolon ends a line rather than separating two, so "a;" is one line and "a;;" is two,
    // the second empty. Text left after the last semicolon still counts as a line, and an empty
    // text gives none.
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"jeden", {"jeden"}},
        {"a;b", {"a", "b"}},
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a"}},
        {"a;b;", {"a", "b"}},
        {";a", {"", "a"}},
        {";;", {"", ""}},
        {"a;;", {"a", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(RiadkyOAplikacii(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(AboutText, TheInstallationsTextHasItsTwentyFourLines) {
    const QStringList l = RiadkyOAplikacii(InstalacneUdaje().TextOAplikacii);
    // Fatal, because the checks below index up to 23 without testing the size.
    ASSERT_EQ(l.size(), 24);
    // The numbers count lines from 1, hence the subtraction. The loop after it checks the
    // converse, that every other line has text, so a blank line cannot be added or moved
    // unnoticed.
    for (int empty : {5, 11, 14, 18, 20, 23}) EXPECT_TRUE(l[empty - 1].isEmpty()) << empty;
    for (int i = 0; i < 24; ++i) {
        if (!QList<int>{5, 11, 14, 18, 20, 23}.contains(i + 1)) {
            EXPECT_FALSE(l[i].isEmpty()) << i + 1;
        }
    }
    EXPECT_EQ(l[23], "Bližšie informácie:");
    EXPECT_TRUE(l[16].contains("16") || l[15].contains("16"));
}

TEST_F(InfoOkna, AboutShowsItsTextCentredAndTheContactAddressInClear) {
    const Instalacia& i = InstalacneUdaje();
    // Stored shifted, not in clear.
    EXPECT_FALSE(i.KontaktnyMail.contains(u'@'));
    // A shift that is a multiple of 256 would be a full turn and leave the stored address
    // readable.
    EXPECT_NE(i.PosunKontaktu % 256, 0);
    ukaz<TOknoAbout>([&](TOknoAbout& w) {
        EXPECT_EQ(w.Memo1->Lines(), RiadkyOAplikacii(i.TextOAplikacii));
        // The alignment value can carry vertical flags as well, so only its horizontal part is
        // compared.
        EXPECT_EQ(w.Memo1->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_FALSE(w.Memo1->Enabled());
        const QString adresa = w.Label1->Caption();
        EXPECT_TRUE(adresa.contains(u'@')) << adresa.toStdString();
        // Checks the shown address by shifting it back to the stored form. The two shifts add up
        // to a full turn: for a shift of 300 the remainder is 44, the way back is 212, and
        // together they make 256.
        EXPECT_EQ(PosunZnaky(adresa, quint16(256 - i.PosunKontaktu % 256)), i.KontaktnyMail);
        EXPECT_EQ(w.Label2->Caption(), i.NazovProduktu);
        // Centred on the screen of the run (1280 x 1024).
        EXPECT_EQ(w.Left(), (1280 - w.Width()) / 2);
        EXPECT_EQ(w.Top(), (1024 - w.Height()) / 2);
        w.Label1->Click();
        // The pane is filled anew, not added to, at every activation.
        ui::messageBox(ui::BoxKind::Information, "x");
        // Appending at the second activation would give 48 lines.
        EXPECT_EQ(w.Memo1->Lines().size(), 24);
    });
    const auto& l = run.launches().launches;
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].kind, Launch::Kind::Address);
    // The function KontaktnyMail() is meant here, not the field of the same name, which holds the
    // shifted text and would make a useless mail address.
    EXPECT_EQ(l[0].program, "mailto:" + KontaktnyMail());
    EXPECT_TRUE(l[0].args.isEmpty());
}

TEST_F(InfoOkna, WriteToUsHandsTheAuthorsAddressToTheMailProgram) {
    const Instalacia& i = InstalacneUdaje();
    ukaz<TOknoOPrg>([&](TOknoOPrg& w) {
        EXPECT_EQ(w.Label1->Caption(), i.MailAutorov);
        EXPECT_EQ(w.Label3->Caption(), i.Autori);
        EXPECT_EQ(w.Memo2->Lines(), (QStringList{"Prípadne na adresu:", "", "", ""}));
        // A copy, so the shared installation data is not changed by the lines added. The four
        // address lines and the four added here make the eight the memo must show.
        QStringList memo3 = i.AdresaAutorov;
        memo3 << "" << "" << "Ď A K U J E M E ..." << "";
        EXPECT_EQ(w.Memo3->Lines(), memo3);
        EXPECT_EQ(i.AdresaAutorov.size(), 4);
        // A real click on the label, as the window system hands it to the window.
        QWidget* label = w.Label1->widget();
        QWindow* okno = w.window()->windowHandle();
        // Fatal for the callback only: the events below need a native window, and when it is
        // missing ukaz() still closes the form.
        ASSERT_NE(okno, nullptr);
        // The events go to the top-level window, so the point must be in its coordinates. Three
        // pixels in from the label's corner is enough to land on the label.
        const QPointF p = label->mapTo(w.window(), QPointF(3, 3));
        const QPointF g = w.window()->mapToGlobal(p);
        // The last button argument is the state after the event: the left button is held after the
        // press and no button after the release.
        QMouseEvent press(QEvent::MouseButtonPress, p, p, g, Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, p, p, g, Qt::LeftButton, Qt::NoButton, {});
        // Sent to the QWindow and not to the label, so Qt itself finds the widget under the point.
        // Another widget covering the label would take the click and the launch would be missed;
        // calling Click() would not show that.
        QCoreApplication::sendEvent(okno, &press);
        QCoreApplication::sendEvent(okno, &release);
    });
    const auto& l = run.launches().launches;
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].kind, Launch::Kind::Address);
    EXPECT_EQ(l[0].program, "mailto:" + i.MailAutorov);
}

TEST(WebovaAdresa, WithoutASchemeItIsAWebAddress) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"www.qt.io", "https://www.qt.io"},
        {"qt.io/products", "https://qt.io/products"},
        {"http://www.debian.org", "http://www.debian.org"},
        {"https://www.libreoffice.org/", "https://www.libreoffice.org/"},
        {"mailto:a@b.sk", "mailto:a@b.sk"},
    };
    for (const auto& c : cases) EXPECT_EQ(informacie::WebovaAdresa(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST_F(InfoOkna, CreditsLinksOpenTheirWebAddresses) {
    const Instalacia& i = InstalacneUdaje();
    ukaz<TOknoReklama>([&](TOknoReklama& w) {
        EXPECT_EQ(w.Memo1->Lines(), i.OchranneZnamky);
        EXPECT_EQ(i.OchranneZnamky.size(), 6);
        // Roles and links are paired by position: entry n of both arrays belongs to entry n of
        // Zasluhy, so the two lists must keep the same order.
        Label* role[] = {w.Label1, w.Label3, w.Label5, w.Label7};
        Label* odkazy[] = {w.Label2, w.Label4, w.Label6, w.Label8};
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(role[n]->Caption(), i.Zasluhy[size_t(n)].Rola);
            EXPECT_EQ(odkazy[n]->Caption(), i.Zasluhy[size_t(n)].Adresa);
            EXPECT_GT(odkazy[n]->Left(), role[n]->Left() + role[n]->Width()) << "the link stands right of its role";
            EXPECT_TRUE(odkazy[n]->font().Underline);
            // Clicking in table order makes launch n belong to credit n, which the loop after the
            // window relies on.
            odkazy[n]->Click();
        }
    });
    const auto& l = run.launches().launches;
    ASSERT_EQ(l.size(), 4u);
    for (size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(l[n].kind, Launch::Kind::Address);
        // The installation data holds the addresses without a scheme, as the labels show them; the
        // prefix is added on opening.
        EXPECT_EQ(l[n].program, "https://" + i.Zasluhy[n].Adresa);
    }
    EXPECT_TRUE(i.Zasluhy[0].Adresa.contains("qt.io"));
}

// ---- Openers on the page window -------------------------------------------------------

class Otvaranie : public ::testing::Test {
protected:
    void SetUp() override {
        // Both texts are written before anything is opened, since a missing one would raise a box
        // and break the checks for no boxes in these tests.
        run.course.raw("Help.rtf", rtf::fromPlainLines({"Pomoc"}));
        run.course.raw("ako.rtf", rtf::fromPlainLines({"Návod"}));
        main = &run.start();
        ui::app().showMain(*main);
    }
    ShellRun run;
    // Null until SetUp() has run. It only points at the form that run.start() returns by
    // reference, so the fixture does not delete it.
    TForm1* main = nullptr;
};

TEST_F(Otvaranie, EveryMenuItemOpensItsWindowAnew) {
    const struct {
        // A pointer to a member lets the table name the menu items without a form; `main->*c.item`
        // picks the actual item at the click.
        MenuItem* TForm1::*item;
        const char* trieda;
    } cases[] = {{&TForm1::Help1, "TOknoHelp"},
                 {&TForm1::Oprograme1, "TOknoAbout"},
                 {&TForm1::Ohlasyautorom1, "TOknoOPrg"},
                 {&TForm1::Reklama1, "TOknoReklama"}};
    for (const auto& c : cases) {
        for (int raz = 0; raz < 2; ++raz) {
            run.onModal([&](ui::Form& w) {
                EXPECT_EQ(w.className(), c.trieda);
                // A window kept and shown again would count a second activation on the second
                // round.
                EXPECT_EQ(w.activations(), 1) << "a new window at every opening";
                w.Close();
            });
            (main->*c.item)->Click();
        }
    }
    // Four items opened twice each.
    EXPECT_EQ(run.modalsShown(), 8);
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}

TEST_F(Otvaranie, TheGuideAsksForTheTeacherUntilHeHasLoggedIn) {
    // The password window must come up whichever way ChranitHeslom is set, so both values are
    // tried with the teacher logged out.
    for (bool chranit : {true, false}) {
        stav().ChranitHeslom = chranit;
        stav().UcitelPrihlaseny = false;
        run.onModal([&](ui::Form& w) {
            EXPECT_EQ(w.className(), "TOknoHeslo");
            w.need<Button>("Button2")->Click(); // cancel: nothing opens, nothing is said
        });
        main->Ako->Click();
    }
    // One password window for each pass. Had a cancelled one let the guide open, the count would
    // be higher.
    EXPECT_EQ(run.modalsShown(), 2);
    // ChranitHeslom is still false from the last pass, so the login alone makes the difference
    // here.
    stav().UcitelPrihlaseny = true;
    run.onModal([&](ui::Form& w) {
        EXPECT_EQ(w.className(), "TOknoAko");
        w.Close();
    });
    main->Ako->Click();
    EXPECT_EQ(run.modalsShown(), 3);
    // A guide button captioned otherwise opens without a password.
    stav().UcitelPrihlaseny = false;
    // The teacher is logged out again, so only the changed caption can let the guide open
    // directly; a password window would fail the class name check.
    main->Ako->setCaption("Návod");
    run.onModal([&](ui::Form& w) {
        EXPECT_EQ(w.className(), "TOknoAko");
        w.Close();
    });
    main->Ako->Click();
    EXPECT_EQ(run.modalsShown(), 4);
    EXPECT_TRUE(run.newBoxes().isEmpty()) << run.newBoxes().join(" | ").toStdString();
}

} // namespace
