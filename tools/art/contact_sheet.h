#pragma once

#include <QImage>
#include <vector>

#include "catalogue.h"

namespace quarzel::art {

// Lays every picture out for review: strips and small pictures enlarged with
// labels, a patch of cave showing how cells join, large pictures as they are.
QImage ContactSheet(const std::vector<Picture>& pictures);

}  // namespace quarzel::art
