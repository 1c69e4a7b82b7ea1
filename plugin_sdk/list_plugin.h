#pragma once
// CListPlugin<Record>: the base of the plug-ins whose settings are a list of
// records (routes, registry values, services, programs to launch, hosts
// entries, drives, shares, network connections). It holds the records and the
// page slots, and runs their configuration XML and summary on the plug-in's
// hooks:
//
//   ReadRecords, WriteRecords  the plug-in's reader and writer of its XML (with
//                              the flags it keeps beside the records, as the
//                              map drive's "disconnect the others"); the
//                              plug-in writes its backups with WriteRecords too
//   DetectRecords              the system's current records: PluginDetectConfig
//                              makes them the settings and returns their XML
//                              (WriteRecords), or no text when the hook answers
//                              false. A plug-in that does not detect
//                              (can_detect 0) returns no text.
//   summary, SummaryRow        GetConfigInfo's table: a heading row of the
//                              texts of summary.headingKeys, then the row
//                              SummaryRow gives for each record; an empty list
//                              shows the text of summary.noEntriesKey. A
//                              plug-in without headings gives no summary.
//
// The plug-in adds its page (NewPage: a CListPage or a CCheckListPage over
// `settings`) and its apply.
#include <string>
#include <utility>
#include <vector>

#include "page_plugin.h"
#include "plugin_language.h"
#include "settings_array.h"
#include "summary_html.h"

namespace vx {

template <class Record>
class CListPlugin : public CPagePlugin {
public:
    using RecordList = std::vector<Record>;

    // The records ReadRecords gives (none when it refuses the text); 1 when
    // it read the text.
    int LoadSettings(const wchar_t* xml) override {
        RecordList records;
        bool read = ReadRecords(xml, records);
        settings.Assign(std::move(records));
        return read ? 1 : 0;
    }

    int BuildConfigXml(std::wstring& xml) override {
        if (Options().savePageBeforeWrite)
            if (CConfigPage* page = OpenPage()) page->ExchangeSettings(1);
        xml = WriteRecords(settings.Records());
        return 1;
    }

    const wchar_t* DetectConfig() override {
        if (can_detect == 0) return CPagePlugin::DetectConfig();
        RecordList records;
        bool read = DetectRecords(records);
        settings.Assign(std::move(records));
        if (!read) return SetDetectResult(L"", L"", L"");
        return SetDetectResult(L"", L"", WriteRecords(settings.Records()));
    }

    // The summary of the configuration; null when it cannot be read.
    const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) override {
        if (summary.headingKeys.empty()) return CPagePlugin::GetConfigInfo(languageId, module, xml);
        InitLanguage(module, languageId);
        if (!LoadSettings(xml)) return nullptr;
        if (settings.GetCount() == 0) return SetInfoHtml(HtmlNoEntries(Translate(summary.noEntriesKey)));
        std::vector<std::wstring> headings;
        for (const wchar_t* key : summary.headingKeys) headings.push_back(Translate(key));
        std::wstring html = kHtmlTableStart + HtmlHeadingRow(headings);
        for (const Record& record : settings) html += SummaryRow(record);
        html += kHtmlTableEnd;
        return SetInfoHtml(std::move(html));
    }

protected:
    explicit CListPlugin(const PluginIdentity& identity, const PluginOptions& options = {})
        : CPagePlugin(identity, options) {}
    // The page goes before the records it shows.
    ~CListPlugin() { CPagePlugin::DestroyConfigWindow(); }

    // False when the text is not the plug-in's configuration.
    virtual bool ReadRecords(const wchar_t* xml, RecordList& records) = 0;
    virtual std::wstring WriteRecords(const RecordList& records) const = 0;
    // Fills the records with the system's current ones (they start empty);
    // false when they cannot be read (the records it did read still become
    // the settings).
    virtual bool DetectRecords(RecordList&) { return false; }

    struct SummaryTable {
        const wchar_t* noEntriesKey = nullptr;
        std::vector<const wchar_t*> headingKeys;
    };
    SummaryTable summary;
    // The record's row of the summary table; empty for a record it leaves out.
    virtual std::wstring SummaryRow(const Record&) const { return {}; }

    CSettingsArray<Record> settings;
};

}  // namespace vx
