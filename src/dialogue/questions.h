// The question routines of the whole program: yes/no, text lines, the continue pause, the menu and
// the parameter question. Each shows its question, reads the answer through the prompt-and-read
// core, understands "/" (keep the present value) and "*" (read this value from the keyboard even
// while a macro file is replayed), checks macro-file answers against the question, and records the
// answer while a macro file is being recorded. Each hands back IFILE, IRESU and the print-unit pair
// (switches 3, 4, 5-6) and a status: 0, or -1 at the end of input in a batch run. An answer a
// question refuses is asked again; in a batch run it ends the run with status 2 (refuse_answer), as
// does a macro command that fails there (end_batch_question).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// An answer that its question cannot take. In a batch run (IBATCH 1 or more) nobody can give
// another, and the answers after it would go to the wrong questions: the run ends here with exit
// status 2, after a message naming the question and the answer on the terminal output (the listing)
// and on standard error, as for every failed input of a batch run (end_batch_question, which also
// says what happens inside a guarded macro level). In an interactive run it returns, and the question
// is asked again. Every question routine, and every caller that refuses an answer its question took,
// comes here. reason, when given, is shown as a third line.
void refuse_answer(std::string_view question, std::string_view answer, std::string_view reason = {});

// Yes/no question. present (in/out) is limited to 0..1 in the caller's variable; answer 1 yes, 0 no.
void TEPUYNQ(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question, int& present,
             int& answer, int& status);

// Text question: `text` holds line_count slots of min(line_length, 70) characters back to back, each
// holding the present text and receiving the new one. status 0 at the start.
void TEPUTXT(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question, int line_count,
             int line_length, std::string& text, int& status);

// The "Press <return> to continue" pause (only when IWAIT is not 0 and IBATCH is 0 or less);
// show_prompt 0 suppresses the prompt. status is written only at the end of input in a batch run.
void TEPUCON(int& file, int& result_level, std::span<int, 2> print_pair, int show_prompt, int& status);

// Menu question: n options (first 64 characters listed); mode 1 adds "Return" (0), mode 2 "Terminate"
// (99). choice: in, the present option (offered as default when valid); out, the chosen option.
// title: its first 70 characters are squeezed in the caller's variable. status -1 at the end of input
// in a batch run (choice then holds the present option); otherwise left as the caller set it. An
// answer that matches no option, or more than one, is asked again; in a batch run it ends the run
// (status 2).
void MENU(int& file, int& result_level, std::span<int, 2> print_pair, std::string& title, int n,
          std::span<const std::string> options, int mode, int& choice, int& status);

// Parameter question: n parameters of types "R", "I" or "C"; names (the question of each single
// parameter; with n = 1 the question), range (minimum, maximum) pairs as 2n values, present values in
// and new values out. status: 10 when no new value was given, 0 once a value was taken, or -1 at the
// end of input in a batch run.
void TEPUPAR(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view title, int n,
             std::span<const std::string> types, std::span<const std::string> names, std::span<const double> range,
             std::span<double> real_values, std::span<int> integer_values, std::span<std::string> text_values,
             int& status);

}  // namespace pelhor
