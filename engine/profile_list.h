#pragma once
// A store of profiles and groups in one XML file. The main program keeps two:
// the profiles (configs.xml) and the single backup (backups.xml).
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "damaged_file_guard.h"
#include "profile_params.h"

namespace vx {

// A profile file larger than this is refused before it is read: it would
// take more memory than a 32-bit process has to spare (a heavy user's 1,000
// profiles with every plug-in configured take 17.5 MB).
constexpr uint64_t kMaxProfileFileBytes = 64ull * 1024 * 1024;

// What came of the last load or save of a store's file.
enum class ProfileFileStatus {
    Ok,
    Missing,      // no such file (a first save creates it)
    Folder,       // the path names a folder
    InUse,        // another program holds the file, or another instance held it too long
    Denied,       // the file may not be read
    TooLarge,     // over kMaxProfileFileBytes, or more than the memory there is
    Unparseable,  // not a profile file
    ReadOnly,     // not written: the user made the file read-only
    NotWritten,   // the write failed; the file is as it was
    TooLargeToReadBack,  // not written: the file would pass kMaxProfileFileBytes; it is as it was
};

class CProfileList {
public:
    using ProfileMap = std::map<int32_t, PROFILE_PARAMS>;
    using GroupMap = std::map<int32_t, GROUP_PARAMS>;

    // Empties the profiles (groups stay), keeps the path and reads the file; 0 when it could not be read.
    // No profile is dropped: one whose id is missing, not a number or taken
    // already gets a fresh id. What the file holds that the store does not
    // read (attributes, comments, processing instructions, unknown elements,
    // groups it cannot key, and the nodes around the root) is kept and
    // written back by the next save.
    int Load(const std::wstring& path);
    // Writes the store as it is: 1 when written, while holding the file
    // against other instances. A file that could not be read is set aside
    // first, never overwritten. A store whose file would pass
    // kMaxProfileFileBytes is not written (TooLargeToReadBack): Load would
    // refuse it, and every profile in it would be out of reach.
    int Save();
    // Reads the file again and takes what other programs changed in it since
    // this store last read or wrote it, keeping this store's own changes
    // (see MergeRecords). The store is left as it was unless the file was read
    // (Ok). Hold the file's ProfileFileLock around this and the save after it.
    ProfileFileStatus TakeChangesFromFile();
    // Holds the file, takes the changes of other programs from it, lets
    // `arrange` change the store so merged (ids are this store's own but for
    // profiles others added) and saves: what this store did not change is
    // written as the file holds it now. A file that is missing is written
    // afresh, one that cannot be read is set aside first, one that another
    // program holds is not written.
    int SaveChanges(const std::function<void(CProfileList&)>& arrange = nullptr);
    ProfileFileStatus GetFileStatus() const { return status_; }
    // Why the last save failed, as the system told it (0 when it did not say).
    unsigned long GetWriteError() const { return writeError_; }
    // After a load that found the file but could not read it: the file set
    // aside now (see DamagedFileGuard::SetAsideNow), so that the user can be
    // told where it went. None when the load read the file, found none, or
    // another program holds it (it is not damaged, and is left where it is).
    std::optional<DamagedFile> SetDamagedFileAside();
    // The file a save set aside since this was last asked (see
    // DamagedFileGuard::TakeSetAsideBySave), so that the user is told then.
    std::optional<DamagedFile> TakeFileSetAsideBySave() { return guard_.TakeSetAsideBySave(); }

    int32_t AddProfile(const PROFILE_PARAMS& profile);
    int SetProfile(int32_t id, const PROFILE_PARAMS& profile);
    int GetProfile(int32_t id, PROFILE_PARAMS& profile) const;
    // The profile of exactly that name; without one, a profile whose name
    // differs only in letter case (the lowest id first either way).
    int FindProfileByName(const std::wstring& name, PROFILE_PARAMS& profile) const;
    int DeleteProfile(int32_t id);
    int ClearProfiles();

    int32_t AddGroup(const GROUP_PARAMS& group);
    int SetGroup(int32_t id, const GROUP_PARAMS& group);
    int GetGroup(int32_t id, GROUP_PARAMS& group) const;
    int DeleteGroup(int32_t id);

    int32_t GetNextProfileId() const;
    int32_t GetNextGroupId() const;

    ProfileMap::const_iterator ProfilesBegin() const { return profiles_.begin(); }
    ProfileMap::const_iterator ProfilesEnd() const { return profiles_.end(); }
    GroupMap::const_iterator GroupsBegin() const { return groups_.begin(); }
    GroupMap::const_iterator GroupsEnd() const { return groups_.end(); }
    size_t GetProfileCount() const { return profiles_.size(); }
    std::wstring GetFilePath() const { return path_; }

private:
    // A profile file's records and what it holds beside them.
    struct FileContents {
        ProfileMap profiles;
        GroupMap groups;
        std::wstring keptXml;    // a <profiles> element: the root's attributes and the nodes the store does not read
        size_t keptLeading = 0;  // of those nodes, the ones that stood before every record
        // The file's top-level nodes but for its XML declaration, an empty
        // <profiles/> standing for the root; empty when there are no others.
        std::wstring documentXml;
    };
    static ProfileFileStatus ReadContents(const std::wstring& path, FileContents& contents);
    void KeepElement(const std::wstring& elementXml);

    std::wstring path_;
    ProfileMap profiles_;
    GroupMap groups_;
    std::wstring keptXml_;
    size_t keptLeading_ = 0;
    std::wstring documentXml_;
    // The records as the file held them when this store last read or wrote it.
    ProfileMap fileProfiles_;
    GroupMap fileGroups_;
    DamagedFileGuard guard_;
    ProfileFileStatus status_ = ProfileFileStatus::Missing;
    unsigned long writeError_ = 0;
};

}  // namespace vx
