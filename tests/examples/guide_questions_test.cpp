// Every question the sources can ask stands in the user's guide, reached by a walk or not: the text
// arguments of the dialogue's question routines (yes/no, text and file-name questions, parameter
// questions with their titles and value names, menus with their titles and items), and of the
// program's own routines that pass a question on to them, read from the calls in src/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "example_run.h"

namespace {

namespace fs = std::filesystem;
using pelhor::test::file_text;
using pelhor::test::normalised;

std::string source(const std::string& relative) { return file_text(fs::path(PELHOR_SOURCE_DIR) / relative); }

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The end (one past) of the string or character literal that starts at `at`.
std::size_t literal_end(const std::string& t, std::size_t at) {
    const char quote = t[at];
    std::size_t k = at + 1;
    while (k < t.size() && t[k] != quote) k += t[k] == '\\' ? 2 : 1;
    return std::min(k + 1, t.size());
}

// True when a quote at `at` opens a literal (an apostrophe after a digit separates digits: 1'000).
bool opens_literal(const std::string& t, std::size_t at) {
    return t[at] == '"' || (t[at] == '\'' && (at == 0 || !word_char(t[at - 1])));
}

// The source without its comments; literals are kept whole.
std::string without_comments(const std::string& t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        if (opens_literal(t, i)) {
            const std::size_t e = literal_end(t, i);
            out.append(t, i, e - i);
            i = e;
        } else if (t.compare(i, 2, "//") == 0) {
            i = std::min(t.find('\n', i), t.size());
        } else if (t.compare(i, 2, "/*") == 0) {
            i = std::min(t.find("*/", i) + 2, t.size());
            out += ' ';
        } else {
            out += t[i++];
        }
    }
    return out;
}

// The arguments of the call whose "(" stands at `open`, split at the commas outside brackets and
// literals; empty when the brackets do not close.
std::vector<std::string> arguments(const std::string& t, std::size_t open) {
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    for (std::size_t i = open; i < t.size();) {
        const char c = t[i];
        if (opens_literal(t, i)) {
            const std::size_t e = literal_end(t, i);
            current.append(t, i, e - i);
            i = e;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') {
            if (depth++ > 0) current += c;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                args.push_back(current);
                return args;
            }
            current += c;
        } else if (c == ',' && depth == 1) {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
        ++i;
    }
    return {};
}

// The string literals of an expression, in order ("Allow winch for line " + I(l, 3) + " to be run?"
// gives both parts).
std::vector<std::string> literals(const std::string& expression) {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> found;
    for (std::sregex_iterator it(expression.begin(), expression.end(), literal), end; it != end; ++it) {
        std::string text = (*it)[1];
        for (std::size_t k = text.find("\\\""); k != std::string::npos; k = text.find("\\\"", k)) text.erase(k, 1);
        found.push_back(text);
    }
    return found;
}

// True when the name before `at` is declared or defined there rather than called: a type word stands
// before it (`int yes_no(`, `bool EditorDialogue::yes(`).
bool declared_at(const std::string& t, std::size_t at) {
    std::size_t k = at;
    for (;;) {  // step over qualifiers such as "EditorDialogue::" or "response::"
        while (k > 0 && t[k - 1] == ' ') --k;
        if (k < 2 || t.compare(k - 2, 2, "::") != 0) break;
        k -= 2;
        while (k > 0 && word_char(t[k - 1])) --k;
    }
    while (k > 0 && std::isspace(static_cast<unsigned char>(t[k - 1]))) --k;
    if (k == 0) return false;
    const char before = t[k - 1];
    if (before == '&' || before == '*') return true;
    if (before == '>') return k < 2 || t[k - 2] != '-';
    if (!word_char(before)) return false;
    std::size_t w = k;
    while (w > 0 && word_char(t[w - 1])) --w;
    const std::string word = t.substr(w, k - w);
    return word != "return" && word != "else" && word != "case" && word != "throw";
}

// The start of the function around `at`: just after the last closing brace in column 0 before it.
std::size_t function_start(const std::string& t, std::size_t at) {
    const std::size_t brace = t.rfind("\n}", at);
    return brace == std::string::npos ? 0 : brace + 2;
}

