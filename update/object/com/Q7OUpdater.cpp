/*
 * Gives a host the COM object through which it describes the application and the server, then
 * starts or aborts an update. The properties read and write one record kept by CUpdateModule, so
 * objects in the same module share their values. StartUpdate and AbortUpdating act on that
 * module's job and signal through its abort flag. Construction has to pass the Winsock check and
 * the module's InitModule, and the destructor undoes both in reverse order.
 */
#include "Q7OUpdater.h"

#include <winsock2.h>

#include <string>

#include "PortalSys.h"
#include "Q7Exception.h"
#include "UpdateJob.h"
#include "UpdateModule.h"

namespace {

// The literal is split before the 2 because a hex escape takes in every hex digit that follows,
// and would swallow it.
const char kTextNoWinsock[] =
    "\xC0\xA9\xBC\xD3 \xB9\xF6\xC0\xFC""2 \xB0\xA1 \xBC\xB3\xC4\xA1\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF"
    "\xB4\xD9.\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB \xBD\xC7\xC7\xE0\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";  // 윈속 버전2 가 설치되어 있지 않습니다.프로그램을 실행할 수 없습니다.
const char kCaptionNoWinsock[] = "\xC0\xA9\xBC\xD3\xBF\xA1\xB7\xAF";  // 윈속에러
const char kTextNoMemory[] =
    "\xBD\xC3\xBD\xBA\xC5\xDB\xC0\xC7 \xB8\xDE\xB8\xF0\xB8\xAE\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD5\xB4\xCF\xB4\xD9. "
    "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB \xBD\xC7\xC7\xE0\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";  // 시스템의 메모리가 부족합니다. 프로그램을 실행할 수 없습니다.
const char kCaptionError[] = "\xBF\xA1\xB7\xAF";  // 에러
const char kTextReadingVersion[] =
    "\xB9\xF6\xC0\xFC \xC1\xA4\xBA\xB8\xB8\xA6 \xC0\xD0\xBE\xEE\xB5\xE9\xC0\xCC\xB4\xC2 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";  // 버전 정보를 읽어들이는 중입니다.

// WSAStartup asking for 2.2; a granted version other than 2.2 is given back.
bool CheckWinsock2() {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
  // Winsock can succeed and still grant a lower version than asked for. That startup counts too,
  // so it is balanced before the refusal.
  if (wsa.wVersion != MAKEWORD(2, 2)) {
    WSACleanup();
    return false;
  }
  return true;
}

// Does not return: once the user closes the box the whole host process ends, with exit code 0. The
// constructor relies on this and has no error path of its own.
void Fatal(const char* pText, const char* pCaption) {
  PortalSys::ShowMessageBox(0, pText, pCaption, MB_TOPMOST | MB_ICONERROR);
  ExitProcess(0);
}

// The setting's text as a new BSTR (system code page); -1 when it cannot be allocated.
HRESULT GetText(const char* pText, BSTR* pVal) {
  if (!pVal) return E_POINTER;
  // The length includes the terminator: "abc" gives 4, so 3 characters are allocated and
  // SysAllocStringLen adds room for the end mark.
  const int n = MultiByteToWideChar(CP_ACP, 0, pText, -1, 0, 0);
  *pVal = SysAllocStringLen(0, n > 0 ? n - 1 : 0);
  if (!*pVal) return HRESULT(-1);
  // An empty text has length 1 and needs no conversion; the line below ends the string in either
  // case.
  if (n > 1) MultiByteToWideChar(CP_ACP, 0, pText, -1, *pVal, n);
  (*pVal)[n > 0 ? n - 1 : 0] = 0;
  return S_OK;
}

// The BSTR in the system code page, cut to the 259 bytes a setting holds (never inside a
// double-byte character).
void PutText(BSTR newVal, char* pSetting) {
  const int nLen = int(SysStringLen(newVal));
  std::string s;
  const int n = WideCharToMultiByte(CP_ACP, 0, newVal, nLen, 0, 0, 0, 0);
  // An empty BSTR makes the conversion return 0, and the setting becomes an empty string.
  if (n > 0) {
    s.resize(size_t(n));
    WideCharToMultiByte(CP_ACP, 0, newVal, nLen, &s[0], n, 0, 0);
  }
  size_t nKeep = 0;
  while (nKeep < s.size()) {
    const size_t nChar = IsDBCSLeadByte(static_cast<BYTE>(s[nKeep])) && nKeep + 1 < s.size() ? 2 : 1;
    // With 258 bytes kept and a double-byte character next, 260 exceeds 259, so the copy stops at
    // 258 and the end mark still fits.
    if (nKeep + nChar > kSettingChars - 1) break;
    nKeep += nChar;
  }
  memcpy(pSetting, s.data(), nKeep);
  pSetting[nKeep] = 0;
}

SUpdateSettings& Settings() { return CUpdateModule::Get().m_Settings; }

}  // namespace

