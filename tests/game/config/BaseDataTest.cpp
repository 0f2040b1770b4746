#include "game/config/BaseData.h"

#include "engine/assets/Resources.h"
#include "game/config/TableError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::BaseData;
using game::TableError;

namespace {

BaseData Parse(const std::string& text)
{
    BaseData table;
    table.InitDataFromText("T.txt", text);
    return table;
}

// The message of the TableError that `run` raises, or "no error".
template <class F> std::string ErrorOf(F run)
{
    try {
        run();
    } catch (const TableError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(BaseData, ReadsRowsCellsAndTypedValues)
{
    BaseData table = Parse("[10001]\n"
                           "LevelID=\"10001\"\n"
                           "EnemyHP=40\n"
                           "ShootTime=0.25\n"
                           "Price_Gold=\"1000\"\n"
                           "[ 7 ]\n"
                           "Value=a=b\n"
                           "Empty=\n"
                           "Spaced = 5 \n");
    EXPECT_EQ(table.GetDataNum(), 2);
    EXPECT_TRUE(table.HasKey("10001"));
    EXPECT_TRUE(table.HasKey(7));
    EXPECT_FALSE(table.HasKey("[ 7 ]"));
    EXPECT_EQ(table.GetText(10001, "LevelID"), "10001");
    EXPECT_EQ(table.GetText("10001", "Price_Gold"), "1000");
    EXPECT_EQ(table.GetInt("10001", "EnemyHP"), 40);
    EXPECT_FLOAT_EQ(table.GetFloat("10001", "ShootTime"), 0.25F);
    EXPECT_EQ(table.GetRaw("7", "Value"), "a");
    EXPECT_EQ(table.GetRaw("7", "Empty"), "");
    // Column names and values are not trimmed; the number parses allow white space around the number.
    EXPECT_EQ(table.GetRaw("7", "Spaced "), " 5 ");
    EXPECT_EQ(table.GetInt("7", "Spaced "), 5);
    EXPECT_FALSE(table.DictData().at("7").contains("Spaced"));
}

TEST(BaseData, BlankLinesAnywhereChangeNothing)
{
    BaseData dense = Parse("[1]\nA=1\nB=\"x\"\n[2]\nA=2\n");
    BaseData sparse = Parse("\n  \n[1]\n\nA=1\n \t \nB=\"x\"\n\n[2]\nA=2\n\n\n");
    EXPECT_EQ(dense.DictData(), sparse.DictData());
    EXPECT_EQ(sparse.GetDataNum(), 2);
}

TEST(BaseData, AUtf8ByteOrderMarkIsNotPartOfTheFirstLine)
{
    BaseData marked = Parse("\xEF\xBB\xBF[1]\nA=1\n");
    EXPECT_EQ(marked.DictData(), Parse("[1]\nA=1\n").DictData());
}

TEST(BaseData, SignsAndNumberForms)
{
    BaseData table = Parse("[1]\nA=-12\nB=+3\nC=1e2\nD=-.5\n");
    EXPECT_EQ(table.GetInt(1, "A"), -12);
    EXPECT_EQ(table.GetInt(1, "B"), 3);
    EXPECT_FLOAT_EQ(table.GetFloat(1, "C"), 100.0F);
    EXPECT_FLOAT_EQ(table.GetFloat(1, "D"), -0.5F);
}

TEST(BaseData, CarriageReturnsStayInTheLine)
{
    BaseData table = Parse("[1]\r\nA=15\r\nB=\"001\"\r\n");
    // "[1]\r" loses its first and last characters, so the key keeps the "]".
    EXPECT_FALSE(table.HasKey("1"));
    EXPECT_TRUE(table.HasKey("1]"));
    EXPECT_EQ(table.GetInt("1]", "A"), 15);
    EXPECT_EQ(table.GetText("1]", "B"), "001\"");
    EXPECT_NE(ErrorOf([&] { table.GetInt("1", "A"); }).find("carriage returns"), std::string::npos);
}

TEST(BaseData, ReadingAgainReplacesTheRowsOnlyWhenTheFileIsGood)
{
    BaseData table = Parse("[1]\nA=1\n[2]\nA=2\n");
    table.InitDataFromText("U.txt", "[3]\nA=3\n");
    EXPECT_EQ(table.GetDataNum(), 1);
    EXPECT_FALSE(table.HasKey("1"));
    EXPECT_EQ(table.FileName(), "U.txt");

    EXPECT_THROW(table.InitDataFromText("V.txt", "[4]\nA=4\nbroken\n"), TableError);
    EXPECT_EQ(table.GetDataNum(), 1);
    EXPECT_EQ(table.GetInt(3, "A"), 3);
    EXPECT_EQ(table.FileName(), "U.txt");
}

TEST(BaseData, BrokenFilesNameTheFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"A=1\n[1]\n", "T.txt:1: the cell 'A=1' comes before the first row header '[key]'"},
        {"[1]\nA=1\n\n[1]\n", "T.txt:4: the row key '1' appears twice (first at line 1)"},
        {"[1]\nA=1\n[ 1 ]\n", "T.txt:3: the row key '1' appears twice (first at line 1)"},
        {"[1]\nA=1\nB=2\nA=3\n", "T.txt:4: the column 'A' appears twice in its row (first at line 2)"},
        {"[1]\nA=1\nno equals sign\n",
         "T.txt:3: the line 'no equals sign' is neither a row header '[key]' nor a cell 'Column=Value'"},
        {"[1]\n[]\n", "T.txt:2: the row header '[]' has no key"},
        {"[1]\n[\n", "T.txt:2: the row header '[' has no key"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { Parse(c.text); }), c.message) << c.text;
    }
}

