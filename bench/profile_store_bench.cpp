// The profile store on configs.xml files: load and save of 1,000 profiles
// with every plug-in configured; load and the command-line apply's stamp
// (read again, stamp, save) of 1,000 and 10,000 profiles side by side, which
// should grow in proportion, and of 100,000 profiles of a name and an id alone
// (no larger store fits under the size limit); and the memory a file at the
// size limit takes.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/profile_apply.h"
#include "bench_size.h"
#include "bench_timer.h"
#include "engine/profile_list.h"
#include "sample_profiles.h"
#include "xml/xml_writer.h"

namespace {

std::wstring TempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

// What each profile of a sample file holds.
enum class Shape {
    EveryPlugin,
    HostsPlugin,
    NameAndId,  // as a script writes it: the store adds the other elements at its first save
};

std::unique_ptr<vx::xml::Node> MakeConfig(int index, Shape shape) {
    if (shape != Shape::NameAndId) return vx::bench::MakeProfileConfig(index, shape == Shape::EveryPlugin);
    auto config = vx::xml::Node::NewElement(L"config");
    config->AddElement(L"name")->AddText(vx::bench::ProfileName(index));
    config->AddElement(L"id")->AddText(std::to_wstring(index));
    return config;
}

// Written one profile at a time, so that no whole document is ever held.
bool WriteProfilesFile(const std::wstring& path, int count, Shape shape, double& megabytes) {
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<profiles>\n";
    for (int i = 0; i < count; ++i) text += vx::xml::ToXmlString(*MakeConfig(i, shape));
    text += L"</profiles>\n";
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    text.clear();
    text.shrink_to_fit();
    megabytes = static_cast<double>(bytes.size()) / (1024 * 1024);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const bool ok = file != INVALID_HANDLE_VALUE &&
                    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return ok;
}

struct Figures {
    double megabytes = 0;
    double loadMs = 0;
    double stampMs = 0;
    double renumberedMs = 0;
};

// Another writer gives every profile the id of its mirror image, as an exit
// of another instance whose list shows them the other way up.
bool RenumberOutside(const std::wstring& file) {
    vx::CProfileList other;
    if (other.Load(file) != 1) return false;
    std::vector<vx::PROFILE_PARAMS> all;
    for (auto it = other.ProfilesBegin(); it != other.ProfilesEnd(); ++it) all.push_back(it->second);
    other.ClearProfiles();
    for (size_t i = 0; i < all.size(); ++i) {
        vx::PROFILE_PARAMS moved = all[i];
        moved.id = all[all.size() - 1 - i].id;
        other.AddProfile(moved);
    }
    return other.Save() == 1;
}

bool MeasureLightProfiles(int count, Shape shape, Figures& figures) {
    const std::wstring file = TempFile(L"vx-bench-store-light.xml");
    if (!WriteProfilesFile(file, count, shape, figures.megabytes)) return false;
    vx::CProfileList list;
    bool ok = true;
    figures.loadMs = vx::bench::MedianMilliseconds(5, [&] { ok = list.Load(file) == 1 && ok; });
    vx::PROFILE_PARAMS chosen;
    ok = list.FindProfileByName(vx::bench::ProfileName(count / 2), chosen) == 1 && ok;
    figures.stampMs = vx::bench::MedianMilliseconds(5, [&] {
        vx::PROFILE_PARAMS profile;
        ok = vx::StampAppliedProfile(list, chosen, profile) == vx::StampResult::Stamped && ok;
    });
    // Reading the file again after every profile moved: each change of this
    // store follows its profile to the id the file now gives it.
    std::vector<double> times;
    vx::bench::Stopwatch stopwatch;
    for (int i = 0; i < 5 && ok; ++i) {
        ok = RenumberOutside(file);
        stopwatch.Start();
        ok = list.TakeChangesFromFile() == vx::ProfileFileStatus::Ok && ok;
        times.push_back(stopwatch.Milliseconds());
    }
    if (ok) figures.renumberedMs = vx::bench::Median(times);
    ok = ok && list.GetProfileCount() == static_cast<size_t>(count);
    DeleteFileW(file.c_str());
    return ok;
}

}  // namespace

