// ReleaseCom: gives up one reference of a COM interface (or any object counted the same
// way) and clears the pointer, so a second call, or a Release that runs after a failed
// step, does nothing. Header-only; shared by the client and the portal tools.
#ifndef Q7_COMMON_COMRELEASE_H
#define Q7_COMMON_COMRELEASE_H

template <class T>
inline void ReleaseCom(T*& p) {
  if (p != nullptr) {
    p->Release();
    p = nullptr;
  }
}

#endif
