// Text helpers shared by the registrar's two readers (RegistrarScript.cpp, RegFile.cpp):
// ASCII case-blind comparison, hexadecimal digits and the root names. Internal to the
// registrar core; no state.
#ifndef Q7_COM_REGISTRARTEXT_H
#define Q7_COM_REGISTRARTEXT_H

#include <string>

#include "RegistrarScript.h"

namespace Registrar {

bool SameNoCase(const std::string& a, const char* b);
// 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexDigit(char c);
// The root of its short ("HKCR") or long ("HKEY_CLASSES_ROOT") name, ASCII case ignored.
bool FindRoot(const std::string& strName, ERoot* pRoot);

}  // namespace Registrar

#endif
