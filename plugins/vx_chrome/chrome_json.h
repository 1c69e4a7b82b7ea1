#pragma once
// The JSON that the browser keeps its per-profile settings in (Preferences:
// one long line of UTF-8 JSON). The model keeps every value as the file has
// it, so that a file read and printed again differs only in layout and in the
// members changed in between:
//   - a number keeps its text exactly (17-digit counters, fractions and
//     exponents included; a leading '+' is dropped);
//   - a string keeps the bytes between its quotes, escapes as they were
//     written;
//   - an object keeps its members in ascending byte order of their keys (a key
//     given twice keeps its last value), an array its elements in order.
//
// Printed layout: an object's members one a line with ": " after the key,
// indented by three blanks for the file's root object and for an object that
// is an array element, by six more for each object level below; arrays on
// one line with ", " between their elements; CR LF line ends; nothing after
// the closing brace.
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
    // `links`: see CJsonObject::Print.
    void Print(std::string& out, int links) const;

    int kind = kJsonNone;
    std::string text;  // a number's text; a string's bytes between its quotes
    bool flag = false;
    std::unique_ptr<CJsonArray> array;
    std::unique_ptr<CJsonObject> object;
};

class CJsonArray {
public:
    bool Parse(JsonReader& in);
    void Print(std::string& out) const;

    std::vector<std::unique_ptr<CJsonValue>> elements;
};

class CJsonObject {
public:
    bool Parse(JsonReader& in);
    // `links` counts the steps from this object up to the file's root (object
    // to the member value holding it, that value to its object, ...): 0 for
    // the root, 1 for an array element, two more for each member level below.
    void Print(std::string& out, int links = 0) const;

    std::map<std::string, std::unique_ptr<CJsonValue>, std::less<>> members;
};

// A string's text for the file: quotes, backslashes and control characters
// escaped, the rest (UTF-8) as it is; without the surrounding quotes.
std::string JsonEscape(std::string_view utf8);
// The text a string stands for, its escapes resolved (\uXXXX, surrogate pairs
// included) into UTF-8; a broken escape is kept as written.
std::string JsonUnescape(std::string_view raw);

}  // namespace vx