// The texts a question argument stands for. A literal gives itself; a variable (`title`, `names`,
// `questions[k]`, `fixed(title, 70)`) gives the literals it was last given in the same function before
// the call (`std::string title = fixed("SYSTEM", 72);`, `const std::string names[3] = {...};`). An
// argument that is a parameter of the function asking (a routine that passes the question on) gives
// nothing here: the routine is in the table below and its own calls are read.
std::vector<std::string> question_texts(const std::string& t, std::size_t call, const std::string& argument) {
    auto found = literals(argument);
    if (!found.empty()) return found;
    static const std::regex variable(R"(^\s*(?:fixed\(|std::string\(|std::span<const std::string>\()?\s*([A-Za-z_][A-Za-z_0-9.]*)\s*(?:\[[^\]]*\])?\s*(?:,\s*[0-9]+\s*)?\)?\s*(?:\.first\(\w+\))?\s*$)");
    std::smatch m;
    if (!std::regex_match(argument, m, variable)) return found;
    const std::string name = m[1];
    const std::size_t from = function_start(t, call);
    const std::string before = t.substr(from, call - from);
    const std::regex given("(?:^|[^A-Za-z_0-9.])" + name + R"re(\s*(?:\[[^\]]*\])?\s*(?:=|\{|\()((?:"(?:[^"\\]|\\.)*"|[^;"])*);)re");
    for (std::sregex_iterator it(before.begin(), before.end(), given), end; it != end; ++it) {
        auto texts = literals((*it)[1]);
        if (!texts.empty()) found = texts;
    }
    return found;
}

// A routine that asks a question: its name, the arguments (0-based) that carry question texts, and
// the file that defines it. The dialogue's own routines (file "") and the one-parameter questions of
// the data model are called from everywhere; a routine of a subsystem is read in its own file and in
// the files that include its header. Each routine below passes its text argument on to the dialogue.
struct QuestionRoutine {
    const char* name;
    std::vector<int> texts;
    const char* file;
};

const std::vector<QuestionRoutine>& question_routines() {
    static const std::vector<QuestionRoutine> routines{
        // the dialogue: question / title (3), the value names of a parameter question (6), menu items (5)
        {"TEPUYNQ", {3}, ""},
        {"TEPUTXT", {3}, ""},
        {"TEPUPAR", {3, 6}, ""},
        {"MENU", {3, 5}, ""},
        {"REAMIL", {7}, ""},
        {"ask_int_parameter", {3}, ""},
        {"ask_real_parameter", {3}, ""},
        {"ask_text_parameter", {3}, ""},
        {"ask_file_name_parameter", {3}, ""},
        // the system editors
        {"yes", {0}, "src/editors/editor_dialogue.cpp"},
        {"ask", {0, 1}, "src/editors/editor_dialogue.cpp"},
        {"field", {0}, "src/editors/editor_dialogue.cpp"},
        {"angle", {0}, "src/editors/editor_dialogue.cpp"},
        {"yes_field", {0}, "src/editors/editor_dialogue.cpp"},
        {"whole", {0}, "src/editors/segment_editor.cpp"},
        {"menu", {0, 1}, "src/editors/editor_dialogue.cpp"},
        {"yes_no_field", {0}, "src/editors/characteristic_editor.cpp"},
        {"real_field", {0}, "src/editors/characteristic_editor.cpp"},
        {"bottom_questions", {1}, "src/editors/characteristic_editor.cpp"},
        {"value", {0}, "src/editors/thruster_editor.cpp"},
        {"answer_yes", {0}, "src/editors/thruster_editor.cpp"},
        {"choose", {0}, "src/editors/thruster_editor.cpp"},
        {"real", {0}, "src/editors/buoy_editor.cpp"},
        {"matrix", {2}, "src/editors/dp_editor.cpp"},
        {"coordinates", {1, 2}, "src/editors/dp_editor.cpp"},
        // the data model, the plots, the computations and the menus
        {"ask_text", {0}, "src/model/system_writer.cpp"},
        {"pick_menu", {1, 2}, "src/model/printouts.cpp"},
        {"FILADM", {7}, "src/model/file_admin.cpp"},
        {"ask_file_name", {0}, "src/model/long_term_store.cpp"},
        {"ask_projection_limits", {0}, "src/plots/curves/projection_setup.cpp"},
        {"projection_plot_loop", {0, 1}, "src/plots/curves/projection_setup.cpp"},
        {"yes_no", {0}, "src/mooring/tension_command.cpp"},
        {"menu", {0, 1}, "src/mooring/tension_command.cpp"},
        {"ask_real", {0}, "src/mooring/transient_command.cpp"},
        {"yes_no", {0}, "src/mooring/optimum_forces.cpp"},
        {"ask_number", {0}, "src/mooring/optimum_forces.cpp"},
        {"ask_value", {0}, "src/mooring/optimum_forces.cpp"},
        {"ask_three_reals", {0, 1}, "src/mooring/transient_point.cpp"},
        {"ask_real", {1}, "src/menus/print_menu.cpp"},
        {"ask_real", {0}, "src/environment/environment_dialogue.cpp"},
        {"ask_int", {0}, "src/environment/environment_dialogue.cpp"},
        {"ask_text", {0}, "src/environment/environment_dialogue.cpp"},
        {"ask_repeated", {1}, "src/environment/wave_dialogue.cpp"},
        {"ask", {0}, "src/response/lf_statistics.cpp"},
        {"yes_no", {0}, "src/response/response_dialogue.cpp"},
        {"menu", {0, 1}, "src/response/response_dialogue.cpp"},
        {"ask_real", {0}, "src/response/response_dialogue.cpp"},
        {"ask_integer", {0}, "src/response/response_dialogue.cpp"},
        {"yes", {0}, "src/statics/restoring_force.cpp"},
        {"real", {0}, "src/statics/restoring_force.cpp"},
        {"yes_no", {0}, "src/statics/move_vessel.cpp"},
        {"ask_component", {0}, "src/statics/move_vessel.cpp"},
        {"ask_real", {0}, "src/statics/move_vessel.cpp"},
        {"ask_tension", {0}, "src/linestatics/range_question.h"},
        {"yes_no", {0}, "src/linestatics/line_data.cpp"},
        {"real", {0}, "src/linestatics/line_data.cpp"},
    };
    return routines;
}

// The headers of src/ that a file includes, directly or through other headers ("editors/editor_dialogue.h").
std::set<std::string> included_headers(const std::string& file) {
    static std::map<std::string, std::set<std::string>> known;
    if (const auto it = known.find(file); it != known.end()) return it->second;
    static const std::regex include_line(R"re(#include "([^"]+)")re");
    std::set<std::string> headers;
    known[file] = headers;  // a header that includes itself round about ends here
    const std::string text = source(file);
    for (std::sregex_iterator it(text.begin(), text.end(), include_line), end; it != end; ++it) {
        const std::string header = (*it)[1];
        if (!fs::exists(fs::path(PELHOR_SOURCE_DIR) / "src" / header) || !headers.insert(header).second) continue;
        const auto further = included_headers("src/" + header);
        headers.insert(further.begin(), further.end());
    }
    known[file] = headers;
    return headers;
}

// True when the routine defined in `routine_file` can be called from `file`: the same file, or one that
// includes the routine's header.
bool reachable(const std::string& routine_file, const std::string& file) {
    if (routine_file.empty() || routine_file == file) return true;
    std::string header = routine_file.substr(4);  // past "src/"
    header = header.substr(0, header.rfind('.')) + ".h";
    return included_headers(file).count(header) == 1;
}

struct AskedText {
    std::string file;
    int line = 0;
};

// Every question text of the sources, with the first place it is asked.
std::map<std::string, AskedText> source_questions() {
    std::map<std::string, AskedText> found;
    const fs::path root = fs::path(PELHOR_SOURCE_DIR) / "src";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string file = "src/" + fs::relative(path, root).generic_string();
        if (file.rfind("src/dialogue/", 0) == 0) continue;  // the routines themselves
        const std::string text = without_comments(file_text(path));
        for (const auto& routine : question_routines()) {
            if (!reachable(routine.file, file)) continue;
            const std::string name = routine.name;
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                if ((at > 0 && word_char(text[at - 1])) || at + name.size() >= text.size()) continue;
                std::size_t open = at + name.size();
                while (open < text.size() && text[open] == ' ') ++open;
                if (open >= text.size() || text[open] != '(' || declared_at(text, at)) continue;
                const auto args = arguments(text, open);
                for (const int k : routine.texts) {
                    if (k >= static_cast<int>(args.size())) continue;
                    for (const auto& q : question_texts(text, at, args[static_cast<std::size_t>(k)]))
                        found.emplace(q, AskedText{file, 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'))});
                }
            }
        }
    }
    return found;
}

TEST(GuideQuestions, EveryQuestionOfTheSourcesIsInTheGuide) {
    // each routine of the table still stands in its file
    for (const auto& routine : question_routines()) {
        if (*routine.file == '\0') continue;
        EXPECT_NE(source(routine.file).find(std::string(routine.name) + "("), std::string::npos)
            << routine.name << " is no longer in " << routine.file;
    }
    const auto asked = source_questions();
    // the reading reaches every kind of question: yes/no, parameter, value names, text, file name, menu
    // titles and items, lines chosen by number, and the questions no example run asks
    EXPECT_GE(asked.size(), 350u);
    for (const char* expected :
         {"Dimensionless relative to wave slope ?", "Results to file ?", "Number of degrees of freedom (3 or 6)",
          "X1-coordinate (m)", "Give text to identify the run.", "Name of KORPA file", "SYSTEM",
          "PICK ONE ITEM FOR SAVING ; Return = End input", "MODIFY LINE CHARACTERISTICS DATA",
          "Tenion (kN) at anchor for index no.", "Control yaw ? (0=no, 1=yes)", "Body number",
          "Depth for current specification (m)", "Values per record", "TRANSIENT. DATA MODIFICATION"})
        EXPECT_EQ(asked.count(expected), 1u) << expected;
    const std::string menus_n = normalised(source("docs/menus.md"));
    const std::string start_n = normalised(source("docs/getting-started.md"));
    ASSERT_FALSE(menus_n.empty());
    for (const auto& [question, where] : asked) {
        const std::string q = normalised(question);
        // pieces without a word of their own (a unit between numbers, a closing bracket)
        if (std::count_if(q.begin(), q.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) < 2)
            continue;
        EXPECT_TRUE(menus_n.find(q) != std::string::npos || start_n.find(q) != std::string::npos)
            << "question not in docs/menus.md: \"" << question << "\" (" << where.file << ":" << where.line << ")";
    }
}

}  // namespace
