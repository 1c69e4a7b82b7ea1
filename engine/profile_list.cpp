/*
 * Reads an XML profile file into profile and group records, keeps every node it does not read, and
 * writes both back in place. Load and TakeChangesFromFile both go through ReadContents under
 * ProfileFileLock; Save rebuilds the document with BuildRoot and BuildDocument. SaveChanges holds
 * the lock, merges the file's current records into the store, runs the caller's arrange step and
 * saves. fileProfiles_ and fileGroups_ hold the records as the file last held them: the base of
 * the three-way merge, renewed on each successful read or write.
 */
#include "profile_list.h"

#include <cstdint>
#include <cwchar>
#include <new>
#include <stdexcept>
#include <vector>

#include "file/file_io.h"
#include "profile_file_lock.h"
#include "profile_merge.h"
#include "profile_records.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"
#include "xml_text.h"

namespace vx {
namespace {

using xml::Node;

// Denied, Failed and any value the switch does not list all end as Denied.
ProfileFileStatus StatusOfRead(FileReadStatus read) {
    switch (read) {
        case FileReadStatus::Read: return ProfileFileStatus::Ok;
        case FileReadStatus::Missing: return ProfileFileStatus::Missing;
        case FileReadStatus::Folder: return ProfileFileStatus::Folder;
        case FileReadStatus::InUse: return ProfileFileStatus::InUse;
        case FileReadStatus::TooLarge: return ProfileFileStatus::TooLarge;
        case FileReadStatus::Denied:
        case FileReadStatus::Failed: break;
    }
    return ProfileFileStatus::Denied;
}

template <typename Map, typename Record>
int CopyOut(const Map& map, int32_t id, Record& record) {
    auto it = map.find(id);
    if (it == map.end()) return 0;
    record = it->second;
    return 1;
}

// 1 + the largest id that is 0 or more (0 when there is none); when that
// largest id is the largest number, the lowest free id that is 0 or more.
template <typename Map>
int32_t FreshId(const Map& map) {
    if (map.empty() || map.rbegin()->first < 0) return 0;
    if (map.rbegin()->first < INT32_MAX) return map.rbegin()->first + 1;
    int32_t id = 0;
    // Walks up from the lowest id that is 0 or more while the ids run on without a gap: {0, 1, 3,
    // INT32_MAX} gives 2, and {5, INT32_MAX} gives 0.
    for (auto it = map.lower_bound(0); it != map.end() && it->first == id; ++it) ++id;
    return id;
}

// The root element of a profile file as the store writes it: the kept
// nodes that stood before every record, the profiles, the groups, the rest.
std::unique_ptr<Node> BuildRoot(const std::wstring& keptXml, size_t keptLeading,
                                const CProfileList::ProfileMap& profiles, const CProfileList::GroupMap& groups) {
    auto root = Node::NewElement(L"profiles");
    std::unique_ptr<Node> kept;
    if (!keptXml.empty()) {
        xml::ParseResult result = xml::ParseText(keptXml);
        // When the kept text does not parse to an element, the root carries only the records.
        if (result && result.root->IsElement()) kept = std::move(result.root);
    }
    if (kept)
        for (const auto& attribute : kept->Attributes()) root->AddAttribute(attribute.name, attribute.value);
    const size_t keptCount = kept ? kept->NodeCount() : 0;
    // keptLeading is capped at the number of kept nodes, so a count larger than the kept element
    // holds is harmless.
    for (size_t i = 0; i < keptLeading && i < keptCount; ++i) root->AddChild(kept->NodeAt(i)->Clone());
    // Profiles go in ascending id order, then groups in ascending id order.
    for (const auto& [id, profile] : profiles) WriteProfileRecord(*root, profile);
    for (const auto& [id, group] : groups) WriteGroupRecord(*root, group);
    for (size_t i = keptLeading; i < keptCount; ++i) root->AddChild(kept->NodeAt(i)->Clone());
    return root;
}

// The file's whole document: the root in its place among the top-level
// nodes that stood around it; the root alone when there were none.
std::unique_ptr<Node> BuildDocument(const std::wstring& documentXml, std::unique_ptr<Node> root) {
    if (documentXml.empty()) return root;
    xml::ParseResult kept = xml::ParseText(documentXml);
    // When the kept text does not parse, or parses to a bare element rather than a document, the
    // root is written alone.
    if (!kept || kept.root->IsElement()) return root;
    auto document = Node::NewDocument();
    for (size_t i = 0; i < kept.root->NodeCount(); ++i) {
        const Node* node = kept.root->NodeAt(i);
        // Only the first top-level <profiles> element is replaced: root is moved out and null
        // afterwards, so any later one is copied as it stands.
        if (node->IsElement() && xml::NamesEqual(node->Name(), L"profiles") && root) document->AddChild(std::move(root));
        else document->AddChild(node->Clone());
    }
    // No placeholder was found, so the root goes last.
    if (root) document->AddChild(std::move(root));
    return document;
}

// The top-level nodes of a parsed file but for its XML declaration, the root
// standing as an empty <profiles/>; empty when the root stands alone.
std::wstring DocumentAround(const xml::ParseResult& result, const Node* root) {
    // The parse result's root is the profiles element itself, so nothing stands around it.
    if (result.root.get() == root) return {};
    auto document = Node::NewDocument();
    bool others = false;
    for (size_t i = 0; i < result.root->NodeCount(); ++i) {
        const Node* node = result.root->NodeAt(i);
        if (node == root) {
            // This empty element is the placeholder that BuildDocument later replaces with the
            // rebuilt root.
            document->AddElement(L"profiles");
            continue;
        }
        // The XML declaration is dropped and does not count as a surrounding node.
        if (node->Type() == xml::NodeType::Declaration && xml::NamesEqual(node->Name(), L"xml")) continue;
        document->AddChild(node->Clone());
        others = true;
    }
    // When only the placeholder stood here, the result is empty, and Save writes the root alone.
    return others ? xml::ToXmlString(*document) : std::wstring();
}

}  // namespace

int CProfileList::Load(const std::wstring& path) {
    // groups_ is not cleared: file groups overwrite those of the same id and the others stay.
    profiles_.clear();
    fileProfiles_.clear();
    fileGroups_.clear();
    keptXml_.clear();
    keptLeading_ = 0;
    documentXml_.clear();
    path_ = path;
    FileContents contents;
    status_ = ReadContents(path, contents);
    // The guard learns whether this load read the file; SetDamagedFileAside and Save's
    // ClearWayToSave depend on it.
    guard_.NoteLoad(path, status_ == ProfileFileStatus::Ok);
    if (status_ != ProfileFileStatus::Ok) return 0;
    // Copied before contents.profiles is moved into fileProfiles_ below; swapping the order would
    // leave profiles_ empty.
    profiles_ = contents.profiles;
    for (const auto& [id, group] : contents.groups) groups_[id] = group;
    fileProfiles_ = std::move(contents.profiles);
    fileGroups_ = std::move(contents.groups);
    keptXml_ = std::move(contents.keptXml);
    keptLeading_ = contents.keptLeading;
    documentXml_ = std::move(contents.documentXml);
    return 1;
}

ProfileFileStatus CProfileList::ReadContents(const std::wstring& path, FileContents& contents) {
    try {
        xml::ParseResult result;
        {
            std::string bytes;
            {
                // Not while another instance is half-way through replacing it.
                ProfileFileLock lock(path);
                // The lock covers only the read; parsing happens after it is released.
                if (lock.TimedOut()) return ProfileFileStatus::InUse;
                const FileReadStatus read = ReadWholeFile(path, bytes, kMaxProfileFileBytes);
                if (read != FileReadStatus::Read) return StatusOfRead(read);
            }
            result = xml::ParseBytes(bytes);
        }
        const Node* root = xml::FindTopElement(result, L"profiles");
        if (!root) return ProfileFileStatus::Unparseable;
        auto kept = Node::NewElement(L"profiles");
        for (const auto& attribute : root->Attributes()) kept->AddAttribute(attribute.name, attribute.value);
        bool recordSeen = false;
        std::vector<PROFILE_PARAMS> unkeyed;
        for (size_t i = 0; i < root->NodeCount(); ++i) {
            const Node* node = root->NodeAt(i);
            if (node->IsElement() && xml::NamesEqual(node->Name(), L"config")) {
                recordSeen = true;
                PROFILE_PARAMS profile;
                // A record that fails to read, or repeats an id already taken, is set aside for
                // renumbering below rather than dropped, even if only partly read.
                if (!ReadProfileRecord(*node, profile) || !contents.profiles.emplace(profile.id, profile).second)
                    unkeyed.push_back(std::move(profile));
                continue;
            }
            if (node->IsElement() && xml::NamesEqual(node->Name(), L"group")) {
                recordSeen = true;
                // A group the store cannot key, or a second one of an id, is
                // kept as it is: groups are never merged or renumbered.
                GROUP_PARAMS group;
                // A group that fails to read or repeats an id falls through and is kept as raw
                // XML.
                if (ReadGroupRecord(*node, group) && contents.groups.emplace(group.id, group).second) continue;
            } else if (!recordSeen) {
                // Unread nodes before the first record count as leading; those after it are
                // trailing; both go into kept.
                ++contents.keptLeading;
            }
            kept->AddChild(node->Clone());
        }
        // keptXml stays empty when the root has no attributes and no unread nodes.
        if (!kept->Attributes().empty() || kept->NodeCount() > 0) contents.keptXml = xml::ToXmlString(*kept);
        contents.documentXml = DocumentAround(result, root);
        // After every keyed profile, so that a fresh id takes none of theirs.
        for (PROFILE_PARAMS& profile : unkeyed) {
            // With keyed ids {0, 1, 2}, two unkeyed profiles get 3 and then 4.
            profile.id = FreshId(contents.profiles);
            contents.profiles.emplace(profile.id, std::move(profile));
        }
        return ProfileFileStatus::Ok;
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading counts as TooLarge; contents is reset so that no
        // partial records are used.
        contents = FileContents();
        return ProfileFileStatus::TooLarge;
    } catch (const std::length_error&) {
        contents = FileContents();
        return ProfileFileStatus::TooLarge;
    }
}

int CProfileList::Save() {
    // The document is built before the lock is taken, so the lock covers only the write.
    const std::unique_ptr<Node> document =
        BuildDocument(documentXml_, BuildRoot(keptXml_, keptLeading_, profiles_, groups_));
    ProfileFileLock lock(path_);
    writeError_ = 0;
    if (lock.TimedOut()) {
        status_ = ProfileFileStatus::InUse;
        return 0;
    }
    // On refusal, the status is NotWritten and the system's error code is kept for GetWriteError.
    if (!guard_.ClearWayToSave(path_)) {
        writeError_ = GetLastError();
        status_ = ProfileFileStatus::NotWritten;
        return 0;
    }
    if (xml::WriteXmlFile(path_, *document, {}, kMaxProfileFileBytes)) {
        status_ = ProfileFileStatus::Ok;
        // The file now holds exactly the store, so the store becomes the merge base.
        fileProfiles_ = profiles_;
        fileGroups_ = groups_;
        return 1;
    }
    writeError_ = GetLastError();
    // Only these two error codes get their own status; every other code is NotWritten.
    switch (writeError_) {
    case ERROR_FILE_READ_ONLY: status_ = ProfileFileStatus::ReadOnly; break;
    case ERROR_FILE_TOO_LARGE: status_ = ProfileFileStatus::TooLargeToReadBack; break;
    default: status_ = ProfileFileStatus::NotWritten;
    }
    return 0;
}

std::optional<DamagedFile> CProfileList::SetDamagedFileAside() {
    // None unless the guard marks the file damaged, and none when the last status was InUse.
    if (!guard_.Damaged() || status_ == ProfileFileStatus::InUse) return std::nullopt;
    return DamagedFile{path_, guard_.SetAsideNow(path_)};
}

ProfileFileStatus CProfileList::TakeChangesFromFile() {
    FileContents file;
    const ProfileFileStatus read = ReadContents(path_, file);
    // Any failed read returns before the store or the base is touched.
    if (read != ProfileFileStatus::Ok) return read;
    guard_.NoteLoad(path_, true);
    std::vector<PROFILE_PARAMS> displacedProfiles;
    std::vector<GROUP_PARAMS> displacedGroups;
    // Runs before the merge so that base and mine use the file's ids, and each record is merged
    // with the file's record of the same profile.
    FollowRenumbering(fileProfiles_, profiles_, file.profiles);
    profiles_ = MergeRecords(fileProfiles_, profiles_, file.profiles, displacedProfiles);
    // Groups are merged under their ids with no renumbering.
    groups_ = MergeRecords(fileGroups_, groups_, file.groups, displacedGroups);
    keptXml_ = std::move(file.keptXml);
    keptLeading_ = file.keptLeading;
    documentXml_ = std::move(file.documentXml);
    // Another program added these meanwhile under an id this store took: a
    // profile gets a fresh id; a group keeps its id (its profiles name it) and
    // is kept as the file held it.
    for (PROFILE_PARAMS& profile : displacedProfiles) {
        // The fresh id is computed against profiles_ after the merge, so it takes none of the
        // merged ids.
        profile.id = GetNextProfileId();
        AddProfile(profile);
    }
    for (const GROUP_PARAMS& group : displacedGroups) {
        auto holder = Node::NewElement(L"profiles");
        WriteGroupRecord(*holder, group);
        // The group is serialized alone and added to the kept XML, so the next save writes it back
        // as an unread node.
        KeepElement(xml::ToXmlString(*holder->NodeAt(0)));
    }
    fileProfiles_ = std::move(file.profiles);
    fileGroups_ = std::move(file.groups);
    return ProfileFileStatus::Ok;
}

void CProfileList::KeepElement(const std::wstring& elementXml) {
    // With no kept XML yet, an empty <profiles/> holder is started.
    std::wstring kept = keptXml_.empty() ? L"<profiles/>" : keptXml_;
    xml::ParseResult root = xml::ParseText(kept);
    xml::ParseResult element = xml::ParseText(elementXml);
    // If either text fails to parse, the element is not kept.
    if (!root || !element) return;
    root.root->AddChild(std::move(element.root));
    keptXml_ = xml::ToXmlString(*root.root);
}

int CProfileList::SaveChanges(const std::function<void(CProfileList&)>& arrange) {
    // The lock is held from the reread until Save returns, so no other instance can write in
    // between.
    ProfileFileLock lock(path_);
    if (lock.TimedOut()) {
        status_ = ProfileFileStatus::InUse;
        writeError_ = 0;
        return 0;
    }
    const ProfileFileStatus read = TakeChangesFromFile();
    switch (read) {
    case ProfileFileStatus::Ok:
    // A missing file is not an error here: the save below creates it.
    case ProfileFileStatus::Missing: break;
    case ProfileFileStatus::InUse:
    case ProfileFileStatus::Folder:
        status_ = read;
        writeError_ = 0;
        return 0;
    default: guard_.NoteLoad(path_, false);  // damaged: set aside by the save
    }
    // arrange may be empty; the merged store is then saved as it stands.
    if (arrange) arrange(*this);
    return Save();
}

int32_t CProfileList::AddProfile(const PROFILE_PARAMS& profile) {
    // Stores under profile.id and overwrites any record of that id; the caller picks the id, for
    // example with GetNextProfileId.
    profiles_[profile.id] = profile;
    return profile.id;
}

int CProfileList::SetProfile(int32_t id, const PROFILE_PARAMS& profile) {
    // Stores under the given id whatever profile.id holds, and always returns 1.
    profiles_[id] = profile;
    return 1;
}

int CProfileList::GetProfile(int32_t id, PROFILE_PARAMS& profile) const { return CopyOut(profiles_, id, profile); }

int CProfileList::FindProfileByName(const std::wstring& name, PROFILE_PARAMS& profile) const {
    // Remembers only the first case-insensitive match; an exact match later in the map still wins
    // over it.
    const PROFILE_PARAMS* blind = nullptr;
    for (const auto& entry : profiles_) {
        if (entry.second.name == name) {
            profile = entry.second;
            return 1;
        }
        if (!blind && _wcsicmp(entry.second.name.c_str(), name.c_str()) == 0) blind = &entry.second;
    }
    if (!blind) return 0;
    profile = *blind;
    return 1;
}

// 1 when a profile of that id was erased; 0 when there was none.
int CProfileList::DeleteProfile(int32_t id) { return profiles_.erase(id) ? 1 : 0; }

int CProfileList::ClearProfiles() {
    // Only profiles are cleared; groups stay.
    profiles_.clear();
    return 1;
}

int32_t CProfileList::AddGroup(const GROUP_PARAMS& group) {
    groups_[group.id] = group;
    return group.id;
}

int CProfileList::SetGroup(int32_t id, const GROUP_PARAMS& group) {
    groups_[id] = group;
    return 1;
}

int CProfileList::GetGroup(int32_t id, GROUP_PARAMS& group) const { return CopyOut(groups_, id, group); }

int CProfileList::DeleteGroup(int32_t id) { return groups_.erase(id) ? 1 : 0; }

// Both ids come from FreshId over the current maps.
int32_t CProfileList::GetNextProfileId() const { return FreshId(profiles_); }
int32_t CProfileList::GetNextGroupId() const { return FreshId(groups_); }

}  // namespace vx
