// The check on received programs: whether a file is a PE image ("MZ") and whether it
// carries a valid Authenticode signature (WinVerifyTrust, no UI, no revocation check).
// The check is on unless the DWORD "VerifySignatures" under the update object's own key
// HKEY_LOCAL_MACHINE\SOFTWARE\Q7DAVEDA\Q7OAutoUpdate is 0. Any thread; no state.
#ifndef Q7_UPDATE_CODETRUST_H
#define Q7_UPDATE_CODETRUST_H

extern const char kUpdateObjectKey[];
extern const char kVerifySignaturesValue[];

bool IsPeImage(const char* pPath);
bool IsSignatureCheckOn();
// True for a file whose signature verifies.
bool HasValidSignature(const char* pPath);

#endif
