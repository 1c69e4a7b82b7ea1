// COM pointers: references taken and released exactly once, interfaces asked
// for, and a real shell object created.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "os/com_ptr.h"

using namespace vx::win;

namespace {

// An object that counts its references and knows IUnknown and IPersist.
class CountedObject : public IPersist {
public:
    // Starts at 1 for the test's own hold; Release never deletes, since the object lives on the
    // stack.
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (id != IID_IUnknown && id != IID_IPersist) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IPersist*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override {
        *id = CLSID_NULL;
        return S_OK;
    }
};

class ComInitializer {
public:
    ComInitializer() : result_(::CoInitialize(nullptr)) {}
    ~ComInitializer() {
        // CoUninitialize balances only a call that succeeded, S_FALSE included.
        if (SUCCEEDED(result_)) ::CoUninitialize();
    }

private:
    HRESULT result_;
};

}  // namespace

TEST(ComPtr, TakesAndReleasesEachReferenceOnce) {
    CountedObject object;
    {
        ComPtr<IPersist> first(&object);
        // The constructor's AddRef adds to the test's 1.
        EXPECT_EQ(object.references, 2);
        ComPtr<IPersist> copy = first;
        EXPECT_EQ(object.references, 3);
        ComPtr<IPersist> moved = std::move(copy);
        // Moving hands over the reference without AddRef and leaves copy empty.
        EXPECT_EQ(object.references, 3);
        EXPECT_FALSE(copy);
        // The by-value parameter takes a reference, then the swap gives copy's empty pointer to
        // the temporary, so nothing is released: 3 becomes 4.
        copy = moved;
        EXPECT_EQ(object.references, 4);
        moved.Reset();
        EXPECT_EQ(object.references, 3);

        ComPtr<IUnknown> unknown;
        EXPECT_EQ(first.As(unknown), S_OK);
        EXPECT_EQ(object.references, 4);
        // Put releases unknown's reference, 4 to 3, and QueryInterface adds one, back to 4.
        EXPECT_EQ(first.As(unknown), S_OK);  // the reference it held is given back
        EXPECT_EQ(object.references, 4);
        ComPtr<IStream> stream;
        EXPECT_EQ(first.As(stream), E_NOINTERFACE);
        EXPECT_FALSE(stream);
        // moved is empty, so As returns before Put and unknown keeps its reference.
        EXPECT_EQ(moved.As(unknown), E_POINTER);
        EXPECT_TRUE(unknown);
    }
    // Leaving the scope, first, copy and unknown release one each: 4 back to 1.
    EXPECT_EQ(object.references, 1);
}

TEST(ComPtr, CreatesAShellLinkAndAsksItForAnotherInterface) {
    ComInitializer com;
    ComPtr<IShellLinkW> link;
    ASSERT_EQ(link.CreateInstance(CLSID_ShellLink), S_OK);
    EXPECT_EQ(link->SetArguments(L"-apply \"Office\""), S_OK);
    wchar_t arguments[64] = {};
    EXPECT_EQ(link->GetArguments(arguments, 64), S_OK);
    EXPECT_STREQ(arguments, L"-apply \"Office\"");

    ComPtr<IPersistFile> file;
    EXPECT_EQ(link.As(file), S_OK);
    EXPECT_TRUE(file);

    ComPtr<IShellLinkW> none;
    // Creation with CLSID_NULL is expected to fail and to leave none empty.
    EXPECT_NE(none.CreateInstance(CLSID_NULL), S_OK);
    EXPECT_FALSE(none);
}
