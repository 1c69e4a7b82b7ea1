#include "endpoint_security.h"

#include <sddl.h>

namespace vx {
namespace {

// Interactive users: FILE_GENERIC_READ | FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES (the pipe's
// read mode) for the pipe, which leaves out FILE_CREATE_PIPE_INSTANCE (= FILE_APPEND_DATA);
// EVENT_MODIFY_STATE | SYNCHRONIZE | READ_CONTROL for the event. One descriptor serves both.
constexpr wchar_t kEndpointSddl[] =
    L"D:P"
    L"(D;;GA;;;NU)(D;;GA;;;AN)"
    L"(A;;GA;;;SY)(A;;GA;;;BA)"
    L"(A;;0x0012018B;;;IU)";

}  // namespace

CEndpointSecurity::CEndpointSecurity() {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kEndpointSddl, SDDL_REVISION_1, &descriptor_, nullptr))
        descriptor_ = nullptr;
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = descriptor_;
    attributes_.bInheritHandle = FALSE;
}

CEndpointSecurity::~CEndpointSecurity() {
    if (descriptor_) LocalFree(descriptor_);
}

}  // namespace vx
