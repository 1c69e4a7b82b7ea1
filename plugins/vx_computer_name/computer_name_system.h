#pragma once
// The computer's name and its membership in a domain or workgroup. Wine
// answers the queries with stand-ins (the Unix host name, always the
// workgroup "Workgroup") and ends the process on a join, so the plug-in
// reaches all of them through this interface; tests use a recording fake.
#include <windows.h>

#include <string>

namespace vx {

enum class MembershipKind { kNone, kWorkgroup, kDomain };

struct Membership {
    MembershipKind kind = MembershipKind::kNone;  // kNone also when it cannot be read
    std::wstring name;
};

class ComputerIdentity {
public:
    virtual ~ComputerIdentity() = default;
    // The computer name (NetWkstaGetInfo, level 100); empty when it cannot be read.
    virtual std::wstring ComputerName() const = 0;
    // Sets the physical DNS host name (SetComputerNameExW); it takes effect at
    // the next start of the computer.
    virtual bool SetComputerName(const std::wstring& name) const = 0;
    // NetGetJoinInformation of the local computer.
    virtual Membership CurrentMembership() const = 0;
    // NetJoinDomain of the local computer: a domain with NETSETUP_JOIN_DOMAIN
    // (an empty account or password passes none), a workgroup with options 0.
    virtual bool Join(const std::wstring& target, const std::wstring& account, const std::wstring& password,
                      DWORD options) const = 0;
};

class SystemComputerIdentity : public ComputerIdentity {
public:
    std::wstring ComputerName() const override;
    bool SetComputerName(const std::wstring& name) const override;
    Membership CurrentMembership() const override;
    bool Join(const std::wstring& target, const std::wstring& account, const std::wstring& password,
              DWORD options) const override;
};

}  // namespace vx
