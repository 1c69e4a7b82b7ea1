// Load and save of configs.xml, once of 1,000 profiles with every plug-in and
// once of 10,000 small ones (the common shape): our XML library against the
// system's MSXML 6 DOM in the same run, held to ten times as fast, with where
// our time goes beside the disk's floor (the same bytes written and flushed).
// Then the parse of a plug-in configuration of 10,000 and 100,000 empty
// elements, one a line, which should take ten times as long for ten times as many.
#include <windows.h>
#include <msxml2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "file/file_io.h"
#include "sample_profiles.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace {

const CLSID kClsidDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};

std::wstring TempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

VARIANT PathVariant(const std::wstring& path) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(path.c_str());
    return v;
}

bool MsxmlLoadSave(const std::wstring& in, const std::wstring& out) {
    IXMLDOMDocument* document = nullptr;
    if (FAILED(CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                reinterpret_cast<void**>(&document))))
        return false;
    document->put_async(VARIANT_FALSE);
    VARIANT source = PathVariant(in), target = PathVariant(out);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    bool ok = SUCCEEDED(document->load(source, &loaded)) && loaded == VARIANT_TRUE &&
              SUCCEEDED(document->save(target));
    VariantClear(&source);
    VariantClear(&target);
    document->Release();
    return ok;
}

bool OursLoadSave(const std::wstring& in, const std::wstring& out) {
    vx::xml::ParseResult result = vx::xml::ParseFile(in);
    return result && vx::xml::WriteXmlFile(out, *result.root);
}

// The least any save of these bytes costs: written to a new file and flushed.
bool WriteAndFlush(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && FlushFileBuffers(file);
    return CloseHandle(file) && ok;
}

// The steps of OursLoadSave one by one, median of 9 each.
void PrintWhereOursGoes(const std::wstring& in, const std::wstring& out) {
    std::string bytes;
    const double readMs = vx::bench::MedianMilliseconds(9, [&] { vx::ReadFileBytes(in, bytes); });
    // The trees are kept apart, so that parsing is timed without freeing and freeing on its own.
    std::vector<std::unique_ptr<vx::xml::Node>> trees;
    const double parseMs =
        vx::bench::MedianMilliseconds(9, [&] { trees.push_back(std::move(vx::xml::ParseBytes(bytes).root)); });
    const double saveMs = vx::bench::MedianMilliseconds(9, [&] { vx::xml::WriteXmlFile(out, *trees.back()); });
    std::string written;
    vx::ReadFileBytes(out, written);
    const double floorMs = vx::bench::MedianMilliseconds(9, [&] { WriteAndFlush(out, written); });
    const double freeMs = vx::bench::MedianMilliseconds(9, [&] { trees.pop_back(); });
    std::printf("  ours step by step: read %.1f ms, parse %.1f ms, save (text and safe replace) %.1f ms "
                "(disk floor %.1f ms, %.2fx), free %.1f ms\n",
                readMs, parseMs, saveMs, floorMs, saveMs / floorMs, freeMs);
}

// Profiles of names and numbers only, with no plug-in's settings.
std::unique_ptr<vx::xml::Node> MakeBareProfilesDocument(int profileCount) {
    auto document = vx::bench::MakeProfilesDocument(profileCount, false);
    for (const vx::xml::Node& config : document->Child(L"profiles")->Elements(L"config"))
        config.Child(L"plugins")->Parent()->Detach(config.Child(L"plugins"));
    return document;
}

// Our load and save against MSXML's of one file, median of 9 taken in turn; false when either failed.
bool CompareWithMsxml(const wchar_t* label, const std::unique_ptr<vx::xml::Node>& document) {
    const std::wstring file = TempFile(L"vx-bench-configs.xml");
    const std::wstring ours = TempFile(L"vx-bench-ours.xml");
    const std::wstring msxml = TempFile(L"vx-bench-msxml.xml");
    if (!vx::xml::WriteXmlFile(file, *document)) {
        std::printf("cannot write %ls\n", file.c_str());
        return false;
    }
    WIN32_FILE_ATTRIBUTE_DATA info{};
    GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &info);
    std::printf("configs.xml with %ls: %lu bytes\n", label, info.nFileSizeLow);

    bool okOurs = true, okMsxml = true;
    // Turn about, so that both meet the same load of the machine.
    std::vector<double> oursTimes, msxmlTimes;
    vx::bench::Stopwatch watch;
    for (int run = 0; run < vx::bench::Sized(9, 1); ++run) {
        watch.Start();
        okOurs = OursLoadSave(file, ours) && okOurs;
        oursTimes.push_back(watch.Milliseconds());
        watch.Start();
        okMsxml = MsxmlLoadSave(file, msxml) && okMsxml;
        msxmlTimes.push_back(watch.Milliseconds());
    }
    const double oursMs = vx::bench::Median(oursTimes), msxmlMs = vx::bench::Median(msxmlTimes);
    if (!okOurs || !okMsxml) {
        std::printf("load/save failed (ours %d, msxml %d)\n", okOurs, okMsxml);
        return false;
    }
    constexpr double kGoal = 10.0;
    const double ratio = msxmlMs / oursMs;
    std::printf("load + save, median of 9 taken in turn: ours %.1f ms, MSXML 6 %.1f ms, MSXML/ours %.2fx (goal >= %.0fx: %s)\n",
                oursMs, msxmlMs, ratio, kGoal, ratio >= kGoal ? "held" : "NOT held");
    PrintWhereOursGoes(file, ours);
    DeleteFileW(file.c_str());
    DeleteFileW(ours.c_str());
    DeleteFileW(msxml.c_str());
    return true;
}

}  // namespace

int main() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (!CompareWithMsxml(L"1,000 profiles x 17 plug-ins", vx::bench::MakeProfilesDocument(vx::bench::Sized(1000, 20))) ||
        !CompareWithMsxml(L"10,000 small profiles (the hosts plug-in alone)", vx::bench::MakeProfilesDocument(vx::bench::Sized(10000, 20), false)) ||
        !CompareWithMsxml(L"10,000 profiles without plug-ins", MakeBareProfilesDocument(vx::bench::Sized(10000, 20))))
        return 1;
    for (int elements : {vx::bench::Sized(10000, 100), vx::bench::Sized(100000, 100)}) {
        std::wstring text = L"<plugin>\n";
        for (int i = 0; i < elements; ++i) text += L"<a/>\n";
        text += L"</plugin>";
        bool parsed = true;
        double ms = vx::bench::MedianMilliseconds(3, [&] { parsed = vx::xml::ParseText(text) && parsed; });
        std::printf("parse of %d empty elements (%zu KB), median of 3: %.1f ms%s\n", elements, text.size() / 1024, ms,
                    parsed ? "" : " (failed)");
    }
    CoUninitialize();
    return 0;
}
