#pragma once
// A page written the way the program's skin pages are: a command bar, the
// list widget with groups and profile options, the templates, a selection
// widget with its popup, unknown tags, entities and a style sheet. Every
// element that a test looks for has an id.
namespace vx::html::fixture {

inline constexpr char kMainPage[] = R"html(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html id="page">
<head id="head">
  <meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
  <style id="style">
    body { font: 9pt Tahoma; margin: 0 }
    widget[name="listview"] { behavior: listview; display: block }
    option { color: #333 }
    option:current { background-color: #c0d0ff }
    option.highlited .title { font-weight: bold }
    .disabled { color: gray }
  </style>
</head>
<body id="body">
  <!-- commands -->
  <div id="toolbar">
    <div id="cmd_profile_apply" class="button disabled" title="Apply the profile">Apply</div>
    <div id="cmd_profile_restore" class="button" title="Restore the settings">Restore</div>
    <div id="status" title="a b">Ready &amp; waiting</div>
  </div>
  <widget id="listview" name="listview">
    <div id="profiles_list">
      <div id="group_1" class="group">
        <div id="group_title_1" class="group-title">Home</div>
        <div id="group_content_1" class="option-group">
          <option id="p1" value="1"><div id="p1_title" class="title">Home &amp; garden</div><div id="p1_icon" class="icon"></div></option>
          <option id="p12" value="12" class="highlited"><div id="p12_title" class="title">Office</div><div id="p12_icon" class="icon"></div></option>
        </div>
      </div>
      <option id="p2" value=2><div id="p2_title" class="title">Travel</div><div id="p2_icon" class="icon"></div></option>
    </div>
  </widget>
  <div id="profile_template"><option id="t_option" value="$PROFILE_ID"><div id="t_title" class="title">$PROFILE_NAME</div><div id="t_icon" class="icon"></div></option></div>
  <div id="group_template"><div id="t_group" class="group"><div id="t_group_title" class="group-title">$GROUP_NAME</div><div id="t_group_content" class="option-group"></div></div></div>
  <widget id="profiles" type="select">
    <popup id="profiles_popup">
      <option id="s_home" value="Home">Home</option>
      <option id="s_quote" value="It's">It's</option>
    </popup>
  </widget>
  <local id="local_1" kind="first" kind="second">local text</local>
  <input id="name_input" type="text" value="initial" />
</body>
</html>
)html";

}  // namespace vx::html::fixture
