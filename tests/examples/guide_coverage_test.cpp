// The user's guide covers what the program offers: every menu item the program shows, and every question
// the system editors ask, appears in docs/menus.md, and every record identifier and group keyword the file
// readers act on appears in docs/file-formats.md.
#include <gtest/gtest.h>

#include <algorithm>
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
using pelhor::test::normalised;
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
                                 "HORIZONTAL DISTANCE, POINT TO CURVE", "QUANTILE used to calculate maxima",
                                 "Coordinates of fixed point", "Critical direction"})
        EXPECT_EQ(items.count(expected), 1u) << expected;
    for (const auto& item : items) EXPECT_NE(guide.find(item), std::string::npos) << "not in docs/menus.md: " << item;
}

// The questions a listing shows: yes/no questions ("Turn ATA system ON ? (Y)   :"), one value
// ("Number of thrusters   (  4 ) :"), a long question on the line above its value field, and the title
// line of a question of several values. The (Y)/(N) of a yes/no question is left off.
std::vector<std::string> listed_questions(const std::vector<std::string>& listing) {
    static const std::regex yes_no(R"(^ (.*\S) *\((Y|N)\) *: *.*$)");
    static const std::regex value(R"(^ (\S.*\S|\S) *\( .{16} \) : *.*$)");
    static const std::regex value_below(R"(^ {37,38}\( .{16} \) : *.*$)");
    static const std::regex title_below(R"(^ {38}: *.*$)");
    std::vector<std::string> questions;
    for (std::size_t i = 0; i < listing.size(); ++i) {
        const std::string& line = listing[i];
        if (line.rfind(" I", 0) == 0) continue;  // menus
        std::smatch m;
        if (std::regex_match(line, m, yes_no) || std::regex_match(line, m, value)) {
            questions.push_back(m[1]);
        } else if (i > 0 && (std::regex_match(line, value_below) || std::regex_match(line, title_below))) {
            questions.push_back(listing[i - 1]);
        }
    }
    return questions;
}

// The string literals that the editors pass as questions or menu titles (`ask("Number of thrusters", ...)`,
// `field("Force of thruster" + ..., ...)`,
// `yes("Are you sure ?", 0)`, `menu("MODIFY BUOY DATA", ...)`), and the items of their option tables
// (`static const std::vector<std::string> options{...}`, the `std::array` tables of the main menus).
// Literals joined to a number (`"Allow winch for line " + I(l, 3)`) give their text part.
struct EditorTexts {
    std::set<std::string> questions, items;
};

