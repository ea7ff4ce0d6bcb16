// A button's picture is drawn where its Margin puts it.
#include "platform/ui/Form.h"
#include "tests/support/Harness.h"

#include <QImage>
#include <QJsonDocument>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tarnok;
using namespace tarnok::ui;

namespace {

const HandlerRegistry& ziadne() {
    static const HandlerRegistry r;
    return r;
}

// Leftmost column of the rendered button that holds a pixel `takes`, or -1.
template <class Pred> int prvyStlpec(QWidget* w, Pred takes) {
    const QImage img = w->grab().toImage();
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (takes(img.pixelColor(x, y))) return x;
    return -1;
}

// The picture's pure red.
int prvyCerveny(QWidget* w) {
    return prvyStlpec(w, [](const QColor& c) { return c == QColor(Qt::red); });
}

// The caption's red text, antialiased.
int prvyText(QWidget* w) {
    return prvyStlpec(w, [](const QColor& c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; });
}

} // namespace

TEST(ButtonGlyph, MarginPlacesThePictureFromTheLeftEdgeOrCentresIt) {
    test::Run run;
    test::Course c;
    QImage red(12, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(c.path("glyph.bmp"), "BMP"));

    struct Case {
        int margin; // nothing stored: -1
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
        EXPECT_EQ(g.top(), (40 - 12) / 2);
        if (k.margin >= 0) {
            EXPECT_EQ(g.left(), k.margin);
        } else if (k.caption.isEmpty()) {
            EXPECT_EQ(g.left(), (200 - 12) / 2) << "alone, the picture is centred";
        } else {
            EXPECT_GT(g.left(), 8);
            EXPECT_LT(g.left(), (200 - 12) / 2) << "centred together with its caption";
        }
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
        f.load(QJsonDocument::fromJson(R"({"Class": "TTest", "Properties": {"Width": 300, "Height": 100},
            "Controls": [{"Kind": "BitBtn", "Name": "B", "Left": 0, "Top": 0, "Width": 200, "Height": 40,
                          "Font": {"Name": "Arial", "Height": 13, "Bold": true, "Color": 255}}]})")
                   .object());
        auto* b = f.findAs<Button>("B");
        b->setCaption(QStringLiteral("Mapa"));
        b->set(QStringLiteral("Margin"), margin);
        const int x = prvyText(b->widget());
        ASSERT_GE(x, 0) << "the caption is drawn";
        if (margin >= 0) {
            EXPECT_GE(x, margin);
            EXPECT_LE(x, margin + 3) << "the caption starts at the margin";
        } else {
            const int sirka = b->widget()->fontMetrics().horizontalAdvance(QStringLiteral("Mapa"));
            EXPECT_NEAR(x, (200 - sirka) / 2, 4) << "centred";
        }
    }
}
