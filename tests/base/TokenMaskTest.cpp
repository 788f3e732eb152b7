/*
 * Checks that MaskToken empties every token value in log text, whether it is a JSON token member,
 * a --token= option or a token= query parameter. Names such as tokenLogin, mytoken and xtoken stay
 * as they are.
 */
#include "TokenMask.h"

#include <gtest/gtest.h>

TEST(TokenMaskTest, Table)
{
    // For an option, all text after --token= is removed, the later --qzext included. In JSON, a
    // string, even with an escaped quote, becomes empty quotes, a bare number is dropped and an
    // unclosed string keeps only its opening quote. In an address, only the value up to the next &
    // or # is removed.
    const struct {
        const wchar_t* text;
        const wchar_t* masked;
    } cases[] = {
        {L"{\"qzext\":\"e\",\"source\":\"QZ\",\"token\":\"s3cr3t\",\"tokenLogin\":\"1\"}\n",
         L"{\"qzext\":\"e\",\"source\":\"QZ\",\"token\":\"\",\"tokenLogin\":\"1\"}\n"},
        {L"{ \"token\" : \"a\\\"b\" , \"x\":1}", L"{ \"token\" : \"\" , \"x\":1}"},
        {L"{\"token\":12345,\"x\":1}", L"{\"token\":,\"x\":1}"},
        {L"{\"token\":\"cut short", L"{\"token\":\""},
        {L"{\"token\":\"a\",\"token\":\"b\"}", L"{\"token\":\"\",\"token\":\"\"}"},
        {L"{\"tokenLogin\":\"1\",\"name\":\"token\"}", L"{\"tokenLogin\":\"1\",\"name\":\"token\"}"},
        {L"--token=s3cr3t", L"--token="},
        {L"C:\\loader.exe --tokenLogin=1 --token=s3cr3t --qzext=x", L"C:\\loader.exe --tokenLogin=1 --token="},
        {L"--tokenLogin=1", L"--tokenLogin=1"},
        {L"{\"type\":1}", L"{\"type\":1}"},
        {L"https://h/client/index/vemo?fileparam=&token=s3%20cr3t&source=QZ&tokenLogin=1",
         L"https://h/client/index/vemo?fileparam=&token=&source=QZ&tokenLogin=1"},
        {L"https://h/p?token=s3cr3t#top", L"https://h/p?token=#top"},
        {L"navigation to https://h/p?a=1&token=s3cr3t failed", L"navigation to https://h/p?a=1&token= failed"},
        {L"https://h/p?mytoken=1&xtoken=2", L"https://h/p?mytoken=1&xtoken=2"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.masked, MaskToken(c.text)) << c.text;
}
