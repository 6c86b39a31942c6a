#pragma once

#include "core/error.h"

class QWidget;

namespace kelvora {

// Tells the user that the league opened without its odds and tips, and why:
// a save would write the league without them.
void ShowAdditionsProblem(QWidget *parent, const TLoadError &problem);

} // namespace kelvora
