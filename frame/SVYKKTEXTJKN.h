// The extraction condition of the parcel list: fifteen switches, then the values they
// select, in the order the extraction dialog edits them.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

struct SVYKKTEXTJKN {
  // The switches, in their order.
  enum {
    SW_NAME = 0,  // 名称
    SW_NO,        // No range
    SW_KYOYU,     // 共有人数
    SW_SYOYUKEN,  // 所有権
    SW_TATIAI,    // 立会日
    SW_TOKI,      // 登記日
    SW_OAZA,      // 大字
    SW_KOAZA,     // 小字
    SW_GENKYO,    // 現況地目
    SW_KOBO,      // 公簿地目
    SW_KOBOMEN,   // 公簿面積
    SW_TK,        // 土地種別
    SW_SYOYUSYA,  // 所有者
    SW_NOZEISYA,  // 納税者
    SW_HOUMU,     // 法務局
    SW_COUNT,
  };
  BYTE bSw[SW_COUNT] = {};
  CString strName;
  DWORD dwNoMin = 0;
  DWORD dwNoMax = 0;
  WORD wKyoyuCnt = 0;
  DWORD dwSyoyuken = 0;    // 0 "無し", 1 "有り"
  DWORD dwTatiaiDate = 0;  // seconds since 1970
  DWORD dwTokiDate = 0;
  WORD wOazaCode = 0;
  CString strOaza;
  WORD wKoazaCode = 0;
  CString strKoaza;
  CString strGenkyo;
  CString strKobo;
  double dKoboMenMin = 0.0;
  double dKoboMenMax = 0.0;
  WORD wTKCode = 0;
  CString strSyoyusya;
  CString strNozeisya;
  BYTE bExact = 0;  // the name must begin with the text
  CString strHoumu;

  bool AnySw() const {
    for (BYTE b : bSw)
      if (b) return true;
    return false;
  }
};
