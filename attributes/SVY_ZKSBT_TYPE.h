// Figure kinds of a drawing style, one bit each.
#pragma once
#include <cstdint>

enum SVY_ZKSBT_TYPE : uint32_t {};

// The kinds the GNSS tables prepare entries for.
constexpr SVY_ZKSBT_TYPE SVY_ZKSBT_GNSS_SEIKA = SVY_ZKSBT_TYPE(1u << 11);    // GNSS成果図
constexpr SVY_ZKSBT_TYPE SVY_ZKSBT_GNSS_KEIKAKU = SVY_ZKSBT_TYPE(1u << 23);  // GNSS計画図
constexpr SVY_ZKSBT_TYPE SVY_ZKSBT_TENKEN_FUZU = SVY_ZKSBT_TYPE(1u << 24);   // 点検計算(付図)
constexpr SVY_ZKSBT_TYPE SVY_ZKSBT_HENDO_H = SVY_ZKSBT_TYPE(1u << 25);       // 水平変動図
constexpr SVY_ZKSBT_TYPE SVY_ZKSBT_HENDO_Z = SVY_ZKSBT_TYPE(1u << 26);       // 標高変動図
constexpr SVY_ZKSBT_TYPE SVY_ZKSBT_HENDO_KH = SVY_ZKSBT_TYPE(1u << 27);      // 水平変動図(基本測量)
constexpr SVY_ZKSBT_TYPE SVY_ZKSBT_HENDO_KZ = SVY_ZKSBT_TYPE(1u << 28);      // 標高変動図(基本測量)

// The four variation figures.
constexpr bool IsHendoZkSbt(SVY_ZKSBT_TYPE t) {
  return t == SVY_ZKSBT_HENDO_H || t == SVY_ZKSBT_HENDO_Z || t == SVY_ZKSBT_HENDO_KH || t == SVY_ZKSBT_HENDO_KZ;
}
