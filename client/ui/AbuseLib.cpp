/*
 * Gives the profanity filter the four ABuse calls as one constant table, which is set before Load;
 * a failed load shows the damage box and returns 0.
 */
#include "AbuseLib.h"

#include "ABuse.h"
#include "AppSys.h"

namespace {

const SAbuseApi kDllApi = {ABuse_LoadDic, ABuse_DecodeDic, ABuse_InitDic, ABuse_CheckAbuse};

// 데이터가 파손됐습니다. ( cryp.dat )
const char kDamagedText[] =
    "\xB5\xA5\xC0\xCC\xC5\xCD\xB0\xA1 \xC6\xC4\xBC\xD5\xB5\xC6\xBD\xC0\xB4\xCF\xB4\xD9. ( cryp.dat )";

}  // namespace

const SAbuseApi* AbuseDllApi() { return &kDllApi; }

int StartAbuseFilter(CAbuseFilter& filter) {
  filter.SetApi(AbuseDllApi());
  if (filter.Load()) return 1;
  AppMessageBox(NULL, kDamagedText, "Error", MB_OK);
  return 0;
}
