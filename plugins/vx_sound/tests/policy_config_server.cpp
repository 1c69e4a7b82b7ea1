// A stand-in for the audio policy-configuration class, which Wine does not
// have: an in-process COM server that the sound tests register for the class
// under HKEY_CURRENT_USER. Its object answers the interface the plug-in asks
// for with a table whose thirteenth entry records each SetDefaultEndpoint
// call (every other entry fails), so a call through any other slot shows.
#include <windows.h>
#include <objbase.h>

#include <string>

namespace {

constexpr IID kPolicyConfigInterface = {
    0x568B9108, 0x44BF, 0x40B4, {0x90, 0x06, 0x86, 0xAF, 0xE5, 0xB5, 0xA6, 0x20}};

std::wstring calls;
int failingRole = -1;
LONG objects = 0;

struct PolicyConfig;
using Entry = HRESULT(STDMETHODCALLTYPE*)(PolicyConfig*);

HRESULT STDMETHODCALLTYPE ObjectQueryInterface(PolicyConfig* self, REFIID iid, void** object);
ULONG STDMETHODCALLTYPE ObjectAddRef(PolicyConfig* self);
ULONG STDMETHODCALLTYPE ObjectRelease(PolicyConfig* self);
HRESULT STDMETHODCALLTYPE WrongEntry(PolicyConfig*) {
    calls += L"wrong entry\n";
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE SetDefaultEndpoint(PolicyConfig*, PCWSTR id, int role) {
    calls += std::to_wstring(role) + L" " + (id ? id : L"(null)") + L"\n";
    return role == failingRole ? E_FAIL : S_OK;
}

struct Table {
    void* unknown[3];
    void* before[9];
    void* setDefaultEndpoint;
    void* after[4];
};

Table table = {
    {reinterpret_cast<void*>(ObjectQueryInterface), reinterpret_cast<void*>(ObjectAddRef),
     reinterpret_cast<void*>(ObjectRelease)},
    {},
    reinterpret_cast<void*>(SetDefaultEndpoint),
    {},
};

struct PolicyConfig {
    Table* table;
    LONG references;
};

HRESULT STDMETHODCALLTYPE ObjectQueryInterface(PolicyConfig* self, REFIID iid, void** object) {
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, kPolicyConfigInterface)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ObjectAddRef(self);
    *object = self;
    return S_OK;
}

ULONG STDMETHODCALLTYPE ObjectAddRef(PolicyConfig* self) { return InterlockedIncrement(&self->references); }

ULONG STDMETHODCALLTYPE ObjectRelease(PolicyConfig* self) {
    ULONG left = InterlockedDecrement(&self->references);
    if (left == 0) {
        delete self;
        InterlockedDecrement(&objects);
    }
    return left;
}

class Factory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* config = new PolicyConfig{&table, 1};
        InterlockedIncrement(&objects);
        HRESULT result = ObjectQueryInterface(config, iid, object);
        ObjectRelease(config);
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory factory;

}  // namespace

extern "C" {

__declspec(dllexport) HRESULT WINAPI DllGetClassObject(REFCLSID, REFIID iid, void** object) {
    for (void*& entry : table.before) entry = reinterpret_cast<void*>(WrongEntry);
    for (void*& entry : table.after) entry = reinterpret_cast<void*>(WrongEntry);
    return factory.QueryInterface(iid, object);
}

// Kept loaded: the test reads what it recorded.
__declspec(dllexport) HRESULT WINAPI DllCanUnloadNow() { return S_FALSE; }

// The calls since the last reset, one "role id" line each; the objects alive.
__declspec(dllexport) const wchar_t* WINAPI PolicyConfigCalls() { return calls.c_str(); }
__declspec(dllexport) LONG WINAPI PolicyConfigObjects() { return objects; }
// Forgets the calls; from now on calls for the role fail (-1: none fails).
__declspec(dllexport) void WINAPI PolicyConfigReset(int failing) {
    calls.clear();
    failingRole = failing;
}

}  // extern "C"
