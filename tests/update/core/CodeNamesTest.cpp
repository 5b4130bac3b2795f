// Which names the installer treats as code whatever their content: programs and libraries,
// and the scripts and shortcuts that never run as programs; the system's way of dropping
// trailing dots and blanks is followed, so "x.bat." is a script too.
#include <gtest/gtest.h>

#include "CodeNames.h"

namespace {

TEST(CodeNames, ByExtensionAsTheSystemReadsIt) {
  struct {
    const char* pName;
    bool bCode, bScript;
  } const aCases[] = {
      {"c:\\app\\game.exe", true, false}, {"x.DLL", true, false},       {"a.ocx", true, false},
      {"a.cpl", true, false},             {"a.scr", true, false},       {"a.com", true, false},
      {"run.bat", true, true},            {"RUN.CMD", true, true},      {"a.vbs", true, true},
      {"a.vbe", true, true},              {"a.js", true, true},         {"a.jse", true, true},
      {"a.wsf", true, true},              {"a.wsh", true, true},        {"a.ps1", true, true},
      {"a.hta", true, true},              {"a.msi", true, true},        {"a.lnk", true, true},
      {"a.pif", true, true},              {"x.bat.", true, true},       {"x.bat . ", true, true},
      {"data.txt", false, false},         {"readme", false, false},     {"c:\\a.exe\\file", false, false},
      {"a.exe.txt", false, false},        {"a.json", false, false},     {"", false, false},
  };
  for (const auto& c : aCases) {
    EXPECT_EQ(IsCodeName(c.pName), c.bCode) << c.pName;
    EXPECT_EQ(IsScriptName(c.pName), c.bScript) << c.pName;
  }
}

}  // namespace
