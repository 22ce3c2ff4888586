#include "framework/core/NumberScan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(NumberScan, Integers) {
  const struct {
    const char* text;
    std::int32_t value;
    std::size_t length;
  } cases[] = {
      {"42", 42, 2},
      {"  \t-17px", -17, 6},
      {"+8", 8, 2},
      {"$1F", 31, 3},
      {"$ff00", 65280, 5},
      {"-$10", -16, 4},
      {"%1011", 11, 5},
      {"%102", 2, 3},  // binary stops at the first other digit
      {"12.9", 12, 2},
      {"007", 7, 3},
      {"2147483647", 2147483647, 10},
      {"-2147483648", -2147483647 - 1, 11},
      {"4294967297", 1, 10},  // wraps as a 32-bit integer would
      {"", 0, 0},
      {"abc", 0, 0},
      {"-", 0, 0},
      {"$", 0, 0},
      {"$g1", 0, 0},
      {"% 1", 0, 0},
      {"- 5", 0, 0},  // no blanks between sign and digits
      {"x12", 0, 0},
  };
  for (const auto& c : cases) {
    std::size_t length = 99;
    EXPECT_EQ(ScanInt(c.text, &length), c.value) << '"' << c.text << '"';
    EXPECT_EQ(length, c.length) << '"' << c.text << '"';
  }
}

TEST(NumberScan, Floats) {
  const struct {
    const char* text;
    float value;
    std::size_t length;
  } cases[] = {
      {"1.5", 1.5f, 3},
      {" -0.25 4", -0.25f, 6},
      {"+3", 3, 2},
      {".5", 0.5f, 2},
      {"5.", 5, 2},
      {"1e3", 1000, 3},
      {"2.5E-2x", 0.025f, 6},
      {"1e", 1, 1},  // an exponent without digits is not part of the number
      {"1e+", 1, 1},
      {"7,5", 7, 1},  // the decimal mark is always a point
      {"0.1", 0.1f, 3},
      {"", 0, 0},
      {".", 0, 0},
      {"-.", 0, 0},
      {"e5", 0, 0},
      {"inf", 0, 0},
      {"nan", 0, 0},
      {"--1", 0, 0},
      {"$10", 0, 0},
      {"1e-999", 0, 6},
  };
  for (const auto& c : cases) {
    std::size_t length = 99;
    EXPECT_EQ(ScanFloat(c.text, &length), c.value) << '"' << c.text << '"';
    EXPECT_EQ(length, c.length) << '"' << c.text << '"';
  }
  EXPECT_TRUE(std::isinf(ScanFloat("1e999")));
  EXPECT_LT(ScanFloat("-1e999"), 0);
}

TEST(NumberScan, FloatsAreRoundedOnceByTheirTrueValue) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr float kLeast = std::numeric_limits<float>::denorm_min();
  const std::string zeros(323, '0');
  // Halfway between the largest float and the next power of two (2^128 - 2^103), and
  // halfway between 0 and the smallest float (2^-150): both ties round to even.
  const std::string topHalf = "340282356779733661637539395458142568448";
  const std::string lowHalf =
      "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743"
      "319094181060791015625";
  const struct {
    std::string text;
    float value;
  } cases[] = {
      // Beyond the range whatever the written exponent says.
      {"0." + zeros + "1", 0},
      {"-0." + zeros + "1", -0.0f},
      {"0." + zeros + "1e10", 0},
      {"1" + std::string(309, '0') + "e-0", kInf},
      {"-1" + std::string(309, '0') + "e-0", -kInf},
      {"1" + std::string(309, '0'), kInf},
      {"1" + std::string(60, '0') + "e-10", kInf},
      {"1e39", kInf},
      {"1e-46", 0},
      {"-1e-999", -0.0f},
      {"1e99999999999999999999999", kInf},
      {"1e-99999999999999999999999", 0},
      {"0.000e99999999999999999999999", 0},
      // Near the largest float: only the halfway point and above overflow.
      {"340282346638528859811704183484516925440", kMax},
      {"3.4028235e38", kMax},
      {"340282356779733661637539395458142568447", kMax},  // a double would make it halfway
      {topHalf, kInf},
      {topHalf + ".000000000000000000000000000001", kInf},
      {"-3.4028236e38", -kInf},
      // Near the smallest float: at the halfway point and below the result is 0.
      {"1.4e-45", kLeast},
      {"7.1e-46", kLeast},
      {"-7.1e-46", -kLeast},
      {"7e-46", 0},
      {lowHalf + "e-46", 0},
      {lowHalf + "1e-46", kLeast},  // a double would make it halfway
      {"7.0064923216240853e-46", 0},
  };
  for (const auto& c : cases) {
    std::size_t length = 0;
    const float value = ScanFloat(c.text, &length);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    EXPECT_EQ(length, c.text.size()) << c.text;
  }
}

}  // namespace
