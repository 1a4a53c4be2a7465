// Driver 9, the command file: the raw instruction stream stored on unit 8 in unformatted records of
// 280 words, the first of each the tag "IVAK", the rest the instruction words in the order sent.
// Points are stored in two dimensions unless integer option 3 is 1 at the open.
#pragma once

namespace pelhor {

void DRV09(int& function);
// Forgets the driver's state (for tests).
void command_file_reset();

}  // namespace pelhor
