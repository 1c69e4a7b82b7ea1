/*
 * Finds who is at the far end of a server pipe. The client's process id comes from the pipe
 * itself. The client's user SID comes from the thread token opened while briefly impersonating the
 * client, and is turned into text once the impersonation has ended.
 */
#include "pipe_caller.h"

#include <sddl.h>

#include <memory>

#include "client_impersonation.h"
#include "os/handle.h"

namespace vx {
namespace {

// The SID of the token's user as text; empty when it cannot be read.
std::wstring TokenUserText(HANDLE token) {
    DWORD size = 0;
    // This first call only asks for the size of the TOKEN_USER data.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    // ULONGLONG elements give the buffer alignment suited to TOKEN_USER, and one spare element
    // covers a size that is not a multiple of eight.
    std::unique_ptr<ULONGLONG[]> buffer(new ULONGLONG[size / sizeof(ULONGLONG) + 1]);
    if (!GetTokenInformation(token, TokenUser, buffer.get(), size, &size)) return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &text)) return {};
    std::wstring user = text;
    LocalFree(text);
    return user;
}

}  // namespace

RequestCaller CallerOfPipe(HANDLE pipe) {
    RequestCaller caller;
    ULONG process = 0;
    if (GetNamedPipeClientProcessId(pipe, &process)) caller.process = process;
    win::Handle token;
    {
        ClientImpersonation asClient(pipe);
        HANDLE opened = nullptr;
        // With OpenAsSelf TRUE, the token is opened under the service's own rights rather than the
        // impersonated client's.
        if (asClient.IsActive() && OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &opened)) token.Reset(opened);
    }
    if (token) caller.user = TokenUserText(token.Get());
    return caller;
}

}  // namespace vx