CQ7OUpdater::CQ7OUpdater(IUnknown* pOuter)
    : CComObjectRoot(pOuter),
      m_events(GetControlling(), this, DIID__IQ7OUpdaterEvents),
      m_container(m_apPoints, 1),
      m_pJob(0),
      m_bModule(0) {
  m_apPoints[0] = &m_events;
  if (!CheckWinsock2()) Fatal(kTextNoWinsock, kCaptionNoWinsock);
  CUpdateModule& module = CUpdateModule::Get();
  if (!module.InitModule(this)) Fatal(kTextNoMemory, kCaptionError);
  m_bModule = 1;
  m_pJob = module.GetJob();
}

CQ7OUpdater::~CQ7OUpdater() {
  // TermModule is called only for an object whose InitModule succeeded.
  if (m_bModule) CUpdateModule::Get().TermModule(this);
  WSACleanup();
  m_events.UnadviseAll();
}

HRESULT CQ7OUpdater::Create(IUnknown* pOuter, REFIID riid, void** ppv) {
  // The module serves one update at a time: a new object would take the running job's
  // events and settings away from its host.
  if (CUpdateModule::Get().IsJobRunning()) {
    // COM callers expect a null pointer along with a failure code.
    if (ppv) *ppv = 0;
    return HRESULT_FROM_WIN32(ERROR_BUSY);
  }
  return CComObjectRoot::Create<CQ7OUpdater>(pOuter, riid, ppv);
}

void* CQ7OUpdater::QueryOwn(REFIID riid) {
  // The casts matter because the object has several bases: each interface has its own address
  // within it, and a void pointer can no longer be adjusted by the caller.
  if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IQ7OUpdater)) return static_cast<IQ7OUpdater*>(this);
  if (IsEqualIID(riid, IID_IConnectionPointContainer)) return static_cast<IConnectionPointContainer*>(this);
  return 0;
}

HRESULT CQ7OUpdater::get_AppName(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  const std::wstring& s = Settings().s_strAppName;
  *pVal = SysAllocStringLen(s.data(), UINT(s.size()));
  return *pVal ? S_OK : HRESULT(-1);
}

HRESULT CQ7OUpdater::put_AppName(BSTR newVal) {
  const UINT n = SysStringLen(newVal);
  // Kept as wide text and cut at 259 characters. A null BSTR has length 0 and clears the name,
  // whereas the other text properties do not accept null as a new value.
  Settings().s_strAppName.assign(newVal ? newVal : L"", n < kSettingChars - 1 ? n : kSettingChars - 1);
  return S_OK;
}

HRESULT CQ7OUpdater::StartUpdate() {
  CUpdateModule& module = CUpdateModule::Get();
  // Cleared before the job starts, so that an earlier AbortUpdating does not stop the new run.
  InterlockedExchange(&module.m_nAbort, 0);
  module.Message(kTextReadingVersion);
  module.Progress(0, 0);
  // A job is started only when the previous one has finished; otherwise the call changes nothing
  // about the running job and still returns S_OK.
  if (m_pJob && m_pJob->m_nFinished >= 1) m_pJob->Start(0, 0x400000, 0, 0);
  return S_OK;
}

