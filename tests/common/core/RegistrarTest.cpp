// The registrar-script interpreter over an in-memory registry: what a class registration
// script writes and takes away again, value kinds, replacements, quoting, the modifiers,
// and a table of hostile scripts refused before anything is written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MemoryRegistry.h"
#include "Registrar.h"

using namespace Registrar;

namespace {

// Scripts are run through CRegistrar against a CMemoryRegistry, mostly by way of RunText(), and
// the tests then look at which keys and values remain. The lifetime tests run one script twice on
// the same registry, first to register and then to unregister, with foreign keys added before or
// between the runs to show what each modifier spares. The refusal tests give every script a fresh
// registry, so a size of 0 proves that parsing failed before the first write. This script combines
// a plain key, a NoRemove key and a ForceRemove key.
const char kClassScript[] =
    "HKCR\r\n"
    "{\r\n"
    "  Sample.Thing.1 = s 'Thing Class'\r\n"
    "  {\r\n"
    "    CLSID = s '{11111111-2222-3333-4444-555555555555}'\r\n"
    "  }\r\n"
    "  NoRemove CLSID\r\n"
    "  {\r\n"
    "    ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Thing Class'\r\n"
    "    {\r\n"
    "      ProgID = s 'Sample.Thing.1'\r\n"
    "      'Programmable'\r\n"
    "      InprocServer32 = s '%MODULE%'\r\n"
    "      {\r\n"
    "        val ThreadingModel = s 'Apartment'\r\n"
    "      }\r\n"
    "    }\r\n"
    "  }\r\n"
    "}\r\n";

// Runs the text in the given direction with MODULE as its one variable and returns the parse or
// run result. The path holds an apostrophe, which would end a quoted script string if the
// replacement were put in before the quotes are read.
int RunText(const std::string& str, bool bRegister, CMemoryRegistry* pReg, int* pLine = nullptr) {
  TReplacements repl = {{"MODULE", "C:\\dir\\it's.dll"}};
  return CRegistrar::Run(str.data(), str.size(), repl, bRegister, pReg, pLine);
}

TEST(Registrar, ClassScriptRegistersAndUnregistersKeepingNoRemoveKeys) {
  CMemoryRegistry reg;
  // A neighbour under CLSID that the script does not mention; it must outlive unregistration.
  reg.CreateKey(eRootClassesRoot, "CLSID\\{other}");
  ASSERT_EQ(RunText(kClassScript, true, &reg), eRunOk);
  const std::string strClass = "CLSID\\{11111111-2222-3333-4444-555555555555}";
  const CMemoryRegistry::SValue* p = reg.Value(eRootClassesRoot, strClass + "\\InprocServer32", "");
  ASSERT_TRUE(p);
  EXPECT_EQ(std::string(p->s_vData.begin(), p->s_vData.end()), std::string("C:\\dir\\it's.dll", 16));  // with its NUL
  // The script spells it ThreadingModel; the lower-case lookup shows that value names match
  // without regard to case.
  p = reg.Value(eRootClassesRoot, strClass + "\\InprocServer32", "threadingmodel");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->s_eType, eValueString);
  EXPECT_TRUE(reg.KeyExists(eRootClassesRoot, strClass + "\\Programmable"));
  EXPECT_TRUE(reg.KeyExists(eRootClassesRoot, "Sample.Thing.1\\CLSID"));

  // Each key goes by its own rule: the ForceRemove class key with all below it, the plain
  // Sample.Thing.1 because nothing is left in it, while CLSID stays for being NoRemove.
  ASSERT_EQ(RunText(kClassScript, false, &reg), eRunOk);
  EXPECT_FALSE(reg.KeyExists(eRootClassesRoot, strClass));
  EXPECT_FALSE(reg.KeyExists(eRootClassesRoot, "Sample.Thing.1"));
  EXPECT_TRUE(reg.KeyExists(eRootClassesRoot, "CLSID\\{other}"));
  EXPECT_EQ(reg.Size(), 2u);  // CLSID and {other}
}

TEST(Registrar, ForceRemoveMakesTheKeyAfreshAndUnregistrationRemovesItWhole) {
  CMemoryRegistry reg;
  reg.CreateKey(eRootCurrentUser, "Q7Test\\Force\\Stale");
  const char kScript[] = "HKCU { NoRemove Q7Test { ForceRemove Force { Fresh } } }";
  ASSERT_EQ(RunText(kScript, true, &reg), eRunOk);
  EXPECT_FALSE(reg.KeyExists(eRootCurrentUser, "Q7Test\\Force\\Stale"));
  EXPECT_TRUE(reg.KeyExists(eRootCurrentUser, "Q7Test\\Force\\Fresh"));
  // Added is not in the script, yet it goes too: a ForceRemove key is removed with whatever it
  // holds, unlike the plain key of the next test.
  reg.CreateKey(eRootCurrentUser, "Q7Test\\Force\\Added");
  ASSERT_EQ(RunText(kScript, false, &reg), eRunOk);
  EXPECT_FALSE(reg.KeyExists(eRootCurrentUser, "Q7Test\\Force"));
  EXPECT_TRUE(reg.KeyExists(eRootCurrentUser, "Q7Test"));
}

