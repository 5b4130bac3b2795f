// CRegistrar: runs a parsed registrar script against a registry, registering (keys made,
// values set, ForceRemove keys made afresh, Delete keys removed) or unregistering (named
// values and keys without NoRemove removed, children first). The registry is reached
// through IRegistrySink (the system's registry, or a fake in tests). Platform-free.
#ifndef Q7_COM_REGISTRAR_H
#define Q7_COM_REGISTRAR_H

#include "RegistrarScript.h"

namespace Registrar {

// Paths are below the root, parts joined with a backslash; the empty name is the default value.
class IRegistrySink {
 public:
  virtual ~IRegistrySink() {}
  virtual bool CreateKey(ERoot eRoot, const std::string& strPath) = 0;
  virtual bool KeyExists(ERoot eRoot, const std::string& strPath) = 0;
  // Removes the key with everything below it; true also when it was not there.
  virtual bool DeleteTree(ERoot eRoot, const std::string& strPath) = 0;
  // Removes the key when it has no subkeys and no values left; true also when it was not there.
  virtual bool DeleteIfEmpty(ERoot eRoot, const std::string& strPath) = 0;
  virtual bool SetValue(ERoot eRoot, const std::string& strPath, const std::string& strName, EValueType eType,
                        const std::vector<uint8_t>& vData) = 0;
  virtual bool DeleteValue(ERoot eRoot, const std::string& strPath, const std::string& strName) = 0;
};

// Run results (parse results keep their own numbers below these).
enum ERun { eRunOk = 0, eRunWriteFailed = 100 };

class CRegistrar {
 public:
  // Parses and runs; eParse* when the script is refused (nothing written), eRunWriteFailed
  // when the registry refused a step (the steps before it stay), else eRunOk.
  static int Run(const char* pText, size_t nLength, const TReplacements& replacements, bool bRegister,
                 IRegistrySink* pSink, int* pErrorLine);
  static int Run(const CRegistrarScript& script, bool bRegister, IRegistrySink* pSink);

 private:
  static bool Register(ERoot eRoot, const std::string& strParent, const SKey& key, IRegistrySink* pSink);
  static bool Unregister(ERoot eRoot, const std::string& strParent, const SKey& key, IRegistrySink* pSink);
};

}  // namespace Registrar

#endif
