/*
 * Counts free TLS indexes by taking every index TlsAlloc will hand out, until TLS_OUT_OF_INDEXES,
 * and then freeing them all.
 */
#include "tls_indexes.h"

#include <windows.h>

#include <vector>

namespace vx::testing {

int FreeTlsIndexCount() {
    std::vector<DWORD> taken;
    taken.reserve(1088);
    for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc()) taken.push_back(index);
    for (DWORD index : taken) TlsFree(index);
    return static_cast<int>(taken.size());
}

}  // namespace vx::testing
