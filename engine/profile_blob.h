#pragma once
// A profile's plug-ins, its blob: <plugins> with one <plugin> per plug-in
// (its <pid>, its <enabled> flag, then its configuration), as the profile
// file stores it, the profile dialog edits it, and the plug-in host and the
// service apply it. Blobs are read and written here and nowhere else.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "xml/xml_node.h"
#include "xml/xml_reader.h"

namespace vx {

// One <plugin> element of a blob.
struct BlobPlugin {
    std::wstring pid;                    // its <pid> text; empty when it names none
    long enabled = 0;                    // its <enabled> number; 0 when it has none
    const xml::Node* element = nullptr;  // the whole element
};

// A blob as read: its <plugin> elements in order. A text that does not parse,
// or whose top element is not <plugins>, holds none.
class ProfileBlob {
public:
    explicit ProfileBlob(const std::wstring& text);
    ProfileBlob(const ProfileBlob&) = delete;
    ProfileBlob& operator=(const ProfileBlob&) = delete;

    // Whether the text is XML at all.
    bool Parsed() const { return static_cast<bool>(parsed_); }
    const std::vector<BlobPlugin>& Plugins() const { return plugins_; }
    // The last element of this pid, in either letter case (as the host applies
    // it); null when there is none.
    const BlobPlugin* Find(const std::wstring& pid) const;

private:
    xml::ParseResult parsed_;
    std::vector<BlobPlugin> plugins_;
};

// Writes a blob one plug-in at a time.
class ProfileBlobWriter {
public:
    ProfileBlobWriter();

    // A whole <plugin> element.
    void Add(std::unique_ptr<xml::Node> plugin);
    // A <plugin> element with the pid and the enabled flag, then copies of the
    // configuration's nodes.
    void Add(const std::wstring& pid, int enabled, const xml::Node& configuration);
    bool Empty() const { return plugins_->NodeCount() == 0; }
    std::wstring Text() const;

private:
    std::unique_ptr<xml::Node> plugins_;
};

struct StoredPluginConfig {
    std::wstring xml;  // the whole <plugin> element; empty when the blob has none for the plug-in
    int enabled = 0;
};

// The last <plugin> element of the pid, in either letter case, with its enabled flag.
StoredPluginConfig FindPluginConfig(const std::wstring& blob, const std::wstring& pid);

// The plug-in's configuration (a <plugin> element) with its <enabled> child set,
// or added last; null when the text does not parse.
std::unique_ptr<xml::Node> WithEnabledFlag(const std::wstring& configXml, int enabled);

// The new blob: the elements the dialog built, then every element of the old
// blob whose plug-in the dialog did not handle (switched off, missing or
// without a page; a pid in any letter case), unchanged and in its old order.
std::wstring ComposeProfileBlob(const std::wstring& oldBlob, std::vector<std::unique_ptr<xml::Node>> built,
                                const std::set<std::wstring>& handledPids);

// Whether two blobs hold the same configuration for every plug-in: the same
// plug-ins, each enabled alike and with the same elements in the same order,
// however the text is laid out and the plug-ins are ordered.
bool SameProfileBlob(const std::wstring& a, const std::wstring& b);

}  // namespace vx
