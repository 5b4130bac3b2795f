// The base library's result numbers that mean the same in every operation,
// generated with their names from one list. Platform-free.
// Numbers 1 to 5 are results of single operations and are named where they arise;
// any other number is the system's own error code passed through.
#ifndef KESTAL_ERRORLIST_H
#define KESTAL_ERRORLIST_H

#include <cstdint>
#include "KestalApi.h"

#define KESTAL_ERRORS(X)                                                     \
  X(eErrOk, 0, "success")                                                    \
  X(eErrInvalidParameter, 87, "closing what was never opened")              \
  X(eErrNotImplemented, 120, "not provided by the library")                 \
  X(eErrTimeout, 258, "wait timed out")                                      \
  X(eErrArg1, 901, "first argument missing or bad, or wrong object state")  \
  X(eErrArg2, 902, "second argument missing or bad, or wrong object state") \
  X(eErrArg3, 903, "third argument missing or bad, or wrong object state")  \
  X(eErrArg4, 904, "fourth argument missing or bad, or wrong object state") \
  X(eErrArg5, 905, "fifth argument missing or bad, or wrong object state")  \
  X(eErrArg6, 906, "sixth argument missing or bad, or wrong object state")  \
  X(eErrVersion, 1150, "Winsock version refused")                           \
  X(eErrAfNoSupport, 10047, "no address of the wanted family")              \
  X(eErrConnReset, 10054, "connection reset")

namespace Kestal {

enum EErr : uint32_t {
#define KESTAL_ERR_ENUM(name, value, text) name = value,
  KESTAL_ERRORS(KESTAL_ERR_ENUM)
#undef KESTAL_ERR_ENUM
};

// Name of a library result ("eErrTimeout"), or 0 when the number is not in the list
// (a system error code or an operation's own small result).
KESTAL_API const char* ErrName(uint32_t nErr);
// One-line description of a library result, or 0 when not in the list.
KESTAL_API const char* ErrText(uint32_t nErr);

}  // namespace Kestal

#endif
