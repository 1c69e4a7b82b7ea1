#pragma once
// A profile file as a script or another program writes it: each profile has
// only its name, id and plug-ins, none of the elements the program adds
// (description, icon, hot key, group, last applied, hits), all on one line.
#include <string>

namespace vx::testing {

// UTF-16LE with its byte-order mark, of at most `maxBytes` bytes and within
// one profile of them. The profiles are named "P0", "P1", ...; each enables
// the plug-in `pid` with a setting <v> of filler text.
std::string BareProfileFileBytes(size_t maxBytes, const std::wstring& pid);

}  // namespace vx::testing
