/*
 * Holds the default style sheet as CSS text and parses it once, on first use. Its rules give
 * elements their display, margins and fonts, and give controls their borders, focus colours and
 * behavior values for buttons and selects.
 */
#include "html/engine_style.h"

namespace vx::html {
namespace {

// This text goes through the same parser as page sheets, so a rule it cannot read is dropped like
// any other.
constexpr wchar_t kEngineStyle[] = LR"css(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, form, fieldset, blockquote, pre, hr,
address, center, section, header, footer, nav, article, aside, menu, option, optgroup, popup { display: block }
li { display: list-item }
table { display: table }
tr { display: table-row }
td, th { display: table-cell; padding: 1px; vertical-align: middle }
th { font-weight: bold; text-align: center }
head, style, script, title, meta, link, base { display: none }
input, button, select, textarea, widget { display: inline-block }
body { margin: 8px }
p { margin: 1em 0 }
ul, ol { margin: 1em 0; padding-left: 40px }
h1 { font-size: 2em; font-weight: bold; margin: 0.67em 0 }
h2 { font-size: 1.5em; font-weight: bold; margin: 0.83em 0 }
h3 { font-size: 1.17em; font-weight: bold; margin: 1em 0 }
h4, h5, h6 { font-weight: bold; margin: 1em 0 }
b, strong { font-weight: bold }
i, em { font-style: italic }
u { text-decoration: underline }
center { text-align: center }
pre { white-space: pre }
nobr { white-space: nowrap }
hr { border: 1px solid gray; margin: 0.5em 0 }
a[href] { color: #0000EE; text-decoration: underline; cursor: pointer }
button, input[type=button], input[type=submit], input[type=reset] { behavior: button }
button, input[type=button], input[type=submit], input[type=reset] {
    border: 1px solid #707070; background-color: #e1e1e1; padding: 2px 8px; text-align: center; cursor: default }
button:focus, input[type=button]:focus, input[type=submit]:focus, input[type=reset]:focus {
    border-color: #0078d7; background-color: #e5f1fb }
button[disabled], input[disabled] { color: #a0a0a0; border-color: #c0c0c0 }
a[href]:focus { background-color: #cce4f7 }
input, textarea { border: 1px solid #7a7a7a; background-color: white; padding: 1px 2px }
input[type=checkbox], input[type=radio] { width: 13px; height: 13px; padding: 0 }
input[type=hidden] { display: none }
select, widget[type=select] { behavior: select }
select > popup, widget[type=select] > popup { display: none; border: 1px solid #808080; background-color: white;
    overflow-y: auto }
select:expanded > popup, widget[type=select]:expanded > popup { display: block }
)css";

}  // namespace

const StyleSheet& EngineStyleSheet() {
    // A function-local static is built on the first call, with initialization that is thread-safe
    // under C++11 rules, and is then shared by every caller. The sheet contains no url() values,
    // so its empty base URL is never used.
    static const StyleSheet sheet = ParseStyleSheet(kEngineStyle, {});
    return sheet;
}

}  // namespace vx::html
