/*
 * Trims, folds, compares and parses strings by fixed rules that do not depend on the user's
 * locale. The functions share no state and return new values, leaving their arguments alone except
 * for the parsed number. Strict parsing is built on the non-throwing form, so both accept the same
 * texts.
 */
#include "platform/text/Str.h"
#include "platform/text/Errors.h"

namespace tarnok::text {

QString trimLeft(const QString& s) {
    qsizetype b = 0;
    while (b < s.size() && s[b].unicode() <= 32) ++b;
    return s.mid(b);
}

QString trimRight(const QString& s) {
    qsizetype e = s.size();
    while (e > 0 && s[e - 1].unicode() <= 32) --e;
    return s.left(e);
}

QString trim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

QString upperAZ(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(char16_t(c.unicode() - 32));
    return out;
}

// Leaves value untouched on failure. Trailing blanks are refused: " 12" is 12, but "12 " fails.
bool tryStrToInt(const QString& s, int& value) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) { neg = s[i] == u'-'; ++i; }
    int base = 10;
    if (i < s.size() && s[i] == u'$') { base = 16; ++i; }
    else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) { base = 16; i += 2; }
    // Catches an empty text and a sign or prefix without digits, such as "-" or "$".
    if (i >= s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F') d = c - u'A' + 10;
        else return false;
        v = v * base + d;
        // Checked after each digit, so v cannot overflow however long the text is; the exact range
        // is tested below.
        if (v > 0x100000000LL) return false;
    }
    if (base == 10) {
        if (neg) v = -v;
        if (v < INT32_MIN || v > INT32_MAX) return false;
    } else {
        if (v > 0xFFFFFFFFLL) return false;
        // Hex digits are taken as a 32-bit pattern, so "$FFFFFFFF" gives -1.
        v = static_cast<int32_t>(static_cast<uint32_t>(v));
        if (neg) v = -v;
    }
    value = static_cast<int>(v);
    return true;
}

int strToInt(const QString& s) {
    int v = 0;
    if (!tryStrToInt(s, v)) throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString withFinalDot(const QString& message) {
    // Compares character codes: letters, digits and "?" sort after "." and get one, while "!" and
    // ")" do not.
    if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
    return message;
}

} // namespace tarnok::text
