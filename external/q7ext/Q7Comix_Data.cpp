// CQ7Comix: requests through the module's transport and cache, and the result-set list.
#include <new>
#include <string>

#include "ExtModule.h"
#include "ProcTransport.h"
#include "Q7Comix.h"
#include "Q7Exception.h"

namespace {
// The command text in the ANSI code page; false for a null BSTR.
bool ToAnsi(BSTR bstr, std::string* pOut) {
  pOut->clear();
  if (!bstr) return false;
  int nUnits = static_cast<int>(SysStringLen(bstr));
  // An empty command is still a command: it goes on as "" and does not earn eComixNullCommand.
  if (nUnits == 0) return true;
  // The first call only measures. The explicit unit count means no terminator is included in n.
  int n = WideCharToMultiByte(CP_ACP, 0, bstr, nUnits, 0, 0, 0, 0);
  if (n <= 0) return true;
  pOut->resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_ACP, 0, bstr, nUnits, &(*pOut)[0], n, 0, 0);
  pOut->resize(std::char_traits<char>::length(pOut->c_str()));  // up to an embedded zero
  return true;
}

// Holds the transport's lock for a scope.
class CTransportLock {
 public:
  // The request and reply buffers are shared by the module, so the lock must cover formatting,
  // sending and parsing. Append takes m_listLock inside it; never take the two in the opposite
  // order.
  CTransportLock() { CProcTransport::Module().Lock(); }
  ~CTransportLock() { CProcTransport::Module().Unlock(); }
};

// Guards m_vSets. A pointer from FindSet is good only while this is held, since another thread
// could close the set.
class CListLock {
 public:
  explicit CListLock(CRITICAL_SECTION* p) : m_p(p) { EnterCriticalSection(m_p); }
  ~CListLock() { LeaveCriticalSection(m_p); }

 private:
  CRITICAL_SECTION* m_p;
};
}  // namespace

// The single space has an effect: DISPID 706 answers S_FALSE for an empty base path, but returns "
// " after this. m_szUserClass is left alone.
void CQ7Comix::ResetTextsForSetUp() {
  // As the first open in the module always has: the page's texts start again from " ".
  m_szRealName[0] = m_szKeyword[0] = m_szBasePath[0] = m_szUserEmail[0] = m_szURL[0] = L' ';
  m_szRealName[1] = m_szKeyword[1] = m_szBasePath[1] = m_szUserEmail[1] = m_szURL[1] = 0;
  m_szUserID[0] = 0;
}

LONG CQ7Comix::Open(BSTR bstrCommand, LONG nSkip, LONG nCount) {
  std::string strName;
  if (!ToAnsi(bstrCommand, &strName)) return eComixNullCommand;
  return OpenText(strName.c_str(), nSkip, nCount);
}

// Turns every exception into eComixFault so that none reaches the COM caller. The lock sits
// outside the try block, so it is still held while the error is logged and is released on return.
LONG CQ7Comix::OpenText(const char* pName, LONG nSkip, LONG nCount) {
  CQ7Translator translator;
  CTransportLock lock;
  try {
    return OpenLocked(pName, nSkip, nCount);
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
  } catch (...) {
  }
  return eComixFault;
}

// The caller must hold the transport's lock.
LONG CQ7Comix::OpenLocked(const char* pName, LONG nSkip, LONG nCount) {
  CProcTransport& transport = CProcTransport::Module();
  CResultCache& cache = ExtModule::Cache();
  // Also taken after any object has shut the transport down. The texts and the cache are reset
  // before InitTransport, so they stay reset even when set-up fails.
  if (!transport.IsReady()) {
    ResetTextsForSetUp();
    cache.Deactivate();
    cache.Activate();
    if (!transport.InitTransport()) return eComixNoTransport;
  }
  char* pText = transport.GetRequestBuffer();
  if (!ProcRequest::FormatRequestText(pName, nSkip, nCount, pText, ProcRequest::kBufferSize)) return eComixRequest;
  uint8_t* pReply = transport.GetReplyBuffer();
  int32_t nLength = transport.SendProcRequest(pText, pReply);
  if (nLength < 0) return eComixRequest;
  // An empty reply is neither cached nor added to the list.
  if (nLength == 0) return 0;
  // Kept before the parse, so a refused reply is kept too (and refused again from memory).
  cache.Store(pName, nSkip, nCount, pReply, static_cast<size_t>(nLength));
  std::unique_ptr<CRowSet> pSet = CRowSet::Parse(pReply, static_cast<size_t>(nLength));
  if (!pSet) return eComixParse;
  return Append(std::move(pSet));
}

