#pragma once
// What the routes tests change on the machine, set up and put back: the
// system's route command (the launch recorder in its place) and the
// persistent routes in the registry.
#include <string>
#include <vector>

#include "routes_settings.h"

namespace vx::testing {

// The recorder installed as <system folder>\route.exe while the object lives.
class RouteCommandRecorder {
public:
    RouteCommandRecorder();
    ~RouteCommandRecorder();
    RouteCommandRecorder(const RouteCommandRecorder&) = delete;
    RouteCommandRecorder& operator=(const RouteCommandRecorder&) = delete;

    bool Ready() const { return ready_; }
    // Makes the command answer every later start whose parameters hold `text`
    // with that exit code, or, for "stay", by running until it is stopped.
    bool Answer(const std::wstring& text, const std::wstring& answer) const;
    // Takes the command away: the system folder then holds no route.exe.
    bool Remove() const;
    // The parameters of every route command started so far, in the order they
    // were recorded, once every program the test started has ended.
    std::vector<std::wstring> Parameters() const;

private:
    std::wstring path_;
    bool ready_ = false;
};

// The PersistentRoutes key, emptied for the test and removed after it.
class PersistentRoutesKey {
public:
    PersistentRoutesKey();
    ~PersistentRoutesKey();
    PersistentRoutesKey(const PersistentRoutesKey&) = delete;
    PersistentRoutesKey& operator=(const PersistentRoutesKey&) = delete;

    // Adds a value of each name (an empty string, as the system writes them).
    bool Add(const std::vector<std::wstring>& names) const;
    // A value whose name holds a zero unit after `name`: it is listed, but
    // no value of the listed name can be deleted.
    bool AddUndeletable(const std::wstring& name) const;
    // The names of its values in the system's order; none once the key is gone.
    std::vector<std::wstring> Names() const;
};

// A route as a test writes it.
ROUTE Route(const wchar_t* destination, const wchar_t* mask, const wchar_t* gateway, uint32_t metric = 1,
            int enabled = 1, int persistent = 0);
// A profile's part for the routes plug-in.
std::wstring RoutesConfig(const RouteList& routes);
// The routes of an apply result's backup; none when it has no backup.
RouteList BackupRoutes(const std::wstring& result);

}  // namespace vx::testing
