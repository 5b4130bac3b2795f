// The registry-file reader: the records of each line form, both encodings, and the bytes
// and forms it refuses (where a second reader would read something else).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MemoryRegistry.h"
#include "RegFile.h"

namespace {

using namespace Registrar;

// Registry-file text built in memory goes through CRegFile::Parse, and Records() with Hex() turns
// the resulting records into a listing that is compared as one string, so order, types and bytes
// are all checked together. WriteRecords() then applies such records to a CMemoryRegistry. The
// last test takes the other source of records, a registrar script flattened by ScriptRecords(),
// and requires the same registry content as running that script directly.
std::string Hex(const std::vector<uint8_t>& v) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (uint8_t b : v) s += std::string(1, kHex[b >> 4]) + kHex[b & 15];
  return s;
}

// One line per record: kind, root, path, [name], type, data.
std::string Records(const TRegRecords& v) {
  std::string s;
  for (const SRegRecord& r : v) {
    // Indexed by s_eKind, so the order here must follow the enumerators of SRegRecord.
    static const char* const kKinds[] = {"key", "del", "val", "delval"};
    s += std::string(kKinds[r.s_eKind]) + " " + std::to_string(r.s_eRoot) + " " + r.s_strPath;
    // The comparison relies on the two value kinds coming last: both carry a name, but only
    // eKindValue has a type and data to print. The default value has an empty name and shows as
    // [].
    if (r.s_eKind >= SRegRecord::eKindValue) s += " [" + r.s_strName + "]";
    if (r.s_eKind == SRegRecord::eKindValue) s += " " + std::to_string(r.s_nType) + " " + Hex(r.s_vData);
    s += "\n";
  }
  return s;
}

TEST(RegFile, ReadsEveryLineForm) {
  // The text mixes the forms on purpose: a comment that yields no record, brackets inside a quoted
  // value, escaped backslashes and quotes, hex data continued on a second line, blanks around a
  // key line, a short root name, and lines ended by a bare line feed.
  const std::string strText =
      "REGEDIT4\r\n\r\n; a comment\r\n[HKEY_CLASSES_ROOT\\Wexhop.File]\r\n@=\"Wexhop [file]\"\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Wexhop]\r\n\"PATH\"=\"c:\\\\games \\\"q\\\"\"\r\n"
      "\"Data\"=hex:00,01,\\\r\n  02,03\r\n\"N\"=dword:0000002a\r\n\"E\"=hex(2):41,00\r\n\"Gone\"=-\r\n"
      "  [-HKEY_CURRENT_USER\\SOFTWARE\\Q7DAVEDA\\Wexhop\\Old]  \r\n[HKCU\\x]\n\"q\"=hex(b):01,02,03,04,05,06,07,08\n";
  CRegFile file;
  ASSERT_EQ(file.Parse(strText.data(), strText.size()), eRegOk) << file.m_nErrorLine;
  // Strings gain a terminating NUL, so the default value ends in 00, while hex data stays as
  // written. The dword 0000002a is stored low byte first as 2A000000, and the number in hex(b)
  // becomes type 11.
  EXPECT_EQ(Records(file.m_vRecords),
            "key 0 Wexhop.File\n"
            "val 0 Wexhop.File [] 1 576578686F70205B66696C655D00\n"
            "key 2 SOFTWARE\\Q7DAVEDA\\Wexhop\n"
            "val 2 SOFTWARE\\Q7DAVEDA\\Wexhop [PATH] 1 633A5C67616D65732022712200\n"
            "val 2 SOFTWARE\\Q7DAVEDA\\Wexhop [Data] 3 00010203\n"
            "val 2 SOFTWARE\\Q7DAVEDA\\Wexhop [N] 4 2A000000\n"
            "val 2 SOFTWARE\\Q7DAVEDA\\Wexhop [E] 2 4100\n"
            "delval 2 SOFTWARE\\Q7DAVEDA\\Wexhop [Gone]\n"
            "del 1 SOFTWARE\\Q7DAVEDA\\Wexhop\\Old\n"
            "key 1 x\n"
            "val 1 x [q] 11 0102030405060708\n");
  // Written as read, in order.
  CMemoryRegistry reg;
  // The registry starts empty, so the records that delete Gone and Old find nothing to remove, and
  // WriteRecords() must still report success.
  ASSERT_TRUE(WriteRecords(file.m_vRecords, &reg));
  const CMemoryRegistry::SValue* p = reg.Value(eRootLocalMachine, "SOFTWARE\\Q7DAVEDA\\Wexhop", "Data");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Hex(p->s_vData), "00010203");
}