TEST(Registrar, APlainKeyWithOtherContentSurvivesUnregistration) {
  CMemoryRegistry reg;
  const char kScript[] = "HKCU { Shared { Mine = s 'x' } }";
  ASSERT_EQ(RunText(kScript, true, &reg), eRunOk);
  // Once Mine is gone, Shared still holds this key, and a plain key is only removed when empty.
  reg.CreateKey(eRootCurrentUser, "Shared\\Theirs");
  ASSERT_EQ(RunText(kScript, false, &reg), eRunOk);
  EXPECT_FALSE(reg.KeyExists(eRootCurrentUser, "Shared\\Mine"));
  EXPECT_TRUE(reg.KeyExists(eRootCurrentUser, "Shared\\Theirs"));
}

TEST(Registrar, DeleteRemovesAKeyOnRegistrationOnly) {
  CMemoryRegistry reg;
  reg.CreateKey(eRootCurrentUser, "Q7Test\\Old\\Child");
  const char kScript[] = "HKCU { NoRemove Q7Test { Delete Old } }";
  ASSERT_EQ(RunText(kScript, true, &reg), eRunOk);
  EXPECT_FALSE(reg.KeyExists(eRootCurrentUser, "Q7Test\\Old"));
  // Old is already gone when this run starts, so the run has to succeed without it and leave
  // Q7Test, which is now empty but marked NoRemove.
  ASSERT_EQ(RunText(kScript, false, &reg), eRunOk);
  EXPECT_TRUE(reg.KeyExists(eRootCurrentUser, "Q7Test"));
}

