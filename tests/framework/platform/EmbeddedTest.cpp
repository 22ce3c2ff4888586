/*
 * Checks the embedded-file registry: a path registered at run time is found under any letter case
 * and gives back the same entry, an unknown path gives null, and linked content is present before
 * any test registers it.
 */
#include <gtest/gtest.h>

#include "framework/platform/Embedded.h"

TEST(Embedded, FilesAddedAtRunTimeAreFoundCaseInsensitively) {
  RegisterEmbeddedFile("Test/Hello.TXT", {'h', 'i'});
  const EmbeddedFile* file = FindEmbeddedFile("test/hello.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->size, 2u);
  EXPECT_EQ(file->data[0], 'h');
  EXPECT_EQ(FindEmbeddedFile("TEST/HELLO.txt"), file);
  EXPECT_EQ(FindEmbeddedFile("test/missing.txt"), nullptr);
}

TEST(Embedded, LinkedContentIsRegistered) {
  const EmbeddedFile* file = FindEmbeddedFile("properties/vantorel.txt");
  ASSERT_NE(file, nullptr);
  std::string text(reinterpret_cast<const char*>(file->data), file->size);
  // rfind with start position 0 can only match at index 0, so this checks that the text begins
  // with that word.
  EXPECT_EQ(text.rfind("Vantorel", 0), 0u);
}
