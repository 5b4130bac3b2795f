// Export macro of the base library KestalBaseA. Platform-free: included by the
// cores that also build natively, where it expands to nothing.
#ifndef KESTAL_KESTALAPI_H
#define KESTAL_KESTALAPI_H

#if defined(_WIN32)
#  if defined(KESTAL_BUILD)
#    define KESTAL_API __declspec(dllexport)
#  else
#    define KESTAL_API __declspec(dllimport)
#  endif
#else
#  define KESTAL_API
#endif

#endif
