// Load and save of a 1,000-profile configs.xml through the profile store.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_timer.h"
#include "profile_list.h"
#include "sample_profiles.h"
#include "xml/xml_writer.h"

int main() {
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"vx-bench-store-configs.xml";
    if (!vx::xml::WriteXmlFile(file, *vx::bench::MakeProfilesDocument(1000))) {
        std::printf("cannot write the sample file\n");
        return 1;
    }
    vx::CProfileList list;
    bool ok = true;
    double loadMs = vx::bench::MedianMilliseconds(9, [&] { ok = list.Load(file) == 1 && ok; });
    double saveMs = vx::bench::MedianMilliseconds(9, [&] { ok = list.Save() == 1 && ok; });
    DeleteFileW(file.c_str());
    if (!ok || list.GetProfileCount() != 1000) {
        std::printf("load/save failed\n");
        return 1;
    }
    std::printf("profile store, 1,000 profiles x 17 plug-ins, median of 9: load %.1f ms, save %.1f ms\n", loadMs,
                saveMs);
    return 0;
}
