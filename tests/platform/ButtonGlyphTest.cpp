// A button's picture is drawn where its Margin puts it.
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "tests/support/Harness.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QJsonDocument>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tarnok;
using namespace tarnok::ui;

namespace {

// The registry is static, so the reference stays good for as long as a form may hold it. It is
// empty because the layouts in these tests name no events.
const HandlerRegistry& ziadne() {
    static const HandlerRegistry r;
    return r;
}

// Leftmost column of the rendered button that holds a pixel `takes`, or -1.
template <class Pred> int prvyStlpec(QWidget* w, Pred takes) {
    // Grabbing renders the widget into a picture without a window on the screen. Columns are
    // counted in picture pixels, so comparing them with GlyphRect or a margin needs a device pixel
    // ratio of 1.
    const QImage img = w->grab().toImage();
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row. With the
    // loops swapped, the first hit would be the topmost pixel instead.
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (takes(img.pixelColor(x, y))) return x;
    return -1;
}

// The picture's pure red.
int prvyCerveny(QWidget* w) {
    // An exact match is enough here, since the picture is one flat colour and is drawn at its own
    // size. A scaled or blended picture would lose its pure red at the edge.
    return prvyStlpec(w, [](const QColor& c) { return c == QColor(Qt::red); });
}

// The caption's red text, antialiased.
int prvyText(QWidget* w) {
    // Antialiased text mixes with the button's face, so a range is taken. On a face of grey 240, a
    // pixel covered by a share s of red has green 240 * (1 - s), which falls below 110 once s
    // passes about 0.54. Fainter edge pixels are passed over, so callers must allow a few columns.
    return prvyStlpec(w, [](const QColor& c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; });
}

} // namespace

TEST(ButtonGlyph, MarginPlacesThePictureFromTheLeftEdgeOrCentresIt) {
    test::Run run;
    test::Course c;
    // BMP keeps these pixels without loss, which the exact colour match in prvyCerveny depends on.
    QImage red(12, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(c.path("glyph.bmp"), "BMP"));

    struct Case {
        int margin; // nothing stored: -1
        // When false, Margin is never set, so that row checks the button's default. It must behave
        // exactly like a stored -1.
        bool stored;
        QString caption;
    } cases[] = {
        {1, true, "Vesmír"},
        {8, true, "Zadanie úloh"},
        {0, true, ""},
        {-1, true, ""},
        {-1, false, ""},
        {-1, true, "Vesmír"},
    };
    for (const Case& k : cases) {
        // The margin alone does not tell the rows apart: three of them have -1 and differ in
        // caption or in whether it was stored.
        SCOPED_TRACE(k.margin);
        Form f(QStringLiteral("TTest"), ziadne());
        f.load(QJsonDocument::fromJson(R"({"Class": "TTest", "Properties": {"Width": 300, "Height": 100},
            "Controls": [{"Kind": "BitBtn", "Name": "B", "Left": 0, "Top": 0, "Width": 200, "Height": 40}]})")
                   .object());
        auto* b = f.findAs<Button>("B");
        b->setCaption(k.caption);
        b->set(QStringLiteral("Glyph"), c.path("glyph.bmp"));
        if (k.stored) b->set(QStringLiteral("Margin"), k.margin);
        EXPECT_EQ(b->Margin(), k.margin);
        const QRect g = b->GlyphRect();
        EXPECT_EQ(g.size(), QSize(12, 12));
        // The margin moves the picture sideways only. Vertically it stays centred: (40 - 12) / 2 =
        // 14.
        EXPECT_EQ(g.top(), (40 - 12) / 2);
        if (k.margin >= 0) {
            EXPECT_EQ(g.left(), k.margin);
        } else if (k.caption.isEmpty()) {
            // With no caption there is nothing to share the width with, so the left edge is (200 -
            // 12) / 2 = 94.
            EXPECT_EQ(g.left(), (200 - 12) / 2) << "alone, the picture is centred";
        } else {
            // The caption's width depends on the font, so only bounds are checked. Picture and
            // caption are centred as one group, which pushes the picture left of 94, yet it must
            // not sit at the edge as if a small margin were set.
            EXPECT_GT(g.left(), 8);
            EXPECT_LT(g.left(), (200 - 12) / 2) << "centred together with its caption";
        }
        // GlyphRect is only computed. This compares it with the pixels really painted, so the two
        // cannot drift apart.
        EXPECT_EQ(prvyCerveny(b->widget()), g.left()) << "drawn where it is placed";
    }
}

TEST(ButtonGlyph, WithoutAPictureMarginStillPlacesTheCaption) {
    // A picture button whose picture file is missing keeps its caption at the left edge;
    // a day button (Margin -1) has its caption centred.
    test::Run run;
    for (int margin : {1, 8, -1}) {
        SCOPED_TRACE(margin);
        Form f(QStringLiteral("TTest"), ziadne());
        // Colour 255 has to come out as red, because prvyText finds the caption by that colour.
        f.load(QJsonDocument::fromJson(R"({"Class": "TTest", "Properties": {"Width": 300, "Height": 100},
            "Controls": [{"Kind": "BitBtn", "Name": "B", "Left": 0, "Top": 0, "Width": 200, "Height": 40,
                          "Font": {"Name": "Arial", "Height": 13, "Bold": true, "Color": 255}}]})")
                   .object());
        auto* b = f.findAs<Button>("B");
        b->setCaption(QStringLiteral("Mapa"));
        b->set(QStringLiteral("Margin"), margin);
        const int x = prvyText(b->widget());
        ASSERT_GE(x, 0) << "the caption is drawn";
        // The first letter's side bearing and its faint edge may shift the first counted column,
        // so three pixels are allowed: margin 8 accepts columns 8 to 11.
        if (margin >= 0) {
            EXPECT_GE(x, margin);
            EXPECT_LE(x, margin + 3) << "the caption starts at the margin";
        } else {
            // Measured with the widget's own font, so a substitute for Arial changes the expected
            // place too. A caption 36 wide should start near (200 - 36) / 2 = 82, give or take 4.
            const int sirka = b->widget()->fontMetrics().horizontalAdvance(QStringLiteral("Mapa"));
            EXPECT_NEAR(x, (200 - sirka) / 2, 4) << "centred";
        }
    }
}

