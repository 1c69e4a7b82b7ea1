#pragma once
// CBrowserFilePlugin: the apply and detect of a browser whose settings live in
// one preference file of a profile folder (Firefox's prefs.js, Opera's
// operaprefs.ini). A plug-in opens its browser's file (PreferenceFile); the
// base reads, compares, writes and keeps the backup the same way for both.
#include <memory>
#include <string>
#include <vector>

#include "plugin_sdk/config_store_plugin.h"
#include "original_lines.h"

namespace vx {

// A preference file as read from a profile folder, changed in memory and
// written back over itself.
class PreferenceFile {
public:
    virtual ~PreferenceFile() = default;
    // What the file says, in the settings' terms, put into the store (reset first).
    virtual void StoreSettings(CConfigStore& store, const std::wstring& profileFolder) const = 0;
    // Changes the lines to what the target settings say.
    virtual void ApplySettings(const CConfigStore& target) = 0;
    // Puts the lines a backup kept back in their places.
    virtual void RestoreLines(const std::vector<OriginalRecord>& kept) = 0;
    // The lines ApplySettings or RestoreLines changed, as the file had them.
    virtual std::vector<OriginalRecord> ChangedLines() const = 0;
    // Whether the file's bytes differ from those read.
    virtual bool Changed() const = 0;
    // Replaces the file safely with the lines; false when it could not be written.
    virtual bool Write() const = 0;
    // The file read and written.
    virtual const std::wstring& Path() const = 0;
};

class CBrowserFilePlugin : public CConfigStorePlugin {
public:
    // Writes the target settings into the preference file when they differ
    // from what the file holds now; the backup is the whole state found
    // before, with the lines the apply changed as they were. A backup applied
    // puts those lines back. No text when the settings name no folder, nothing
    // differs or nothing in the file changed; a file that cannot be read or
    // written is named in the result's errors, with no backup (nothing changed).
    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    explicit CBrowserFilePlugin(const PluginIdentity& identity) : CConfigStorePlugin(identity) {}

    // The state of the settings' profile folder, or of the browser's default
    // one when the settings name none. False when there is no folder or no
    // readable preference file.
    bool DetectCurrentSettings(CConfigStore& settings) override;

    // The folder's preference file; null when it cannot be read, with the
    // path to name in the error.
    virtual std::unique_ptr<PreferenceFile> OpenPreferenceFile(const std::wstring& profileFolder,
                                                               std::wstring& unreadPath) const = 0;
    // The user's default profile folder; empty when there is none.
    virtual std::wstring DefaultProfileFolder() const = 0;
};

}  // namespace vx
