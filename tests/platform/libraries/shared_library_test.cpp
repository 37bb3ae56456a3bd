#include "platform/libraries/shared_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A library that is there with every function asked for loads and gives them; a
// library that is not there, or lacks a function, refuses to load and says why.
TEST(SharedLibrary, LoadsWhatIsThereAndSaysWhatIsNot) {
  constexpr const char* kPresent[] = {"cos", "hypot"};
  SharedLibrary maths("libm.so.6", kPresent);
  ASSERT_TRUE(maths.load()) << maths.failure();
  EXPECT_TRUE(maths.load());  // once loaded, loaded
  const auto cosine = reinterpret_cast<double (*)(double)>(maths.function(0));
  const auto hypotenuse = reinterpret_cast<double (*)(double, double)>(maths.function(1));
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(hypotenuse(3.0, 4.0), 5.0);

  constexpr const char* kAny[] = {"cos"};
  SharedLibrary missing("libvarelo-no-such-library.so.1", kAny);
  EXPECT_FALSE(missing.load());
  EXPECT_NE(missing.failure().find("libvarelo-no-such-library.so.1"), std::string::npos)
      << missing.failure();
  EXPECT_FALSE(missing.load());

  constexpr const char* kLacking[] = {"cos", "varelo_no_such_function"};
  SharedLibrary lacking("libm.so.6", kLacking);
  EXPECT_FALSE(lacking.load());
  EXPECT_EQ(lacking.failure(), "libm.so.6: no function varelo_no_such_function");
}

}  // namespace
