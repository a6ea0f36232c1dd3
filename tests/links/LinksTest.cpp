/*
 * Checks that mailLink appends a subject to one fixed address, escaping the subject's UTF-8 bytes;
 * an empty subject still leaves the bare field.
 */
#include "links/Links.h"

#include <gtest/gtest.h>


TEST(Links, MailLinkPercentEncodesTheSubjectAsUtf8)
{
    // The é is two bytes in UTF-8, C3 A9, hence two escapes for one letter.
    const struct { const char* subject; const char* link; } cases[] = {
        {"remarques sur Pelmar Free", "mailto:contact@pelmarfree.example?subject=remarques%20sur%20Pelmar%20Free"},
        {"Contact depuis Pelmar Free 2007",
         "mailto:contact@pelmarfree.example?subject=Contact%20depuis%20Pelmar%20Free%202007"},
        {"Mémoire & CPU?", "mailto:contact@pelmarfree.example?subject=M%C3%A9moire%20%26%20CPU%3F"},
        {"a-b.c_d~e/f=g#h", "mailto:contact@pelmarfree.example?subject=a-b.c_d~e%2Ff%3Dg%23h"},
        {"", "mailto:contact@pelmarfree.example?subject="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links::mailLink(c.subject), c.link) << c.subject;
}
