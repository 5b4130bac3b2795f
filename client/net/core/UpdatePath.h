// The rule for folders composed from settings: a folder must lie below the install
// folder, so a setting cannot point the update move elsewhere. Platform-free.
#ifndef Q7_NET_UPDATEPATH_H
#define Q7_NET_UPDATEPATH_H

namespace UpdatePath {

// True when pFull is pBase, a '\' and a rest that the rule for relative names from
// outside (Kestal::RelativeName, a folder's form) accepts.
bool IsBelow(const char* pBase, const char* pFull);

}  // namespace UpdatePath

#endif
