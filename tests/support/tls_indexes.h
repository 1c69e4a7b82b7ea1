#pragma once
// The thread-local storage indexes of the process (Windows has 1,088): a
// library that takes one and never gives it back shows as one index less.

namespace vx::testing {

// How many indexes are still free. All are taken and given back, so no other
// thread of the process may take one meanwhile.
int FreeTlsIndexCount();

}  // namespace vx::testing
