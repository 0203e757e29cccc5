// ParseJson: outside text with comments; too deep or too large input is
// refused before a document is built, bad syntax names its position.
#include "engine/content/Json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Arrays(2) gives "[[]]": the depth counts every bracket pair, the empty innermost one included,
// and the text is twice as many bytes long.
std::string Arrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ParseJsonTest, AcceptsCommentsAndKeepsMemberOrder) {
  std::string error;
  auto doc = ParseJson(R"({ // line comment
      "b": 1, /* block */ "a": [2, 3] })",
                       error);
  ASSERT_TRUE(doc) << error;
  // The dump is compact and has "b" before "a", so members stay in the order written rather than
  // being sorted by key.
  EXPECT_EQ(doc->dump(), R"({"b":1,"a":[2,3]})");
  EXPECT_TRUE(error.empty());
}

TEST(ParseJsonTest, RefusesNestingDeeperThanTheLimit) {
  std::string error;
  // The limit itself is still accepted; one level more is the first depth refused.
  EXPECT_TRUE(ParseJson(Arrays(kMaxJsonDepth), error)) << error;
  auto doc = ParseJson(Arrays(kMaxJsonDepth + 1), error);
  EXPECT_FALSE(doc);
  EXPECT_EQ(error, "JSON nested deeper than 128 levels");
  // Far deeper input (which overflows the stack once built and copied) costs nothing.
  error.clear();
  // This text is 2,000,000 bytes, well under the 16 MiB size limit, so nesting is the reason it is
  // refused.
  EXPECT_FALSE(ParseJson(Arrays(1'000'000), error));
  EXPECT_EQ(error, "JSON nested deeper than 128 levels");
  EXPECT_FALSE(ParseJson(std::string(1'000'000, '['), error));  // unclosed, too
  EXPECT_EQ(error, "JSON nested deeper than 128 levels");
  std::string objects;
  // The loop runs up to and including kMaxJsonDepth, which opens one object more than the limit.
  // Objects count towards depth just as arrays do.
  for (size_t i = 0; i <= kMaxJsonDepth; ++i) objects += "{\"a\":";
  objects += "1" + std::string(kMaxJsonDepth + 1, '}');
  EXPECT_FALSE(ParseJson(objects, error));
  EXPECT_EQ(error, "JSON nested deeper than 128 levels");
}

TEST(ParseJsonTest, RefusesTextLargerThanTheLimit) {
  std::string error;
  // The two quotes count towards the size, so two fewer letters bring the text to exactly the
  // limit.
  std::string atLimit = "\"" + std::string(kMaxJsonBytes - 2, 'a') + "\"";
  ASSERT_EQ(atLimit.size(), kMaxJsonBytes);
  EXPECT_TRUE(ParseJson(atLimit, error)) << error;
  std::string over = "\"" + std::string(kMaxJsonBytes - 1, 'a') + "\"";
  EXPECT_FALSE(ParseJson(over, error));
  EXPECT_EQ(error, "JSON text is larger than 16 MiB");
}

TEST(ParseJsonTest, BadSyntaxNamesWhereItIs) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Columns count from 1 and point at the character where reading failed. In {"a": tru} the
  // literal starts at column 7, but it only turns out wrong at the closing brace, column 10.
  for (const Case& c : std::vector<Case>{
           {"",
            "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected "
            "'[', '{', or a literal"},
           {"{\n  \"a\": 1,\n}",
            "parse error at line 3, column 1: syntax error while parsing object key - unexpected "
            "'}'; expected string literal"},
           {"[1] 2",
            "parse error at line 1, column 5: syntax error while parsing value - unexpected number literal; "
            "expected end of input"},
           {"{\"a\": tru}",
            "parse error at line 1, column 10: syntax error while parsing value - invalid literal; "
            "last read: '\"a\": tru}'"},
           {"\"\xff\"",
            "parse error at line 1, column 2: syntax error while parsing value - invalid string: ill-formed "
            "UTF-8 byte; last read: '\"\xff'"},
       }) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace engine
