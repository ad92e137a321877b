// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace toolkit {

// Hands the memory the program freed back to the system, where the C library keeps it for later
// (glibc keeps freed heap pages): after a long game is emptied, its memory leaves the process.
void ReturnFreedMemory();

} // namespace toolkit
