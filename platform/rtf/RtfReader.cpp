// RTF reader: one linear pass over the bytes with an explicit group stack, so neither the
// nesting nor the size of a file can drive recursion or quadratic work.
#include "platform/rtf/Rtf.h"

#include "platform/text/Cp1250.h"

#include <QColor>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnok::rtf {
namespace {

// Real documents nest a few dozen groups; deeper groups share the state of the last kept one.
constexpr std::size_t kMaxDepth = 1024;
// No key in keywords() is this long, so a word cut at this length cannot match by accident;
// readWord() still consumes its remaining letters.
constexpr int kMaxWordLength = 32;
// Ten digits reach at most 9,999,999,999, which an int64 holds easily, so readWord() can add
// digits up without overflow and clamp to int afterwards.
constexpr int kMaxParamDigits = 10;
constexpr int kMaxFontNameLength = 256;
// Caps the font map and the colour list separately.
constexpr std::size_t kMaxTableEntries = 65536;
constexpr std::size_t kMaxShownFamilies = 200;
// Sizes are in half points as in \fs, so this is 1 pt.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276; // 1638 pt, the largest size word processors offer
constexpr int kMaxIndentTwips = 31680; // 22 inches
// Margins in QTextDocument are pixels at 96 dpi; RTF measures in twips (1/1440 inch).
constexpr double kTwipsPerPixel = 15.0;

// Where decoded characters go; it is part of the group state, so closing a table's group returns
// to the outer destination. Skipped destinations have no value here, because skipping_ handles
// them before any decoding.
enum class Dest : std::uint8_t { Body, FontTable, ColorTable };

// Character formatting as the file states it, with font and colour still as numbers. It is the key
// of formats_ and the test for splitting runs, so a new field must also enter charFormat() and
// should enter the hash. The defaults are what \plain restores: 24 half points is 12 pt, and
// colour 0 sets no foreground.
struct CharProps {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharProps&) const = default;
};

// Must give equal results for equal CharProps. The four flags take bits 0 to 3: bold with
// underline gives 1 | 4 = 5.
struct CharPropsHash {
    std::size_t operator()(const CharProps& c) const noexcept {
        std::size_t h = std::size_t(std::uint32_t(c.font)) * 1000003u;
        h ^= std::size_t(c.halfPoints) * 7919u;
        h ^= std::size_t(std::uint32_t(c.color)) * 104729u;
        h ^= std::size_t(c.bold) | std::size_t(c.italic) << 1 | std::size_t(c.underline) << 2 |
             std::size_t(c.strike) << 3;
        return h;
    }
};

// Paragraph formatting in raw twips. Values are stored as read and limited later in blockFormat(),
// because the limit of the first-line indent depends on the left indent.
struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0;  // twips
    int right = 0;
    int first = 0;
    bool operator==(const ParaProps&) const = default;
};

