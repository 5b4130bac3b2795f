/*
 * Converts between UTF-16 and system code page bytes, and between offsets counted in each. A
 * conversion asks for the size first and then fills a string of that size; null or empty input, or
 * a size of 0, gives an empty string. The offset functions convert the text before the position
 * and measure the result.
 */
#include "AnsiText.h"

#include <vector>

#include "DbcsText.h"

namespace AnsiText {

std::string ToBytes(const wchar_t* pText, int32_t nUnits) {
  if (!pText || nUnits <= 0) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, pText, nUnits, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, pText, nUnits, &s[0], n, nullptr, nullptr);
  return s;
}

std::string ToBytes(const std::wstring& strText) {
  return ToBytes(strText.data(), static_cast<int32_t>(strText.size()));
}

std::wstring ToUnits(const char* pText, int32_t nBytes) {
  if (!pText || nBytes <= 0) return std::wstring();
  const int n = MultiByteToWideChar(CP_ACP, 0, pText, nBytes, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring s(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, pText, nBytes, &s[0], n);
  return s;
}

std::string ReadText(HWND hWnd) {
  const int n = GetWindowTextLengthW(hWnd);
  if (n <= 0) return std::string();
  std::vector<wchar_t> buf(static_cast<size_t>(n) + 1, L'\0');
  // The buffer has one unit more for the terminator; nGot is used because the length call may
  // report more than the text really has.
  const int nGot = GetWindowTextW(hWnd, buf.data(), n + 1);
  return ToBytes(buf.data(), nGot);
}

int32_t BytesOfUnits(const std::wstring& strText, int32_t nUnits) {
  if (nUnits <= 0) return 0;
  if (nUnits > static_cast<int32_t>(strText.size())) nUnits = static_cast<int32_t>(strText.size());
  return static_cast<int32_t>(ToBytes(strText.data(), nUnits).size());
}

int32_t UnitsOfBytes(const std::string& strBytes, int32_t nBytes) {
  // Without this step half a double-byte character could be converted: byte offset 1 inside a
  // leading two-byte character gives 0 units.
  const int32_t n = DbcsText::Floor(strBytes.data(), static_cast<int32_t>(strBytes.size()), nBytes, CodePage());
  return static_cast<int32_t>(ToUnits(strBytes.data(), n).size());
}

int32_t CodePage() { return static_cast<int32_t>(GetACP()); }

}  // namespace AnsiText