namespace {

// A run-length coded 8-bit BMP of a few bytes that declares `w` x `h` pixels: its data is the
// end-of-picture code alone.
QByteArray rle8Bmp(int w, int h) {
    QByteArray b;
    // Appends the lowest `bytes` bytes of v, low byte first, as BMP stores its numbers: le(64, 4)
    // gives 64, 0, 0, 0.
    const auto le = [&b](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xFF);
    };
    // Where the pixel data begins: a 14-byte file header, a 40-byte info header and two palette
    // entries of 4 bytes, 62 in all. With the 2 bytes of data the whole file is 64 bytes long.
    const quint32 data = 14 + 40 + 2 * 4;
    b += "BM";
    le(data + 2, 4);
    le(0, 4);
    le(data, 4);
    le(40, 4);
    le(quint32(w), 4);
    le(quint32(h), 4);
    le(1, 2);
    le(8, 2);
    le(1, 4); // BI_RLE8
    le(2, 4);
    le(0, 4);
    le(0, 4);
    le(2, 4); // two colours
    le(0, 4);
    le(0x000000, 4);
    le(0xFF0000, 4);
    // The length is passed because the data begins with a zero byte, at which a plain C string
    // would end.
    b += QByteArray("\x00\x01", 2);
    return b;
}

} // namespace

// Buttons of one page share one decoded copy of their picture; a picture whose decoded size
// passes the platform's image limit is no picture, and the button keeps its caption.
TEST(ButtonGlyph, PicturesAreSharedAndAnOversizedOneIsNone) {
    test::Run run;
    test::Course c;
    QImage red(12, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(c.path("glyph.bmp"), "BMP"));
    // 6000 x 6000 at 8 bits is under the reader's limit; as the screen holds it, it is not.
    test::writeRaw(c.path("obri.bmp"), rle8Bmp(6000, 6000));
    // The control for the big picture: the same coding and the same 2 bytes of data, but a small
    // declared size. If it loads, the big one is refused for its size and not for its form.
    // Decoded to 4 bytes a pixel, 6000 x 6000 takes 144,000,000 bytes, against 36,000,000 at 8
    // bits.
    test::writeRaw(c.path("maly.bmp"), rle8Bmp(20, 10));

    Form f(QStringLiteral("TTest"), ziadne());
    f.load(QJsonDocument::fromJson(R"({"Class": "TTest", "Properties": {"Width": 300, "Height": 200},
        "Controls": [{"Kind": "BitBtn", "Name": "A", "Left": 0, "Top": 0, "Width": 200, "Height": 40},
                     {"Kind": "BitBtn", "Name": "B", "Left": 0, "Top": 50, "Width": 200, "Height": 40},
                     {"Kind": "BitBtn", "Name": "C", "Left": 0, "Top": 100, "Width": 200, "Height": 40}]})")
               .object());
    auto* a = f.findAs<Button>("A");
    auto* b = f.findAs<Button>("B");
    auto* cc = f.findAs<Button>("C");
    // Pixmaps that share their data have equal cache keys. The icon is asked for its picture at
    // its own size, so that no scaling makes a new pixmap with another key.
    const auto pixmap = [](Button* x) {
        const auto* w = static_cast<const QAbstractButton*>(x->widget());
        return w->icon().pixmap(w->iconSize());
    };
    {
        // Sharing lasts as long as this scope, so both buttons must get their picture before the
        // block ends.
        PictureScope stavba;
        a->set(QStringLiteral("Glyph"), c.path("glyph.bmp"));
        b->set(QStringLiteral("Glyph"), c.path("glyph.bmp"));
        EXPECT_EQ(pixmap(a).cacheKey(), pixmap(b).cacheKey()) << "one decoded copy for both";
    }
    cc->set(QStringLiteral("Glyph"), c.path("glyph.bmp"));
    EXPECT_NE(pixmap(cc).cacheKey(), pixmap(a).cacheKey()) << "after the build, decoded anew";

    a->set(QStringLiteral("Glyph"), c.path("maly.bmp"));
    EXPECT_EQ(a->GlyphRect().size(), QSize(20, 10)) << "a short coded picture is a picture";
    // Set before the big picture is tried, so that the caption and margin are already there when
    // the old glyph is taken away.
    for (Button* x : {b, cc}) {
        x->setCaption(QStringLiteral("Text"));
        x->set(QStringLiteral("Margin"), 1);
    }
    {
        // Both buttons ask within one scope, so the second request for a refused picture is
        // covered as well as the first.
        PictureScope stavba;
        b->set(QStringLiteral("Glyph"), c.path("obri.bmp"));
        cc->set(QStringLiteral("Glyph"), c.path("obri.bmp"));
    }
    for (Button* x : {b, cc}) {
        // Both had the 12 x 12 picture before. An empty rectangle shows that a refused picture
        // clears the old one instead of leaving it.
        EXPECT_TRUE(x->GlyphRect().isEmpty()) << "no picture";
        EXPECT_EQ(x->Caption(), "Text");
        // The caption has no colour of its own here, so dark pixels are looked for. A result of
        // -1, nothing found, fails the same comparison.
        EXPECT_GE(prvyStlpec(x->widget(), [](const QColor& k) { return k.lightness() < 100; }), 1) << "the caption is drawn";
    }
}