int main() {
    const std::wstring file = TempFile(L"vx-bench-store-configs.xml");
    if (!vx::xml::WriteXmlFile(file, *vx::bench::MakeProfilesDocument(1000))) {
        std::printf("cannot write the sample file\n");
        return 1;
    }
    vx::CProfileList list;
    bool ok = true;
    double loadMs = vx::bench::MedianMilliseconds(vx::bench::Sized(9, 1), [&] { ok = list.Load(file) == 1 && ok; });
    double saveMs = vx::bench::MedianMilliseconds(vx::bench::Sized(9, 1), [&] { ok = list.Save() == 1 && ok; });
    DeleteFileW(file.c_str());
    if (!ok || list.GetProfileCount() != 1000) {
        std::printf("load/save failed\n");
        return 1;
    }
    list.ClearProfiles();
    std::printf("profile store, 1,000 profiles x 17 plug-ins, median of 9: load %.1f ms, save %.1f ms\n", loadMs,
                saveMs);

    Figures small, large, bare;
    if (!MeasureLightProfiles(1000, Shape::HostsPlugin, small) ||
        !MeasureLightProfiles(vx::bench::Sized(10000, 1000), Shape::HostsPlugin, large) ||
        !MeasureLightProfiles(vx::bench::Sized(100000, 1000), Shape::NameAndId, bare)) {
        std::printf("light profiles: load/stamp failed\n");
        return 1;
    }
    std::printf("profile store, one plug-in per profile, median of 5:\n");
    std::printf("   1,000 profiles (%5.1f MB): load %7.1f ms, stamp (read again, stamp, save) %7.1f ms\n",
                small.megabytes, small.loadMs, small.stampMs);
    std::printf("  10,000 profiles (%5.1f MB): load %7.1f ms, stamp (read again, stamp, save) %7.1f ms"
                "  (x%.1f and x%.1f of 1,000)\n",
                large.megabytes, large.loadMs, large.stampMs, large.loadMs / small.loadMs,
                large.stampMs / small.stampMs);
    std::printf("  read again after another writer renumbered them all: 1,000 %7.1f ms (x%.2f of load), "
                "10,000 %7.1f ms (x%.2f of load)\n",
                small.renumberedMs, small.renumberedMs / small.loadMs, large.renumberedMs,
                large.renumberedMs / large.loadMs);
    std::printf(" 100,000 profiles of a name and an id (%5.1f MB): load %7.1f ms, stamp %7.1f ms (its first save adds"
                " the other elements), read again after a renumbering %7.1f ms\n",
                bare.megabytes, bare.loadMs, bare.stampMs, bare.renumberedMs);

    // The largest file the store reads, of profiles with every plug-in configured.
    const std::wstring limitFile = TempFile(L"vx-bench-store-limit.xml");
    double megabytes = 0;
    if (!WriteProfilesFile(limitFile, vx::bench::Sized(3600, 20), Shape::EveryPlugin, megabytes)) {
        std::printf("cannot write the large sample file\n");
        return 1;
    }
    vx::CProfileList big;
    double bigLoadMs = vx::bench::MedianMilliseconds(1, [&] { ok = big.Load(limitFile) == 1; });
    DeleteFileW(limitFile.c_str());
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("profile store, 3,600 profiles x 17 plug-ins (%.1f MB, limit %llu MB): %s in %.0f ms, "
                "peak memory of the process %.0f MB\n",
                megabytes, static_cast<unsigned long long>(vx::kMaxProfileFileBytes >> 20), ok ? "loaded" : "NOT loaded",
                bigLoadMs, static_cast<double>(memory.PeakPagefileUsage) / (1024 * 1024));
    return ok ? 0 : 1;
}