EditorTexts editor_texts(const std::string& text) {
    static const std::regex call(
        R"re(\b(?:ask|ask_real|yes|value|answer_yes|real|real_field|yes_no_field|bottom_questions|menu|TEPUYNQ|field|angle|yes_field|whole)\(\s*(?:[A-Za-z_.]+,\s*)*"((?:[^"\\]|\\.)*)")re");
    static const std::regex table(
        R"re(static const std::(?:vector<std::string>|array<std::string, [0-9]+>) [a-z_]+(?: = )?\{([^}]*)\})re");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    EditorTexts found;
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) found.questions.insert((*it)[1]);
    for (std::sregex_iterator it(text.begin(), text.end(), table), end; it != end; ++it) {
        const std::string body = (*it)[1];
        for (std::sregex_iterator l(body.begin(), body.end(), literal); l != end; ++l) found.items.insert((*l)[1]);
    }
    return found;
}

const char* const editor_sources[] = {
    "src/editors/line_editor.cpp",      "src/editors/characteristic_editor.cpp", "src/editors/segment_editor.cpp",
    "src/editors/buoy_editor.cpp",      "src/editors/drift_damping_editor.cpp",  "src/editors/thruster_editor.cpp",
    "src/editors/dp_editor.cpp",        "src/editors/statistics_editor.cpp",     "src/menus/modify_menu.cpp"};

TEST(GuideCoverage, EveryQuestionOfTheEditorsAndEveryItemOfTheMenuTablesIsInTheGuide) {
    const std::string guide = source("docs/menus.md");
    ASSERT_FALSE(guide.empty());
    const std::string guide_n = normalised(guide);
    EditorTexts texts;
    for (const char* file : editor_sources) {
        const std::string text = source(file);
        ASSERT_FALSE(text.empty()) << file;
        const auto found = editor_texts(text);
        texts.questions.insert(found.questions.begin(), found.questions.end());
        texts.items.insert(found.items.begin(), found.items.end());
    }
    // the extraction reaches every editor: a question and a table of each
    EXPECT_GE(texts.questions.size(), 90u);
    // the item tables of the main menus (SYSTEM, READ SYSTEM, PRINT/DRAW/STORE, the computation menus),
    // items shown only at some result levels or in a long-term run included
    for (const char* file : {"src/menus/system_menu.cpp", "src/menus/read_menu.cpp", "src/menus/print_menu.cpp",
                             "src/menus/response_menu.cpp", "src/menus/single_line_menu.cpp",
                             "src/menus/mooring_menu.cpp"}) {
        const std::string text = source(file);
        ASSERT_FALSE(text.empty()) << file;
        const auto found = editor_texts(text);
        texts.items.insert(found.items.begin(), found.items.end());
    }
    EXPECT_GE(texts.items.size(), 120u);
    for (const char* expected : {"Line charact. number for line ", "Tenion (kN) at anchor for index no.",
                                 "Buoy at end 1 (nearest anchor), =0: No buoy, >0: Buoy number", "Removal of thruster",
                                 "Characteristic length to use in calculation", "QUANTILE for calc. of maxima. (0.1 - 0.999)"})
        EXPECT_EQ(texts.questions.count(expected), 1u) << expected;
    for (const char* expected : {"VERTICAL FORCE VERSUS POSITION", "To be computed by FEM", "HEADING PRIORITY",
                                 "Horizontal anchor coordinates are input", "ATA THRUSTER",
                                 "FIXED FORCE", "SET SCALE AND WATER DENSITY", "WRITE RESPONSE FILE",
                                 "OPTIMUM FORCES IN POSITIONING SYSTEM (THRUSTERS, LINES)"})
        EXPECT_EQ(texts.items.count(expected), 1u) << expected;
    // Questions the editors keep in tables of their own or build from parts, as the program prints them
    // (blanks squeezed): from src/menus/modify_menu.cpp (reference point, vessel position, fixed force,
    // ATA switch), src/editors/dp_editor.cpp (matrices, reference positions, static force, control mask)
    // and src/editors/thruster_editor.cpp (force and capacity). Each must still stand in its source.
    struct Listed { const char* question; const char* source_text; const char* file; };
    const Listed listed[] = {
        {"Specify X coordinate (m)", "Specify X coordinate (m)", "src/menus/modify_menu.cpp"},
        {"Specify Z coordinate (m)", "Specify Z coordinate (m)", "src/menus/modify_menu.cpp"},
        {"Vessel position in global x-direction (m)", "Vessel position in global x-direction (m)", "src/menus/modify_menu.cpp"},
        {"Vessel position in global z-direction (m)", "Vessel position in global z-direction (m)", "src/menus/modify_menu.cpp"},
        {"Vessel heading rel. north. (deg)", "Vessel heading rel. north. (deg)", "src/menus/modify_menu.cpp"},
        {"Static force in global Z-dir. (kN)", "Static force in global Z-dir. (kN)", "src/menus/modify_menu.cpp"},
        {"Point of attack: Vessel Z-coordinate (m)", "Point of attack: Vessel Z-coordinate (m)", "src/menus/modify_menu.cpp"},
        {"Static moment about vessel X-axis (kNm)", "Static moment about vessel X-axis (kNm)", "src/menus/modify_menu.cpp"},
        {"Static moment about vessel Z-axis (kNm)", "Static moment about vessel Z-axis (kNm)", "src/menus/modify_menu.cpp"},
        {"Turn ATA system ON ?", "Turn ATA system ON ?", "src/menus/modify_menu.cpp"},
        {"Stiffness element 1 1", "\"Stiffness\"", "src/editors/dp_editor.cpp"},
        {"Damping element 3 3", "\"Damping\"", "src/editors/dp_editor.cpp"},
        {"X-coord. global ref. pos.", "X-coord. global ref. pos.", "src/editors/dp_editor.cpp"},
        {"Y-coord. : Ref. pos. on vessel", "Y-coord. : Ref. pos. on vessel", "src/editors/dp_editor.cpp"},
        {"Yaw moment (kNm)", "Yaw moment (kNm)", "src/editors/dp_editor.cpp"},
        {"Control yaw ? (0=no, 1=yes)", "Control yaw ? (0=no, 1=yes)", "src/editors/dp_editor.cpp"},
        {"Force of thruster 1 ( kN )", "\"Force of thruster\"", "src/editors/thruster_editor.cpp"},
        {"Capacity of thruster 1 ( kN )", "\"Capacity of thruster\"", "src/editors/thruster_editor.cpp"},
    };
    for (const auto& l : listed) {
        EXPECT_NE(source(l.file).find(l.source_text), std::string::npos) << l.source_text << " is no longer in " << l.file;
        texts.questions.insert(l.question);
    }
    for (const auto& q : texts.questions)
        EXPECT_NE(guide_n.find(normalised(q)), std::string::npos) << "question not in docs/menus.md: " << q;
    // an item is compared as the menu shows it, cut at the width of the menu's item field
    for (const auto& item : texts.items) {
        std::string shown = item.substr(0, 65);
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        EXPECT_NE(guide.find(shown), std::string::npos) << "menu item not in docs/menus.md: " << shown;
    }
}

TEST(GuideCoverage, EveryQuestionOfAWalkThroughTheEditorsIsInTheGuide) {
    // the answer file goes through every item of every editor of MODIFY SYSTEM on the semi-submersible,
    // each answer carrying the question it answers; the listing shows the questions as the program asks them
    ProgramFolder dir;
    pelhor::test::copy_folder(dir, "examples/semisub");
    const auto run = pelhor::test::run_answer_file(dir, "tests/examples/data/editor_walk.inp");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string guide = source("docs/menus.md");
    const std::string guide_n = normalised(guide);
    const std::string start_n = normalised(source("docs/getting-started.md"));
    const auto items = menu_items(run.listing);
    for (const char* expected : {"VERTICAL FORCE VERSUS POSITION", "STIFFNESS MATRIX", "To be computed by CAT",
                                 "Horizontal distance and angle are input", "Use additional wavedrift/current interaction coefficients"})
        EXPECT_EQ(items.count(expected), 1u) << expected;
    for (const auto& item : items) EXPECT_NE(guide.find(item), std::string::npos) << "not in docs/menus.md: " << item;
    const auto questions = listed_questions(run.listing);
    EXPECT_GE(questions.size(), 200u);
    std::set<std::string> asked;
    for (const auto& q : questions) asked.insert(normalised(q));
    for (const char* expected : {"Tenion (kN) at anchor for index no. N", "Allow winch for line N to be run?",
                                 "Horizontal added-mass coefficient of buoy No. N (non-dim)", "Removal of thruster",
                                 "Rate of relative change of wavedrift force with current speed"})
        EXPECT_EQ(asked.count(expected), 1u) << expected;
    // the start-up questions are those of docs/getting-started.md
    for (const auto& q : asked)
        EXPECT_TRUE(guide_n.find(q) != std::string::npos || start_n.find(q) != std::string::npos)
            << "question not in the guide: " << q;
}

TEST(GuideCoverage, EveryQuestionOfTheExampleRunsIsInTheGuide) {
    // the questions of the menu walk and of every answer file of the examples, as the listings show them
    const std::string menus_n = normalised(source("docs/menus.md"));
    const std::string start_n = normalised(source("docs/getting-started.md"));
    struct Run { const char* folder; const char* answers; };
    const Run runs[] = {{"examples/semisub", "tests/examples/data/menu_walk.inp"},
                        {"examples/semisub", "examples/semisub/restoring.inp"},
                        {"examples/semisub", "examples/semisub/equilibrium3.inp"},
                        {"examples/semisub", "examples/semisub/equilibrium6.inp"},
                        {"examples/semisub", "examples/semisub/motion.inp"},
                        {"examples/semisub", "examples/semisub/tensions.inp"},
                        {"examples/semisub", "examples/semisub/breakline.inp"},
                        {"examples/semisub", "examples/semisub/optimum.inp"},
                        {"examples/semisub", "examples/semisub/plots.inp"},
                        {"examples/semisub", "examples/semisub/longterm.inp"},
                        {"examples", "examples/PELHOR.INP"}};
    std::set<std::string> asked;
    for (const auto& r : runs) {
        ProgramFolder dir;
        pelhor::test::copy_folder(dir, r.folder);
        const auto run = pelhor::test::run_answer_file(dir, r.answers);
        ASSERT_EQ(run.status, 0) << r.answers;
        for (const auto& q : listed_questions(run.listing)) asked.insert(normalised(q));
    }
    EXPECT_GE(asked.size(), 60u);
    for (const char* expected : {"Maximum offset (m)", "Time step (s)", "Minimum horizontal line tension (kN)",
                                 "Show eigensystem ?", "Calculate results for each segment?"})
        EXPECT_EQ(asked.count(expected), 1u) << expected;
    for (const auto& q : asked)
        EXPECT_TRUE(menus_n.find(q) != std::string::npos || start_n.find(q) != std::string::npos)
            << "question not in the guide: " << q;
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
