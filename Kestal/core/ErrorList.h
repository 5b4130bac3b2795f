// The base library's result numbers, generated with their names from one list each.
// KESTAL_ERRORS: numbers that mean the same in every operation (argument checks, the
//   library's refusals and the few system codes the library makes itself).
// KESTAL_RESULTS: small numbers that are results of single operations; each row says
//   which operations, since the same number means something else elsewhere.
// Any other number is the system's own error code passed through. Platform-free.
#ifndef KESTAL_ERRORLIST_H
#define KESTAL_ERRORLIST_H

#include <cstdint>
#include "KestalApi.h"

namespace Kestal {

// Whom a failure blames. Programmer bugs are asserts and never get a number.
enum EFailKind : int {
  eFailInput = 0,  // a bad argument, outside bytes or a wrong object state: nothing changed
  eFailEnv = 1,    // the system, a peer or the clock refused; soft, the caller may retry
  eFailNone = 2,   // success: not a failure
};

// X(name, value, kind, text)
#define KESTAL_ERRORS(X)                                                                \
  X(eErrOk, 0, None, "success")                                                         \
  X(eErrNoMemory, 8, Env, "no memory left")                                             \
  X(eErrInvalidParameter, 87, Input, "closing what was never opened")                   \
  X(eErrOpenFailed, 110, Env, "the file could not be opened")                          \
  X(eErrNotImplemented, 120, Input, "not provided by the library")                      \
  X(eErrBufferTooSmall, 122, Input, "the caller's buffer is too small")                 \
  X(eErrTimeout, 258, Env, "wait timed out")                                            \
  X(eErrArg1, 901, Input, "first argument missing or bad, or wrong object state")       \
  X(eErrArg2, 902, Input, "second argument missing or bad, or wrong object state")      \
  X(eErrArg3, 903, Input, "third argument missing or bad, or wrong object state")       \
  X(eErrArg4, 904, Input, "fourth argument missing or bad, or wrong object state")      \
  X(eErrArg5, 905, Input, "fifth argument missing or bad, or wrong object state")       \
  X(eErrArg6, 906, Input, "sixth argument missing or bad, or wrong object state")       \
  X(eErrVersion, 1150, Env, "Winsock version refused")                                  \
  X(eErrFault, 10014, Input, "no text buffer, or its size is 0")                        \
  X(eErrAfNoSupport, 10047, Env, "no address of the wanted family")                     \
  X(eErrConnReset, 10054, Env, "connection reset")

// X(name, value, operations, kind, text); operations: "CClass::Method" names, space-separated.
// The cabinet rows are the decoder's (FDI's) operation codes, passed through.
#define KESTAL_RESULTS(X)                                                                               \
  X(eThreadNotMade, 1, "CThread::Start", Env, "no thread was made")                                     \
  X(eDirMakeParent, 1, "CDirectory::Make", Env, "a folder along the path could not be made")            \
  X(eDirMakeLast, 2, "CDirectory::Make", Env, "the last folder could not be made")                      \
  X(eDirMoveTarget, 1, "CDirectory::Move", Env, "the target folder could not be made")                  \
  X(eDirMoveNotListed, 2, "CDirectory::Move", Env, "the source folder could not be listed")             \
  X(eDirMoveRetry, 3, "CDirectory::Move", Env, "a retried move failed or the listing broke off")        \
  X(eDirMoveNotDeleted, 4, "CDirectory::Move", Env, "an existing target could not be deleted")          \
  X(eDirMoveFailed, 5, "CDirectory::Move", Env, "a move failed")                                        \
  X(eDirRemoveEntry, 1, "CDirectory::Remove", Env, "an entry could not be deleted")                     \
  X(eDirRemoveNotListed, 2, "CDirectory::Remove", Env, "the folder could not be listed")                \
  X(eBufNoMemory, 1, "CWsaBuf::Open CWsaBufPacket::Open", Env, "no memory for the block")               \
  X(eIocpUnattachedQueued, 1, "CIocpEx::Pop", Input, "a queued completion of a record never attached")  \
  X(eIocpUnattached, 2, "CIocpEx::Pop", Input, "a completion of a record never attached")               \
  X(eIocpNothing, 3, "CIocpEx::Pop", Env, "woken by an asynchronous call that queued nothing")          \
  X(eCabNotFound, 1, KESTAL_CAB_OPS, Env, "cabinet not found")                                          \
  X(eCabNotACabinet, 2, KESTAL_CAB_OPS, Input, "not a cabinet")                                         \
  X(eCabUnknownVersion, 3, KESTAL_CAB_OPS, Input, "unknown cabinet version")                            \
  X(eCabCorrupt, 4, KESTAL_CAB_OPS, Input, "corrupt cabinet")                                           \
  X(eCabAllocFail, 5, KESTAL_CAB_OPS, Env, "the decoder found no memory")                               \
  X(eCabBadCompression, 6, KESTAL_CAB_OPS, Input, "unknown compression type")                           \
  X(eCabDecompressFail, 7, KESTAL_CAB_OPS, Input, "the compressed data would not decompress")           \
  X(eCabTargetFile, 8, KESTAL_CAB_OPS, Env, "an output file could not be written")                      \
  X(eCabReserveMismatch, 9, KESTAL_CAB_OPS, Input, "the cabinet's reserved sizes do not match")          \
  X(eCabWrongCabinet, 10, KESTAL_CAB_OPS, Input, "a cabinet of another set")                            \
  X(eCabUserAbort, 11, KESTAL_CAB_OPS, Env, "a folder or an output file could not be made")
#define KESTAL_CAB_OPS "CCabinet::Open CCabinet::IsCabinet CCabinet::Extract"

enum EErr : uint32_t {
#define KESTAL_ERR_ENUM(name, value, kind, text) name = value,
  KESTAL_ERRORS(KESTAL_ERR_ENUM)
#undef KESTAL_ERR_ENUM
};

enum EResult : uint32_t {
#define KESTAL_RESULT_ENUM(name, value, ops, kind, text) name = value,
  KESTAL_RESULTS(KESTAL_RESULT_ENUM)
#undef KESTAL_RESULT_ENUM
};

// Name of a library result ("eErrTimeout"), or 0 when the number is not in KESTAL_ERRORS
// (a system error code or an operation's own small result).
KESTAL_API const char* ErrName(uint32_t nErr);
// One-line description of a library result, or 0 when not in KESTAL_ERRORS.
KESTAL_API const char* ErrText(uint32_t nErr);
// Whom a number blames: its row's kind; eFailEnv for any number not in the list (the
// system's own code from a refused call).
KESTAL_API EFailKind ErrKind(uint32_t nErr);

// Name of operation pOp's own result nErr ("eDirMakeLast" for "CDirectory::Make", 2),
// or 0 when pOp (null allowed) has no such result.
KESTAL_API const char* ResultName(const char* pOp, uint32_t nErr);
// Its one-line description, or 0.
KESTAL_API const char* ResultText(const char* pOp, uint32_t nErr);
// Whom nErr blames as pOp returns it: its own result's kind, else ErrKind(nErr).
KESTAL_API EFailKind ResultKind(const char* pOp, uint32_t nErr);

}  // namespace Kestal

#endif
