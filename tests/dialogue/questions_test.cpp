#include "dialogue/questions.h"

#include <algorithm>

#include "dialogue_fixture.h"

using namespace pelhor;
using namespace pelhor::testing;

using Questions = DialogueRun;

namespace {

struct Par {
    int file = 0, result = 0, pair[2] = {0, 0}, status = 0;
};

// One integer parameter.
int ask_integer(const std::string& name, int present, double lo, double hi, int& status) {
    Par p;
    const std::string types[1] = {"I"};
    const std::string names[1] = {name};
    const double range[2] = {lo, hi};
    double reals[1] = {0.0};
    int ints[1] = {present};
    std::string texts[1] = {std::string(16, ' ')};
    TEPUPAR(p.file, p.result, p.pair, name, 1, types, names, range, reals, ints, texts, status);
    return ints[0];
}

const std::string kMenu[4] = {"READ SYSTEM", "DEFINE ENVIRONMENT", "MODIFY SYSTEM", "PRINT/DRAW/STORE SYSTEM"};

int ask_menu(int present, int mode, int& status) {
    Par p;
    std::string title = "PELHOR   main menu";
    int choice = present;
    MENU(p.file, p.result, p.pair, title, 4, kMenu, mode, choice, status);
    return choice;
}

}  // namespace

TEST_F(Questions, ParameterOutOfRangeIsAskedAgain) {
    input("7\n4\n");
    int status = 0;
    EXPECT_EQ(ask_integer("Number of degrees of freedom (3 or 6)", 3, 3.0, 6.0, status), 4);
    EXPECT_EQ(status, 0);
    // the warning follows the prompt on its line (answers are not echoed into the listing)
    EXPECT_TRUE(listing_contains(" ** WARNING **"));
    // E15.6 of 3 and 6, by the edit rule: "   0.300000E+01"
    EXPECT_TRUE(listing_has_line(" Valid range of parameter  1 is (   0.300000E+01 ,   0.600000E+01 )"));
    // a question longer than 36 characters stands on its own line above the value prompt
    EXPECT_TRUE(listing_has_line(" Number of degrees of freedom (3 or 6)"));
    EXPECT_TRUE(listing_contains(std::string(37, ' ') + " ( " + std::string(15, ' ') + "3 ) : "));
}

TEST_F(Questions, ParameterRangeCheckOffStoresTheValue) {
    input("@RANGE OFF\n7\n");
    int status = 0;
    EXPECT_EQ(ask_integer("Number of degrees of freedom (3 or 6)", 3, 3.0, 6.0, status), 7);
    EXPECT_FALSE(listing_contains("WARNING"));
}

TEST_F(Questions, ParameterIntegerAnswers) {
    struct Case {
        std::string answer;
        int expected;
        int status;
    };
    // 40000, 1E5 and -3.0 are whole numbers in the 32-bit range; an empty answer or "/" keeps the
    // present value with status 10
    const Case cases[] = {{"40000", 40000, 0}, {"1E5", 100000, 0}, {"-3.0", -3, 0}, {"", 11, 10}, {"/", 11, 10}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        input(c.answer + "\n");
        int status = 0;
        EXPECT_EQ(ask_integer("Count", 11, -1e6, 1e6, status), c.expected) << c.answer;
        EXPECT_EQ(status, c.status) << c.answer;
    }
}

TEST_F(Questions, ParameterBadNumbersInBatchEndTheRun) {
    struct Case {
        std::string answer;
    };
    // not a number, a word longer than 16 characters, an integer beyond the 32-bit range, a count or
    // index with a fraction (not cut), malformed exponents (not read as other numbers)
    const Case cases[] = {{"abc"}, {"12345678901234567"}, {"3E9"},  {"-3.7"},   {"1.5"},
                          {"1E1.5"}, {"e1"},              {"1.5E1.9"}, {"1e1e1"}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        TEPUSW[SW_BATCH] = 1;
        input(c.answer + "\n");
        int status = 0;
        EXPECT_EXIT(ask_integer("Count", 11, -1e10, 1e10, status), ::testing::ExitedWithCode(2),
                    "Answer \"" + c.answer + "\" refused in batch mode; question: Count")
            << c.answer;
        EXPECT_TRUE(listing_has_line(" *** Wrong input                   ***")) << c.answer;
    }
}

