// Which addresses may be handed to a browser: http(s) with a host, nothing else.
#include <gtest/gtest.h>

#include "vendors/platform/WebAddress.h"

namespace
{

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHost)
{
    struct Case
    {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://hillshot.example.com/privacy", true},
        {"http://hillshot.example.com", true},
        {"HTTPS://Hillshot.example.com/Terms?lang=en", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"--help", false},
        {"https://a.example.com/x y", false},
        {"https://a.example.com/\nrm -rf", false},
        {"", false},
    };
    // Streaming the url names the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(vendors::IsWebAddress(c.url), c.web) << c.url;
}

}  // namespace
