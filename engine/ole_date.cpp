/*
 * Converts the last-applied time between SYSTEMTIME and its OLE date text through the
 * locale-independent number helpers; year 0 and date 0 both stand for no time.
 */
#include "ole_date.h"

#include <oleauto.h>

#include "number_text.h"

namespace vx {

std::wstring FormatAppliedTime(const SYSTEMTIME& time) {
    double date = 0;
    if (time.wYear != 0 && !SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&time), &date)) date = 0;
    return FormatFixed6(date);
}

SYSTEMTIME ReadAppliedTime(std::wstring_view text) {
    SYSTEMTIME time{};
    double date = 0;
    if (!ReadReal(text, date) || date == 0) return time;
    if (!VariantTimeToSystemTime(date, &time)) time = SYSTEMTIME{};
    return time;
}

}  // namespace vx
