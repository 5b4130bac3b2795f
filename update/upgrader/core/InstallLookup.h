// The installation of an application as the registry records it: the key
// "SOFTWARE\Q7DAVEDA\<name>" under HKEY_LOCAL_MACHINE, else HKEY_CURRENT_USER, its "PATH"
// (the folder holding the version list) and "APP" (the program to start). The rules are
// platform-free; IInstallSource is the registry and the file system (Win32 in the program,
// a fake in tests). Window thread; one lookup at a time per source.
#ifndef Q7_UPGRADER_CORE_INSTALLLOOKUP_H
#define Q7_UPGRADER_CORE_INSTALLLOOKUP_H

#include <string>

struct SUpgradeTarget;

class IInstallSource {
 public:
  enum EHive { eLocalMachine, eCurrentUser };
  virtual ~IInstallSource() {}
  // Opens the key for reading; 1 or 0. At most one key is open; CloseKey closes it.
  virtual int OpenKey(EHive eHive, const char* pPath) = 0;
  // A string value of the open key: 1 and its text (no terminator; at most 260 bytes are
  // asked for: a longer value fails), or 0.
  virtual int ReadString(const char* pValue, std::string* pText) = 0;
  virtual void CloseKey() = 0;
  virtual bool FileExists(const char* pPath) = 0;
  virtual void SetCurrentDir(const char* pPath) = 0;
};

// Fills the key path, the install folder and the executable of the target from its name:
// 1 when the installation was found (a folder of 2 to 258 characters, with "list.udt" or
// "update.fid" in it, and an "APP" below 259 characters); else 0. A value of 259 characters
// or more is refused, never cut. Palisor rows first make the folder, as read, the current
// directory. One trailing backslash is removed, then one more. The key is always closed.
int FindAppInstall(IInstallSource* pSource, SUpgradeTarget* pTarget);

// The silent fallback when the lookup fails: the temporary folder (or "c:" when it is
// empty or does not fit) and no executable.
void UseTemporaryInstall(const char* pTempDir, SUpgradeTarget* pTarget);

#endif