// Tries the cache, then the server. With nSkip and nCount both 0 the cache is not consulted; with
// nPeriod of 0 or less the lookup is skipped too. OpenLocked still stores the fresh reply in both
// cases.
LONG CQ7Comix::CachedOpen(BSTR bstrCommand, LONG nSkip, LONG nCount, LONG nPeriod) {
  std::string strName;
  if (!ToAnsi(bstrCommand, &strName)) return eComixNullCommand;
  if (nSkip == 0 && nCount == 0) return OpenText(strName.c_str(), 0, 0);
  // A miss, a refused parse, a failed append or an exception all fall through to OpenText, after
  // this block has released the lock.
  if (nPeriod > 0) {
    CQ7Translator translator;
    CTransportLock lock;
    try {
      std::vector<uint8_t> vReply;
      if (ExtModule::Cache().Lookup(strName.c_str(), nSkip, nCount, nPeriod, &vReply)) {
        std::unique_ptr<CRowSet> pSet = CRowSet::Parse(vReply.data(), vReply.size());
        if (pSet) {
          LONG n = Append(std::move(pSet));
          if (n >= 0) return n;
        }
      }
    } catch (const CQ7Exception& e) {
      e.Log("error.log");
    } catch (...) {
    }
  }
  return OpenText(strName.c_str(), nSkip, nCount);
}

// The handle is the set's index: with three sets in the list the new one gets 3. If the list
// cannot grow it stays as it was and the set is freed with pSet.
LONG CQ7Comix::Append(std::unique_ptr<CRowSet> pSet) {
  CListLock lock(&m_listLock);
  try {
    m_vSets.push_back(std::move(pSet));
  } catch (const std::bad_alloc&) {
    return eComixParse;
  }
  return static_cast<LONG>(m_vSets.size() - 1);
}

// With two sets, handles 0 and 1 are in range and 2 gives -1. *pCode is written only when null is
// returned.
CRowSet* CQ7Comix::FindSet(LONG nIndex, LONG* pCode) {
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vSets.size()) {
    *pCode = eComixNoTransport;
    return 0;
  }
  CRowSet* p = m_vSets[static_cast<size_t>(nIndex)].get();
  if (!p) *pCode = eComixRequest;
  return p;
}

// Counts and codes share the return value: below 0 is a code from FindSet.
LONG CQ7Comix::ColumnCount(LONG nIndex) {
  CListLock lock(&m_listLock);
  LONG nCode = 0;
  CRowSet* p = FindSet(nIndex, &nCode);
  return p ? p->GetColumnCount() : nCode;
}

LONG CQ7Comix::RowCount(LONG nIndex) {
  CListLock lock(&m_listLock);
  LONG nCode = 0;
  CRowSet* p = FindSet(nIndex, &nCode);
  return p ? p->GetRowCount() : nCode;
}

BSTR CQ7Comix::ColumnName(LONG nIndex, LONG nCol) {
  CListLock lock(&m_listLock);
  LONG nCode = 0;
  CRowSet* p = FindSet(nIndex, &nCode);
  if (!p) return ErrorText(nCode);
  std::u16string strName;
  if (!p->GetColumnName(nCol, &strName)) return ErrorText(eComixColumn);
  // The explicit length keeps any zero units inside the name. OLECHAR and char16_t are both 16
  // bits wide on Windows.
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(strName.data()), static_cast<UINT>(strName.size()));
}

// Always tries to answer with text: the cell's own, or "Q7ERROR:" with -1 or -2 for a bad handle,
// -4 for lack of memory, -6 for a CQ7Exception and -7 for anything else.
BSTR CQ7Comix::ColumnData(LONG nIndex, LONG nRow, LONG nCol) {
  CQ7Translator translator;
  CListLock lock(&m_listLock);
  LONG nCode = 0;
  try {
    CRowSet* p = FindSet(nIndex, &nCode);
    if (!p) return ErrorText(nCode);
    std::u16string str = p->GetCellText(nRow, nCol);
    BSTR b = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(str.data()), static_cast<UINT>(str.size()));
    return b ? b : ErrorText(eComixParse);
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
    nCode = eComixCellFault;
  } catch (const std::bad_alloc&) {
    nCode = eComixParse;
  } catch (...) {
    nCode = eComixCellOther;
  }
  return ErrorText(nCode);
}

// With sets 0, 1 and 2, closing 1 makes the old 2 answer to 1. A caller closing several should go
// from the highest handle down.
LONG CQ7Comix::CloseSet(LONG nIndex) {
  CListLock lock(&m_listLock);
  LONG nCode = 0;
  if (!FindSet(nIndex, &nCode)) return nCode;
  CQ7Translator translator;
  try {
    m_vSets.erase(m_vSets.begin() + nIndex);  // later handles move down by one
  } catch (...) {
  }
  return 0;
}

// Every handle given out before this is void, and the next set appended gets 0 again.
void CQ7Comix::ReleaseSets() {
  CListLock lock(&m_listLock);
  m_vSets.clear();
}
