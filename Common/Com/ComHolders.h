// CBstr and CVariant: holders that free the BSTR or clear the VARIANT they own when they
// go; Detach hands the value over to the caller (who frees it then). Any thread.
#ifndef Q7_COM_COMHOLDERS_H
#define Q7_COM_COMHOLDERS_H

#include <windows.h>
#include <oleauto.h>

class CBstr {
 public:
  CBstr() : m_bstr(0) {}
  explicit CBstr(const wchar_t* p) : m_bstr(p ? SysAllocString(p) : 0) {}
  // From ANSI text (CP_ACP); empty on a conversion failure.
  static CBstr FromAnsi(const char* p);
  ~CBstr() { Release(); }
  void Release() {
    if (m_bstr) SysFreeString(m_bstr);
    m_bstr = 0;
  }
  // Takes ownership of b.
  void Attach(BSTR b) {
    Release();
    m_bstr = b;
  }
  BSTR Detach() {
    BSTR b = m_bstr;
    m_bstr = 0;
    return b;
  }
  BSTR* operator&() {
    Release();
    return &m_bstr;
  }
  operator BSTR() const { return m_bstr; }
  UINT Length() const { return m_bstr ? SysStringLen(m_bstr) : 0; }
  CBstr(CBstr&& o) : m_bstr(o.Detach()) {}

 private:
  BSTR m_bstr;
  CBstr(const CBstr&);
  CBstr& operator=(const CBstr&);
};

class CVariant : public VARIANT {
 public:
  CVariant() { VariantInit(this); }
  explicit CVariant(LONG n) {
    VariantInit(this);
    vt = VT_I4;
    lVal = n;
  }
  explicit CVariant(const wchar_t* p) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = SysAllocString(p);
  }
  ~CVariant() { VariantClear(this); }
  void Clear() { VariantClear(this); }

 private:
  CVariant(const CVariant&);
  CVariant& operator=(const CVariant&);
};

#endif
