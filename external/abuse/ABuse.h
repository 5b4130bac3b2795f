// The four calls of the profanity library ABuse.dll (plain C calling convention, the
// caller removes the arguments), exported undecorated through ABuse.def. The client binds
// them through its import table. One dictionary per process; callers on one thread.
#ifndef Q7_ABUSE_ABUSE_H
#define Q7_ABUSE_ABUSE_H

#ifdef ABUSE_BUILD
#define ABUSE_API  // exported through ABuse.def, undecorated
#else
#define ABUSE_API __declspec(dllimport)
#endif

extern "C" {
// Reads the dictionary file (path) into memory; 1, or 0 when it cannot be read (nothing kept).
ABUSE_API int __cdecl ABuse_LoadDic(const char* pPath);
// Checks and decodes what LoadDic read; non-zero on success, 0 for a missing or damaged file.
ABUSE_API int __cdecl ABuse_DecodeDic(void);
// Builds the matcher from the decoded words; 1, or 0 before a successful DecodeDic.
ABUSE_API int __cdecl ABuse_InitDic(void);
// Non-zero when the zero-terminated line holds a listed word at a character start; 0 for
// none, a null line or no prepared dictionary.
ABUSE_API int __cdecl ABuse_CheckAbuse(const char* pLine);
}

#endif
