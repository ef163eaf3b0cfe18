#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/win32/Win32TestUtil.h"
#include "win32/UserFolders.h"

namespace {

// Sets (or, with nullopt, unsets) an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : m_name(name) {
    if (const char* old = getenv(name)) m_old = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

// The build tree's marker beside the libraries names the source folder; the variable, when
// set, wins; a product root holding no resources is not taken for the product data.
TEST(ProductData, FoundFromTheVariableElseBesideTheLibrary) {
  svytest::TempFolder tmp;
  {
    EnvVar data("SVY_PRODUCT_DATA", tmp.Os());
    EXPECT_EQ(svy::GetProductDataDir(), tmp.Os());
    EXPECT_EQ(svy::GetProductDataPath("resources/sysdb"), tmp.Os() + "/resources/sysdb");
  }
  EnvVar data("SVY_PRODUCT_DATA", std::nullopt);
  EnvVar root("SVY_PRODUCT_ROOT", tmp.Os());
  EXPECT_EQ(svy::GetProductDataDir(), std::string(SVY_SOURCE_DIR));
  EXPECT_EQ(svy::GetProductDataPath("app/sample/SamplePoints.csv"),
            std::string(SVY_SOURCE_DIR) + "/app/sample/SamplePoints.csv");
}

}  // namespace
