/*
 * Walks the tree of a parsed script and turns it into calls on the registry sink. Registering goes
 * from parent to child and stops at the first refusal; unregistering takes children first, goes on
 * past failures and reports them at the end. Nothing is rolled back in either direction.
 */
#include "Registrar.h"

namespace Registrar {

namespace {

std::string Join(const std::string& strParent, const std::string& strName) {
  return strParent.empty() ? strName : strParent + "\\" + strName;
}

}  // namespace

int CRegistrar::Run(const char* pText, size_t nLength, const TReplacements& replacements, bool bRegister,
                    IRegistrySink* pSink, int* pErrorLine) {
  CRegistrarScript script;
  int nResult = script.Parse(pText, nLength, replacements);
  // Copied on success too, where it is 0.
  if (pErrorLine) *pErrorLine = script.m_nErrorLine;
  if (nResult != eParseOk) return nResult;
  return Run(script, bRegister, pSink);
}

int CRegistrar::Run(const CRegistrarScript& script, bool bRegister, IRegistrySink* pSink) {
  bool bOk = true;
  for (const SRoot& root : script.m_vRoots) {
    for (const SKey& key : root.s_vKeys) {
      // Unregistration goes on past a failure, so one stuck key leaves the least behind.
      bool bStep = bRegister ? Register(root.s_eRoot, std::string(), key, pSink)
                             : Unregister(root.s_eRoot, std::string(), key, pSink);
      if (!bStep) {
        bOk = false;
        if (bRegister) return eRunWriteFailed;
      }
    }
  }
  return bOk ? eRunOk : eRunWriteFailed;
}

bool CRegistrar::Register(ERoot eRoot, const std::string& strParent, const SKey& key, IRegistrySink* pSink) {
  // A value has no path of its own: it is set on the parent key.
  if (key.s_nFlags & SKey::eFlagValue) return pSink->SetValue(eRoot, strParent, key.s_strName, key.s_eType, key.s_vData);
  const std::string strPath = Join(strParent, key.s_strName);
  if (key.s_nFlags & SKey::eFlagDelete) return pSink->DeleteTree(eRoot, strPath);
  // The old tree must go before CreateKey, or its leftover values and subkeys would survive.
  if ((key.s_nFlags & SKey::eFlagForceRemove) && !pSink->DeleteTree(eRoot, strPath)) return false;
  if (!pSink->CreateKey(eRoot, strPath)) return false;
  if (key.s_eType != eValueNone && !pSink->SetValue(eRoot, strPath, std::string(), key.s_eType, key.s_vData))
    return false;
  for (const SKey& child : key.s_vChildren)
    if (!Register(eRoot, strPath, child, pSink)) return false;
  return true;
}

bool CRegistrar::Unregister(ERoot eRoot, const std::string& strParent, const SKey& key, IRegistrySink* pSink) {
  if (key.s_nFlags & SKey::eFlagValue) {
    if (key.s_nFlags & SKey::eFlagNoRemove) return true;
    return pSink->DeleteValue(eRoot, strParent, key.s_strName);
  }
  if (key.s_nFlags & SKey::eFlagDelete) return true;  // a registration-time step only
  const std::string strPath = Join(strParent, key.s_strName);
  // A key already gone counts as done, so unregistering twice succeeds.
  if (!pSink->KeyExists(eRoot, strPath)) return true;
  // Takes the whole tree without looking at the children, so a NoRemove below this key does not
  // protect it.
  if (key.s_nFlags & SKey::eFlagForceRemove) return pSink->DeleteTree(eRoot, strPath);
  bool bOk = true;
  // The call stands left of &&, so it still runs after an earlier child has failed.
  for (const SKey& child : key.s_vChildren) bOk = Unregister(eRoot, strPath, child, pSink) && bOk;
  if (key.s_nFlags & SKey::eFlagNoRemove) return bOk;
  // A key that other registrations share keeps what they put there.
  if (key.s_eType != eValueNone) bOk = pSink->DeleteValue(eRoot, strPath, std::string()) && bOk;
  // Runs after the children and the default value are gone, since either would keep the key from
  // being empty.
  return pSink->DeleteIfEmpty(eRoot, strPath) && bOk;
}

}  // namespace Registrar
