// Fuzz target of the installer's registry files. The first byte picks: even, the rest is a
// registry editor file (.reg); odd, a registrar script (.RGS) flattened to records.
// Asserts: no sanitizer report; a parsed file gives records that a recording registry sees
// written one for one, in order, unchanged (what is checked is what is written); its
// records hold no byte a second reader could split on and stay within their limits; written
// back as a .reg and read again they are the same; a script's records write the registry
// its own registration writes; a record set that passes the rules passes record by record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MemoryRegistry.h"
#include "RegFile.h"
#include "RegistryRules.h"

namespace {

using Registrar::SRegRecord;
using Registrar::TRegRecords;

// The registry as a list of the calls it was given.
class CRecordingSink : public Registrar::IRegistrySink {
 public:
  bool CreateKey(Registrar::ERoot e, const std::string& p) override { return Add(SRegRecord::eKindKey, e, p); }
  bool KeyExists(Registrar::ERoot, const std::string&) override { return true; }
  bool DeleteTree(Registrar::ERoot e, const std::string& p) override { return Add(SRegRecord::eKindDeleteKey, e, p); }
  bool DeleteIfEmpty(Registrar::ERoot, const std::string&) override { std::abort(); }
  bool SetValue(Registrar::ERoot e, const std::string& p, const std::string& n, Registrar::EValueType t,
                const std::vector<uint8_t>& v) override {
    return Add(SRegRecord::eKindValue, e, p, n, uint32_t(t), v);
  }
  bool DeleteValue(Registrar::ERoot e, const std::string& p, const std::string& n) override {
    return Add(SRegRecord::eKindDeleteValue, e, p, n);
  }
  TRegRecords m_v;

