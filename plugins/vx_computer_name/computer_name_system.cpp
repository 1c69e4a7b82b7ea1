/*
 * Implements ComputerIdentity on the Windows network and computer name calls. NetBuffer frees each
 * buffer these calls allocate when it leaves scope, so every early return still releases it. Reads
 * that fail give an empty name or a membership of kNone, not an error.
 */
#include "computer_name_system.h"

#include <lm.h>

namespace vx {
namespace {

// An empty text becomes null, so the join passes no credential rather than an empty one.
const wchar_t* TextOrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

// A buffer that a network call allocated, freed with this object.
template <class T>
class NetBuffer {
public:
    NetBuffer() = default;
    ~NetBuffer() {
        if (data_) NetApiBufferFree(data_);
    }
    // Copies are forbidden because two copies would each free the same buffer.
    NetBuffer(const NetBuffer&) = delete;
    NetBuffer& operator=(const NetBuffer&) = delete;

    T** Receive() { return &data_; }
    T* Get() const { return data_; }

private:
    T* data_ = nullptr;
};

}  // namespace

std::wstring SystemComputerIdentity::ComputerName() const {
    NetBuffer<BYTE> info;
    // A failed call or a null buffer gives an empty name.
    if (NetWkstaGetInfo(nullptr, 100, info.Receive()) != NERR_Success || !info.Get()) return std::wstring();
    const wchar_t* name = reinterpret_cast<const WKSTA_INFO_100*>(info.Get())->wki100_computername;
    return name ? name : std::wstring();
}

bool SystemComputerIdentity::SetComputerName(const std::wstring& name) const {
    return SetComputerNameExW(ComputerNamePhysicalDnsHostname, name.c_str()) != FALSE;
}

Membership SystemComputerIdentity::CurrentMembership() const {
    NetBuffer<wchar_t> name;
    NETSETUP_JOIN_STATUS status = NetSetupUnknownStatus;
    Membership membership;
    // On failure the default membership is returned: kNone with no name.
    if (NetGetJoinInformation(nullptr, name.Receive(), &status) != NERR_Success || !name.Get()) return membership;
    if (status == NetSetupWorkgroupName) membership.kind = MembershipKind::kWorkgroup;
    if (status == NetSetupDomainName) membership.kind = MembershipKind::kDomain;
    // A status other than workgroup or domain keeps kNone and drops the name the buffer holds.
    if (membership.kind != MembershipKind::kNone) membership.name = name.Get();
    return membership;
}

bool SystemComputerIdentity::Join(const std::wstring& target, const std::wstring& account,
                                  const std::wstring& password, DWORD options) const {
    // Null server and null account OU join the local computer in its default organisational unit.
    return NetJoinDomain(nullptr, target.c_str(), nullptr, TextOrNull(account), TextOrNull(password), options) ==
           NERR_Success;
}

}  // namespace vx
