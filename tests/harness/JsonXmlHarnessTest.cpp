/*
 * Checks that JsonCpp and RapidJSON parse one shared JSON text and reject a truncated object. It
 * also checks that TinyXML saves a document with an attribute and escaped text to a temporary file
 * and reads it back unchanged.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <rapidjson/document.h>
#include <tinyxml.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {
const char kText[] = R"({"funcation_name":"CefOpenGame","token":"t0k","list":[1,2.5,"\u6e38"]})";
}

TEST(JsonCppTest, ParsesMembersAndRejectsBrokenText)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // sizeof kText counts the terminating zero, hence the minus one.
    ASSERT_TRUE(reader->parse(kText, kText + sizeof kText - 1, &root, &errors)) << errors;
    EXPECT_EQ("CefOpenGame", root["funcation_name"].asString());
    EXPECT_DOUBLE_EQ(2.5, root["list"][1].asDouble());
    EXPECT_EQ("\xe6\xb8\xb8", root["list"][2].asString());

    const std::string broken = R"({"token": )";
    EXPECT_FALSE(reader->parse(broken.data(), broken.data() + broken.size(), &root, &errors));
}

TEST(RapidJsonTest, ParsesMembersAndRejectsBrokenText)
{
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(kText).HasParseError());
    EXPECT_STREQ("t0k", doc["token"].GetString());
    EXPECT_EQ(1, doc["list"][0].GetInt());
    EXPECT_TRUE(doc.Parse(R"({"token": )").HasParseError());
}

TEST(TinyXmlTest, SavesAndLoadsTheSameDocument)
{
    char folder[MAX_PATH], path[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, folder));
    // With 0 as the unique number, GetTempFileNameA creates the empty file, which SaveFile then
    // overwrites.
    ASSERT_NE(0u, GetTempFileNameA(folder, "vx", 0, path));
    {
        TiXmlDocument doc;
        doc.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
        auto* root = new TiXmlElement("setting");
        root->SetAttribute("source", "QZ");
        // The '&' and '<' in this text must be escaped on save and restored on load.
        root->LinkEndChild(new TiXmlText("\xe6\xb8\xb8 & <x>"));
        doc.LinkEndChild(root);
        ASSERT_TRUE(doc.SaveFile(path));
    }
    TiXmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    std::remove(path);
    const TiXmlElement* root = loaded.RootElement();
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("QZ", root->Attribute("source"));
    EXPECT_STREQ("\xe6\xb8\xb8 & <x>", root->GetText());
}
