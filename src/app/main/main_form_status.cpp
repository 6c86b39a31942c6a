// The status line's messages and blinking: the window's calls into its
// status line.
#include "app/main/main_form.h"

namespace kelvora {

void TMainForm::ShowStatus(const QString &message, TStatusKind kind)
{
    StatusLine_->Show(message, kind);
}

void TMainForm::TimerTimer()
{
    StatusLine_->BlinkStep();
}

} // namespace kelvora