TEST(RegFile, TheUnicodeFormIsReadAsItsAsciiText) {
  const std::string strAscii =
      "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\a]\r\n\"s\"=\"x\"\r\n\"m\"=hex(7):61,00,00,00,00,00\r\n";
  // FF FE is the byte order mark of little-endian UTF-16; the loop then gives each ASCII character
  // a zero high byte.
  std::string strWide = "\xFF\xFE";
  for (char c : strAscii) strWide += std::string(1, c) + std::string(1, '\0');
  CRegFile file;
  ASSERT_EQ(file.Parse(strWide.data(), strWide.size()), eRegOk);
  // Under this header the hex(7) bytes are UTF-16 as well, so the six bytes 61 00 00 00 00 00 are
  // three units and narrow to 61 00 00.
  EXPECT_EQ(Records(file.m_vRecords), "key 1 a\nval 1 a [s] 1 7800\nval 1 a [m] 7 610000\n");
  // A unit beyond ASCII has no faithful ANSI form here: refused.
  strWide[strWide.size() - 7] = '\xC5';
  strWide[strWide.size() - 6] = '\xD1';
  EXPECT_EQ(file.Parse(strWide.data(), strWide.size()), eRegBadByte);
}

TEST(RegFile, RefusesWhatAnotherReaderWouldReadOtherwise) {
  // The quoted text alone is kMaxValue long, before the terminating NUL that a string record
  // carries. The expected result is the value error, so the line limit has to leave room for this
  // whole line.
  const std::string strLongValue = "REGEDIT4\r\n[HKCU\\a]\r\n\"v\"=\"" + std::string(kMaxValue, 'x') + "\"\r\n";
  // The name alone fills kMaxRegLine, and the quotes and equals sign take the line five characters
  // past it.
  const std::string strLongLine = "REGEDIT4\r\n[HKCU\\a]\r\n\"" + std::string(kMaxRegLine, 'n') + "\"=\"\"\r\n";
  const std::string strLongPart = "REGEDIT4\r\n[HKCU\\" + std::string(kMaxName + 1, 'k') + "]\r\n";
  // The text is a std::string because one case carries a NUL in its middle: its first 20 bytes are
  // the header and a complete key line, and a reader that stops at the NUL would miss the second
  // key. pName identifies the failing case in the test output.
  struct {
    const char* pName;
    std::string strText;
    int nResult;
  } const aCases[] = {
      {"NoHeader", "[HKCU\\a]\r\n", eRegNoHeader},
      {"OtherHeader", "REGEDIT5\r\n", eRegNoHeader},
      {"NulThenKey", std::string("REGEDIT4\r\n[HKCU\\a]\r\n", 20) + std::string(1, '\0') + "[HKLM\\SOFTWARE\\x]\r\n",
       eRegBadByte},
      {"Control", "REGEDIT4\r\n[HKCU\\a\x01]\r\n", eRegBadByte},
      {"Delete", "REGEDIT4\r\n[HKCU\\a\x7F]\r\n", eRegBadByte},
      {"LoneCarriageReturn", "REGEDIT4\r\n[HKCU\\a]\r[HKLM\\SOFTWARE\\x]\r\n", eRegBadByte},
      {"BracketInsideKey", "REGEDIT4\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Q7DAVEDA\\Wexhop]x\\Evil]\r\n", eRegBadKey},
      {"OpenBracketInsideKey", "REGEDIT4\r\n[HKCU\\a[b]\r\n", eRegBadKey},
      {"Unclosed", "REGEDIT4\r\n[HKCU\\a\r\n", eRegBadKey},
      {"WholeRoot", "REGEDIT4\r\n[HKEY_CURRENT_USER]\r\n", eRegBadKey},
      {"EmptyPart", "REGEDIT4\r\n[HKCU\\a\\\\b]\r\n", eRegBadKey},
      {"TrailingSeparator", "REGEDIT4\r\n[HKCU\\a\\]\r\n", eRegBadKey},
      {"PartTooLong", strLongPart, eRegBadKey},
      {"UnknownRoot", "REGEDIT4\r\n[HKEY_EVERYWHERE\\a]\r\n", eRegUnknownRoot},
      {"ValueFirst", "REGEDIT4\r\n\"a\"=\"b\"\r\n", eRegNoKey},
      {"ValueOfADeletedKey", "REGEDIT4\r\n[-HKCU\\a]\r\n\"a\"=\"b\"\r\n", eRegNoKey},
      {"JunkAfterString", "REGEDIT4\r\n[HKCU\\a]\r\n\"a\"=\"b\"x\r\n", eRegBadValue},
      {"UnknownEscape", "REGEDIT4\r\n[HKCU\\a]\r\n\"a\"=\"b\\n\"\r\n", eRegBadValue},
      {"LongDword", "REGEDIT4\r\n[HKCU\\a]\r\n\"a\"=dword:123456789\r\n", eRegBadValue},
      {"OddHex", "REGEDIT4\r\n[HKCU\\a]\r\n\"a\"=hex:0,01\r\n", eRegBadValue},
      {"HexTrailingComma", "REGEDIT4\r\n[HKCU\\a]\r\n\"a\"=hex:01,\r\n", eRegBadValue},
      {"HexContinuedAtEnd", "REGEDIT4\r\n[HKCU\\a]\r\n\"a\"=hex:01,\\", eRegBadValue},
      {"TypeBeyondQword", "REGEDIT4\r\n[HKCU\\a]\r\n\"a\"=hex(c):01\r\n", eRegBadValue},
      {"OtherLine", "REGEDIT4\r\n[HKCU\\a]\r\nsomething\r\n", eRegBadValue},
      {"ValueTooLong", strLongValue, eRegValueTooLong},
      {"LineTooLong", strLongLine, eRegLineTooLong},
  };
  for (const auto& c : aCases) {
    CRegFile file;
    EXPECT_EQ(file.Parse(c.strText.data(), c.strText.size()), c.nResult) << c.pName;
    // A refusal leaves no records, even where a valid key line came before the bad one, as in
    // LongDword; a caller therefore cannot apply half a file.
    EXPECT_TRUE(file.m_vRecords.empty()) << c.pName;
  }
}

