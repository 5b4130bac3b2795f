/*
 * Passes the client's message boxes on unchanged to Kestal's ShowMessageBox.
 */
#include "AppSys.h"

#include "KestalSys.h"

int AppMessageBox(HWND hOwner, const char* pText, const char* pCaption, UINT nType) {
  return Kestal::Sys::ShowMessageBox(hOwner, pText, pCaption, nType);
}
