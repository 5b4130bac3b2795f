/*
 * Finds where an application is installed and which program to start. FindAppInstall builds the
 * key path, opens the key and lets Lookup read and check the values through IInstallSource;
 * UseTemporaryInstall supplies a fallback folder. A lookup that fails late leaves the folder it
 * had already stored in the target, and UseTemporaryInstall overwrites both that and the
 * executable.
 */
#include "InstallLookup.h"

#include <cstdio>
#include <cstring>

#include "UpgradeTarget.h"

namespace {

bool IsPalisor(const char* pName) {
  auto same = [](const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
      char x = *a >= 'A' && *a <= 'Z' ? char(*a + 32) : *a, y = *b >= 'A' && *b <= 'Z' ? char(*b + 32) : *b;
      if (x != y) return false;
    }
    return *a == *b;
  };
  return same(pName, "PalisorV.600") || same(pName, "PalisorV.700");
}

// A registry value that fits a 260-byte field with room to spare: below 259 characters,
// no NUL inside (a value with one would name a different path than it shows).
bool Acceptable(const std::string& s) { return s.size() < kUpgradeFieldChars - 1 && s.find('\0') == std::string::npos; }

int Lookup(IInstallSource* pSource, SUpgradeTarget* pTarget) {
  std::string strPath;
  if (!pSource->ReadString("PATH", &strPath) || !Acceptable(strPath)) return 0;
  if (IsPalisor(pTarget->s_szAppName)) pSource->SetCurrentDir(strPath.c_str());
  if (strPath.size() <= 1) return 0;
  // The length was tested before this, so "C:\" becomes "C:", while a value of two backslashes
  // ends up empty.
  for (int i = 0; i < 2 && !strPath.empty() && strPath.back() == '\\'; ++i) strPath.pop_back();
  std::snprintf(pTarget->s_szInstallDir, sizeof pTarget->s_szInstallDir, "%s", strPath.c_str());
  if (!pSource->FileExists((strPath + "\\list.udt").c_str()) && !pSource->FileExists((strPath + "\\update.fid").c_str()))
    return 0;
  std::string strApp;
  if (!pSource->ReadString("APP", &strApp) || !Acceptable(strApp)) return 0;
  std::snprintf(pTarget->s_szExecutable, sizeof pTarget->s_szExecutable, "%s", strApp.c_str());
  return 1;
}

}  // namespace

int FindAppInstall(IInstallSource* pSource, SUpgradeTarget* pTarget) {
  const int nLen = std::snprintf(pTarget->s_szKeyPath, sizeof pTarget->s_szKeyPath, "SOFTWARE\\Q7DAVEDA\\%s",
                                 pTarget->s_szAppName);
  // snprintf returns the length it wanted, so a cut path shows here. The prefix takes 18
  // characters, which leaves 241 for the name.
  if (nLen < 0 || nLen >= int(sizeof pTarget->s_szKeyPath)) {
    pTarget->s_szKeyPath[0] = '\0';
    return 0;
  }
  // The user's key is tried only when the machine's key cannot be opened, not when its values are
  // refused.
  if (!pSource->OpenKey(IInstallSource::eLocalMachine, pTarget->s_szKeyPath) &&
      !pSource->OpenKey(IInstallSource::eCurrentUser, pTarget->s_szKeyPath))
    return 0;
  const int nFound = Lookup(pSource, pTarget);
  pSource->CloseKey();
  return nFound;
}

void UseTemporaryInstall(const char* pTempDir, SUpgradeTarget* pTarget) {
  const size_t n = pTempDir ? std::strlen(pTempDir) : 0;
  std::snprintf(pTarget->s_szInstallDir, sizeof pTarget->s_szInstallDir, "%s",
                n > 0 && n < kUpgradeFieldChars ? pTempDir : "c:");
  pTarget->s_szExecutable[0] = '\0';
}
