// The user's guide covers what the program offers: every menu item the program shows appears in
// docs/menus.md, and every record identifier and group keyword the file readers act on appears in
// docs/file-formats.md.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

namespace fs = std::filesystem;
using pelhor::test::file_text;
using pelhor::test::ProgramFolder;

std::string source(const std::string& relative) { return file_text(fs::path(PELHOR_SOURCE_DIR) / relative); }

// True when `word` stands in `text` as a word of its own (no letter or digit right before or after it).
bool contains_word(const std::string& text, const std::string& word) {
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && alnum(text[at - 1]);
        const bool after = at + word.size() < text.size() && alnum(text[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

// The items of every menu in a listing (" I     12 : MAXIMUM LINE TENSIONS"), trailing blanks removed;
// the long-term "PICK ONE ITEM FOR SAVING" lists are lists of result values, not menus.
std::set<std::string> menu_items(const std::vector<std::string>& listing) {
    static const std::regex item(R"(^ I +[0-9]+ : (.*[^ ]) *$)");
    std::set<std::string> items;
    bool pick = false;
    for (const auto& line : listing) {
        if (line.rfind(" I->  ", 0) == 0) pick = line.find("PICK ONE ITEM") != std::string::npos;
        std::smatch m;
        if (!pick && std::regex_match(line, m, item)) items.insert(m[1]);
    }
    return items;
}

TEST(GuideCoverage, EveryMenuItemOfTheProgramIsInTheGuide) {
    const std::string guide = source("docs/menus.md");
    ASSERT_FALSE(guide.empty());
    std::set<std::string> items;
    {
        // a walk through every menu of the semi-submersible, from READ SYSTEM to TRANSIENT MOTION
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "examples/semisub");
        const auto run = pelhor::test::run_answer_file(dir, "tests/examples/data/menu_walk.inp");
        ASSERT_EQ(run.status, 0);
        const auto walk = menu_items(run.listing);
        items.insert(walk.begin(), walk.end());
    }
    {
        // the long-term run adds READ ENVIRONMENT FILE and WRITE RESPONSE FILE to READ SYSTEM
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, "examples/semisub");
        const auto run = pelhor::test::run_answer_file(dir, "examples/semisub/longterm.inp");
        ASSERT_EQ(run.status, 0);
        const auto longterm = menu_items(run.listing);
        items.insert(longterm.begin(), longterm.end());
    }
    // the walk reaches the menus of all seven SYSTEM items and their submenus
    EXPECT_GE(items.size(), 150u);
    for (const char* expected : {"READ ENVIRONMENT FILE", "WRITE RESPONSE FILE", "BREAK LINE(S)",
                                 "DRAW MOTION IN NORTH - EAST SYSTEM", "MAXIMUM TENSION", "ELEMENT METHOD",
                                 "HORIZONTAL DISTANCE, POINT TO CURVE", "QUANTILE used to calculate maxima"})
        EXPECT_EQ(items.count(expected), 1u) << expected;
    for (const auto& item : items) EXPECT_NE(guide.find(item), std::string::npos) << "not in docs/menus.md: " << item;
}

TEST(GuideCoverage, EveryRecordIdentifierOfTheKorpaReadersIsInTheGuide) {
    const std::string guide = source("docs/file-formats.md");
    ASSERT_FALSE(guide.empty());
    // the five-digit identifiers the KORPA readers compare with
    static const std::regex identifier(R"(\b[1-4][0-9]{4}\b)");
    std::set<std::string> found;
    for (const char* reader : {"src/vesseldata/korpa_file.cpp", "src/vesseldata/vessel_mass.cpp",
                               "src/vesseldata/current_coefficients.cpp", "src/vesseldata/wind_coefficients.cpp",
                               "src/vesseldata/transfer_functions.cpp", "src/vesseldata/drift_coefficients.cpp"}) {
        const std::string text = source(reader);
        ASSERT_FALSE(text.empty()) << reader;
        for (std::sregex_iterator it(text.begin(), text.end(), identifier), end; it != end; ++it) found.insert(it->str());
    }
    // the blocks every reader acts on are among them
    for (const char* block : {"11000", "12000", "15000", "20000", "22100", "23100", "23500", "23600", "24100",
                              "30000", "30100", "30200", "30300", "40000", "40100"})
        EXPECT_EQ(found.count(block), 1u) << block;
    for (const auto& id : found) EXPECT_NE(guide.find(id), std::string::npos) << "not in docs/file-formats.md: " << id;
}

TEST(GuideCoverage, EveryGroupKeywordOfTheFileReadersIsInTheGuide) {
    const std::string guide = source("docs/file-formats.md");
    ASSERT_FALSE(guide.empty());
    // each keyword stands in its reader's source, so the list follows the readers
    struct Keyword { const char* word; const char* reader; };
    const Keyword keywords[] = {
        {"VESSEL POSITION", "src/model/system_file.cpp"},
        {"LINE DATA", "src/model/system_file.cpp"},
        {"LINE CHARACTERISTICS", "src/model/system_file.cpp"},
        {"BUOY DATA", "src/model/system_file.cpp"},
        {"END", "src/model/system_file.cpp"},
        {"THRUSTER DATA", "src/model/thruster_file.cpp"},
        {"AUTOMATIC THRUSTER ASSISTANCE DATA", "src/model/thruster_file.cpp"},
        {"DYNAMIC POSITIONING DATA", "src/model/thruster_file.cpp"},
        {"RAO - LINE", "src/model/linedyn_file.cpp"},
        {"CURVE DATA", "src/plots/curves/curve_file.cpp"},
        {"GLOBAL", "src/plots/curves/curve_file.cpp"},
        {"LOCAL", "src/plots/curves/curve_file.cpp"},
        {"POSITION", "src/environment/environment_file.cpp"},
        {"STORM", "src/environment/environment_file.cpp"},
        {"Year", "src/environment/environment_file.cpp"},
        {"Wind dir", "src/environment/environment_file.cpp"},
        {"fr / dir", "src/environment/environment_file.cpp"},
        {"WI", "src/environment/environment_file.cpp"},
        {"CU", "src/environment/environment_file.cpp"},
        {"WA", "src/environment/environment_file.cpp"},
        {"SW", "src/environment/environment_file.cpp"},
        {"DAMPCOEFF", "src/vesseldata/drift_coefficients.cpp"},
    };
    for (const auto& k : keywords) {
        EXPECT_NE(source(k.reader).find(std::string("\"") + k.word + "\""), std::string::npos)
            << k.word << " is no longer a keyword of " << k.reader;
        EXPECT_TRUE(contains_word(guide, k.word)) << "not in docs/file-formats.md: " << k.word;
    }
}

}  // namespace
