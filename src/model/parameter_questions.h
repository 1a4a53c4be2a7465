// One-parameter forms of the parameter question TEPUPAR, as the main program, the long-term store and
// the menus ask them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelhor {

// One integer parameter with its valid range; value in: the present value, out: the answer.
// status: 10 when the present value was kept, 0 when a new one was given, -1 at the end of input in a
// batch run.
void ask_int_parameter(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question,
                       int& value, int minimum, int maximum, int& status);

// One real parameter with its valid range; value in: the present value, out: the answer (kept when the
// question ends without one). status as above.
void ask_real_parameter(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question,
                        double& value, double minimum, double maximum, int& status);

// One text parameter (at most 16 characters); text in: the present value, out: the answer, put into
// the caller's field (its size() kept). status as above.
void ask_text_parameter(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question,
                        std::string& text, int& status);

// A file name as one text parameter of at most `length` characters (up to 72); name in: the present
// name, out: the answer, put into the caller's field. status as above. Returns false when the answer
// was longer than `length` characters (the name is then left as it was): cut, it would name another
// file.
bool ask_file_name_parameter(int& file, int& result_level, std::span<int, 2> print_pair, std::string_view question,
                             std::string& name, std::size_t length, int& status);

}  // namespace pelhor
