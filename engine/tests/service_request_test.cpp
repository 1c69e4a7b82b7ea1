/*
 * Checks the text form of service requests and the byte framing around it. WriteServiceRequest and
 * ReadServiceRequest must round-trip every request kind. ReadServiceRequest must also parse
 * hand-written texts from other clients, and the framing helpers split a message into a count and
 * a UTF-16 body and judge which counts are acceptable.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/service_request.h"

using namespace vx;

// The service reads every request a client writes as the client meant it,
// whatever quotes, switches, spaces and backslashes its names hold.
TEST(ServiceRequest, ReadsBackWhatWasWritten) {
    // Each entry stresses the quoting: an embedded quote and switch, a path ending in a backslash,
    // spaces at both ends, an empty name, and ids at both int32 limits.
    const ServiceRequest requests[] = {
        StoredProfileApply{L"Home", 0, L"C:\\data\\configs.xml"},
        StoredProfileApply{L"Home\" -x \"y\\", -5, L"D:\\Tools - portable\\configs.xml"},
        StoredProfileApply{L"  \u0414\u043e\u043c \u2605  ", INT32_MIN, L"C:\\dir\\"},
        StoredProfileApply{L"", INT32_MAX, L"C:\\a b\\c.xml"},
        BlobApply{L"<plugins><plugin><pid>{S}</pid><enabled>1</enabled></plugin></plugins>"},
        BlobApply{L""},
        PluginDetect{L"{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}"},
        PluginDetect{L"{a \"b\" -c}"},
    };
    for (const ServiceRequest& request : requests) {
        const std::wstring text = WriteServiceRequest(request);
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(ReadServiceRequest(text), request);
    }
    // A detection is written as a switch with a quoted id, while a blob goes out as its own text
    // with nothing added.
    EXPECT_EQ(WriteServiceRequest(PluginDetect{L"{S}"}), L"-detect \"{S}\"");
    EXPECT_EQ(WriteServiceRequest(BlobApply{L"<plugins/>"}), L"<plugins/>");
}

TEST(ServiceRequest, ReadsWhatOtherClientsSend) {
    struct Case {
        const char* label;
        std::wstring text;
        std::optional<ServiceRequest> read;
    } cases[] = {
        {"an id unquoted", L"-apply \"Work\" -id 7 -config \"C:\\p.xml\"",
         StoredProfileApply{L"Work", 7, L"C:\\p.xml"}},
        {"cut at its first NUL", std::wstring(L"-detect \"{S}\"\0-apply \"x\"", 25), PluginDetect{L"{S}"}},
        {"apply before detect", L"-detect \"{S}\" -apply \"W\" -id 1 -config \"c\"", StoredProfileApply{L"W", 1, L"c"}},
        {"apply without id", L"-apply \"Work\" -config \"C:\\p.xml\"", std::nullopt},
        {"apply with an id that is not a number", L"-apply \"Work\" -id 0x -config \"C:\\p.xml\"", std::nullopt},
        {"apply without config", L"-apply \"Work\" -id 0", std::nullopt},
        {"another switch", L"-restore \"Work\"", std::nullopt},
        {"text that is not switches", L"not a blob", BlobApply{L"not a blob"}},
    };
    // The explicit length 25 keeps text after the NUL, so the read must stop there. An apply wins
    // over a detect in the same text, and an apply lacking a numeric id or a config reads as
    // nothing. Text without switches is taken as a blob.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReadServiceRequest(c.text), c.read);
    }
}

TEST(ServiceRequest, FramesACountAndUtf16Text) {
    const std::string message = EncodeServiceMessage(L"a\u0416");
    EXPECT_EQ(message, std::string("\x06\0\0\0a\0\x16\x04\0\0", 10));
    unsigned char head[4] = {0x10, 0x20, 0x30, 0x40};
    // The first byte is the lowest, so 10 20 30 40 reads as 0x40302010.
    EXPECT_EQ(ReadServiceCount(head), 0x40302010u);
    EXPECT_EQ(DecodeServiceBody(message.substr(4)), L"a\u0416");
    // Request counts must be even and lie from 2 to kMaxServiceRequestBytes, so 0, 1, 3 and the
    // limit plus 2 all fail.
    for (DWORD count : {DWORD{0}, DWORD{1}, DWORD{3}, kMaxServiceRequestBytes + 2})
        EXPECT_FALSE(IsAcceptableRequestCount(count)) << count;
    for (DWORD count : {DWORD{2}, kMaxServiceRequestBytes}) EXPECT_TRUE(IsAcceptableRequestCount(count)) << count;
    EXPECT_TRUE(IsAcceptableReplyCount(kMaxServiceReplyBytes));
    EXPECT_FALSE(IsAcceptableReplyCount(kMaxServiceReplyBytes + 2));
}
