/*
 * Converts hosts entries to and from the plug-in's configuration XML, and carries a backup's
 * replaced hosts text through it. WriteSettingsXml builds the XML by hand from escaped text.
 * ReadSettingsXml parses it and maps each host element through kHostFields. The replaced text is
 * percent-encoded before it is escaped and decoded after it is read, so EncodeReplacedText and
 * DecodeReplacedText must stay inverses of each other.
 */
#include "hosts_settings.h"

#include <cwchar>

#include "plugin_sdk/record_fields.h"

namespace vx {
namespace {

// TAB, LF and every character from 0x20 up are kept, except "%"; a CR, a NUL and the other control
// characters are encoded.
bool KeptAsIs(wchar_t c) { return c != L'%' && (c >= 0x20 || c == L'\t' || c == L'\n'); }

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// XML holds no NUL, and readers may turn a CR into a LF: such characters go
// into the replaced text as "%0D".
std::wstring EncodeReplacedText(std::wstring_view text) {
    constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (wchar_t c : text) {
        if (KeptAsIs(c)) {
            out += c;
        } else {
            out += L'%';
            out += kHex[(c >> 4) & 0xF];
            // Two hex digits hold every encoded character, because each one is below 0x20 or is
            // "%" (0x25); a CR becomes "%0D" and a "%" becomes "%25".
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::wstring DecodeReplacedText(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        int high = 0, low = 0;
        // A "%" without two hex digits behind it is kept as it stands; "%41" decodes to "A".
        if (text[i] == L'%' && i + 2 < text.size() && (high = HexValue(text[i + 1])) >= 0 &&
            (low = HexValue(text[i + 2])) >= 0) {
            out += static_cast<wchar_t>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// What a host reads from; WriteSettingsXml writes the same elements on one line,
// the form the plug-in has always written.
const RecordFields<HOST_PARAMS> kHostFields{
    {
        TextField(L"name", &HOST_PARAMS::name),
        TextField(L"ip", &HOST_PARAMS::ip),
        NumberField(L"enable", &HOST_PARAMS::enabled),
    },
    MissingNumbers::kZero,
};

}  // namespace

std::wstring WriteSettingsXml(const HostList& hosts, const std::optional<std::wstring>& replaced) {
    std::wstring xml = L"<plugin><hosts>";
    for (const HOST_PARAMS& host : hosts) {
        xml += L"<host><name>";
        xml += xml::EscapeText(host.name);
        xml += L"</name><ip>";
        xml += xml::EscapeText(host.ip);
        xml += L"</ip><enable>";
        // Any nonzero enabled is written as 1.
        xml += DecimalText(host.enabled != 0 ? 1 : 0);
        xml += L"</enable></host>";
    }
    xml += L"</hosts>";
    if (replaced) {
        xml += L"<replaced>";
        // Encoding comes before escaping, so no NUL or CR reaches the XML text itself.
        xml += xml::EscapeText(EncodeReplacedText(*replaced));
        xml += L"</replaced>";
    }
    xml += L"</plugin>";
    return xml;
}

bool ReadSettingsXml(const wchar_t* xml, HostList& hosts, std::optional<std::wstring>* replaced) {
    hosts.clear();
    if (replaced) replaced->reset();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    if (!parsed) return false;
    // The parsed root may be the top element itself, or a node whose first child element is the
    // top element.
    const xml::Node* top = parsed.root->IsElement() ? parsed.root.get() : parsed.root->ChildElement(0);
    const xml::Node* list = top ? top->Child(L"hosts") : nullptr;
    if (!list) return false;
    for (const xml::Node& element : list->Elements(L"host")) hosts.push_back(kHostFields.Read(element));
    // The replaced text is set whenever the element exists, so an empty element still gives an
    // empty text rather than no text at all.
    if (replaced && top->Child(L"replaced")) *replaced = DecodeReplacedText(ChildValue(*top, L"replaced"));
    return true;
}

}  // namespace vx
