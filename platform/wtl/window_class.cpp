/*
 * Keeps one process-wide registry, guarded by a mutex, of the window classes this module has
 * registered, mapping each name to the procedure its windows hand unhandled messages to. Register
 * builds a WNDCLASSEXW from a base class, found in this module or else the system, or from scratch
 * with an arrow cursor, then puts the caller's procedure in it. DefaultOf answers that recorded
 * procedure later. The registry is a function-local static, so its destructor unregisters every
 * recorded class when static objects are destroyed.
 */
#include "window_class.h"

#include <map>
#include <mutex>
#include <string>

#include "module.h"

namespace vx::win {
namespace {

class ClassRegistry {
public:
    ~ClassRegistry() {
        for (const auto& entry : defaults_) ::UnregisterClassW(entry.first.c_str(), ThisModule());
    }

    WNDPROC Register(const WindowClass& windowClass, WNDPROC procedure) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = defaults_.find(windowClass.name);
        // A name registered before is not registered again: the caller gets the first
        // registration's default procedure, and its own procedure argument is ignored.
        if (found != defaults_.end()) return found->second;

        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        WNDPROC defaultProcedure = ::DefWindowProcW;
        if (windowClass.baseClass != nullptr) {
            if (!::GetClassInfoExW(ThisModule(), windowClass.baseClass, &wc) &&
                !::GetClassInfoExW(nullptr, windowClass.baseClass, &wc))
                return nullptr;
            defaultProcedure = wc.lpfnWndProc;
            // Dropping the copied CS_GLOBALCLASS keeps the superclass local to this module's
            // instance.
            wc.style &= ~CS_GLOBALCLASS;
        } else {
            wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        }
        wc.style |= windowClass.style;
        if (windowClass.background != nullptr) wc.hbrBackground = windowClass.background;
        wc.lpfnWndProc = procedure;
        wc.hInstance = ThisModule();
        wc.lpszClassName = windowClass.name;
        if (!::RegisterClassExW(&wc)) {
            // An earlier load of this module could not unregister the class,
            // since windows of it still existed when it unloaded: they are
            // gone now, and the class gets this image's procedure.
            if (::GetLastError() != ERROR_CLASS_ALREADY_EXISTS || !::UnregisterClassW(windowClass.name, ThisModule()) ||
                !::RegisterClassExW(&wc))
                return nullptr;
        }
        defaults_.emplace(windowClass.name, defaultProcedure);
        return defaultProcedure;
    }

    WNDPROC DefaultOf(const wchar_t* className) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = defaults_.find(className);
        // An unknown name falls back to DefWindowProcW, as for a class of its own with no base.
        return found == defaults_.end() ? ::DefWindowProcW : found->second;
    }

private:
    std::mutex mutex_;
    std::map<std::wstring, WNDPROC> defaults_;
};

ClassRegistry& Registry() {
    static ClassRegistry registry;
    return registry;
}

}  // namespace

WNDPROC RegisterWindowClass(const WindowClass& windowClass, WNDPROC procedure) {
    return Registry().Register(windowClass, procedure);
}

WNDPROC DefaultProcedureOf(const wchar_t* className) { return Registry().DefaultOf(className); }

}  // namespace vx::win