TEST(Registrar, ValueKindsAndQuoting) {
  CMemoryRegistry reg;
  // 305419896 is 0x12345678 and is stored low byte first. In the multi-string, \0 separates the
  // entries and the end gets two NULs. A doubled quote stands for one quote, and %% for one
  // percent sign.
  const char kScript[] =
      "HKEY_CURRENT_USER { 'Key With Space' {\n"
      " val Num = d '305419896'\n val Hex = d '0x1F'\n val Bin = b '00FF7a'\n"
      " val Multi = m 'a\\0bc'\n val 'It''s' = s 'say ''hi'''\n val Pct = s '100%%'\n } }";
  ASSERT_EQ(RunText(kScript, true, &reg), eRunOk);
  auto Bytes = [&](const char* pName) {
    const CMemoryRegistry::SValue* p = reg.Value(eRootCurrentUser, "Key With Space", pName);
    // A missing value comes back as the single byte EE, which none of the expectations equals, so
    // the comparison fails without a null pointer being followed.
    return p ? std::vector<uint8_t>(p->s_vData) : std::vector<uint8_t>{0xEE};
  };
  EXPECT_EQ(Bytes("Num"), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(Bytes("Hex"), (std::vector<uint8_t>{0x1F, 0, 0, 0}));
  EXPECT_EQ(Bytes("Bin"), (std::vector<uint8_t>{0x00, 0xFF, 0x7A}));
  EXPECT_EQ(Bytes("Multi"), (std::vector<uint8_t>{'a', 0, 'b', 'c', 0, 0}));
  EXPECT_EQ(Bytes("it's"), (std::vector<uint8_t>{'s', 'a', 'y', ' ', '\'', 'h', 'i', '\'', 0}));
  EXPECT_EQ(Bytes("Pct"), (std::vector<uint8_t>{'1', '0', '0', '%', 0}));
  ASSERT_EQ(RunText(kScript, false, &reg), eRunOk);
  EXPECT_EQ(reg.Size(), 0u);
}

TEST(Registrar, AReplacementIsNeverReadAsScript) {
  CMemoryRegistry reg;
  // Pasted into the script text, this would close the string and open a second root.
  TReplacements repl = {{"MODULE", "x' } HKLM { Evil = s 'y"}};
  const char kScript[] = "HKCU { K = s '%MODULE%' }";
  ASSERT_EQ(CRegistrar::Run(kScript, sizeof(kScript) - 1, repl, true, &reg, nullptr), eRunOk);
  // K is the only key; the whole replacement ends up as text in its value.
  EXPECT_EQ(reg.Size(), 1u);
  EXPECT_FALSE(reg.KeyExists(eRootLocalMachine, "Evil"));
}

TEST(Registrar, ARefusedWriteStopsRegistrationAndUnregistrationGoesOn) {
  CMemoryRegistry reg;
  const char kScript[] = "HKCU { A { X } B { Y } C }";
  // The prefix is the root's number, 1 for the current user, followed by the path in lower case.
  reg.m_strRefuseBelow = "1\\b";
  EXPECT_EQ(RunText(kScript, true, &reg), eRunWriteFailed);
  // Nothing is rolled back: A and X, written before the refusal at B, remain, and C is never
  // reached.
  EXPECT_TRUE(reg.KeyExists(eRootCurrentUser, "A\\X"));
  EXPECT_FALSE(reg.KeyExists(eRootCurrentUser, "C"));
  reg.m_strRefuseBelow.clear();
  ASSERT_EQ(RunText(kScript, true, &reg), eRunOk);
  // Y cannot be removed, which also keeps its parent B. A and C stand on either side of B in the
  // script, so losing both shows that the run went past the failure, which it still reports.
  reg.m_strRefuseBelow = "1\\b\\y";
  EXPECT_EQ(RunText(kScript, false, &reg), eRunWriteFailed);
  EXPECT_FALSE(reg.KeyExists(eRootCurrentUser, "A"));
  EXPECT_FALSE(reg.KeyExists(eRootCurrentUser, "C"));
  EXPECT_TRUE(reg.KeyExists(eRootCurrentUser, "B\\Y"));
}

TEST(Registrar, HostileScriptsAreRefusedBeforeAnythingIsWritten) {
  // The nesting limit lies between the two scripts: 20 levels below the root are accepted, 40 are
  // refused. The deep one is never closed, so the expected result also requires the depth to be
  // checked as braces open, before the end of the text is reached.
  std::string strDeep;
  for (int i = 0; i < 40; ++i) strDeep += "K { ";
  std::string strDeepOk = "HKCU { ";
  for (int i = 0; i < 20; ++i) strDeepOk += "K { ";
  for (int i = 0; i < 21; ++i) strDeepOk += "} ";
  struct SCase {
    std::string strScript;
    int nResult;
    int nLine;
  } aCases[] = {
      {"", eParseEmpty, 0},
      {"   \r\n\t ", eParseEmpty, 2},
      {"HKCU { A = s 'open\n }", eParseUnterminatedText, 2},
      {"HKCU { 'open }", eParseUnterminatedText, 1},
      {"HKXX { A }", eParseUnknownRoot, 1},
      {"'HKCU' { A }", eParseUnknownRoot, 1},
      {"HKCU A }", eParseExpectedBrace, 1},
      {"HKCU { A { B }", eParseUnexpectedEnd, 1},
      {"HKCU { A = s 'x' } }", eParseUnknownRoot, 1},
      {"HKCU { = s 'x' }", eParseExpectedName, 1},
      {"HKCU { NoRemove }", eParseExpectedName, 1},
      {"HKCU { '' }", eParseExpectedName, 1},
      {"HKCU { A = }", eParseExpectedValue, 1},
      {"HKCU { A = s x }", eParseExpectedValue, 1},
      {"HKCU { A = q 'x' }", eParseUnknownType, 1},
      {"HKCU { A = d '4294967296' }", eParseBadNumber, 1},
      {"HKCU { A = d '12a' }", eParseBadNumber, 1},
      {"HKCU { A = d '0x' }", eParseBadNumber, 1},
      {"HKCU { A = b 'ABC' }", eParseBadBinary, 1},
      {"HKCU { A = b 'zz' }", eParseBadBinary, 1},
      {"HKCU { A = s '%NOPE%' }", eParseUnknownVariable, 1},
      {"HKCU { A = s '%MODULE' }", eParseUnknownVariable, 1},
      {"HKCU { " + strDeep, eParseTooDeep, 1},
      {"HKCU { " + std::string(300, 'n') + " }", eParseTooLong, 1},
      {"HKCU { val V { } }", eParseBadValueKey, 1},
      {"HKCU { val V }", eParseBadValueKey, 1},
      {"HKCU { A } junk", eParseUnknownRoot, 1},
      {"HKCU { 'A\\\\B' }", eParseExpectedName, 1},
      {"HKCU { 'A\\\\' }", eParseExpectedName, 1},
      {strDeepOk, eRunOk, 0},
  };
  for (const SCase& c : aCases) {
    CMemoryRegistry reg;
    // Starts at -1, a line no case expects, so a parser that leaves it unset fails the comparison.
    int nLine = -1;
    EXPECT_EQ(RunText(c.strScript, true, &reg, &nLine), c.nResult) << c.strScript.substr(0, 60);
    if (c.nResult != eRunOk) {
      // This holds even for "HKCU { A } junk", whose first block is valid: the whole text is
      // parsed before a key is made.
      EXPECT_EQ(reg.Size(), 0u) << c.strScript.substr(0, 60);
      EXPECT_EQ(nLine, c.nLine) << c.strScript.substr(0, 60);
    }
  }
  EXPECT_STREQ(ParseName(eParseTooDeep), "too deep");
  EXPECT_STREQ(ParseName(999), "unknown");
}

TEST(Registrar, ManyStatementsAreBounded) {
  std::string str = "HKCU { ";
  // The <= makes kMaxStatements + 1 keys, one more than allowed.
  for (size_t i = 0; i <= kMaxStatements; ++i) str += "k ";
  str += "}";
  CMemoryRegistry reg;
  EXPECT_EQ(RunText(str, true, &reg), eParseTooLong);
  EXPECT_EQ(reg.Size(), 0u);
}

}  // namespace