 private:
  bool Add(SRegRecord::EKind k, Registrar::ERoot e, const std::string& p, const std::string& n = std::string(),
           uint32_t t = 0, const std::vector<uint8_t>& v = std::vector<uint8_t>()) {
    SRegRecord r;
    r.s_eKind = k;
    r.s_eRoot = e;
    r.s_strPath = p;
    r.s_strName = n;
    r.s_nType = t;
    r.s_vData = v;
    m_v.push_back(r);
    return true;
  }
};

bool Same(const SRegRecord& a, const SRegRecord& b) {
  const bool bValue = a.s_eKind == SRegRecord::eKindValue;
  const bool bNamed = bValue || a.s_eKind == SRegRecord::eKindDeleteValue;
  return a.s_eKind == b.s_eKind && a.s_eRoot == b.s_eRoot && a.s_strPath == b.s_strPath &&
         (!bNamed || a.s_strName == b.s_strName) && (!bValue || (a.s_nType == b.s_nType && a.s_vData == b.s_vData));
}

bool SameAll(const TRegRecords& a, const TRegRecords& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

std::string Quote(const std::string& s) {
  std::string r = "\"";
  for (char c : s) r += c == '\\' || c == '"' ? std::string("\\") + c : std::string(1, c);
  return r + "\"";
}

// The records as a registry editor writes them (an independent writer of the format).
std::string Format(const TRegRecords& v) {
  static const char* const kRoots[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                       "HKEY_CURRENT_CONFIG"};
  std::string s = "REGEDIT4\r\n";
  for (const SRegRecord& r : v) {
    const std::string strKey = std::string(kRoots[r.s_eRoot]) + "\\" + r.s_strPath;
    switch (r.s_eKind) {
      case SRegRecord::eKindKey: s += "[" + strKey + "]\r\n"; break;
      case SRegRecord::eKindDeleteKey: s += "[-" + strKey + "]\r\n"; break;
      case SRegRecord::eKindDeleteValue: s += "[" + strKey + "]\r\n" + Quote(r.s_strName) + "=-\r\n"; break;
      case SRegRecord::eKindValue: {
        static const char kHex[] = "0123456789abcdef";
        s += "[" + strKey + "]\r\n" + Quote(r.s_strName) + "=hex(" + kHex[r.s_nType & 15] + "):";
        for (size_t i = 0; i < r.s_vData.size(); ++i) {
          s += i ? ",\\\r\n  " : "";
          s += kHex[r.s_vData[i] >> 4];
          s += kHex[r.s_vData[i] & 15];
        }
        s += "\r\n";
        break;
      }
    }
  }
  return s;
}

void CheckRecords(const TRegRecords& v) {
  for (const SRegRecord& r : v)
    if (r.s_vData.size() > Registrar::kMaxValue) std::abort();
  CRecordingSink sink;
  if (!Registrar::WriteRecords(v, &sink) || !SameAll(sink.m_v, v)) std::abort();
  std::vector<std::string> vFiles;
  std::string strRefused;
  if (CheckRegRecords(v, "Wexhop", &vFiles, &strRefused) == 1) {
    size_t nFiles = 0;
    for (const SRegRecord& r : v) {
      std::vector<std::string> vOne;
      if (CheckRegRecords(TRegRecords(1, r), "Wexhop", &vOne, &strRefused) != 1) std::abort();
      nFiles += vOne.size();
    }
    if (nFiles != vFiles.size()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  const char* pText = reinterpret_cast<const char*>(pData + 1);
  const size_t n = nSize - 1;
  if (pData[0] & 1) {
    Registrar::CRegistrarScript script;
    if (script.Parse(pText, n, {{"MODULE", "c:\\q7\\a.rgs"}}) != Registrar::eParseOk) return 0;
    const TRegRecords v = Registrar::ScriptRecords(script);
    CheckRecords(v);
    CMemoryRegistry regRun, regRecords;
    const bool bRun = Registrar::CRegistrar::Run(script, true, &regRun) == Registrar::eRunOk;
    const bool bRecords = Registrar::WriteRecords(v, &regRecords);
    if (bRun != bRecords || (bRun && regRun.Dump() != regRecords.Dump())) std::abort();
    return 0;
  }
  Registrar::CRegFile file;
  const int nResult = file.Parse(pText, n);
  if (std::string(Registrar::RegFileErrorName(nResult)) == "unknown") std::abort();
  if (nResult != Registrar::eRegOk) {
    if (!file.m_vRecords.empty()) std::abort();
    return 0;
  }
  for (const SRegRecord& r : file.m_vRecords) {
    if (r.s_strPath.empty() || r.s_strPath.find_first_of("[]") != std::string::npos || r.s_strPath.size() > n)
      std::abort();
    for (char c : r.s_strPath + r.s_strName)
      if ((uint8_t(c) < 0x20 && c != '\t') || c == 0x7F) std::abort();
    if (r.s_strName.size() > Registrar::kMaxName) std::abort();
  }
  CheckRecords(file.m_vRecords);
  // Written back and read again: the same writes.
  const std::string strAgain = Format(file.m_vRecords);
  Registrar::CRegFile again;
  if (again.Parse(strAgain.data(), strAgain.size()) == Registrar::eRegOk) {
    TRegRecords vExpected;
    for (const SRegRecord& r : file.m_vRecords) {
      if (r.s_eKind == SRegRecord::eKindValue || r.s_eKind == SRegRecord::eKindDeleteValue) {
        SRegRecord k;
        k.s_eRoot = r.s_eRoot;
        k.s_strPath = r.s_strPath;
        vExpected.push_back(k);
      }
      vExpected.push_back(r);
    }
    if (!SameAll(again.m_vRecords, vExpected)) std::abort();
  } else {
    // Only what the writer's form grew past a limit may fail to read back: a value's hex
    // past the line limit, the text or the record count past theirs.
    bool bLong = strAgain.size() > Registrar::kMaxText || 2 * file.m_vRecords.size() > Registrar::kMaxStatements;
    for (const SRegRecord& r : file.m_vRecords)
      bLong = bLong || r.s_vData.size() * 3 + 2 * r.s_strName.size() + 32 > Registrar::kMaxRegLine;
    if (!bLong) std::abort();
  }
  return 0;
}