TEST(BaseData, BadLookupsNameTheFileAndLine)
{
    BaseData table = Parse("[1]\n"
                           "Int=abc\n"
                           "Fraction=1.5\n"
                           "Big=99999999999\n"
                           "Comma=1,5\n"
                           "Short=\"\n"
                           "[2]\n"
                           "Trailing=12x\n");
    struct Case
    {
        std::string message;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {ErrorOf([&] { table.GetInt("9", "Int"); }), "T.txt: there is no row '9'"},
        {ErrorOf([&] { table.GetInt("2", "Int"); }), "T.txt:7: the row '2' has no column 'Int'"},
        {ErrorOf([&] { table.GetInt("1", "Int"); }),
         "T.txt:2: row '1', column 'Int': 'abc' is not a whole number"},
        {ErrorOf([&] { table.GetInt("1", "Fraction"); }),
         "T.txt:3: row '1', column 'Fraction': '1.5' is not a whole number"},
        {ErrorOf([&] { table.GetInt("1", "Big"); }),
         "T.txt:4: row '1', column 'Big': '99999999999' is not a whole number"},
        {ErrorOf([&] { table.GetFloat("1", "Comma"); }),
         "T.txt:5: row '1', column 'Comma': '1,5' is not a number"},
        {ErrorOf([&] { table.GetText("1", "Short"); }),
         "T.txt:6: row '1', column 'Short': '\"' is not a text in quotes"},
        {ErrorOf([&] { table.GetInt("2", "Trailing"); }),
         "T.txt:8: row '2', column 'Trailing': '12x' is not a whole number"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.message, c.expected);
    }
    EXPECT_FLOAT_EQ(table.GetFloat("1", "Fraction"), 1.5F);
}

class BaseDataFiles : public ::testing::Test
{
protected:
    void SetUp() override { engine::Resources::Reset(); }
    void TearDown() override
    {
        BaseData::SetTestDataFolder(std::nullopt);
        engine::Resources::Reset();
    }
};

TEST_F(BaseDataFiles, ReadsThePackagedTablesThroughTheAssets)
{
    testing_support::TempFolder assets;
    assets.Write("Datas/Small.txt", "[1]\nA=5\n");
    engine::Resources::SetRoot(assets.Path());
    EXPECT_EQ(BaseData::GetDataFilePath("Small.txt"), "Datas/Small.txt");

    BaseData table;
    table.InitData("Small.txt");
    EXPECT_EQ(table.GetInt(1, "A"), 5);
    EXPECT_EQ(table.FileName(), "Small.txt");

    engine::Resources::AddMemoryFile("Datas/Small.txt", "[2]\nA=6\n");
    table.InitData("Small.txt");
    EXPECT_EQ(table.GetInt(2, "A"), 6);

    std::string missing = ErrorOf([&] { table.InitData("Absent.txt"); });
    EXPECT_NE(missing.find("Absent.txt: the table file is missing"), std::string::npos) << missing;
    EXPECT_NE(missing.find((assets.Path() / "Datas" / "Absent.txt").string()), std::string::npos) << missing;
}

TEST_F(BaseDataFiles, TestDataReadsTheDownloadedTables)
{
    testing_support::TempFolder assets;
    testing_support::TempFolder data;
    assets.Write("Datas/Small.txt", "[1]\nA=5\n");
    data.Write("Datas/Small.txt", "[1]\nA=8\n");
    engine::Resources::SetRoot(assets.Path());

    BaseData::SetTestDataFolder(data.Path());
    EXPECT_EQ(BaseData::GetDataFilePath("Small.txt"), (data.Path() / "Datas" / "Small.txt").string());
    BaseData table;
    table.InitData("Small.txt");
    EXPECT_EQ(table.GetInt(1, "A"), 8);

    // A table the sync did not bring comes from the packaged ones; one that is nowhere names both places.
    assets.Write("Datas/OnlyPackaged.txt", "[3]\nA=9\n");
    table.InitData("OnlyPackaged.txt");
    EXPECT_EQ(table.GetInt(3, "A"), 9);
    std::string missing = ErrorOf([&] { table.InitData("Absent.txt"); });
    EXPECT_NE(missing.find((data.Path() / "Datas" / "Absent.txt").string()), std::string::npos) << missing;
    EXPECT_NE(missing.find((assets.Path() / "Datas" / "Absent.txt").string()), std::string::npos) << missing;

    BaseData::SetTestDataFolder(std::nullopt);
    table.InitData("Small.txt");
    EXPECT_EQ(table.GetInt(1, "A"), 5);
}