TEST(RegFile, AScriptFlattensToTheWritesOfItsRegistration) {
  const char kScript[] =
      "HKCR { NoRemove CLSID { ForceRemove {04B42DDB-AF7C-4745-B7CB-197334E66C48} = s 'C' "
      "{ InprocServer32 = s '%MODULE%' { val ThreadingModel = s 'Apartment' } } } Delete Old.Key }";
  CRegistrarScript script;
  ASSERT_EQ(script.Parse(kScript, std::strlen(kScript), {{"MODULE", "c:\\q7\\a.dll"}}), eParseOk);
  const TRegRecords v = ScriptRecords(script);
  // ForceRemove becomes a delete followed by a create of the same key, NoRemove leaves only a
  // plain create, and Delete a single delete. Parents come before their children, and the root
  // itself gets no record.
  EXPECT_EQ(Records(v),
            "key 0 CLSID\n"
            "del 0 CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}\n"
            "key 0 CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}\n"
            "val 0 CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48} [] 1 4300\n"
            "key 0 CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}\\InprocServer32\n"
            "val 0 CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}\\InprocServer32 [] 1 633A5C71375C612E646C6C00\n"
            "val 0 CLSID\\{04B42DDB-AF7C-4745-B7CB-197334E66C48}\\InprocServer32 [ThreadingModel] 1 "
            "41706172746D656E7400\n"
            "del 0 Old.Key\n");
  // Two separate registries, one filled by the interpreter and one from the records, so that equal
  // dumps show both routes write the same.
  CMemoryRegistry regRun, regRecords;
  ASSERT_EQ(CRegistrar::Run(script, true, &regRun), eRunOk);
  ASSERT_TRUE(WriteRecords(v, &regRecords));
  EXPECT_EQ(regRun.Dump(), regRecords.Dump());
}

}  // namespace
