/*
 * Decides whether a file may be taken as a program image. IsTrustedImage asks for the "MZ" start
 * and then, unless the registry switches the check off, for a signature that passes WinVerifyTrust
 * and a second look at the signer's chain. The checks work on the caller's open handle; the
 * overload taking just a path opens and closes its own.
 */
#include "CodeTrust.h"

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include "SafeFile.h"

const char kVerifySignaturesValue[] = "VerifySignatures";

bool IsPeImage(HANDLE h) {
  char a[2] = {0, 0};
  DWORD n = 0;
  OVERLAPPED at = OVERLAPPED();  // from the start, whatever the handle's position
  return ReadFile(h, a, 2, &n, &at) && n == 2 && a[0] == 'M' && a[1] == 'Z';
}

bool IsSignatureCheckOn() {
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUpdateObjectKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return true;
  // The preset 1 and the test below mean that only a REG_DWORD of 0 turns the check off; a missing
  // key, a missing value or another type leaves it on.
  DWORD nValue = 1, nType = 0, nSize = sizeof(nValue);
  const LONG r = RegQueryValueExA(hKey, kVerifySignaturesValue, 0, &nType, reinterpret_cast<BYTE*>(&nValue), &nSize);
  RegCloseKey(hKey);
  return !(r == ERROR_SUCCESS && nType == REG_DWORD && nValue == 0);
}

bool HasValidSignature(HANDLE hFile, const char* pPath) {
  wchar_t wsz[MAX_PATH];
  // The length -1 includes the ending zero, so a path that does not fit MAX_PATH with it fails and
  // counts as unsigned.
  if (MultiByteToWideChar(CP_ACP, 0, pPath, -1, wsz, MAX_PATH) <= 0) return false;
  WINTRUST_FILE_INFO file = WINTRUST_FILE_INFO();
  file.cbStruct = sizeof(file);
  file.pcwszFilePath = wsz;
  file.hFile = hFile;
  WINTRUST_DATA data = WINTRUST_DATA();
  data.cbStruct = sizeof(data);
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &file;
  // Keeps the provider's state open after the call; the signer and certificate read below belong
  // to it until the closing call.
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  const LONG r = WinVerifyTrust(reinterpret_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  bool bTrusted = r == ERROR_SUCCESS;
  if (bTrusted) {
    // The signer's chain must end in a trusted root: Wine's policy passes any root.
    CRYPT_PROVIDER_DATA* pProv = WTHelperProvDataFromStateData(data.hWVTStateData);
    CRYPT_PROVIDER_SGNR* pSigner = pProv ? WTHelperGetProvSignerFromChain(pProv, 0, FALSE, 0) : 0;
    const DWORD kBad = CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_NOT_SIGNATURE_VALID | CERT_TRUST_IS_PARTIAL_CHAIN |
                       CERT_TRUST_IS_NOT_TIME_VALID | CERT_TRUST_IS_REVOKED | CERT_TRUST_IS_NOT_VALID_FOR_USAGE;
    // From here the answer is true only if a chain is built and has none of the kBad bits.
    bTrusted = false;
    PCCERT_CONTEXT pCert = pSigner && pSigner->csCertChain > 0 ? pSigner->pasCertChain[0].pCert : 0;
    CERT_CHAIN_PARA para = CERT_CHAIN_PARA();
    para.cbSize = sizeof(para);
    PCCERT_CHAIN_CONTEXT pChain = 0;
    // The signer's own store supplies intermediate certificates, and the zero time means the chain
    // is judged as of now.
    if (pCert && CertGetCertificateChain(0, pCert, 0, pCert->hCertStore, &para, 0, 0, &pChain)) {
      bTrusted = (pChain->TrustStatus.dwErrorStatus & kBad) == 0;
      CertFreeCertificateChain(pChain);
    }
  }
  // Runs after success and failure alike, since the verify call may leave state to release in both
  // cases.
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(reinterpret_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  return bTrusted;
}

bool HasValidSignature(const char* pPath) {
  HANDLE h = OpenFileToRun(pPath);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool b = HasValidSignature(h, pPath);
  CloseHandle(h);
  return b;
}

bool IsTrustedImage(HANDLE hFile, const char* pPath) {
  return IsPeImage(hFile) && (!IsSignatureCheckOn() || HasValidSignature(hFile, pPath));
}
