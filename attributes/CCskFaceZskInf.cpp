/*
 * Holds three bytes and three sizes, and loads them by the schema its owner passes in; storing
 * ignores the schema and writes all 27 bytes.
 */
#include "attributes/CCskFaceZskInf.h"

#include "mfc/CArchive.h"

void CCskFaceZskInf::Init() {
  InfByte1 = 1;
  InfByte2 = 2;
  InfByte3 = 2;
  InfVal1 = 1.0;
  InfVal2 = 3.0;
  InfVal3 = 3.0;
}

bool CCskFaceZskInf::operator==(CCskFaceZskInf o) const {
  return InfByte1 == o.InfByte1 && InfByte2 == o.InfByte2 && InfByte3 == o.InfByte3 && InfVal1 == o.InfVal1 &&
         InfVal2 == o.InfVal2 && InfVal3 == o.InfVal3;
}

void CCskFaceZskInf::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << InfByte1 << InfByte2 << InfByte3 << InfVal1 << InfVal2 << InfVal3;
    return;
  }
  ar >> InfByte1 >> InfByte2 >> InfByte3;
  if (schema >= 178) {
    ar >> InfVal1 >> InfVal2 >> InfVal3;
  } else {
    // The same values as in Init, set here so that an object loaded twice does not keep its
    // earlier sizes.
    InfVal1 = 1.0;
    InfVal2 = 3.0;
    InfVal3 = 3.0;
  }
}
