/*
 * Connects to WMI's ROOT\CIMV2 namespace and exposes the network adapter configurations through
 * AdapterWmi. ReadAdapters copies every Win32_NetworkAdapterConfiguration instance into a
 * WMI_ADAPTER, and ExecMethod runs one of the class's methods on an instance path with string or
 * string-array parameters. Connect sets impersonation on the services proxy before any call and
 * fetches the class definition, whose method signatures ExecMethod needs to build input objects.
 * Bstr and Variant tie BSTR and VARIANT lifetimes to scope, so every early return frees them.
 */
#include "network_wmi.h"

#include <windows.h>
#include <oleauto.h>
#include <wbemidl.h>

#include "os/com_ptr.h"

namespace vx {
namespace {

using vx::win::ComPtr;

constexpr wchar_t kNamespace[] = L"ROOT\\CIMV2";
constexpr wchar_t kAdapterClass[] = L"Win32_NetworkAdapterConfiguration";
constexpr wchar_t kAdapterQuery[] = L"SELECT * FROM Win32_NetworkAdapterConfiguration";

// A BSTR owned by this object.
class Bstr {
public:
    // A failed allocation leaves a null BSTR, which SysFreeString accepts.
    explicit Bstr(const std::wstring& text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR Get() const { return text_; }

private:
    BSTR text_;
};

// A VARIANT cleared with this object.
class Variant {
public:
    Variant() { VariantInit(&value_); }
    // VariantClear also frees a BSTR or safe array that the value holds.
    ~Variant() { VariantClear(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    VARIANT* Get() { return &value_; }
    const VARIANT& operator*() const { return value_; }

private:
    VARIANT value_;
};

bool ReadString(IWbemClassObject* object, const wchar_t* name, std::wstring& value) {
    Variant read;
    // False when the property is null or not a string, leaving value unchanged; a null BSTR reads
    // as an empty string.
    if (FAILED(object->Get(name, 0, read.Get(), nullptr, nullptr)) || (*read).vt != VT_BSTR) return false;
    value.assign((*read).bstrVal ? (*read).bstrVal : L"", (*read).bstrVal ? SysStringLen((*read).bstrVal) : 0);
    return true;
}

// The adapter methods answer 0 when done and 1 when done but awaiting a
// restart; any other value is the system refusing the setting (an address or
// mask it does not take, DHCP not enabled, ...). A method that answers no
// value counts as done.
bool MethodSucceeded(IWbemClassObject* out) {
    if (!out) return true;
    Variant read;
    // A missing or non-numeric ReturnValue also counts as done; the in-place conversion turns the
    // signed integer WMI returns into an unsigned value.
    if (FAILED(out->Get(L"ReturnValue", 0, read.Get(), nullptr, nullptr)) ||
        FAILED(VariantChangeType(read.Get(), read.Get(), 0, VT_UI4)))
        return true;
    return (*read).ulVal == 0 || (*read).ulVal == 1;
}

// The elements of a string array property, from its lower to its upper bound;
// none when the property is null or not such an array.
std::vector<std::wstring> ReadStringArray(IWbemClassObject* object, const wchar_t* name) {
    std::vector<std::wstring> values;
    Variant read;
    if (FAILED(object->Get(name, 0, read.Get(), nullptr, nullptr)) || (*read).vt != (VT_ARRAY | VT_BSTR)) return values;
    SAFEARRAY* array = (*read).parray;
    LONG lower = 0, upper = -1;
    // Only one-dimensional arrays are read; upper starts at -1 so that the range is empty unless
    // both bounds are read.
    if (!array || SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return values;
    for (LONG i = lower; i <= upper; ++i) {
        BSTR element = nullptr;
        // An element that cannot be read is skipped, so positions in the result need not match
        // those in the array.
        if (FAILED(SafeArrayGetElement(array, &i, &element))) continue;
        values.emplace_back(element ? element : L"", element ? SysStringLen(element) : 0);
        // SafeArrayGetElement hands out a copy of the string, which the caller must free.
        SysFreeString(element);
    }
    return values;
}

int ReadBoolean(IWbemClassObject* object, const wchar_t* name) {
    Variant read;
    // -1 when the property is missing, null or not boolean; otherwise 1 for true and 0 for false.
    if (FAILED(object->Get(name, 0, read.Get(), nullptr, nullptr)) || (*read).vt != VT_BOOL) return -1;
    return (*read).boolVal != VARIANT_FALSE ? 1 : 0;
}

WMI_ADAPTER ReadInstance(IWbemClassObject* object) {
    WMI_ADAPTER adapter;
    // Each read that fails leaves its field as WMI_ADAPTER constructs it; __RELPATH is the
    // instance path that ExecMethod later takes.
    ReadString(object, L"__RELPATH", adapter.path);
    ReadString(object, L"SettingID", adapter.setting_id);
    adapter.dhcp_enabled = ReadBoolean(object, L"DHCPEnabled");
    adapter.ip_addresses = ReadStringArray(object, L"IPAddress");
    adapter.subnets = ReadStringArray(object, L"IPSubnet");
    adapter.gateways = ReadStringArray(object, L"DefaultIPGateway");
    adapter.dns_servers = ReadStringArray(object, L"DNSServerSearchOrder");
    ReadString(object, L"MACAddress", adapter.mac);
    return adapter;
}

// The parameter as WMI takes it: a BSTR, or a safe array of BSTR.
bool ToVariant(const WmiMethodParameter& parameter, VARIANT* value) {
    if (parameter.type == kWmiString || parameter.type == kWmiInteger) {
        // String and integer parameters both go as one BSTR: the first value, or an empty string
        // when there is none; any further values are dropped.
        const std::wstring first = parameter.values.empty() ? std::wstring() : parameter.values.front();
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocStringLen(first.data(), static_cast<UINT>(first.size()));
        return value->bstrVal != nullptr;
    }
    // Any other type becomes a zero-based BSTR vector; SafeArrayPutElement copies each string, so
    // the temporary Bstr can be freed right after.
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(parameter.values.size()));
    if (!array) return false;
    for (LONG i = 0; i < static_cast<LONG>(parameter.values.size()); ++i) {
        Bstr element(parameter.values[i]);
        if (FAILED(SafeArrayPutElement(array, &i, element.Get()))) {
            SafeArrayDestroy(array);
            return false;
        }
    }
    value->vt = VT_ARRAY | VT_BSTR;
    // The array now belongs to the VARIANT, and the caller's Variant destroys it when cleared.
    value->parray = array;
    return true;
}

class SystemAdapterWmi : public AdapterWmi {
public:
    SystemAdapterWmi(ComPtr<IWbemServices> services, ComPtr<IWbemClassObject> adapterClass)
        : services_(std::move(services)), adapterClass_(std::move(adapterClass)) {}

    bool ReadAdapters(std::vector<WMI_ADAPTER>& adapters) override {
        adapters.clear();
        Bstr language(L"WQL");
        Bstr query(kAdapterQuery);
        ComPtr<IEnumWbemClassObject> instances;
        // A semi-synchronous, forward-only query: instances are read one by one as Next delivers
        // them.
        if (FAILED(services_->ExecQuery(language.Get(), query.Get(),
                                        WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY, nullptr,
                                        instances.Put())) ||
            !instances)
            return false;
        while (true) {
            ComPtr<IWbemClassObject> instance;
            ULONG returned = 0;
            // Any result other than exactly one object ends the loop, including a timeout or an
            // error part way, and the adapters read so far count as success.
            if (instances->Next(WBEM_INFINITE, 1, instance.Put(), &returned) != WBEM_S_NO_ERROR || returned == 0 ||
                !instance)
                return true;
            adapters.push_back(ReadInstance(instance.Get()));
        }
    }

    bool ExecMethod(const std::wstring& instancePath, const WmiMethodCall& call) override {
        if (!adapterClass_) return false;
        ComPtr<IWbemClassObject> signature;
        // The signature is the method's input class; it comes from the class definition because
        // instances are not fetched here.
        if (FAILED(adapterClass_->GetMethod(call.method.c_str(), 0, signature.Put(), nullptr))) return false;
        ComPtr<IWbemClassObject> in;
        // A call without parameters sends no input object at all.
        if (!call.parameters.empty()) {
            if (!signature || FAILED(signature->SpawnInstance(0, in.Put()))) return false;
            for (const WmiMethodParameter& parameter : call.parameters) {
                Variant value;
                if (!ToVariant(parameter, value.Get())) return false;
                if (FAILED(in->Put(parameter.name.c_str(), 0, value.Get(), 0))) return false;
            }
        }
        Bstr path(instancePath);
        Bstr method(call.method);
        ComPtr<IWbemClassObject> out;
        if (FAILED(services_->ExecMethod(path.Get(), method.Get(), 0, nullptr, in.Get(), out.Put(), nullptr)))
            return false;
        // The call can succeed at the COM level and still fail here on the method's own
        // ReturnValue.
        return MethodSucceeded(out.Get());
    }

private:
    ComPtr<IWbemServices> services_;
    ComPtr<IWbemClassObject> adapterClass_;  // may be missing: then no method runs
};

}  // namespace

std::unique_ptr<AdapterWmi> SystemWmiConnector::Connect() {
    ComPtr<IWbemLocator> locator;
    if (FAILED(locator.CreateInstance(CLSID_WbemLocator))) return nullptr;
    Bstr space(kNamespace);
    ComPtr<IWbemServices> services;
    if (FAILED(locator->ConnectServer(space.Get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.Put())) ||
        !services)
        return nullptr;
    // Impersonation is set on the services proxy once here, before any query or method call goes
    // through it.
    if (FAILED(CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                                 RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE)))
        return nullptr;
    Bstr className(kAdapterClass);
    ComPtr<IWbemClassObject> adapterClass;
    // A missing class definition is tolerated: reading adapters still works, while every
    // ExecMethod returns false.
    if (FAILED(services->GetObject(className.Get(), 0, nullptr, adapterClass.Put(), nullptr))) adapterClass.Reset();
    return std::make_unique<SystemAdapterWmi>(std::move(services), std::move(adapterClass));
}

}  // namespace vx
