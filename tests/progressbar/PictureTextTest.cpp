/*
 * Checks the plain Base64 reader against fixed strings, including damaged and unpadded ones,
 * without calling Qt.
 */
#include "progressbar/PictureText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string asText(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(PictureText, Base64ReadsAsQtReadsIt)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TQ", "M"},                         // padding left out
        {"T", ""},                           // a lone character makes no byte
        {"TW\r\nFu\n", "Man"},               // line breaks skipped
        {"T!W*F u", "Man"},                  // so is anything outside the alphabet
        {"+/+/", "\xFB\xFF\xBF"},
    };
    // Each character carries 6 bits and only whole bytes come out: "TQ" has 12 bits and gives one
    // byte, "T" has 6 and gives none.
    for (const auto& c : cases)
        EXPECT_EQ(asText(progressbar::base64Bytes(c.text)), c.bytes) << c.text;
}

TEST(PictureText, Base64OfAPngHeaderGivesItsSignature)
{
    const std::vector<std::uint8_t> bytes = progressbar::base64Bytes("iVBORw0KGgo=");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
}

} // namespace