TEST_F(Questions, SeveralParametersOnOneLine) {
    input("1.5 , / , 2\n");
    Par p;
    const std::string types[3] = {"R", "R", "I"};
    const std::string names[3] = {"First", "Second", "Third"};
    const double range[6] = {0, 10, 0, 10, 0, 10};
    double reals[3] = {1, 2, 3};
    int ints[3] = {1, 2, 3};
    std::string texts[3];
    int status = 0;
    TEPUPAR(p.file, p.result, p.pair, "Three values", 3, types, names, range, reals, ints, texts, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(reals[0], 1.5);
    EXPECT_EQ(reals[1], 2.0);
    EXPECT_EQ(ints[2], 2);
}

TEST_F(Questions, WrongCountFallsBackToOneByOne) {
    input("1 2\n4\n/\n6\n");
    Par p;
    const std::string types[3] = {"R", "R", "R"};
    const std::string names[3] = {"First", "Second", "Third"};
    const double range[6] = {0, 10, 0, 10, 0, 10};
    double reals[3] = {1, 2, 3};
    int ints[3] = {};
    std::string texts[3];
    int status = 0;
    TEPUPAR(p.file, p.result, p.pair, "Three values", 3, types, names, range, reals, ints, texts, status);
    EXPECT_TRUE(listing_has_line(" ** WARNING **  3 input parameters are required"));
    EXPECT_TRUE(listing_contains(" Second" + std::string(30, ' ') + " (     0.200000E+01 ) : "));
    EXPECT_EQ(reals[0], 4.0);
    EXPECT_EQ(reals[1], 2.0);
    EXPECT_EQ(reals[2], 6.0);
    EXPECT_EQ(status, 0);
}

TEST_F(Questions, EmptyAnswerToSeveralParametersAsksOneByOneWithoutWarning) {
    input("\n\n\n\n");
    Par p;
    const std::string types[3] = {"R", "C", "R"};
    const std::string names[3] = {"First", "Name", "Third"};
    const double range[6] = {0, 10, 0, 0, 0, 10};
    double reals[3] = {1, 0, 3};
    int ints[3] = {};
    std::string texts[3] = {fixed("", 16), fixed("ABC", 16), fixed("", 16)};
    int status = 0;
    TEPUPAR(p.file, p.result, p.pair, "Three values", 3, types, names, range, reals, ints, texts, status);
    EXPECT_FALSE(listing_contains("WARNING"));
    EXPECT_EQ(status, 10);
    EXPECT_TRUE(listing_contains(" Name" + std::string(32, ' ') + " ( ABC              ) : "));
}

TEST_F(Questions, MenuAnswers) {
    struct Case {
        std::string answer;
        int choice;
    };
    // by number, by abbreviation of the option words (each word compared in its first 8 characters)
    const Case cases[] = {{"te", 99}, {"99", 99}, {"mod", 3}, {"print sy", 4}, {"2", 2}, {"", 2}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        input(c.answer + "\n");
        int status = 0;
        EXPECT_EQ(ask_menu(2, 2, status), c.choice) << c.answer;
        EXPECT_EQ(status, 0);
    }
}

TEST_F(Questions, MenuListingAndRejectedAnswer) {
    input("5\nte\n");
    int status = 0;
    EXPECT_EQ(ask_menu(-1, 2, status), 99);
    EXPECT_TRUE(listing_has_line(" I      1 : READ SYSTEM"));
    EXPECT_TRUE(listing_has_line(" I     99 : Terminate"));
    EXPECT_TRUE(listing_contains(" I->  Select option : "));
    EXPECT_TRUE(listing_has_line(" ****  ERROR  ***  INPUT NOT ACCEPTED."));
    EXPECT_TRUE(listing_has_line(" 5"));
}

TEST_F(Questions, MenuRejectsAmbiguousAndUnknownAnswers) {
    struct Case {
        std::string answer;
        bool not_unique;
    };
    // "print dr": the second word does not abbreviate SYSTEM; "12": not an option and no option
    // text starts with it; "re" in mode 1 abbreviates READ SYSTEM and Return
    const Case cases[] = {{"print dr", false}, {"12", false}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        TEPUSW[SW_BATCH] = 1;
        input(c.answer + "\n");
        int status = 0;
        // in a batch run the rejected answer ends the run
        EXPECT_EXIT(ask_menu(1, 2, status), ::testing::ExitedWithCode(2), "Answer \"" + c.answer + "\" refused")
            << c.answer;
        EXPECT_TRUE(listing_has_line(" ****  ERROR  ***  INPUT NOT ACCEPTED."));
    }
    TearDown();
    SetUp();
    TEPUSW[SW_BATCH] = 1;
    input("re\n");
    int status = 0;
    EXPECT_EXIT(ask_menu(1, 1, status), ::testing::ExitedWithCode(2), "Answer \"re\" refused");
    EXPECT_TRUE(listing_has_line(" ** Input to routine MENU is NOT unique **"));
    TearDown();
    SetUp();
    input("0\n");
    EXPECT_EQ(ask_menu(1, 1, status), 0);
    EXPECT_TRUE(listing_has_line(" I      0 : Return"));
}

TEST_F(Questions, MenuBatchEndKeepsThePresentOption) {
    TEPUSW[SW_BATCH] = 1;
    input("");
    int status = 0;
    EXPECT_EQ(ask_menu(3, 2, status), 3);
    EXPECT_EQ(status, -1);
}

TEST_F(Questions, YesNoAnswers) {
    struct Case {
        std::string answers;
        int present;
        int expected;
        std::string mark;
    };
    // only the first character counts; blank and "/" keep the present answer; an unknown answer at
    // the keyboard is asked again without a message
    const Case cases[] = {{"YES-PLEASE\n", 0, 1, "(N)"}, {"n\n", 1, 0, "(Y)"}, {"\n", 7, 1, "(Y)"},
                          {"/\n", -2, 0, "(N)"},           {"maybe\ny\n", 0, 1, "(N)"}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        input(c.answers);
        Par p;
        int present = c.present;
        int answer = -1;
        int status = 0;
        TEPUYNQ(p.file, p.result, p.pair, "Results to file ?", present, answer, status);
        EXPECT_EQ(answer, c.expected) << c.answers;
        EXPECT_EQ(present, std::clamp(c.present, 0, 1));
        const std::string prompt = " " + fixed("Results to file ? " + c.mark, 64) + " : ";
        EXPECT_TRUE(listing_contains(prompt)) << c.answers;
        EXPECT_FALSE(listing_contains("Wrong input"));
    }
}

TEST_F(Questions, TextLines) {
    input("First line\nSecond line\n");
    Par p;
    std::string text = fixed("old one", 50) + fixed("old two", 50);
    int status = -5;
    TEPUTXT(p.file, p.result, p.pair, "Run title", 2, 50, text, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text, fixed("First line", 50) + fixed("Second line", 50));
    EXPECT_TRUE(listing_has_line(" Run title"));
    EXPECT_TRUE(listing_has_line(std::string(9, ' ') + std::string(50, '-')));
    EXPECT_TRUE(listing_has_line(" Old 1  (" + fixed("old one", 50) + ")"));
    EXPECT_TRUE(listing_contains(" New 2 : "));
}

TEST_F(Questions, TextKeepsOldOnSlashAndTakesSlashWords) {
    input("/\n/new\n");
    Par p;
    std::string text = fixed("old one", 20) + fixed("old two", 20);
    int status = 0;
    TEPUTXT(p.file, p.result, p.pair, "Titles", 2, 20, text, status);
    EXPECT_EQ(text, fixed("old one", 20) + fixed("/new", 20));
}

TEST_F(Questions, ContinuePause) {
    input("anything\nnext\n");
    Par p;
    int status = 0;
    TEPUCON(p.file, p.result, p.pair, 1, status);
    EXPECT_EQ(listing(), " Press <return> to continue : ");
    // with IWAIT 0, or in a batch run, nothing is read
    TEPUSW[SW_WAIT] = 0;
    TEPUCON(p.file, p.result, p.pair, 1, status);
    TEPUSW[SW_WAIT] = 1;
    TEPUSW[SW_BATCH] = 1;
    TEPUCON(p.file, p.result, p.pair, 1, status);
    TEPUSW[SW_BATCH] = 0;
    std::string a(10, ' ');
    TEPURL(5, {}, 0, a, status);
    EXPECT_EQ(a, fixed("next", 10));
}

// A macro command that fails (here a DO of a file that does not exist) ends a batch run with status 2
// at every kind of question, naming the command and the question; in an interactive run the question
// is simply asked again. Inside a guarded macro level (the answers of an environment record) the
// question ends with status -1 and the level closes, for its owner to name.
TEST_F(Questions, FailedMacroCommandEndsABatchRunAtEveryQuestion) {
    struct Case {
        std::string kind, answer, question;
        int expected;
    };
    const Case cases[] = {{"yes/no", "y", "Results to file ? (N)", 1},
                          {"menu", "mod", "PELHOR main menu", 3},
                          {"parameter", "5", "Count", 5},
                          {"text", "Run", "Run title", 1}};
    for (int batch : {0, 1, 2}) {
        for (const auto& c : cases) {
            TearDown();
            SetUp();
            TEPUSW[SW_BATCH] = batch == 0 ? 0 : 1;
            const MacroGuard kept = TEPUMGD;
            if (batch == 2) TEPUMGD.level = 1;  // stands for the guarded level of an environment record
            input("@DO MISSING\n" + c.answer + "\n");
            Par p;
            int status = 0;
            int got = -7;
            auto ask = [&]() {
                if (c.kind == "yes/no") {
                    int present = 0;
                    TEPUYNQ(p.file, p.result, p.pair, "Results to file ?", present, got, status);
                } else if (c.kind == "menu") {
                    got = ask_menu(-1, 2, status);
                } else if (c.kind == "parameter") {
                    got = ask_integer("Count", 1, 0.0, 10.0, status);
                } else {
                    std::string text = fixed("old", 20);
                    TEPUTXT(p.file, p.result, p.pair, "Run title", 1, 20, text, status);
                    got = text == fixed("Run", 20) ? 1 : 0;
                }
            };
            if (batch == 1) {
                // the message is matched as a regular expression: its special characters are escaped
                std::string expected;
                for (const char ch : "The command @DO MISSING failed: the macro file MISSING.MAC cannot be opened: "
                                     "29:FILE NOT FOUND; question: " +
                                         c.question) {
                    if (std::string_view(".[]{}()\\*+?^$|").find(ch) != std::string_view::npos) expected += '\\';
                    expected += ch;
                }
                EXPECT_EXIT(ask(), ::testing::ExitedWithCode(2), expected) << c.kind;
                continue;
            }
            ask();
            const bool closed = TEPUMGD.closed;
            TEPUMGD = kept;
            EXPECT_TRUE(listing_contains(" Not possible to open file : MISSING.MAC\n")) << c.kind;
            if (batch == 0) {
                EXPECT_EQ(got, c.expected) << c.kind;
                EXPECT_EQ(status, 0) << c.kind;
            } else {
                EXPECT_NE(got, c.expected) << c.kind;
                EXPECT_EQ(status, -1) << c.kind;
                EXPECT_TRUE(closed) << c.kind;
                EXPECT_FALSE(listing_contains("The batch run ends")) << c.kind;
            }
        }
    }
    // the continue pause writes its status only at the end of input in a batch run
    TearDown();
    SetUp();
    input("@DO MISSING\n\n");
    Par p;
    int status = 55;
    TEPUCON(p.file, p.result, p.pair, 1, status);
    EXPECT_EQ(status, 55);
}

TEST_F(Questions, ParameterKeptValueOutsideItsRange) {
    // "/" keeps the present value 9, which lies outside 0..5: the warning, the name, the present
    // value and the range (E15.6 by the edit rule), then the question again
    input("/\n3\n");
    int status = 0;
    EXPECT_EQ(ask_integer("Count", 9, 0.0, 5.0, status), 3);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> expected = {" Illegal value of par.: Count", " Present value:    0.900000E+01",
                                               " Valid range of parameter  1 is (   0.000000E+00 ,   0.500000E+01 )"};
    const auto l = listing_lines();
    auto at = std::find(l.begin(), l.end(), expected[0]);
    ASSERT_NE(at, l.end());
    EXPECT_NE(at[-1].find(" ** WARNING **"), std::string::npos);
    EXPECT_EQ(std::vector<std::string>(at, at + 3), expected);
    // in a batch run the kept value outside the range ends the run
    TearDown();
    SetUp();
    TEPUSW[SW_BATCH] = 1;
    input("/\n3\n");
    EXPECT_EXIT(ask_integer("Count", 9, 0.0, 5.0, status), ::testing::ExitedWithCode(2),
                "Answer \"/\" refused in batch mode; question: Count");
}

// Answers replayed from a macro file are shown behind the question with the end character ">".
TEST_F(Questions, ReplayedAnswersAreShown) {
    write_file(dir / "S.MAC",
               " y                     ' Results to file ? (N)\n"
               " MODIFY SYSTEM                 ' PELHOR main menu\n"
               " 5                                    ' Count\n"
               " New title\n");
    input("@DO S\n");
    Par p;
    int present = 0, yes = -1, status = 0;
    TEPUYNQ(p.file, p.result, p.pair, "Results to file ?", present, yes, status);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(ask_menu(-1, 2, status), 3);
    EXPECT_EQ(ask_integer("Count", 1, 0.0, 10.0, status), 5);
    std::string text = fixed("old", 20);
    TEPUTXT(p.file, p.result, p.pair, "Run title", 1, 20, text, status);
    // the recorded line brings its leading blank into the text
    EXPECT_EQ(text, fixed(" New title", 20));
    EXPECT_TRUE(listing_has_line(" " + fixed("Results to file ? (N)", 64) + " > y"));
    EXPECT_TRUE(listing_has_line(" I->  Select option > MODIFY SYSTEM"));
    EXPECT_TRUE(listing_has_line(" I      4 : PRINT/DRAW/STORE SYSTEM"));
    EXPECT_TRUE(listing_has_line(" " + fixed("Count", 36) + " (                1 ) > 5"));
    EXPECT_TRUE(listing_has_line(" Txt   >  New title"));  // written without its trailing blanks
    EXPECT_FALSE(listing_contains(" Old   ("));
}

TEST_F(Questions, RecordedTextLinesReplay) {
    // a new text is recorded behind one blank, a kept one as " /"; on replay the kept line keeps the
    // old text (the "/" behind the recorded blank is still the keep mark)
    input("@OPEN t\nMy run\n/\n@CLOSE\n@DO T\n");
    Par p;
    int status = 0;
    std::string text = fixed("one", 20) + fixed("two", 20);
    TEPUTXT(p.file, p.result, p.pair, "Titles", 2, 20, text, status);
    EXPECT_EQ(lines_of(file("T.MAC")), (std::vector<std::string>{" My run", " /"}));
    std::string again = fixed("uno", 20) + fixed("dos", 20);
    TEPUTXT(p.file, p.result, p.pair, "Titles", 2, 20, again, status);
    EXPECT_EQ(again, fixed(" My run", 20) + fixed("dos", 20));
}

TEST_F(Questions, MenuIdentificationEndsAtPositionSixtyEight) {
    // the replayed answer squeezed: "1 ' " and four words of 15 characters end at position 67; the
    // word XQ at positions 69-70 lies beyond position 68 and is not compared with the title's XYZ
    const std::string w = std::string(15, 'A');
    const std::string title_text = w + " " + w + " " + w + " " + w + " XYZ";
    write_file(dir / "M.MAC", "1 ' " + w + " " + w + " " + w + " " + w + " XQ\n");
    input("@DO M\n");
    TEPUSW[SW_BATCH] = 1;
    Par p;
    std::string title = title_text;
    int choice = -1, status = 0;
    MENU(p.file, p.result, p.pair, title, 4, kMenu, 2, choice, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(choice, 1);
    EXPECT_FALSE(listing_contains("Identifiers"));
}

TEST_F(Questions, MenuNumbersOutsideTheIntegerRangeOrTooLongAreNoNumbers) {
    struct Case {
        std::string answer;
        int mode;
    };
    // 3E9 and -1E10 have no 32-bit integer value (they would otherwise count as 0, Return in
    // mode 1); a 17-character word is longer than a number word may be (it would decode as 1)
    const Case cases[] = {{"3E9", 1}, {"-1E10", 1}, {"00000000000000001", 2}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        TEPUSW[SW_BATCH] = 1;
        input(c.answer + "\n");
        int status = 0;
        EXPECT_EXIT(ask_menu(2, c.mode, status), ::testing::ExitedWithCode(2), "refused in batch mode") << c.answer;
        EXPECT_TRUE(listing_has_line(" ****  ERROR  ***  INPUT NOT ACCEPTED.")) << c.answer;
    }
}

TEST_F(Questions, LongMacroCommandAtThePause) {
    // the whole command line reaches the macro command, not only its first 30 characters
    input("@OPEN a_rather_long_macro_file_name\n\n");
    Par p;
    int status = 0;
    TEPUCON(p.file, p.result, p.pair, 1, status);
    EXPECT_EQ(TEPUSW[SW_RECORD], 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "A_RATHER_LONG_MACRO_FILE_NAME.MAC"));
}
