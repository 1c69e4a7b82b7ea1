// The record array: copies in and out, order, and its two errors.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "wtl/array.h"

using namespace vx::win;

namespace {

// A record with a string member, so the tests see whole records copied in and out.
struct Route {
    std::wstring destination;
    int metric = 0;
};

// Hands out storage while allocations are left.
int allocationsLeft = 0;

// Each allocation spends one of allocationsLeft and throws bad_alloc once none are left; all
// instances compare equal, so any of them may free another's storage.
template <class T>
struct LimitedAllocator {
    using value_type = T;
    LimitedAllocator() = default;
    template <class U>
    LimitedAllocator(const LimitedAllocator<U>&) {}

    T* allocate(size_t count) {
        if (allocationsLeft <= 0) throw std::bad_alloc();
        --allocationsLeft;
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* pointer, size_t count) { std::allocator<T>().deallocate(pointer, count); }
    template <class U>
    bool operator==(const LimitedAllocator<U>&) const {
        return true;
    }
};

// Answers the code of the ArrayError the operation throws, or S_OK when it throws none; any other
// exception passes through.
HRESULT ErrorOf(void (*operation)()) {
    try {
        operation();
    } catch (const ArrayError& error) {
        return error.Code();
    }
    return S_OK;
}

}  // namespace

TEST(Array, HandsRecordsInAndOutByValueInOrder) {
    Array<Route> routes;
    EXPECT_EQ(routes.Add({L"10.0.0.0", 1}), 0u);
    EXPECT_EQ(routes.Add({L"10.1.0.0", 2}), 1u);
    EXPECT_EQ(routes.Add({L"10.2.0.0", 3}), 2u);

    Route copy = routes.GetAt(1);
    copy.metric = 99;
    EXPECT_EQ(routes.GetAt(1).metric, 2);
    routes.SetAt(1, copy);
    EXPECT_EQ(routes.GetAt(1).metric, 99);

    routes.RemoveAt(0);
    ASSERT_EQ(routes.GetCount(), 2u);
    EXPECT_EQ(routes.GetAt(0).destination, L"10.1.0.0");
    EXPECT_EQ(routes.GetAt(1).destination, L"10.2.0.0");

    routes.RemoveAll();
    EXPECT_EQ(routes.GetCount(), 0u);
    EXPECT_EQ(routes.Add({L"10.3.0.0", 4}), 0u);
}

TEST(Array, AnIndexAtOrBeyondTheCountIsAnInvalidArgumentAndChangesNothing) {
    // Static so the capture-less lambdas below can reach it, since ErrorOf takes a plain function
    // pointer; RemoveAll resets it for each run.
    static Array<Route> routes;
    routes.RemoveAll();
    routes.Add({L"10.0.0.0", 1});
    EXPECT_EQ(ErrorOf([] { routes.GetAt(1); }), E_INVALIDARG);
    EXPECT_EQ(ErrorOf([] { routes.SetAt(1, {L"x", 5}); }), E_INVALIDARG);
    EXPECT_EQ(ErrorOf([] { routes.RemoveAt(1); }), E_INVALIDARG);
    // -1 cast to size_t is the largest index there is, still at or beyond the count of 1.
    EXPECT_EQ(ErrorOf([] { routes.RemoveAt(static_cast<size_t>(-1)); }), E_INVALIDARG);
    ASSERT_EQ(routes.GetCount(), 1u);
    EXPECT_EQ(routes.GetAt(0).metric, 1);
    routes.RemoveAll();
    EXPECT_EQ(ErrorOf([] { routes.GetAt(0); }), E_INVALIDARG);
}

TEST(Array, StorageThatCannotGrowIsOutOfMemoryAndKeepsTheRecords) {
    // One allocation left: the first Add uses it, so the second Add cannot get storage and is
    // expected to raise E_OUTOFMEMORY.
    allocationsLeft = 1;
    Array<Route, LimitedAllocator<Route>> routes;
    EXPECT_EQ(routes.Add({L"10.0.0.0", 1}), 0u);
    try {
        routes.Add({L"10.1.0.0", 2});
        ADD_FAILURE() << "no error raised";
    } catch (const ArrayError& error) {
        EXPECT_EQ(error.Code(), E_OUTOFMEMORY);
    }
    ASSERT_EQ(routes.GetCount(), 1u);
    EXPECT_EQ(routes.GetAt(0).destination, L"10.0.0.0");
    // With one allocation granted again, the same record lands at index 1, so the failed Add left
    // the array usable.
    allocationsLeft = 1;
    EXPECT_EQ(routes.Add({L"10.1.0.0", 2}), 1u);
}
