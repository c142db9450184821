#pragma once

#include "core/progress.h"

#include <functional>

class QAbstractButton;
class QProgressBar;

namespace ternivo::ui {

/// Runs `work` on a worker thread while the program's event loop goes on, and returns when the work
/// has ended: the screen repaints and timers fire meanwhile, `bar` follows the work's progress, and
/// `cancel` (when given) asks it to stop. Every other click and key press in the program is held
/// back until the work ends, so nothing else starts meanwhile or changes what the work reads. An
/// exception the work throws (`operation_cancelled` after a cancel) is thrown here.
void run_in_background(QProgressBar* bar, QAbstractButton* cancel,
                       const std::function<void(progress*)>& work);

/// Whether work started by run_in_background is under way.
bool background_work_running();

} // namespace ternivo::ui
