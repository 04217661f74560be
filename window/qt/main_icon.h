#pragma once

#include <QIcon>

namespace tallyvon {

// The program's icon, the 32x32 calculator compiled into the resources.
// Decoded once, by the built-in PNG reader: letting Qt detect the format
// would load every image-format plugin to ask it first, which costs
// start-up time and memory.
const QIcon& mainIcon();

}  // namespace tallyvon
