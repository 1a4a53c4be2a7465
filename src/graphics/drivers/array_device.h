// Driver 1, the array device: a capture into a caller's array that this program never supplies. It
// answers that it draws only pictures held in package storage, so a picture on it ends the run.
#pragma once

namespace pelhor {

void DRV01(int& function);

}  // namespace pelhor
