#include "framework/core/NumberScan.h"

#include <gtest/gtest.h>

#include <cmath>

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
    double value;
    std::size_t length;
  } cases[] = {
      {"1.5", 1.5, 3},
      {" -0.25 4", -0.25, 6},
      {"+3", 3, 2},
      {".5", 0.5, 2},
      {"5.", 5, 2},
      {"1e3", 1000, 3},
      {"2.5E-2x", 0.025, 6},
      {"1e", 1, 1},  // an exponent without digits is not part of the number
      {"1e+", 1, 1},
      {"7,5", 7, 1},  // the decimal mark is always a point
      {"0.1", 0.1, 3},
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
    EXPECT_DOUBLE_EQ(ScanFloat(c.text, &length), c.value) << '"' << c.text << '"';
    EXPECT_EQ(length, c.length) << '"' << c.text << '"';
  }
  EXPECT_TRUE(std::isinf(ScanFloat("1e999")));
  EXPECT_LT(ScanFloat("-1e999"), 0);
}

}  // namespace
