#pragma once
// The JSON that the browser keeps its per-profile settings in (Preferences:
// one long line of UTF-8 JSON). The reader checks the text and keeps every
// value as the file has it:
//   - a number keeps its text exactly (17-digit counters, fractions and
//     exponents included; a leading '+' is dropped);
//   - a string keeps the bytes between its quotes, escapes as they were
//     written;
//   - an object keeps its members by key (a key given twice keeps its last
//     value, as the browser reads it) and, beside them, where each member
//     stands in the text, in file order, so that a member can be changed in
//     the text itself; an array keeps its elements in order.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum JsonKind : int {
    kJsonNumber = 0,
    kJsonString = 1,
    kJsonBool = 2,
    kJsonNull = 3,
    kJsonArray = 4,
    kJsonObject = 5,
    kJsonNone = 6,  // a value that was never parsed
};

class CJsonArray;
class CJsonObject;

// The text being read and how far the reader has come.
struct JsonReader {
    std::string_view text;
    size_t pos = 0;
    int depth = 0;  // values being read, one inside the other
};

class CJsonValue {
public:
    CJsonValue();
    ~CJsonValue();

    bool Parse(JsonReader& in);

    int kind = kJsonNone;
    std::string text;  // a number's text; a string's bytes between its quotes
    bool flag = false;
    std::unique_ptr<CJsonArray> array;
    std::unique_ptr<CJsonObject> object;
};

class CJsonArray {
public:
    bool Parse(JsonReader& in);

    std::vector<std::unique_ptr<CJsonValue>> elements;
};

// Where a member stands in the text read: offsets of its key's opening
// quote, and of the first byte of its value and the byte after it.
struct JsonMemberPlace {
    std::string key;
    size_t start = 0;
    size_t value_start = 0;
    size_t value_end = 0;
};

class CJsonObject {
public:
    bool Parse(JsonReader& in);

    std::map<std::string, std::unique_ptr<CJsonValue>, std::less<>> members;
    std::vector<JsonMemberPlace> places;  // in file order, a key given twice each time
    size_t open = 0;                      // the offset of the '{'
};

// A string's text for the file: quotes, backslashes and control characters
// escaped, the rest (UTF-8) as it is; without the surrounding quotes.
std::string JsonEscape(std::string_view utf8);
// The text a string stands for, its escapes resolved (\uXXXX, surrogate pairs
// included) into UTF-8; a broken escape is kept as written.
std::string JsonUnescape(std::string_view raw);

}  // namespace vx
