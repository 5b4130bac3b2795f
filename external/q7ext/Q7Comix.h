// CQ7Comix: the external data object (coclass Q7Comix): runs server procedures through the
// module's transport, keeps each reply as a CRowSet addressed by its position in the
// object's list, stores the values a page hands to its host, and fires _IQ7ComixEvents.
// Callers reach results through the hand-written Invoke (DISPIDs 700-745); most early-bound
// slots are stubs. Apartment object made by the class factory; may be aggregated.
#ifndef Q7_EXT_Q7COMIX_H
#define Q7_EXT_Q7COMIX_H

#include <windows.h>
#include <ocidl.h>

#include <memory>
#include <vector>

#include "ComObject.h"
#include "ConnectionPoint.h"
#include "Q7Ext.h"
#include "RowSet.h"
#include "TypeInfo.h"

// The codes open, copen and the result-set members answer ("Q7ERROR:%d" in texts).
enum EComixCode {
  eComixNoTransport = -1,  // open: no set-up; result sets: handle outside the list
  eComixRequest = -2,      // open: the request failed; result sets: the slot holds no set
  eComixColumn = -3,       // getColumnName: the column is outside the set
  eComixParse = -4,        // open: the reply is refused; getColumnData: no memory
  eComixCellFault = -6,    // getColumnData: a processor fault
  eComixCellOther = -7,    // getColumnData: any other failure
  eComixFault = -9,        // open: a processor fault during the request
  eComixNullCommand = -200,
};

class CQ7Comix : public CComObjectRoot, public IQ7Comix, public IConnectionPointContainer {
 public:
  explicit CQ7Comix(IUnknown* pOuter);
  ~CQ7Comix() override;

  Q7_COM_DELEGATING_UNKNOWN()
  void* QueryOwn(REFIID riid) override;

  // IDispatch: the type library for names, Invoke by DISPID (Q7Comix_Invoke.cpp).
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pCount) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT nIndex, LCID, ITypeInfo** ppInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* pNames, UINT nNames, LCID, DISPID* pIds) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID nId, REFIID riid, LCID, WORD nFlags, DISPPARAMS* pParams, VARIANT* pResult,
                                   EXCEPINFO* pExcep, UINT* pArgErr) override;

  // IConnectionPointContainer: the one point of _IQ7ComixEvents.
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppPoint) override;

  // IQ7Comix's early-bound slots (Q7Comix.cpp).
  HRESULT STDMETHODCALLTYPE open(BSTR, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getColumnCount(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getColumnName(LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getRowCount(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getColumnData(LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE close(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getBasePath() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE putBasePath(BSTR bstrPath) override;
  HRESULT STDMETHODCALLTYPE get_MainWindow(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE put_MainWindow(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE get_UserName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE put_UserName(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE put_Address(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE put_Port(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE DestroyObject() override;
  HRESULT STDMETHODCALLTYPE OpenNewWindow(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getUserID() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getComixID() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setComixID(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getKeyWord() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE putKeyword(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE getVolID() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setVolID(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getIndex() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setIndex(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE getMagIndex() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setMagIndex(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE getQuality() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setQuality(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE billingResult(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE goHome() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getRealName() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE putRealName(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE getAuthorID() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE setAuthorID(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE LogOut() override;
  HRESULT STDMETHODCALLTYPE OpenBook(LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getUserEmail() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE putUserEmail(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE getQ7PlorerPath() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE putURL(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE getURL() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyChmEventLong(LONG) override { return E_NOTIMPL; }
  // Returns copen's result (a handle, 0 or a code below 0) as the call's value.
  HRESULT STDMETHODCALLTYPE copen(BSTR bstrCmd, LONG nSkip, LONG nCount, LONG nPeriod) override;
  HRESULT STDMETHODCALLTYPE resetCache() override;
  HRESULT STDMETHODCALLTYPE putUserClass(BSTR newVal) override;
  HRESULT STDMETHODCALLTYPE getUserClass() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE confirmAdult(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE viewAdultMenu() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE putPayCode(LONG newVal) override;
  HRESULT STDMETHODCALLTYPE getPayCode() override { return E_NOTIMPL; }

  // Text capacities in UTF-16 units, terminator included.
  enum {
    eRealNameSize = 261,
    eKeywordSize = 513,
    eBasePathSize = 261,
    eUserIdSize = 261,
    eUserEmailSize = 261,
    eUrlSize = 1024,
    eUserClassSize = 11,
    eAddressSize = 64,
  };

 private:
  // Result sets and requests (Q7Comix_Data.cpp).
  LONG Open(BSTR bstrCommand, LONG nSkip, LONG nCount);
  LONG OpenText(const char* pName, LONG nSkip, LONG nCount);
  LONG OpenLocked(const char* pName, LONG nSkip, LONG nCount);
  LONG CachedOpen(BSTR bstrCommand, LONG nSkip, LONG nCount, LONG nPeriod);
  LONG Append(std::unique_ptr<CRowSet> pSet);
  LONG ColumnCount(LONG nIndex);
  LONG RowCount(LONG nIndex);
  BSTR ColumnName(LONG nIndex, LONG nCol);
  BSTR ColumnData(LONG nIndex, LONG nRow, LONG nCol);
  LONG CloseSet(LONG nIndex);
  void ReleaseSets();
  // The set of a handle (under m_listLock), or null with *pCode -1 or -2.
  CRowSet* FindSet(LONG nIndex, LONG* pCode);
  void ResetTextsForSetUp();

  // Events (Q7Comix.cpp).
  void Fire(DISPID nId, const LONG* pArgs, UINT nArgs);
  static BSTR ReadPlorerPath();

  LONG m_nComixID;
  LONG m_nVolID;
  LONG m_nIndex;
  LONG m_nMagIndex;
  LONG m_nAuthorID;
  LONG m_nQuality;
  LONG m_nPayCode;
  LONG m_nMainWindow;
  char m_szAddress[eAddressSize];
  LONG m_nPort;
  wchar_t m_szRealName[eRealNameSize];
  wchar_t m_szKeyword[eKeywordSize];
  wchar_t m_szBasePath[eBasePathSize];
  wchar_t m_szUserID[eUserIdSize];
  wchar_t m_szUserEmail[eUserEmailSize];
  wchar_t m_szURL[eUrlSize];
  wchar_t m_szUserClass[eUserClassSize];
  CRITICAL_SECTION m_listLock;  // the result-set list
  std::vector<std::unique_ptr<CRowSet>> m_vSets;
  CConnectionPoint m_events;
  CConnectionPoint* m_apPoints[1];
  CConnectionPointContainer m_container;
};

// A text put: a null BSTR keeps the value; at most nSize - 1 units are kept.
void StoreText(wchar_t* pDest, size_t nSize, BSTR bstr);
// "Q7ERROR:%d" as a new BSTR.
BSTR ErrorText(LONG nCode);

#endif
