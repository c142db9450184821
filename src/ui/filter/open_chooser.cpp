/*
 * Sends a chooser_request to the dialog registered for its kind and passes on that dialog's
 * answer.
 */
#include "open_chooser.h"

#include "list_chooser_dialog.h"
#include "type_chooser_dialog.h"
#include "value_chooser_dialog.h"

#include "ui/window_registry.h"

namespace ternivo::ui {

std::optional<std::vector<int>> open_chooser(window_registry& windows, const chooser_request& request) {
    switch (request.kind) {
    // Values and counts share the value chooser; counts get no reference.
    case chooser_kind::values:
    case chooser_kind::counts:
        if (auto* dialog = windows.find<value_chooser_dialog>())
            return dialog->ask(request.first, request.last,
                               request.kind == chooser_kind::values ? request.reference : std::nullopt);
        break;
    case chooser_kind::types:
        if (auto* dialog = windows.find<type_chooser_dialog>()) return dialog->ask(request.type_captions);
        break;
    case chooser_kind::list:
        if (auto* dialog = windows.find<list_chooser_dialog>())
            return dialog->ask(request.first, request.last, request.reference.value_or(0), request.or_more);
        break;
    }
    // Reached only when the dialog for the kind is not registered.
    return std::nullopt;
}

} // namespace ternivo::ui
