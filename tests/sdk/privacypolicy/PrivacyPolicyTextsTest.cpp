// The popup's texts record: argument order, blank texts logged and kept, the TCF fallback, and the
// default texts' paragraphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "sdk/privacypolicy/PrivacyPolicyTexts.h"
#include "tests/sdk/privacypolicy/ConsentFixture.h"

namespace consenttest
{
namespace
{

using tarvel::PrivacyPolicyTexts;

using PrivacyPolicyTextsTest = ConsentFixture;

// The constructor takes the TCF-update text last, after the accept caption, although it belongs
// with the descriptions. All seven values differ, so two swapped arguments of the same type show
// up here.
TEST_F(PrivacyPolicyTextsTest, TheLastArgumentIsTheFourthField)
{
    const PrivacyPolicyTexts texts("h", "default", "tcf", "privacy", "terms", "accept", "defaultToTcf");
    EXPECT_EQ(texts.Header, "h");
    EXPECT_EQ(texts.DefaultDescription, "default");
    EXPECT_EQ(texts.TcfDescription, "tcf");
    EXPECT_EQ(texts.DefaultToTcfDescription, "defaultToTcf");
    EXPECT_EQ(texts.PrivacyPolicyLinkText, "privacy");
    EXPECT_EQ(texts.TermsOfUseLinkText, "terms");
    EXPECT_EQ(texts.AcceptButton, "accept");
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(PrivacyPolicyTextsTest, BlankTextsAreLoggedInOrderAndKept)
{
    PrivacyPolicyTexts texts;
    // Blank means empty or nothing but whitespace. Four of the five blank arguments are logged;
    // the fifth, the last one, takes over "tcf" and causes no error.
    texts.FillTexts("", " \t", "tcf", "\n", "terms", "", "   ");
    std::vector<std::string> errors;
    for (const std::string& text : capture.Texts(engine::LogLevel::Error))
        errors.push_back(text.substr(text.find("Invalid")));
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Invalid text! Argument: header", "Invalid text! Argument: defaultDescription",
                  "Invalid text! Argument: privacyPolicyLinkText", "Invalid text! Argument: acceptButton"}));
    EXPECT_EQ(texts.DefaultDescription, " \t");
    EXPECT_EQ(texts.DefaultToTcfDescription, "tcf") << "a blank TCF-update text falls back to the TCF text";

    PrivacyPolicyTexts copy;
    // Filling from another record must match field to field: "g", given last, lands in the
    // TCF-update text, and "f" in the accept caption.
    copy.FillTexts(PrivacyPolicyTexts("a", "b", "c", "d", "e", "f", "g"));
    EXPECT_EQ(copy.DefaultToTcfDescription, "g");
    EXPECT_EQ(copy.AcceptButton, "f");
}

TEST_F(PrivacyPolicyTextsTest, DefaultTextsShareTheirParagraphs)
{
    const PrivacyPolicyTexts texts = tarvel::PrivacyPolicyController::GetDefaultTexts();
    EXPECT_EQ(texts.Header, "Thanks for choosing this game");
    EXPECT_EQ(texts.AcceptButton, "Continue");
    // Splits at blank lines and always returns at least one piece: "a\n\nb" gives "a" and "b", a
    // text without a blank line comes back whole.
    auto paragraphs = [](const std::string& text)
    {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t at; (at = text.find("\n\n", start)) != std::string::npos; start = at + 2)
            out.push_back(text.substr(start, at - start));
        out.push_back(text.substr(start));
        return out;
    };
    const auto byDefault = paragraphs(texts.DefaultDescription);
    const auto tcf = paragraphs(texts.TcfDescription);
    const auto update = paragraphs(texts.DefaultToTcfDescription);
    // Fatal checks, because the lines below index into all three lists.
    ASSERT_EQ(byDefault.size(), 2u);
    ASSERT_EQ(tcf.size(), 3u);
    ASSERT_EQ(update.size(), 3u);
    EXPECT_EQ(byDefault[0], tcf[0]);
    // Only the opening paragraph sets the update text apart; the two after it must stay identical
    // to those of the TCF text.
    EXPECT_NE(update[0], tcf[0]);
    EXPECT_EQ(update[1], tcf[1]);
    EXPECT_EQ(update[2], tcf[2]);
    // The paragraph quotes the accept button's caption in curly quotes, so the wording and the
    // caption have to change together.
    EXPECT_NE(tcf[1].find("\u201cContinue\u201d"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(update[0].rfind("To be consistent with data protection laws in the EU", 0), 0u);
}

}  // namespace
}  // namespace consenttest