// What a group inherits and gives back: "{" copies the top state, "}" drops the copy. Anything
// that must outlive a group, such as the tables or the pending break, belongs in Reader instead.
struct State {
    CharProps chr;
    ParaProps para;
    int uc = 1;
    Dest dest = Dest::Body;
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// Meanings rather than words: several RTF words can share one value, so controlWord() needs one
// case for a whole family of synonyms.
enum class Kw : std::uint8_t {
    // destinations
    FontTable, ColorTable, SkipDest,
    // document
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin,
    // font and colour tables
    F, FCharset, Cpg, Red, Green, Blue,
    // paragraphs and breaks
    Par, Line, Tab, Cell, Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi,
    // characters
    Plain, B, I, Ul, UlNone, Strike, Fs, Cf, Char,
};

struct Word {
    Kw kw;
    char16_t ch = 0; // for Kw::Char
};

// Built once, on the first call. The keys are views of string literals, which live as long as the
// program, and a lookup takes a view straight into the input, so no string is allocated per
// control word.
const std::unordered_map<std::string_view, Word>& keywords() {
    static const std::unordered_map<std::string_view, Word> map = [] {
        std::unordered_map<std::string_view, Word> m;
        m["fonttbl"] = {Kw::FontTable};
        m["colortbl"] = {Kw::ColorTable};
        // Destinations whose text is not part of the page.
        for (const char* d :
             {"stylesheet", "info", "pict", "object", "objdata", "objclass", "header", "headerl", "headerr",
              "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
              "atnauthor", "atndate", "atnref", "atrfstart", "atrfend", "fldinst", "datafield", "filetbl",
              "revtbl", "listtable", "listoverridetable", "rsidtbl", "generator", "xe", "tc", "txe", "rxe",
              "nonshppict", "shppict", "shp", "shpinst", "do", "pn", "pntxta", "pntxtb", "template",
              "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "mmathPr",
              "pgdsctbl", "private", "bkmkstart", "bkmkend", "docvar", "userprops", "ftnsep", "ftnsepc",
              "ftncn", "aftnsep", "aftnsepc", "aftncn", "author", "operator", "title", "subject",
              "keywords", "comment", "doccomm", "company", "manager", "category", "buptim", "creatim",
              "revtim", "printim", "hlinkbase", "falt", "panose", "leveltext", "levelnumbers"})
            m[d] = {Kw::SkipDest};
        m["ansi"] = {Kw::Ansi};
        m["mac"] = {Kw::Mac};
        m["pc"] = {Kw::Pc};
        m["pca"] = {Kw::Pca};
        m["ansicpg"] = {Kw::AnsiCpg};
        m["deff"] = {Kw::Deff};
        m["uc"] = {Kw::Uc};
        m["u"] = {Kw::U};
        m["bin"] = {Kw::Bin};
        m["f"] = {Kw::F};
        m["fcharset"] = {Kw::FCharset};
        m["cpg"] = {Kw::Cpg};
        m["red"] = {Kw::Red};
        m["green"] = {Kw::Green};
        m["blue"] = {Kw::Blue};
        // Sections, pages, columns and table rows all end a paragraph here. With \cell read as a
        // tab, a table row becomes one paragraph with its cells separated by tabs.
        for (const char* w : {"par", "sect", "page", "row", "column"}) m[w] = {Kw::Par};
        m["line"] = {Kw::Line};
        m["tab"] = {Kw::Tab};
        m["cell"] = {Kw::Cell};
        m["nestcell"] = {Kw::Cell};
        m["pard"] = {Kw::Pard};
        m["ql"] = {Kw::Ql};
        m["qc"] = {Kw::Qc};
        m["qr"] = {Kw::Qr};
        m["qj"] = {Kw::Qj};
        m["qd"] = {Kw::Qj};
        m["li"] = {Kw::Li};
        m["lin"] = {Kw::Li};
        m["ri"] = {Kw::Ri};
        m["rin"] = {Kw::Ri};
        m["fi"] = {Kw::Fi};
        m["plain"] = {Kw::Plain};
        m["b"] = {Kw::B};
        m["i"] = {Kw::I};
        // The text format holds a plain underline flag, so every style listed here is read as a
        // simple underline.
        for (const char* w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
                              "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                              "ululdbwave", "ulw", "ulwave"})
            m[w] = {Kw::Ul};
        m["ulnone"] = {Kw::UlNone};
        m["strike"] = {Kw::Strike};
        m["striked"] = {Kw::Strike};
        m["fs"] = {Kw::Fs};
        m["cf"] = {Kw::Cf};
        const std::pair<const char*, char16_t> chars[] = {
            {"bullet", 0x2022},  {"emdash", 0x2014},    {"endash", 0x2013},  {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},     {"zwnj", 0x200C},
            {"ltrmark", 0x200E}, {"rtlmark", 0x200F},   {"zwbo", 0x200B},
        };
        for (const auto& [w, ch] : chars) m[w] = {Kw::Char, ch};
        return m;
    }();
    return map;
}

// Gives the code page for an \fcharset number. 0 means no page of its own, so table() falls back
// to the document's page; unlisted numbers do the same.
int codePageOfCharset(int charset) {
    switch (charset) {
    case 0: return 1252;
    case 1: return 0;  // default: the document's
    case 2: return 1252; // symbol fonts: bytes kept as they are
    case 77: return 10000;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

using ByteTable = std::array<char16_t, 256>;

// Tables for the single-byte code pages a file may name; anything else reads as 1252.
class CodePages {
public:
    // The last answer is remembered under the number asked for, not the one resolved, so repeated
    // requests for an unknown page are also quick. The tables sit behind unique_ptr, so a returned
    // reference stays valid while other pages are added; plainText() holds one across a whole run.
    const ByteTable& table(int cp) {
        if (cp == lastCp_) return *last_;
        const int key = known(cp) ? cp : 1252;
        auto& slot = tables_[key];
        if (!slot) slot = build(key);
        lastCp_ = cp;
        last_ = slot.get();
        return *last_;
    }

private:
    static bool known(int cp) {
        switch (cp) {
        case 437: case 850: case 852: case 866: case 874: case 1250: case 1251: case 1252: case 1253:
        case 1254: case 1255: case 1256: case 1257: case 1258: case 10000:
            return true;
        default:
            return false;
        }
    }

    static std::unique_ptr<ByteTable> build(int cp) {
        auto t = std::make_unique<ByteTable>();
        // Starts as identity, so the branches below need to fill just the bytes that differ: the
        // ASCII half is the same in all of them.
        for (int b = 0; b < 256; ++b) (*t)[b] = char16_t(b);
        if (cp == 1250) {
            for (int b = 0x80; b < 256; ++b) (*t)[b] = text::decode1250(static_cast<unsigned char>(b)).unicode();
        } else if (cp == 1252) {
            // Covers 0x80 to 0x9F; from 0xA0 upwards 1252 equals Latin-1, which the identity fill
            // already gives. The five unassigned bytes, such as 0x81, map to themselves.
            static constexpr char16_t k1252[32] = {
                0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
            };
            for (int b = 0; b < 32; ++b) (*t)[0x80 + b] = k1252[b];
        } else {
            // For example, 437 becomes "IBM437" and 1251 becomes "windows-1251".
            const QByteArray name = cp == 10000 ? QByteArray("macintosh")
                                    : cp < 1000 ? "IBM" + QByteArray::number(cp)
                                                : "windows-" + QByteArray::number(cp);
            QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
            // Which converters exist depends on the Qt build. The recursion stops after one step,
            // because the 1252 branch needs no decoder.
            if (!decoder.isValid()) return build(1252);
            for (int b = 0x80; b < 256; ++b) {
                // Bytes are decoded one at a time so that the table index is the byte itself. A
                // byte that does not yield exactly one UTF-16 unit becomes the replacement
                // character.
                const QString s = decoder(QByteArray(1, char(b)));
                (*t)[b] = s.size() == 1 ? s[0].unicode() : char16_t(0xFFFD);
            }
        }
        return t;
    }

    std::map<int, std::unique_ptr<ByteTable>> tables_;
    int lastCp_ = INT_MIN;
    const ByteTable* last_ = nullptr;
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Holds the whole parse. parse() splits the input into groups, controls and text; controls change
// the top State, text collects in run_, and flushRun() inserts it once the format changes or the
// paragraph ends. Paragraph breaks are held back in pendingBreak_ until something follows them. p_
// only moves forward, which keeps the work linear. The input is not copied, so it must outlive the
// reader.
class Reader {
public:
    Reader(const QByteArray& data, QTextDocument& doc)
        : p_(data.constData()), end_(data.constData() + data.size()), cursor_(&doc) {
        stack_.reserve(64);
        // The root state, which closeGroup() does not pop, so state() has something to return even
        // for text outside any group.
        stack_.emplace_back();
    }

    // The layout sees the text only when the edit block ends, so a refused text is never laid out.
    bool run(const std::function<bool(const QTextDocument&)>& fits) {
        cursor_.beginEditBlock();
        try {
            parse();
            finish();
        } catch (const std::exception&) {
            // Out of memory: the document keeps what was read so far.
        }
        // An empty function accepts everything. The check also runs after a failed parse, on
        // whatever text had been inserted by then.
        const bool kept = !fits || fits(*cursor_.document());
        if (!kept) {
            cursor_.select(QTextCursor::Document);
            cursor_.removeSelectedText();
            // Removing the text still leaves one block, which would otherwise keep the paragraph
            // and character format of the refused text.
            cursor_.setBlockFormat(QTextBlockFormat());
            cursor_.setBlockCharFormat(QTextCharFormat());
        }
        cursor_.endEditBlock();
        return kept;
    }

private:
    void parse() {
        while (p_ < end_) {
            // Tested on every round, because a control word handled in the previous round may have
            // started a skipped destination.
            if (skipping_) {
                skipScan();
                continue;
            }
            switch (*p_) {
            case '{':
                ++p_;
                openGroup();
                break;
            case '}':
                ++p_;
                closeGroup();
                break;
            case '\\':
                ++p_;
                control();
                break;
            // Raw line ends are just layout of the file; paragraphs come from \par and its kin.
            // plainText() stops at them, so they are dropped even in the middle of a word.
            case '\r':
            case '\n':
                ++p_;
                break;
            default:
                plainText();
                break;
            }
        }
    }

    State& state() { return stack_.back(); }

    void openGroup() {
        skipChars_ = 0;
        starPending_ = false;
        if (stack_.size() < kMaxDepth) {
            // The root state counts towards kMaxDepth, so 1023 nested groups get a state of their
            // own. Deeper ones are merely counted, which keeps the closing braces paired.
            stack_.push_back(stack_.back());
        } else {
            ++overflow_;
        }
    }

    void closeGroup() {
        skipChars_ = 0;
        starPending_ = false;
        // Groups past the limit are the innermost ones, so they close first and leave the shared
        // state untouched.
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.size() <= 1) return; // a stray "}" closes nothing
        // An entry without its ";" ends with the group that began it.
        if (fontOpen_ && stack_.size() <= fontDepth_) commitFont();
        stack_.pop_back();
    }

    // Drops the rest of the current group. Depth 0 stands for the group that holds the destination
    // word, so the first unmatched "}" ends the skip.
    void enterSkip() {
        skipping_ = true;
        skipDepth_ = 0;
    }

    // Inside a skipped destination only braces and \bin matter.
    void skipScan() {
        while (p_ < end_) {
            const char c = *p_++;
            if (c == '{') {
                ++skipDepth_;
            } else if (c == '}') {
                if (skipDepth_ == 0) {
                    skipping_ = false;
                    // That brace also closes the group which openGroup() pushed before the skip
                    // began; without this call the stack would stay one level too deep. In
                    // "{\pict{x}y}" the depth goes 0, 1, 0, and the last brace arrives here.
                    closeGroup();
                    return;
                }
                --skipDepth_;
            } else if (c == '\\') {
                if (p_ >= end_) return;
                if (!isLetter(*p_)) {
                    ++p_; // \{ \} \\ and the other symbols
                    continue;
                }
                std::string_view word;
                bool hasParam = false;
                int param = 0;
                readWord(word, hasParam, param);
                // Binary data may contain brace bytes, which would upset the depth count if they
                // were scanned.
                if (word == "bin") skipBinary(hasParam ? param : 0);
            }
        }
    }

    // Expects p_ on the first letter after the backslash and leaves it behind the word, its number
    // and one delimiting space. "\li-360 Text" gives "li" and -360, with p_ on "T". The word is a
    // view into the input. Without digits, hasParam is false and param is 0, so callers can tell
    // \b from \b0.
    void readWord(std::string_view& word, bool& hasParam, int& param) {
        const char* start = p_;
        while (p_ < end_ && isLetter(*p_) && p_ - start < kMaxWordLength) ++p_;
        word = std::string_view(start, std::size_t(p_ - start));
        while (p_ < end_ && isLetter(*p_)) ++p_; // an over-long word is unknown anyway
        hasParam = false;
        param = 0;
        bool negative = false;
        // A minus belongs to the number only when a digit follows; otherwise it stays in the input
        // and is read as text.
        if (p_ < end_ && *p_ == '-' && p_ + 1 < end_ && isDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        std::int64_t value = 0;
        int digits = 0;
        while (p_ < end_ && isDigit(*p_)) {
            // Digits beyond the limit are consumed but not counted, so they do not show up as
            // text.
            if (digits < kMaxParamDigits) value = value * 10 + (*p_ - '0');
            ++digits;
            ++p_;
        }
        if (digits > 0) {
            hasParam = true;
            if (negative) value = -value;
            param = int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
        }
        // Just one space is the delimiter; a second one is real text.
        if (p_ < end_ && *p_ == ' ') ++p_;
    }

    void skipBinary(int count) {
        if (count <= 0) return;
        // A length larger than the rest of the file stops at the end, so p_ cannot pass end_.
        p_ += std::min<std::ptrdiff_t>(count, end_ - p_);
    }

    // Called with p_ just behind the backslash. A letter starts a control word, anything else is a
    // one-character symbol. Unknown symbols are consumed and ignored.
    void control() {
        if (p_ >= end_) return;
        const char c = *p_;
        if (isLetter(c)) {
            std::string_view word;
            bool hasParam = false;
            int param = 0;
            readWord(word, hasParam, param);
            controlWord(word, hasParam, param);
            return;
        }
        ++p_;
        if (c == '*') {
            // Only noted here; the next control word decides whether its destination is known or
            // the group is skipped.
            starPending_ = true;
            return;
        }
        starPending_ = false;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            unit(char16_t(c));
            break;
        case '~':
            unit(0x00A0);
            break;
        case '-':
            unit(0x00AD);
            break;
        case '_':
            unit(0x2011);
            break;
        case '\'': {
            // A hex escape cut off by the end of the file: what is left of it is dropped.
            if (end_ - p_ < 2) {
                p_ = end_;
                break;
            }
            const int hi = hexValue(p_[0]);
            const int lo = hexValue(p_[1]);
            if (hi < 0 || lo < 0) break; // not an escape: the characters are read as text
            p_ += 2;
            // \'e6 gives 14 * 16 + 6 = 230, which the current code page turns into a character.
            byte(static_cast<unsigned char>(hi * 16 + lo));
            break;
        }
        // A backslash before a line end means the same as \par. With "\r\n" the "\n" is left over,
        // and parse() drops it as a raw line end.
        case '\r':
        case '\n':
            paragraph();
            break;
        default:
            break;
        }
    }

    void controlWord(std::string_view word, bool hasParam, int param) {
        const auto& map = keywords();
        const auto it = map.find(word);
        // Taken and cleared at once, so that the mark applies to this word alone.
        const bool star = starPending_;
        starPending_ = false;
        // An unknown word is ignored and the text after it is kept, unless \* marks its group as
        // one to drop whole. It still counts as one fallback character.
        if (it == map.end()) {
            if (star) enterSkip();
            else if (skipChars_ > 0) --skipChars_;
            return;
        }
        const Word w = it->second;
        // Of the words known here, just the two tables are read when marked with \*. Something
        // like {\*\generator ...} is dropped with its content.
        if (star && w.kw != Kw::FontTable && w.kw != Kw::ColorTable) {
            enterSkip();
            return;
        }
        // \bin is exempt because its data has to be jumped over in every case, or the raw bytes
        // would be parsed as RTF.
        if (skipChars_ > 0 && w.kw != Kw::Bin) {
            --skipChars_; // a control word standing as a \u fallback
            return;
        }
        State& s = state();
        // A toggle without a number switches on: \b and \b1 set bold, \b0 clears it.
        const int on = !hasParam || param != 0;
        switch (w.kw) {
        case Kw::FontTable:
        case Kw::ColorTable:
            if (overflow_ > 0) { // its state could not be restored afterwards
                enterSkip();
                break;
            }
            s.dest = w.kw == Kw::FontTable ? Dest::FontTable : Dest::ColorTable;
            break;
        case Kw::SkipDest:
            enterSkip();
            break;
        case Kw::Ansi:
            docCp_ = 1252;
            break;
        case Kw::Mac:
            docCp_ = 10000;
            break;
        case Kw::Pc:
            docCp_ = 437;
            break;
        case Kw::Pca:
            docCp_ = 850;
            break;
        case Kw::AnsiCpg:
            if (hasParam && param > 0) docCp_ = param;
            break;
        case Kw::Deff:
            if (hasParam) deff_ = param;
            // Cached formats for font -1 were built with the previous default font.
            formats_.clear();
            break;
        case Kw::Uc:
            s.uc = std::clamp(hasParam ? param : 1, 0, 64);
            break;
        case Kw::U:
            if (hasParam) unicode(param);
            skipChars_ = s.uc;
            break;
        case Kw::Bin:
            skipBinary(hasParam ? param : 0);
            break;
        // The word has two meanings: inside the font table it begins an entry, elsewhere it
        // selects a font for the text. An entry still open is committed first, as it may lack its
        // ";".
        case Kw::F:
            if (s.dest == Dest::FontTable) {
                if (fontOpen_) commitFont();
                fontOpen_ = true;
                // Lets closeGroup() commit the entry when the group that holds this \f ends.
                fontDepth_ = stack_.size();
                fontNumber_ = hasParam ? param : 0;
                fontName_.clear();
                fontCp_ = 0;
            } else {
                s.chr.font = hasParam ? param : 0;
            }
            break;
        case Kw::FCharset:
            if (s.dest == Dest::FontTable && hasParam) fontCp_ = codePageOfCharset(param);
            break;
        case Kw::Cpg:
            if (s.dest == Dest::FontTable && hasParam && param > 0) fontCp_ = param;
            break;
        case Kw::Red:
        case Kw::Green:
        case Kw::Blue:
            if (s.dest == Dest::ColorTable) {
                const int v = std::clamp(hasParam ? param : 0, 0, 255);
                (w.kw == Kw::Red ? red_ : w.kw == Kw::Green ? green_ : blue_) = v;
                // Tells a colour given as black from an empty entry, which has no colour words and
                // means the automatic colour.
                colorSet_ = true;
            }
            break;
        case Kw::Par:
            paragraph();
            break;
        case Kw::Line:
            // The line separator breaks the line inside the text block, so the paragraph and its
            // format continue.
            unit(0x2028);
            break;
        case Kw::Tab:
        case Kw::Cell:
            unit(u'\t');
            break;
        case Kw::Pard:
            s.para = ParaProps{};
            break;
        case Kw::Ql:
            s.para.align = Qt::AlignLeft;
            break;
        case Kw::Qc:
            s.para.align = Qt::AlignHCenter;
            break;
        case Kw::Qr:
            s.para.align = Qt::AlignRight;
            break;
        case Kw::Qj:
            s.para.align = Qt::AlignJustify;
            break;
        case Kw::Li:
            s.para.left = hasParam ? param : 0;
            break;
        case Kw::Ri:
            s.para.right = hasParam ? param : 0;
            break;
        case Kw::Fi:
            s.para.first = hasParam ? param : 0;
            break;
        case Kw::Plain:
            // Also returns to the document's default font and 12 pt; paragraph settings are left
            // alone, as \pard handles those.
            s.chr = CharProps{};
            break;
        case Kw::B:
            s.chr.bold = on;
            break;
        case Kw::I:
            s.chr.italic = on;
            break;
        case Kw::Ul:
            s.chr.underline = on;
            break;
        case Kw::UlNone:
            s.chr.underline = false;
            break;
        case Kw::Strike:
            s.chr.strike = on;
            break;
        case Kw::Fs:
            // A missing, zero or negative size falls back to 12 pt; \fs20 is 10 pt.
            s.chr.halfPoints = hasParam && param > 0 ? std::clamp(param, kMinHalfPoints, kMaxHalfPoints) : 24;
            break;
        case Kw::Cf:
            s.chr.color = hasParam ? param : 0;
            break;
        case Kw::Char:
            unit(w.ch);
            break;
        }
    }

    // A run of literal bytes up to the next brace, backslash or line end.
    void plainText() {
        const char* start = p_;
        while (p_ < end_) {
            const char c = *p_;
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') break;
            ++p_;
        }
        starPending_ = false;
        const char* b = start;
        // Fallback characters are counted as bytes here: with one still to drop, "Lab" leaves
        // "ab". A run shorter than the count leaves the remainder for whatever comes next.
        if (skipChars_ > 0) {
            const std::ptrdiff_t n = std::min<std::ptrdiff_t>(skipChars_, p_ - b);
            b += n;
            skipChars_ -= int(n);
        }
        if (b == p_) return;
        if (state().dest != Dest::Body) {
            for (; b < p_; ++b) tableChar(table()[static_cast<unsigned char>(*b)]);
            return;
        }
        const ByteTable& t = table();
        const auto isTextByte = [&t](char c) {
            const char16_t u = t[static_cast<unsigned char>(c)];
            return u >= 0x20 || u == u'\t'; // not stray controls, nor the NUL after the last brace
        };
        while (b < p_ && !isTextByte(*b)) ++b;
        // Returning before startText() matters: a run of mere control bytes must not turn a
        // held-back break into an empty paragraph.
        if (b == p_) return;
        // Has to come before run_ grows, since it may flush the text collected in the previous
        // format.
        startText();
        const std::size_t old = run_.size();
        // Room for the longest possible result, filled directly and trimmed below, which avoids a
        // push_back for each character.
        run_.resize(old + std::size_t(p_ - b));
        char16_t* out = run_.data() + old;
        for (; b < p_; ++b)
            if (isTextByte(*b)) *out++ = t[static_cast<unsigned char>(*b)];
        run_.resize(std::size_t(out - run_.data()));
    }

    // One byte given as \'hh.
    void byte(unsigned char b) {
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        deliver(table()[b]);
    }

    // RTF writes the number as signed 16 bits, so larger code units arrive negative: -3972 + 65536
    // = 61564, or U+F07C. Values above 0xFFFF are split into a surrogate pair, as 128512 becomes
    // D83D DE00. Numbers outside both ranges give no character.
    void unicode(int value) {
        if (value < 0) value += 65536;
        if (value < 0) return;
        if (value <= 0xFFFF) {
            deliver(char16_t(value));
        } else if (value <= 0x10FFFF) {
            deliver(QChar::highSurrogate(char32_t(value)));
            deliver(QChar::lowSurrogate(char32_t(value)));
        }
    }

    // A character from a control symbol or word (\{, \~, \tab, ...).
    void unit(char16_t u) {
        // A symbol or character word counts as one fallback character, whatever it would have
        // produced.
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        deliver(u);
    }

    // Characters QTextDocument would take as structure, and controls, are not text.
    static bool isText(char16_t u) {
        // U+2028 passes on purpose, since \line delivers it.
        return (u >= 0x20 || u == u'\t') && u != 0x2029 && u != 0xFDD0 && u != 0xFDD1 && u != 0xFFFC &&
               u != 0xFFFE && u != 0xFFFF;
    }

    // Sends one decoded character to the table being read or to the body run. It does not look at
    // skipChars_: byte() and unit() check that first, while unicode() must get through.
    void deliver(char16_t u) {
        if (state().dest != Dest::Body) {
            tableChar(u);
            return;
        }
        if (!isText(u)) return;
        startText();
        // Remembered so that flushRun() scans for broken pairs just in runs that hold surrogates.
        if (QChar::isSurrogate(u)) hasSurrogates_ = true;
        run_.push_back(u);
    }

    // In the font table the characters form the name until ";" ends the entry. In the colour table
    // only ";" counts, because the values come from control words.
    void tableChar(char16_t u) {
        State& s = state();
        if (s.dest == Dest::FontTable) {
            if (u == u';') {
                commitFont();
            } else if (fontName_.size() < kMaxFontNameLength && isText(u) && u != u'\t') {
                fontName_.append(QChar(u));
            }
        } else if (s.dest == Dest::ColorTable && u == u';') {
            // "\colortbl;\red255\green0\blue0;" gives an empty entry 0 and red as entry 1, which
            // \cf1 then selects. Entries past the cap are dropped, which leaves the earlier
            // indexes as they were.
            if (colors_.size() < kMaxTableEntries)
                colors_.push_back(colorSet_ ? std::optional<QRgb>(qRgb(red_, green_, blue_)) : std::nullopt);
            formats_.clear();
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        }
    }

    void commitFont() {
        if (!fontOpen_) return;
        fontOpen_ = false;
        // A full table still lets a number it already holds be redefined.
        if (fonts_.size() < kMaxTableEntries || fonts_.count(fontNumber_)) {
            fonts_[fontNumber_] = Font{fontName_.trimmed(), fontCp_};
            // Both caches may hold results for this font number: its code page here, its name in
            // the formats.
            cachedFont_ = INT_MIN;
            formats_.clear();
        }
        fontName_.clear();
    }

    // The table that decodes bytes in the current font.
    const ByteTable& table() {
        const State& s = state();
        // A font's name is encoded in its own charset, so the entry being read decides, not the
        // font of the text.
        if (s.dest == Dest::FontTable) return codePages_.table(fontCp_ ? fontCp_ : docCp_);
        const int number = s.chr.font < 0 ? deff_ : s.chr.font;
        // The document's code page is part of the test because a font without its own page follows
        // it. The font lookup is thus repeated only after a change, though this is called for
        // every \'hh.
        if (number != cachedFont_ || docCp_ != cachedDocCp_) {
            cachedFont_ = number;
            cachedDocCp_ = docCp_;
            const auto it = fonts_.find(number);
            cachedCp_ = it != fonts_.end() && it->second.codePage ? it->second.codePage : docCp_;
        }
        return codePages_.table(cachedCp_);
    }

    // Body text is about to be added in the current state.
    void startText() {
        // A break becomes a block only when text or another paragraph follows, so the \par at the
        // end of a file adds no empty paragraph.
        if (pendingBreak_) {
            cursor_.insertBlock();
            pendingBreak_ = false;
        }
        const State& s = state();
        // The collected text must go out with its own properties before runProps_ is overwritten.
        // Comparing values instead of flushing at each control word keeps "{\b\b0 a}" from
        // splitting a run needlessly.
        if (!run_.empty() && !(s.chr == runProps_)) flushRun();
        runProps_ = s.chr;
        // Kept for finish(): by the end of the file the groups are usually closed, and the state
        // is back to the outer paragraph settings.
        lastTextPara_ = s.para;
        paragraphHasText_ = true;
    }

    // Ends the current paragraph. In "A\par\par B" the first \par formats A and holds the break
    // back, the second opens an empty block for the first break and holds its own, and B opens the
    // third block.
    void paragraph() {
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        if (state().dest != Dest::Body) return;
        flushRun();
        if (pendingBreak_) cursor_.insertBlock();
        // The settings in force at the paragraph mark apply to the whole paragraph, so the format
        // is set at its end. It also replaces what the new block inherited from the one before.
        cursor_.setBlockFormat(blockFormat(state().para));
        // An empty paragraph has no run to carry a font, so its block format decides the height of
        // the line.
        if (!paragraphHasText_) cursor_.setBlockCharFormat(charFormat(state().chr));
        pendingBreak_ = true;
        paragraphHasText_ = false;
    }

    void finish() {
        flushRun();
        // The last paragraph mark of a file closes the last paragraph; it opens no empty one.
        if (!pendingBreak_)
            cursor_.setBlockFormat(blockFormat(paragraphHasText_ ? lastTextPara_ : state().para));
    }

    void flushRun() {
        if (run_.empty()) return;
        if (hasSurrogates_) {
            fixSurrogates(run_);
            hasSurrogates_ = false;
        }
        cursor_.insertText(QString::fromUtf16(run_.data(), qsizetype(run_.size())), charFormat(runProps_));
        // Keeps the capacity, so later runs reuse the buffer.
        run_.clear();
    }

    // Leaves proper pairs alone and replaces lone halves: D83D 0041 becomes FFFD 0041. The length
    // does not change.
    static void fixSurrogates(std::u16string& s) {
        const std::size_t n = s.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
                ++i;
            } else if (QChar::isSurrogate(s[i])) {
                s[i] = QChar::ReplacementCharacter;
            }
        }
    }

    // Turns font and colour numbers into a Qt format and caches it. The result depends on deff_,
    // fonts_ and colors_ as well as on the key, so code that changes one of these must clear
    // formats_. A font that is missing or nameless sets no family, which leaves the document's own
    // font.
    QTextCharFormat charFormat(const CharProps& c) {
        const auto it = formats_.find(c);
        if (it != formats_.end()) return it->second;
        QTextCharFormat f;
        const auto font = fonts_.find(c.font < 0 ? deff_ : c.font);
        if (font != fonts_.end() && !font->second.name.isEmpty()) {
            const QString& name = font->second.name;
            if (shownFamily(name)) {
                // Qt hashes a family list by its type alone, so formats that differ only in the
                // font would all be compared with each other; the single family hashes them
                // apart. It comes first, so a family list merged in later (the font dialog) wins.
                f.setProperty(QTextFormat::FontFamily, name);
                f.setFontFamilies({name});
            } else {
                f.setProperty(kFontNameProperty, name);
            }
        }
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        f.setFontStrikeOut(c.strike);
        // Index 0, indexes outside the table and empty entries leave the foreground unset, so the
        // text keeps the default colour.
        if (c.color > 0 && std::size_t(c.color) < colors_.size() && colors_[std::size_t(c.color)])
            f.setForeground(QColor(*colors_[std::size_t(c.color)]));
        // Bounds the memory for a file with very many formats. Clearing costs just rebuilding:
        // shownFamilies_ is kept, so a font gets the same treatment as before.
        if (formats_.size() > 4096) formats_.clear();
        formats_.emplace(c, f);
        return f;
    }

    // Qt's font cache goes through all its fonts for every font it adds past a few hundred,
    // and every family of a document stays in use: a document shows only its first families.
    bool shownFamily(const QString& name) {
        // A family admitted once stays admitted. Places go in order of first use in the text, not
        // by position in the font table.
        if (shownFamilies_.contains(name)) return true;
        if (std::size_t(shownFamilies_.size()) >= kMaxShownFamilies) return false;
        shownFamilies_.insert(name);
        return true;
    }

    static QTextBlockFormat blockFormat(const ParaProps& p) {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        const int left = std::clamp(p.left, 0, kMaxIndentTwips);
        const int right = std::clamp(p.right, 0, kMaxIndentTwips);
        // The first line may hang back to the page edge but not beyond it: with left 360 and first
        // -720 twips, the indent becomes -360, or -24 pixels against a margin of 24. The left
        // indent therefore has to be limited first.
        const int first = std::clamp(p.first, -left, kMaxIndentTwips);
        if (left) f.setLeftMargin(left / kTwipsPerPixel);
        if (right) f.setRightMargin(right / kTwipsPerPixel);
        if (first) f.setTextIndent(first / kTwipsPerPixel);
        return f;
    }

    const char* p_;
    const char* end_;
    QTextCursor cursor_;

    std::vector<State> stack_;
    std::size_t overflow_ = 0; // groups opened beyond kMaxDepth
    bool skipping_ = false;
    std::size_t skipDepth_ = 0; // groups opened inside the skipped destination
    bool starPending_ = false;
    // Lowered by one for each byte, escape, symbol or word passed over, and reset by a brace.
    int skipChars_ = 0; // \u fallback characters still to drop

    int docCp_ = 1252;
    int deff_ = 0;
    CodePages codePages_;
    int cachedFont_ = INT_MIN;
    // docCp_ is always positive, so 0 makes the first call of table() look the font up.
    int cachedDocCp_ = 0;
    int cachedCp_ = 1252;

    std::unordered_map<int, Font> fonts_;
    bool fontOpen_ = false;
    std::size_t fontDepth_ = 0;
    int fontNumber_ = 0;
    int fontCp_ = 0;
    QString fontName_;

    std::vector<std::optional<QRgb>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    std::u16string run_; // text of the current run, in one format
    CharProps runProps_;
    bool hasSurrogates_ = false;
    // A paragraph has ended but its successor has no block yet; run_ is empty whenever this is
    // set.
    bool pendingBreak_ = false;
    bool paragraphHasText_ = false;
    ParaProps lastTextPara_;
    std::unordered_map<CharProps, QTextCharFormat, CharPropsHash> formats_;
    QSet<QString> shownFamilies_;
};

} // namespace

void read(const QByteArray& rtf, QTextDocument& doc) { read(rtf, doc, {}); }

bool read(const QByteArray& rtf, QTextDocument& doc, const std::function<bool(const QTextDocument&)>& fits) {
    const bool undo = doc.isUndoRedoEnabled();
    // Loading is not an editing step the user could undo. Switching undo off also drops the
    // earlier history, and the caller's setting comes back afterwards.
    doc.setUndoRedoEnabled(false);
    doc.clear();
    const bool kept = Reader(rtf, doc).run(fits);
    doc.setUndoRedoEnabled(undo);
    return kept;
}

// The match is exact and case-sensitive, so empty data or leading white space gives false.
bool isRtf(const QByteArray& data) { return data.startsWith("{\\rtf"); }

} // namespace tarnok::rtf
