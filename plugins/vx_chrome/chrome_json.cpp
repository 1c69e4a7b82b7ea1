/*
 * Reads JSON text by recursive descent over a JsonReader, whose pos only moves forward and whose
 * depth counts the values being read one inside another. CJsonValue::Parse picks a kind from the
 * next non-blank character and hands brackets and braces to CJsonArray::Parse and
 * CJsonObject::Parse, which call back into it for each element or member. A failure returns false
 * at once through every level, with pos left where reading stopped. Strings stay escaped while
 * parsing; JsonEscape and JsonUnescape convert between that raw form and UTF-8.
 */
#include "chrome_json.h"

#include <cstdio>

namespace vx {
namespace {

// Deeper documents are refused rather than read by ever deeper recursion.
constexpr int kMaxDepth = 512;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipSpace(JsonReader& in) {
    while (in.pos < in.text.size() && IsSpace(in.text[in.pos])) ++in.pos;
}

// After white space: the character, taken when it is the one asked for.
bool Take(JsonReader& in, char c) {
    // Blanks are skipped even when the character then does not match, so a failed Take still moves
    // pos past them.
    SkipSpace(in);
    if (in.pos >= in.text.size() || in.text[in.pos] != c) return false;
    ++in.pos;
    return true;
}

char Peek(JsonReader& in) {
    SkipSpace(in);
    // At the end of the text '\0' comes back, so an unclosed array or object fails on its next
    // element or key instead of looping.
    return in.pos < in.text.size() ? in.text[in.pos] : '\0';
}

bool TakeWord(JsonReader& in, std::string_view word) {
    SkipSpace(in);
    if (in.text.substr(in.pos, word.size()) != word) return false;
    in.pos += word.size();
    return true;
}

// The bytes between the quotes; a backslash always takes the next byte with it.
bool ParseString(JsonReader& in, std::string& text) {
    if (!Take(in, '"')) return false;
    const size_t start = in.pos;
    while (in.pos < in.text.size()) {
        const char c = in.text[in.pos];
        if (c == '"') {
            text.assign(in.text.substr(start, in.pos - start));
            ++in.pos;
            return true;
        }
        // Stepping two bytes keeps an escaped quote from ending the string. A backslash as the
        // last byte steps past the end, and the string fails as unclosed.
        in.pos += c == '\\' ? 2 : 1;
    }
    return false;
}

size_t SkipDigits(JsonReader& in) {
    const size_t start = in.pos;
    while (in.pos < in.text.size() && IsDigit(in.text[in.pos])) ++in.pos;
    return in.pos - start;
}

// [-+] digits [. digits] [(e|E) [+-] digits]
bool ParseNumber(JsonReader& in, std::string& text) {
    SkipSpace(in);
    size_t start = in.pos;
    // A leading '+' is taken but left out of the text, so "+12" keeps "12"; a '-' stays in it.
    if (in.pos < in.text.size() && in.text[in.pos] == '+') start = ++in.pos;
    else if (in.pos < in.text.size() && in.text[in.pos] == '-') ++in.pos;
    if (SkipDigits(in) == 0) return false;
    if (in.pos < in.text.size() && in.text[in.pos] == '.') {
        ++in.pos;
        if (SkipDigits(in) == 0) return false;
    }
    if (in.pos < in.text.size() && (in.text[in.pos] == 'e' || in.text[in.pos] == 'E')) {
        ++in.pos;
        if (in.pos < in.text.size() && (in.text[in.pos] == '+' || in.text[in.pos] == '-')) ++in.pos;
        if (SkipDigits(in) == 0) return false;
    }
    text.assign(in.text.substr(start, in.pos - start));
    return true;
}

// Raising depth here and lowering it in the destructor restores it on every return path, so only
// the 513th value nested inside others is refused.
struct DepthGuard {
    explicit DepthGuard(JsonReader& in) : in_(in) { ++in_.depth; }
    ~DepthGuard() { --in_.depth; }
    bool TooDeep() const { return in_.depth > kMaxDepth; }
    JsonReader& in_;
};

void AppendUtf8(unsigned long code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The four hex digits after "\u" at pos, or -1.
long HexQuad(std::string_view raw, size_t pos) {
    if (pos + 4 > raw.size()) return -1;
    long value = 0;
    for (size_t i = pos; i < pos + 4; ++i) {
        const char c = raw[i];
        int digit = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

CJsonValue::CJsonValue() = default;
CJsonValue::~CJsonValue() = default;

// kind is set only after its part has been read, so a fresh value that fails to parse stays
// kJsonNone.
bool CJsonValue::Parse(JsonReader& in) {
    DepthGuard depth(in);
    if (depth.TooDeep()) return false;
    switch (Peek(in)) {
    case '"':
        if (!ParseString(in, text)) return false;
        kind = kJsonString;
        return true;
    case 't':
    case 'f':
        if (TakeWord(in, "true")) flag = true;
        else if (TakeWord(in, "false")) flag = false;
        else return false;
        kind = kJsonBool;
        return true;
    case 'n':
        if (!TakeWord(in, "null")) return false;
        kind = kJsonNull;
        return true;
    case '[': {
        auto parsed = std::make_unique<CJsonArray>();
        if (!parsed->Parse(in)) return false;
        array = std::move(parsed);
        kind = kJsonArray;
        return true;
    }
    case '{': {
        auto parsed = std::make_unique<CJsonObject>();
        if (!parsed->Parse(in)) return false;
        object = std::move(parsed);
        kind = kJsonObject;
        return true;
    }
    default:
        if (!ParseNumber(in, text)) return false;
        kind = kJsonNumber;
        return true;
    }
}

bool CJsonArray::Parse(JsonReader& in) {
    if (!Take(in, '[')) return false;
    while (Peek(in) != ']') {
        auto element = std::make_unique<CJsonValue>();
        if (!element->Parse(in)) return false;
        elements.push_back(std::move(element));
        // Without a comma the array must close here, so "[1 2]" fails. After a comma a ']' ends
        // the loop, so "[1,]" is accepted.
        if (!Take(in, ',')) break;
    }
    return Take(in, ']');
}

bool CJsonObject::Parse(JsonReader& in) {
    if (!Take(in, '{')) return false;
    open = in.pos - 1;
    while (Peek(in) != '}') {
        JsonMemberPlace place;
        // Peek has already skipped blanks, so start is the key's opening quote. value_end is where
        // the value's Parse stopped, just after its last byte.
        place.start = in.pos;
        if (!ParseString(in, place.key) || !Take(in, ':')) return false;
        auto value = std::make_unique<CJsonValue>();
        place.value_start = (SkipSpace(in), in.pos);
        if (!value->Parse(in)) return false;
        place.value_end = in.pos;
        members[place.key] = std::move(value);
        places.push_back(std::move(place));
        if (!Take(in, ',')) break;
    }
    return Take(in, '}');
}

std::string JsonEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string JsonUnescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        const char c = raw[i + 1];
        switch (c) {
        case '"': case '\\': case '/': out += c; ++i; continue;
        case 'b': out += '\b'; ++i; continue;
        case 'f': out += '\f'; ++i; continue;
        case 'n': out += '\n'; ++i; continue;
        case 'r': out += '\r'; ++i; continue;
        case 't': out += '\t'; ++i; continue;
        case 'u': break;
        // An unknown escape keeps its backslash, and the next pass copies the character after it,
        // so "\x" stays "\x".
        default: out += raw[i]; continue;
        }
        long code = HexQuad(raw, i + 2);
        if (code < 0) {
            out += raw[i];
            continue;
        }
        size_t used = 6;
        if (code >= 0xD800 && code <= 0xDBFF && raw.substr(i + 6, 2) == "\\u") {
            const long low = HexQuad(raw, i + 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                used = 12;
            }
        }
        // A lone surrogate has no UTF-8 form.
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
        AppendUtf8(static_cast<unsigned long>(code), out);
        // One less than used, since the loop's ++i takes the last byte.
        i += used - 1;
    }
    return out;
}

}  // namespace vx
