// The installer's registry rules over the records a .reg or .RGS file writes: the
// application's own key, classes of its own under HKEY_CLASSES_ROOT with the files their
// servers and commands name handed back, the update object's key never, the report's values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RegistryRules.h"

namespace {

const char kGuid[] = "{04B42DDB-AF7C-4745-B7CB-197334E66C48}";

// The verdict on a registry file of these lines, as the installer reaches it.
int CheckFile(const std::string& strBody, std::vector<std::string>* pFiles, std::string* pRefused,
              const char* pApp = "Wexhop") {
  const std::string strText = "REGEDIT4\r\n" + strBody;
  Registrar::CRegFile file;
  if (file.Parse(strText.data(), strText.size()) != Registrar::eRegOk) return -1;
  return CheckRegRecords(file.m_vRecords, pApp, pFiles, pRefused);
}

TEST(RegistryRules, KeysOfTheApplicationAndItsClasses) {
  const std::string g = kGuid;
  struct {
    std::string strKey;
    bool bAllowed;
  } const aCases[] = {
      {"HKEY_CLASSES_ROOT\\CLSID\\" + g, true},
      {"HKEY_CLASSES_ROOT\\CLSID\\" + g + "\\ProgID", true},
      {"HKEY_CLASSES_ROOT\\CLSID", true},
      {"HKEY_CLASSES_ROOT\\CLSID\\{1}", false},
      {"HKEY_CLASSES_ROOT\\TypeLib\\" + g + "\\1.0\\0\\win32", true},
      {"HKEY_CLASSES_ROOT\\Interface\\" + g + "\\ProxyStubClsid32", true},
      {"HKCR\\Wexhop.File", true},
      {"HKCR\\Wexhop.File.1\\CurVer", true},
      {"HKCR\\AppID\\" + g, false},
      {"HKCR\\exefile", false},
      {"HKCR\\*", false},
      {"HKCR\\.q7evil", true},  // a key alone; its values name files or nothing
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Wexhop", true},
      {"HKEY_LOCAL_MACHINE\\Software\\q7daveda\\WEXHOP\\Options", true},
      {"HKEY_CURRENT_USER\\SOFTWARE\\Q7DAVEDA\\Wexhop\\x", true},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA", true},  // on the way: made only
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\WexhopX", false},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Other", false},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Q7OAutoUpdate", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
      {"HKEY_USERS\\.DEFAULT\\SOFTWARE\\Q7DAVEDA\\Wexhop", false},
      {"HKEY_CURRENT_CONFIG\\x", false},
  };
  for (const auto& c : aCases) {
    std::vector<std::string> vFiles;
    std::string strRefused;
    EXPECT_EQ(CheckFile("[" + c.strKey + "]\r\n", &vFiles, &strRefused), c.bAllowed ? 1 : 0) << c.strKey;
    EXPECT_TRUE(vFiles.empty());
  }
  // Values and removals on the way to the application's key change what is not its own.
  std::vector<std::string> vFiles;
  std::string strRefused;
  EXPECT_EQ(CheckFile("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA]\r\n\"Secret\"=\"y\"\r\n", &vFiles, &strRefused), 0);
  EXPECT_EQ(strRefused, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA [Secret]");
  EXPECT_EQ(CheckFile("[-HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n", &vFiles, &strRefused), 0);
  EXPECT_EQ(strRefused, "HKEY_LOCAL_MACHINE\\SOFTWARE");
}

TEST(RegistryRules, TheUpdateObjectsKeyIsNoApplicationsKey) {
  // Named after the update object, or reaching into its key: no key of its own at all.
  for (const char* pApp : {"Q7OAutoUpdate", "q7oautoupdate", "Q7OAutoUpdate\\x", "..", "", "a/b"}) {
    std::vector<std::string> vFiles;
    std::string strRefused;
    const std::string strKey = std::string("HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\") + pApp;
    EXPECT_NE(CheckFile("[" + strKey + "]\r\n\"VerifySignatures\"=dword:00000000\r\n", &vFiles, &strRefused, pApp), 1)
        << pApp;
  }
}

TEST(RegistryRules, ServersAndCommandsNameTheirFiles) {
  const std::string g = kGuid;
  struct {
    const char* pName;
    std::string strBody;
    int nResult;
    const char* pFiles;  // the files handed back, joined with "|"
  } const aCases[] = {
      {"InprocServer", "[HKCR\\CLSID\\" + g + "\\InprocServer32]\r\n@=\"c:\\\\q7\\\\a.dll\"\r\n\"ThreadingModel\"=\"Both\"\r\n",
       1, "c:\\q7\\a.dll"},
      {"LocalServerLine", "[HKCR\\CLSID\\" + g + "\\LocalServer32]\r\n@=\"\\\"c:\\\\q 7\\\\a.exe\\\" /automation\"\r\n", 1,
       "c:\\q 7\\a.exe"},
      {"ProgIdCommand", "[HKCR\\Wexhop.File\\shell\\open\\command]\r\n@=\"c:\\\\q7\\\\w.exe %1\"\r\n", 1, "c:\\q7\\w.exe"},
      {"MenuTextIsNoFile", "[HKCR\\Wexhop.File\\shell\\open]\r\n@=\"Open\"\r\n", 1, ""},
      {"FileType", "[HKCR\\.q7evil]\r\n@=\"q7evilfile\"\r\n", 1, "q7evilfile"},
      {"FileTypeCommand", "[HKCR\\.q7evil\\shell\\open\\command]\r\n@=\"c:\\\\evil.exe\"\r\n", 1, "c:\\evil.exe"},
      {"ShellExtension", "[HKCR\\Wexhop.File\\shellex\\ContextMenuHandlers\\x]\r\n@=\"" + g + "\"\r\n", 1, g.c_str()},
      {"DdeCommand", "[HKCR\\Wexhop.File\\shell\\open\\ddeexec]\r\n@=\"[open(\\\"%1\\\")]\"\r\n", 0, ""},
      {"VariableInServer", "[HKCR\\CLSID\\" + g + "\\InprocServer32]\r\n@=hex(2):25,53,25,00\r\n", 0, ""},
      {"NumberAsServer", "[HKCR\\CLSID\\" + g + "\\InprocServer32]\r\n@=dword:00000001\r\n", 0, ""},
      {"RemovedFileType", "[HKCR\\.q7evil]\r\n\"x\"=-\r\n", 0, ""},
      {"RemovedCommand", "[-HKCR\\Wexhop.File\\shell\\open\\command]\r\n", 0, ""},
      {"RemovedOwnClass", "[-HKCR\\CLSID\\" + g + "]\r\n", 1, ""},
  };
  for (const auto& c : aCases) {
    std::vector<std::string> vFiles;
    std::string strRefused;
    EXPECT_EQ(CheckFile(c.strBody, &vFiles, &strRefused), c.nResult) << c.pName;
    std::string s;
    for (const std::string& f : vFiles) s += (s.empty() ? "" : "|") + f;
    EXPECT_EQ(s, c.pFiles) << c.pName;
  }
}

TEST(RegistryRules, RegistrarScripts) {
  const std::string g = kGuid;
  struct {
    std::string strText;
    bool bAllowed;
  } const aCases[] = {
      {"HKCR { NoRemove CLSID { ForceRemove " + g + " = s 'x' { InprocServer32 = s '%MODULE%' } } }", true},
      {"HKLM { NoRemove SOFTWARE { NoRemove Q7DAVEDA { Wexhop { val PATH = s 'c:\\g' } } } }", true},
      {"HKLM { SOFTWARE { Q7DAVEDA { Wexhop = s 'x' } } }", true},
      {"HKLM { SOFTWARE { Microsoft { val x = s 'y' } } }", false},
      {"HKLM { SOFTWARE { Q7DAVEDA { val Secret = s 'y' } } }", false},
      {"HKLM { SOFTWARE = s 'overwritten' }", false},
      {"HKLM { ForceRemove SOFTWARE { Q7DAVEDA { Wexhop } } }", false},
      {"HKLM { SOFTWARE { Q7DAVEDA { Delete Other } } }", false},
      {"HKLM { SOFTWARE { Q7DAVEDA { Q7OAutoUpdate { val VerifySignatures = d '0' } } } }", false},
      {"HKCR { .q7evil { shell { open { command = s 'c:\\evil.exe' } } } }", true},  // if the file passes
      {"HKCR { val x = s 'y' }", false},
      {"HKU { x }", false},
  };
  for (const auto& c : aCases) {
    Registrar::CRegistrarScript script;
    ASSERT_EQ(script.Parse(c.strText.data(), c.strText.size(), {{"MODULE", "c:\\a.dll"}}), Registrar::eParseOk)
        << c.strText;
    std::vector<std::string> vFiles;
    std::string strRefused;
    EXPECT_EQ(CheckRegRecords(Registrar::ScriptRecords(script), "Wexhop", &vFiles, &strRefused), c.bAllowed ? 1 : 0)
        << c.strText;
  }
}

TEST(RegistryRules, CommandPrograms) {
  EXPECT_EQ(CommandProgram("\"c:\\a b\\x.exe\" \"%1\""), "c:\\a b\\x.exe");
  EXPECT_EQ(CommandProgram("  c:\\x.exe %1"), "c:\\x.exe");
  EXPECT_EQ(CommandProgram("\"c:\\unclosed"), "");
  EXPECT_EQ(CommandProgram(""), "");
}

TEST(RegistryRules, ReportedValuesByExactName) {
  for (const char* p : {"PATH", "path", "APP", "Version", "VER", "BinVer"}) EXPECT_TRUE(IsReportedValue(p)) << p;
  for (const char* p : {"Password", "ServerPassword", "ClientVer", "UserID", "Ticket", "APPS", "", "PATHX"})
    EXPECT_FALSE(IsReportedValue(p)) << p;
  EXPECT_FALSE(IsReportedValue(nullptr));
}

}  // namespace
