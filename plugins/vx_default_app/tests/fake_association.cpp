#include "fake_association.h"

#include <shobjidl.h>

namespace vx::testing {
namespace {

constexpr CLSID kApplicationAssociationRegistration = {
    0x591209C7, 0x767B, 0x42B2, {0x9F, 0xBA, 0x44, 0xEE, 0x46, 0x15, 0xF2, 0xC7}};

// Counts its references and lives while it has one.
template <class Interface>
class Object : public Interface {
public:
    virtual ~Object() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (iid == IID_IUnknown || iid == __uuidof(Interface)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    ULONG references_ = 1;
};

class Registration : public Object<IApplicationAssociationRegistration> {
public:
    explicit Registration(std::vector<std::wstring>& calls) : calls_(calls) {}

    HRESULT STDMETHODCALLTYPE QueryCurrentDefault(LPCWSTR, ASSOCIATIONTYPE, ASSOCIATIONLEVEL, LPWSTR*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE QueryAppIsDefault(LPCWSTR, ASSOCIATIONTYPE, ASSOCIATIONLEVEL, LPCWSTR, BOOL*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE QueryAppIsDefaultAll(ASSOCIATIONLEVEL, LPCWSTR, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetAppAsDefault(LPCWSTR, LPCWSTR, ASSOCIATIONTYPE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetAppAsDefaultAll(LPCWSTR name) override {
        calls_.push_back(name ? name : L"(null)");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearUserAssociations() override { return E_NOTIMPL; }

private:
    std::vector<std::wstring>& calls_;
};

class Factory : public Object<IClassFactory> {
public:
    explicit Factory(std::vector<std::wstring>& calls) : calls_(calls) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        auto* registration = new Registration(calls_);
        HRESULT result = registration->QueryInterface(iid, object);
        registration->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    std::vector<std::wstring>& calls_;
};

}  // namespace

AssociationFake::AssociationFake() : factory_(new Factory(calls_)) {
    if (FAILED(::CoRegisterClassObject(kApplicationAssociationRegistration, factory_, CLSCTX_INPROC_SERVER,
                                       REGCLS_MULTIPLEUSE, &cookie_)))
        cookie_ = 0;
}

AssociationFake::~AssociationFake() {
    if (cookie_ != 0) ::CoRevokeClassObject(cookie_);
    factory_->Release();
}

}  // namespace vx::testing