HRESULT CQ7OUpdater::AbortUpdating() {
  CQ7Translator translator;
  CUpdateModule& module = CUpdateModule::Get();
  // Exceptions end here, because none may cross a COM method; the host gets S_OK even then.
  try {
    InterlockedExchange(&module.m_nAbort, 1);
    // The job is told to abort only while it is unfinished, but the steps below also run when no
    // job is active.
    if (m_pJob && m_pJob->m_nFinished < 1) m_pJob->Abort();
    // Never start the application on half-replaced files.
    module.m_Installer.WaitForFile();
    const uint16_t nAppId = module.m_Settings.s_nAppID;
    // Numbers 20 to 30, both ends included, are not launched from here; 19 and 31 are.
    if (nAppId < 20 || nAppId > 30) module.m_Installer.LaunchApp();
    module.End();
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
  } catch (...) {
  }
  return S_OK;
}

HRESULT CQ7OUpdater::get_CommandParam(BSTR* pVal) { return GetText(Settings().s_szCommandParam, pVal); }
HRESULT CQ7OUpdater::put_CommandParam(BSTR newVal) {
  // A null BSTR leaves the present value in place and still reports success, as in put_AppPath and
  // put_AppExecutable.
  if (newVal) PutText(newVal, Settings().s_szCommandParam);
  return S_OK;
}

HRESULT CQ7OUpdater::get_CloseAfterLaunch(LONG* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = Settings().s_nCloseAfterLaunch != 0 ? 1 : 0;
  return S_OK;
}
HRESULT CQ7OUpdater::put_CloseAfterLaunch(LONG newVal) {
  // Stored as given; the getter turns any nonzero value into 1, so 5 reads back as 1.
  Settings().s_nCloseAfterLaunch = newVal;
  return S_OK;
}

HRESULT CQ7OUpdater::get_UpgradeServerAddr(BSTR* pVal) { return GetText(Settings().s_szUpgradeServerAddr, pVal); }
HRESULT CQ7OUpdater::put_UpgradeServerAddr(BSTR newVal) {
  // Unlike the other text properties, a null address is reported as an error; the stored address
  // stays.
  if (!newVal) return E_FAIL;
  PutText(newVal, Settings().s_szUpgradeServerAddr);
  return S_OK;
}

HRESULT CQ7OUpdater::get_UpgradeServerPort(LONG* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = LONG(Settings().s_nUpgradeServerPort);
  return S_OK;
}
HRESULT CQ7OUpdater::put_UpgradeServerPort(LONG newVal) {
  // Only the low 16 bits are kept, without an error: 65537 becomes 1 and -1 becomes 65535.
  Settings().s_nUpgradeServerPort = uint16_t(newVal & 0xFFFF);
  return S_OK;
}

HRESULT CQ7OUpdater::get_AppPath(BSTR* pVal) { return GetText(Settings().s_szAppPath, pVal); }
HRESULT CQ7OUpdater::put_AppPath(BSTR newVal) {
  if (newVal) PutText(newVal, Settings().s_szAppPath);
  return S_OK;
}

HRESULT CQ7OUpdater::get_AppExecutable(BSTR* pVal) { return GetText(Settings().s_szAppExecutable, pVal); }
HRESULT CQ7OUpdater::put_AppExecutable(BSTR newVal) {
  if (newVal) PutText(newVal, Settings().s_szAppExecutable);
  return S_OK;
}

HRESULT CQ7OUpdater::get_AppID(LONG* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = LONG(Settings().s_nAppID);
  return S_OK;
}
HRESULT CQ7OUpdater::put_AppID(LONG newVal) {
  // Cut to 16 bits like the port, so 65556 is stored as 20 and then falls into the range that
  // AbortUpdating does not launch.
  Settings().s_nAppID = uint16_t(newVal & 0xFFFF);
  return S_OK;
}

HRESULT CQ7OUpdater::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  return m_container.EnumConnectionPoints(ppEnum);
}
HRESULT CQ7OUpdater::FindConnectionPoint(REFIID riid, IConnectionPoint** ppPoint) {
  return m_container.FindConnectionPoint(riid, ppPoint);
}
