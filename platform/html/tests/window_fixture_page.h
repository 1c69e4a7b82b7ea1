/*
 * Holds, as compile-time constants, the sources that the window tests load: a small PNG and three
 * HTML pages. The PNG is a string_view given its length, 80, because its bytes include zeros that
 * would end a view measured from a pointer alone. The window page refers to the picture as
 * res:logo.png, in an img and in two background images. Each page is a raw string literal, so its
 * quotes and backslashes need no escaping.
 */
#pragma once
// A page for the engine's window: text, a table with a spanning cell, a
// picture, buttons, a link, a list of grouped options, a select, an
// expandable section and a block that scrolls. Every element a test looks
// for has an id; sizes that a test checks are given in pixels.
#include <string_view>

namespace vx::html::fixture {

// A 20 x 10 PNG, red at alpha 200.
inline constexpr std::string_view kLogoPng{
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x14\x00\x00\x00\x0a\x08\x06\x00\x00"
    "\x00\xb4\x55\x7e\xe6\x00\x00\x00\x17\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\x70\x82\x9a\x98\x61\xd4\xc0\x51\x03"
    "\x87\xa3\x81\x00\xc1\x64\x63\x88\x58\xe9\xa3\x11\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    80};

// Several sizes are chosen so that a test can predict the result. The 120px #wrap block is too
// narrow for its sentence, so the text breaks over several lines. The empty group_content_3 keeps
// a height through its 10px min-height. Collapsing #section hides section_body through the
// :collapsed rule, leaving only the heading. #scroller shows 50px of four 30px lines, 120px in
// all, leaving 70px to scroll. #corner puts the 20 x 10 logo at its bottom right, 80px in and 20px
// down in a 100 x 30 box. #band repeats it five times across its 100px width, 5px down.
inline constexpr char kWindowPage[] = R"html(<html>
<head>
  <style>
    body { margin: 0; padding: 4px; font: 12px Tahoma; background-color: #f0f0f0 }
    .button { behavior: button; display: inline-block; width: 80px; height: 20px; border: 1px solid #404040;
              background-color: #d0d0d0; margin-right: 6px }
    #wrap { width: 120px; background-color: #ffffe0 }
    table { border: 1px solid black }
    td { border: 1px solid #808080; padding: 2px }
    widget[name="listview"] { behavior: listview; display: block; border: 1px solid black; height: 150px; overflow: auto }
    .group-title { background-color: #e0e0ff; font-weight: bold }
    .option-group { padding-left: 10px; min-height: 10px }
    option { height: 18px }
    option:current { background-color: #3060c0; color: white }
    div.section { behavior: expandable }
    div.section:collapsed > div.body { display: none }
    #scroller { height: 50px; overflow: auto; border: 1px solid black }
    #scroller div { height: 30px }
  </style>
</head>
<body>
  <div id="toolbar"><div id="cmd_apply" class="button" title="Apply the profile">Apply</div><div id="cmd_close" class="button">Close</div></div>
  <p id="text">Plain text with a <a id="link" href="http://example.com/">link</a> in it.</p>
  <div id="wrap">These words are far too many to fit on one line of this narrow block.</div>
  <img id="logo" src="res:logo.png">
  <table id="table">
    <tr id="row1"><td id="c11">one</td><td id="c12">two two</td><td id="c13">three</td></tr>
    <tr id="row2"><td id="c21" colspan="2">spanning two columns</td><td id="c23">x</td></tr>
  </table>
  <widget id="listview" name="listview">
    <div id="profiles_list">
      <div id="group_1"><div class="group-title">Home</div>
        <div id="group_content_1" class="option-group">
          <option id="p1" value="1">Desk</option>
          <option id="p2" value="2">Garden</option>
        </div>
      </div>
      <div id="group_2"><div class="group-title">Work</div>
        <div id="group_content_2" class="option-group">
          <option id="p3" value="3">Office</option>
        </div>
      </div>
      <div id="group_3"><div class="group-title">Empty</div><div id="group_content_3" class="option-group"></div></div>
    </div>
  </widget>
  <widget id="profiles" type="select"><popup id="popup"><option id="s1" value="Home">Home</option><option id="s2" value="Work">Work</option></popup></widget>
  <div id="section" class="section"><h3 id="heading">Network</h3><div id="section_body" class="body"><table><tr><th>IP</th><td>10.0.0.1</td></tr></table></div></div>
  <div id="corner" style="width: 100px; height: 30px; background-color: white; background-image: url(res:logo.png); background-repeat: no-repeat; background-position: 100% 100%"></div>
  <div id="band" style="width: 100px; height: 30px; background-color: white; background-image: url(res:logo.png); background-repeat: repeat-x; background-position: 0 5px"></div>
  <div id="scroller"><div id="line1">1</div><div id="line2">2</div><div id="line3">3</div><div id="line4">4</div></div>
</body>
</html>
)html";

// A list that holds more options than it shows.
inline constexpr char kLongListPage[] = R"html(<html><head><style>
    widget { behavior: listview; display: block; height: 60px; overflow: auto; border: 1px solid black }
    option { height: 20px }
  </style></head><body style="margin: 0">
  <widget id="list"><div class="option-group">
    <option id="o1">1</option><option id="o2">2</option><option id="o3">3</option><option id="o4">4</option>
    <option id="o5">5</option><option id="o6">6</option>
  </div></widget>
</body></html>)html";

// A page of fixed size: its minimum width and height are exact.
inline constexpr char kFixedPage[] = R"html(<html><body style="margin: 0; background-color: #20c040">
  <div style="width: 320px; height: 200px; padding: 5px; border: 2px solid black; margin: 3px">Fixed</div>
</body></html>)html";

}  // namespace vx::html::fixture
