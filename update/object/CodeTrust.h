// The check on received code: whether a file is a PE image ("MZ") and whether it carries a
// valid Authenticode signature (WinVerifyTrust on the open file, no UI, no revocation
// check). The check is on unless the DWORD "VerifySignatures" under the update object's
// own key HKEY_LOCAL_MACHINE\SOFTWARE\Q7DAVEDA\Q7OAutoUpdate is 0. The handle forms read
// the file the caller holds open (see SafeFile.h), so what is checked is what runs. Any thread.
#ifndef Q7_UPDATE_CODETRUST_H
#define Q7_UPDATE_CODETRUST_H

#include <windows.h>

#include "RegistryRules.h"

extern const char kVerifySignaturesValue[];

bool IsPeImage(HANDLE hFile);
bool IsSignatureCheckOn();
// True for a file whose signature verifies; pPath only names it to the trust provider.
bool HasValidSignature(HANDLE hFile, const char* pPath);
// The same for a file by path, held open without write or delete sharing while checked.
bool HasValidSignature(const char* pPath);
// A program image that may run: PE, and signed unless the check is off.
bool IsTrustedImage(HANDLE hFile, const char* pPath);

#endif
