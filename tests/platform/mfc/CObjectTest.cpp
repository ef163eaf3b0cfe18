/*
 * Checks the runtime class information behind CObject and the exception classes built on it. Two
 * small classes form a chain below CObject, and the tests walk that chain, create objects from
 * class records and look classes up by name. The name registry is shared state, so the test that
 * registers a class also removes it. The exception tests cover throwing by pointer and cutting
 * messages to fit a buffer.
 */
#include <gtest/gtest.h>

#include "mfc/CArchiveException.h"
#include "mfc/CException.h"
#include "mfc/CFileException.h"
#include "mfc/CObject.h"

namespace {

class CTestShape : public CObject {
  DECLARE_DYNCREATE(CTestShape)
 public:
  // The value 7 shows that CreateObject ran the constructor.
  int m_n = 7;
};
IMPLEMENT_DYNCREATE(CTestShape, CObject)

class CTestCircle : public CTestShape {
  // DYNAMIC gives type information but no factory, so CreateObject on this class returns null,
  // while its DYNCREATE base can be created.
  DECLARE_DYNAMIC(CTestCircle)
};
IMPLEMENT_DYNAMIC(CTestCircle, CTestShape)

TEST(CObject, KindTestsFollowTheBaseChain) {
  CTestCircle circle;
  CObject* p = &circle;
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestCircle)));
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestShape)));
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CException)));
  EXPECT_EQ(p->GetRuntimeClass(), CTestCircle::GetThisClass());
  EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, "CTestCircle");
  EXPECT_EQ(RUNTIME_CLASS(CTestCircle)->m_pBaseClass, RUNTIME_CLASS(CTestShape));
  EXPECT_FALSE(p->IsSerializable());
}

TEST(CObject, DynCreateMakesAnObjectOnlyWhenTheClassCan) {
  CObject* p = RUNTIME_CLASS(CTestShape)->CreateObject();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestShape)));
  EXPECT_EQ(static_cast<CTestShape*>(p)->m_n, 7);
  // The caller owns an object made by CreateObject.
  delete p;
  EXPECT_EQ(RUNTIME_CLASS(CTestCircle)->CreateObject(), nullptr);
}

TEST(CObject, RegistryFindsRegisteredClassesByName) {
  EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), nullptr);
  AfxClassInit(RUNTIME_CLASS(CTestShape));
  // Registering twice has no added effect: the single AfxClassTerm below is enough to make the
  // name unknown again.
  AfxClassInit(RUNTIME_CLASS(CTestShape));
  EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), RUNTIME_CLASS(CTestShape));
  CObject* p = CRuntimeClass::CreateObject("CTestShape");
  ASSERT_NE(p, nullptr);
  delete p;
  AfxClassTerm(RUNTIME_CLASS(CTestShape));
  EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

TEST(CException, ThrownAsPointersAndDeletedByTheCatcher) {
  bool caught = false;
  try {
    AfxThrowArchiveException(CArchiveException::badClass, "a.dat");
  } catch (CException* e) {
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    // The cast relies on the IsKindOf assertion just before it.
    auto* ae = static_cast<CArchiveException*>(e);
    EXPECT_EQ(ae->m_cause, CArchiveException::badClass);
    EXPECT_EQ(ae->m_strFileName, "a.dat");
    caught = true;
    e->Delete();
  }
  // Without this flag the test would also pass if nothing were thrown.
  EXPECT_TRUE(caught);
  try {
    AfxThrowInvalidArgException();
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
    e->Delete();
  }
}

TEST(CException, ErrorMessageIsCutAtACharacterBoundary) {
  CFileException e(CFileException::fileNotFound, 2, SJIS("座標.dat"));
  CString msg = e.GetErrorMessage();
  ASSERT_FALSE(msg.IsEmpty());
  // The message starts with the file name, 8 bytes long: two double-byte characters and .dat.
  EXPECT_EQ(msg.Left(8), CString(SJIS("座標.dat")));
  char buf[6];
  ASSERT_TRUE(e.GetErrorMessage(buf, sizeof buf));
  EXPECT_STREQ(buf, SJIS("座標."));  // 4 bytes of text and '.', never half of a character
  char tiny[4];
  ASSERT_TRUE(e.GetErrorMessage(tiny, sizeof tiny));
  // Three bytes are usable, but the third would be the first half of the next character, so only
  // two are filled.
  EXPECT_STREQ(tiny, SJIS("座"));
  CFileException none;
  // An exception without a cause has no message: the call returns false and still empties the
  // buffer, which held text from before.
  EXPECT_FALSE(none.GetErrorMessage(buf, sizeof buf));
  EXPECT_STREQ(buf, "");
}

}  // namespace
