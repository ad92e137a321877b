// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

namespace game {

// Builds picture file names and relative paths from picture numbers, without looking for the
// files.
std::string PictureFileName(int number)
{
    return std::to_string(number) + ".png";
}

std::string PicturePath(int number)
{
    return std::string("./") + PictureFolder + "/" + PictureFileName(number);
}

} // namespace game
