// AnsiText: the bridge between the UTF-16 EDIT controls of the text fields and the game's
// byte texts in the system code page. Every position the fields hand out is a byte offset,
// on Windows and on Wine alike; the controls count UTF-16 units. Main thread helpers.
#ifndef Q7_UI_ANSITEXT_H
#define Q7_UI_ANSITEXT_H

#include <windows.h>

#include <cstdint>

#include <string>

namespace AnsiText {

// UTF-16 to bytes and back (CP_ACP).
std::string ToBytes(const wchar_t* pText, int32_t nUnits);
std::string ToBytes(const std::wstring& strText);
std::wstring ToUnits(const char* pText, int32_t nBytes);
// The control's whole text as bytes, read through its own window procedure.
std::string ReadText(HWND hWnd);
// Bytes of the first nUnits units of strText.
int32_t BytesOfUnits(const std::wstring& strText, int32_t nUnits);
// Units of the first nBytes bytes of strBytes (nBytes moved back to a character boundary).
int32_t UnitsOfBytes(const std::string& strBytes, int32_t nBytes);
// The system code page of the byte texts.
int32_t CodePage();

}  // namespace AnsiText

#endif
