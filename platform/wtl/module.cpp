#include "module.h"

// The linker places this symbol at the start of the image it links, so each
// program and each plug-in library sees its own base address here.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace vx::win {

HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

}  // namespace vx::win
